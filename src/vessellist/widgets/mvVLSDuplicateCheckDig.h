#pragma once

// TVLSDuplicateCheckDigForm: the question asked while old vessel files are
// imported and a vessel carries the name of one already listed. Its four
// buttons close it with OK and leave the answer: 1 "Ignore", 2 "Ignore All",
// 3 "Copy", 4 "Copy All". Closing it by the title bar gives Cancel and leaves
// the answer 0. It stays above other windows.

#include "ui/tmForm.h"

#include <QString>

class QLabel;
class QPushButton;

class TVLSDuplicateCheckDigForm : public TtmForm {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 449;
  static constexpr int kClientHeight = 149;

  explicit TVLSDuplicateCheckDigForm(QWidget* AParent = nullptr);

  // 0 until one of the four buttons closed the dialog.
  int Answer = 0;

  void SetTitle(const QString& AText);
  void SetBodyTitle(const QString& AText);
  const QString& Title() const { return FTitle; }
  const QString& BodyTitle() const { return FBodyTitle; }
  QLabel* BodyLabel() const { return FlblBodyTitle; }

 private:
  QPushButton* AddAnswerButton(const QString& ACaption, int AAnswer);

  QString FTitle;
  QString FBodyTitle;
  QLabel* FlblBodyTitle = nullptr;
};
