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

#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include "tools/bunker/tmBunkerGrid.h"
#include "tools/bunker/tmBunkerGridView.h"
#include "tools/frame/tmToolFrame.h"

#include <array>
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
  void Relayout(int AWidth);

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmcxRadioButton* AverageButton() const { return FAverage; }
  TtmcxRadioButton* FifoButton() const { return FFifo; }
  QLabel* Notice() const { return FNotice; }

 private:
  const TtmrViewSet* CellOf(int ARecordIndex, int AItemIndex) const;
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
