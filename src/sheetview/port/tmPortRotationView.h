#pragma once

// The port rotation section of a sheet: one grid row per port line, a totals
// row and a toolbar under the grid. It shows exactly the rows and the section
// set the presenter gives it and turns every user action into an event; it
// never changes the sheet itself. The frame (tmPortRotationFrame.h) does the
// work; the view holds the data, the limits, the events and the shared
// components (port table, tool tips, list-box parent).

#include "sheetview/port/tmPortRotationPresenter.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmView.h"

#include <QPointer>

#include <vector>

class QAction;
class ItmPortListTable;
class TtmPortRotationFrame;
class TtmToolTips;

using TtmNotifyPortItemEvent = std::function<void(const TtmrPortViewItem& PortItem)>;

class TtmPortRotationCustomView : public TtmGridView, public ItmPortRotationView {
  Q_OBJECT
 public:
  explicit TtmPortRotationCustomView(QWidget* parent = nullptr);

  // The sheet has enough ports for Get Distance but its distances are not valid.
  bool IsRequiredGetDistance = false;
  TtmrPortResultViewSet DataSet;
  // The workbook window sets 6 and 22; 0 when not set.
  int MinItemCount = 0;
  int MaxItemCount = 0;
  // Actions of the window the two toolbar labels execute (not owned).
  QPointer<QAction> GetDistanceAction;
  QPointer<QAction> ToDistanceAction;

  TtmGridViewAddEvent OnAddItem;
  TtmGridViewDeleteEvent OnDeleteItem;
  TtmGridViewClearEvent OnClearItem;
  TtmViewChangeEvent<TtmrPortViewItem> OnChangeItem;
  TtmGridViewClearAllEvent OnClearItems;
  TtmGridViewInsertEvent OnInsertItem;
  TtmGridViewMoveEvent OnMoveUpItem;
  TtmGridViewMoveEvent OnMoveDownItem;
  TtmViewChangeEvent<TtmrPortResultViewSet> OnChangeDataSet;

  void AddItem(const TtmrPortViewItem& AItem) override { FItems.push_back(AItem); }
  void ClearItems() override { FItems.clear(); }
  // False (Item untouched) for an index outside the list.
  bool GetItem(int ARecordIndex, TtmrPortViewItem& Item) const;
  int ItemCount() const { return int(FItems.size()); }
  // The stored row, nullptr outside the list.
  const TtmrPortViewItem* ItemAt(int ARecordIndex) const;

  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetDataSet(const TtmrPortResultViewSet& ADataSet) override { DataSet = ADataSet; }
  void SetIsRequiredGetDistance(bool AValue) override { IsRequiredGetDistance = AValue; }
  void Refresh() override { TtmGridView::Refresh(); }

 private:
  std::vector<TtmrPortViewItem> FItems;
};

class TtmPortRotationView : public TtmPortRotationCustomView {
  Q_OBJECT
 public:
  explicit TtmPortRotationView(QWidget* parent = nullptr);
  ~TtmPortRotationView() override;

  TtmPortRotationFrame* Frame() const { return FFrame; }

  // The port table: the list box and the coordinates dialog read its port
  // list, the rows their display names (neither owned).
  ItmPortListTable* PTD() const { return FPTD; }
  ItmPortViewTable* PortViewTable() const { return FPortViewTable; }
  void SetPTD(ItmPortListTable* APTD, ItmPortViewTable* APortViewTable);
  TtmToolTips* ToolTips() const { return FToolTips; }
  void SetToolTips(TtmToolTips* AToolTips);
  QWidget* ParentForListBox() const { return FParentForListBox; }
  void SetParentForListBox(QWidget* AParent);

  TtmNotifyPortItemEvent OnLDRateClick;
  TtmNotifyPortItemEvent OnPortChargeClick;
  TtmNotifyPortItemEvent OnLoadingDischargingCargoClick;
  TtmNotifyPortItemEvent OnPortInfoClick;
  TtmNotifyPortItemEvent OnFindPortClick;
  TtmNotifyPortItemEvent OnCanalCalcClick;
  std::function<void()> OnResize;

  void Refresh() override;
  void RefreshCurrencyFormat();
  void EnableToDistance();
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  int GetFocusedRecordIndex() const override;
  int GetFocusedItemIndex() const override;
  int GetColumnCount() const override;
  int GetRowCount() const override;
  TtmrGridCellPoint GetGridPoint() override;
  void SetGridPoint(const TtmrGridCellPoint& APoint) override;
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override;
  void SetFocus();
  void ScrollChanged(bool& AUseWheelEvent);
  void ShowFocusPortBox(int ARecordIndex);
  void HideFocusPortBox();
  bool GetFocusPortItem(TtmrPortViewItem& Item) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TtmPortRotationFrame;
  TtmPortRotationFrame* FFrame;
  ItmPortListTable* FPTD = nullptr;
  ItmPortViewTable* FPortViewTable = nullptr;
  QPointer<TtmToolTips> FToolTips;
  QPointer<QWidget> FParentForListBox;
};
