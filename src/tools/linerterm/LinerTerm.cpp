/*
 * Runs the liner term calculator as a modal window over a workbook. The constructor wires the
 * view's events, and ShowModal picks the view model, makes the cargo active and hands a set of
 * steps to the modal runner. Edits go from the view to the view model through OnChangeViewSet;
 * RefreshView brings the set back. FViewModel is null until ShowModal sets it, so neither path may
 * be used earlier.
 */
#include "tools/linerterm/LinerTerm.h"

#include "tools/linerterm/tmLinerTermView.h"
#include "tools/tmToolShell.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmLinerTermViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmLinerTermForm::TtmLinerTermForm(QWidget* AOwner, ItmToolShell* AShell)
    : TtmToolForm(AOwner, QStringLiteral("Liner Term Charge Calculator"), QSize(691, 218), TBorder::Single),
      tmLinerTermView(new TtmLinerTermView(this)) {
  tmLinerTermView->setObjectName(QStringLiteral("tmLinerTermView"));
  tmLinerTermView->setGeometry(rect());
  tmLinerTermView->PTD = AShell ? AShell->PortViewTable() : nullptr;
  DragBy(tmLinerTermView->Frame());
  tmLinerTermView->OnChangeViewSet = [this](TtmrLinerTermViewSet ASet) { FViewModel->SetLinerTermSet(ASet); };
  tmLinerTermView->OnOkClick = [this] { done(mrOk); };
  tmLinerTermView->OnCancelClick = [this] { done(mrCancel); };
}

int TtmLinerTermForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm,
                                const TtmrCargoViewItem& ACargoItem) {
  // Leaves before anything is changed or shown when there is no workbook or it has no liner term
  // view model.
  if (!AWorkbook || !AWorkbook->LinerTermViewModel()) return mrNone;
  FViewModel = AWorkbook->LinerTermViewModel();
  CenterOver(AWorkbookForm);
  AWorkbook->SheetViewModel()->SetActiveCargoIndex(ACargoItem.ItemID.GetItemID());
  TtmrToolSteps steps;
  steps.ToolViewModel = FViewModel;
  steps.SheetViewModel = AWorkbook->SheetViewModel();
  steps.Refusal = TtmeToolRefusal::SilentNone;
  steps.ShowsFinishError = false;
  steps.Load = [this, AWorkbook] { tmLinerTermView->Formats = TtmrToolFormats::Of(AWorkbook); };
  steps.Observer = TtmPullObserver(this, &TtmLinerTermForm::RefreshView);
  return TtmToolModal::Run(*this, steps);
}

void TtmLinerTermForm::RefreshView() {
  TtmrLinerTermViewSet set;
  FViewModel->GetLinerTermSet(set);
  // The set must be in place before Refresh is called on the view.
  tmLinerTermView->ViewSet = set;
  tmLinerTermView->Refresh();
}

void TtmLinerTermForm::InitFocus() { tmLinerTermView->InitFocus(); }
