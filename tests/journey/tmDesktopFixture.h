#pragma once

// Journeys that need a desktop with a window manager: where windows are placed,
// minimised and stacked is the window manager's to say, so these run on a
// virtual X display (xvfb-run, 1280 x 800) with openbox. A test of this fixture
// started anywhere else runs itself again there, in a process of its own, and
// takes that run's outcome; without xvfb-run or openbox it is skipped.
// Start every test body with TM_ON_DESKTOP().

#include "tmJourneyFixture.h"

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
  // The X stacking order of the program's visible windows, bottom first, by title
  // (a window without a title by its object name).
  static QStringList StackingOrder();
  // "x,y wxh", for the messages of failed checks.
  static std::string Describe(const QRect& ARect);
  // Stops the window manager's process (AHold) or lets it go on: while it is
  // held it maps, raises and activates no window, as a busy desktop is slow to.
  // False when there is no window manager of these journeys to hold.
  static bool HoldWindowManager(bool AHold);
  // Signs in and closes the news page the first sign-in of a home shows (with
  // page views that answer every load).
  static bool SignInPastTheNews(TDriver& ADriver);
  // Singapore and Rotterdam on port lines 2 and 3, a voyage through Suez into
  // the North Sea's (S)ECA, and Get Distance (F9) on it.
  static bool GetDistanceThroughSuez(TDriver& ADriver);

 private:
  void RunOnDesktop();
  bool FRanElsewhere = false;
};

}  // namespace tmjourney
