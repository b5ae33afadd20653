/*
 * Opens the loadable quantity calculator as a modal form over a workbook's view model. ShowModal
 * connects both directions and leaves the run to TtmToolModal: the view's edits go to
 * SetLoadableQuantitySet, and RefreshView, as the observer, pulls the whole set back into the
 * view. RefreshView and VesselSyncClick work on the workbook that ShowModal stored, and return at
 * once if it or its view model is absent.
 */
#include "tools/loadable/LoadableQuantityCalculator.h"

#include "tools/loadable/tmLoadableQuantityCalculatorView.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmLoadableQuantityCalculatorForm::TtmLoadableQuantityCalculatorForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Loadable Quantity Calculator"), QSize(731, 480), TBorder::Single),
      tmLoadableQuantityCalculatorView(new TtmLoadableQuantityCalculatorView(this)) {
  TtmLoadableQuantityCalculatorView* view = tmLoadableQuantityCalculatorView;
  view->setObjectName(QStringLiteral("tmLoadableQuantityCalculatorView"));
  // The frame is wider than designed where the font needs more for figures.
  setFixedSize(view->Frame()->size());
  // rect() is read after the form has taken the frame's size, so the view also covers a form that
  // had to grow.
  view->setGeometry(rect());
  for (QWidget* surface : view->Frame()->DragSurfaces()) DragBy(surface);
  view->SetToolTips(CreateToolTips());
  view->OnOKClick = [this] { done(mrOk); };
  view->OnCancelClick = [this] { done(mrCancel); };
  view->OnVesselSyncClick = [this] { VesselSyncClick(); };
}

int TtmLoadableQuantityCalculatorForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm) {
  // Returns before FWorkbook is replaced or the window is placed.
  if (!AWorkbook || !AWorkbook->LoadableQuantityViewModel()) return mrNone;
  FWorkbook = AWorkbook;
  CenterOver(AWorkbookForm);
  TtmLoadableQuantityViewModel* calculator = AWorkbook->LoadableQuantityViewModel();
  TtmrToolSteps steps;
  steps.ToolViewModel = calculator;
  steps.SheetViewModel = AWorkbook->SheetViewModel();
  steps.Refusal = TtmeToolRefusal::SilentNone;
  steps.ShowsFinishError = false;
  steps.Load = [this, AWorkbook] { tmLoadableQuantityCalculatorView->Formats = TtmrToolFormats::Of(AWorkbook); };
  steps.Observer = TtmPullObserver(this, &TtmLoadableQuantityCalculatorForm::RefreshView);
  // Assigned on each opening, because the handler holds this workbook's view model by pointer.
  tmLoadableQuantityCalculatorView->OnChangeViewSet = [calculator](TtmrLoadableQuantityViewItemSet ASet) {
    calculator->SetLoadableQuantitySet(ASet);
  };
  return TtmToolModal::Run(*this, steps);
}

void TtmLoadableQuantityCalculatorForm::RefreshView() {
  if (!FWorkbook || !FWorkbook->LoadableQuantityViewModel()) return;
  TtmrLoadableQuantityViewItemSet set;
  FWorkbook->LoadableQuantityViewModel()->GetLoadableQuantitySet(set);
  // The set is replaced before Refresh, which fills the controls from it.
  tmLoadableQuantityCalculatorView->ViewSet = set;
  tmLoadableQuantityCalculatorView->Refresh();
}

void TtmLoadableQuantityCalculatorForm::InitFocus() { tmLoadableQuantityCalculatorView->InitFocus(); }

void TtmLoadableQuantityCalculatorForm::VesselSyncClick() {
  if (!FWorkbook || !FWorkbook->LoadableQuantityViewModel()) return;
  // Asked before the view model is touched; a refusal keeps the figures entered so far.
  if (!TtmPopup::AskApplyVesselToLoadableQuantityCalculator()) return;
  FWorkbook->LoadableQuantityViewModel()->VesselSyncToLoadableQuantity();
}
