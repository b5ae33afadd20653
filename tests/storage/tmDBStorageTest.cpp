#include "common/tmmvType.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/tmDataUtility.h"
#include "storage/tmDBStorage.h"
#include "storage/tmFileManagement.h"
#include "tmStorageTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace tmstoragetest;

namespace {

class SignedOnUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// The database storage with its write replaced, to see the files around a save.
class ScriptedWrite : public TtmSQLDBStorage {
 public:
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
    WriteFile(source, "the loaded workbook");
  }

  tmtest::ScopedHome home;
  SignedOnUser user;
  TtmSessionService session;
  ScriptedWrite storage;
  TtmFileStorage backups;
  TtmDBService service;
  QDir folder;
  QString source;
  QString target;
};

TEST_F(SaveAsTest, SourceIsBackedUpAndRestoredAfterAFailedWrite) {
  const QString backup = TtmFileManagement::GetBackupFilePath(source);
  bool wasBackedUp = false;
  storage.Write = [&](const QString& APath) {
    // While the workbook is written the source waits in the hidden backup folder.
    wasBackedUp = !QFileInfo::exists(source) && ReadFile(backup) == "the loaded workbook";
    WriteFile(APath, "half");
    return false;
  };
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_TRUE(wasBackedUp);
  EXPECT_EQ(ReadFile(source), "the loaded workbook");
  EXPECT_FALSE(QFileInfo::exists(backup));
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
  EXPECT_TRUE(archived[0].startsWith(QStringLiteral("voyage_")));
  EXPECT_EQ(ReadFile(TtmFileManagement::GetBackupDirectoryPath(source) + QLatin1Char('/') +
                     archived[0]),
            "the loaded workbook");
}

TEST_F(SaveAsTest, ReadOnlyTargetLeavesBothFilesAlone) {
  WriteFile(target, "someone else's");
  QFile::setPermissions(target, QFileDevice::ReadOwner);
  storage.Write = [](const QString&) { return true; };
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_EQ(ReadFile(source), "the loaded workbook");
  EXPECT_EQ(ReadFile(target), "someone else's");
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
