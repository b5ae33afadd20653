// The workbook window's route options and its bunker simulator window
// (AcBunkerSimulator): the anti-piracy route (AcAntiPiracyRoute,
// status panel 4), and the navigation option window (AcNavigationOption,
// status panel 3) and the (S)ECA option window (status panel 5), which sit on
// the status bar above their panels and close on a second click.

#include "sheetview/workbook/tmWorkbookFormActions.h"

#include "common/widgets/tmModalTopMost.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/tmAction.h"
#include "ui/tmViewMessage.h"
#include "ui/viewitems/core/tmViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {

using Id = TtmWorkbookActionId;

}  // namespace

QPoint TtmWorkbookFormActions::StatusBottomLeft(int APanel, int AOffset) const {
  // Each panel's room in the bar: from its left edge to the next panel's, the
  // first one's from the bar's edge.
  const QList<QLabel*>& panels = FForm->FStatusPanels;
  QList<int> widths;
  for (qsizetype i = 0; i + 1 < panels.size(); ++i) widths << panels[i + 1]->x() - (i == 0 ? 0 : panels[i]->x());
  QStatusBar* bar = FForm->statusBar();
  return {StatusPanelLeft(widths, APanel, AOffset), FForm->height() - bar->height()};
}

void TtmWorkbookFormActions::AntiPiracyRoute() {
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
  if (!vm || !opener) return;
  std::unique_ptr<ItmWorkbookToolWindow> dialog = opener->CreateTool(TtmeWorkbookTool::AntiPiracyRoute, FForm);
  if (!dialog) return;
  TtmrViewSet route = vm->GetRouteOptionSet();
  TtmrWorkbookToolArgs args;
  args.Workbook = FForm->Workbook();
  args.Window = FForm;
  args.RouteType = route.GetRouteType();
  const int result = dialog->ShowModal(args);
  TtmeRouteType chosen = args.RouteType;
  const bool isChosen = dialog->GetRouteType(chosen);
  dialog.reset();
  // The route the sheet has already leaves it as it is.
  if (result != mrOk || !isChosen || chosen == route.GetRouteType()) return;
  // The new route and the distances along it are one undo step.
  FForm->ChangeSheet(QStringLiteral("Anti Piracy"), [&] {
    route.SetRouteType(chosen);
    route.IsChanged = true;
    vm->SetRouteOptionSet(route);
    Action(Id::GetDistanceAuto)->Execute();
  });
}

void TtmWorkbookFormActions::ToggleRouteOptionWindow(TtmeWorkbookModeless AKind) {
  const bool isNavigation = AKind == TtmeWorkbookModeless::NavigationOption;
  QPointer<QWidget>& slot = isNavigation ? FForm->FNavigationOptionWindow : FForm->FSECAOptionWindow;
  if (slot) {
    slot->close();
    return;
  }
  ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
  if (!opener || !FForm->Workbook()) return;
  TtmrWorkbookModelessArgs args;
  args.Workbook = FForm->Workbook();
  // Over panel 3 for the navigation window, over panel 5 for the (S)ECA one.
  args.BottomLeft = isNavigation ? StatusBottomLeft(3, 5) : StatusBottomLeft(5, 11);
  args.OnClose = [this, &slot, isNavigation](QWidget* AWindow) {
    if (slot == AWindow) slot = nullptr;
    FocusLastGrid();
    // The (S)ECA areas may have changed which legs need low-sulphur values:
    // checked on a later turn (cancelled when this window goes first).
    if (!isNavigation) TtmViewMessage::Notify(this, &TtmWorkbookFormActions::DoCheckLsValues);
  };
  // The new formula reaches the distances through a new request.
  if (isNavigation) args.AfterOk = [this] { Action(Id::GetDistanceAuto)->ExecuteGuarded(); };
  args.ChangeSheet = [this](const std::function<void()>& AStep) { FForm->ChangeSheet(AStep); };
  slot = opener->ShowModeless(AKind, FForm, args);
}

void TtmWorkbookFormActions::BunkerSimulator() {
  if (QWidget* open = FForm->FBunkerSimulatorWindow) {
    TtmActiveTopMost::BringToFront(open);
    return;
  }
  ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
  TtmDMWorkbook* workbook = FForm->Workbook();
  if (!opener || !workbook || !opener->HasModeless(TtmeWorkbookModeless::BunkerSimulator)) return;
  TtmBunkerSimulatorViewModel* simulator = workbook->BunkerSimulatorViewModel();
  if (!simulator) return;
  if (!simulator->Activate()) {
    ShowErrorRecord();
    return;
  }
  TtmrWorkbookModelessArgs args;
  args.Workbook = workbook;
  args.Options = FForm->FLinks.Options;
  args.OnClose = [this](QWidget* AWindow) {
    if (FForm->FBunkerSimulatorWindow == AWindow) FForm->FBunkerSimulatorWindow = nullptr;
  };
  // What the simulator applies at closing counts as every other change.
  args.ChangeSheet = [this](const std::function<void()>& AStep) { FForm->ChangeSheet(AStep); };
  FForm->FBunkerSimulatorWindow = opener->ShowModeless(TtmeWorkbookModeless::BunkerSimulator, FForm, args);
  // No window after all: the view model must not stay active.
  if (!FForm->FBunkerSimulatorWindow) simulator->Deactivate(false);
}

void TtmWorkbookFormActions::DoCheckLsValues(const QVariant&) { CheckLsValues(); }
