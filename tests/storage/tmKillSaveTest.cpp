// A save killed at any moment leaves the old or the new workbook, complete.
//
// Child processes save a many-sheet workbook and are killed with SIGKILL after delays
// spread over the time a whole save takes; this process, which took no part in the
// saves, then reads each path with the program's own loader. The ordinary suite kills
// two saves of each kind (every new encrypted file costs a key derivation, which is slow
// under the sanitizers); TM_KILL_SAVE_RUNS sets another number (110 for a long run).

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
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

constexpr int kOldSheets = 12;
constexpr int kNewSheets = 30;
constexpr int kCargoes = 2;
// Children that save at the same time.
constexpr int kSideBySide = 2;

class KillSaveUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), QString(), QString()}; }
};

int KillRuns() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("TM_KILL_SAVE_RUNS", &ok);
  return ok && runs > 0 ? runs : 2;
}

// Starts ASave in a child process, which ends with 0 when the save succeeded.
pid_t StartChild(const std::function<bool()>& ASave) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool ok = ASave();
    ::_exit(ok ? 0 : 1);
  }
  if (pid < 0) ADD_FAILURE() << "fork failed";
  return pid;
}

// Runs ASave in a child process to its end; True when the save succeeded.
bool RunChild(const std::function<bool()>& ASave) {
  const pid_t pid = StartChild(ASave);
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return false;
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
    ASSERT_TRUE(RunChild([&] { return AScenario.save(timingDir); }));
    const qint64 wholeSave = timer.nsecsElapsed() / 1000;
    ASSERT_EQ(Classify(timingDir.filePath("target.tmd3"), {}, 0), TtmFound::New);

    const int runs = KillRuns();
    int counts[4] = {0, 0, 0, 0};
    // Every run has a folder and a child of its own, killed at its delay; the delays
    // spread from early in the save to half again its usual length (children that share
    // the machine take longer).
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    std::vector<QByteArray> oldBytes;
    std::vector<QByteArray> sourceBytes;
    std::vector<pid_t> children;
    std::vector<std::chrono::microseconds> delays;
    for (int run = 0; run < runs; ++run) {
      dirs.push_back(std::make_unique<QTemporaryDir>());
      const QDir folder(dirs.back()->path());
      oldBytes.push_back(AScenario.prepare(folder));
      sourceBytes.push_back(ReadFile(folder.filePath("source.tmd3")));
      // Spread over the runs of the whole test, not of one batch.
      delays.push_back(std::chrono::microseconds(wholeSave * 3 * (run + 1) / (2 * runs)));
    }
    // Two children at a time, so that a long run is no slower per save than the timed one.
    for (int first = 0; first < runs; first += kSideBySide) {
      const int last = std::min(runs, first + kSideBySide);
      const auto start = std::chrono::steady_clock::now();
      for (int run = first; run < last; ++run) {
        const QDir folder(dirs[std::size_t(run)]->path());
        children.push_back(StartChild([&] { return AScenario.save(folder); }));
      }
      for (int run = first; run < last; ++run) {
        std::this_thread::sleep_until(start + delays[std::size_t(run)]);
        if (children[std::size_t(run)] > 0) ::kill(children[std::size_t(run)], SIGKILL);
      }
      for (int run = first; run < last; ++run) {
        int status = 0;
        if (children[std::size_t(run)] > 0) ::waitpid(children[std::size_t(run)], &status, 0);
      }
    }
    for (int run = 0; run < runs; ++run) {
      const std::size_t r = std::size_t(run);
      const QDir folder(dirs[r]->path());
      const auto delay = delays[r];
      const QString target = folder.filePath("target.tmd3");
      const TtmFound found = Classify(target, oldBytes[r], AScenario.oldSheets);
      ++counts[int(found)];
      EXPECT_NE(found, TtmFound::Broken) << "run " << run << " after " << delay.count() << " us";
      if (!AScenario.targetMayBeMissing) {
        EXPECT_NE(found, TtmFound::Missing) << "run " << run << " after " << delay.count() << " us";
      }
      if (AScenario.checkSource) {
        // The loaded file is in its place, or (once the save is done) in the backup folder.
        bool kept = ReadFile(folder.filePath("source.tmd3")) == sourceBytes[r];
        const QDir backups(TtmFileManagement::GetBackupDirectoryPath(folder.filePath("source.tmd3")));
        for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden))
          kept = kept || ReadFile(backups.filePath(name)) == sourceBytes[r];
        EXPECT_TRUE(kept) << "run " << run << " after " << delay.count() << " us";
      }
    }
    std::printf("[ kill     ] %s: %d runs over %lld us: %d old, %d new, %d missing, %d broken\n",
                AScenario.name, runs, static_cast<long long>(wholeSave), counts[int(TtmFound::Old)],
                counts[int(TtmFound::New)], counts[int(TtmFound::Missing)],
                counts[int(TtmFound::Broken)]);
  }

  KillSaveUser user_;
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
