#pragma once

// The operation-expense section of the working sheet as a view set; C/E/V, ILOHC,
// ballast bonus, routing service and others are editable. A typed C/E/V amount
// switches the C/E/V to a lump sum.

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;

class TtmSheetOperationExpenseHandler : public TtmViewModelHandler {
 public:
  TtmSheetOperationExpenseHandler(TtmSheetCustomViewModel* ASheetViewModel,
                                  TtmSheetViewDB* ASheetViewDB);

  TtmrOperationExpenseViewSet DataSet() const;
  void SetDataSet(const TtmrOperationExpenseViewSet& AValue);

 private:
  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
};
