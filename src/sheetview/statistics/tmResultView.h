#pragma once

// The result section of a sheet: the daily hire and add commission the user
// types, and what the sheet calculated from them (net hire, C/Base, revenue,
// expenses, profit), in two one-column grids under the title "Result". Only
// the first two cells of grid 1 are editable; an edit raises OnChangeDataSet
// with the whole set and only that cell marked changed. The view never
// changes its own data.

#include "sheetview/tmSectionViewIntf.h"
#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QPointer>

class TtmResultFrame;
class TtmSectionGrid;
class TtmToolTips;
class TtmcxButton;
class TtmcxLabel;

class TtmResultCustomView : public TtmGridView, public ItmSectionView<TtmrResultViewSet> {
  Q_OBJECT
 public:
  explicit TtmResultCustomView(QWidget* parent = nullptr);
  TtmrResultViewSet DataSet;
  TtmViewChangeEvent<TtmrResultViewSet> OnChangeDataSet;

  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetDataSet(const TtmrResultViewSet& ADataSet) override { DataSet = ADataSet; }
  TtmrResultViewSet GetDataSet() const override { return DataSet; }
  void Refresh() override { TtmGridView::Refresh(); }
  // Applies new formats without refilling the grids.
  virtual void RefreshCurrencyFormat() {}
};

class TtmResultView : public TtmResultCustomView, public ItmRowFittingView {
  Q_OBJECT
 public:
  explicit TtmResultView(QWidget* parent = nullptr);
  ~TtmResultView() override;

  // ItmRowFittingView
  int DesignedWidth() const override;
  int NeededWidth() const override;

  TtmButtonIconClickEvent OnCBaseClick;
  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips);
  TtmResultFrame* Frame() const { return FFrame; }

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
  // A scroll of the window: open edits are committed (not for the wheel).
  void ScrollChanged(bool& AUseWheelEvent);

  friend class TtmResultFrame;

 private:
  void resizeEvent(QResizeEvent* event) override;

  TtmResultFrame* FFrame;
  QPointer<TtmToolTips> FToolTips;
};

// Two labelled grids under the title; grid 1 holds the hire rows and C/Base.
class TtmResultFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmResultFrame(TtmResultView* AView);

  TtmSectionGrid* Grid1() const { return FGrid1; }
  TtmSectionGrid* Grid2() const { return FGrid2; }
  TtmcxLabel* Title() const { return FTitle; }
  TtmcxButton* CbaseButton() const { return FCbaseButton; }
  bool IsUpdating() const { return FIsUpdating; }
  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  // The view's size for the grids and title.
  void FitView();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void NotifyFocus();
  void CbaseClick();

  TtmResultView* FView;
  QWidget* FTopPanel;
  TtmcxLabel* FTitle = nullptr;
  TtmSectionGrid* FGrid1;
  TtmSectionGrid* FGrid2;
  TtmcxButton* FCbaseButton;
  bool FIsUpdating = false;
};
