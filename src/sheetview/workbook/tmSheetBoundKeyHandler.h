#pragma once

// Moves the focus between the section grids of the workbook window when a
// navigation key would leave a grid: the page order is vessel particular,
// cargo, port rotation, then the three side-by-side result-area sections
// operation expense, bunker expense and result. Only the key, the Shift state
// and the view that raised the event decide; the edge cell's indexes do not.
// Down from the port rotation goes to the result-area view that had the
// focus last (operation expense until another one had it). Keys are the grid
// controller's key codes (tmGridKey: Tab 9, Enter 13, Left 37, Up 38, Right
// 39, Down 40); Shift+Tab is Tab with the Shift state.

#include <QtCore/qnamespace.h>

class TtmGridView;

class TtmSheetBoundKeyHandler {
 public:
  // ADoConsView: the diesel-oil consumption grid of the vessel section, the
  // target of Shift+Tab from the cargo grid (none: the vessel view itself).
  TtmSheetBoundKeyHandler(TtmGridView* AVesselParticularView, TtmGridView* ADoConsView, TtmGridView* ACargoView,
                          TtmGridView* APortRotationView, TtmGridView* AOperationExpenseView,
                          TtmGridView* ABunkerExpenseView, TtmGridView* AResultView);

  // Moves the focus for a key leaving AView's grid; Key 0 afterwards means
  // the key was used up. Another view is ignored.
  void HandleBoundKey(TtmGridView* AView, int& Key, int AItemIndex, int ARecordIndex,
                      Qt::KeyboardModifiers Shift);
  // Remembers AView when it is one of the three result-area views.
  void SetFocusedView(TtmGridView* AView);
  TtmGridView* LastResultAreaView() const { return FLastResultAreaView; }

 private:
  TtmGridView* FVesselParticularView;
  TtmGridView* FDoConsView;
  TtmGridView* FCargoView;
  TtmGridView* FPortRotationView;
  TtmGridView* FOperationExpenseView;
  TtmGridView* FBunkerExpenseView;
  TtmGridView* FResultView;
  TtmGridView* FLastResultAreaView;
};
