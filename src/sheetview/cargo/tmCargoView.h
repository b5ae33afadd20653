#pragma once

// The cargo section of a sheet: one grid row per cargo (account, cargo name,
// loading and discharging port, quantity and unit, freight, term, revenue,
// the three commissions and the liner-term cost), the totals line under it
// and six row buttons over it. The view shows the rows its presenter copied
// in and hands every edit back as a whole row through its events; it never
// changes its rows itself. The port cells search the port table; liner term,
// find port, port information and cargo history are raised as events for the
// window to open its windows.

#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <QPointer>

#include <vector>

class ItmPortListTable;
class ItmPortViewTable;
class TtmCargoFrame;
class TtmToolTips;

// What the cargo presenter needs of its view; presenters are tested against it
// without widgets.
class ItmCargoView {
 public:
  virtual ~ItmCargoView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void ClearItems() = 0;
  virtual void AddItem(const TtmrCargoViewItem& AItem) = 0;
  virtual int ItemCount() const = 0;
  virtual void SetDataSet(const TtmrCargoResultViewSet& ADataSet) = 0;
  virtual int GetMinItemCount() const = 0;
  virtual void Refresh() = 0;
};

class TtmCargoCustomView : public TtmGridView, public ItmCargoView {
  Q_OBJECT
 public:
  explicit TtmCargoCustomView(QWidget* parent = nullptr);

  TtmrCargoResultViewSet DataSet;
  int MinItemCount = 0;
  int MaxItemCount = 0;
  TtmGridViewAddEvent OnAddItem;
  TtmGridViewDeleteEvent OnDeleteItem;
  TtmGridViewClearEvent OnClearItem;
  TtmGridViewInsertEvent OnInsertItem;
  TtmGridViewMoveEvent OnMoveUpItem;
  TtmGridViewMoveEvent OnMoveDownItem;
  TtmViewChangeEvent<TtmrCargoViewItem> OnChangeItem;
  TtmGridViewClearAllEvent OnClearItems;

  // Appends a copy.
  void AddItem(const TtmrCargoViewItem& AItem) override { FItemList.push_back(AItem); }
  void ClearItems() override { FItemList.clear(); }
  // A copy of the row; False outside 0 .. count - 1.
  bool GetItem(int ARecordIndex, TtmrCargoViewItem& AItem) const;
  int ItemCount() const override { return int(FItemList.size()); }
  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetDataSet(const TtmrCargoResultViewSet& ADataSet) override { DataSet = ADataSet; }
  int GetMinItemCount() const override { return MinItemCount; }
  void Refresh() override { TtmGridView::Refresh(); }
  virtual void RefreshCurrencyFormat() {}

 protected:
  std::vector<TtmrCargoViewItem> FItemList;
};

class TtmCargoView : public TtmCargoCustomView {
  Q_OBJECT
 public:
  explicit TtmCargoView(QWidget* parent = nullptr);
  ~TtmCargoView() override;

  TtmNotifyCargoItemEvent OnLinerTermClick;
  TtmNotifyCargoItemEvent OnLoadingPortInfoClick;
  TtmNotifyCargoItemEvent OnDischargingPortInfoClick;
  TtmNotifyCargoItemEvent OnLoadingPortFindClick;
  TtmNotifyCargoItemEvent OnDischargingPortFindClick;
  TtmNotifyCargoItemEvent OnCargoHistoryClick;
  TtmDischargingPortCanChange OnDischargingPortCanChange;
  std::function<void()> OnResize;

  TtmCargoFrame* Frame() const { return FFrame; }
  // The port table: its sorted list for the drop-down list and the
  // coordinates, its display names for the port cells.
  void SetPTD(ItmPortListTable* APortList, ItmPortViewTable* APortNames);
  ItmPortViewTable* PTD() const { return FPortNames; }
  ItmPortListTable* PortList() const { return FPortList; }
  void SetParentForListBox(QWidget* AParent);
  TtmToolTips* ToolTips() const;
  void SetToolTips(TtmToolTips* AToolTips);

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

  // The box around a row's port cell (hidden for an invalid row).
  void ShowFocusLoadingPortBox(int ARecordIndex);
  void ShowFocusDischargingPortBox(int ARecordIndex);
  void HideFocusPortBox();
  // The focused row when its port column is focused.
  bool GetFocusLoadingPortItem(TtmrCargoViewItem& ACargoItem) const;
  bool GetFocusDischargingPortItem(TtmrCargoViewItem& ACargoItem) const;

  friend class TtmCargoFrame;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TtmCargoFrame* FFrame;
  ItmPortListTable* FPortList = nullptr;
  ItmPortViewTable* FPortNames = nullptr;
  QPointer<TtmToolTips> FToolTips;
};
