#pragma once

// Moves the bunker expense set between the sheet view model and its view,
// keeps the last typed unit prices in the registry ("FOUnitPriceValue",
// "LSFOUnitPriceValue", "DOUnitPriceValue", "LSDOUnitPriceValue"), loads
// them back on the window's "Recent" command, and fills missing low-sulphur
// prices from the ordinary ones. Every write into the sheet is preceded by
// one undo point with an empty hint, the recent-price load included; the
// low-sulphur fill belongs to the command that asked for it (Get Distance,
// the (S)ECA options) and takes no point of its own.

#include "sheetview/tmSectionViewIntf.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

class TtmRegistry;
class TtmSheetCustomViewModel;

class TtmBunkerExpensePresenter {
 public:
  TtmBunkerExpensePresenter(ItmSectionView<TtmrBunkerExpenseViewSet>* AView,
                            TtmSheetCustomViewModel* ASheetViewModel)
      : FView(AView), FSheetViewModel(ASheetViewModel) {}

  // The registry component the window hands over (not owned).
  TtmRegistry* Registry = nullptr;

  void UpdateView();
  void ChangeDataSet(const TtmrBunkerExpenseViewSet& ASet);
  // Saves the unit prices marked changed (FO, LSFO, DO, LSDO), stopping at the
  // first failed save; False when the registry cannot be opened or a save fails.
  bool SaveRecentBunkerPrice(const TtmrBunkerExpenseViewSet& ASet);
  // Writes the stored prices into the sheet; a grade without a stored price
  // (the registry's 0) keeps the sheet's own. False when the registry cannot
  // be opened.
  bool LoadRecentBunkerPrice();
  // Whether the LSFO (LSDO) unit price is not given while the FO (DO) one is;
  // a price is given when it was entered (0 included) or is not 0, whatever
  // the cell shows.
  void GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo);
  // Copies FO into LSFO (DO into LSDO) for the grades asked that are still
  // missing, with recalculation.
  void FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo);

 private:
  ItmSectionView<TtmrBunkerExpenseViewSet>* FView;
  TtmSheetCustomViewModel* FSheetViewModel;
};
