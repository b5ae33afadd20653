#pragma once

#include <QPushButton>

// A dialog button as the small dialogs want it: Enter or Return on the focused
// button clicks it, and no button ever becomes the dialog's default, so Enter
// in an edit field never closes the dialog behind the field's back.
class TtmDialogButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TtmDialogButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
