#include "ui/controls/mvcxMemo.h"

#include <QKeyEvent>
#include <QTextCursor>

TmvcxMemo::TmvcxMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TmvcxMemo::keyPressEvent(QKeyEvent* event) {
  const TFocusControl& focus = FFocusControl;
  const int caret = textCursor().position();
  const bool atStart = caret == 0;
  const bool atEnd = caret == document()->characterCount() - 1;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Once the focus has left, the line break would land in the memo the
      // user has just left: the key ends here.
      if (focus.MoveOnEnter()) {
        event->accept();
        return;
      }
      break;
    case Qt::Key_Left:
      if (atStart) TFocusControl::TryFocus(focus.mvLeft);
      break;
    case Qt::Key_Right:
      if (atEnd) TFocusControl::TryFocus(focus.mvRight);
      break;
    case Qt::Key_Up:
      if (atStart) {
        TFocusControl::TryFocus(focus.mvUp);
        event->accept();
        return;
      }
      break;
    case Qt::Key_Down:
      if (atEnd) {
        TFocusControl::TryFocus(focus.mvDown);
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QPlainTextEdit::keyPressEvent(event);
}
