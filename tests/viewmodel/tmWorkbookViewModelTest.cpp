#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmDataUtility.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tmWorkBookModel.h"
#include "storage/file/tmFileManagement.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmFolderContent.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QDir>
#include <QMap>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

class SignedOnUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// The real storages, each with a step that a test can make fail: the database write,
// the summary document, and the file steps of a save that replaces its source (the
// Call-th call of Step: "Stage", "Archive", "Replace" or "Remove").
class WorkbookFiles : public TtmSQLDBStorage {
 public:
  bool SaveData(const QString& AFilePath, const TtmrWorkBookData& AData, int AVersion) override {
    return !FailWrite && TtmSQLDBStorage::SaveData(AFilePath, AData, AVersion);
  }
  bool FailWrite = false;
};

class SummaryFiles : public TtmXMLDBManagement {
 public:
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData, int AVersion) override {
    return !FailWrite && TtmXMLDBManagement::SaveThumbData(AFilePath, AData, AVersion);
  }
  bool FailWrite = false;
};

class BackupFiles : public TtmFileStorage {
 public:
  QString NewStagingPath(const QString& AFilePath) override {
    return Fails("Stage") ? QString() : TtmFileStorage::NewStagingPath(AFilePath);
  }
  QString ArchiveCopy(const QString& AFilePath) override {
    return Fails("Archive") ? QString() : TtmFileStorage::ArchiveCopy(AFilePath);
  }
  bool ReplaceFile(const QString& ANewPath, const QString& AFilePath) override {
    return !Fails("Replace") && TtmFileStorage::ReplaceFile(ANewPath, AFilePath);
  }
  bool RemoveFile(const QString& AFilePath) override {
    return !Fails("Remove") && TtmFileStorage::RemoveFile(AFilePath);
  }
  // The ACall-th call of AStep from now on fails (an empty step: none).
  void FailAt(const QString& AStep, int ACall) {
    FStep = AStep;
    FCall = ACall;
    FCalls = 0;
  }

 private:
  bool Fails(const char* AStep) { return FStep == QLatin1String(AStep) && ++FCalls == FCall; }
  QString FStep;
  int FCall = 0;
  int FCalls = 0;
};

// The real workbook service; StampLoaded makes a loaded file look written by a newer
// program (the database keeps only its format family, so a newer number cannot be
// written into a file here).
class StampingService : public ItmWorkBookService {
 public:
  explicit StampingService(TtmWorkBookService* AReal) : FReal(AReal) {}
  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath) override {
    if (!FReal->LoadData(AData, AFilePath)) return false;
    if (StampLoaded) AData.FileVersion = StampLoaded;
    AData.ResultData.Result.Total.Profit += ShiftLoadedProfit;
    return true;
  }
  bool SaveData(const QString& ASave, const QString& ALoad, TtmrWorkBookData& AData) override {
    return !FailSave && FReal->SaveData(ASave, ALoad, AData);
  }
  bool CalculateData(TtmrWorkBookData& AData) override { return FReal->CalculateData(AData); }
  bool ApplyEUDirectiveECAOption(TtmrWorkBookData& AData, bool AIsEU) override {
    return FReal->ApplyEUDirectiveECAOption(AData, AIsEU);
  }
  int StampLoaded = 0;
  // A stored total profit that the recalculation does not give.
  double ShiftLoadedProfit = 0;
  bool FailSave = false;

 private:
  TtmWorkBookService* FReal;
};

QByteArray ReadAll(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A workbook view model over a real workbook model whose files go through the
// real database storage, in a fresh TALLYMAR_HOME.
class WorkbookViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmCommonRuntime::Start();
    GlobalError.Clear();
    session.SetSession(&user);
    db.SetSQLDB(&storage);
    db.SetXMLDB(&summaries);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    db.SetPort(&ports);
    db.SetVessel(&vessels);
    service.SetDB(&db);
    workbook.SetService(&stamping);
    workbook.SetSheet(&sheet);
    workbook.SetOption(&options);
    workbook.CreateData();
    Link(vm);
    folder = QDir(home.Path());
  }
  void TearDown() override { TtmCommonRuntime::Stop(); }

  void Link(TtmWorkbookViewModel& AViewModel) {
    AViewModel.SetWorkbookModel(&workbook);
    AViewModel.SetVesselModel(&vessel);
    AViewModel.SetPortModel(&port);
    AViewModel.SetOptionModel(&options);
  }

  QStringList SheetNames() {
    QStringList names;
    for (int i = 0; i < vm.GetSheetCount(); ++i) names << vm.GetSheetViewSet(i).VoyageName.GetString();
    return names;
  }

  // A workbook file of two sheets (one in use) written in the given format version.
  // A migration whose source the backup folder cannot take (see its definition).
  void ExpectAMigrationThatCannotKeepItsSourceLeavesNothing(bool AIsReadOnlyFolder);

  QString WriteWorkbook(const QString& AName, int AVersion) {
    TtmrWorkBookData data = TtmWorkBookDataUtility::NewData(2, 0);
    TtmTestSheetOriginData::Case1(&data.SheetList[1]);
    data.DataVersion = 3151;
    const QString path = folder.filePath(AName);
    EXPECT_TRUE(db.SaveData(path, QString(), &data, AVersion)) << AName.toStdString();
    return path;
  }

  tmtest::ScopedHome home;
  SignedOnUser user;
  TtmSessionService session;
  TtmPortService ports;
  TtmVesselService vessels;
  WorkbookFiles storage;
  SummaryFiles summaries;
  BackupFiles backups;
  TtmDBService db;
  TtmWorkBookService service;
  StampingService stamping{&service};
  TtmSheetModel sheet;
  TtmWorkBookModel workbook;
  TtmVesselModel vessel;
  TtmPortModel port;
  TtmOptionModel options;
  TtmWorkbookViewModel vm;
  QDir folder;
};

TEST_F(WorkbookViewModelTest, NewWorkbookNamesItsSheets) {
  ASSERT_TRUE(vm.New(3));
  EXPECT_EQ(SheetNames(), (QStringList{"voyage1", "voyage2", "voyage3"}));
  EXPECT_EQ(vm.GetActiveSheetIndex(), 0);
  EXPECT_EQ(workbook.Data().DataVersion, vm.ProgramVersion());
  ASSERT_TRUE(vm.AddSheet());
  EXPECT_EQ(vm.GetSheetViewSet(3).VoyageName.GetString(), "voyage4");
  EXPECT_FALSE(vm.GetSheetViewSet(3).ItemUID.IsEmpty());
}

TEST_F(WorkbookViewModelTest, SequenceFollowsTheHighestVoyageNumber) {
  for (const char* name : {"voyage2", "voyage9", "Voyage10", "Voyage 10", "My voyage3", "voyage2b"}) {
    ASSERT_TRUE(workbook.AddSheetData());
    TtmrSheetData sheet = workbook.LastSheetData();
    sheet.Voyage = QString::fromLatin1(name);
    ASSERT_TRUE(workbook.SetLastSheetData(sheet));
  }
  ASSERT_TRUE(vm.Activate());
  EXPECT_EQ(vm.GetSheetCount(), 6);  // a workbook with sheets gets none added
  // Voyage10 counts (10); "Voyage 10", "My voyage3" and "voyage2b" give no number.
  ASSERT_TRUE(vm.AddSheet());
  EXPECT_EQ(vm.GetSheetViewSet(6).VoyageName.GetString(), "voyage11");
  ASSERT_TRUE(vm.DeleteSheet(6));
  ASSERT_TRUE(vm.AddSheet());
  EXPECT_EQ(vm.GetSheetViewSet(6).VoyageName.GetString(), "voyage11");
}

TEST_F(WorkbookViewModelTest, SheetOperationsAndTheActiveIndex) {
  ASSERT_TRUE(vm.New(3));
  const QString first = vm.GetSheetViewSet(0).ItemUID.GetItemUID();

  // Out of range: refused before the model is asked, the order unchanged.
  EXPECT_FALSE(vm.MoveSheet(0, 5));
  EXPECT_EQ(GlobalError.GetMessage(), "Sheet Index is out of bound in model.");
  EXPECT_EQ(SheetNames(), (QStringList{"voyage1", "voyage2", "voyage3"}));
  GlobalError.Clear();

  // The active index follows the moved sheet.
  ASSERT_TRUE(vm.MoveSheet(0, 2));
  EXPECT_EQ(SheetNames(), (QStringList{"voyage2", "voyage3", "voyage1"}));
  EXPECT_EQ(vm.GetActiveSheetIndex(), 2);
  EXPECT_EQ(vm.GetSheetViewSet(vm.GetActiveSheetIndex()).ItemUID.GetItemUID(), first);

  // The copy of sheet 1 lands at 2 with the next name.
  ASSERT_TRUE(vm.CopySheet(1, 2));
  EXPECT_EQ(SheetNames(), (QStringList{"voyage2", "voyage3", "voyage4", "voyage1"}));
  EXPECT_EQ(vm.GetSheetViewSet(3).ItemUID.GetItemUID(), first);
  EXPECT_EQ(vm.GetActiveSheetIndex(), 3);

  // An index outside the list gives an empty set and no error.
  const TtmrSheetViewSet none = vm.GetSheetViewSet(7);
  EXPECT_TRUE(none.ItemUID.IsEmpty());
  EXPECT_TRUE(none.VoyageName.IsEmpty());
  EXPECT_FALSE(GlobalError.IsError());

  vm.SetActiveSheetIndex(1);
  ASSERT_TRUE(vm.DeleteSheet(1));
  EXPECT_EQ(vm.GetActiveSheetIndex(), -1);
  EXPECT_EQ(vm.SheetIndexByUID(first), 2);
}

TEST_F(WorkbookViewModelTest, SheetOperationsCommitAndNotifyOnce) {
  ASSERT_TRUE(vm.New(1));
  const int commits = workbook.UpdateCount();
  ASSERT_TRUE(vm.AddSheet());
  EXPECT_EQ(workbook.UpdateCount(), commits + 1);
  EXPECT_FALSE(vm.DeleteSheet(9));
  EXPECT_EQ(workbook.UpdateCount(), commits + 1);  // the failed operation committed nothing
}

TEST_F(WorkbookViewModelTest, MissingWorkbookModelIsFatal) {
  TtmWorkbookViewModel bare;
  EXPECT_EQ(bare.GetActiveSheetIndex(), -1);
  EXPECT_EQ(GlobalError.GetMessage(), "WorkbookModel is not attached to WorkbookViewModel.");
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
  EXPECT_EQ(bare.GetSheetCount(), 0);
  bare.SetWorkbookModel(&workbook);
  bare.SetVesselModel(&vessel);
  EXPECT_FALSE(bare.New(1));
  EXPECT_EQ(GlobalError.GetMessage(), "PortModel is not attached to WorkbookViewModel.");
}

TEST_F(WorkbookViewModelTest, FormatsFollowTheDecimalPlaces) {
  struct Case {
    int places;
    const char* currency;
    const char* edit;
  };
  for (const Case& c : {Case{0, ",0", "0"}, Case{1, ",0.0", "0.0"}, Case{2, ",0.00", "0.00"},
                        Case{3, ",0.000", "0.000"}, Case{7, ",0.00", "0.00"}}) {
    SCOPED_TRACE(c.places);
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultDecimalPlace = c.places;
    options.SetData(option);
    EXPECT_EQ(vm.GetCurrencyFormat(), c.currency);
    EXPECT_EQ(vm.GetEditFormat(), c.edit);
  }
  TtmrOption option = options.Data();
  option.PersonalOption.Name = "Kim";
  option.PersonalOption.Approval[3] = "Master";
  options.SetData(option);
  EXPECT_EQ(vm.GetPersonalInfo().Name.GetString(), "Kim");
  EXPECT_EQ(vm.GetApprovalInfo().Approval4.GetString(), "Master");
}

TEST_F(WorkbookViewModelTest, ResultNamesTheFirstVesselAndCountsTheOthers) {
  ASSERT_TRUE(vm.New(1));
  TtmrWorkBookResultData result;
  result.MV = "OCEAN STAR";
  result.Voyage = "V1";
  result.Result.Voyage = 1;
  result.Plus.General.ProfitRate = 0.125;
  ASSERT_TRUE(workbook.SetWorkBookResultData(result));
  TtmrWorkBookResultViewSet set = vm.GetWorkbookResult();
  EXPECT_EQ(set.MV.GetString(), "OCEAN STAR");
  EXPECT_DOUBLE_EQ(set.ProfitRate.GetFloat(), 12.5);  // 0.125 as a percentage
  EXPECT_FALSE(set.ProfitLoss.IsEmpty());             // 0 is shown as 0
  result.Result.Voyage = 3;
  ASSERT_TRUE(workbook.SetWorkBookResultData(result));
  set = vm.GetWorkbookResult();
  EXPECT_EQ(set.MV.GetString(), "OCEAN STAR and 2 others");
  EXPECT_EQ(set.Voyage.GetString(), "V1 and 2 others");
  EXPECT_EQ(set.UsedVoyages.GetInteger(), 3);
}

TEST_F(WorkbookViewModelTest, LoadOfACurrentFile) {
  const QString path = WriteWorkbook("current.tmd3", 3210);
  EXPECT_EQ(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsSuccess);
  EXPECT_EQ(vm.GetLoadFile(), path);
  EXPECT_TRUE(vm.GetIsLoaded());
  EXPECT_TRUE(vm.IsActivated());
  EXPECT_EQ(vm.GetSheetCount(), 2);
  EXPECT_TRUE(vm.GetIsUsable());
  EXPECT_EQ(vm.GetActiveSheetIndex(), 0);
}

// Activation stamps the program's version only into a workbook that has none; a
// loaded one keeps its own.
TEST_F(WorkbookViewModelTest, ActivationKeepsALoadedDataVersion) {
  ASSERT_TRUE(workbook.LoadData(WriteWorkbook("current.tmd3", 3210)));
  const int loaded = workbook.DataVersion();
  ASSERT_NE(loaded, 0);
  ASSERT_NE(loaded, vm.ProgramVersion());
  ASSERT_TRUE(vm.Activate());
  EXPECT_EQ(workbook.DataVersion(), loaded);
  EXPECT_EQ(workbook.Data().DataVersion, loaded);
}

// The workbook's view state is read at activation and written back at apply with the
// same content; an empty or unreadable text becomes an empty "ViewDB" document.
TEST_F(WorkbookViewModelTest, ViewStateGoesBackAtApply) {
  struct Case {
    const char* Name;
    QString Stored;
    QString Flag;    // the root flag "kept" as written back; empty: none
    QString Left;    // the entry Window's "left" as written back; empty: none
  };
  const Case cases[] = {
      {"an entry and a flag", R"(<ViewDB kept="true"><Window left="10"/></ViewDB>)", "true", "10"},
      {"empty", "", "", ""},
      {"unreadable", "<ViewDB", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(workbook.CreateData());
    ASSERT_TRUE(workbook.SetViewProperty(c.Stored));
    ASSERT_TRUE(vm.New(1));
    ASSERT_TRUE(vm.Deactivate(true));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(workbook.ViewProperty())) << workbook.ViewProperty().toStdString();
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "ViewDB");
    EXPECT_EQ(root.attribute("kept").toLower(), c.Flag);
    EXPECT_EQ(root.attributes().count(), c.Flag.isEmpty() ? 0 : 1);
    EXPECT_EQ(root.firstChildElement("Window").attribute("left"), c.Left);
    EXPECT_EQ(root.childNodes().count(), c.Left.isEmpty() ? 0 : 1);
    EXPECT_EQ(workbook.Data().ViewProperty, workbook.ViewProperty());
  }
}

TEST_F(WorkbookViewModelTest, SaveStampsTheProgramVersion) {
  ASSERT_TRUE(vm.New(2));
  const QString path = folder.filePath("saved.tmd3");
  ASSERT_TRUE(vm.Save(path, QString())) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(vm.GetLoadFile(), path);
  EXPECT_EQ(workbook.Data().FileVersion, vm.ProgramVersion());
  EXPECT_EQ(db.GetFileVersion(path), 3210);  // the current format
}

TEST_F(WorkbookViewModelTest, NewerFileIsRefused) {
  const QString path = WriteWorkbook("newer.tmd3", 3210);
  stamping.StampLoaded = 3300;
  TtmWorkbookViewModel reader;
  Link(reader);
  EXPECT_EQ(reader.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail);
  EXPECT_EQ(GlobalError.GetMessage(), TtmUserMessage::MsgCannotOpenUpperVersionWorkbook());
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElInfo);
  EXPECT_FALSE(reader.IsActivated());
  EXPECT_FALSE(reader.GetIsLoaded());
}

TEST_F(WorkbookViewModelTest, ReadOnlyOldFileIsOpenedAsItIs) {
  const QString path = WriteWorkbook("old.tmd", 3100);
  const QByteArray before = ReadAll(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  EXPECT_NE(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail);
  EXPECT_EQ(vm.GetLoadFile(), path);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("old.tmd3")));
  EXPECT_EQ(ReadAll(path), before);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(WorkbookViewModelTest, OldFileIsMigratedBesideItself) {
  const QString path = WriteWorkbook("a.tmd", 3100);
  WriteWorkbook("a.tmd3", 3210);  // the plain name is taken
  EXPECT_NE(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail) << GlobalError.GetMessage().toStdString();
  const QString migrated = folder.filePath("a (1).tmd3");
  EXPECT_EQ(vm.GetLoadFile(), migrated);
  EXPECT_EQ(db.GetFileVersion(migrated), 3210);
  EXPECT_EQ(workbook.Data().DataVersion, vm.ProgramVersion());
  EXPECT_FALSE(QFileInfo::exists(path));
  // Its summary stands beside it under its full name followed by "info".
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(db.LoadThumbData(&info, migrated + "info"));
  EXPECT_EQ(info.InfoList.size(), 2u);
  // The source is archived in the hidden backup folder beside it.
  EXPECT_EQ(QDir(folder.filePath(".backup")).entryList({"a_*.tmd"}, QDir::Files).size(), 1);
}

// An older file already named ".tmd3" keeps its name, and so does its summary: the
// folder holds the workbook, "b.tmd3info" and the backup folder, and nothing named
// "b (1)".
TEST_F(WorkbookViewModelTest, OldFileNamedTmd3KeepsItsName) {
  const QString path = WriteWorkbook("b.tmd3", 3100);
  const QByteArray old = ReadAll(path);
  EXPECT_NE(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(vm.GetLoadFile(), path);
  EXPECT_EQ(db.GetFileVersion(path), 3210);
  EXPECT_EQ(folder.entryList({"b*", ".b*"}, QDir::Files | QDir::Dirs | QDir::Hidden, QDir::Name),
            (QStringList{".backup", "b.tmd3", "b.tmd3info"}));
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(db.LoadThumbData(&info, path + "info"));
  EXPECT_EQ(info.InfoList.size(), 2u);
  const QDir backups(folder.filePath(".backup"));
  const QStringList archived = backups.entryList({"b_*.tmd3"}, QDir::Files);
  ASSERT_EQ(archived.size(), 1);
  EXPECT_EQ(ReadAll(backups.filePath(archived.first())), old);
}

// A migration is all or nothing: whichever step fails, for a file of another name and
// for one named ".tmd3", the load fails saying why, the folder holds what it held (the
// original byte for byte, no new workbook, summary or staging file, no backup), and a
// second try fails the same way without leaving anything either.
TEST_F(WorkbookViewModelTest, AMigrationThatFailsAtAnyStepLeavesTheFolderAsItWas) {
  const struct {
    const char* Step;
    int Call;
  } steps[] = {
      {"Stage", 1},    // a staging name for the workbook
      {"Write", 1},    // the workbook, written under it
      {"Stage", 2},    // a staging name for its summary
      {"Summary", 1},  // the summary, written under it
      {"Archive", 1},  // the source kept in the backup folder
      {"Replace", 1},  // the workbook takes its path
      {"Remove", 1},   // a source of another name leaves its folder
      {"Replace", 2},  // the summary takes its path
  };
  ASSERT_TRUE(folder.mkdir("work"));
  const QDir work(folder.filePath("work"));
  for (const char* name : {"c.tmd", "d.tmd3"}) {
    for (const auto& step : steps) {
      const bool keepsItsName = QString(name).endsWith(".tmd3");
      if (keepsItsName && QLatin1String(step.Step) == QLatin1String("Remove")) continue;  // none
      SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(name, step.Step).arg(step.Call).toStdString());
      const QString path = WriteWorkbook(QStringLiteral("work/") + name, 3100);
      const QMap<QString, QByteArray> before = tmtest::FolderContent(work.path());
      for (int attempt = 0; attempt < 2; ++attempt) {
        backups.FailAt(QLatin1String(step.Step), step.Call);
        storage.FailWrite = QLatin1String(step.Step) == QLatin1String("Write");
        summaries.FailWrite = QLatin1String(step.Step) == QLatin1String("Summary");
        GlobalError.Clear();
        TtmWorkbookViewModel reader;
        Link(reader);
        EXPECT_EQ(reader.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail);
        EXPECT_FALSE(reader.IsActivated());
        EXPECT_TRUE(GlobalError.GetMessage().startsWith(TtmUserMessage::MsgCannotConvertWorkbook(QString())))
            << GlobalError.GetMessage().toStdString();
        EXPECT_EQ(tmtest::FolderContent(work.path()), before);
      }
      backups.FailAt(QString(), 0);
      storage.FailWrite = summaries.FailWrite = false;
      QFile::remove(path);
    }
  }
  GlobalError.Clear();
}

// A real failure: the backup folder cannot take the source (AIsReadOnlyFolder: a folder
// the user may not write, else a file where the folder goes), so the migration fails,
// twice over, and nothing new is left.
void WorkbookViewModelTest::ExpectAMigrationThatCannotKeepItsSourceLeavesNothing(bool AIsReadOnlyFolder) {
  const QString name = AIsReadOnlyFolder ? "work-ro" : "work-file";
  ASSERT_TRUE(folder.mkpath(name));
  const QDir work(folder.filePath(name));
  const QString backup = work.filePath(".backup");
  if (AIsReadOnlyFolder) {
    ASSERT_TRUE(work.mkdir(".backup"));
    ASSERT_TRUE(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  } else {
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
  }
  const QString path = WriteWorkbook(name + "/readonly.tmd", 3100);
  const QMap<QString, QByteArray> before = tmtest::FolderContent(work.path());
  for (int attempt = 0; attempt < 2; ++attempt) {
    GlobalError.Clear();
    EXPECT_EQ(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail);
    EXPECT_EQ(tmtest::FolderContent(work.path()), before);
    EXPECT_TRUE(GlobalError.GetMessage().startsWith(TtmUserMessage::MsgCannotConvertWorkbook(
        QStringLiteral("Cannot move into the backup folder \"%1\": ").arg(path))))
        << GlobalError.GetMessage().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(work.filePath("readonly.tmd3")));
  EXPECT_FALSE(QFileInfo::exists(work.filePath("readonly (1).tmd3")));
  if (AIsReadOnlyFolder)
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  GlobalError.Clear();
}

TEST_F(WorkbookViewModelTest, AFileWhereTheBackupFolderGoesFailsTheMigrationCleanly) {
  ExpectAMigrationThatCannotKeepItsSourceLeavesNothing(false);
}

// A suite of its own: ctest runs each suite as one entry, and a test that
// skips itself (run as root, who writes into a read-only folder) would show
// the whole entry as skipped, the tests that ran with it too.
using WorkbookViewModelReadOnlyFolderTest = WorkbookViewModelTest;

TEST_F(WorkbookViewModelReadOnlyFolderTest, AReadOnlyBackupFolderFailsTheMigrationCleanly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  ExpectAMigrationThatCannotKeepItsSourceLeavesNothing(true);
}

TEST_F(WorkbookViewModelTest, RecalculatedProfitIsReported) {
  const QString path = WriteWorkbook("profit.tmd", 3100);
  stamping.ShiftLoadedProfit = 1000;  // the migration recalculates the stored result
  EXPECT_EQ(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsSuccessButProfitChanged);
}

TEST_F(WorkbookViewModelTest, FailedMigrationFailsTheLoad) {
  const QString path = WriteWorkbook("c.tmd", 3100);
  const QByteArray before = ReadAll(path);
  stamping.FailSave = true;
  EXPECT_EQ(vm.Load(path), TtmeWorkbookLoadStatus::tmeWlsFail);
  EXPECT_FALSE(vm.IsActivated());
  EXPECT_FALSE(vm.GetIsLoaded());
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("c.tmd3")));
}

}  // namespace
