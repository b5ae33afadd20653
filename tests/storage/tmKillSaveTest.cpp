// A save killed at any moment leaves the old or the new workbook, complete.
//
// A child process saves a many-sheet workbook and is killed with SIGKILL after a delay
// spread over the time a whole save takes; this process then reads the path with the
// program's own loader. The number of kills per kind of save is small in the ordinary
// suite; TM_KILL_SAVE_RUNS sets another (for example 110 for a long run).

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "common/runtime/tmError.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/tmModelDataType.h"
#include "storage/file/tmFileManagement.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/tmDBStorage.h"
#include "tmRowTestSupport.h"
#include "tmStorageTestSupport.h"

namespace {

using tmrowtest::MakeWorkBook;
using tmstoragetest::ReadFile;

constexpr int kOldSheets = 20;
constexpr int kNewSheets = 45;
constexpr int kCargoes = 2;

class SignedOn : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), QString(), QString()}; }
};

int KillRuns() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("TM_KILL_SAVE_RUNS", &ok);
  return ok && runs > 1 ? runs : 3;
}

// Runs ASave in a child process; kills it after ADelay unless it ended before. Returns
// whether the child ran to its end on its own.
bool RunChild(const std::function<bool()>& ASave, std::chrono::microseconds ADelay, bool AKill) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool ok = ASave();
    ::_exit(ok ? 0 : 1);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (AKill) {
    std::this_thread::sleep_for(ADelay);
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum class TtmFound { Missing, Old, New, Broken };

// Every sheet there with all its cargoes, in order.
bool IsComplete(const TtmrWorkBookData& AData, int ASheets) {
  if (int(AData.SheetList.size()) != ASheets) return false;
  for (int s = 0; s < ASheets; ++s) {
    const TtmrSheetData& sheet = AData.SheetList[std::size_t(s)];
    if (sheet.Voyage != QStringLiteral("Voyage %1").arg(s)) return false;
    if (int(sheet.CargoSectionData.List.size()) != kCargoes) return false;
  }
  return true;
}

// What the path holds: the old bytes (or the old workbook, whole), the new workbook
// whole under the current stamp, nothing, or anything else.
TtmFound Classify(const QString& APath, const QByteArray& AOldBytes, int AOldSheets) {
  if (!QFileInfo::exists(APath)) return TtmFound::Missing;
  if (!AOldBytes.isEmpty() && ReadFile(APath) == AOldBytes) return TtmFound::Old;
  const int version = TtmSQLDBManagement::GetFileVersion(APath);
  TtmrWorkBookData loaded;
  if (version != 3210 || !TtmSQLDBManagement::LoadData(&loaded, APath, version))
    return TtmFound::Broken;
  if (IsComplete(loaded, kNewSheets)) return TtmFound::New;
  if (AOldSheets > 0 && IsComplete(loaded, AOldSheets)) return TtmFound::Old;
  return TtmFound::Broken;
}

class KillSave : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.SetSession(&user_);
    service_.SetSession(&session_);
    service_.SetSQLDB(&sql_);
    service_.SetFileManagement(&files_);
    newBook_ = MakeWorkBook(kNewSheets, kCargoes, 3, 1, 1);
    oldBook_ = MakeWorkBook(kOldSheets, kCargoes, 2, 1, 0);
  }

  struct Scenario {
    const char* name;
    // Puts the old state in place in an empty folder; returns the old bytes of the
    // target (empty when it has none).
    std::function<QByteArray(const QDir&)> prepare;
    // The save the child runs.
    std::function<bool(const QDir&)> save;
    // Old workbook in the target when it is one of ours (its sheet count), else 0.
    int oldSheets;
    bool targetMayBeMissing;
    // A save to another path: the loaded file must survive, in place or archived.
    bool checkSource;
  };

  void Run(const Scenario& AScenario) {
    SCOPED_TRACE(AScenario.name);
    // The time of one whole save, to spread the kills over.
    QTemporaryDir timing;
    const QDir timingDir(timing.path());
    AScenario.prepare(timingDir);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(RunChild([&] { return AScenario.save(timingDir); }, {}, false));
    const qint64 wholeSave = timer.nsecsElapsed() / 1000;
    ASSERT_EQ(Classify(timingDir.filePath("target.tmd3"), {}, 0), TtmFound::New);

    const int runs = KillRuns();
    int counts[4] = {0, 0, 0, 0};
    for (int run = 0; run < runs; ++run) {
      QTemporaryDir dir;
      const QDir folder(dir.path());
      const QByteArray oldBytes = AScenario.prepare(folder);
      const QByteArray sourceBytes = ReadFile(folder.filePath("source.tmd3"));
      // Spread from early in the save to half again its usual length (a child that
      // shares the machine may take longer than the timed one).
      const auto delay = std::chrono::microseconds(wholeSave * 3 * (run + 1) / (2 * runs));
      RunChild([&] { return AScenario.save(folder); }, delay, true);

      const QString target = folder.filePath("target.tmd3");
      const TtmFound found = Classify(target, oldBytes, AScenario.oldSheets);
      ++counts[int(found)];
      EXPECT_NE(found, TtmFound::Broken) << "run " << run << " after " << delay.count() << " us";
      if (!AScenario.targetMayBeMissing) {
        EXPECT_NE(found, TtmFound::Missing) << "run " << run << " after " << delay.count() << " us";
      }
      if (AScenario.checkSource) {
        // The loaded file is in its place, or (once the save is done) in the backup folder.
        bool kept = ReadFile(folder.filePath("source.tmd3")) == sourceBytes;
        const QDir backups(TtmFileManagement::GetBackupDirectoryPath(folder.filePath("source.tmd3")));
        for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden))
          kept = kept || ReadFile(backups.filePath(name)) == sourceBytes;
        EXPECT_TRUE(kept) << "run " << run << " after " << delay.count() << " us";
      }
    }
    std::printf("[ kill     ] %s: %d runs over %lld us: %d old, %d new, %d missing, %d broken\n",
                AScenario.name, runs, static_cast<long long>(wholeSave), counts[int(TtmFound::Old)],
                counts[int(TtmFound::New)], counts[int(TtmFound::Missing)],
                counts[int(TtmFound::Broken)]);
  }

  SignedOn user_;
  TtmSessionService session_;
  TtmSQLDBStorage sql_;
  TtmFileStorage files_;
  TtmDBService service_;
  TtmrWorkBookData newBook_;
  TtmrWorkBookData oldBook_;
};

TEST_F(KillSave, EveryKilledSaveLeavesTheOldOrTheNewWorkbook) {
  // The old workbook is written once and copied: every copy has the same key salt, so
  // its key is derived once in this process and the children inherit it.
  QTemporaryDir master;
  const QString masterPath = QDir(master.path()).filePath("old.tmd3");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(masterPath, &oldBook_, 3210));
  ASSERT_EQ(Classify(masterPath, {}, kOldSheets), TtmFound::Old);
  const QByteArray oldBytes = ReadFile(masterPath);
  const auto saveOld = [&oldBytes](const QString& APath) {
    tmstoragetest::WriteFile(APath, oldBytes);
    return oldBytes;
  };
  const Scenario scenarios[] = {
      {"in place",
       [&](const QDir& ADir) { return saveOld(ADir.filePath("target.tmd3")); },
       [this](const QDir& ADir) {
         const QString path = ADir.filePath("target.tmd3");
         return service_.SaveData(path, path, &newBook_, 3218);
       },
       kOldSheets, false, false},
      {"to another path",
       [&](const QDir& ADir) {
         saveOld(ADir.filePath("source.tmd3"));
         return saveOld(ADir.filePath("target.tmd3"));
       },
       [this](const QDir& ADir) {
         return service_.SaveData(ADir.filePath("target.tmd3"), ADir.filePath("source.tmd3"),
                                  &newBook_, 3218);
       },
       kOldSheets, false, true},
      {"onto another format",
       [](const QDir& ADir) {
         const QString path = ADir.filePath("target.tmd3");
         tmstoragetest::MakeDatabase(path, {"CREATE TABLE Vessel_Manager (ID INTEGER);",
                                            "INSERT INTO Vessel_Manager VALUES (3000);"});
         return ReadFile(path);
       },
       [this](const QDir& ADir) {
         const QString path = ADir.filePath("target.tmd3");
         return service_.SaveData(path, path, &newBook_, 3218);
       },
       0, false, false},
      {"a new file", [](const QDir&) { return QByteArray(); },
       [this](const QDir& ADir) {
         const QString path = ADir.filePath("target.tmd3");
         return service_.SaveData(path, path, &newBook_, 3218);
       },
       0, true, false},
  };
  for (const Scenario& scenario : scenarios) Run(scenario);
}

}  // namespace
