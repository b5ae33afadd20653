// The longer commands of the workbook window: the sign-in flow, Get Distance
// with its follow-ups, To Distance, undo and redo, the sample sheet, the
// recent bunker prices, the administrator's full sheets and new workbooks,
// and the administrator tools.
#include "sheetview/workbook/tmWorkbookFormActions.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmMessage.h"
#include "common/types/tmUserMessage.h"
#include "common/types/tmmvType.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/port/tmPortRotationPresenter.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/statistics/tmBunkerExpensePresenter.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/vessel/tmVesselParticularPresenter.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "ui/tmPopup.h"
#include "ui/tmView.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabBar>

namespace {

using Id = TtmWorkbookActionId;

// Whether the steps after a sign-in ran; one sign-in for every window.
bool GIsPostSignInDone = false;
// The longest wait for the tab strip to finish an animation (ms).
constexpr int kTabViewIdleWait = 3000;

}  // namespace

bool TtmWorkbookFormActions::IsPostSignInDone() { return GIsPostSignInDone; }
void TtmWorkbookFormActions::SetIsPostSignInDone(bool AValue) { GIsPostSignInDone = AValue; }

// --- Sign-in ----------------------------------------------------------------------

void TtmWorkbookFormActions::SignIn() {
  if (FIsSigningIn) return;
  FIsSigningIn = true;
  // No command of any window runs while the dialogs of the flow are up.
  TtmActionList::EnableActionLists(false);
  const auto enable = qScopeGuard([this] {
    TtmActionList::EnableActionLists(true);
    FIsSigningIn = false;
  });
  if (!IsSignedOn()) {
    // Without the shell's session dialog nobody can sign in here.
    if (!FCommands) return;
    GIsPostSignInDone = false;
    switch (FCommands->SignIn(FForm)) {
      case TtmeSignInOutcome::AlreadyShowing: return;
      case TtmeSignInOutcome::Closed:
        Action(Id::ExitBySystem)->Execute();
        return;
      case TtmeSignInOutcome::Failed:
        ShowErrorRecord();
        Action(Id::ExitBySystem)->Execute();
        return;
      case TtmeSignInOutcome::SignedOn: break;
    }
  }
  if (GIsPostSignInDone) return;
  // The user's old vessel files go to the service once; a user who declines
  // cannot go on with this version.
  if (FCommands && FCommands->ImportOldVessels(FForm) == 2) {
    TtmPopup::Msg(TtmUserMessage::MsgCannotUseNewVersion(), TMsgDlgType::mtWarning, FForm);
    if (ItmSessionLink* session = FForm->FLinks.Session) session->SignOut();
    Action(Id::ExitBySystem)->Execute();
    return;
  }
  if (FCommands) FCommands->ShowNotice(FForm);
  Action(Id::CheckForUpdatesAfterSignIn)->Execute();
  GIsPostSignInDone = true;
}

void TtmWorkbookFormActions::SignOut() {
  if (ItmSessionLink* session = FForm->FLinks.Session) session->SignOut();
  SignIn();
}

// --- Get Distance -----------------------------------------------------------------

QString TtmWorkbookFormActions::CanalNoticeName(const TtmrCanal& ACanal) {
  if (ACanal.IsSuez) return QStringLiteral("Suez Canal");
  if (ACanal.IsPanama) return QStringLiteral("Panama Canal");
  if (ACanal.IsKiel) return QStringLiteral("Kiel Canal");
  return {};
}

void TtmWorkbookFormActions::GetDistance(bool AIsSilent) {
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!vm || !GetDistanceRunner) return;
  bool isNotEnough = false;
  int result = mrCancel;
  // The distances and the low-sulphur values filled after them are one step.
  FForm->ChangeSheet([&] {
    result = GetDistanceRunner(AIsSilent, isNotEnough);
    if (result != mrOk) return;
    if (isNotEnough) TtmPopup::MsgNotEnoughPortItemCapacity(true);
    CheckLsValues();
  });
  if (result != mrOk) return;
  TtmrOption option;
  GetOptionData(option);
  // The (S)ECA notice is a page of the maker's in a window of its own.
  if (option.GeneralOption.IsShowSecaNotice && IsSecaRoute()) ShowPage(TtmeWorkbookPage::SECANotice, 672, 672);
  if (!option.GeneralOption.IsShowCanalNotice) return;
  const QString canal = CanalNoticeName(ReadCanalTypes ? ReadCanalTypes() : vm->GetCanalTypes());
  if (canal.isEmpty()) return;
  bool isDoNotShowAgain = false;
  TtmPopup::MsgCanalNotice(isDoNotShowAgain, canal, FForm);
  if (!isDoNotShowAgain) return;
  GetOptionData(option);
  option.GeneralOption.IsShowCanalNotice = false;
  SetOptionData(option);
}

bool TtmWorkbookFormActions::IsSecaRoute() {
  if (IsExistSecaDistance) return IsExistSecaDistance();
  TtmDMWorkbook* module = FForm->Workbook();
  if (!module) return false;
  TtmPortRotationPresenter ports(nullptr, module, FForm->FLinks.Options, nullptr);
  return ports.IsExistSecaDistance();
}

void TtmWorkbookFormActions::CheckLsValues() {
  TtmDMWorkbook* module = FForm->Workbook();
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!module || !vm) return;
  if (!IsSecaRoute()) return;
  TtmVesselParticularPresenter vessel(nullptr, module);
  TtmBunkerExpensePresenter bunker(nullptr, vm);
  TtmrLsConsumptionGap gap;
  vessel.GetLsConsumptionGap(gap);
  bool isMissingLsfo = false;
  bool isMissingLsdo = false;
  bunker.GetMissingLsUnitPrices(isMissingLsfo, isMissingLsdo);
  if (!TtmVesselParticularPresenter::IsAnyLsConsumptionGap(gap) && !isMissingLsfo && !isMissingLsdo) return;
  TtmrOption option;
  GetOptionData(option);
  if (option.GeneralOption.IsShowLsBunkerValueNotice) {
    // The user is asked; without the question's window the gaps stay.
    ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
    std::unique_ptr<ItmWorkbookToolWindow> question =
        opener ? opener->CreateTool(TtmeWorkbookTool::LsBunkerValue, FForm) : nullptr;
    if (!question) return;
    TtmrWorkbookToolArgs args;
    args.Workbook = module;
    args.Window = FForm;
    if (question->ShowModal(args) != mrOk) return;
    if (question->IsAlwaysInputNormalValues()) {
      GetOptionData(option);
      option.GeneralOption.IsShowLsBunkerValueNotice = false;
      SetOptionData(option);
    }
  }
  vessel.FillLsConsumptionGap(gap);
  bunker.FillLsUnitPrices(isMissingLsfo, isMissingLsdo);
}

// --- To Distance ------------------------------------------------------------------

void TtmWorkbookFormActions::ToDistance() {
  TtmAction* action = Action(Id::ToDistance);
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!action->isEnabled() || !vm) return;
  action->setEnabled(false);
  const auto enable = qScopeGuard([action] { action->setEnabled(true); });
  if (vm->GetPortDataSet().IsCustomDistance &&
      !TtmRegistryUtil::EnsureBool(QStringLiteral("DistanceNotice"), false)) {
    if (TtmPopup::MsgDoNotShowAgain(TtmUserMessage::MsgNotAppliedCustomDistance(), false, FForm)) {
      TtmRegistryUtil::SaveBool(QStringLiteral("DistanceNotice"), true);
    }
  }
  if (!vm->ExecuteToDistance()) {
    ShowErrorRecord();
    // The port rotation view's own To Distance button comes back.
    if (auto* ports = dynamic_cast<TtmPortRotationView*>(FForm->FSections.PortRotation->View())) {
      ports->EnableToDistance();
    }
    return;
  }
  if (ItmMainFormLink* main = FForm->FLinks.MainForm) main->SetRDMLTarget(FForm, FForm->ActiveSheetUID());
}

// --- Undo and redo ----------------------------------------------------------------

void TtmWorkbookFormActions::UndoRedo(bool AIsUndo) {
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!vm) return;
  ItmMainFormLink* main = FForm->FLinks.MainForm;
  const QString uid = FForm->ActiveSheetUID();
  const bool isTarget = main && main->IsRDMLTarget(FForm, uid);
  const bool isSimulator = FForm->IsBunkerSimulatorOpen();
  if (isTarget || isSimulator) {
    const QPointer<TtmWorkbookForm> form(FForm);
    if (!TtmPopup::AskExecuteUndoOrRedo(AIsUndo, isTarget, isSimulator) || !form) return;
    // The box ran a loop of its own: the window's parts are looked up again.
    vm = FForm->SheetViewModel();
    main = FForm->FLinks.MainForm;
    if (!vm) return;
    if (isTarget && main) main->SetRDMLTarget(nullptr, QString());
    if (QWidget* simulator = FForm->BunkerSimulatorWindow(); isSimulator && simulator) simulator->close();
  }
  TtmrSheetUndoItem item;
  item.Init();
  if (!(AIsUndo ? vm->ExecuteUndo(item) : vm->ExecuteRedo(item))) {
    ShowErrorRecord();
    return;
  }
  // The views are refreshed at once, before the cell is focused again.
  TtmMessage::Process(true);
  if (item.GridCellPoint.FGridView >= 0) {
    const TtmrSheetSections& sections = FForm->Sections();
    for (TtmGridView* grid : {sections.VesselParticular->View(), sections.VesselParticular->DoConsView(),
                              sections.Cargo->View(), sections.PortRotation->View(),
                              sections.OperationExpense->View(), sections.BunkerExpense->View(),
                              sections.Result->View()}) {
      if (grid && grid->GetGridPoint().FGridView == item.GridCellPoint.FGridView) {
        grid->SetGridPoint(item.GridCellPoint);
        break;
      }
    }
  }
  if (!item.UndoHint.isEmpty()) {
    TtmPopup::Msg((AIsUndo ? QStringLiteral("Undo applied to ") : QStringLiteral("Redo applied to ")) +
                      item.UndoHint + QLatin1Char('.'),
                  TMsgDlgType::mtInformation, FForm);
  }
  SetCurrentTabName(vm->GetSheetViewSet().VoyageName.Data.GetString());
}

// --- Sheet commands of the administrator ------------------------------------------

void TtmWorkbookFormActions::Sample() {
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  TtmDMWorkbook* module = FForm->Workbook();
  if (!vm || !module) return;
  bool loaded = false;
  FForm->ChangeSheet(Action(Id::Sample)->text(), [&] { loaded = vm->LoadSample(); });
  if (!loaded) return;
  SetCurrentTabName(vm->GetSheetViewSet().VoyageName.Data.GetString());
  module->WorkbookViewModel()->Refresh(false);
}

void TtmWorkbookFormActions::RecentBunkerPrice() {
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!vm) return;
  TtmRegistry registry;
  TtmBunkerExpensePresenter bunker(nullptr, vm);
  bunker.Registry = &registry;
  bool loaded = false;
  FForm->ChangeSheet([&] { loaded = bunker.LoadRecentBunkerPrice(); });
  if (!loaded) ShowErrorRecord();
}

void TtmWorkbookFormActions::WaitForTabView() {
  TtmSheetTabCustomView* tabs = FForm->SheetTabView();
  // The strip refuses a command while it animates the previous one.
  const auto busy = [tabs] {
    if (!tabs->isEnabled()) return true;
    for (QTabBar* bar : tabs->findChildren<QTabBar*>()) {
      if (!bar->isEnabled()) return true;
    }
    return false;
  };
  QElapsedTimer waited;
  waited.start();
  while (busy() && waited.elapsed() < kTabViewIdleWait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

bool TtmWorkbookFormActions::CopyCurrentSheet() {
  const int before = SheetCount();
  WaitForTabView();
  // Switched off while waiting (the command again, or a refused close).
  if (!FIsMakingFullSheets) return false;
  FForm->SheetTabView()->CopyItem();
  return SheetCount() > before;
}

void TtmWorkbookFormActions::StopMakingFullSheets() {
  FIsMakingFullSheets = false;
  Action(Id::MakeFullSheet)->setChecked(false);
}

void TtmWorkbookFormActions::MakeFullSheets() {
  // A toggle: a second command while it is on switches it off and does
  // nothing else. The check mark is kept here, whatever route triggered it.
  TtmAction* action = Action(Id::MakeFullSheet);
  if (FIsMakingFullSheets) {
    StopMakingFullSheets();
    return;
  }
  FIsMakingFullSheets = true;
  action->setChecked(true);
  // The waits between copies turn the events, so the window is asked to
  // close in the middle of it: it refuses while this flag is set.
  const QScopedValueRollback<bool> copying(FIsCopyingFullSheets, true);
  while (FIsMakingFullSheets && CopyCurrentSheet()) {
  }
}

void TtmWorkbookFormActions::MakeWorkbooks() {
  ItmMainFormLink* main = FForm->FLinks.MainForm;
  if (!main || !FCommands) return;
  for (;;) {
    const int before = main->GetWorkbookFormCount();
    NewWorkbook();
    TtmMessage::Process(true);
    if (main->GetWorkbookFormCount() == before) break;
  }
}

void TtmWorkbookFormActions::Admin() {
  if (!FCommands) return;
  if (FCommands->ShowAdmin(FForm) == mrOk) FCommands->NotifyOptionObservers();
}
