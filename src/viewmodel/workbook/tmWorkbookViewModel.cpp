#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "common/text/tmUtils.h"
#include "common/types/tmUserMessage.h"
#include "model/tmSheetModel.h"
#include "model/tmWorkBookModel.h"
#include "platform/tmFileAttributes.h"
#include "storage/option/tmOptionModel.h"
#include "storage/option/tmSystemModel.h"
#include "tmVersion.h"
#include "viewmodel/workbook/tmWorkbookActivator.h"
#include "viewmodel/workbook/tmWorkbookSheetManager.h"
#include "viewmodel/workbook/tmWorkbookViewModelHandler.h"

namespace {

const QString kWorkbookViewModelSource = QStringLiteral("TtmWorkbookViewModel");
constexpr double kProfitTolerance = 5.96046e-8;

void SetFatal(const QString& AText) {
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal, AText);
}

bool IsReadOnlyFile(const QString& APath) {
  quint32 attributes = 0;
  int error = 0;
  return tmplatform::ReadFileAttributes(APath, true, attributes, error) &&
         (attributes & tmplatform::kFileAttributeReadOnly) != 0;
}

// "<text> and <n> others" over several used sheets, else the text alone.
QString SeveralText(const QString& AText, int AUsedVoyages) {
  if (!AText.isEmpty() && AUsedVoyages > 1) {
    return QStringLiteral("%1 and %2 others").arg(AText).arg(AUsedVoyages - 1);
  }
  return AText;
}

}  // namespace

TtmWorkbookViewModel::TtmWorkbookViewModel(QObject* AOwner)
    : TtmWorkbookCustomViewModel(AOwner),
      FViewDB(new TtmWorkbookViewDB(this)),
      FSheetManager(new TtmWorkbookSheetManager(this, FViewDB)),
      FSaveHandler(new TtmWorkbookSaveHandler(this, FViewDB)),
      FMigrator(new TtmWorkbookMigrator(this, FSaveHandler, FViewDB)),
      FUpdater(new TtmWorkbookUpdater(this, FViewDB)),
      FActivator(new TtmWorkbookActivator(this, FSheetManager, FUpdater, FViewDB)) {}

TtmWorkbookViewModel::~TtmWorkbookViewModel() = default;

bool TtmWorkbookViewModel::CheckModels() const {
  if (!FWorkbookModel) {
    SetFatal(QStringLiteral("WorkbookModel is not attached to WorkbookViewModel."));
    return false;
  }
  if (!FViewDB) {
    SetFatal(QStringLiteral("WorkbookViewDB is not attached to WorkbookViewModel."));
    return false;
  }
  if (!FVesselModel) {
    SetFatal(QStringLiteral("VesselModel is not attached to WorkbookViewModel."));
    return false;
  }
  if (!FPortModel) {
    SetFatal(QStringLiteral("PortModel is not attached to WorkbookViewModel."));
    return false;
  }
  return true;
}

int TtmWorkbookViewModel::ProgramVersion() const {
  const int version = FSystemModel ? FSystemModel->Data().VersionInfo.FileVersionAsInteger : 0;
  return version > 0 ? version : TM_BUILD_NUMBER;
}

TtmrOption TtmWorkbookViewModel::Options() const {
  return FOptionModel ? FOptionModel->Data() : TtmrOption{};
}

// Life cycle ---------------------------------------------------------------------------

bool TtmWorkbookViewModel::GetIsActivated() const { return FActivator->IsActivated(); }

bool TtmWorkbookViewModel::Activate() {
  TtmLog::Info(QStringLiteral("Activate Workbook"), kWorkbookViewModelSource);
  if (!CheckModels()) return false;
  return FActivator->Activate(false);
}

bool TtmWorkbookViewModel::Deactivate(bool AIsSave) {
  TtmLog::Info(QStringLiteral("Deactivate Workbook [%1]")
                   .arg(AIsSave ? QStringLiteral("Ok") : QStringLiteral("Cancel")),
               kWorkbookViewModelSource);
  if (!CheckModels()) return false;
  return FActivator->Deactivate(AIsSave);
}

bool TtmWorkbookViewModel::Apply() {
  TtmLog::Info(QStringLiteral("Apply Workbook"), kWorkbookViewModelSource);
  if (!CheckModels()) return false;
  bool result = true;
  FUpdater->Apply(result);
  return result;
}

void TtmWorkbookViewModel::Refresh(bool ACalculate) {
  bool result = false;
  if (ACalculate && FWorkbookModel) FUpdater->Calculate(result);
  NotifyObservers(ACalculate && result);
}

bool TtmWorkbookViewModel::BeginUpdate() { return FWorkbookModel && FUpdater->BeginUpdater(); }

bool TtmWorkbookViewModel::EndUpdate(bool AIsCommit) {
  return FWorkbookModel && FUpdater->EndUpdater(AIsCommit, false, true);
}

bool TtmWorkbookViewModel::New(int AInitialSheetCount) {
  TtmLog::Info(QStringLiteral("New Workbook"), kWorkbookViewModelSource);
  FActivator->SetInitializeSheetCount(AInitialSheetCount);
  return Activate();
}

TtmeWorkbookLoadStatus TtmWorkbookViewModel::Load(const QString& AFilePath) {
  TtmLog::Info(QStringLiteral("Load Workbook [%1]").arg(AFilePath), kWorkbookViewModelSource);
  TtmLog::StartProfile();
  TtmeWorkbookLoadStatus status = TtmeWorkbookLoadStatus::tmeWlsFail;
  [&] {
    if (!CheckModels() || !FWorkbookModel->LoadData(AFilePath)) return;
    QString destination = AFilePath;
    const double oldProfit = FWorkbookModel->WorkBookResultData().Result.Total.Profit;
    const int fileVersion = FWorkbookModel->FileVersion();
    TtmLog::Debug(QStringLiteral("LoadFileVersion [%1]").arg(fileVersion), kWorkbookViewModelSource);
    if (fileVersion > ProgramVersion()) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                           TtmUserMessage::MsgCannotOpenUpperVersionWorkbook());
      return;
    }
    // A read-only file is opened as it is, in its old format.
    if (TtmWorkbookMigrator::IsRequiedMigration(fileVersion) && !IsReadOnlyFile(AFilePath) &&
        !FMigrator->ExecuteMigration(destination, AFilePath, fileVersion)) {
      return;
    }
    if (!Activate()) return;
    FLoadFile = destination;
    const double newProfit = FWorkbookModel->WorkBookResultData().Result.Total.Profit;
    status = mvUtils::IsNearlyEqual(newProfit, oldProfit, kProfitTolerance)
                 ? TtmeWorkbookLoadStatus::tmeWlsSuccess
                 : TtmeWorkbookLoadStatus::tmeWlsSuccessButProfitChanged;
    NotifyObservers(true);
  }();
  TtmLog::EndProfile(QStringLiteral("Workbook Loading Duration"), kWorkbookViewModelSource);
  return status;
}

bool TtmWorkbookViewModel::Save(const QString& AFilePath, const QString& AHistoryPath) {
  TtmLog::Info(QStringLiteral("Save Workbook [%1]").arg(AFilePath), kWorkbookViewModelSource);
  if (!CheckModels()) return false;
  if (!FSaveHandler->SaveWorkbook(AFilePath, QString(), AHistoryPath)) return false;
  FLoadFile = AFilePath;
  NotifyObservers(true);
  return true;
}

bool TtmWorkbookViewModel::ApplyEUSulphurDirective() {
  TtmLog::Info(QStringLiteral("Apply EUSulphurDirective"), kWorkbookViewModelSource);
  if (!CheckModels()) return false;
  if (!FUpdater->BeginUpdater()) return false;
  bool result = false;
  try {
    result = FWorkbookModel->ApplyEUDirectiveECAOption();
    // The stored undo snapshots predate the change.
    if (result) result = FWorkbookModel->Sheet() && FWorkbookModel->Sheet()->ClearStorageDictionary();
  } catch (...) {
    FUpdater->EndUpdater(false, true, false);
    throw;
  }
  return FUpdater->EndUpdater(result, true, result);
}

// Sheets -------------------------------------------------------------------------------

bool TtmWorkbookViewModel::RunSheetOperation(const std::function<bool()>& AOperation) {
  if (!CheckModels()) return false;
  return FUpdater->Edit(AOperation, /*AIsNeedCalculation=*/false);
}

bool TtmWorkbookViewModel::AddSheet() {
  TtmLog::Info(QStringLiteral("AddSheet"), kWorkbookViewModelSource);
  return RunSheetOperation([this] { return FSheetManager->AddSheet(); });
}

bool TtmWorkbookViewModel::InsertSheet(int AIndex) {
  TtmLog::Info(QStringLiteral("InsertSheet [%1]").arg(AIndex), kWorkbookViewModelSource);
  return RunSheetOperation([this, AIndex] { return FSheetManager->InsertSheet(AIndex); });
}

bool TtmWorkbookViewModel::DeleteSheet(int AIndex) {
  TtmLog::Info(QStringLiteral("DeleteSheet [%1]").arg(AIndex), kWorkbookViewModelSource);
  return RunSheetOperation([this, AIndex] { return FSheetManager->DeleteSheet(AIndex); });
}

bool TtmWorkbookViewModel::MoveSheet(int AIndex1, int AIndex2) {
  TtmLog::Info(QStringLiteral("MoveSheet [%1] to [%2]").arg(AIndex1).arg(AIndex2), kWorkbookViewModelSource);
  return RunSheetOperation(
      [this, AIndex1, AIndex2] { return FSheetManager->MoveSheet(AIndex1, AIndex2); });
}

bool TtmWorkbookViewModel::CopySheet(int ASrcIndex, int ATgtIndex) {
  TtmLog::Info(QStringLiteral("CopySheet [%1] to [%2]").arg(ASrcIndex).arg(ATgtIndex), kWorkbookViewModelSource);
  return RunSheetOperation(
      [this, ASrcIndex, ATgtIndex] { return FSheetManager->CopySheet(ASrcIndex, ATgtIndex); });
}

void TtmWorkbookViewModel::SetActiveSheetIndex(int AValue) {
  TtmLog::Info(QStringLiteral("ActiveSheet [%1]").arg(AValue), kWorkbookViewModelSource);
  if (!CheckModels()) return;
  FSheetManager->SetActiveSheetIndex(AValue);
}

int TtmWorkbookViewModel::GetActiveSheetIndex() {
  if (!CheckModels()) return -1;
  return FSheetManager->GetActiveSheetIndex();
}

int TtmWorkbookViewModel::GetSheetCount() {
  if (!CheckModels()) return 0;
  return FWorkbookModel->SheetListCount();
}

TtmrSheetViewSet TtmWorkbookViewModel::GetSheetViewSet(int AIndex) {
  TtmrSheetViewSet set;
  set.Init();
  if (!CheckModels()) return set;
  FUpdater->Read([&] { set = FSheetManager->GetSheetData(AIndex); });
  return set;
}

int TtmWorkbookViewModel::SheetIndexByUID(const QString& ASheetUID) {
  if (!CheckModels()) return -1;
  return FWorkbookModel->GetSheetIndexOfUID(ASheetUID);
}

bool TtmWorkbookViewModel::GetIsUsable() {
  if (!CheckModels()) return false;
  bool usable = false;
  FUpdater->Read([&] {
    for (int i = 0; i < FWorkbookModel->SheetListCount() && !usable; ++i) {
      usable = FWorkbookModel->GetSheetData(i).IsUse;
    }
  });
  return usable;
}

// Options ------------------------------------------------------------------------------

int TtmWorkbookViewModel::GetDecimalPlace() const {
  return Options().GeneralOption.DefaultDecimalPlace;
}

QString TtmWorkbookViewModel::GetCurrencyFormat() const {
  return TtmUtils::GetCurrencyFormat(GetDecimalPlace());
}

QString TtmWorkbookViewModel::GetEditFormat() const {
  return TtmUtils::GetEditFormat(GetDecimalPlace());
}

TtmrPersonalInfoViewSet TtmWorkbookViewModel::GetPersonalInfo() const {
  const TtmrPersonalOption personal = Options().PersonalOption;
  TtmrPersonalInfoViewSet set;
  set.Init();
  set.Department.SetString(personal.Department);
  set.Title.SetString(personal.Title);
  set.Name.SetString(personal.Name);
  set.Company.SetString(personal.Company);
  set.Phone.SetString(personal.Phone);
  set.Email.SetString(personal.Email);
  return set;
}

TtmrApprovalInfoViewSet TtmWorkbookViewModel::GetApprovalInfo() const {
  const TtmrPersonalOption personal = Options().PersonalOption;
  TtmrApprovalInfoViewSet set;
  set.Init();
  set.Approval1.SetString(personal.Approval[0]);
  set.Approval2.SetString(personal.Approval[1]);
  set.Approval3.SetString(personal.Approval[2]);
  set.Approval4.SetString(personal.Approval[3]);
  return set;
}

TtmrWorkBookResultViewSet TtmWorkbookViewModel::GetWorkbookResult() {
  TtmrWorkBookResultViewSet set;
  set.Init();
  if (!CheckModels()) return set;
  FUpdater->Read([&] {
    const TtmrWorkBookResultData data = FWorkbookModel->WorkBookResultData();
    const auto& r = data.Result;
    const auto& p = data.Plus;
    set.UsedVoyages.SetInteger(r.Voyage);
    set.Positions.SetInteger(r.Port);
    set.Duration.SetFloat(r.Duration.Total);
    set.SeaDays.SetFloat(r.Duration.Sea);
    set.PortDays.SetFloat(r.Duration.Port);
    set.BunkerExpense.SetFloat(r.Bunker);
    set.NetHire.SetFloat(r.Hire.Net);
    set.CBase.SetFloat(r.CBase);
    set.Revenue.SetFloat(r.Total.Revenue);
    set.OPExpense.SetFloat(r.Operation.Expense);
    set.OPProfit.SetFloat(r.Operation.Profit);
    set.Hire.SetFloat(r.Hire.Total);
    set.ProfitLoss.SetFloat(r.Total.Profit);
    set.ProfitRate.SetPercent(p.General.ProfitRate);
    set.DailyRevenue.SetFloat(p.General.Daily.Revenue);
    set.DailyExpense.SetFloat(p.General.Daily.Expense);
    set.DailyProfit.SetFloat(p.General.Daily.Profit);
    set.UnitProfit.SetFloat(p.General.UnitProfit);
    set.BunkerExpenseRate.SetPercent(p.ExpenseRate.Bunker);
    set.PortChargeRate.SetPercent(p.ExpenseRate.PortCharge);
    set.DemDesRate.SetPercent(p.ExpenseRate.LayTimeMoney);
    set.HireRate.SetPercent(p.ExpenseRate.Hire);
    set.OthersRate.SetPercent(p.ExpenseRate.Other);
    set.MV.SetString(SeveralText(data.MV, r.Voyage));
    set.Voyage.SetString(SeveralText(data.Voyage, r.Voyage));
  });
  return set;
}
