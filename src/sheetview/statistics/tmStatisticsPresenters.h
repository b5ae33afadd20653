#pragma once

// The presenters of the result and operation expense sections: UpdateView
// moves the sheet view model's set and the workbook's formats into the view
// and refreshes it; ChangeDataSet (the view's change event) pushes an undo
// point with an empty hint, then hands the set to the view model, which
// applies the cells marked changed and recalculates. The new values come back
// through the view model's notification and UpdateView.

#include "sheetview/tmSectionViewIntf.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

class TtmSheetCustomViewModel;

class TtmResultPresenter {
 public:
  TtmResultPresenter(ItmSectionView<TtmrResultViewSet>* AView, TtmSheetCustomViewModel* ASheetViewModel)
      : FView(AView), FSheetViewModel(ASheetViewModel) {}
  void UpdateView();
  void ChangeDataSet(const TtmrResultViewSet& ADataSet);

 private:
  ItmSectionView<TtmrResultViewSet>* FView;
  TtmSheetCustomViewModel* FSheetViewModel;
};

class TtmOperationExpensePresenter {
 public:
  TtmOperationExpensePresenter(ItmSectionView<TtmrOperationExpenseViewSet>* AView,
                               TtmSheetCustomViewModel* ASheetViewModel)
      : FView(AView), FSheetViewModel(ASheetViewModel) {}
  void UpdateView();
  void ChangeDataSet(const TtmrOperationExpenseViewSet& ADataSet);

 private:
  ItmSectionView<TtmrOperationExpenseViewSet>* FView;
  TtmSheetCustomViewModel* FSheetViewModel;
};
