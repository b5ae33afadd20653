// The per-workbook data module: its factories, name, change tracking, author
// block and cargo history, over the real models and services and a workbook
// database in a fresh home folder.

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryModel.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tmWorkBookModel.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"
#include "viewmodel/tools/tmLinerTermViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/tools/tmPortChargeViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmSheetFixture.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tmtest;

namespace {

// The fixture hands this one object out twice: wrapped in the session service for the database
// service, and directly as links.Session. Both paths therefore report the same signed-on user,
// "captain"; the other two session fields stay empty.
class Captain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// The summary document beside a workbook: a stand-in file.
class SummaryStore : public ItmDBManagement {
 public:
  // QFile does not create folders, so a path in a missing folder fails at open. write returns the
  // number of bytes taken, and "summary" has 7, so a short write also counts as a failure. The
  // file closes when the local QFile is destroyed.
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData&, int) override {
    QFile file(AFilePath);
    return file.open(QIODevice::WriteOnly) && file.write("summary") == 7;
  }
};

// The real workbook service; can make a loaded file look written by a newer
// program, or its stored profit differ from the recalculated one.
class StampingService : public ItmWorkBookService {
 public:
  // The real service is borrowed, not owned, and must outlive this wrapper. The fixture ensures
  // that by declaring workbookService before stamping.
  explicit StampingService(TtmWorkBookService* AReal) : FReal(AReal) {}
  // The real load runs first and the switches then alter the data in memory, so the file on disk
  // keeps its own version and profit. FailLoadSilently is tested before the real service is
  // called, so that failure leaves no message in GlobalError.
  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath) override {
    if (FailLoadSilently || !FReal->LoadData(AData, AFilePath)) return false;
    // Zero means "keep the version that was read"; any other value replaces it.
    if (StampLoaded) AData.FileVersion = StampLoaded;
    // Added to whatever profit the real load delivers: with a shift of 1000, a loaded profit of
    // 5000 is handed on as 5500 + 500 = 6000. The default of 0 changes nothing.
    AData.ResultData.Result.Total.Profit += ShiftLoadedProfit;
    return true;
  }
  bool SaveData(const QString& ASave, const QString& ALoad, TtmrWorkBookData& AData) override {
    return FReal->SaveData(ASave, ALoad, AData);
  }
  bool CalculateData(TtmrWorkBookData& AData) override { return FReal->CalculateData(AData); }
  bool ApplyEUDirectiveECAOption(TtmrWorkBookData& AData, bool AIsEU) override {
    return FReal->ApplyEUDirectiveECAOption(AData, AIsEU);
  }
  // The three switches hold until a test sets them back. They do not leak into other tests,
  // because googletest builds a new fixture object for each one.
  int StampLoaded = 0;
  double ShiftLoadedProfit = 0;
  bool FailLoadSilently = false;

 private:
  TtmWorkBookService* FReal;
};

// Wires the real services, models and tools by hand and collects them in links, from which the
// factories build a module. The modules are created in the test bodies, so a test can still change
// options or the stamping switches first.
class DMWorkbookTest : public ::testing::Test {
 protected:
  // The runtime is started and the error cleared before anything is wired, so a message checked by
  // a test cannot come from an earlier one.
  void SetUp() override {
    TtmCommonRuntime::Start();
    GlobalError.Clear();
    session.SetSession(&captain);
    db.SetSQLDB(&storage);
    db.SetXMLDB(&summaries);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    db.SetPort(&portService);
    db.SetVessel(&vesselService);
    workbookService.SetDB(&db);
    historyService.SetDB(&db);
    // Must be set before a module is created: the new workbook takes its sheet count, 3, from
    // these options.
    SetOptions(3, false);

    // The wrapper goes in here, not workbookService itself; otherwise the stamping switches would
    // have no effect on the loads made by CreateFromFile.
    links.WorkBookService = &stamping;
    links.SheetService = &sheetService;
    links.HistoryService = &historyService;
    links.LoadableQuantityService = &tools.LoadableQuantityService;
    links.LinerTermService = &tools.LinerTermService;
    links.LayTimeService = &tools.LayTimeService;
    links.PortChargeService = &tools.PortChargeService;
    links.OtherExpenseService = &tools.OtherExpenseService;
    links.AnalysisService = &tools.AnalysisService;
    links.BunkerSimulatorService = &tools.BunkerSimulatorService;
    links.FreightSimulatorService = &tools.FreightSimulatorService;
    links.CBaseSimulatorService = &tools.CBaseSimulatorService;
    links.InteractionSimulatorService = &tools.InteractionSimulatorService;
    links.VesselModel = &vessels;
    links.PortModel = &ports;
    links.OptionModel = &options;
    links.VLS = &list;
    links.Session = &captain;
    folder = QDir(home.Path());
  }
  // Modules held by a test body are already destroyed when this runs, while the fixture's services
  // and models still exist; they go after the runtime has stopped.
  void TearDown() override { TtmCommonRuntime::Stop(); }

  // Starts from the current options and writes them all back, so settings outside the sheet count
  // and the personal block survive. The personal block is replaced as a whole, with
  // AIsRemoveAuthor as its seventh value.
  void SetOptions(int ASheetCount, bool AIsRemoveAuthor) {
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = ASheetCount;
    option.PersonalOption = {"Chartering", "Manager", "O. Wner", "Mavrel Shipping",
                             "+47 555 0100", "ops@example.com", AIsRemoveAuthor, {}};
    options.SetData(option);
  }

  // ASSERT macros need a function returning void, so a failed creation is recorded with EXPECT and
  // the pointer is returned as it is, possibly null.
  std::unique_ptr<TtmDMWorkbook> NewModule() {
    std::unique_ptr<TtmDMWorkbook> module;
    EXPECT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
    return module;
  }

  // Reads the id from the workbook model, so it works for sheets that are not the active one.
  static QString SheetUID(TtmDMWorkbook& AModule, int AIndex) {
    return AModule.tmWorkBookModel()->GetSheetData(AIndex).Status.UID;
  }

  // The sheet view model is closed before the index moves and opened afterwards, so it is not
  // active on one sheet while the index names another. An ASSERT that fails here leaves this
  // helper but not the calling test.
  static void SelectSheet(TtmDMWorkbook& AModule, int AIndex) {
    ASSERT_TRUE(AModule.SheetViewModel()->Deactivate(true));
    AModule.WorkbookViewModel()->SetActiveSheetIndex(AIndex);
    ASSERT_TRUE(AModule.SheetViewModel()->Activate());
  }

  // Members are built in this order and destroyed in reverse. The home folder comes first and so
  // outlives the storages and services declared after it.
  ScopedHome home;
  Captain captain;
  TtmSessionService session;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  SummaryStore summaries;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  StampingService stamping{&workbookService};
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  FakeVesselList list;
  TtmrDMWorkbookLinks links;
  QDir folder;
};

}  // namespace

TEST_F(DMWorkbookTest, NewWorkbookActivatesAndAppliesEverySheetOnce) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->WorkbookViewModel()->GetSheetCount(), 3);
  // Sheets 1 and 2 are checked too, although sheet 0 is the active one: the view data must have
  // been written to each of them during creation.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(module->tmWorkBookModel()->GetSheetData(i).ViewProperty.contains("<ViewDB"))
        << "sheet " << i;
  }
  // Having gone through the sheets, creation must end on the first one, with the view model open.
  EXPECT_EQ(module->WorkbookViewModel()->GetActiveSheetIndex(), 0);
  EXPECT_TRUE(module->SheetViewModel()->GetIsActivated());
  EXPECT_EQ(module->LoadStatus(), TtmeWorkbookLoadStatus::tmeWlsNone);
  EXPECT_EQ(module->tmHistoryModel()->LimitCount(), 1000);
}

TEST_F(DMWorkbookTest, UnsavedWorkbooksAreNumberedForTheWholeRun) {
  std::unique_ptr<TtmDMWorkbook> first = NewModule();
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->WorkbookName().startsWith("Work"));
  // Other tests of this process may have counted before: the numbers are relative.
  const int n = first->WorkbookName().mid(4).toInt();
  // toInt gives 0 for text that is no number, so this also proves that digits follow "Work":
  // "Work12" gives 12.
  ASSERT_GT(n, 0);
  std::unique_ptr<TtmDMWorkbook> second = NewModule();
  EXPECT_EQ(second->WorkbookName(), QStringLiteral("Work%1").arg(n + 1));

  ASSERT_TRUE(first->SheetViewModel()->LoadSample());
  const double profit = first->SheetViewModel()->GetResultDataSet().ProfitLoss.GetFloat();
  std::unique_ptr<TtmDMWorkbook> copy;
  ASSERT_TRUE(TtmDMWorkbook::CreateCopy(copy, *first));
  // A copy draws from the same counter as a new workbook. If the first is Work5, the second is
  // Work6, this copy Work7 and the last one below Work8.
  EXPECT_EQ(copy->WorkbookName(), QStringLiteral("Work%1").arg(n + 2));
  // The source has three sheets, yet the copy holds a single one: it carries the sheet with the
  // sample, as the equal profit shows, under a new id.
  EXPECT_EQ(copy->WorkbookViewModel()->GetSheetCount(), 1);
  EXPECT_DOUBLE_EQ(copy->SheetViewModel()->GetResultDataSet().ProfitLoss.GetFloat(), profit);
  EXPECT_NE(SheetUID(*copy, 0), SheetUID(*first, 0));

  first.reset();  // closing Work n frees no number
  std::unique_ptr<TtmDMWorkbook> fourth = NewModule();
  EXPECT_EQ(fourth->WorkbookName(), QStringLiteral("Work%1").arg(n + 3));
}

TEST_F(DMWorkbookTest, FromFileTakesTheFileNameAndTheNamedSheet) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  // The nested folder shows that the workbook name is the last part of the path alone, without
  // "fleet/2026".
  ASSERT_TRUE(folder.mkpath("fleet/2026"));
  const QString path = folder.filePath("fleet/2026/voyage.tmd3");
  ASSERT_TRUE(module->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(module->WorkbookName(), "voyage.tmd3");
  // The saved module stays open as the reference: the ids of the loaded sheets are compared with
  // its own below.
  const QString third = SheetUID(*module, 2);

  struct Case {
    QString SheetUID;
    int ActiveIndex;
  };
  // An id that matches no sheet and an empty id are not errors; both fall back to the first sheet.
  for (const Case& c : {Case{third, 2}, Case{"no such sheet", 0}, Case{QString(), 0}}) {
    std::unique_ptr<TtmDMWorkbook> loaded;
    ASSERT_TRUE(TtmDMWorkbook::CreateFromFile(loaded, links, path, c.SheetUID))
        << GlobalError.GetMessage().toStdString();
    EXPECT_EQ(loaded->WorkbookName(), "voyage.tmd3");
    EXPECT_EQ(loaded->WorkbookViewModel()->GetActiveSheetIndex(), c.ActiveIndex);
    EXPECT_TRUE(loaded->SheetViewModel()->GetIsActivated());
    // Compares ids, not just indexes: the view model must be open on the sheet that was asked for,
    // and its id must have survived saving and loading.
    EXPECT_EQ(loaded->SheetViewModel()->GetSheetViewSet().ItemUID.GetItemUID(),
              SheetUID(*module, c.ActiveIndex));
    EXPECT_EQ(loaded->LoadStatus(), TtmeWorkbookLoadStatus::tmeWlsSuccess);
  }

}

TEST_F(DMWorkbookTest, ALoadWithAChangedProfitSucceeds) {
  // An older file is migrated and recalculated; its stored profit is made to differ.
  TtmrWorkBookData data = TtmWorkBookDataUtility::NewData(2, 0);
  // The second sheet gets real figures, so there is a result to recalculate; the first stays as
  // NewData made it.
  TtmTestSheetOriginData::Case1(&data.SheetList[1]);
  data.DataVersion = 3151;
  const QString path = folder.filePath("old.tmd");
  // Written straight through the database service, past the workbook service, so that the file
  // keeps the older version numbers given here.
  ASSERT_TRUE(db.SaveData(path, QString(), &data, 3100));
  stamping.ShiftLoadedProfit = 1000;
  std::unique_ptr<TtmDMWorkbook> changed;
  ASSERT_TRUE(TtmDMWorkbook::CreateFromFile(changed, links, path, QString()))
      << GlobalError.GetMessage().toStdString();
  // A differing profit is reported through the status while the factory still returns true, so a
  // caller has to read LoadStatus to notice it.
  EXPECT_EQ(changed->LoadStatus(), TtmeWorkbookLoadStatus::tmeWlsSuccessButProfitChanged);
  EXPECT_TRUE(changed->SheetViewModel()->GetIsActivated());
  // The migrated copy is the file the workbook now names.
  EXPECT_EQ(changed->WorkbookName(), "old.tmd3");
}

TEST_F(DMWorkbookTest, FailedLoadsLeaveNoModuleAndTheFirstReason) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  const QString path = folder.filePath("voyage.tmd3");
  ASSERT_TRUE(module->SaveWorkbook(path));

  // Shared by the three cases below, each of which must leave it empty. The error is cleared
  // before each case, so the message checked belongs to that load.
  std::unique_ptr<TtmDMWorkbook> loaded;
  // A step that fails without a word: the factory's own message.
  GlobalError.Clear();
  stamping.FailLoadSilently = true;
  EXPECT_FALSE(TtmDMWorkbook::CreateFromFile(loaded, links, path, ""));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(GlobalError.GetMessage(), "Failed to load workbook.");
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  // Must be switched off again, or the next load would stop before the storage looks for the file.
  stamping.FailLoadSilently = false;

  // A missing file: the storage's reason, naming the file, is kept.
  GlobalError.Clear();
  const QString missing = folder.filePath("missing.tmd3");
  EXPECT_FALSE(TtmDMWorkbook::CreateFromFile(loaded, links, missing, ""));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(GlobalError.GetMessage().contains(missing)) << GlobalError.GetMessage().toStdString();

  // The workbook view model's reason is kept.
  GlobalError.Clear();
  // The file itself is the good one saved above; the version alone makes the load fail, after the
  // real service has read it.
  stamping.StampLoaded = 3300;
  EXPECT_FALSE(TtmDMWorkbook::CreateFromFile(loaded, links, path, ""));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(GlobalError.GetMessage(), TtmUserMessage::MsgCannotOpenUpperVersionWorkbook());
}

TEST_F(DMWorkbookTest, SavingRenamesAndLeavesTheChangedState) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  ASSERT_TRUE(module->SaveWorkbook(folder.filePath("first.tmd3")));
  const QString other = folder.filePath("renamed.tmd3");
  for (const bool changed : {true, false}) {
    // Despite its name, SetIsSaved takes the changed state: true marks the workbook as changed,
    // false as unchanged. Saving must leave either state alone, and the second pass also saves
    // over an existing file.
    module->SetIsSaved(changed);
    ASSERT_TRUE(module->SaveWorkbook(other));
    EXPECT_EQ(module->WorkbookName(), "renamed.tmd3");
    EXPECT_EQ(module->GetIsChanged(), changed);
  }
  // A failed save keeps the name.
  EXPECT_FALSE(module->SaveWorkbook(folder.filePath("no/such/folder/x.tmd3")));
  // The name follows a save that succeeded; the missing folder makes this one fail, so "x.tmd3"
  // must not appear.
  EXPECT_EQ(module->WorkbookName(), "renamed.tmd3");
}

TEST_F(DMWorkbookTest, ChangeTrackingFollowsTheSheetNotifications) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  EXPECT_TRUE(module->GetIsChanged());  // until the window marks it saved
  module->SetIsSaved(false);
  EXPECT_FALSE(module->GetIsChanged());
  TtmrResultViewSet set = module->SheetViewModel()->GetResultDataSet();
  set.HireDay.SetFloat(12500);
  // A view set writes back the cells marked as changed; without the mark the new hire would be
  // ignored and no notification would follow.
  set.HireDay.IsChanged = true;
  module->SheetViewModel()->SetResultDataSet(set);
  EXPECT_TRUE(module->GetIsChanged());
  module->SetIsSaved(false);
  EXPECT_FALSE(module->GetIsChanged());
  module->SetIsSaved(true);
  EXPECT_TRUE(module->GetIsChanged());
}

TEST_F(DMWorkbookTest, AuthorBlockOfThePrintHeaders) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  // The author is edited on the active sheet and differs from the options in the name alone, so
  // the name tells which source a header was filled from.
  TtmrPersonalInfoViewSet author = module->SheetViewModel()->GetAuthorViewSet();
  author.Name.SetString(QStringLiteral("A. Broker"));
  author.Name.IsChanged = true;
  module->SheetViewModel()->SetAuthorViewSet(author);

  const auto texts = [](const TtmrPersonalInfoViewSet& ASet) {
    return QStringList{ASet.Department.GetString(), ASet.Title.GetString(), ASet.Name.GetString(),
                       ASet.Company.GetString(),    ASet.Phone.GetString(), ASet.Email.GetString()};
  };
  // With AIsRemoveAuthor false the sheet's author is used: the edited name, and the five other
  // texts that the new workbook took from the options.
  EXPECT_EQ(texts(module->GetPersonalInfoViewSet()),
            (QStringList{"Chartering", "Manager", "A. Broker", "Mavrel Shipping", "+47 555 0100",
                         "ops@example.com"}));
  // The module is not rebuilt, so the changed option must take effect at the next call. The
  // sheet's "A. Broker" then gives way to the name in the options.
  SetOptions(3, true);
  const QStringList optionTexts{"Chartering",      "Manager",     "O. Wner",
                                "Mavrel Shipping", "+47 555 0100", "ops@example.com"};
  EXPECT_EQ(texts(module->GetPersonalInfoViewSet()), optionTexts);
  EXPECT_EQ(texts(module->GetPersonalOptionViewSet()), optionTexts);
}

TEST_F(DMWorkbookTest, CargoHistoryFoldsPerSheet) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  TtmWorkbookHistory* history = module->WorkbookHistory();
  const QString a = SheetUID(*module, 0);
  const QString b = SheetUID(*module, 1);
  using Texts = std::vector<std::pair<QString, QStringList>>;

  // The texts are folded on reading: c1, c2, c1 gives c1, c2, each text once and in the order of
  // its first appearance.
  history->Add(1, "c1");
  history->Add(1, "c2");
  history->Add(1, "c1");
  EXPECT_EQ(history->GetHistoryTexts(), (Texts{{a, {"c1", "c2"}}}));

  SelectSheet(*module, 1);
  history->Add(1, "d1");
  EXPECT_EQ(history->GetHistoryTexts(), (Texts{{a, {"c1", "c2"}}, {b, {"d1"}}}));

  // A vessel change anywhere in the sequence makes the sheet's list empty.
  history->Clear();
  // The test left sheet 1 active, and entries are filed under the active sheet, so the first one
  // has to be selected again.
  SelectSheet(*module, 0);
  history->Add(1, "c1");
  // An entry of kind 0 is the vessel change. It drops c1 before it and c2 after it, yet the sheet
  // stays in the result with an empty list, and the other sheet's d1 is untouched.
  history->Add(0, "");
  history->Add(1, "c2");
  SelectSheet(*module, 1);
  history->Add(1, "d1");
  EXPECT_EQ(history->GetHistoryTexts(), (Texts{{a, {}}, {b, {"d1"}}}));

  // Nothing is recorded while the sheet view model is not active.
  ASSERT_TRUE(module->SheetViewModel()->Deactivate(false));
  // Counts the raw entries, because a folded list could look the same even if another entry had
  // been recorded.
  const int count = history->Count();
  history->Add(1, "x");
  EXPECT_EQ(history->Count(), count);
}

TEST_F(DMWorkbookTest, ToolViewModelsAreLinkedToTheirModelsAndTheSheet) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  ASSERT_TRUE(module);
  // The links are compared as pointers: each tool must work on the module's own sheet view model
  // and model, not on equal copies.
  TtmSheetCustomViewModel* sheet = module->SheetViewModel();
  EXPECT_EQ(module->LinerTermViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->LinerTermViewModel()->GetLinerTermModel(), module->tmLinerTermModel());
  EXPECT_EQ(module->CbaseSimulatorViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->CbaseSimulatorViewModel()->GetCbaseSimulatorModel(),
            module->tmCBaseSimulatorModel());
  EXPECT_EQ(module->FreightSimulatorViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->FreightSimulatorViewModel()->GetFreightSimulatorModel(),
            module->tmFreightSimulatorModel());
  EXPECT_EQ(module->PortChargeViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->PortChargeViewModel()->GetPortChargeModel(), module->tmPortChargeModel());
  EXPECT_EQ(module->OtherExpenseViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->OtherExpenseViewModel()->GetOtherExpenseModel(), module->tmOtherExpenseModel());
  EXPECT_EQ(module->AnalysisViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->AnalysisViewModel()->GetAnalysisModel(), module->tmAnalysisModel());
  EXPECT_EQ(module->InteractiveCalculatorViewModel()->GetSheetViewModel(), sheet);
  EXPECT_EQ(module->InteractiveCalculatorViewModel()->GetInteractiveCalculatorModel(),
            module->tmInteractionSimulatorModel());

  // Through the module: the analyzer opens on the sample and closes without apply.
  ASSERT_TRUE(sheet->LoadSample());
  ASSERT_TRUE(module->AnalysisViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(module->AnalysisViewModel()->GetAnalysisItemCount(TtmeAnalysisType::tmeAtFreight), 15);
  EXPECT_TRUE(module->AnalysisViewModel()->Deactivate(false));
  // Closing without apply must also take back the active mark on the sheet model.
  EXPECT_FALSE(module->tmSheetModel()->IsActiveAnalysis());
}

TEST_F(DMWorkbookTest, LoadableQuantityAndBunkerSimulatorJoinTheModule) {
  std::unique_ptr<TtmDMWorkbook> module = NewModule();
  ASSERT_TRUE(module);
  TtmLoadableQuantityViewModel* loadable = module->LoadableQuantityViewModel();
  // ASSERT rather than EXPECT, because the pointer is dereferenced right after; the same holds for
  // the bunker simulator below.
  ASSERT_NE(loadable, nullptr);
  EXPECT_EQ(loadable->GetSheetViewModel(), module->SheetViewModel());
  EXPECT_EQ(loadable->GetLoadableQuantityModel(), module->tmLoadableQuantityModel());
  TtmBunkerSimulatorViewModel* bunker = module->BunkerSimulatorViewModel();
  ASSERT_NE(bunker, nullptr);
  EXPECT_EQ(bunker->GetSheetViewModel(), module->SheetViewModel());
  EXPECT_EQ(bunker->GetBunkerSimulatorModel(), module->tmBunkerSimulatorModel());
  // Linked for real: the calculator opens on the module's sheet and marks it active.
  ASSERT_TRUE(loadable->Activate()) << GlobalError.GetMessage().toStdString();
  // The mark is read from the module's sheet model, not from the tool, which proves that opening
  // the tool reached that very sheet.
  EXPECT_TRUE(module->tmSheetModel()->IsActiveLoadableQuantity());
  EXPECT_TRUE(loadable->Deactivate(false));
}
