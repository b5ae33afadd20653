#pragma once

#include "ui/controls/mvcxFocusControl.h"

#include <QPlainTextEdit>
#include <QPointer>

class TmvcxEditorToolTip;

// The maker's multi-line editor. It hands the focus to its neighbours at the
// ends of its text: Left with the caret at 0 and Right with the caret after
// the last character move the focus and the key is handled as usual
// afterwards; Up at 0 and Down at the end move it and the editor does not see
// the key; Enter follows the Enter rule (next editor, else mvRight). A target
// is used only when it can take the focus.
class TmvcxMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TmvcxMemo(QWidget* parent = nullptr);

  TFocusControl& FocusControl() { return FFocusControl; }
  // Only held for the windows that set it; the memo calls nothing of it.
  QPointer<TmvcxEditorToolTip> ForEditorToolTip;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TFocusControl FFocusControl;
};
