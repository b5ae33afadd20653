/*
 * Shapes Qt's tooltips at two independent points: a proxy style answers the wake-up delay query,
 * and an application-wide event filter sets the display time on a widget just before its hint
 * appears.
 */
#include "ui/tips/tmHintStyle.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QToolBar>
#include <QWidget>

TtmHintForNoPause::TtmHintForNoPause(QStyle* ABase) : QProxyStyle(ABase) {}

int TtmHintForNoPause::styleHint(StyleHint AHint, const QStyleOption* AOption, const QWidget* AWidget,
                                 QStyleHintReturn* AReturn) const {
  if (AHint == QStyle::SH_ToolTip_WakeUpDelay && IsOnBar(AWidget)) return 0;
  return QProxyStyle::styleHint(AHint, AOption, AWidget, AReturn);
}

bool TtmHintForNoPause::IsOnBar(const QWidget* AWidget) {
  // The window itself is still tested before the walk ends, so a floating bar counts, but a dialog
  // owned by a bar's widget does not.
  for (const QWidget* w = AWidget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (qobject_cast<const QToolBar*>(w)) return true;
  return false;
}

void TtmHintForNoPause::Install() {
  QStyle* current = QApplication::style();
  if (qobject_cast<TtmHintForNoPause*>(current)) return;
  // A fresh copy of the style in use (a style given on the command line too).
  QApplication::setStyle(new TtmHintForNoPause(current ? QStyleFactory::create(current->name()) : nullptr));
}

TtmHintStyleController::TtmHintStyleController(QObject* AParent) : QObject(AParent) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

TtmHintStyleController::~TtmHintStyleController() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TtmHintStyleController::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Before the widget shows its hint, which it does for the time it carries.
  if (AEvent->type() == QEvent::ToolTip && AWatched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(AWatched);
    // A negative duration is Qt's mark for "not set". The value then stays on the widget, so a
    // later change of HintHidePause reaches only widgets that have not yet had a hint.
    if (widget->toolTipDuration() < 0) widget->setToolTipDuration(HintHidePause);
  }
  return QObject::eventFilter(AWatched, AEvent);
}
