// The one place that knows the user's input (TtmUserInput), with plain
// widgets. Input given while a step holds waits and then goes on in the order
// given, each as the window system delivers it then (a short-cut too); a box
// the program opens in answer to a key is not answered by input the window
// system had queued before it showed: that input goes on once the box has
// closed; a deferred move of the keyboard gives way to input given since its
// step started, but not to the keys that answered a box meanwhile, nor to the
// rest of a key pressed before. Input is posted to the window as the window
// system queues it.

#include "common/widgets/tmModalBackend.h"
#include "common/widgets/tmUserInput.h"
#include "tmXInputEvents.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include <array>
#include <cstring>
#include <functional>

namespace {

// A window with two fields; the first has the keyboard.
class UserInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.setGeometry(100, 100, 300, 120);
    First = new QLineEdit(&Window);
    First->setGeometry(10, 10, 120, 24);
    Second = new QLineEdit(&Window);
    Second->setGeometry(150, 10, 120, 24);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    First->setFocus();
  }
  void TearDown() override { Turns(); }

  // A key, pressed and released, as the window system queues it.
  void PostKey(Qt::Key AKey, const QString& AText = {}, Qt::KeyboardModifiers AShift = {}) {
    QCoreApplication::postEvent(Window.windowHandle(), new QKeyEvent(QEvent::KeyPress, AKey, AShift, AText));
    QCoreApplication::postEvent(Window.windowHandle(), new QKeyEvent(QEvent::KeyRelease, AKey, AShift, AText));
  }
  void PostText(const QString& AText) {
    for (const QChar c : AText) PostKey(Qt::Key(c.toUpper().unicode()), QString(c));
  }
  // A click in the middle of a widget of the window.
  void PostClick(QWidget* AWidget) {
    const QPointF local = AWidget->mapTo(&Window, AWidget->rect().center());
    const QPointF global = Window.mapToGlobal(local.toPoint());
    QCoreApplication::postEvent(Window.windowHandle(), new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Window.windowHandle(), new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }
  static void Turns() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QWidget Window;
  QLineEdit* First = nullptr;
  QLineEdit* Second = nullptr;
};

// Key, click, key given while a step holds, and a short-cut: nothing moves
// until the step is done; then the first key lands where the keyboard was, the
// click takes the keyboard to the second field and the key after it lands
// there; the short-cut acts then, once.
TEST_F(UserInputTest, WhatWaitsGoesOnInOrderEachAsTheWindowSystemWouldDeliverItThen) {
  int saved = 0;
  QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &Window);
  QObject::connect(&save, &QShortcut::activated, [&saved] { ++saved; });
  auto step = std::make_unique<TtmUserInput::THold>();
  PostText(QStringLiteral("a"));
  PostClick(Second);
  PostText(QStringLiteral("b"));
  PostKey(Qt::Key_S, QStringLiteral("s"), Qt::ControlModifier);
  Turns();
  EXPECT_TRUE(TtmUserInput::Instance().IsQueueing());
  EXPECT_EQ(First->text(), "");
  EXPECT_EQ(Second->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), First);
  EXPECT_EQ(saved, 0);
  step.reset();
  Turns();
  EXPECT_FALSE(TtmUserInput::Instance().IsQueueing());
  EXPECT_EQ(First->text(), "a");
  EXPECT_EQ(Second->text(), "b");
  EXPECT_EQ(QApplication::focusWidget(), Second);
  EXPECT_EQ(saved, 1);
  // Nothing holds: input goes on at once.
  QTest::keyClick(Second, Qt::Key_C);
  EXPECT_EQ(Second->text(), "bc");
}

// Enter in the first field brings up a box (as a port that makes the sync add
// a 22nd line brings up "Port limit is 21 lines!"); the figures and the Tab
// typed after Enter were already queued when it opened. The box takes none of
// them; the user reads it and answers it; then they go on, in order: the
// figure into the first field, Tab, the next figure into the second.
TEST_F(UserInputTest, ABoxOpenedWithInputAlreadyQueuedIsNotAnsweredByIt) {
  struct TBoxOnEnter : QObject {
    bool eventFilter(QObject*, QEvent* AEvent) override {
      if (AEvent->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(AEvent)->key() != Qt::Key_Return) return false;
      QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("Port limit is 21 lines!"),
                      QMessageBox::Ok, Window);
      TtmModalBackend::Execute(box);
      return true;
    }
    QWidget* Window = nullptr;
  } boxOnEnter;
  boxOnEnter.Window = &Window;
  First->installEventFilter(&boxOnEnter);
  Second->setFocusPolicy(Qt::StrongFocus);
  // The box comes up as the program's does (modal; while it comes up the
  // window system's queue is taken in), takes the keyboard, and is answered.
  bool answeredByQueuedInput = true;
  QString typedIntoTheBox;
  tmtest::ScriptedModalBackend backend;
  backend.Then([&](QDialog& ADialog) {
    ADialog.setAttribute(Qt::WA_ShowModal, true);
    ADialog.show();
    struct TKeysSeen : QObject {
      QString* Seen;
      explicit TKeysSeen(QString* ASeen) : Seen(ASeen) {}
      bool eventFilter(QObject*, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::KeyPress) *Seen += static_cast<QKeyEvent*>(AEvent)->text();
        return false;
      }
    } seen(&typedIntoTheBox);
    qApp->installEventFilter(&seen);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&seen);
    answeredByQueuedInput = !ADialog.isVisible();
    auto* box = qobject_cast<QMessageBox*>(&ADialog);
    if (box && box->isVisible()) box->button(QMessageBox::Ok)->click();
    return ADialog.result();
  });
  PostKey(Qt::Key_Return, QStringLiteral("\r"));
  PostText(QStringLiteral("125"));
  PostKey(Qt::Key_Tab, QStringLiteral("\t"));
  PostText(QStringLiteral("40"));
  Turns();
  Turns();
  EXPECT_EQ(backend.Shown, QStringList{"Port limit is 21 lines!"});
  EXPECT_FALSE(answeredByQueuedInput);
  EXPECT_EQ(typedIntoTheBox, "");
  EXPECT_EQ(First->text(), "125");
  EXPECT_EQ(Second->text(), "40");
  First->removeEventFilter(&boxOnEnter);
}

// A step that moves the keyboard later takes a stamp as it starts. A key
// given since makes its move give way; the keys that answer a box the program
// brought up meanwhile do not, nor does the release of a key pressed before.
TEST_F(UserInputTest, ADeferredMoveGivesWayToInputGivenSinceItsStep) {
  TtmUserInput& input = TtmUserInput::Instance();
  TtmUserInput::TStamp step = input.Stamp();
  EXPECT_TRUE(input.MayMove(step));
  QTest::keyClick(First, Qt::Key_X);
  EXPECT_FALSE(input.MayMove(step));

  step = input.Stamp();
  tmtest::ScriptedModalBackend backend;
  backend.Then([](QDialog& ADialog) {
    QTest::keyClick(&ADialog, Qt::Key_Escape);
    return ADialog.result();
  });
  QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Do you want to save?"),
                  QMessageBox::Yes | QMessageBox::No, &Window);
  TtmModalBackend::Execute(box);
  Turns();
  EXPECT_TRUE(input.MayMove(step));

  QTest::keyPress(First, Qt::Key_Y);
  step = input.Stamp();
  QTest::keyRelease(First, Qt::Key_Y);
  EXPECT_TRUE(input.MayMove(step));
  // A click given since.
  QTest::mouseClick(Second, Qt::LeftButton);
  EXPECT_FALSE(input.MayMove(step));
}

// A pop-up (a list, a menu) had the keyboard and the pointer; a key closed it
// while the program was busy. What the user gave after that key was sent by
// the window system to the pop-up and comes to its hidden window: the click
// reaches the field under it, and the keys typed after it go there, as they
// would have had the program not been busy; the same while a step holds.
TEST_F(UserInputTest, InputSentToAPopupThatAKeyClosedGoesWhereTheUserPutIt) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "while a step holds" : "nothing holds");
    First->clear();
    Second->clear();
    First->setFocus();
    QWidget popup(&Window, Qt::Popup);
    popup.setGeometry(Window.geometry().left() + 10, Window.geometry().top() + 40, 100, 60);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    const QPointer<QWindow> popupWindow = popup.windowHandle();
    popup.hide();
    Turns();
    ASSERT_TRUE(popupWindow);
    auto step = held ? std::make_unique<TtmUserInput::THold>() : nullptr;
    // The events as the window system hands them on, to the window it named.
    const QPointF global = Second->mapToGlobal(QPointF(Second->rect().center()));
    const QPointF local = popupWindow->mapFromGlobal(global);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, local, local, global, Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(popupWindow, &click);
    }
    for (const QChar c : QStringLiteral("ok")) {
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(popupWindow, &key);
      }
    }
    step.reset();
    Turns();
    EXPECT_EQ(QApplication::focusWidget(), Second);
    EXPECT_EQ(Second->text(), "ok");
    EXPECT_EQ(First->text(), "");
  }
}

}  // namespace

namespace {

// An X focus event as the window system sends it (32 bytes: type, detail,
// sequence, window, mode).
std::array<quint8, 32> XFocusEvent(bool AIn, quint8 ADetail, quint8 AMode, quint16 ASequence) {
  std::array<quint8, 32> event{};
  event[0] = AIn ? 9 : 10;
  event[1] = ADetail;
  std::memcpy(event.data() + 2, &ASequence, sizeof(ASequence));
  event[8] = AMode;
  return event;
}

// A grab of the keyboard and its end (an open list or menu) move nobody's
// keyboard: they are kept from the toolkit, which would take the list's
// window for the active one and the workbook window for inactive, and they do
// not change whether the program had the keyboard as a window closed. A
// focus change of the window system's own (mode Normal, or while grabbed)
// goes on to the toolkit and counts.
TEST(UserInputWindowSystem, AGrabsFocusEventsMoveNoKeyboard) {
  constexpr quint8 kNonlinear = 3, kNormal = 0, kGrab = 1, kUngrab = 2, kWhileGrabbed = 3;
  struct TCase {
    const char* Name;
    bool In;
    quint8 Mode;
    bool KeptFromTheToolkit;
  };
  const TCase cases[] = {
      {"out as a list grabs", false, kGrab, true},
      {"in to the list as it grabs", true, kGrab, true},
      {"out of the list as it lets go", false, kUngrab, true},
      {"in to the window as the list lets go", true, kUngrab, true},
      {"out to another program", false, kNormal, false},
      {"out while another program grabs", false, kWhileGrabbed, false},
      {"in from another program", true, kNormal, false},
  };
  TtmUserInput& input = TtmUserInput::Instance();
  QAbstractNativeEventFilter& filter = input;
  quint16 sequence = 100;
  // The program has the keyboard to begin with.
  auto start = XFocusEvent(true, kNonlinear, kNormal, sequence++);
  filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), start.data(), nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TtmUserInput::TClosed before = input.NoteClosed();
    auto event = XFocusEvent(c.In, kNonlinear, c.Mode, sequence++);
    EXPECT_EQ(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), event.data(), nullptr),
              c.KeptFromTheToolkit);
    // What the window system says of the program's keyboard afterwards.
    const TtmUserInput::TClosed after = input.NoteClosed();
    EXPECT_EQ(after.HadTheKeyboard, c.KeptFromTheToolkit ? before.HadTheKeyboard : c.In);
    // Back in the program for the next case.
    auto back = XFocusEvent(true, kNonlinear, kNormal, sequence++);
    filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), back.data(), nullptr);
  }
}

}  // namespace

namespace {

// Keys and clicks the window system sent to a list's window that has gone
// since (taken down with the editor whose choice closed it) go on to the
// window that has the keyboard, and to the window under the click, with the
// click's place in that window; input sent to a window that is there stays.
TEST(UserInputWindowSystem, InputSentToAWindowThatHasGoneGoesWhereItWouldGoNow) {
  QWidget window;
  window.setGeometry(200, 150, 300, 200);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const quint32 id = quint32(window.windowHandle()->winId());
  // A window id no window of the program has (any more).
  const quint32 gone = 0x7ffe0001;
  for (const QWindow* w : QGuiApplication::allWindows()) {
    if (w->handle()) {
      ASSERT_NE(quint32(w->winId()), gone);
    }
  }
  QAbstractNativeEventFilter& filter = TtmUserInput::Instance();
  using namespace tmxinput;
  // A key's code, a button's number: not looked at.
  constexpr quint8 kAny = 19;
  constexpr quint32 kTime = 5000;
  for (const quint8 type : {kKeyPress, kKeyRelease}) {
    auto key = XInputEvent(type, kAny, kTime, gone);
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), key.data(), nullptr));
    EXPECT_EQ(SentTo(key), id) << int(type);
  }
  auto click = XInputEvent(kButtonPress, kAny, kTime, gone, {250, 190});
  filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), click.data(), nullptr);
  EXPECT_EQ(SentTo(click), id);
  const QPoint local = window.windowHandle()->mapFromGlobal(QPoint(250, 190));
  qint16 x = 0;
  qint16 y = 0;
  std::memcpy(&x, click.data() + 24, sizeof(x));
  std::memcpy(&y, click.data() + 26, sizeof(y));
  EXPECT_EQ(QPoint(x, y), local);
  auto here = XInputEvent(kKeyPress, kAny, kTime, id);
  filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), here.data(), nullptr);
  EXPECT_EQ(SentTo(here), id);
}

}  // namespace
