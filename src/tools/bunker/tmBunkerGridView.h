#pragma once

// What the bunker simulator's three views share over their frames: the
// focused cell and the grid's size from the frame's controller and grid, the
// focus going on to the grid, the bound-key handler handed to the controller
// and an entry from another view walking from the given cell. The total view,
// whose grid never takes the focus, replaces the last two.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/tmViewUtils.h"

template <typename TCustom, typename TFrame>
class TtmBunkerGridViewOf : public TCustom {
 public:
  using TCustom::TCustom;

  TFrame* Frame() const { return FFrame; }
  // The frame's grid took the focus: the deferred on-focus notification.
  void GridFocused() { this->NotifyFocus(); }
  // The inherited focus, then the grid's.
  void SetFocus() {
    TCustom::SetFocus();
    TtmViewUtils::SetFocus(FFrame->Grid());
  }
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override {
    TCustom::SetOnBoundKey(AHandler);
    FFrame->Controller().OnBoundKey = std::move(AHandler);
  }
  int GetFocusedRecordIndex() const override { return FFrame->Controller().FocusedRecordIndex(); }
  int GetFocusedItemIndex() const override { return FFrame->Controller().FocusedItemIndex(); }
  int GetColumnCount() const override { return FFrame->Grid()->ItemCount(); }
  int GetRowCount() const override { return FFrame->Grid()->RecordCount(); }
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override {
    TCustom::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
    FFrame->Controller().TryFocus(Key, Shift, ARecordIndex, AItemIndex);
  }

 protected:
  TFrame* FFrame = nullptr;
};
