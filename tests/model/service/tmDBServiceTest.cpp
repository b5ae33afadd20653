#include "model/service/tmDBService.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/tmDataUtility.h"
#include "platform/tmFileAttributes.h"
#include "tmServiceFakes.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tmservicetest;

namespace {

TtmrPortItemData PortCall(const QString& AName, TtmePortType AType = TtmePortType::tmePtLoading) {
  TtmrPortItemData item = TtmPortItemDataUtility::NewData();
  item.Port.Name = AName;
  item.PortType = AType;
  return item;
}

// A database service over fake storage families, with port table, vessel list and a
// signed-on session; files are real (empty) files in a fresh folder.
class DBServiceTest : public ::testing::Test {
 protected:
  DBServiceTest() {
    ports.SetPTD(&table);
    vessels.SetVLS(&vesselList);
    session.SetSession(&user);
    service.SetSQLDB(&sql);
    service.SetXMLDB(&xml);
    service.SetFileManagement(&backups);
    service.SetSession(&session);
    service.SetPort(&ports);
    service.SetVessel(&vessels);
    table.Ports = {PortRecord(QStringLiteral("Busan"), 35.1, 129.04, 9)};
  }

  QString MakeFile(const QString& AName) {
    const QString path = QDir(home.Path()).filePath(AName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("workbook");
    return path;
  }

  tmtest::ScopedHome home;
  FakeStorage sql;
  FakeStorage xml;
  FakeBackups backups;
  FakePTD table;
  FakeVLS vesselList;
  FakeSession user;
  TtmPortService ports;
  TtmVesselService vessels;
  TtmSessionService session;
  TtmDBService service;
};

TEST_F(DBServiceTest, VersionIsAskedOfTheDatabaseStorageFirst) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  sql.Versions[path] = 3210;
  xml.Versions[path] = 2999;
  EXPECT_EQ(service.GetFileVersion(path), 3210);
  EXPECT_TRUE(xml.Calls.isEmpty());

  sql.Versions.remove(path);
  EXPECT_EQ(service.GetFileVersion(path), 2999);
  EXPECT_EQ(xml.Calls.count(QStringLiteral("GetFileVersion")), 1);

  sql.Calls.clear();
  EXPECT_EQ(service.GetFileVersion(QDir(home.Path()).filePath(QStringLiteral("none"))), 0);
  EXPECT_TRUE(sql.Calls.isEmpty());
}

TEST_F(DBServiceTest, AFileNoStorageKnowsFailsToLoad) {
  const QString path = MakeFile(QStringLiteral("a.txt"));
  TtmrWorkBookData workbook;
  EXPECT_FALSE(service.LoadData(&workbook, path));
  EXPECT_FALSE(sql.Calls.contains(QStringLiteral("LoadData 0")));
  EXPECT_FALSE(service.LoadData(nullptr, path));
}

TEST_F(DBServiceTest, OldXMLWorkbookGetsItsVersionInUseFlagsAndResolvedPorts) {
  const QString path = MakeFile(QStringLiteral("old.tmd"));
  xml.Versions[path] = 2999;
  xml.Workbook = TtmWorkBookDataUtility::NewData(4, 0);
  std::vector<TtmrSheetData>& sheets = xml.Workbook.SheetList;
  sheets[0].PortSectionData.List = {PortCall(QStringLiteral("input PORT name here")),
                                    PortCall(QString())};
  sheets[1].VesselSectionData.MV = QStringLiteral("Mavrel Star");
  sheets[2].CargoSectionData.List = {TtmCargoItemDataUtility::NewData()};
  sheets[2].CargoSectionData.List[0].Account = QStringLiteral("Cargill");
  sheets[3].PortSectionData.List = {PortCall(QStringLiteral("Busan"))};
  sheets[3].PortSectionData.List[0].Port.UID = QStringLiteral("OLD");
  for (TtmrSheetData& sheet : sheets) sheet.IsUse = true;

  TtmrWorkBookData workbook;
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_TRUE(xml.Calls.contains(QStringLiteral("LoadData 2999")));
  EXPECT_EQ(workbook.FileVersion, 2999);
  EXPECT_EQ(workbook.DataVersion, 2999);
  EXPECT_FALSE(workbook.SheetList[0].IsUse);
  EXPECT_TRUE(workbook.SheetList[1].IsUse);
  EXPECT_TRUE(workbook.SheetList[2].IsUse);
  EXPECT_TRUE(workbook.SheetList[3].IsUse);
  const TtmrPortItem& busan = workbook.SheetList[3].PortSectionData.List[0].Port;
  EXPECT_EQ(busan.Latitude, 35.1);
  EXPECT_NE(busan.UID, QStringLiteral("OLD"));
  EXPECT_EQ(workbook.SheetList[3].PortSectionData.List[0].Port.UID.size(), 36);
}

TEST_F(DBServiceTest, LoadNeedsPortAndVesselServices) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  sql.Versions[path] = 3210;
  TtmrWorkBookData workbook;
  service.SetPort(nullptr);
  EXPECT_FALSE(service.LoadData(&workbook, path));
  service.SetPort(&ports);
  service.SetVessel(nullptr);
  EXPECT_FALSE(service.LoadData(&workbook, path));
  service.SetVessel(&vessels);
  EXPECT_TRUE(service.LoadData(&workbook, path));
}

TEST_F(DBServiceTest, SecondFormatTakesDataVersionAndViewFromTheLastSave) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  sql.Versions[path] = 3210;
  sql.Workbook.DataVersion = 3100;
  sql.Workbook.ViewProperty = QStringLiteral("as read");
  TtmrWorkBookData workbook;
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_EQ(workbook.FileVersion, 3210);
  EXPECT_EQ(workbook.DataVersion, 3100);
  EXPECT_EQ(workbook.ViewProperty, QStringLiteral("as read"));

  TtmrLogData first;
  first.Version = 3151;
  first.ViewProperty = QStringLiteral("first");
  TtmrLogData last;
  last.Version = 3169;
  last.ViewProperty = QStringLiteral("last");
  sql.Workbook.LogList = {first, last};
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_EQ(workbook.DataVersion, 3169);
  EXPECT_EQ(workbook.ViewProperty, QStringLiteral("last"));
}

TEST_F(DBServiceTest, SaveToAnotherPathBacksUpTheLoadedFileAndSettlesIt) {
  const QString source = MakeFile(QStringLiteral("source.tmd3"));
  const QString target = QDir(home.Path()).filePath(QStringLiteral("target.tmd3"));
  for (const bool written : {true, false}) {
    SCOPED_TRACE(written);
    backups.Calls.clear();
    sql.SaveResult = written;
    TtmrWorkBookData workbook;
    EXPECT_EQ(service.SaveData(target, source, &workbook, 3210), written);
    EXPECT_EQ(backups.Calls, (QStringList{QStringLiteral("Create ") + source,
                                          QStringLiteral("Modify %1 %2").arg(source).arg(written)}));
  }
}

TEST_F(DBServiceTest, SaveToTheLoadedPathMakesNoBackup) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  TtmrWorkBookData workbook;
  EXPECT_TRUE(service.SaveData(path, path, &workbook, 3210));
  EXPECT_FALSE(backups.Calls.join(QLatin1Char('|')).contains(QStringLiteral("Create")));
  EXPECT_TRUE(sql.Calls.contains(QStringLiteral("SaveData %1 3210").arg(path)));
}

TEST_F(DBServiceTest, ReadOnlyTargetIsRefusedBeforeAnythingMoves) {
  const QString source = MakeFile(QStringLiteral("source.tmd3"));
  const QString target = MakeFile(QStringLiteral("target.tmd3"));
  ASSERT_EQ(tmplatform::WriteFileAttributes(target, tmplatform::kFileAttributeReadOnly), 0);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_TRUE(backups.Calls.isEmpty());
  EXPECT_TRUE(sql.Calls.isEmpty());
  EXPECT_TRUE(workbook.LogList.empty());
  tmplatform::WriteFileAttributes(target, 0);
}

TEST_F(DBServiceTest, EverySecondFormatSaveAppendsOneLogRecord) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  TtmrWorkBookData workbook;
  workbook.DataVersion = 3151;
  workbook.ViewProperty = QStringLiteral("view");
  ASSERT_TRUE(service.SaveData(path, path, &workbook, 3210));
  sql.SaveResult = false;
  EXPECT_FALSE(service.SaveData(path, path, &workbook, 3210));
  ASSERT_EQ(workbook.LogList.size(), 2u);
  for (const TtmrLogData& log : workbook.LogList) {
    EXPECT_EQ(log.Version, 3151);
    EXPECT_EQ(log.ViewProperty, QStringLiteral("view"));
    EXPECT_EQ(log.Log.User, QStringLiteral("captain"));
    EXPECT_GT(log.Log.Time, 40000);
  }
  // The record written carries its log record.
  EXPECT_EQ(sql.Saved.LogList.size(), 2u);

  // The first database format keeps no save history; XML formats are not written.
  sql.SaveResult = true;
  TtmrWorkBookData old;
  EXPECT_TRUE(service.SaveData(path, path, &old, 3000));
  EXPECT_TRUE(old.LogList.empty());
  EXPECT_FALSE(service.SaveData(path, path, &old, 2999));
  EXPECT_FALSE(service.SaveData(path, path, &old, 4000));
}

TEST_F(DBServiceTest, SaveWithoutSessionFails) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  service.SetSession(nullptr);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(service.SaveData(path, path, &workbook, 3210));
  EXPECT_FALSE(sql.Calls.join(QLatin1Char('|')).contains(QStringLiteral("SaveData")));
}

TEST_F(DBServiceTest, SummaryIsWrittenByFamilyAndHidden) {
  const QString path = QDir(home.Path()).filePath(QStringLiteral("b.tmd3info"));
  TtmrWorkBookInfoData info;
  EXPECT_TRUE(service.SaveThumbData(path, &info, 3));
  EXPECT_TRUE(xml.Calls.contains(QStringLiteral("SaveThumbData %1 3").arg(path)));
  quint32 attributes = 0;
  int error = 0;
  ASSERT_TRUE(tmplatform::ReadFileAttributes(path, true, attributes, error));
  EXPECT_TRUE(attributes & tmplatform::kFileAttributeHidden);
  EXPECT_FALSE(service.SaveThumbData(path, &info, 5000));
  EXPECT_FALSE(service.SaveThumbData(path, nullptr, 3));
}

}  // namespace
