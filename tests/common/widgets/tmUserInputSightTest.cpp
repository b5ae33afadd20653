// A box the program opens in the middle of typing takes only what the user
// gave once it could be seen: from its first showing plus half a second, by
// the window system's times of the input (here a clock of the test's, whose
// times the posted input carries). What was given before waits and goes on,
// in order, once the box has closed; what comes later answers the box.

#include "common/widgets/tmModalBackend.h"
#include "common/widgets/tmUserInput.h"
#include "tmXInputEvents.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <array>
#include <functional>
#include <vector>

namespace {

// The window system's clock as the test sets it: an input's time is the one
// it carries.
class TTestClock : public TtmUserInput::TClock {
 public:
  quint32 GivenAt(const QInputEvent& AEvent) const override { return quint32(AEvent.timestamp()); }
  quint32 Now() const override { return Time; }
  quint32 Time = 0;
};

// Shows the box as the program's backend does and runs the case's step with
// it on the screen (taking input, its sight begun by its showing, not marked
// seen); the step's answer is the box's result.
class TShowingBackend : public TtmModalBackend {
 public:
  TShowingBackend() : FPrevious(SetCurrent(this)) {}
  ~TShowingBackend() override { SetCurrent(FPrevious); }
  TShowingBackend(const TShowingBackend&) = delete;
  TShowingBackend& operator=(const TShowingBackend&) = delete;

  std::function<void(QDialog&)> Step;

  int ExecModal(QDialog& ADialog) override {
    ADialog.setAttribute(Qt::WA_ShowModal, true);
    ADialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    TtmUserInput::MarkTakesInput(ADialog);
    const QPointer<QDialog> dialog(&ADialog);
    if (Step) Step(ADialog);
    if (dialog && dialog->isVisible()) dialog->reject();
    return dialog ? dialog->result() : QDialog::Rejected;
  }

 private:
  TtmModalBackend* FPrevious;
};

class UserInputSightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmUserInput::SetClock(&Clock);
    Clock.Time = kShown;
    Window.setGeometry(100, 100, 300, 120);
    First = new QLineEdit(&Window);
    First->setGeometry(10, 10, 120, 24);
    Second = new QLineEdit(&Window);
    Second->setGeometry(150, 10, 120, 24);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    First->setFocus();
    First->installEventFilter(&BoxOnEnter);
    BoxOnEnter.Window = &Window;
  }
  void TearDown() override {
    First->removeEventFilter(&BoxOnEnter);
    Turns();
    TtmUserInput::SetClock(nullptr);
  }

  // A key pressed and released at a time of the window system, posted to the
  // window that has the keyboard as the window system queues it.
  static void PostKey(QWindow* AWindow, Qt::Key AKey, const QString& AText, quint32 ATime) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      auto* key = new QKeyEvent(type, AKey, Qt::NoModifier, AText);
      key->setTimestamp(ATime);
      QCoreApplication::postEvent(AWindow, key);
    }
  }
  static QWindow* KeyboardWindow() {
    QWidget* active = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    return active ? active->windowHandle() : nullptr;
  }
  static void Turns() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // The box that Enter in the first field brings up (as a port on the last
  // line brings up "Port limit is 21 lines!"): Ok, the default, answers Enter.
  struct TBoxOnEnter : QObject {
    bool eventFilter(QObject*, QEvent* AEvent) override {
      if (AEvent->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(AEvent)->key() != Qt::Key_Return) return false;
      QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("Port limit is 21 lines!"),
                      QMessageBox::Ok, Window);
      box.setDefaultButton(QMessageBox::Ok);
      ++Opened;
      Answered += TtmModalBackend::Execute(box) == QMessageBox::Ok ? 1 : 0;
      return true;
    }
    QWidget* Window = nullptr;
    int Opened = 0;
    int Answered = 0;
  } BoxOnEnter;

  // The window system's time as the box shows.
  static constexpr quint32 kShown = 100000;
  TTestClock Clock;
  QWidget Window;
  QLineEdit* First = nullptr;
  QLineEdit* Second = nullptr;
};

// Enter brings up the box; "1" typed before it showed, "2", Tab, "3" and
// Enter typed 0.3 s after it showed, while nobody can have read it: none of
// them reaches it (the Enter leaves it up). Enter 0.6 s after it showed is
// the user's answer. Then what waited goes on in order: "12" into the first
// field, Tab, "3" and the Enter into the second (where Enter brings up
// nothing).
TEST_F(UserInputSightTest, InputGivenBeforeABoxCouldBeSeenWaitsAndWhatComesAfterAnswersIt) {
  TShowingBackend backend;
  bool upAfterEarlyKeys = false;
  bool upAfterAnswer = true;
  backend.Step = [&](QDialog& ABox) {
    PostKey(ABox.windowHandle(), Qt::Key_2, QStringLiteral("2"), kShown + 300);
    PostKey(ABox.windowHandle(), Qt::Key_Tab, QStringLiteral("\t"), kShown + 310);
    PostKey(ABox.windowHandle(), Qt::Key_3, QStringLiteral("3"), kShown + 320);
    PostKey(ABox.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kShown + 330);
    Turns();
    upAfterEarlyKeys = ABox.isVisible();
    PostKey(ABox.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kShown + 600);
    Turns();
    upAfterAnswer = ABox.isVisible();
  };
  PostKey(Window.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kShown - 50);
  PostKey(Window.windowHandle(), Qt::Key_1, QStringLiteral("1"), kShown - 20);
  Turns();
  Turns();
  EXPECT_TRUE(upAfterEarlyKeys);
  EXPECT_FALSE(upAfterAnswer);
  EXPECT_EQ(BoxOnEnter.Opened, 1);
  EXPECT_EQ(BoxOnEnter.Answered, 1);
  EXPECT_EQ(First->text(), "12");
  EXPECT_EQ(Second->text(), "3");
  EXPECT_EQ(QApplication::focusWidget(), Second);
  EXPECT_FALSE(TtmUserInput::Instance().IsQueueing());
}

// Whether the box takes input given now follows the clock: not before it has
// shown for half a second, from then on; also where the window system's 32-bit
// time wraps to 0 within that half second.
TEST_F(UserInputSightTest, ABoxIsAnswerableOnceItHasShownForHalfASecond) {
  for (const quint32 shown : {kShown, 0xFFFFFF00u}) {
    SCOPED_TRACE(shown);
    Clock.Time = shown;
    TShowingBackend backend;
    std::vector<bool> answerable;
    backend.Step = [&](QDialog& ABox) {
      for (const quint32 after : {0u, 300u, 499u, 500u, 600u}) {
        Clock.Time = shown + after;
        answerable.push_back(TtmUserInput::Instance().IsAnswerable(&ABox));
      }
      ABox.accept();
    };
    PostKey(Window.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), shown - 50);
    Turns();
    EXPECT_EQ(answerable, (std::vector<bool>{false, false, false, true, true}));
  }
  EXPECT_EQ(BoxOnEnter.Opened, 2);
}

// The box came up after the user had typed and clicked, before the window
// system moved the keyboard to it: the click on the second field and "Du",
// sent to the window the box blocks (which the toolkit would drop), wait and
// go on after the box, in order; so does the Enter's release. A key given
// there once the box could be seen is left to the toolkit, as any input for a
// window behind a box.
TEST_F(UserInputSightTest, InputSentToTheWindowTheBoxBlocksWaitsForIt) {
  // Key codes 10, 11 and 12: d and D, u and U, Return.
  TtmUserInput::SetKeyboardMap(10, 2, {'d', 'D', 'u', 'U', 0xff0d, 0});
  using namespace tmxinput;
  constexpr quint16 kShift = 1;
  QAbstractNativeEventFilter& filter = TtmUserInput::Instance();
  const auto given = [&](std::array<quint8, 32> AEvent) {
    return filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), AEvent.data(), nullptr);
  };
  TShowingBackend backend;
  std::vector<bool> held;
  bool lateLeft = true;
  backend.Step = [&](QDialog& ABox) {
    const auto window = quint32(Window.windowHandle()->winId());
    const QPoint second = Second->mapToGlobal(Second->rect().center());
    held = {given(XInputEvent(kKeyRelease, 12, kShown - 40, window)),
            given(XInputEvent(kButtonPress, 1, kShown + 50, window, second)),
            given(XInputEvent(kButtonRelease, 1, kShown + 60, window, second, 0x100)),
            given(XInputEvent(kKeyPress, 10, kShown + 70, window, {}, kShift)),
            given(XInputEvent(kKeyRelease, 10, kShown + 80, window, {}, kShift)),
            given(XInputEvent(kKeyPress, 11, kShown + 90, window)),
            given(XInputEvent(kKeyRelease, 11, kShown + 100, window))};
    lateLeft = !given(XInputEvent(kKeyPress, 11, kShown + 700, window));
    PostKey(ABox.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kShown + 800);
    Turns();
  };
  PostKey(Window.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kShown - 50);
  Turns();
  Turns();
  TtmUserInput::SetKeyboardMap(0, 0, {});
  EXPECT_EQ(held, std::vector<bool>(7, true));
  EXPECT_TRUE(lateLeft);
  EXPECT_EQ(BoxOnEnter.Opened, 1);
  EXPECT_EQ(BoxOnEnter.Answered, 1);
  EXPECT_EQ(First->text(), "");
  EXPECT_EQ(Second->text(), "Du");
  EXPECT_EQ(Window.focusWidget(), Second);
  EXPECT_FALSE(TtmUserInput::Instance().IsQueueing());
}

// A dialog that is no box (a window the user asked for) takes what is given
// as soon as it has the keyboard.
TEST_F(UserInputSightTest, ADialogThatIsNoBoxTakesInputAtOnce) {
  TShowingBackend backend;
  QString typed;
  backend.Step = [&](QDialog& ADialog) {
    auto* field = ADialog.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    PostKey(ADialog.windowHandle(), Qt::Key_A, QStringLiteral("a"), kShown + 10);
    Turns();
    typed = field->text();
  };
  QDialog dialog(&Window);
  auto* field = new QLineEdit(&dialog);
  field->setGeometry(10, 10, 100, 24);
  dialog.resize(200, 80);
  TtmModalBackend::Execute(dialog);
  EXPECT_EQ(typed, "a");
}

}  // namespace
