#pragma once

// The bunker expense section of a sheet: for FO, DO, LSFO and LSDO the unit
// price, total consumption and total expense of the voyage in one 6 x 2 grid
// (Value1 for FO/LSFO, Value2 for DO/LSDO, a title column between them).
// Only the unit prices (rows 0 and 3) are typed in and focusable. A box marks
// an LS unit price the view model flags invalid; the cells' tips show the
// FIFO and average prices and the consumption or expense by voyage stage.

#include "sheetview/statistics/tmStatisticsSectionView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <array>
#include <memory>

class TtmBunkerExpenseFrame;
class TtmGridBoxer;
class TtmSectionGrid;
class TtmcxLabel;

class TtmBunkerExpenseView : public TtmStatisticsSectionView<TtmrBunkerExpenseViewSet, TtmBunkerExpenseFrame> {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseView(QWidget* parent = nullptr);
  ~TtmBunkerExpenseView() override;

  friend class TtmBunkerExpenseFrame;
};

// The hint and value texts of one cell's tip.
struct TtmrBunkerExpenseCellToolTip {
  QString Hint;
  QString Value;
};

// One grid under the title.
class TtmBunkerExpenseFrame : public TtmStatisticsSectionFrame<TtmBunkerExpenseView> {
  Q_OBJECT
 public:
  // Item indexes of the grid.
  static constexpr int kValue1 = 0;
  static constexpr int kTitle2 = 1;
  static constexpr int kValue2 = 2;

  explicit TtmBunkerExpenseFrame(TtmBunkerExpenseView* AView);
  ~TtmBunkerExpenseFrame() override;

  TtmSectionGrid* Grid() const { return FGrid; }
  const TtmGridBoxer& LsfoBoxer() const { return *FLsfoBoxer; }
  const TtmGridBoxer& LsdoBoxer() const { return *FLsdoBoxer; }
  // The tip of a value cell (Value1 or Value2).
  TtmrBunkerExpenseCellToolTip CellToolTip(int ARecordIndex, int AItemIndex) const;

 protected:
  // The LS price boxes and the cells' tips follow the refilled grid.
  void Reloaded() override;

 private:
  void UpdateCellToolTips();

  TtmSectionGrid* FGrid;
  QList<TtmcxLabel*> FFuelLabels;
  std::unique_ptr<TtmGridBoxer> FLsfoBoxer;
  std::unique_ptr<TtmGridBoxer> FLsdoBoxer;
  std::array<TtmrBunkerExpenseCellToolTip, 6> FFoCellToolTips;
  std::array<TtmrBunkerExpenseCellToolTip, 6> FDoCellToolTips;
};
