/*
 * Implements the base of the content views and of the grid views. Each grid view takes a unique
 * index, under which its name is registered for cell points until it is destroyed. Focus
 * notifications are queued through TtmMessage, with one flag holding them to a single pending call
 * per view.
 */
#include "ui/tmView.h"

#include "common/runtime/tmMessage.h"
#include "common/runtime/tmTimeUtils.h"

namespace {
// Grows with each grid view and is not reused, so an old cell point cannot match a newer view.
std::int32_t g_nextGridViewIndex = 0;
}

TtmView::TtmView(QWidget* parent) : QWidget(parent) {
  if (minimumWidth() > 0) resize(minimumWidth(), height());
  if (minimumHeight() > 0) resize(width(), minimumHeight());
}

void TtmView::Refresh() { ++FRefreshSequence; }

void TtmView::InitFocus() {
  if (isVisible() && isEnabled()) setFocus();
}

TtmGridView::TtmGridView(QWidget* parent) : TtmView(parent), FGridViewIndex(g_nextGridViewIndex++) {}

TtmGridView::~TtmGridView() {
  // A queued call still holds this object, so it must be withdrawn before the view is gone.
  if (FIsNotifiedOnFocus) TtmMessage::Cancel(this, &TtmGridView::DoNotifyFocus);
  TtmGridViewNames::Unregister(FGridViewIndex);
}

QString TtmGridView::DateFormat() const {
  return FDateFormat.isEmpty() ? TtmTimeUtils::GetSystemDateTimeFormat() : FDateFormat;
}

void TtmGridView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) { FOnBoundKey = std::move(AHandler); }

TtmrGridCellPoint TtmGridView::GetGridPoint() {
  // Registered on each request, so that a name set or changed after construction is picked up.
  TtmGridViewNames::Register(FGridViewIndex, objectName());
  TtmrGridCellPoint point;
  point.Init(FGridViewIndex, -1, -1, -1);
  return point;
}

void TtmGridView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  Q_UNUSED(Key);
  Q_UNUSED(Shift);
  Q_UNUSED(ARecordIndex);
  Q_UNUSED(AItemIndex);
  NotifyFocus();
}

void TtmGridView::SetFocus() {
  setFocus();
  NotifyFocus();
}

void TtmGridView::NotifyFocus() {
  if (FIsNotifiedOnFocus) return;
  FIsNotifiedOnFocus = true;
  TtmMessage::Notify(this, &TtmGridView::DoNotifyFocus);
}

void TtmGridView::DoNotifyFocus(const QVariant&) {
  // Cleared before the handler runs, so that a focus change made inside OnFocus can queue a new
  // notification.
  FIsNotifiedOnFocus = false;
  if (OnFocus) OnFocus(this);
}
