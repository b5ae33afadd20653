/*
 * Moves the focus to a neighbouring control, drives a tip window from the mouse and keeps a
 * control disabled under the wait cursor for a scope. MoveOnEnter hands its choice to TryFocus,
 * which tests the target at that moment.
 */
#include "ui/controls/mvcxFocusControl.h"

#include "ui/controls/mvToolTips.h"

#include <QGuiApplication>

TFocusControl::TFocusControl(bool withEnterRule) {
  if (withEnterRule) FOnEnter = std::make_unique<TFocusControlOnEnter>();
}

bool TFocusControl::TryFocus(QWidget* target) {
  if (!target || !target->isVisible() || !target->isEnabled() ||
      target->focusPolicy() == Qt::NoFocus) {
    return false;
  }
  target->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TFocusControl::MoveOnEnter() const {
  if (!FOnEnter || !FOnEnter->GoToNextEditOnEnter) return false;
  // A set mvNextEditor wins even when it is hidden or disabled: the result is then False and
  // mvRight is not tried.
  QWidget* target = FOnEnter->mvNextEditor ? FOnEnter->mvNextEditor.data() : mvRight.data();
  return TryFocus(target);
}

void TmvToolTipLink::MouseMoved() const {
  if (ToolTips && !ToolTipsText.isEmpty()) ToolTips->ShowToolTips(ToolTipsText, Qt::black);
}

void TmvToolTipLink::MouseLeft() const {
  if (ToolTips) ToolTips->HideToolTips();
}

TmvHourGlassScope::TmvHourGlassScope(QWidget* control) : FControl(control) {
  if (FControl) FControl->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TmvHourGlassScope::~TmvHourGlassScope() {
  QGuiApplication::restoreOverrideCursor();
  if (FControl) FControl->setEnabled(true);
}
