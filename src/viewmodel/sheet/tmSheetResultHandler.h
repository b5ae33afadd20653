#pragma once

// The result section of the working sheet as a view set; hire per day and address
// commission are editable and carry entered-value flags.

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;

class TtmSheetResultHandler : public TtmViewModelHandler {
 public:
  TtmSheetResultHandler(TtmSheetCustomViewModel* ASheetViewModel, TtmSheetViewDB* ASheetViewDB);

  TtmrResultViewSet DataSet() const;
  // Writes the changed editable cells; other cells are ignored.
  void SetDataSet(const TtmrResultViewSet& AValue);

 private:
  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
};
