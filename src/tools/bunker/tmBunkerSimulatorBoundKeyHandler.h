#pragma once

// Moves the keyboard focus between the bunker simulator's views when a key
// leaves one of them (the views raise it as their bound key): Tab and Enter go
// forward vessel -> supply -> price -> total, Shift+Tab goes back, the arrows
// enter the neighbouring view. Keys not handled stay as they are.
//
// Each view is reached through ItmBunkerBoundKeyView: FocusCell walks from the
// given cell in the key's direction to the nearest one that takes the focus
// (the total view puts the caret into its daily-hire edit instead), and Enter
// refocuses the view's current cell and uses up a Tab.

#include <Qt>

class TtmGridView;

class ItmBunkerBoundKeyView {
 public:
  virtual ~ItmBunkerBoundKeyView() = default;
  virtual void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) = 0;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual void Enter(int& Key, Qt::KeyboardModifiers Shift) = 0;
};

// A grid view seen by the handler.
class TtmBunkerBoundKeyGridView : public ItmBunkerBoundKeyView {
 public:
  explicit TtmBunkerBoundKeyGridView(TtmGridView* AView) : FView(AView) {}
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  int ColumnCount() const override;
  int RowCount() const override;
  void Enter(int& Key, Qt::KeyboardModifiers Shift) override;

 private:
  TtmGridView* FView;
};

class TtmBunkerSimulatorBoundKeyHandler {
 public:
  // AVesselDo: the vessel view's DO consumption part, whose last cell Shift+Tab
  // in the supply view goes to.
  TtmBunkerSimulatorBoundKeyHandler(ItmBunkerBoundKeyView* AVessel, ItmBunkerBoundKeyView* AVesselDo,
                                    ItmBunkerBoundKeyView* ATotal, ItmBunkerBoundKeyView* APrice,
                                    ItmBunkerBoundKeyView* ASupply)
      : FVessel(AVessel), FVesselDo(AVesselDo), FTotal(ATotal), FPrice(APrice), FSupply(ASupply) {}

  void ProcessBoundKey(ItmBunkerBoundKeyView* AView, int& Key, int AItemIndex, int ARecordIndex,
                       Qt::KeyboardModifiers Shift);

 private:
  static void FocusFirst(ItmBunkerBoundKeyView* AView, int& Key, Qt::KeyboardModifiers Shift);
  static void FocusLast(ItmBunkerBoundKeyView* AView, int& Key, Qt::KeyboardModifiers Shift);

  ItmBunkerBoundKeyView* FVessel;
  ItmBunkerBoundKeyView* FVesselDo;
  ItmBunkerBoundKeyView* FTotal;
  ItmBunkerBoundKeyView* FPrice;
  ItmBunkerBoundKeyView* FSupply;
};
