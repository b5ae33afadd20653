#include "ui/port/tmCoordinates.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortListTable.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

TtmTypedKeyHold::TtmTypedKeyHold(QWidget* AWindow, std::function<bool(const QWidget*)> AIsFirstReceiver)
    : FIsFirstReceiver(std::move(AIsFirstReceiver)) {
  Watch(AWindow);
  qApp->installEventFilter(this);
}

TtmTypedKeyHold::~TtmTypedKeyHold() { Stop(); }

void TtmTypedKeyHold::Watch(QWidget* AWindow) {
  if (AWindow) FWindows << QPointer<QWidget>(AWindow->window());
}

bool TtmTypedKeyHold::IsWatched(const QWidget* AWindow) const {
  return std::any_of(FWindows.cbegin(), FWindows.cend(), [AWindow](const QPointer<QWidget>& w) { return w == AWindow; });
}

bool TtmTypedKeyHold::IsWatchedHandle(const QWindow* AWindow) const {
  return AWindow && std::any_of(FWindows.cbegin(), FWindows.cend(), [AWindow](const QPointer<QWidget>& w) {
           return w && w->windowHandle() == AWindow;
         });
}

void TtmTypedKeyHold::Stop() {
  if (FIsHolding) qApp->removeEventFilter(this);
  FIsHolding = false;
}

bool TtmTypedKeyHold::eventFilter(QObject* AWatched, QEvent* AEvent) {
  const QEvent::Type type = AEvent->type();
  if (type == QEvent::MouseButtonPress && FIsHolding && OnClick &&
      IsWatchedHandle(qobject_cast<const QWindow*>(AWatched))) {
    // The call may end this hold: nothing of it is touched afterwards.
    const std::function<bool()> onClick = OnClick;
    if (onClick()) return false;
    AEvent->accept();
    return true;
  }
  if (!FIsHolding || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
    return QObject::eventFilter(AWatched, AEvent);
  auto* widget = qobject_cast<QWidget*>(AWatched);
  if (!widget || !IsWatched(widget->window())) return QObject::eventFilter(AWatched, AEvent);
  // A key goes first to the focused widget (in a window not yet active: to
  // the window's focus widget); an unused one then passes on to the parents,
  // where it is the same key again: the digit that started the hold comes by
  // so, and is not taken twice.
  const bool isFirstReceiver = widget == QApplication::focusWidget() || widget == widget->window()->focusWidget() ||
                               (FIsFirstReceiver && FIsFirstReceiver(widget));
  if (type == QEvent::KeyPress && isFirstReceiver) {
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    FKeys.append({key->key(), key->modifiers(), key->text()});
  }
  // No short-cut of the windows takes a held key either.
  AEvent->accept();
  return true;
}

void TtmTypedKeyHold::ReplayInto(QWidget* AWindow) {
  Stop();
  const QList<TtmTypedKey> keys = std::exchange(FKeys, {});
  const QPointer<QWidget> window(AWindow);
  for (const TtmTypedKey& key : keys) {
    // Enter or Escape among them may have ended the window.
    if (!window || !window->isVisible()) return;
    QWidget* focus = QApplication::focusWidget();
    QPointer<QWidget> target =
        focus && window->isAncestorOf(focus) ? focus : (window->focusWidget() ? window->focusWidget() : window.data());
    QKeyEvent press(QEvent::KeyPress, key.Key, key.Modifiers, key.Text);
    QCoreApplication::sendEvent(target, &press);
    if (!target || !window || !window->isVisible()) return;
    QKeyEvent release(QEvent::KeyRelease, key.Key, key.Modifiers, key.Text);
    QCoreApplication::sendEvent(target, &release);
  }
}

namespace {

// Hands the keys of a hold to the dialog once it has the keyboard: on the turn
// after it became the active window, when its first field has the focus and
// the caret after the digit that opened it. A dialog the window system has not
// handed the keyboard by the time the program stops waiting for it gets them
// then, so that no key stays held while the user sees the dialog.
class THandOver : public QObject {
 public:
  THandOver(QDialog* AForm, TtmTypedKeyHold* AHold) : FForm(AForm), FHold(AHold) {
    FHold->Watch(FForm);
    FForm->installEventFilter(this);
    QTimer::singleShot(TtmExecModalBackend::kOnScreenWait, this, [this] {
      if (FHold->IsHolding() && FForm->isVisible()) FHold->ReplayInto(FForm);
    });
  }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    const QEvent::Type type = AEvent->type();
    if (AWatched == FForm && (type == QEvent::WindowActivate || type == QEvent::Show)) {
      QTimer::singleShot(0, this, [this] { HandOverWhenItHasTheKeyboard(); });
    }
    return false;
  }

 private:
  void HandOverWhenItHasTheKeyboard() {
    if (!FHold->IsHolding() || !FForm->isVisible() || QApplication::activeWindow() != FForm) return;
    FHold->ReplayInto(FForm);
  }

  QDialog* FForm;
  TtmTypedKeyHold* FHold;
};

}  // namespace

TtmCoordinates::TtmCoordinates(QObject* parent) : QObject(parent) {}

int TtmCoordinates::ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput, TtmTypedKeyHold* AHold) {
  int result = QDialog::Rejected;
  {
    TSetCoordinatesForm form;
    // Above the point: the frame, title bar included, ends 20 pixels over it.
    TtmViewUtils::SetFrameAbove(&form, QPoint(APoint.x(), APoint.y() - 20));
    if (!AInput.isNull()) {
      form.CoordinateEdit()->StartInput(AInput);
    } else {
      form.SelectTimeZoneMinutes(mvUtils::HoursMinutesToMinutes(AInitData.TimeZone));
      form.CoordinateEdit()->SetLatitude(AInitData.Latitude);
      form.CoordinateEdit()->SetLongitude(AInitData.Longitude);
    }
    // Keys typed ahead are held until the dialog has the keyboard, also those
    // the window system sends meanwhile to the window the dialog blocks.
    std::unique_ptr<THandOver> handOver;
    if (AHold && AHold->IsHolding()) {
      handOver = std::make_unique<THandOver>(&form, AHold);
      TtmModalBackend::HoldInputUntilItHasTheKeyboard(form);
    }
    if (OnBeforeShow) OnBeforeShow(form);
    // Through the one modal entry: above every other window of the program
    // while it shows, as every modal window, and counted in the modal level.
    result = TtmModalBackend::Execute(form);
    if (result == QDialog::Accepted) {
      if (PTD) {
        FResult = PTD->GetPort(form.SelectedTimeGap(), form.CoordinateEdit()->GetLongitude(),
                               form.CoordinateEdit()->GetLatitude());
      } else {
        // Without a port table no record can be built: the input is dropped
        // rather than answering OK with a stale result.
        TtmLog::Warn(QStringLiteral("No port table for the coordinates"), QStringLiteral("TtmCoordinates"));
        result = QDialog::Rejected;
      }
    }
  }
  return result;
}
