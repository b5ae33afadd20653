#pragma once

// The bunker simulator's "Bunker Price" grid: for each fuel the quantity, unit
// price and price of the opening stock (Start ROB), the supplies, the
// consumption and what remains, with a total price per kind, and the costing
// of consumed bunkers ("Average" or "FIFO"). Sixteen records, record r showing
// kind r div 4 and fuel r mod 4; the kind and total-price columns merge over
// the four records of a kind. The supply view's fuel check boxes reach this
// view as FilterTypes through the view model: hidden fuels' records are
// filtered out and the view's height follows the visible records. Each edit
// raises the whole item set with only the edited cell flagged; the view
// computes nothing.
//
// Every number column holds the largest figure of a voyage, a total of
// -9,999,999.99 in the workbook's decimals, in the font in use (and any wider
// figure it shows), so that no figure is cut: the view is never narrower than
// its columns need, and the window gives it that width.

#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include "tools/bunker/tmBunkerGrid.h"
#include "tools/bunker/tmBunkerGridView.h"
#include "tools/frame/tmToolFrame.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class TtmBunkerPriceFrame;
class TtmControlledTableView;
class TtmGridTableModel;
class TtmcxRadioButton;

class TtmBunkerPriceCustomView : public TtmGridView {
  Q_OBJECT
 public:
  explicit TtmBunkerPriceCustomView(QWidget* AParent = nullptr);

  TtmrBunkerSimulatorBunkerPriceViewItemSet ItemSet;
  TtmeBunkerSimulatorBunkerViewTypes FilterTypes;
  TtmViewChangeEvent<TtmrBunkerSimulatorBunkerPriceViewItemSet> OnChangeItemSet;
};

using TtmBunkerPriceGridView = TtmBunkerGridViewOf<TtmBunkerPriceCustomView, TtmBunkerPriceFrame>;

class TtmBunkerPriceView : public TtmBunkerPriceGridView {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 367;

  explicit TtmBunkerPriceView(QWidget* AParent = nullptr);

  void Refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class TtmBunkerPriceFrame : public QWidget {
  Q_OBJECT
 public:
  enum TColumn {
    kItemColumn,
    kFuelColumn,
    kQuantityColumn,
    kUnitPriceColumn,
    kPriceColumn,
    kTotalPriceColumn,
    kDepartureROBColumn,  // never shown
    kPortConsColumn       // never shown
  };

  explicit TtmBunkerPriceFrame(TtmBunkerPriceView* AView);

  void UpdateFrame();
  bool IsUpdating() const { return FGuard.IsFilling(); }
  // The view's height: the grid's visible records with the bands and both panels.
  int FullHeight() const;
  // The view's width: its columns, each as wide as its texts and the number
  // columns as the largest figure need, with the grid's frame; at least the
  // designed 367.
  int FullWidth() const;
  // The width of the largest figure a number column shows, with the cell's margins.
  int FigureWidth() const;
  // Lays out the frame AWidth wide, or as wide as its columns need, and gives
  // the view its height and that width.
  void Relayout(int AWidth);

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmcxRadioButton* AverageButton() const { return FAverage; }
  TtmcxRadioButton* FifoButton() const { return FFifo; }
  QLabel* Notice() const { return FNotice; }

 private:
  // The blank the grid keeps around a cell's text.
  static constexpr int kCellMargin = 8;
  const TtmrViewSet* CellOf(int ARecordIndex, int AItemIndex) const;
  // The least widths of the number columns: the largest figure's.
  std::function<int(int AItemIndex)> NumberColumnLeast() const;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue);
  void PriceModeClicked(bool AIsFifo);

  TtmBunkerPriceView* FView;
  TtmFrameGuard FGuard;
  TtmBunkerGridRows FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
  std::unique_ptr<TtmGridNegativeValueBlocker> FNegativeBlocker;
  std::unique_ptr<TtmGridDeleteCellController> FDeleteCell;
  QWidget* FTop;
  QLabel* FTitle;
  TtmcxRadioButton* FAverage;
  TtmcxRadioButton* FFifo;
  QWidget* FBottom;
  QLabel* FNotice;
  // The item and fuel label cells.
  std::array<TtmrViewSet, 4> FItemLabels;
  std::array<TtmrViewSet, 4> FFuelLabels;
};
