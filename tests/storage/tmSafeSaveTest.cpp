// Saves that never lose a workbook, and failures that say which file and why.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/tmModelDataType.h"
#include "storage/file/tmSafeFile.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "storage/tmDBStorage.h"
#include "tmLeftoverEntries.h"
#include "tmLoggedWarnings.h"
#include "tmOtherUser.h"
#include "tmRowTestSupport.h"
#include "tmStorageTestSupport.h"

namespace {

using tmrowtest::MakeWorkBook;
using tmstoragetest::ReadFile;

class SafeSaveUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), QString(), QStringLiteral("S1")}; }
};

class SafeSave : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmCommonRuntime::Start();
    GlobalError.Clear();
    session_.SetSession(&user_);
    service_.SetSession(&session_);
    service_.SetSQLDB(&sql_);
    service_.SetFileManagement(&files_);
  }
  void TearDown() override {
    GlobalError.Clear();
    TtmCommonRuntime::Stop();
  }
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  // Every entry of the folder but the backup folder, hidden ones included.
  QStringList FolderEntries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                       QDir::Name)
        .filter(QRegularExpression(QStringLiteral("^(?!\\.backup$)")));
  }
  int SheetCount(const QString& APath) {
    TtmrWorkBookData loaded;
    if (!TtmSQLDBManagement::LoadData(&loaded, APath, 3210)) return -1;
    return int(loaded.SheetList.size());
  }

  QTemporaryDir dir_;
  SafeSaveUser user_;
  TtmSessionService session_;
  TtmSQLDBStorage sql_;
  TtmFileStorage files_;
  TtmDBService service_;
};

using tmtest::LoggedWarnings;

// A save of an in-place workbook that another program holds locked fails with the lock
// in the error record, and the workbook stays whole: the older, smaller copy that an
// interrupted save once left in the backup folder under the workbook's name is not put
// in its place.
TEST_F(SafeSave, AStaleBackupIsNeverPutBackOverTheWorkbook) {
  const QString path = Path("Voyage.tmd3");
  TtmrWorkBookData big = MakeWorkBook(150, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &big, 3210));
  ASSERT_TRUE(QDir().mkpath(Path(".backup")));
  TtmrWorkBookData older = MakeWorkBook(40, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(Path(".backup/Voyage.tmd3"), &older, 3210));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
  const QByteArray key = tmstoragetest::WorkBookKey();
  sqlite3_key(other, key.constData(), int(key.size()));
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(service_.SaveData(path, path, &big, 3210));
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(GlobalError.GetMessage().startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)));
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("database is locked")))
      << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(SheetCount(path), 150);
  EXPECT_EQ(SheetCount(Path(".backup/Voyage.tmd3")), 40);
  EXPECT_EQ(FolderEntries(), QStringList{"Voyage.tmd3"});
}

// Saving into a folder that cannot be written fails before anything is written, with a
// log line and an error record that name the file and the reason.
TEST_F(SafeSave, AFolderThatCannotBeWrittenIsNamedWithItsReason) {
  QStringList folders;
  // sysfs takes no new files, not even from the super-user.
  if (QFileInfo(QStringLiteral("/sys/kernel")).isDir()) folders << QStringLiteral("/sys/kernel");
  if (::geteuid() != 0) {
    ASSERT_TRUE(QDir().mkpath(Path("locked")));
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    folders << Path("locked");
  }
  ASSERT_FALSE(folders.isEmpty());
  TtmrWorkBookData workbook = MakeWorkBook(2, 1, 1, 0, 0);
  for (const QString& folder : folders) {
    SCOPED_TRACE(folder.toStdString());
    GlobalError.Clear();
    const QString path = folder + QStringLiteral("/Voyage.tmd3");
    const QStringList warnings =
        LoggedWarnings([&] { EXPECT_FALSE(service_.SaveData(path, path, &workbook, 3210)); });
    const QString expected = QStringLiteral("Cannot save \"%1\": the folder cannot be written").arg(path);
    EXPECT_TRUE(GlobalError.GetMessage().startsWith(expected)) << GlobalError.GetMessage().toStdString();
    EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(warnings.first().contains(expected)) << warnings.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
}

// A disk that fills up in the middle of a save over an existing workbook changes no
// byte of it and leaves no half-written file beside it. The file-size limit of the
// process stands in for the full disk: writes past it fail as they would on a full one.
TEST_F(SafeSave, AFullDiskChangesNothing) {
  const QString path = Path("Voyage.tmd3");
  TtmrWorkBookData small = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &small, 3210));
  const QByteArray before = ReadFile(path);
  TtmrWorkBookData big = MakeWorkBook(150, 3, 3, 2, 2);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Room for the copy of the old file and a few pages more, not for 150 sheets.
  limited.rlim_cur = rlim_t(before.size()) + 8 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved_ok = TtmSQLDBManagement::SaveData(path, &big, 3210);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(FolderEntries(), QStringList{"Voyage.tmd3"});
  const QString message = GlobalError.GetMessage();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path))) << message.toStdString();
  // SQLite's texts for a write the file system refused.
  EXPECT_TRUE(message.contains(QLatin1String("disk is full")) ||
              message.contains(QLatin1String("disk I/O error")))
      << message.toStdString();
  EXPECT_EQ(SheetCount(path), 1);
}

// Loads that fail name the file and the reason, whatever the cause.
TEST_F(SafeSave, FailedLoadsNameTheFileAndTheReason) {
  const QString good = Path("good.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(20, 2, 2, 1, 1);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(good, &workbook, 3210));
  const QByteArray bytes = ReadFile(good);

  tmstoragetest::WriteFile(Path("truncated.tmd3"), bytes.left(bytes.size() / 2));
  tmstoragetest::MakeDatabase(Path("otherkey.tmd3"), {"CREATE TABLE TM_SHEET (A);"}, "another key");
  ASSERT_TRUE(QDir().mkpath(Path("folder.tmd3")));
  tmstoragetest::WriteFile(Path("text.tmd3"), QByteArray(4096, 'x'));
  // Through the service, which first tells the version, and through the storage with
  // the current version, which must fail at the database with SQLite's own text.
  const struct {
    const char* name;
    bool service;
    QStringList reasons;  // one of them must appear
  } cases[] = {
      {"missing.tmd3", true, {"the file does not exist"}},
      {"folder.tmd3", true, {"the file cannot be read (it is a folder, not a file)."}},
      {"text.tmd3", true, {"the file is no workbook of a format this program reads"}},
      {"otherkey.tmd3", true, {"the file is no workbook of a format this program reads"}},
      {"truncated.tmd3", false, {"database disk image is malformed", "is not a database"}},
      {"otherkey.tmd3", false, {"is not a database"}},
      {"text.tmd3", false, {"is not a database"}},
  };
  TtmDBService service;
  service.SetSQLDB(&sql_);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.service ? " (service)" : " (storage)"));
    GlobalError.Clear();
    const QString path = Path(QLatin1String(c.name));
    TtmrWorkBookData loaded;
    const QStringList warnings = LoggedWarnings([&] {
      EXPECT_FALSE(c.service ? service.LoadData(&loaded, path)
                             : TtmSQLDBManagement::LoadData(&loaded, path, 3210));
    });
    const QString message = GlobalError.GetMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(path))) << message.toStdString();
    bool named = false;
    for (const QString& reason : c.reasons) named = named || message.contains(reason);
    EXPECT_TRUE(named) << message.toStdString();
    EXPECT_FALSE(warnings.filter(path).isEmpty());
  }
}

// A row that cannot be converted fails the opening of the workbook with a log line and
// an error record naming the file, the table, the row and the reason.
TEST_F(SafeSave, AnUnconvertibleRowIsNamedWithTheFile) {
  const QString path = Path("Voyage.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  tmrowtest::Execute(path, {"UPDATE TM_SHEET SET ROUTE_TYPE = 9;"});
  TtmrWorkBookData loaded;
  const QStringList warnings =
      LoggedWarnings([&] { EXPECT_FALSE(TtmSQLDBManagement::LoadData(&loaded, path, 3210)); });
  const QString message = GlobalError.GetMessage();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open \"%1\": row 1 of table TM_SHEET").arg(path)))
      << message.toStdString();
  EXPECT_TRUE(message.contains(workbook.SheetList[0].Status.UID)) << message.toStdString();
  EXPECT_TRUE(message.contains(QLatin1String("ROUTE_TYPE"))) << message.toStdString();
  ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
  EXPECT_TRUE(warnings.first().endsWith(message)) << warnings.first().toStdString();
}

// The new content takes the place of the old file with the old file's access rights.
TEST_F(SafeSave, ASaveKeepsTheFilesAccessRights) {
  const QString path = Path("Voyage.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  const QFileDevice::Permissions rights =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;  // 0640
  ASSERT_TRUE(QFile::setPermissions(path, rights));
  const QFileDevice::Permissions before = QFile::permissions(path);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  EXPECT_EQ(QFile::permissions(path), before);
}

// A save removes the hidden temporary files that saves killed before they finished
// left in its folder, once they are a day old; younger ones (a save may be running in
// another process), other hidden files and other users' files stay.
TEST_F(SafeSave, SavesRemoveTheDayOldLeftoversOfKilledSaves) {
  const QDateTime old = QDateTime::currentDateTime().addDays(-2);
  struct Entry {
    const char* Name;
    bool Old;
    bool Removed;
  };
  const Entry entries[] = {
      {".Voyage.tmd3.a1B2c3.saving", true, true},
      {".Voyage.tmd3.a1B2c3.saving-journal", true, true},
      {".Other name.tmd3.Zz9Yy8.saving", true, true},
      {".Voyage.tmd3.D4e5F6.saving", false, false},  // a save under way elsewhere
      {".notes.saving", true, false},                // not one of ours
      {"Voyage.tmd3.a1B2c3.saving", true, false},    // not hidden
  };
  for (const Entry& e : entries) {
    tmstoragetest::WriteFile(Path(QLatin1String(e.Name)), QByteArray(1000, 'x'));
    if (e.Old) {
      QFile file(Path(QLatin1String(e.Name)));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
  }
  const QString foreign = Path(".Foreign.tmd3.q1w2e3.saving");
  const bool canGiveAway = ::geteuid() == 0;
  if (canGiveAway) {
    tmstoragetest::WriteFile(foreign, "x");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
  }

  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(service_.SaveData(Path("Voyage.tmd3"), Path("Voyage.tmd3"), &workbook, 3210));
  for (const Entry& e : entries)
    EXPECT_EQ(QFileInfo::exists(Path(QLatin1String(e.Name))), !e.Removed) << e.Name;
  if (canGiveAway) {
    EXPECT_TRUE(QFileInfo::exists(foreign));
  }
}

// Among the day-old names of killed saves, only regular files go: a FIFO, a socket, a
// link (and the file it leads to, day-old too) and a dangling link stay. Their age is
// set without opening them.
TEST_F(SafeSave, SavesRemoveOnlyRegularFilesAsLeftoversOfKilledSaves) {
  QTemporaryDir elsewhere;
  const QString target = elsewhere.filePath("Kept.tmd3");
  tmstoragetest::WriteFile(target, "the user's");
  ASSERT_TRUE(tmtest::AgeEntry(target, 2 * 86400));
  const auto name = [](const tmtest::TLeftoverEntry& AEntry) {
    return QStringLiteral(".Voyage.tmd3.%1.saving").arg(QLatin1String(AEntry.Infix));
  };
  for (const tmtest::TLeftoverEntry& entry : tmtest::LeftoverEntries()) {
    ASSERT_TRUE(tmtest::MakeLeftoverEntry(entry.Kind, Path(name(entry)), target)) << tmtest::LeftoverKindName(entry.Kind);
    ASSERT_TRUE(tmtest::AgeEntry(Path(name(entry)), 2 * 86400)) << tmtest::LeftoverKindName(entry.Kind);
  }
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(service_.SaveData(Path("Voyage.tmd3"), Path("Voyage.tmd3"), &workbook, 3210));
  for (const tmtest::TLeftoverEntry& entry : tmtest::LeftoverEntries())
    EXPECT_EQ(tmtest::LeftoverStanding(Path(name(entry))), tmtest::LeftoverLeft(entry.Kind))
        << tmtest::LeftoverKindName(entry.Kind);
  EXPECT_EQ(ReadFile(target), "the user's");
}

// A copy that the file system takes only in part (a disk that fills up, here the
// process's file-size limit) is reported with the file system's reason, never as an
// unknown error.
TEST_F(SafeSave, ACopyCutShortSaysWhy) {
  const QString path = Path("Voyage.tmd3");
  QByteArray bytes(300 * 1024, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 251);
  tmstoragetest::WriteFile(path, bytes);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = rlim_t(bytes.size() / 2) + 1000;  // not on a buffer boundary
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  GlobalError.Clear();
  bool begun = true;
  {
    const TtmFailureScope scope(QStringLiteral("save"), path);
    TtmReplacement replacement;
    begun = replacement.Begin(path, true);
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(begun);
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_EQ(FolderEntries(), QStringList{"Voyage.tmd3"});
  EXPECT_EQ(GlobalError.GetMessage(),
            QStringLiteral("Cannot save \"%1\": the copy cannot be written in the folder (%2).")
                .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
}

// Run as another user (the tests may run as the super-user, who may read and write
// anything): a workbook that user may not read is named with the permission error,
// and a Save As of a workbook that lies in a folder the user may not write saves the
// new file and leaves the source where it is.
TEST_F(SafeSave, OtherUserProbe) {
  const QString role = tmtest::OtherUserRole();
  if (role.isEmpty()) GTEST_SKIP() << "started only by the permission tests";
  const QString source = qEnvironmentVariable("TM_PROBE_SOURCE");
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  if (role == QLatin1String("open")) {
    TtmrWorkBookData loaded;
    EXPECT_FALSE(service_.LoadData(&loaded, source));
    TtmrWorkBookInfoData info;
    EXPECT_FALSE(service_.LoadThumbData(&info, source));
  } else {
    const QString target = qEnvironmentVariable("TM_PROBE_TARGET");
    EXPECT_TRUE(service_.SaveData(target, source, &workbook, 3210)) << GlobalError.GetMessage().toStdString();
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_TRUE(QFileInfo(source).isFile());
  }
  std::printf("record: %s\n", qPrintable(GlobalError.GetMessage()));
}

TEST_F(SafeSave, PermissionsAreNamedAndReadOnlyFoldersKeepTheirSource) {
  // Folders the other user can reach; the source belongs to this user alone.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7755)));
  ASSERT_TRUE(QDir().mkpath(Path("out")));
  ASSERT_TRUE(QFile::setPermissions(Path("out"), QFileDevice::Permissions(0x7777)));
  const QString source = Path("Voyage.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(source, &workbook, 3210));

  ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("TM_PROBE_SOURCE"), source);
  const auto unreadable = tmtest::RunAsOtherUser(QStringLiteral("SafeSave.OtherUserProbe"),
                                                 QStringLiteral("open"), environment);
  if (!unreadable) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(unreadable->ExitCode, 0) << unreadable->Output.constData();
  EXPECT_TRUE(unreadable->Output.contains(
      QStringLiteral("record: Cannot open \"%1\": the file cannot be read (Permission denied).").arg(source).toUtf8()))
      << unreadable->Output.constData();

  ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::Permissions(0x6644)));
  environment.insert(QStringLiteral("TM_PROBE_TARGET"), Path("out/Copy.tmd3"));
  const auto saveAs = tmtest::RunAsOtherUser(QStringLiteral("SafeSave.OtherUserProbe"),
                                             QStringLiteral("save"), environment);
  ASSERT_TRUE(saveAs);
  EXPECT_EQ(saveAs->ExitCode, 0) << saveAs->Output.constData();
  EXPECT_TRUE(saveAs->Output.contains("record: \n")) << saveAs->Output.constData();
  EXPECT_EQ(SheetCount(Path("out/Copy.tmd3")), 1);
  EXPECT_FALSE(QFileInfo::exists(Path(".backup")));
}

}  // namespace
