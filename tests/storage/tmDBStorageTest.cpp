/*
 * Runs saves and loads through TtmDBService, with the session, storage and backup objects wired in
 * by hand. The SaveAsTest fixture swaps the storage's write for a lambda, so a test can look at
 * the source, target and backup files during and after a save without a database. The
 * RealStorageTest fixture keeps the real storage and checks what comes back from the file:
 * workbook fields, the log entry and the number of history rows. In both, the setters must have
 * linked the objects before the first save.
 */
#include "common/types/tmmvType.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryModel.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/tmDataUtility.h"
#include "storage/tmDBStorage.h"
#include "storage/file/tmFileManagement.h"
#include "tmStorageTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace tmstoragetest;

namespace {

// A session that is signed on without any login. Its user name ends up in the log entry of a saved
// workbook, where SavedWorkbookReadsBackWithItsSaveRecord looks for "captain".
class DBStorageUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// The database storage with its write replaced, to see the files around a save.
class ScriptedWrite : public TtmSQLDBStorage {
 public:
  // Only the path reaches the lambda; workbook and version are dropped. Write must be set before
  // the service saves, since calling an empty std::function throws std::bad_function_call.
  bool SaveData(const QString& AFilePath, const TtmrWorkBookData&, int) override {
    return Write(AFilePath);
  }
  std::function<bool(const QString&)> Write;
};

class SaveAsTest : public ::testing::Test {
 protected:
  SaveAsTest() {
    session.SetSession(&user);
    service.SetSQLDB(&storage);
    service.SetFileManagement(&backups);
    service.SetSession(&session);
    folder = QDir(home.Path());
    source = folder.filePath(QStringLiteral("voyage.tmd3"));
    target = folder.filePath(QStringLiteral("voyage 2.tmd3"));
    // Only the source exists at the start; a test that needs a target file creates it itself.
    WriteFile(source, "the loaded workbook");
  }

  // The order of these members matters: home is built first and destroyed last, and service
  // follows the objects whose addresses it receives, so it is gone before they are.
  tmtest::ScopedHome home;
  DBStorageUser user;
  TtmSessionService session;
  ScriptedWrite storage;
  TtmFileStorage backups;
  TtmDBService service;
  QDir folder;
  QString source;
  QString target;
};

// The source stays where it is while the workbook is written; a failed write leaves it
// there and makes no backup, so there is nothing to restore.
TEST_F(SaveAsTest, SourceStaysInPlaceThroughAFailedWrite) {
  const QString backup = TtmFileManagement::GetBackupFilePath(source);
  // Starts as false, so the test also fails if the service never gets as far as calling Write.
  bool wasInPlace = false;
  storage.Write = [&](const QString&) {
    // Evaluated inside SaveData, the one moment when a source moved too early would show; the
    // checks after the call could not tell it from one moved away and put back.
    wasInPlace = ReadFile(source) == "the loaded workbook" && !QFileInfo::exists(backup);
    return false;
  };
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_TRUE(wasInPlace);
  EXPECT_EQ(ReadFile(source), "the loaded workbook");
  // Looks for the folder, not just the file: a failed save must not even leave an empty backup
  // folder.
  EXPECT_FALSE(QFileInfo::exists(TtmFileManagement::GetBackupDirectoryPath(source)));
}

TEST_F(SaveAsTest, SourceIsArchivedAfterAGoodWrite) {
  storage.Write = [](const QString& APath) {
    WriteFile(APath, "saved");
    return true;
  };
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  ASSERT_TRUE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_EQ(ReadFile(target), "saved");
  EXPECT_FALSE(QFileInfo::exists(source));
  const QStringList archived =
      QDir(TtmFileManagement::GetBackupDirectoryPath(source)).entryList(QDir::Files);
  ASSERT_EQ(archived.size(), 1);
  // Only the prefix is compared, because the rest of an archive name depends on the time of the
  // save.
  EXPECT_TRUE(archived[0].startsWith(QStringLiteral("voyage_")));
  EXPECT_EQ(ReadFile(TtmFileManagement::GetBackupDirectoryPath(source) + QLatin1Char('/') +
                     archived[0]),
            "the loaded workbook");
}

TEST_F(SaveAsTest, ReadOnlyTargetLeavesBothFilesAlone) {
  WriteFile(target, "someone else's");
  QFile::setPermissions(target, QFileDevice::ReadOwner);
  // Reports success without touching a file, so the false result below has to come from the
  // service and not from the write.
  storage.Write = [](const QString&) { return true; };
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_EQ(ReadFile(source), "the loaded workbook");
  EXPECT_EQ(ReadFile(target), "someone else's");
  // Gives back write permission, as some platforms refuse to delete a read-only file.
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

namespace {

// The database service over the real storage: a workbook saved in the current format
// reads back with its save-history record, and the cargo history keeps its rows.
class RealStorageTest : public ::testing::Test {
 protected:
  RealStorageTest() {
    session.SetSession(&user);
    service.SetSQLDB(&storage);
    service.SetFileManagement(&backups);
    service.SetSession(&session);
    service.SetPort(&ports);
    service.SetVessel(&vessels);
    // The history chain runs from model to history to service, so model.SaveData ends in the same
    // storage as the workbook saves.
    history.SetDB(&service);
    model.SetService(&history);
    folder = QDir(home.Path());
  }

  // Tries the file without a key first and takes a negative result as a failed query, to be
  // repeated with the workbook key. A count of 0 is a valid answer and is not retried.
  qint64 HistoryRows(const QString& APath) {
    const QString sql = QStringLiteral("SELECT count(*) FROM TM_HISTORY");
    const qint64 plain = QueryInteger(APath, sql);
    return plain >= 0 ? plain : QueryInteger(APath, sql, WorkBookKey());
  }

  tmtest::ScopedHome home;
  DBStorageUser user;
  TtmSessionService session;
  TtmPortService ports;
  TtmVesselService vessels;
  TtmSQLDBStorage storage;
  TtmFileStorage backups;
  TtmDBService service;
  TtmHistoryService history;
  TtmHistoryModel model;
  QDir folder;
};

TEST_F(RealStorageTest, SavedWorkbookReadsBackWithItsSaveRecord) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(2, 0);
  TtmTestSheetOriginData::Case1(&workbook.SheetList[1]);
  // Differs from the 3210 the file is saved as, so mixing up DataVersion and FileVersion on the
  // way would show.
  workbook.DataVersion = 3151;
  workbook.ViewProperty = QStringLiteral("<view/>");
  const QString path = folder.filePath(QStringLiteral("new.tmd3"));
  // The empty second path stands for a workbook that was not loaded from a file.
  ASSERT_TRUE(service.SaveData(path, QString(), &workbook, 3210));
  ASSERT_EQ(service.GetFileVersion(path), 3210);

  TtmrWorkBookData loaded;
  ASSERT_TRUE(service.LoadData(&loaded, path));
  EXPECT_EQ(loaded.FileVersion, 3210);
  EXPECT_EQ(loaded.DataVersion, 3151);
  EXPECT_EQ(loaded.ViewProperty, QStringLiteral("<view/>"));
  // The test adds no log entry itself; the single one found here was made during the save.
  ASSERT_EQ(loaded.LogList.size(), 1u);
  EXPECT_EQ(loaded.LogList[0].Log.User, QStringLiteral("captain"));
  ASSERT_EQ(loaded.SheetList.size(), 2u);
  EXPECT_EQ(loaded.SheetList[1].Voyage, workbook.SheetList[1].Voyage);
  EXPECT_EQ(loaded.SheetList[1].Status.UID, workbook.SheetList[1].Status.UID);
  // The workbook result is recalculated from the sheets in use.
  EXPECT_EQ(loaded.ResultData.Result.Voyage, 1);
}

TEST_F(RealStorageTest, HistoryRowsAreWrittenOnceAndKept) {
  const QString path = folder.filePath(QStringLiteral("history.db"));
  for (const char* name : {"Coal", "Iron ore", "Grain"}) {
    TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
    cargo.Name = QString::fromLatin1(name);
    model.AddItemData(cargo);
  }
  // The second pass saves the same three cargoes to the same file. Rows added blindly would give
  // 6, and rows lost on the rewrite fewer than 3.
  for (int save = 0; save < 2; ++save) {
    TtmrHistoryData data = model.Data();
    data.Version = 3210;
    model.SetData(data);
    ASSERT_TRUE(model.SaveData(path)) << save;
    EXPECT_EQ(HistoryRows(path), 3) << save;
  }
}

}  // namespace
