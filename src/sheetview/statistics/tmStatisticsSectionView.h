#pragma once

// The shape the three statistic sections of a sheet share (operation expense,
// bunker expense, result): a grid view holding its section's view set, which
// an edit raises whole through OnChangeDataSet with only the edited cell
// marked changed (the view never changes its own data), and a frame child
// that fills the view and holds the section's grids.
//
// The frame's primary grid is the one the keyboard enters: focusing the view
// focuses it, a key arriving from another grid goes to it, and it reports the
// focused cell, the grid size and the bound keys. A cell point names its grid
// by the grid's place among the frame's grids (-1 for a single grid); the
// primary grid answers while it has the focus, else the other grid does.
//
// The frame (a TtmStatisticsSectionFrame) lays out the title and the grids,
// reloads them from the view set and tells the view when one of its grids
// takes the focus; it offers FitView(), the view's least size for its grids.
//
// The view lies beside the other statistic views in one row of the sheet
// (ItmRowFittingView): it is designed as wide as its grids and its least size,
// and needs what its grids' figures need now; the window shares the row's
// width out by these and the frame follows the view's width, however narrow.
// Grids side by side share the frame's width by their figures too, so that a
// figure is never cut while a neighbour has room to spare.

#include "common/runtime/tmLog.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "sheetview/tmSectionViewIntf.h"
#include "ui/tmView.h"

#include <QList>
#include <QPointer>
#include <QSize>

class TtmToolTips;

template <typename TView>
class TtmStatisticsSectionFrame;

template <typename TSet, typename TFrame>
class TtmStatisticsSectionView : public TtmGridView, public ItmSectionView<TSet>, public ItmRowFittingView {
 public:
  TSet DataSet;
  TtmViewChangeEvent<TSet> OnChangeDataSet;

  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    CurrencyFormat = ACurrencyFormat;
    EditFormat = AEditFormat;
    DecimalPlace = ADecimalPlace;
  }
  void SetDataSet(const TSet& ADataSet) override { DataSet = ADataSet; }
  TSet GetDataSet() const override { return DataSet; }
  // Refills the grids from the view set.
  void Refresh() override {
    TtmGridView::Refresh();
    TtmLog::Debug("Refresh %s (%d)", {FName.mid(3), RefreshSequence()}, FName);
    FFrame->UpdateFrame(false);
  }
  // Applies new formats without refilling the grids.
  void RefreshCurrencyFormat() { FFrame->UpdateFrame(true); }

  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips) {
    FToolTips = AToolTips;
    FFrame->SetToolTips(AToolTips);
  }
  TFrame* Frame() const { return FFrame; }

  // ItmRowFittingView
  int DesignedWidth() const override {
    int width = 0;
    for (const TtmSectionGrid* grid : FFrame->Grids()) width += grid->PreferredWidth();
    return qMax(width, FMinimumWidth);
  }
  int NeededWidth() const override {
    int width = 0;
    for (const TtmSectionGrid* grid : FFrame->Grids()) width += grid->NeededWidth();
    return width;
  }

  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override {
    TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
    Primary()->Controller.TryFocus(Key, Shift, ARecordIndex, AItemIndex);
  }
  int GetFocusedRecordIndex() const override { return Primary()->Controller.FocusedRecordIndex(); }
  int GetFocusedItemIndex() const override { return Primary()->Controller.FocusedItemIndex(); }
  int GetColumnCount() const override { return Primary()->Grid()->ItemCount(); }
  int GetRowCount() const override { return Primary()->Grid()->RecordCount(); }
  TtmrGridCellPoint GetGridPoint() override {
    TtmrGridCellPoint point = TtmGridView::GetGridPoint();
    const QList<TtmSectionGrid*> grids = FFrame->Grids();
    TtmSectionGrid* grid = Primary();
    if (!grid->Controller.IsFocused()) {
      for (TtmSectionGrid* other : grids) {
        if (other != grid) {
          grid = other;
          break;
        }
      }
    }
    point.FRecordIndex = grid->Controller.FocusedRecordIndex();
    point.FItemIndex = grid->Controller.FocusedItemIndex();
    point.FGridIndex = grids.size() > 1 ? int(grids.indexOf(grid)) : -1;
    return point;
  }
  void SetGridPoint(const TtmrGridCellPoint& APoint) override {
    TtmGridView::SetGridPoint(APoint);
    const QList<TtmSectionGrid*> grids = FFrame->Grids();
    TtmSectionGrid* grid = grids.value(APoint.FGridIndex, Primary());
    grid->Controller.TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
  }
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override {
    TtmGridView::SetOnBoundKey(AHandler);
    Primary()->Controller.OnBoundKey = AHandler;
  }
  // A scroll of the window commits the open edits (not for the wheel itself).
  void ScrollChanged(bool& AUseWheelEvent) {
    if (AUseWheelEvent) return;
    for (TtmSectionGrid* grid : FFrame->Grids()) grid->EndEditing();
  }

 protected:
  // AName: the view's class name, which its refreshes are logged under.
  TtmStatisticsSectionView(const QString& AName, QWidget* parent) : TtmGridView(parent), FName(AName) {
    DataSet.Init();
  }
  // Called once by the view's constructor with its frame (a child of the
  // view): the view takes its least size and focuses the primary grid. The
  // frame keeps the least height only: its width is the view's, which the
  // window fits to the row's figures.
  void SetFrame(TFrame* AFrame, QSize AMinimumSize) {
    FFrame = AFrame;
    FMinimumWidth = AMinimumSize.width();
    FFrame->setMinimumHeight(AMinimumSize.height());
    setFocusProxy(Primary()->Grid());
    resize(AMinimumSize);
    FFrame->FitView();
  }
  void resizeEvent(QResizeEvent* event) override {
    TtmGridView::resizeEvent(event);
    if (FFrame) FFrame->setGeometry(rect());
  }

 private:
  TtmSectionGrid* Primary() const { return FFrame->PrimaryGrid(); }

  QString FName;
  TFrame* FFrame = nullptr;
  int FMinimumWidth = 0;
  QPointer<TtmToolTips> FToolTips;

  // The frame tells the view when one of its grids takes the focus.
  template <typename TView>
  friend class TtmStatisticsSectionFrame;
};

// The frame of a statistic section view: the title panel above the grids
// (one grid across the width, two side by side), the reload of every grid
// from the view set, and the view's focus notification when a grid takes the
// focus or is clicked (not while the frame reloads).
template <typename TView>
class TtmStatisticsSectionFrame : public QWidget {
 public:
  TtmcxLabel* Title() const { return FTitle; }
  bool IsUpdating() const { return FIsUpdating; }
  // The grids in the order cell points count them, and the one the keyboard enters.
  QList<TtmSectionGrid*> Grids() const { return FGrids; }
  TtmSectionGrid* PrimaryGrid() const { return FPrimaryGrid; }
  void SetToolTips(TtmToolTips* AToolTips) {
    FTitle->ToolTips = AToolTips;
    for (TtmSectionGrid* grid : FGrids) grid->SetToolTips(AToolTips);
  }
  // Refills the grids (unless only the currency format changed) and gives
  // them the view's currency format.
  void UpdateFrame(bool AUpdateOnlyCurrencyFormat) {
    FIsUpdating = true;
    if (!AUpdateOnlyCurrencyFormat) {
      for (TtmSectionGrid* grid : FGrids) grid->Reload();
      Reloaded();
    }
    for (TtmSectionGrid* grid : FGrids) grid->SetCurrencyFormat(FView->CurrencyFormat);
    // Grids side by side share the width by the figures they show now.
    PlaceGrids();
    FIsUpdating = false;
  }
  // The view's size for the grids and the title: its designed width, the
  // first grid's height under the title.
  void FitView() {
    FView->resize(qMax(FView->width(), FView->DesignedWidth()),
                  qMax(FGrids.first()->GridHeight() + FTopPanel->height(), minimumHeight()));
  }

 protected:
  explicit TtmStatisticsSectionFrame(TView* AView) : QWidget(AView), FView(AView) {}
  // Called once by the frame's constructor with its grids.
  void SetGrids(const QList<TtmSectionGrid*>& AGrids, TtmSectionGrid* APrimaryGrid) {
    FGrids = AGrids;
    FPrimaryGrid = APrimaryGrid;
    for (TtmSectionGrid* grid : FGrids) {
      grid->Controller.OnGridFocusChangedEvent = [this](int, int) { NotifyFocus(); };
      QObject::connect(grid, &TtmSectionGrid::CellClicked, this, [this] { NotifyFocus(); });
    }
  }
  // What a frame shows beside its grids, brought up to date after a refill.
  virtual void Reloaded() {}
  // What a frame lays over its grids, placed again after the grids were.
  virtual void GridsPlaced() {}
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    PlaceGrids();
  }

  TView* FView;
  QWidget* FTopPanel = nullptr;
  TtmcxLabel* FTitle = nullptr;

 private:
  // The title across the top; under it one grid across the width, or two side
  // by side, each at least as wide as its figures need.
  void PlaceGrids() {
    // Not before the frame has made its title and grids.
    if (!FTopPanel || FGrids.isEmpty()) return;
    FTopPanel->setGeometry(0, 0, width(), kTitleHeight);
    if (FGrids.size() == 1) {
      FGrids[0]->setGeometry(0, kTitleHeight, width(), FGrids[0]->GridHeight());
    } else if (FGrids.size() == 2) {
      TtmPlaceSideBySide(FGrids[0], FGrids[1], kTitleHeight, width());
    }
    GridsPlaced();
  }

  void NotifyFocus() {
    if (FIsUpdating) return;
    for (TtmSectionGrid* grid : FGrids) {
      if (grid->Grid()->hasFocus()) {
        FView->NotifyFocus();
        return;
      }
    }
  }

  static constexpr int kTitleHeight = 25;

  QList<TtmSectionGrid*> FGrids;
  TtmSectionGrid* FPrimaryGrid = nullptr;
  bool FIsUpdating = false;
};
