/*
 * Runs the load and save paths of TtmDBService over two fake storages, one for the database
 * formats and one for the XML formats, with real files in a temporary folder. A test seeds the
 * fakes by file path, calls the service, then compares the returned workbook, the recorded calls
 * and what is left on disk. The later tests load a workbook of version 3000 through a derived
 * fixture: they edit the stored sheet, load it and check what the service has changed. That
 * fixture also sets a static route factory, which it has to take back afterwards.
 */
#include "model/service/tmDBService.h"
#include "common/runtime/tmError.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/tmDataUtility.h"
#include "platform/tmFileAttributes.h"
#include "tmFolderContent.h"
#include "tmServiceFakes.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QFile>

using namespace tmservicetest;

namespace {

// Sets just the name and the type over fresh default data; an empty name gives a blank row of the
// rotation.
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
  // Busan is the one record in the port table, so a port that comes back with latitude 35.1 must
  // have been resolved against it.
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

  // The content matters: the replacing save below looks for these bytes, "workbook", in the backup
  // copy.
  QString MakeFile(const QString& AName) {
    const QString path = QDir(home.Path()).filePath(AName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("workbook");
    return path;
  }

  // Members are destroyed in reverse order, so the service goes before the fakes and services
  // whose pointers it was given. Keep it declared last.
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

  // Without an entry in the first storage the question goes on to the XML storage, which is asked
  // once.
  sql.Versions.remove(path);
  EXPECT_EQ(service.GetFileVersion(path), 2999);
  EXPECT_EQ(xml.Calls.count(QStringLiteral("GetFileVersion")), 1);

  // The earlier lookups are in the record too, so it is emptied first. A path without a file gives
  // version 0 and reaches no storage.
  sql.Calls.clear();
  EXPECT_EQ(service.GetFileVersion(QDir(home.Path()).filePath(QStringLiteral("none"))), 0);
  EXPECT_TRUE(sql.Calls.isEmpty());
}

// Neither fake has a version for this path. The load has to stop there and not pass version 0 on
// to a storage; a null workbook is refused as well.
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
  // Sheet 0 holds nothing but the prompt text of the port field and an empty name, which together
  // still count as a blank sheet. Sheets 1 to 3 each carry one real entry: a vessel name, a cargo
  // account and a port.
  sheets[0].PortSectionData.List = {PortCall(QStringLiteral("input PORT name here")),
                                    PortCall(QString())};
  sheets[1].VesselSectionData.MV = QStringLiteral("Mavrel Star");
  sheets[2].CargoSectionData.List = {TtmCargoItemDataUtility::NewData()};
  sheets[2].CargoSectionData.List[0].Account = QStringLiteral("Cargill");
  sheets[3].PortSectionData.List = {PortCall(QStringLiteral("Busan"))};
  sheets[3].PortSectionData.List[0].Port.UID = QStringLiteral("OLD");
  // Every sheet starts as in use, so the false expected for sheet 0 can only come from the load
  // working the flag out again.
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
  // Busan is found by name: the position comes from the table and the stored UID "OLD" gives way
  // to a new one of 36 characters, the length of a UUID written without braces.
  const TtmrPortItem& busan = workbook.SheetList[3].PortSectionData.List[0].Port;
  EXPECT_EQ(busan.Latitude, 35.1);
  EXPECT_NE(busan.UID, QStringLiteral("OLD"));
  EXPECT_EQ(workbook.SheetList[3].PortSectionData.List[0].Port.UID.size(), 36);
}

// Each service is taken away on its own, then put back. The load that succeeds at the end shows
// that the missing service was the reason for both failures.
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
  // With an empty log the data version and view stay as the storage returned them, even though the
  // file version is 3210.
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
  // Once there are log records the last one wins over both the first record and the workbook's own
  // fields: 3169 replaces 3100, and "last" replaces "as read".
  sql.Workbook.LogList = {first, last};
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_EQ(workbook.DataVersion, 3169);
  EXPECT_EQ(workbook.ViewProperty, QStringLiteral("last"));
}

// A workbook from another file, or saved into its own file in another format, replaces
// that file: the new workbook and its summary are written under staging names first,
// a copy of the source is kept in the backup folder while the source stays in place,
// the workbook takes its path, a source of another name leaves the folder, and the
// summary takes its path last.
TEST_F(DBServiceTest, ASaveReplacingItsSourceWritesEverythingBeforeTheSourceGoes) {
  const QString source = MakeFile(QStringLiteral("old.tmd"));
  const QString legacy = MakeFile(QStringLiteral("legacy.tmd3"));
  sql.Versions[legacy] = 3000;  // the first database format, named as the current one
  const QString target = QDir(home.Path()).filePath(QStringLiteral("old.tmd3"));
  // The expected file steps in order. With old.tmd as source there are six; legacy.tmd3 is its own
  // target, so the "Remove" step drops out and five are left. It still counts as a replacement
  // because its version, 3000, differs from the 3210 being saved.
  const struct {
    QString Source, Target;
    QStringList Steps;
  } cases[] = {
      {source, target,
       {"Stage " + target, "Stage " + target + "info", "Archive " + source, "Replace " + target,
        "Remove " + source, "Replace " + target + "info"}},
      {legacy, legacy,
       {"Stage " + legacy, "Stage " + legacy + "info", "Archive " + legacy, "Replace " + legacy,
        "Replace " + legacy + "info"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source.toStdString());
    // Both cases share one fake, so the steps of the case before must go or the comparison of the
    // whole list fails.
    backups.Calls.clear();
    QStringList summaries;
    // Records its three arguments for the check below and reports success only when all 7 bytes of
    // "summary" were written, so a failed write reaches the service as false.
    const TtmSummaryWriter summary = [&](const QString& ASummaryPath, const QString& AWrittenFile,
                                         const QString& AFilePath) {
      summaries << ASummaryPath + "|" + AWrittenFile + "|" + AFilePath;
      QFile file(ASummaryPath);
      return file.open(QIODevice::WriteOnly) && file.write("summary") == 7;
    };
    TtmrWorkBookData workbook;
    ASSERT_TRUE(service.SaveData(c.Target, c.Source, &workbook, 3210, summary))
        << GlobalError.GetMessage().toStdString();
    EXPECT_EQ(backups.Calls, c.Steps);
    // The summary is made for the staged workbook under the name it goes by.
    EXPECT_EQ(summaries, QStringList{c.Target + "info.staged|" + c.Target + ".staged|" + c.Target});
    // The storage is given the staging name, for example old.tmd3.staged, so the target path is
    // not touched while the workbook is being written.
    EXPECT_TRUE(sql.Calls.contains(QStringLiteral("SaveData %1.staged 3210").arg(c.Target)));
    const QMap<QString, QByteArray> after = tmtest::FolderContent(home.Path());
    const QString name = QFileInfo(c.Target).fileName();
    EXPECT_EQ(after.value(name), "saved");
    EXPECT_EQ(after.value(name + "info"), "summary");
    // The kept copy carries the source's name and its old bytes, "workbook", while the target now
    // reads "saved". In the second case both names are legacy.tmd3, so this also shows that the
    // copy was taken before the replacement.
    EXPECT_EQ(after.value(".backup/" + QFileInfo(c.Source).fileName() + ".kept"), "workbook");
    EXPECT_EQ(QFileInfo::exists(c.Source), c.Source == c.Target);
  }
}

// Any step of such a save that fails leaves the folder byte for byte as it was, with
// the reason in the error record: for a source of another name and for one that keeps
// its name, at every step and for every file the failure leaves behind.
TEST_F(DBServiceTest, AFailedStepOfASaveReplacingItsSourceLeavesTheFolderAsItWas) {
  // Step and Call name the n-th call of a file step that is to fail: "Stage" 2 is the staging of
  // the summary. "Write" and "Summary" are not handled by the file fake's settings alone; the test
  // makes them fail through the storage result and the summary writer. Eight rows for a source of
  // another name and seven for one that keeps its name make 15 runs.
  const struct {
    const char* Step;
    int Call;
    bool OtherNameOnly;
  } steps[] = {
      {"Stage", 1, false},    // the workbook's staging name
      {"Write", 1, false},    // the workbook
      {"Summary", 1, false},  // the summary
      {"Stage", 2, false},    // the summary's staging name
      {"Archive", 1, false},  // the copy of the source in the backup folder
      {"Replace", 1, false},  // the workbook takes its path
      {"Remove", 1, true},    // a source of another name leaves (the first removal)
      {"Replace", 2, false},  // the summary takes its path
  };
  for (const bool keepsItsName : {false, true}) {
    for (const auto& step : steps) {
      // A source that keeps its name is never removed, so this row would make nothing fail and the
      // save would succeed.
      if (keepsItsName && step.OtherNameOnly) continue;
      SCOPED_TRACE(QStringLiteral("%1 %2 of %3").arg(QLatin1String(step.Step)).arg(step.Call)
                       .arg(keepsItsName ? "legacy.tmd3" : "old.tmd").toStdString());
      // A new folder for each run keeps leftovers of one failure out of the next run's comparison.
      const QTemporaryDir folder;
      const QString source = QDir(folder.path()).filePath(keepsItsName ? "legacy.tmd3" : "old.tmd");
      {
        // The inner block closes the file, which puts its bytes on disk before the folder is read
        // for comparison.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old workbook");
      }
      // An earlier summary of the file stays as it was too.
      const QString target = keepsItsName ? source : QDir(folder.path()).filePath("old.tmd3");
      {
        QFile file(target + "info");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old summary");
      }
      // Both versions differ from 3210, so the save takes the replacing path even when source and
      // target are the same file.
      sql.Versions[source] = keepsItsName ? 3000 : 2999;
      // Taken after both files are written and before the service is called, this is the state
      // that the failed save has to restore.
      const QMap<QString, QByteArray> before = tmtest::FolderContent(folder.path());
      FakeBackups files;
      files.FailStep = QLatin1String(step.Step);
      files.FailCall = step.Call;
      service.SetFileManagement(&files);
      // The storage fails in the "Write" run only; it has to be set in each run because the fake
      // outlives the loop.
      sql.SaveResult = QLatin1String(step.Step) != QLatin1String("Write");
      const TtmSummaryWriter summary = [&](const QString& ASummaryPath, const QString&, const QString&) {
        QFile file(ASummaryPath);
        // For the "Summary" row the first condition is already false, so the writer fails without
        // creating a file.
        return QLatin1String(step.Step) != QLatin1String("Summary") && file.open(QIODevice::WriteOnly) &&
               file.write("summary") == 7;
      };
      // The error record is global. Clearing it here ties the error found below to this save and
      // not to an earlier run.
      GlobalError.Clear();
      TtmrWorkBookData workbook;
      EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210, summary));
      // FolderContent lists the backup folder as well, so a copy archived before a later step
      // failed must be gone again, and the earlier summary must still have its old bytes.
      EXPECT_EQ(tmtest::FolderContent(folder.path()), before) << files.Calls.join(" | ").toStdString();
      EXPECT_TRUE(GlobalError.IsError());
      // The message is meant for the user, who knows the file by its real name and not by the
      // staging name.
      EXPECT_FALSE(GlobalError.GetMessage().contains(".staged")) << GlobalError.GetMessage().toStdString();
    }
  }
  // The service still points at the file fake of the last run, which no longer exists, so the
  // fixture's own fake goes back in.
  service.SetFileManagement(&backups);
  sql.SaveResult = true;
  GlobalError.Clear();
}

// Path and version are the same on both sides, 3210 to 3210, so nothing is replaced: the storage
// writes straight to the path, without a staging name, and no file step is recorded.
TEST_F(DBServiceTest, SaveToTheLoadedPathMakesNoBackup) {
  const QString path = MakeFile(QStringLiteral("a.tmd3"));
  TtmrWorkBookData workbook;
  sql.Versions[path] = 3210;
  EXPECT_TRUE(service.SaveData(path, path, &workbook, 3210));
  EXPECT_TRUE(backups.Calls.isEmpty()) << backups.Calls.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(sql.Calls.contains(QStringLiteral("SaveData %1 3210").arg(path)));
}

TEST_F(DBServiceTest, ReadOnlyTargetIsRefusedBeforeAnythingMoves) {
  const QString source = MakeFile(QStringLiteral("source.tmd3"));
  const QString target = MakeFile(QStringLiteral("target.tmd3"));
  // The check on the target has to come first: after the refusal there is no file step, no storage
  // call, not even for a version, and no new log record in the workbook.
  ASSERT_EQ(tmplatform::WriteFileAttributes(target, tmplatform::kFileAttributeReadOnly), 0);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(service.SaveData(target, source, &workbook, 3210));
  EXPECT_TRUE(backups.Calls.isEmpty());
  EXPECT_TRUE(sql.Calls.isEmpty());
  EXPECT_TRUE(workbook.LogList.empty());
  // Makes the file writable again so that the attribute does not get in the way of clearing up the
  // folder.
  tmplatform::WriteFileAttributes(target, 0);
}

// The log record takes its version and view from the workbook and its user from the session. It is
// added before the storage is called, so the second save, which fails, leaves a record too and the
// list holds two.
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
  // A separate workbook, so that its empty log can only mean that saving as 3000 adds no record.
  // Versions 2999 and 4000, on either side of the database formats used here, are refused.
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
  // Recorded calls carry the path and version after the name, so the whole record is searched as
  // one text.
  EXPECT_FALSE(sql.Calls.join(QLatin1Char('|')).contains(QStringLiteral("SaveData")));
}

// Summary version 3 goes to the XML storage, while 5000 and a null record are refused. The test
// does not create the file itself, so reading its attributes also proves that the save did.
TEST_F(DBServiceTest, SummaryIsWrittenByFamilyAndHidden) {
  const QString path = QDir(home.Path()).filePath(QStringLiteral("b.tmd3info"));
  TtmrWorkBookInfoData info;
  EXPECT_TRUE(service.SaveThumbData(path, &info, 3));
  EXPECT_TRUE(xml.Calls.contains(QStringLiteral("SaveThumbData %1 3").arg(path)));
  quint32 attributes = 0;
  int error = 0;
  ASSERT_TRUE(tmplatform::ReadFileAttributes(path, true, attributes, error));
  // Only the hidden bit is tested, since the platform may set others on the same file.
  EXPECT_TRUE(attributes & tmplatform::kFileAttributeHidden);
  EXPECT_FALSE(service.SaveThumbData(path, &info, 5000));
  EXPECT_FALSE(service.SaveThumbData(path, nullptr, 3));
}

}  // namespace

namespace {

// The fix-ups of the first database format, seen through a load.
class FirstFormatLoadTest : public DBServiceTest {
 protected:
  FirstFormatLoadTest() {
    path = MakeFile(QStringLiteral("first.tmd3"));
    sql.Versions[path] = 3000;
    sql.Workbook = TtmWorkBookDataUtility::NewData(1, 0);
    // Route objects copied out of the storage are full ones that read their legs.
    TtmDistanceObject::SetFactory([] { return std::make_unique<FakeDistance>(); });
  }
  // Factory and routes are static and would carry over into later tests, so both are reset here.
  ~FirstFormatLoadTest() override {
    TtmDistanceObject::SetFactory({});
    FakeDistance::Routes().clear();
  }

  // This is the storage's copy, which stays as edited between loads; a test that loads in a loop
  // has to set again whatever it relies on.
  TtmrSheetData& StoredSheet() { return sql.Workbook.SheetList[0]; }

  // Returns the sheet by value because the workbook ends with this call. at() throws if the load
  // gave no sheet, where an index would read past the end.
  TtmrSheetData Load() {
    TtmrWorkBookData workbook;
    EXPECT_TRUE(service.LoadData(&workbook, path));
    EXPECT_EQ(workbook.DataVersion, 3000);
    return workbook.SheetList.at(0);
  }

  QString path;
};

TEST_F(FirstFormatLoadTest, CargoTakesTheTopmostLoadingAndDischargingPortOfTheRotation) {
  TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
  cargo.LoadingPort.Name = QStringLiteral("stale");
  StoredSheet().CargoSectionData.List = {cargo};
  const QString uid = cargo.Status.UID;
  std::vector<TtmrPortItemData>& items = StoredSheet().PortSectionData.List;
  items = {PortCall(QStringLiteral("Ballast"), TtmePortType::tmePtBallast),
           PortCall(QStringLiteral("Busan"), TtmePortType::tmePtLoading),
           PortCall(QStringLiteral("Pohang"), TtmePortType::tmePtLoading),
           PortCall(QStringLiteral("Kaohsiung"), TtmePortType::tmePtDischarging),
           PortCall(QStringLiteral("Keelung"), TtmePortType::tmePtDischarging),
           PortCall(QStringLiteral("Other cargo"), TtmePortType::tmePtLoading)};
  // The first five rows belong to the cargo, the sixth to another. The ballast call is on top but
  // is no loading port, so Busan is taken, ahead of Pohang; Kaohsiung likewise comes ahead of
  // Keelung.
  for (std::size_t i = 0; i < 5; ++i) items[i].CargoUID = uid;
  items[5].CargoUID = QStringLiteral("someone else");

  const TtmrSheetData sheet = Load();
  const TtmrCargoItemData& loaded = sheet.CargoSectionData.List[0];
  EXPECT_EQ(loaded.LoadingPort.Name, QStringLiteral("Busan"));
  EXPECT_EQ(loaded.LoadingPort.Latitude, 35.1);  // resolved against the table first
  // The cargo gets the port as resolved, with the same new UID as its row, so the ports must be
  // resolved before they are copied into the cargo.
  EXPECT_EQ(loaded.LoadingPort.UID, sheet.PortSectionData.List[1].Port.UID);
  EXPECT_EQ(loaded.DischargingPort.Name, QStringLiteral("Kaohsiung"));
}

TEST_F(FirstFormatLoadTest, EveryLegGetsTheOtherSpeedFromTheVessel) {
  for (const TtmeSpeedType speedType : {TtmeSpeedType::tmeStFull, TtmeSpeedType::tmeStEconomic}) {
    const bool isFull = speedType == TtmeSpeedType::tmeStFull;
    SCOPED_TRACE(isFull ? "full" : "economic");
    TtmrVesselSectionData& vessel = StoredSheet().VesselSectionData;
    vessel.SpeedType = speedType;
    // Each pair is the ballast speed, then the laden one. The speed type names the speed already
    // stored on the legs; the load fills in the other, so "full" draws on 11 and 10, "economic" on
    // 14 and 13.
    vessel.Speed.Full = {14, 13};
    vessel.Speed.Economic = {11, 10};
    std::vector<TtmrPortItemData>& items = StoredSheet().PortSectionData.List;
    items = {PortCall(QString()),
             PortCall(QStringLiteral("Qingdao"), TtmePortType::tmePtBallast),
             PortCall(QString()),
             PortCall(QStringLiteral("Busan"), TtmePortType::tmePtLoading),
             PortCall(QStringLiteral("Margin"), TtmePortType::tmePtMargin),
             PortCall(QStringLiteral("Keelung"), TtmePortType::tmePtDischarging)};
    // 1 and 2 match none of the vessel's speeds, so an untouched value is easy to tell from a
    // filled one.
    for (TtmrPortItemData& item : items) item.Speed = {1, 2};

    const TtmrSheetData sheet = Load();
    std::vector<double> changed;
    std::vector<double> kept;
    for (const TtmrPortItemData& item : sheet.PortSectionData.List) {
      changed.push_back(isFull ? item.Speed.Economic : item.Speed.Full);
      kept.push_back(isFull ? item.Speed.Full : item.Speed.Economic);
    }
    // Before the first named call nothing changes; after the ballast call the ballast
    // speed applies; after the loading call (the margin call does not count) laden.
    const std::vector<double> expected =
        isFull ? std::vector<double>{2, 2, 11, 11, 10, 10} : std::vector<double>{1, 1, 14, 14, 13, 13};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(kept, std::vector<double>(6, isFull ? 1 : 2));
  }
}

// A leg named by its from-port, without waypoints.
_DISTANCE_DATA Leg(const QString& AFrom) {
  _DISTANCE_DATA leg;
  leg.FromPort = AFrom;
  return leg;
}

// A leg whose from-port name is of no use; its first waypoint tells where it starts.
_DISTANCE_DATA LegVia(const QString& AWayPoint, double ALatitude, double ALongitude) {
  _DISTANCE_DATA leg;
  leg.FromPort = QStringLiteral("unnamed");
  _WAYPOINT first;
  first.Name = AWayPoint;
  first.Latitude = ALatitude;
  first.Longitude = ALongitude;
  // A second point that fits no port in the table, so the start of the leg has to be read from the
  // first one.
  _WAYPOINT next;
  next.Latitude = 10;
  next.Longitude = 10;
  leg.WayPoints = {first, next};
  return leg;
}

TEST_F(FirstFormatLoadTest, StoredLegsStayOnlyWhileTheyFollowTheRotation) {
  table.Ports.push_back(PortRecord(QStringLiteral("Qingdao"), 36.07, 120.3, 8));
  table.Ports.push_back(PortRecord(QStringLiteral("Keelung"), 25.13, 121.74, 8));
  table.Ports.push_back(PortRecord(QStringLiteral("Margin"), -1, -1, 0));
  using TPorts = std::vector<TtmrPortItemData>;
  // A rotation of n named calls needs n - 1 legs, each starting at the next call in order. Both
  // rotations here have three named calls and so need two legs; the blank row in the second one is
  // passed over.
  const TPorts plain = {PortCall(QStringLiteral("Qingdao")), PortCall(QStringLiteral("Busan")),
                        PortCall(QStringLiteral("Keelung"))};
  const TPorts withMargin = {PortCall(QStringLiteral("Qingdao")),
                             PortCall(QStringLiteral("Margin"), TtmePortType::tmePtMargin),
                             PortCall(QString()), PortCall(QStringLiteral("Busan"))};
  struct Case {
    const char* name;
    TPorts ports;
    std::vector<_DISTANCE_DATA> legs;
    QString text;
    bool kept;
  };
  const Case cases[] = {
      {"by from-port", plain, {Leg("Qingdao"), Leg("Busan")}, "r1", true},
      // Busan resolves to 35.1 / 129.04 in the table.
      {"by waypoint name and position", plain,
       {LegVia("Qingdao", 1, 1), LegVia("", 35.1, 129.04)}, "r2", true},
      {"margin calls count", withMargin, {Leg("Qingdao"), Leg("Margin")}, "r3", true},
      {"a leg through a port not in the rotation", plain,
       {Leg("Qingdao"), Leg("Shanghai")}, "r4", false},
      {"legs left after the last port", plain,
       {Leg("Qingdao"), Leg("Busan"), Leg("Keelung")}, "r5", false},
      {"a leg missing", plain, {Leg("Qingdao")}, "r6", false},
      {"no route text", plain, {Leg("Qingdao"), Leg("Busan")}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The type is set to something other than the default, so that a dropped route shows in the
    // type as well as in the text.
    auto object = std::make_unique<FakeDistance>();
    object->Text = c.text;
    object->Type = TtmeDistanceType::tmeDtCommunicateDistance;
    // The legs are kept outside the object under its text, so each case needs a text of its own.
    FakeDistance::Routes()[c.text] = c.legs;
    StoredSheet().PortSectionData.Distance = TtmDistanceHandle(std::move(object));
    StoredSheet().PortSectionData.List = c.ports;

    const TtmrSheetData sheet = Load();
    const TtmDistanceObject* distance = sheet.PortSectionData.Distance.get();
    ASSERT_NE(distance, nullptr);
    if (c.kept) {
      EXPECT_EQ(distance->GetText(), c.text);
      EXPECT_EQ(distance->GetDistanceType(), TtmeDistanceType::tmeDtCommunicateDistance);
    } else {
      // A route that no longer fits is emptied, not removed: the handle still leads to an object,
      // with no text and the default type.
      EXPECT_TRUE(distance->GetText().isEmpty());
      EXPECT_EQ(distance->GetDistanceType(), TtmeDistanceType::tmeDtDefaultDistance);
    }
  }
}

TEST_F(FirstFormatLoadTest, VesselDraftIsCompletedFromTheVesselList) {
  TmvVesselData vessel;
  vessel.ID = 4711;
  vessel.DraftType = QStringLiteral("F");
  vesselList.Vessels = {vessel};
  StoredSheet().VesselSectionData.ID = 4711;
  // The draft is stored without a unit type. The vessel with the same ID says "F", so the value is
  // converted from feet: 32.8 * 0.3048 = 9.99744. The comparison allows a tiny difference because
  // the product is not exact in binary.
  StoredSheet().VesselSectionData.Draft = {32.8, 0};
  const TtmrSheetData sheet = Load();
  EXPECT_EQ(sheet.VesselSectionData.Draft.UnitType, 17);
  EXPECT_NEAR(sheet.VesselSectionData.Draft.Value, 9.99744, 1e-9);
}

}  // namespace
