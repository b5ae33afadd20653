/*
 * Checks the keyboard, mouse and blinking behaviour of the edit, combo box, button, label and
 * image controls. The focus tests share a fixture that places one control between four target
 * edits and links them, after which key presses must move the focus or leave it alone. The number
 * edit is tested by typing, by pasting and by setting its text directly, because these take
 * different ways through its rules. Blinking is stepped by calling the tick methods, and enter,
 * leave and mouse move events are mostly sent by hand, so the results depend on neither time nor
 * the real pointer.
 */
#include "ui/controls/mvToolTips.h"
#include "ui/controls/mvcxControls.h"
#include "ui/controls/mvcxEdits.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace {

// A shown window with the control under test and a target on each side.
class FocusTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 200);
    left->setGeometry(0, 0, 80, 20);
    right->setGeometry(300, 0, 80, 20);
    up->setGeometry(150, 0, 80, 20);
    down->setGeometry(150, 150, 80, 20);
  }
  // Creates the control in the middle, links the four targets and gives it the focus in the shown
  // window. The window owns the control, so tests use the returned pointer without deleting it.
  template <class T>
  T* Make() {
    auto* control = new T(&window);
    control->setGeometry(150, 60, 100, 24);
    TFocusControl& focus = control->FocusControl();
    focus.mvLeft = left;
    focus.mvRight = right;
    focus.mvUp = up;
    focus.mvDown = down;
    window.show();
    control->setFocus();
    return control;
  }
  // Must stay declared before the edits: members are initialised in this order, and each edit
  // takes the window as its parent.
  QWidget window;
  QLineEdit* left = new QLineEdit(&window);
  QLineEdit* right = new QLineEdit(&window);
  QLineEdit* up = new QLineEdit(&window);
  QLineEdit* down = new QLineEdit(&window);
};

TEST_F(FocusTargetsTest, TextEditMovesOnlyFromTheTextEnds) {
  struct Case {
    const char* Name;
    int Caret;
    Qt::Key Key;
    int CaretAfter;  // -1: the focus moved
    const char* Target;
  };
  // Text "abc": Right inside moves the caret, at the end the focus; Left likewise at 0.
  const Case cases[] = {
      {"Right inside", 1, Qt::Key_Right, 2, nullptr},
      {"Right at the end", 3, Qt::Key_Right, -1, "right"},
      {"Left inside", 2, Qt::Key_Left, 1, nullptr},
      {"Left at 0", 0, Qt::Key_Left, -1, "left"},
      {"Up anywhere", 1, Qt::Key_Up, -1, "up"},
      {"Down anywhere", 2, Qt::Key_Down, -1, "down"},
  };
  auto* edit = Make<TmvcxTextEdit>();
  const std::map<std::string, QWidget*> targets{{"left", left}, {"right", right}, {"up", up}, {"down", down}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier case may have moved the focus to a target, so each case takes it back. The caret
    // is set after the text, because setText moves it to the end.
    edit->setFocus();
    edit->setText("abc");
    edit->setCursorPosition(c.Caret);
    QTest::keyClick(edit, c.Key);
    if (c.CaretAfter < 0) {
      // The window is asked for its own focus widget, which gives an answer even when the window
      // is not the active one on the desktop.
      EXPECT_EQ(window.focusWidget(), targets.at(c.Target));
    } else {
      EXPECT_EQ(window.focusWidget(), edit);
      EXPECT_EQ(edit->cursorPosition(), c.CaretAfter);
    }
  }
}

// An unusable target is not replaced by another one: at the end of the text with the right target
// hidden, the focus stays in the edit.
TEST_F(FocusTargetsTest, HiddenOrDisabledTargetIsSkipped) {
  auto* edit = Make<TmvcxTextEdit>();
  edit->setText("abc");
  right->hide();
  edit->setCursorPosition(3);
  QTest::keyClick(edit, Qt::Key_Right);
  EXPECT_EQ(window.focusWidget(), edit);
  left->setEnabled(false);
  edit->setCursorPosition(0);
  QTest::keyClick(edit, Qt::Key_Left);
  EXPECT_EQ(window.focusWidget(), edit);
}

// With the rule on, Enter goes to the next editor if there is one, else to the right target, else
// nowhere. Return and the keypad's Enter are treated alike.
TEST_F(FocusTargetsTest, EnterFollowsTheEnterRule) {
  auto* edit = Make<TmvcxTextEdit>();
  TFocusControlOnEnter* onEnter = edit->FocusControl().FocusControlOnEnter();
  ASSERT_NE(onEnter, nullptr);
  QTest::keyClick(edit, Qt::Key_Return);  // rule off: stays
  EXPECT_EQ(window.focusWidget(), edit);
  onEnter->GoToNextEditOnEnter = true;
  QTest::keyClick(edit, Qt::Key_Return);  // no next editor: mvRight
  EXPECT_EQ(window.focusWidget(), right);
  onEnter->mvNextEditor = down;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(window.focusWidget(), down);
  // Neither next editor nor right target: the focus stays.
  onEnter->mvNextEditor = nullptr;
  edit->FocusControl().mvRight = nullptr;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), edit);
}

TEST_F(FocusTargetsTest, ComboMovesRightFromAnyCaretAndUsesUpTheVerticalKeys) {
  auto* combo = Make<TmvcxComboBox>();
  combo->setEditable(true);
  combo->addItems({"DAYS", "HOURS"});
  combo->setCurrentIndex(0);
  combo->setFocus();
  // Caret 1 is inside "DAYS". A text edit would only move its caret here, but the combo box gives
  // up the focus at once.
  combo->lineEdit()->setCursorPosition(1);
  QTest::keyClick(combo, Qt::Key_Right);
  EXPECT_EQ(window.focusWidget(), right);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(window.focusWidget(), down);
  EXPECT_EQ(combo->currentIndex(), 0);  // the key moved the focus, not the item
  down->hide();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);  // no usable target: the combo's own handling
  EXPECT_EQ(window.focusWidget(), combo);
  EXPECT_EQ(combo->currentIndex(), 1);
}

// A plain button has no Enter rule at all, which is why the pointer is null. Return must neither
// click it nor move the focus, while the arrows still work.
TEST_F(FocusTargetsTest, PlainButtonSwallowsEnterAndMovesOnArrows) {
  auto* button = Make<TmvcxButton>();
  EXPECT_EQ(button->FocusControl().FocusControlOnEnter(), nullptr);
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), button);
  EXPECT_EQ(clicks, 0);
  QTest::keyClick(button, Qt::Key_Left);
  EXPECT_EQ(window.focusWidget(), left);
}

TEST(CurrencyEdit, MinusIsTypedOnceAndNeverWithPlusOnly) {
  struct Case {
    const char* Name;
    bool PlusOnly;
    const char* Typed;
    const char* Expected;
  };
  const Case cases[] = {
      {"two minus signs", false, "--", "-"},
      {"minus after digits already holding one", false, "-12-", "-12"},
      {"plus only", true, "-5-", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TmvcxCurrencyEdit edit;
    edit.PlusOnly = c.PlusOnly;
    // The keys arrive one by one, so each character is judged against the text typed so far: in
    // "-12-" the second minus is refused because one is already there.
    QTest::keyClicks(&edit, c.Typed);
    EXPECT_EQ(edit.text(), c.Expected);
  }
}

TEST(CurrencyEdit, TextThatIsNoNumberBecomesZero) {
  TmvcxCurrencyEdit edit;
  EXPECT_EQ(edit.maxLength(), 10);
  // setText gets past the typing filter, which would have refused the letter. ValidateValue is the
  // later step that turns such text into "0" and leaves a valid figure as it was.
  edit.setText("12a");
  edit.ValidateValue();
  EXPECT_EQ(edit.text(), "0");
  edit.setText("1250.5");
  edit.ValidateValue();
  EXPECT_EQ(edit.text(), "1250.5");
  EXPECT_DOUBLE_EQ(edit.Value(), 1250.5);
  int clicked = -1;
  QObject::connect(&edit, &TmvcxCurrencyEdit::OnButtonClick,
                   [&clicked](QObject*, int index) { clicked = index; });
  edit.AddButton(QIcon());
  const int second = edit.AddButton(QIcon());
  // The return value of AddButton serves as the position among the edit's actions, and the signal
  // reports the same zero-based number, 1 for the second button.
  edit.actions().at(second)->trigger();
  EXPECT_EQ(clicked, 1);
}

TEST(CurrencyEdit, TakesOnlyWhatMakesAFigureWithinItsTypedDecimals) {
  struct Case {
    const char* Name;
    int Decimals;  // -1: no limit
    const char* Typed;
    const char* Text;
  };
  const Case cases[] = {
      {"letters alone", -1, "abc", ""},
      {"a letter between digits", -1, "1x6", "16"},
      {"group separators and a point", -1, "1,250.75", "1,250.75"},
      {"a second point", -1, "1.2.3", "1.23"},
      {"a minus inside", -1, "12-3", "123"},
      {"two places", 2, "12.345", "12.34"},
      {"no places: the point, no decimal", 0, "815.7", "815."},
      {"four places", 4, "0.12345", "0.1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TmvcxCurrencyEdit edit;
    edit.SetTypedDecimals(c.Decimals);
    QTest::keyClicks(&edit, c.Typed);
    // Surplus decimals are dropped as they are typed, never rounded, so "12.345" gives "12.34".
    // With 0 decimals the point is still taken but no digit after it, hence "815.".
    EXPECT_EQ(edit.text(), c.Text);
  }
  // Pasted text is held to the same rule.
  TmvcxCurrencyEdit edit;
  // Inserted text is taken or refused as a whole. Typing the same characters would drop only the
  // letter, but here nothing is left.
  edit.insert(QStringLiteral("18x5"));
  EXPECT_EQ(edit.text(), "");
}

TEST(CurrencyEdit, RoundsToItsTypedDecimalsHalfAwayFromZero) {
  TmvcxCurrencyEdit edit;
  EXPECT_DOUBLE_EQ(edit.RoundedToTypedDecimals(12.345), 12.345);  // no limit
  edit.SetTypedDecimals(2);
  // 12.345 lies halfway between two figures and goes to 12.35, its negative to -12.35. The typing
  // filter, by contrast, cuts off.
  EXPECT_DOUBLE_EQ(edit.RoundedToTypedDecimals(12.345), 12.35);
  EXPECT_DOUBLE_EQ(edit.RoundedToTypedDecimals(-12.345), -12.35);
  EXPECT_DOUBLE_EQ(edit.RoundedToTypedDecimals(12.344), 12.34);
  EXPECT_EQ(TmvcxCurrencyEdit::DecimalsOfFormat(QStringLiteral("0.00")), 2);
  EXPECT_EQ(TmvcxCurrencyEdit::DecimalsOfFormat(QStringLiteral(",0.0000")), 4);
  EXPECT_EQ(TmvcxCurrencyEdit::DecimalsOfFormat(QStringLiteral("0")), 0);
  // No format means no limit, given as -1, the same value that SetTypedDecimals takes for it. A
  // format without a point differs from this: it gives 0 decimals.
  EXPECT_EQ(TmvcxCurrencyEdit::DecimalsOfFormat(QString()), -1);
}

TEST(ComboBox, AKeySearchesTheListAndOnlyClosingTheOpenListIsACloseUp) {
  QWidget window;
  auto* combo = new TmvcxComboBox(&window);
  combo->addItems({"380", "280", "180"});
  combo->setCurrentIndex(-1);
  int closeUps = 0;
  QObject::connect(combo, &TmvcxComboBox::CloseUp, [&closeUps] { ++closeUps; });
  window.show();
  combo->setFocus();
  // Closed: "18" finds 180, nothing closes up.
  QTest::keyClicks(combo, "18");
  EXPECT_EQ(combo->currentText(), "180");
  EXPECT_EQ(closeUps, 0);
  // Open: Enter on a marked entry takes it and closes up.
  combo->showPopup();
  // The entry 180 is last in the list, so one step up marks 280, which Enter then takes.
  QTest::keyClick(combo->view(), Qt::Key_Up);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_EQ(combo->currentText(), "280");
  EXPECT_EQ(closeUps, 1);
  // Open: Tab closes the list without a close-up and reaches the combo box.
  int tabs = 0;
  struct TabCounter : QObject {
    int* Count;
    explicit TabCounter(int* ACount) : Count(ACount) {}
    // Only counts the Tab key and returns false, so the combo box still handles every event
    // itself.
    bool eventFilter(QObject*, QEvent* AEvent) override {
      if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Tab) ++*Count;
      return false;
    }
  } counter(&tabs);
  combo->installEventFilter(&counter);
  combo->showPopup();
  // The key is sent to the list but counted on the combo box, so a count of 1 proves that it was
  // passed on. The close-up count stays at the 1 left by Enter.
  QTest::keyClick(combo->view(), Qt::Key_Tab);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(tabs, 1);
  combo->removeEventFilter(&counter);
}

TEST(TextEdit, OverflowHintStartsOnePixelPastTheWidthLessTheMargin) {
  struct Case {
    const char* Name;
    int Margin;
    int Extra;  // field width = text width + margin + Extra
    bool Hint;
  };
  const Case cases[] = {
      {"text edit, exactly width - 10", 10, 0, false},
      {"text edit, one pixel wider", 10, -1, true},
      {"button edit, exactly width - 21", 21, 0, false},
      {"button edit, one pixel wider", 21, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TmvcxHintedEdit> edit;
    if (c.Margin == 10) {
      edit = std::make_unique<TmvcxTextEdit>();
    } else {
      edit = std::make_unique<TmvcxButtonEdit>();
    }
    edit->setText("Rotterdam, Netherlands");
    const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
    // With a text 120 pixels wide and a margin of 10, a field of 130 just holds it; at 129 only
    // 119 pixels are left and the hint is due. The text is measured, so this works with any font.
    edit->resize(textWidth + c.Margin + c.Extra, 24);
    EXPECT_EQ(edit->IsTextOverflowing(), c.Hint);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(edit.get(), &enter);
    EXPECT_EQ(edit->IsHintShown(), c.Hint);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(edit.get(), &leave);
    EXPECT_FALSE(edit->IsHintShown());
  }
}

TEST(TextEdit, FirstClickAfterFocusSelectsAll) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* edit = new TmvcxTextEdit(&window);
  edit->setGeometry(0, 30, 200, 24);
  edit->setText("Singapore");
  window.show();
  window.activateWindow();
  // Focus events reach only the active window, and the selection depends on the edit really
  // gaining the focus, so the test waits for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  edit->setFocus();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_EQ(edit->selectedText(), "Singapore");
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_FALSE(edit->hasSelectedText());  // later clicks place the caret
  edit->AutoSelectAll = false;
  // The focus has to leave and return, or the next click would count as a later one and prove
  // nothing about AutoSelectAll.
  other->setFocus();
  edit->setFocus();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_FALSE(edit->hasSelectedText());
}

TEST(LabelBlinking, NegativeIntervalBlinksEvery500AndOffRestoresTheColour) {
  TmvcxLabel label("Get Distance");
  TForFlicker* flicker = label.ForFlicker();
  flicker->SetInterval(-3);
  EXPECT_EQ(flicker->Interval(), 500);
  flicker->SetDefaultTextColor(Qt::darkBlue);
  flicker->SetEnable(true);
  EXPECT_TRUE(flicker->Timer()->isActive());
  EXPECT_EQ(flicker->Timer()->interval(), 500);
  flicker->Tick();
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
  flicker->Tick();
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
  // The third tick leaves the label red again, so that switching off has a colour to restore.
  flicker->Tick();
  flicker->SetEnable(false);
  EXPECT_FALSE(flicker->Timer()->isActive());
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
}

TEST(ImageBlinking, TogglesVisibilityAndShowsWhenSwitchedOff) {
  QWidget window;
  auto* image = new TmvcxImage(&window);
  window.show();
  image->SetEnableFlickering(true);
  EXPECT_TRUE(image->FlickerTimer()->isActive());
  image->FlickerTick();
  EXPECT_TRUE(image->isHidden());
  image->FlickerTick();
  EXPECT_FALSE(image->isHidden());
  // Hides the image again before switching off; if it were visible already, the last check would
  // pass without any effect of the switch.
  image->FlickerTick();
  image->SetEnableFlickering(false);
  EXPECT_FALSE(image->isHidden());
}

TEST(HourGlass, ButtonIsDisabledWhileItsClickIsHandledAndBackAfterwards) {
  QWidget window;
  auto* button = new TmvcxButton("Apply", &window);
  button->AutoHourGlassCursor = true;
  window.show();
  bool enabledDuringClick = true;
  // Starts with a shape other than the expected one, so a missing override cursor fails the check
  // instead of passing unnoticed.
  Qt::CursorShape shapeDuringClick = Qt::ArrowCursor;
  QObject::connect(button, &QAbstractButton::clicked, [&] {
    enabledDuringClick = button->isEnabled();
    if (const QCursor* cursor = QGuiApplication::overrideCursor()) shapeDuringClick = cursor->shape();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(enabledDuringClick);
  EXPECT_EQ(shapeDuringClick, Qt::WaitCursor);
  EXPECT_TRUE(button->isEnabled());
  // A null override cursor means the wait cursor was taken off again completely, not merely
  // changed to another shape.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ToolTipLink, MouseOverShowsTheTextAndLeavingHides) {
  QWidget window;
  window.resize(300, 200);
  auto* tips = new TmvToolTips(&window);
  auto* label = new TmvcxLabel("Laycan", &window);
  label->ToolTip.ToolTips = tips;
  label->ToolTip.ToolTipsText = "Laydays and cancelling";
  window.show();
  QTest::mouseMove(label, QPoint(5, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // The move is also sent directly, so that the tip does not depend on how the platform delivers
  // the simulated mouse.
  QCoreApplication::sendEvent(label, &move);
  EXPECT_TRUE(tips->isVisible());
  EXPECT_EQ(tips->HintLabel()->text(), "Laydays and cancelling");
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(label, &leave);
  EXPECT_FALSE(tips->isVisible());
}

}  // namespace
