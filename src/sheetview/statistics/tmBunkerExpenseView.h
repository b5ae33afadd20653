#pragma once

// The bunker expense section of a sheet: for FO, DO, LSFO and LSDO the unit
// price, total consumption and total expense of the voyage in one 6 x 2 grid
// (Value1 for FO/LSFO, Value2 for DO/LSDO, a title column between them).
// Only the unit prices (rows 0 and 3) are typed in and focusable. A box marks
// an LS unit price the view model flags invalid; the cells' tips show the
// FIFO and average prices and the consumption or expense by voyage stage.

#include "sheetview/tmSectionViewIntf.h"
#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QPointer>

#include <array>
#include <memory>

class TtmBunkerExpenseFrame;
class TtmGridBoxer;
class TtmSectionGrid;
class TtmToolTips;
class TtmcxLabel;

class TtmBunkerExpenseCustomView : public TtmGridView, public ItmSectionView<TtmrBunkerExpenseViewSet> {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseCustomView(QWidget* parent = nullptr);
  TtmrBunkerExpenseViewSet DataSet;
  TtmViewChangeEvent<TtmrBunkerExpenseViewSet> OnChangeDataSet;

  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetDataSet(const TtmrBunkerExpenseViewSet& ADataSet) override { DataSet = ADataSet; }
  TtmrBunkerExpenseViewSet GetDataSet() const override { return DataSet; }
  void Refresh() override { TtmGridView::Refresh(); }
  virtual void RefreshCurrencyFormat() {}
};

class TtmBunkerExpenseView : public TtmBunkerExpenseCustomView, public ItmRowFittingView {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseView(QWidget* parent = nullptr);
  ~TtmBunkerExpenseView() override;

  // ItmRowFittingView
  int DesignedWidth() const override;
  int NeededWidth() const override;

  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips);
  TtmBunkerExpenseFrame* Frame() const { return FFrame; }

  void Refresh() override;
  void RefreshCurrencyFormat() override;
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  int GetFocusedRecordIndex() const override;
  int GetFocusedItemIndex() const override;
  int GetColumnCount() const override;
  int GetRowCount() const override;
  TtmrGridCellPoint GetGridPoint() override;
  void SetGridPoint(const TtmrGridCellPoint& APoint) override;
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override;
  void ScrollChanged(bool& AUseWheelEvent);

  friend class TtmBunkerExpenseFrame;

 private:
  void resizeEvent(QResizeEvent* event) override;

  TtmBunkerExpenseFrame* FFrame;
  QPointer<TtmToolTips> FToolTips;
};

// The hint and value texts of one cell's tip.
struct TtmrBunkerExpenseCellToolTip {
  QString Hint;
  QString Value;
};

class TtmBunkerExpenseFrame : public QWidget {
  Q_OBJECT
 public:
  // Item indexes of the grid.
  static constexpr int kValue1 = 0;
  static constexpr int kTitle2 = 1;
  static constexpr int kValue2 = 2;

  explicit TtmBunkerExpenseFrame(TtmBunkerExpenseView* AView);
  ~TtmBunkerExpenseFrame() override;

  TtmSectionGrid* Grid() const { return FGrid; }
  TtmcxLabel* Title() const { return FTitle; }
  const TtmGridBoxer& LsfoBoxer() const { return *FLsfoBoxer; }
  const TtmGridBoxer& LsdoBoxer() const { return *FLsdoBoxer; }
  // The tip of a value cell (Value1 or Value2).
  TtmrBunkerExpenseCellToolTip CellToolTip(int ARecordIndex, int AItemIndex) const;
  bool IsUpdating() const { return FIsUpdating; }
  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  void FitView();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void NotifyFocus();
  void UpdateCellToolTips();

  TtmBunkerExpenseView* FView;
  QWidget* FTopPanel;
  TtmcxLabel* FTitle = nullptr;
  TtmSectionGrid* FGrid;
  QList<TtmcxLabel*> FFuelLabels;
  std::unique_ptr<TtmGridBoxer> FLsfoBoxer;
  std::unique_ptr<TtmGridBoxer> FLsdoBoxer;
  std::array<TtmrBunkerExpenseCellToolTip, 6> FFoCellToolTips;
  std::array<TtmrBunkerExpenseCellToolTip, 6> FDoCellToolTips;
  bool FIsUpdating = false;
};
