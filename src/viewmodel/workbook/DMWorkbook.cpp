#include "viewmodel/workbook/DMWorkbook.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/text/tmUtils.h"
#include "model/service/tmHistoryModel.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmSheetModel.h"
#include "model/tmWorkBookModel.h"
#include "model/tools/tmAnalysisModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"
#include "viewmodel/tools/tmLaytimeViewModel.h"
#include "viewmodel/tools/tmLinerTermViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/tools/tmPortChargeViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QFileInfo>

namespace {

const QString kWorkbookSource = QStringLiteral("TtmDMWorkbook");

// Numbers the names of unsaved workbooks for the whole run; only ever counts up
// (UI thread only).
int gWorkbookCounter = 0;

}  // namespace

// Module ---------------------------------------------------------------------------

TtmDMWorkbook::TtmDMWorkbook(const TtmrDMWorkbookLinks& ALinks)
    : FLinks(ALinks), FWorkbookHistory(new TtmWorkbookHistory(this)) {
  // Created in the order of the module's components; linked once all exist.
  FWorkBookModel = new TtmWorkBookModel(this);
  FWorkbookViewModel = new TtmWorkbookViewModel(this);
  FSheetModel = new TtmSheetModel(this);
  FSheetViewModel = new TtmSheetViewModel(this);
  FLayTimeModel = new TtmLayTimeModel(this);
  FLinerTermModel = new TtmLinerTermModel(this);
  FLoadableQuantityModel = new TtmLoadableQuantityModel(this);
  FBunkerSimulatorModel = new TtmBunkerSimulatorModel(this);
  FFreightSimulatorModel = new TtmFreightSimulatorModel(this);
  FOtherExpenseModel = new TtmOtherExpenseModel(this);
  FPortChargeModel = new TtmPortChargeModel(this);
  FCBaseSimulatorModel = new TtmCBaseSimulatorModel(this);
  FAnalysisModel = new TtmAnalysisModel(this);
  FHistoryModel = new TtmHistoryModel(this);
  FInteractionSimulatorModel = new TtmInteractionSimulatorModel(this);
  // The tool view models, in their order among the components.
  FLaytimeViewModel = new TtmLaytimeViewModel(this);
  FLinerTermViewModel = new TtmLinerTermViewModel(this);
  FPortChargeViewModel = new TtmPortChargeViewModel(this);
  FCbaseSimulatorViewModel = new TtmCbaseSimulatorViewModel(this);
  FFreightSimulatorViewModel = new TtmFreightSimulatorViewModel(this);
  FOtherExpenseViewModel = new TtmOtherExpenseViewModel(this);
  FAnalysisViewModel = new TtmAnalysisViewModel(this);
  FInteractiveCalculatorViewModel = new TtmInteractiveCalculatorViewModel(this);
  FLoadableQuantityViewModel = new TtmLoadableQuantityViewModel(this);
  FBunkerSimulatorViewModel = new TtmBunkerSimulatorViewModel(this);

  FLayTimeModel->SetService(ALinks.LayTimeService);
  FLinerTermModel->SetService(ALinks.LinerTermService);
  FLoadableQuantityModel->SetService(ALinks.LoadableQuantityService);
  FBunkerSimulatorModel->SetService(ALinks.BunkerSimulatorService);
  FFreightSimulatorModel->SetService(ALinks.FreightSimulatorService);
  FOtherExpenseModel->SetService(ALinks.OtherExpenseService);
  FPortChargeModel->SetService(ALinks.PortChargeService);
  FCBaseSimulatorModel->SetService(ALinks.CBaseSimulatorService);
  FAnalysisModel->SetService(ALinks.AnalysisService);
  FInteractionSimulatorModel->SetService(ALinks.InteractionSimulatorService);
  FHistoryModel->SetService(ALinks.HistoryService);
  FHistoryModel->SetLimitCount(TtmHistoryModel::kDefaultLimitCount);

  FSheetModel->SetService(ALinks.SheetService);
  FSheetModel->SetOption(ALinks.OptionModel);
  FSheetModel->SetLoadableQuantity(FLoadableQuantityModel);
  FSheetModel->SetLinerTerm(FLinerTermModel);
  FSheetModel->SetLayTime(FLayTimeModel);
  FSheetModel->SetPortCharge(FPortChargeModel);
  FSheetModel->SetOtherExpense(FOtherExpenseModel);
  FSheetModel->SetAnalysis(FAnalysisModel);
  FSheetModel->SetBunkerSimulator(FBunkerSimulatorModel);
  FSheetModel->SetFreightSimulator(FFreightSimulatorModel);
  FSheetModel->SetCBaseSimulator(FCBaseSimulatorModel);
  FSheetModel->SetInteractionSimulator(FInteractionSimulatorModel);

  FWorkBookModel->SetService(ALinks.WorkBookService);
  FWorkBookModel->SetSheet(FSheetModel);
  FWorkBookModel->SetOption(ALinks.OptionModel);
  FWorkBookModel->SetHistory(FHistoryModel);

  FWorkbookViewModel->SetWorkbookModel(FWorkBookModel);
  FWorkbookViewModel->SetVesselModel(ALinks.VesselModel);
  FWorkbookViewModel->SetPortModel(ALinks.PortModel);
  FWorkbookViewModel->SetOptionModel(ALinks.OptionModel);
  FWorkbookViewModel->SetSystemModel(ALinks.SystemModel);
  FWorkbookViewModel->SetProgressComponent(ALinks.Progress);

  FSheetViewModel->SetWorkbookViewModel(FWorkbookViewModel);
  FSheetViewModel->SetSheetModel(FSheetModel);
  FSheetViewModel->SetVLS(ALinks.VLS);

  FLaytimeViewModel->SetSheetViewModel(FSheetViewModel);
  FLaytimeViewModel->SetLaytimeModel(FLayTimeModel);
  FLinerTermViewModel->SetSheetViewModel(FSheetViewModel);
  FLinerTermViewModel->SetLinerTermModel(FLinerTermModel);
  FPortChargeViewModel->SetSheetViewModel(FSheetViewModel);
  FPortChargeViewModel->SetPortChargeModel(FPortChargeModel);
  FOtherExpenseViewModel->SetSheetViewModel(FSheetViewModel);
  FOtherExpenseViewModel->SetOtherExpenseModel(FOtherExpenseModel);
  FCbaseSimulatorViewModel->SetSheetViewModel(FSheetViewModel);
  FCbaseSimulatorViewModel->SetCbaseSimulatorModel(FCBaseSimulatorModel);
  FFreightSimulatorViewModel->SetSheetViewModel(FSheetViewModel);
  FFreightSimulatorViewModel->SetFreightSimulatorModel(FFreightSimulatorModel);
  FAnalysisViewModel->SetSheetViewModel(FSheetViewModel);
  FAnalysisViewModel->SetAnalysisModel(FAnalysisModel);
  FInteractiveCalculatorViewModel->SetSheetViewModel(FSheetViewModel);
  FInteractiveCalculatorViewModel->SetInteractiveCalculatorModel(FInteractionSimulatorModel);
  FLoadableQuantityViewModel->SetSheetViewModel(FSheetViewModel);
  FLoadableQuantityViewModel->SetLoadableQuantityModel(FLoadableQuantityModel);
  FBunkerSimulatorViewModel->SetSheetViewModel(FSheetViewModel);
  FBunkerSimulatorViewModel->SetBunkerSimulatorModel(FBunkerSimulatorModel);
}

TtmDMWorkbook::~TtmDMWorkbook() = default;

// Factories ------------------------------------------------------------------------

std::unique_ptr<TtmDMWorkbook> TtmDMWorkbook::Make(const TtmrDMWorkbookLinks& ALinks) {
  std::unique_ptr<TtmDMWorkbook> module(new TtmDMWorkbook(ALinks));
  TtmLog::Profile("Memory Check - Workbook Model Create \v  %s", {TtmUtils::GetMemoryStr()},
                  kWorkbookSource);
  return module;
}

bool TtmDMWorkbook::Fail(std::unique_ptr<TtmDMWorkbook>& AModule, const QString& AMessage) {
  // A reason recorded by the failing step is kept: it says more.
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                             AMessage);
  AModule.reset();
  return false;
}

bool TtmDMWorkbook::CreateNew(std::unique_ptr<TtmDMWorkbook>& AModule,
                              const TtmrDMWorkbookLinks& ALinks) {
  AModule = Make(ALinks);
  if (!AModule->DoCreateNew()) return Fail(AModule, QStringLiteral("Failed to create new workbook."));
  return true;
}

bool TtmDMWorkbook::CreateFromFile(std::unique_ptr<TtmDMWorkbook>& AModule,
                                   const TtmrDMWorkbookLinks& ALinks, const QString& AFilePath,
                                   const QString& ASheetUID) {
  AModule = Make(ALinks);
  if (!AModule->DoCreateFromFile(AFilePath, ASheetUID)) {
    return Fail(AModule, QStringLiteral("Failed to load workbook."));
  }
  return true;
}

bool TtmDMWorkbook::CreateCopy(std::unique_ptr<TtmDMWorkbook>& AModule,
                               const TtmDMWorkbook& ASource) {
  AModule = Make(ASource.FLinks);
  if (!AModule->DoCreateCopy(ASource)) return Fail(AModule, QStringLiteral("Failed to copy workbook."));
  return true;
}

bool TtmDMWorkbook::CreateWorkbookData() { return FWorkBookModel->CreateData(); }

void TtmDMWorkbook::UpdateWorkbookName() {
  if (FWorkbookViewModel->GetIsLoaded()) {
    FWorkbookName = QFileInfo(FWorkbookViewModel->GetLoadFile()).fileName();
  } else {
    ++gWorkbookCounter;
    FWorkbookName = QStringLiteral("Work%1").arg(gWorkbookCounter);
  }
}

bool TtmDMWorkbook::DoCreateNew() {
  if (!CreateWorkbookData()) return false;
  const int sheetCount =
      FLinks.OptionModel ? FLinks.OptionModel->Data().GeneralOption.DefaultSheetCount : 1;
  if (!FWorkbookViewModel->New(sheetCount)) return false;
  // Every new sheet is activated once and applied, which writes its view data.
  for (int i = 0; i < FWorkbookViewModel->GetSheetCount(); ++i) {
    FWorkbookViewModel->SetActiveSheetIndex(i);
    if (!FSheetViewModel->Activate()) return false;
    if (!FSheetViewModel->Deactivate(true)) return false;
  }
  FWorkbookViewModel->SetActiveSheetIndex(0);
  if (!FSheetViewModel->Activate()) return false;
  UpdateWorkbookName();
  return true;
}

bool TtmDMWorkbook::DoCreateFromFile(const QString& AFilePath, const QString& ASheetUID) {
  if (!CreateWorkbookData()) return false;
  FLoadStatus = FWorkbookViewModel->Load(AFilePath);
  if (FLoadStatus == TtmeWorkbookLoadStatus::tmeWlsFail) return false;
  const int index = FWorkbookViewModel->SheetIndexByUID(ASheetUID);
  const bool known = index >= 0 && index < FWorkbookViewModel->GetSheetCount();
  FWorkbookViewModel->SetActiveSheetIndex(known ? index : 0);
  if (!FSheetViewModel->Activate()) return false;
  UpdateWorkbookName();
  return true;
}

bool TtmDMWorkbook::DoCreateCopy(const TtmDMWorkbook& ASource) {
  if (!CreateWorkbookData()) return false;
  if (!FWorkbookViewModel->New(1)) return false;
  FWorkbookViewModel->SetActiveSheetIndex(0);
  if (!FSheetViewModel->Activate()) return false;
  if (!FSheetViewModel->Duplicate(ASource.FSheetViewModel)) return false;
  if (!FSheetViewModel->Apply()) return false;
  UpdateWorkbookName();
  return true;
}

// Instance operations ---------------------------------------------------------------

bool TtmDMWorkbook::SaveWorkbook(const QString& AFilePath) {
  const TtmrSession session = FLinks.Session ? FLinks.Session->SessionData() : TtmrSession{};
  const QString historyPath = TtmFileUtils::BuildHistoryDBDir(session.ID);
  if (!FWorkbookViewModel->Save(AFilePath, historyPath)) return false;
  FWorkbookName = QFileInfo(AFilePath).fileName();
  return true;
}

bool TtmDMWorkbook::GetIsChanged() const {
  return FSheetViewModel->UpdateCount() != FSavedUpdateCount;
}

void TtmDMWorkbook::SetIsSaved(bool AIsChanged) {
  FSavedUpdateCount = AIsChanged ? -1 : FSheetViewModel->UpdateCount();
}

TtmrPersonalInfoViewSet TtmDMWorkbook::GetPersonalOptionViewSet() const {
  TtmrPersonalInfoViewSet set;
  set.Init();
  const TtmrPersonalOption option =
      FLinks.OptionModel ? FLinks.OptionModel->Data().PersonalOption : TtmrPersonalOption{};
  set.Department.SetString(option.Department);
  set.Title.SetString(option.Title);
  set.Name.SetString(option.Name);
  set.Company.SetString(option.Company);
  set.Phone.SetString(option.Phone);
  set.Email.SetString(option.Email);
  return set;
}

TtmrPersonalInfoViewSet TtmDMWorkbook::GetPersonalInfoViewSet() const {
  const TtmrPersonalInfoViewSet options = GetPersonalOptionViewSet();
  if (FLinks.OptionModel && FLinks.OptionModel->Data().PersonalOption.IsRemoveAuthorOnSave) {
    return options;
  }
  TtmrPersonalInfoViewSet set = FSheetViewModel->GetAuthorViewSet();
  const auto fill = [](TtmrViewSet& ACell, const TtmrViewSet& AOption) {
    if (ACell.IsEmpty() || ACell.GetString().isEmpty()) ACell = AOption;
  };
  fill(set.Department, options.Department);
  fill(set.Title, options.Title);
  fill(set.Name, options.Name);
  fill(set.Company, options.Company);
  fill(set.Phone, options.Phone);
  fill(set.Email, options.Email);
  return set;
}

// History ---------------------------------------------------------------------------

TtmWorkbookHistory::TtmWorkbookHistory(TtmDMWorkbook* AModule)
    : QObject(AModule), FModule(AModule) {}

void TtmWorkbookHistory::Add(std::uint8_t AKind, const QString& AItemUID) {
  TtmSheetViewModel* sheet = FModule->SheetViewModel();
  if (!sheet || !sheet->GetIsActivated()) return;
  FList.push_back({sheet->GetSheetViewSet().ItemUID.GetItemUID(), AKind, AItemUID});
}

std::vector<std::pair<QString, QStringList>> TtmWorkbookHistory::GetHistoryTexts() const {
  std::vector<std::pair<QString, QStringList>> texts;
  const auto listOf = [&texts](const QString& ASheetUID) -> QStringList& {
    for (auto& [uid, list] : texts) {
      if (uid == ASheetUID) return list;
    }
    texts.emplace_back(ASheetUID, QStringList());
    return texts.back().second;
  };
  for (const TtmrWorkbookHistory& entry : FList) listOf(entry.SheetUID);
  for (const TtmrWorkbookHistory& entry : FList) {
    QStringList& list = listOf(entry.SheetUID);
    if (entry.Kind == 1 && !list.contains(entry.ItemUID)) list.append(entry.ItemUID);
  }
  // A changed vessel counts every cargo of its sheet, whatever came before or after.
  for (const TtmrWorkbookHistory& entry : FList) {
    if (entry.Kind == 0) listOf(entry.SheetUID).clear();
  }
  return texts;
}
