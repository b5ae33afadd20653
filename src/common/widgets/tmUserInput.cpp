#include "common/widgets/tmUserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

bool TtmUserInput::HandOnClick(const QPointF& AGlobal, Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers) {
  QWidget* target = QApplication::widgetAt(AGlobal.toPoint());
  if (!target) return false;
  QWidget* window = target->window();
  const QPointer<QWindow> handle = window->windowHandle();
  if (!handle) return false;
  if (!window->isActiveWindow() && !QApplication::activeModalWidget()) {
    window->activateWindow();
    window->raise();
  }
  // Through the window, as the window system's click comes: the window finds
  // the widget under the point, passes the press on to it (a modal window
  // blocks it there) and the release to the widget that took the press.
  const QPointF local = handle->mapFromGlobal(AGlobal.toPoint());
  QMouseEvent press(QEvent::MouseButtonPress, local, local, AGlobal, AButton, AButton, AModifiers);
  QCoreApplication::sendEvent(handle, &press);
  if (!handle) return true;
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, AGlobal, AButton, Qt::NoButton, AModifiers);
  QCoreApplication::sendEvent(handle, &release);
  return true;
}
