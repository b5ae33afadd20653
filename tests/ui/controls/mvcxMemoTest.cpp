#include "ui/controls/mvcxMemo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <map>

namespace {

// A shown window with a memo holding "ab\ncd" (caret positions 0 to 5) and a
// target on each side.
class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 260);
    left->setGeometry(0, 80, 80, 20);
    right->setGeometry(300, 80, 80, 20);
    up->setGeometry(150, 0, 80, 20);
    down->setGeometry(150, 220, 80, 20);
    next->setGeometry(300, 220, 80, 20);
    memo->setGeometry(120, 40, 160, 120);
    TFocusControl& focus = memo->FocusControl();
    focus.mvLeft = left;
    focus.mvRight = right;
    focus.mvUp = up;
    focus.mvDown = down;
    memo->setPlainText("ab\ncd");
    window.show();
    memo->setFocus();
  }
  void PutCaret(int position) {
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
  }
  int Caret() const { return memo->textCursor().position(); }

  QWidget window;
  TmvcxMemo* memo = new TmvcxMemo(&window);
  QLineEdit* left = new QLineEdit(&window);
  QLineEdit* right = new QLineEdit(&window);
  QLineEdit* up = new QLineEdit(&window);
  QLineEdit* down = new QLineEdit(&window);
  QLineEdit* next = new QLineEdit(&window);
};

TEST_F(MemoTest, ArrowsLeaveOnlyAtTheEndsOfTheText) {
  struct Case {
    const char* Name;
    int Caret;
    Qt::Key Key;
    int CaretAfter;      // where the memo's caret stands afterwards
    const char* Target;  // nullptr: the memo keeps the focus
  };
  // "ab\ncd": 0 is before "a", 3 before "c" (second line), 5 after "d".
  const Case cases[] = {
      {"Up at the first character", 0, Qt::Key_Up, 0, "up"},
      {"Up on the second line", 4, Qt::Key_Up, 1, nullptr},
      {"Down after the last character", 5, Qt::Key_Down, 5, "down"},
      {"Down on the first line", 1, Qt::Key_Down, 4, nullptr},
      {"Left at 0", 0, Qt::Key_Left, 0, "left"},
      {"Left inside", 4, Qt::Key_Left, 3, nullptr},
      {"Right at the end", 5, Qt::Key_Right, 5, "right"},
      {"Right inside", 1, Qt::Key_Right, 2, nullptr},
  };
  const std::map<std::string, QWidget*> targets{
      {"left", left}, {"right", right}, {"up", up}, {"down", down}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PutCaret(c.Caret);
    QTest::keyClick(memo, c.Key);
    EXPECT_EQ(window.focusWidget(), c.Target ? targets.at(c.Target) : memo);
    EXPECT_EQ(Caret(), c.CaretAfter);
    EXPECT_EQ(memo->toPlainText(), "ab\ncd");
  }
}

TEST_F(MemoTest, ATargetThatCannotTakeTheFocusLeavesItInTheMemo) {
  up->setEnabled(false);
  down->hide();
  PutCaret(0);
  QTest::keyClick(memo, Qt::Key_Up);
  EXPECT_EQ(window.focusWidget(), memo);
  PutCaret(5);
  QTest::keyClick(memo, Qt::Key_Down);
  EXPECT_EQ(window.focusWidget(), memo);
}

TEST_F(MemoTest, EnterFollowsTheEnterRule) {
  // Without the rule Enter breaks the line.
  PutCaret(2);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), memo);
  EXPECT_EQ(memo->toPlainText(), "ab\n\ncd");

  // With the rule and no next editor: to mvRight, and the memo is unchanged.
  memo->setPlainText("ab\ncd");
  memo->FocusControl().FocusControlOnEnter()->GoToNextEditOnEnter = true;
  PutCaret(2);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), right);
  EXPECT_EQ(memo->toPlainText(), "ab\ncd");

  // With a next editor: there.
  memo->FocusControl().FocusControlOnEnter()->mvNextEditor = next;
  PutCaret(2);
  QTest::keyClick(memo, Qt::Key_Enter);
  EXPECT_EQ(window.focusWidget(), next);
}

}  // namespace
