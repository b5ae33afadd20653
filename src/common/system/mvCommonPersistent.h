#pragma once

#include <QString>

// The "Do not show again." check box of the message box component: whether it
// is offered, its caption and whether the user ticked it.
class TDoNotShowAgainOption {
 public:
  TDoNotShowAgainOption();

  bool Enabled = false;
  bool Checked = false;

  const QString& Caption() const { return caption_; }
  // An empty or all-blank caption becomes "Do not show again.".
  void SetCaption(const QString& caption);

 private:
  QString caption_;
};
