/*
 * Picks the view that takes the focus by comparing the raising view's pointer with the stored ones
 * and then looking at the key. The grid adapter only forwards to its view, so the routing depends
 * on nothing but the interface. The key travels by reference along the whole path, so what the
 * target does to it is seen by the grid that raised it.
 */
#include "tools/bunker/tmBunkerSimulatorBoundKeyHandler.h"

#include "ui/grid/tmGridController.h"
#include "ui/tmView.h"
#include "ui/tmViewUtils.h"

void TtmBunkerBoundKeyGridView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  FView->FocusCell(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmBunkerBoundKeyGridView::ColumnCount() const { return FView->GetColumnCount(); }

int TtmBunkerBoundKeyGridView::RowCount() const { return FView->GetRowCount(); }

void TtmBunkerBoundKeyGridView::Enter(int& Key, Qt::KeyboardModifiers Shift) {
  TtmViewUtils::FocusGridView(FView, Key, Shift);
}

void TtmBunkerSimulatorBoundKeyHandler::FocusFirst(ItmBunkerBoundKeyView* AView, int& Key,
                                                   Qt::KeyboardModifiers Shift) {
  if (AView) AView->FocusCell(Key, Shift, 0, 0);
}

// Starts at the bottom right cell, since indexes count from 0: 16 records and 6 columns give cell
// 15, 5.
void TtmBunkerSimulatorBoundKeyHandler::FocusLast(ItmBunkerBoundKeyView* AView, int& Key,
                                                  Qt::KeyboardModifiers Shift) {
  if (AView) AView->FocusCell(Key, Shift, AView->RowCount() - 1, AView->ColumnCount() - 1);
}

// A view that is none of the four compared here, the DO part included, leaves the key untouched,
// and so does a missing neighbour.
void TtmBunkerSimulatorBoundKeyHandler::ProcessBoundKey(ItmBunkerBoundKeyView* AView, int& Key, int AItemIndex,
                                                        int ARecordIndex, Qt::KeyboardModifiers Shift) {
  (void)AItemIndex;
  (void)ARecordIndex;
  // The grids raise their bound keys with the grid key codes; Shift+Tab is Tab
  // with Shift.
  const bool isTab = Key == tmGridKey::Tab;
  const bool isBackTab = isTab && Shift.testFlag(Qt::ShiftModifier);
  const bool isForwardTab = isTab && !isBackTab;
  const bool isEnter = Key == tmGridKey::Enter;
  // Nothing comes before the vessel view, so Shift+Tab is used up here by setting the key to 0.
  if (AView == FVessel) {
    if (isForwardTab || isEnter) FocusFirst(FSupply, Key, Shift);
    else if (isBackTab) Key = 0;
    else if (Key == tmGridKey::Down && FSupply) FSupply->Enter(Key, Shift);
  } else if (AView == FSupply) {
    if (isForwardTab || isEnter) FocusFirst(FPrice, Key, Shift);
    else if (isBackTab) FocusLast(FVesselDo, Key, Shift);
    else if (Key == tmGridKey::Up && FVessel) FVessel->Enter(Key, Shift);
    else if (Key == tmGridKey::Right && FPrice) FPrice->Enter(Key, Shift);
  } else if (AView == FPrice) {
    if (isForwardTab || isEnter) FocusFirst(FTotal, Key, Shift);
    else if (isBackTab) FocusLast(FSupply, Key, Shift);
    else if (Key == tmGridKey::Left && FSupply) FSupply->Enter(Key, Shift);
    else if (Key == tmGridKey::Up && FVessel) FVessel->Enter(Key, Shift);
    else if (Key == tmGridKey::Down && FTotal) FTotal->Enter(Key, Shift);
  } else if (AView == FTotal) {
    // Tab: the total view has put the caret back into its daily-hire edit.
    if (Key == tmGridKey::Up && FPrice) FPrice->Enter(Key, Shift);
  }
}
