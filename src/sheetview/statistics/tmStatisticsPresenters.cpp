/*
 * Passes the result and operation expense sets between a sheet view model and its views, one
 * presenter for each section, neither keeping a copy of the set.
 */
#include "sheetview/statistics/tmStatisticsPresenters.h"

#include "sheetview/tmSectionPresenter.h"

void TtmResultPresenter::UpdateView() {
  // The formats go in before Refresh, which hands the view's currency format to its grids.
  TtmApplyWorkbookFormats(FView, FSheetViewModel);
  FView->SetDataSet(FSheetViewModel->GetResultDataSet());
  FView->Refresh();
}

void TtmResultPresenter::ChangeDataSet(const TtmrResultViewSet& ADataSet) {
  TtmChangeAfterUndoPoint(FSheetViewModel, [&] { FSheetViewModel->SetResultDataSet(ADataSet); });
}

void TtmOperationExpensePresenter::UpdateView() {
  TtmApplyWorkbookFormats(FView, FSheetViewModel);
  FView->SetDataSet(FSheetViewModel->GetOperationExpenseDataSet());
  FView->Refresh();
}

void TtmOperationExpensePresenter::ChangeDataSet(const TtmrOperationExpenseViewSet& ADataSet) {
  TtmChangeAfterUndoPoint(FSheetViewModel, [&] { FSheetViewModel->SetOperationExpenseDataSet(ADataSet); });
}
