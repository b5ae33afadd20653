// A modeless window the user opens lies above the program's stay-on-top
// windows (the pages) while it is the active window, and they stay on top
// again once another window is active; a popup inside a window lifts that
// window while it is shown; a modal window's own step is left alone; a second
// call lifts the window over a page that came up since.

#include "common/widgets/tmModalTopMost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

bool ActiveOnTop(const QWidget& AWindow) { return AWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Runs the event loop until the condition holds or two seconds have passed.
bool ActiveEventually(const std::function<bool()>& ACondition) {
  QElapsedTimer waited;
  waited.start();
  while (!ACondition() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

// Gives the window the keyboard and waits until the lifting has followed.
bool ActiveActivate(QWidget& AWindow) {
  AWindow.activateWindow();
  const bool active = ActiveEventually([&AWindow] { return QApplication::activeWindow() == &AWindow; });
  // The lifting follows on a later turn.
  QApplication::processEvents();
  QApplication::processEvents();
  return active;
}

// The workbook window, a page of the maker's (framed, stay-on-top) and the
// progress window (frameless, stay-on-top), all shown; a modeless tool
// window of the workbook window, kept, not shown yet.
class ActiveTopMostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Workbook.setWindowTitle(QStringLiteral("Work1"));
    Workbook.setGeometry(0, 0, 900, 700);
    Page.setWindowTitle(QStringLiteral("News from Mavrel"));
    Page.setGeometry(200, 100, 400, 400);
    Progress.setGeometry(20, 20, 100, 40);
    Workbook.show();
    Progress.show();
    Page.show();
    Tool = new QDialog(&Workbook);
    Tool->setWindowTitle(QStringLiteral("Workbook Result"));
    Tool->setGeometry(300, 150, 278, 535);
    TtmActiveTopMost::Keep(Tool);
  }
  void TearDown() override { delete Tool.data(); }

  QWidget Workbook;
  QWidget Page{nullptr, Qt::Window | Qt::WindowStaysOnTopHint};
  QWidget Progress{nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
  QPointer<QDialog> Tool;
};

// Opened and given the keyboard, the tool window is on top and the pages are
// ordinary windows, still shown; the workbook window taking the keyboard puts
// everything back; the page clicked, too.
TEST_F(ActiveTopMostTest, TheActiveToolWindowLiesAboveThePagesUntilAnotherWindowIsActive) {
  Tool->show();
  ASSERT_TRUE(ActiveActivate(*Tool));
  EXPECT_TRUE(ActiveOnTop(*Tool));
  EXPECT_FALSE(ActiveOnTop(Page));
  EXPECT_FALSE(ActiveOnTop(Progress));
  EXPECT_TRUE(Page.isVisible());
  EXPECT_EQ(TtmActiveTopMost::Lifted(), Tool.data());

  ASSERT_TRUE(ActiveActivate(Workbook));
  EXPECT_FALSE(ActiveOnTop(*Tool));
  EXPECT_TRUE(ActiveOnTop(Page));
  EXPECT_TRUE(ActiveOnTop(Progress));
  EXPECT_FALSE(ActiveOnTop(Workbook));
  EXPECT_EQ(TtmActiveTopMost::Lifted(), nullptr);

  ASSERT_TRUE(ActiveActivate(*Tool));
  EXPECT_FALSE(ActiveOnTop(Page));
  ASSERT_TRUE(ActiveActivate(Page));
  EXPECT_TRUE(ActiveOnTop(Page));
  EXPECT_FALSE(ActiveOnTop(*Tool));
}

// A window that stays on top of its own (the bunker simulator) stays so
// when another window takes the keyboard; two kept windows hand the lifting
// on to each other; a kept window that goes while lifted gives the pages back.
TEST_F(ActiveTopMostTest, EachKeptWindowIsLiftedInTurnAndLeftAsItWas) {
  auto* simulator = new QDialog(&Workbook);
  simulator->setWindowTitle(QStringLiteral("Bunker Simulator"));
  simulator->setGeometry(100, 50, 600, 500);
  simulator->setWindowFlag(Qt::WindowStaysOnTopHint);
  TtmActiveTopMost::Keep(simulator);
  simulator->show();
  Tool->show();
  ASSERT_TRUE(ActiveActivate(*simulator));
  EXPECT_TRUE(ActiveOnTop(*simulator));
  EXPECT_FALSE(ActiveOnTop(Page));

  // The other kept window: the simulator is one of the stay-on-top windows
  // that go under it.
  ASSERT_TRUE(ActiveActivate(*Tool));
  EXPECT_TRUE(ActiveOnTop(*Tool));
  EXPECT_FALSE(ActiveOnTop(*simulator));
  EXPECT_FALSE(ActiveOnTop(Page));

  ASSERT_TRUE(ActiveActivate(Workbook));
  EXPECT_TRUE(ActiveOnTop(*simulator));
  EXPECT_TRUE(ActiveOnTop(Page));
  EXPECT_FALSE(ActiveOnTop(*Tool));

  ASSERT_TRUE(ActiveActivate(*simulator));
  EXPECT_FALSE(ActiveOnTop(Page));
  delete simulator;
  EXPECT_TRUE(ActiveEventually([&] { return ActiveOnTop(Page) && ActiveOnTop(Progress); }));
  EXPECT_EQ(TtmActiveTopMost::Lifted(), nullptr);
}

// A popup inside the workbook window (the route options above its status
// bar) lifts the workbook window while it is shown and the workbook window
// has the keyboard, and no longer once it is hidden.
TEST_F(ActiveTopMostTest, APopupInsideAWindowLiftsThatWindowWhileItIsShown) {
  auto* popup = new QFrame(&Workbook);
  popup->setGeometry(10, 600, 219, 92);
  TtmActiveTopMost::Keep(popup);
  ASSERT_TRUE(ActiveActivate(Workbook));
  EXPECT_TRUE(ActiveOnTop(Page));  // hidden: nothing lifted

  popup->show();
  EXPECT_TRUE(ActiveEventually([&] { return ActiveOnTop(Workbook) && !ActiveOnTop(Page); }));
  popup->hide();
  EXPECT_TRUE(ActiveEventually([&] { return !ActiveOnTop(Workbook) && ActiveOnTop(Page); }));
  delete popup;
}

// While a modal window is up over the lifted window, its own step holds: the
// lifting is neither dropped nor taken again; afterwards the window with the
// keyboard counts.
TEST_F(ActiveTopMostTest, AModalWindowOverTheLiftedWindowLeavesItsStepAlone) {
  Tool->show();
  ASSERT_TRUE(ActiveActivate(*Tool));
  auto* box = new QDialog(Tool);
  box->setModal(true);
  box->show();
  ASSERT_TRUE(ActiveActivate(*box));
  EXPECT_EQ(TtmActiveTopMost::Lifted(), Tool.data());
  EXPECT_FALSE(ActiveOnTop(Page));
  delete box;
  ASSERT_TRUE(ActiveActivate(Workbook));
  EXPECT_TRUE(ActiveOnTop(Page));
  EXPECT_EQ(TtmActiveTopMost::Lifted(), nullptr);
}

// A second call for the open window: shown, raised and with the keyboard, and
// above a page that came up while it had the keyboard already.
TEST_F(ActiveTopMostTest, ASecondCallBringsTheWindowAboveAPageThatCameSince) {
  Tool->show();
  ASSERT_TRUE(ActiveActivate(*Tool));
  QWidget later(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  later.setWindowTitle(QStringLiteral("Bunker Prices"));
  later.setAttribute(Qt::WA_ShowWithoutActivating);
  later.show();
  ASSERT_TRUE(ActiveEventually([&] { return QApplication::activeWindow() == Tool.data(); }));
  EXPECT_TRUE(ActiveOnTop(later));

  TtmActiveTopMost::BringToFront(Tool);
  EXPECT_TRUE(ActiveEventually([&] { return !ActiveOnTop(later) && !ActiveOnTop(Page) && ActiveOnTop(*Tool); }));
  EXPECT_EQ(QApplication::activeWindow(), Tool.data());

  // Minimised or hidden, it comes back.
  ASSERT_TRUE(ActiveActivate(Workbook));
  Tool->hide();
  TtmActiveTopMost::BringToFront(Tool);
  EXPECT_TRUE(Tool->isVisible());
  EXPECT_TRUE(ActiveEventually([&] { return QApplication::activeWindow() == Tool.data() && ActiveOnTop(*Tool); }));
  ASSERT_TRUE(ActiveActivate(Workbook));
  EXPECT_TRUE(ActiveOnTop(later));
  EXPECT_TRUE(ActiveOnTop(Page));
}

}  // namespace
