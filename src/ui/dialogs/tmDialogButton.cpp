/*
 * A push button that opts out of being a dialog's default and turns plain Enter or Return, keypad
 * included, into its own click.
 */
#include "ui/dialogs/tmDialogButton.h"

#include <QKeyEvent>

TtmDialogButton::TtmDialogButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
  setAutoDefault(false);
  setDefault(false);
}

void TtmDialogButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Accepting keeps the key from travelling on to the dialog.
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
