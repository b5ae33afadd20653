#pragma once

// The bunker simulator's "ROB & Supply" grid: per port of the voyage the leg
// (port, (S)ECA marker, weather factor, speed, days) and, for each of the four
// fuels, the stock on arrival, the supply (quantity, unit price, price), the
// stock on departure and the consumption at sea and in port. Each port takes
// four consecutive records (record r: port r div 4, fuel r mod 4); the leg
// columns merge over a port's records. The fuel check boxes above the grid
// filter the fuel records (at least one stays checked) and raise the choice;
// six day totals stand below. Each edit raises one copy of the port's row with
// only the edited cell flagged; the view computes nothing.

#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include "tools/bunker/tmBunkerGrid.h"
#include "tools/bunker/tmBunkerGridView.h"
#include "tools/frame/tmToolFrame.h"

#include <QList>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class ItmPortViewTable;
class QLabel;
class QLineEdit;
class TtmBunkerSupplyFrame;
class TtmControlledTableView;
class TtmcxCheckbox;

class TtmBunkerSupplyCustomView : public TtmGridView {
  Q_OBJECT
 public:
  explicit TtmBunkerSupplyCustomView(QWidget* AParent = nullptr);

  TtmrBunkerSimulatorBunkerSupplyTotalViewSet TotalSet;
  TtmeBunkerSimulatorBunkerViewTypes FilterTypes;
  TtmViewChangeEvent<TtmrBunkerSimulatorBunkerSupplyViewItem> OnChangeItem;
  TtmViewChangeEvent<TtmeBunkerSimulatorBunkerViewTypes> OnChangeFilter;

  // The row list, owned by the view.
  void AddItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) { FItems.push_back(AItem); }
  void ClearItems() { FItems.clear(); }
  // A copy of the row; False for an index outside the list.
  bool GetItem(int ARecordIndex, TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) const;
  int ItemCount() const { return int(FItems.size()); }
  const TtmrBunkerSimulatorBunkerSupplyViewItem* ItemAt(int AIndex) const {
    return AIndex >= 0 && AIndex < ItemCount() ? &FItems[size_t(AIndex)] : nullptr;
  }

 private:
  std::vector<TtmrBunkerSimulatorBunkerSupplyViewItem> FItems;
};

using TtmBunkerSupplyGridView = TtmBunkerGridViewOf<TtmBunkerSupplyCustomView, TtmBunkerSupplyFrame>;

class TtmBunkerSupplyView : public TtmBunkerSupplyGridView {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 715;

  explicit TtmBunkerSupplyView(QWidget* AParent = nullptr);

  // The width it keeps: 715, or wider where its day totals need more room
  // for the ordinary voyage's longest figure in their font.
  int DesignWidth() const;

  // The port table the port names are shown through (not owned).
  ItmPortViewTable* PTD = nullptr;
  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips);

  void Refresh() override;
  // The same refresh, the port column keeping the texts it shows.
  void RefreshExceptPort();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<TtmToolTips> FToolTips;
};

// The supply grid's model: the (S)ECA marker column shows its picture.
class TtmBunkerSupplyTableModel : public TtmGridTableModel {
 public:
  using TtmGridTableModel::TtmGridTableModel;
  std::function<QVariant(int ARecordIndex)> OnGetMarker;
  QVariant data(const QModelIndex& index, int role) const override;
};

class TtmBunkerSupplyFrame : public QWidget {
  Q_OBJECT
 public:
  enum TColumn {
    kPortColumn,
    kMarkerColumn,
    kWeatherFactorColumn,
    kSpeedColumn,
    kDaysColumn,
    kFuelColumn,
    kArrivalROBColumn,
    kSupplyQuantityColumn,
    kSupplyUnitPriceColumn,
    kSupplyPriceColumn,
    kDepartureROBColumn,
    kSeaConsColumn,
    kPortConsColumn
  };

  explicit TtmBunkerSupplyFrame(TtmBunkerSupplyView* AView);

  void UpdateFrame(bool AIsExceptPort);
  bool IsUpdating() const { return FGuard.IsFilling(); }
  void Relayout(int AWidth, int AHeight);
  // The width the line of day totals takes.
  int TotalsWidth() const;

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmGridToolTipController& ToolTipController() { return FToolTipController; }
  TtmcxCheckbox* FuelBox(TtmeBunkerSimulatorBunkerViewType AFuel) const { return FBoxes[size_t(AFuel)]; }
  // The six day totals: sea, margin sea, port idle, port work, margin port idle, margin port work.
  QLineEdit* TotalEdit(int AIndex) const { return FTotals[size_t(AIndex)]; }
  // The (S)ECA marker's hint for a record.
  TtmrGridToolTipCellHint MarkerHint(int ARecordIndex) const;
  // The text of the (S)ECA marker hint for a kind ("SecaPort", ...).
  static QString MarkerHintText(const QString& APortLsType);

 private:
  const TtmrViewSet* CellOf(int ARecordIndex, int AItemIndex) const;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue);
  void FuelBoxClicked(TtmeBunkerSimulatorBunkerViewType AFuel);
  void Scrolled();
  void BuildPanels();

  TtmBunkerSupplyView* FView;
  TtmFrameGuard FGuard;
  TtmBunkerGridRows FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridToolTipController FToolTipController;
  TtmBunkerSupplyTableModel* FModel;
  TtmControlledTableView* FGrid;
  std::unique_ptr<TtmGridNegativeValueBlocker> FNegativeBlocker;
  std::unique_ptr<TtmGridDeleteCellController> FDeleteCell;
  QWidget* FTop = nullptr;
  QLabel* FTitle = nullptr;
  std::array<TtmcxCheckbox*, 4> FBoxes{};
  QWidget* FBottom = nullptr;
  QList<QLabel*> FTotalLabels;
  std::array<QLineEdit*, 6> FTotals{};
  int FTotalWidth = 44;
  // What the port column shows per row (kept by a refresh except the port).
  std::vector<TtmrViewSet> FPortTexts;
  std::array<TtmrViewSet, 4> FFuelLabels;
};
