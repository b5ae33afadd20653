#pragma once

// Moves the bunker expense set between the sheet view model and its view,
// keeps the last typed unit prices in the registry ("FOUnitPriceValue",
// "LSFOUnitPriceValue", "DOUnitPriceValue", "LSDOUnitPriceValue"), loads
// them back on the window's "Recent" command, and fills missing low-sulphur
// prices from the ordinary ones. Every write into the sheet is preceded by
// one undo point with an empty hint, the recent-price load included.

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
  // Writes the four stored prices (0 where none is stored) into the sheet;
  // False when the registry cannot be opened.
  bool LoadRecentBunkerPrice();
  // Whether the LSFO (LSDO) unit price is empty while the FO (DO) one is not.
  void GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo);
  void FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo);

 private:
  ItmSectionView<TtmrBunkerExpenseViewSet>* FView;
  TtmSheetCustomViewModel* FSheetViewModel;
};
