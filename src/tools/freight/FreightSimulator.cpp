/*
 * Joins the freight simulator view to its view model for one modal run. Changes in the view are
 * written to the simulator through the callbacks set in ShowModal, and RefreshView, the run's
 * observer, pulls the lines and the set back into the view. Refreshing the view can change its
 * size, which comes back through OnResize to ViewResized.
 */
#include "tools/freight/FreightSimulator.h"

#include "tools/freight/tmFreightSimulatorView.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmFreightSimulatorForm::TtmFreightSimulatorForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Freight Simulator"),
                  QSize(TtmFreightSimulatorFrame::kMinWidth, TtmFreightSimulatorFrame::kMinHeight), TBorder::Single),
      tmFreightSimulatorView(new TtmFreightSimulatorView(this)) {
  TtmFreightSimulatorView* view = tmFreightSimulatorView;
  view->move(0, 0);
  DragBy(view->Frame());
  view->SetToolTips(CreateToolTips());
  view->OnApplyClick = [this] { ApplyClick(); };
  view->OnCloseClick = [this] { done(mrCancel); };
  view->OnResize = [this](QSize ASize) { ViewResized(ASize); };
  // The view took its first size in its own constructor, before OnResize was set, so the form has
  // to fetch that size itself.
  ViewResized(view->size());
}

int TtmFreightSimulatorForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm) {
  if (!AWorkbook || !AWorkbook->FreightSimulatorViewModel()) return mrAbort;
  FWorkbook = AWorkbook;
  FWorkbookForm = AWorkbookForm;
  CenterOver(AWorkbookForm);
  TtmFreightSimulatorViewModel* simulator = AWorkbook->FreightSimulatorViewModel();
  TtmrToolSteps steps;
  steps.ToolViewModel = simulator;
  steps.SheetViewModel = AWorkbook->SheetViewModel();
  steps.Refusal = TtmeToolRefusal::ShowError;
  // Load runs after the activation and before the observer's first call, so the formats are there
  // when RefreshView first fills the view.
  steps.Load = [this, AWorkbook] { tmFreightSimulatorView->Formats = TtmrToolFormats::Of(AWorkbook); };
  steps.Observer = TtmPullObserver(this, &TtmFreightSimulatorForm::RefreshView);
  // Both callbacks are set anew for each run, because they hold the simulator of the workbook
  // passed in.
  tmFreightSimulatorView->OnChangeViewSet = [simulator](TtmrFreightSimulatorViewSet ASet) {
    simulator->SetFreightSet(ASet);
  };
  tmFreightSimulatorView->OnChangeViewItem = [simulator](TtmrFreightSimulatorViewItem AItem) {
    simulator->SetFreightItem(AItem.ItemID.GetItemID(), AItem);
  };
  return TtmToolModal::Run(*this, steps);
}

void TtmFreightSimulatorForm::RefreshView() {
  if (!FWorkbook || !FWorkbook->FreightSimulatorViewModel()) return;
  TtmFreightSimulatorViewModel* simulator = FWorkbook->FreightSimulatorViewModel();
  TtmFreightSimulatorView* view = tmFreightSimulatorView;
  // The old lines go first, since AddItem would otherwise add to those of the last refresh. The
  // view's own Refresh waits until lines and set are both in place, because it rebuilds the whole
  // frame from them.
  view->ClearItems();
  const int count = simulator->GetFreightItemCount();
  for (int i = 0; i < count; ++i) {
    TtmrFreightSimulatorViewItem item;
    simulator->GetFreightItem(i, item);
    view->AddItem(item);
  }
  TtmrFreightSimulatorViewSet set;
  simulator->GetFreightSet(set);
  view->ViewSet = set;
  view->Refresh();
}

void TtmFreightSimulatorForm::InitFocus() { tmFreightSimulatorView->InitFocus(); }

void TtmFreightSimulatorForm::ApplyClick() {
  // The question runs a loop of its own: the form may be gone when it returns.
  const QPointer<TtmFreightSimulatorForm> self(this);
  const bool isApply = TtmPopup::AskFreightSimulatorApply();
  // Any answer but Yes leaves the window open with its figures.
  if (self && isApply) done(mrOk);
}

void TtmFreightSimulatorForm::ViewResized(QSize ASize) {
  const QSize client =
      ASize.expandedTo(QSize(TtmFreightSimulatorFrame::kMinWidth, TtmFreightSimulatorFrame::kMinHeight));
  if (size() != client) setFixedSize(client);
  // Centred again over the workbook window as it grows with its lines, and
  // kept inside the work area as it was when shown.
  if (isVisible() && FWorkbookForm) TtmViewUtils::SetFrameCenterPosition(this, FWorkbookForm);
}
