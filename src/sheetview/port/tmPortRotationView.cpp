/*
 * Implements the port rotation view as a thin shell around a frame that holds the grid, the port
 * list box, the coordinates and the time zone box. The custom view keeps the items, totals and
 * formats; the derived view forwards tables, focus, scrolling and sizing to the frame. Focus
 * questions are answered by the frame's controller, so the focused row and column are not stored a
 * second time here. Calls that override the base class run the base version first and the frame's
 * part after it.
 */
#include "sheetview/port/tmPortRotationView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmViewUtils.h"

namespace C = tmPortColumn;

TtmPortRotationCustomView::TtmPortRotationCustomView(QWidget* parent) : TtmGridView(parent) { DataSet.Init(); }

// Gives the caller a copy that stays valid after the list changes. On a bad index Item keeps its
// old content, so the result must be checked.
bool TtmPortRotationCustomView::GetItem(int ARecordIndex, TtmrPortViewItem& Item) const {
  const TtmrPortViewItem* item = ItemAt(ARecordIndex);
  if (!item) return false;
  Item = *item;
  return true;
}

// The pointer refers to the view's own list and must not be kept across a change of the items.
// Negative indexes, such as -1 for no focused row, give nullptr.
const TtmrPortViewItem* TtmPortRotationCustomView::ItemAt(int ARecordIndex) const {
  if (ARecordIndex < 0 || ARecordIndex >= ItemCount()) return nullptr;
  return &FItems[size_t(ARecordIndex)];
}

// Only stores the formats; the grid is not updated until a later refresh.
void TtmPortRotationCustomView::SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat,
                                           int ADecimalPlace) {
  CurrencyFormat = ACurrencyFormat;
  EditFormat = AEditFormat;
  DecimalPlace = ADecimalPlace;
}

TtmPortRotationView::TtmPortRotationView(QWidget* parent) : TtmPortRotationCustomView(parent) {
  // Must come first: the lines below and resizeEvent use the frame without a null check.
  FFrame = new TtmPortRotationFrame(this);
  setFocusProxy(FFrame->Grid());
  resize(TtmPortRotationFrame::kMinWidth, TtmPortRotationFrame::kMinHeight);
  FFrame->FitView();
}

TtmPortRotationView::~TtmPortRotationView() = default;

void TtmPortRotationView::SetPTD(ItmPortListTable* APTD, ItmPortViewTable* APortViewTable) {
  // The two tables serve different users: the list table feeds the port list box and the
  // coordinates, the view table gives the model its display names. Replace them together so that
  // both sides speak of the same ports.
  FPTD = APTD;
  FPortViewTable = APortViewTable;
  FFrame->PortListBox()->SetPTD(APTD);
  FFrame->Coordinates()->PTD = APTD;
  FFrame->Model()->PTD = APortViewTable;
}

void TtmPortRotationView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->SetToolTips(AToolTips);
}

void TtmPortRotationView::SetParentForListBox(QWidget* AParent) {
  FParentForListBox = AParent;
  FFrame->PortListBox()->SetParentForListBox(AParent);
  // Skipped for null, because setParent(nullptr) would detach the list box from its present parent
  // and leave it without an owner.
  if (AParent) FFrame->PortListBox()->setParent(AParent);
}

void TtmPortRotationView::Refresh() {
  TtmPortRotationCustomView::Refresh();
  TtmLog::Debug("Refresh PortRotataionView(%d)", {RefreshSequence()}, QStringLiteral("TtmPortRotationView"));
  FFrame->UpdateFrame(false);
}

void TtmPortRotationView::RefreshCurrencyFormat() { FFrame->UpdateFrame(true); }

void TtmPortRotationView::EnableToDistance() { FFrame->ToDistanceLabel()->setEnabled(true); }

void TtmPortRotationView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  // Key is passed by reference to both calls, so a change made by the base class is what the
  // controller sees.
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  FFrame->Controller().TryFocus(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmPortRotationView::GetFocusedRecordIndex() const { return FFrame->Controller().FocusedRecordIndex(); }
int TtmPortRotationView::GetFocusedItemIndex() const { return FFrame->Controller().FocusedItemIndex(); }
int TtmPortRotationView::GetColumnCount() const { return FFrame->Grid()->ItemCount(); }
int TtmPortRotationView::GetRowCount() const { return FFrame->Grid()->RecordCount(); }

TtmrGridCellPoint TtmPortRotationView::GetGridPoint() {
  TtmrGridCellPoint point = TtmGridView::GetGridPoint();
  // The base class fills the rest of the point; row and column are then overwritten with the
  // controller's focus. SetGridPoint takes the same two fields to restore it.
  point.FRecordIndex = FFrame->Controller().FocusedRecordIndex();
  point.FItemIndex = FFrame->Controller().FocusedItemIndex();
  return point;
}

void TtmPortRotationView::SetGridPoint(const TtmrGridCellPoint& APoint) {
  TtmGridView::SetGridPoint(APoint);
  FFrame->Controller().TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
}

void TtmPortRotationView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) {
  // The frame's controller first handles Tab into the zone box, then passes
  // every other key to this handler.
  TtmGridView::SetOnBoundKey(std::move(AHandler));
}

void TtmPortRotationView::SetFocus() {
  TtmGridView::SetFocus();
  FFrame->Grid()->setFocus();
}

void TtmPortRotationView::ScrollChanged(bool& AUseWheelEvent) {
  // The flag works both ways: true on entry means the wheel event is already taken, and true on
  // return claims it here.
  if (AUseWheelEvent) return;
  // While the zone box has the focus the wheel event is claimed, and an open grid edit is left
  // alone.
  if (FFrame->TimeZoneBox()->hasFocus()) {
    AUseWheelEvent = true;
    return;
  }
  TtmControlledTableView* grid = FFrame->Grid();
  if (!grid->IsEditing()) return;
  // The typed text is posted before the grid's changed value is passed on; the other order would
  // miss the latest input. The controller takes the focus back last.
  grid->PostEditValue();
  TtmViewUtils::UpdateChangedGridValue(grid);
  FFrame->Controller().TryFocus();
}

void TtmPortRotationView::ShowFocusPortBox(int ARecordIndex) {
  // An index outside the rows, for example -1, hides the box, so callers need not test for a
  // missing focus.
  if (ARecordIndex >= 0 && ARecordIndex < FFrame->Grid()->RecordCount()) {
    FFrame->Boxer()->ShowBox(ARecordIndex, C::PortName);
  } else {
    FFrame->Boxer()->HideBox();
  }
}

void TtmPortRotationView::HideFocusPortBox() { FFrame->Boxer()->HideBox(); }

bool TtmPortRotationView::GetFocusPortItem(TtmrPortViewItem& Item) const {
  // Counts as a port item only when the focus is in the port name column. With no valid row
  // GetItem returns false and leaves Item unchanged.
  if (FFrame->Controller().FocusedItemIndex() != C::PortName) return false;
  return GetItem(FFrame->Controller().FocusedRecordIndex(), Item);
}

void TtmPortRotationView::resizeEvent(QResizeEvent* event) {
  TtmPortRotationCustomView::resizeEvent(event);
  FFrame->setGeometry(rect());
  // Called after the frame has its new size, so a handler sees the final layout. The handler is
  // optional.
  if (OnResize) OnResize();
}
