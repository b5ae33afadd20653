/*
 * Holds the copied cargo rows and formats in a base class and leaves drawing, focus and the port
 * boxes to a frame with a controlled grid. Data comes in through SetFormats, ClearItems, AddItem
 * and SetDataSet and becomes visible with Refresh. Focus and key handling go to both the grid view
 * base and the frame's controller, which have to be kept in step.
 */
#include "sheetview/cargo/tmCargoView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/cargo/tmCargoFrame.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tips/tmToolTips.h"

namespace C = tmCargoColumn;

TtmCargoCustomView::TtmCargoCustomView(QWidget* parent) : TtmGridView(parent) { DataSet.Init(); }

// On False AItem is left as the caller passed it. The negative test has to come before the cast,
// which would turn -1 into a huge index.
bool TtmCargoCustomView::GetItem(int ARecordIndex, TtmrCargoViewItem& AItem) const {
  if (ARecordIndex < 0 || ARecordIndex >= ItemCount()) return false;
  AItem = FItemList[size_t(ARecordIndex)];
  return true;
}

void TtmCargoCustomView::SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) {
  CurrencyFormat = ACurrencyFormat;
  EditFormat = AEditFormat;
  DecimalPlace = ADecimalPlace;
}

TtmCargoView::TtmCargoView(QWidget* parent) : TtmCargoCustomView(parent) {
  // Created before anything that may resize the view, because resizeEvent uses FFrame without a
  // check.
  FFrame = new TtmCargoFrame(this);
  // Focus given to the view lands on the grid inside the frame.
  setFocusProxy(FFrame->Grid());
  resize(FFrame->minimumWidth(), 0);
  FFrame->FitView();
}

TtmCargoView::~TtmCargoView() = default;

void TtmCargoView::SetPTD(ItmPortListTable* APortList, ItmPortViewTable* APortNames) {
  // Stored first: the frame's SetPTD is handed no tables, so the view must already hold the new
  // ones.
  FPortList = APortList;
  FPortNames = APortNames;
  FFrame->SetPTD();
}

void TtmCargoView::SetParentForListBox(QWidget* AParent) {
  FFrame->PortListBox()->SetParentForListBox(AParent);
  // Without a parent the list box stays in its present widget; it ends up hidden in either case.
  if (AParent) FFrame->PortListBox()->setParent(AParent);
  FFrame->PortListBox()->hide();
}

TtmToolTips* TtmCargoView::ToolTips() const { return FToolTips; }

void TtmCargoView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->SetToolTips(AToolTips);
}

void TtmCargoView::Refresh() {
  TtmCargoCustomView::Refresh();
  TtmLog::Debug("Refresh CargoView (%d)", {RefreshSequence()}, QStringLiteral("TtmCargoView"));
  FFrame->UpdateFrame(false);
}

void TtmCargoView::RefreshCurrencyFormat() { FFrame->UpdateFrame(true); }

void TtmCargoView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  // Key is passed by reference, so the controller receives it as the base class left it.
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  FFrame->Controller().TryFocus(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmCargoView::GetFocusedRecordIndex() const { return FFrame->Controller().FocusedRecordIndex(); }
int TtmCargoView::GetFocusedItemIndex() const { return FFrame->Controller().FocusedItemIndex(); }
int TtmCargoView::GetColumnCount() const { return FFrame->Grid()->ItemCount(); }
int TtmCargoView::GetRowCount() const { return FFrame->Grid()->RecordCount(); }

// The focused cell comes from the controller and replaces what the base class filled in.
// SetGridPoint is the counterpart: a point with record 2 and item 3 focuses that cell again.
TtmrGridCellPoint TtmCargoView::GetGridPoint() {
  TtmrGridCellPoint point = TtmGridView::GetGridPoint();
  point.FRecordIndex = GetFocusedRecordIndex();
  point.FItemIndex = GetFocusedItemIndex();
  point.FGridIndex = -1;
  return point;
}

void TtmCargoView::SetGridPoint(const TtmrGridCellPoint& APoint) {
  TtmGridView::SetGridPoint(APoint);
  FFrame->Controller().TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
}

// The handler is kept in two places; setting only one would leave the other with the previous
// handler.
void TtmCargoView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) {
  TtmGridView::SetOnBoundKey(AHandler);
  FFrame->Controller().OnBoundKey = AHandler;
}

void TtmCargoView::ScrollChanged(bool& AUseWheelEvent) {
  TtmControlledTableView* grid = FFrame->Grid();
  // Only a scroll without the wheel during an edit needs work: the open value is posted and passed
  // on before the focus is set again.
  if (AUseWheelEvent || !grid->IsEditing()) return;
  grid->clearSelection();
  grid->PostEditValue();
  TtmViewUtils::UpdateChangedGridValue(grid);
  FFrame->Controller().TryFocus();
}

void TtmCargoView::ShowFocusLoadingPortBox(int ARecordIndex) { FFrame->ShowPortBox(ARecordIndex, C::LoadingPort); }
void TtmCargoView::ShowFocusDischargingPortBox(int ARecordIndex) {
  FFrame->ShowPortBox(ARecordIndex, C::DischargingPort);
}
void TtmCargoView::HideFocusPortBox() { FFrame->HidePortBox(); }

// The column is tested first, and GetItem rejects a focused row outside the list, so on False
// ACargoItem is unchanged.
bool TtmCargoView::GetFocusLoadingPortItem(TtmrCargoViewItem& ACargoItem) const {
  return GetFocusedItemIndex() == C::LoadingPort && GetItem(GetFocusedRecordIndex(), ACargoItem);
}

bool TtmCargoView::GetFocusDischargingPortItem(TtmrCargoViewItem& ACargoItem) const {
  return GetFocusedItemIndex() == C::DischargingPort && GetItem(GetFocusedRecordIndex(), ACargoItem);
}

void TtmCargoView::resizeEvent(QResizeEvent* event) {
  TtmCargoCustomView::resizeEvent(event);
  FFrame->setGeometry(rect());
  // Called after the frame has its new geometry, so the handler can rely on it.
  if (OnResize) OnResize();
}
