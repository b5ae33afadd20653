#pragma once

// The operation expense section of a sheet: twelve expense figures in two
// one-column grids under the title "Operation Expense". Grid 2 is the
// primary grid; only C.E.V., ILOHC, Ballast Bonus and Routing Service are
// typed in. Brokerage, Bunker Expense and Others carry a small calculator
// button over their cell that opens their window; C.E.V. has its own button
// for the C/E/V window. An edit raises OnChangeDataSet with the whole set and
// only that cell marked changed.

#include "sheetview/tmSectionViewIntf.h"
#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QPointer>

class TtmOperationExpenseFrame;
class TtmSectionGrid;
class TtmToolTips;
class TtmcxButton;
class TtmcxLabel;

class TtmOperationExpenseCustomView : public TtmGridView, public ItmSectionView<TtmrOperationExpenseViewSet> {
  Q_OBJECT
 public:
  explicit TtmOperationExpenseCustomView(QWidget* parent = nullptr);
  TtmrOperationExpenseViewSet DataSet;
  TtmViewChangeEvent<TtmrOperationExpenseViewSet> OnChangeDataSet;

  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetDataSet(const TtmrOperationExpenseViewSet& ADataSet) override { DataSet = ADataSet; }
  TtmrOperationExpenseViewSet GetDataSet() const override { return DataSet; }
  void Refresh() override { TtmGridView::Refresh(); }
  virtual void RefreshCurrencyFormat() {}
};

class TtmOperationExpenseView : public TtmOperationExpenseCustomView, public ItmRowFittingView {
  Q_OBJECT
 public:
  explicit TtmOperationExpenseView(QWidget* parent = nullptr);
  ~TtmOperationExpenseView() override;

  // ItmRowFittingView
  int DesignedWidth() const override;
  int NeededWidth() const override;

  TtmButtonIconClickEvent OnBrokerageExpenseClick;
  TtmButtonIconClickEvent OnBunkerExpenseDetailClick;
  TtmButtonIconClickEvent OnOtherExpenseClick;
  TtmButtonIconClickEvent OnCEVClick;
  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips);
  TtmOperationExpenseFrame* Frame() const { return FFrame; }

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

  friend class TtmOperationExpenseFrame;

 private:
  void resizeEvent(QResizeEvent* event) override;

  TtmOperationExpenseFrame* FFrame;
  QPointer<TtmToolTips> FToolTips;
};

class TtmOperationExpenseFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmOperationExpenseFrame(TtmOperationExpenseView* AView);

  TtmSectionGrid* Grid1() const { return FGrid1; }
  TtmSectionGrid* Grid2() const { return FGrid2; }
  TtmcxLabel* Title() const { return FTitle; }
  TtmcxButton* BrokerageButton() const { return FBrokerageButton; }
  TtmcxButton* BunkerExpenseButton() const { return FBunkerExpenseButton; }
  TtmcxButton* OthersButton() const { return FOthersButton; }
  TtmcxButton* CEVButton() const { return FCEVButton; }
  bool IsUpdating() const { return FIsUpdating; }
  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  void FitView();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TtmcxButton* CellButton(TtmSectionGrid* AGrid);
  void PlaceButtons();
  void NotifyFocus();
  void RaiseClick(const TtmButtonIconClickEvent& AEvent, TtmcxLabel* ALabel);
  void CEVClick();

  TtmOperationExpenseView* FView;
  QWidget* FTopPanel;
  TtmcxLabel* FTitle = nullptr;
  TtmSectionGrid* FGrid1;
  TtmSectionGrid* FGrid2;
  TtmcxButton* FBrokerageButton;
  TtmcxButton* FBunkerExpenseButton;
  TtmcxButton* FOthersButton;
  TtmcxButton* FCEVButton;
  bool FIsUpdating = false;
};
