#pragma once

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmModalBackend.h"
#include "common/widgets/tmUserInput.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <deque>
#include <functional>

namespace tmtest {

// A modal backend for tests: each dialog that would be shown modally is
// recorded and handed to the next scripted step, whose answer becomes the
// dialog's result; a dialog without a step is rejected. In place for its own
// lifetime.
class ScriptedModalBackend : public TtmModalBackend {
 public:
  using Step = std::function<int(QDialog&)>;

  ScriptedModalBackend() : previous_(SetCurrent(this)) {}
  ~ScriptedModalBackend() override { SetCurrent(previous_); }
  ScriptedModalBackend(const ScriptedModalBackend&) = delete;
  ScriptedModalBackend& operator=(const ScriptedModalBackend&) = delete;

  // The next dialog runs the step.
  void Then(Step step) { steps_.push_back(std::move(step)); }
  // The next dialog answers the result.
  void ThenAnswer(int result) {
    Then([result](QDialog&) { return result; });
  }

  // The next dialog has its visible button with this caption clicked and
  // answers the result the click left on the dialog.
  void ThenPress(const QString& caption) {
    Then([caption](QDialog& dialog) { return Press(dialog, caption); });
  }

  // Clicks the dialog's visible button with this caption; answers the
  // dialog's result afterwards (-1 when there is no such button).
  static int Press(QDialog& dialog, const QString& caption) {
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
      if (button->text() == caption && !button->isHidden()) {
        button->click();
        return dialog.result();
      }
    }
    return -1;
  }

  int ExecModal(QDialog& dialog) override {
    // The step acts as the user does with the dialog up, taking the keyboard
    // and seen.
    TtmUserInput::MarkTakesInput(dialog);
    TtmUserInput::Instance().MarkSeen(dialog);
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    const QVariant text = dialog.property(mvUtilsForUI::kMessageTextProperty);
    Shown << (box ? box->text() : text.isValid() ? text.toString() : dialog.windowTitle());
    if (steps_.empty()) return QDialog::Rejected;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step(dialog);
  }

  // The text (message boxes, also those carrying their text in the message
  // text property) or window title of every dialog shown, in order.
  QStringList Shown;

 private:
  TtmModalBackend* previous_;
  std::deque<Step> steps_;
};

}  // namespace tmtest
