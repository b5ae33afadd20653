#include "ui/helpers/tmUserPause.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

// How often the pause is looked at (ms); its length does not depend on it.
constexpr int kUserPauseCheckInterval = 100;

bool IsPauseBreakingInput(QEvent::Type AType) {
  switch (AType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

TtmUserPause::TtmUserPause(QObject* parent) : QObject(parent), FTimer(new QTimer(this)) {
  FTimer->setInterval(kUserPauseCheckInterval);
  connect(FTimer, &QTimer::timeout, this, &TtmUserPause::Check);
}

TtmUserPause::~TtmUserPause() { Stop(); }

void TtmUserPause::Wait(std::function<void()> AStep) {
  FStep = std::move(AStep);
  if (!FIsFiltering && qApp) {
    qApp->installEventFilter(this);
    FIsFiltering = true;
  }
  // The request itself comes from the user's last input.
  NoteInput();
  FTimer->start();
}

void TtmUserPause::Cancel() {
  FStep = nullptr;
  Stop();
}

void TtmUserPause::Stop() {
  FTimer->stop();
  if (FIsFiltering && qApp) qApp->removeEventFilter(this);
  FIsFiltering = false;
}

bool TtmUserPause::IsUserBusy() {
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return true;
  // A cell editor is a child of its item view (the view itself, or its
  // viewport, holds the focus when no cell is edited).
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  for (const QWidget* w = focus->parentWidget(); w; w = w->parentWidget()) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) return focus != view->viewport();
    if (w->isWindow()) break;
  }
  return false;
}

bool TtmUserPause::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (IsPauseBreakingInput(AEvent->type())) {
    NoteInput();
    // Once the loop is back from this input (its handling can take a while),
    // the pause starts again from there.
    if (!FIsRestampQueued) {
      FIsRestampQueued = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            FIsRestampQueued = false;
            FQuiet.restart();
            FChecksSinceInput = 0;
          },
          Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(AWatched, AEvent);
}

void TtmUserPause::NoteInput() {
  FQuiet.restart();
  FChecksSinceInput = 0;
  ++FInputCount;
}

void TtmUserPause::Check() {
  if (!FStep) {
    Stop();
    return;
  }
  if (IsUserBusy()) {
    // The pause begins when the user is out of the editor, list or box.
    FQuiet.restart();
    FChecksSinceInput = 0;
    return;
  }
  ++FChecksSinceInput;
  if (FIsRunQueued || FChecksSinceInput < 2 || FQuiet.elapsed() < PauseMs) return;
  FIsRunQueued = true;
  const quint64 inputs = FInputCount;
  QMetaObject::invokeMethod(
      this,
      [this, inputs] {
        FIsRunQueued = false;
        if (!FStep || inputs != FInputCount || IsUserBusy()) return;
        const std::function<void()> step = std::move(FStep);
        FStep = nullptr;
        Stop();
        step();
      },
      Qt::QueuedConnection);
}
