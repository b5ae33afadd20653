#pragma once

// The bunker-expense section of the working sheet as a view set: unit prices
// (editable, with entered-value flags), consumptions and expenses of the four
// grades, and the detail set of the detail window. A unit price is given when
// the user entered it (its flag) or it is not 0 (stored sheets carry no
// flags); a voyage with time inside emission control areas marks a
// low-sulphur unit price that is not given invalid, and a missing one (not
// given while the ordinary grade's is) can be taken from the ordinary grade.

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

  static bool IsUnitPriceGiven(bool AExist, double APrice);
  // Whether the LSFO (LSDO) unit price is not given while the FO (DO) one is.
  void MissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) const;
  // Copies FO into LSFO (DO into LSDO) where asked and the price is still
  // missing, as an entered price; False when nothing was copied.
  bool FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo);

 private:
  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
};
