#pragma once

// The bunker-expense section of the working sheet as a view set: unit prices
// (editable, with entered-value flags), consumptions and expenses of the four
// grades, and the detail set of the detail window. A voyage with time inside
// emission control areas marks an empty low-sulphur unit price invalid.

#include "ui/viewitems/sheet/tmBunkerExpenseDetailViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;

class TtmSheetBunkerExpenseHandler : public TtmViewModelHandler {
 public:
  TtmSheetBunkerExpenseHandler(TtmSheetCustomViewModel* ASheetViewModel,
                               TtmSheetViewDB* ASheetViewDB);

  TtmrBunkerExpenseViewSet DataSet() const;
  // Writes the changed unit prices only.
  void SetDataSet(const TtmrBunkerExpenseViewSet& AValue);
  TtmrBunkerExpenseDetailViewSet DetailViewSet() const;

 private:
  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
};
