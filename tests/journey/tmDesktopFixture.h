#pragma once

// Journeys that need a desktop with a window manager: where windows are placed,
// minimised and stacked is the window manager's to say, so these run on a
// virtual X display (xvfb-run, 1280 x 800 unless a suite chooses another screen)
// with openbox (started for each test, with the journey's home as its home). A
// test of this fixture started anywhere else runs itself again there, in a
// process of its own (and its own process group, ended whole when the run
// passes its time), and takes that run's outcome; everything that run says
// goes to this test's output. Without xvfb-run, Xvfb, openbox, xdotool, xprop
// or xwininfo it is skipped, and fails naming the missing one where CI=true. Start
// every test body with TM_ON_DESKTOP().

#include "tmJourneyFixture.h"

#include <QProcessEnvironment>
#include <QSize>

#define TM_ON_DESKTOP() \
  if (RanElsewhere()) return

namespace tmjourney {

class DesktopJourneyTest : public JourneyTest {
 public:
  // The screen of the virtual display.
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 800;

  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;
  // True when this process is not on the desktop and the test ran (and was
  // judged) in a process on one.
  bool RanElsewhere() const { return FRanElsewhere; }
  // Whether this process runs on the desktop these journeys need.
  static bool OnDesktop();
  // The screen of the virtual display a suite's tests run on.
  virtual QSize ScreenSize() const { return {kScreenWidth, kScreenHeight}; }
  // Runs the test on the desktop (from a process not on one): once, on a
  // screen of ScreenSize(). A suite may run it more than once.
  virtual void RunOnDesktop();
  // Runs the test in a process of its own on a virtual display with a screen
  // of that size, the variables added to its environment, and judges it by
  // that run's outcome.
  static void RunOnDesktopAt(QSize AScreen, const QProcessEnvironment& AVariables = {});
  // On the desktop: the size of its screen.
  static QSize DesktopScreen();
  // The X stacking order of the program's visible windows, bottom first, by title
  // (a window without a title by its object name).
  static QStringList StackingOrder();
  // "x,y wxh", for the messages of failed checks.
  static std::string Describe(const QRect& ARect);
  // Stops the window manager's process (AHold) or lets it go on: while it is
  // held it maps, raises and activates no window, as a busy desktop is slow to.
  // False when there is no window manager of these journeys to hold.
  static bool HoldWindowManager(bool AHold);
  // The process of the window manager of these journeys; 0 when none runs.
  static qint64 WindowManagerProcessId();
  // Starts openbox for the test on the desktop (with the journey's home as its
  // home) / ends it.
  void StartWindowManager();
  static void StopWindowManager();
  // Signs in and closes the news page the first sign-in of a home shows (with
  // page views that answer every load).
  static bool SignInPastTheNews(TDriver& ADriver);
  // Singapore and Rotterdam on port lines 2 and 3, a voyage through Suez into
  // the North Sea's (S)ECA, and Get Distance (F9) on it.
  static bool GetDistanceThroughSuez(TDriver& ADriver);

 private:
  bool FRanElsewhere = false;
};

}  // namespace tmjourney
