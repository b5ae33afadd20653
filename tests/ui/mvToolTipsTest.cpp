/*
 * Checks where a tip is placed, how it sizes itself to its texts, and when it hides. Placement is
 * tested as plain arithmetic without a window, the tip itself as a child of a shown window of 400
 * x 300. One test waits a short while to see that the hide timer keeps running; otherwise the
 * timer handlers are called directly, so no test has to sit out a full interval.
 */
#include "ui/controls/mvToolTips.h"

#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// The parent's origin and the cursor share one coordinate system, and the result is relative to
// the parent. In free space the cursor (200, 150) gives 200 - 100 + 15 = 115 and 150 - 100 + 20 =
// 70.
TEST(ToolTipPlacement, FlipsNearTheEdgesAndNeverLeavesTheLeftEdge) {
  struct Case {
    const char* Name;
    QSize Parent;
    QPoint Cursor;
    QPoint Expected;
  };
  // Parent origin (100, 100), tip 120 x 24.
  const Case cases[] = {
      // Right edge: 100 + 400 < 450 + 120 + 22 -> left 450 - 100 - 120 = 230;
      // bottom: 100 + 300 - 30 = 370 >= 200 + 24 + 30 -> top 200 - 100 + 20 = 120.
      {"near the right edge", {400, 300}, {450, 200}, {230, 120}},
      // 500 >= 150 + 142 -> left 150 - 100 + 15 = 65; 370 < 380 + 54 -> top 380 - 100 - 24.
      {"near the bottom edge", {400, 300}, {150, 380}, {65, 256}},
      // 230 < 105 + 142 -> left 105 - 100 - 120 = -115 -> 0.
      {"narrow parent", {130, 300}, {105, 200}, {0, 120}},
      // Neither edge: 15 right and 20 below the cursor.
      {"free space", {400, 300}, {200, 150}, {115, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TmvToolTipPosition({100, 100}, c.Parent, c.Cursor, {120, 24}), c.Expected);
  }
}

class ToolTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    // A child widget only counts as visible while its window is shown, so the visibility checks
    // depend on this.
    window.show();
  }
  QWidget window;
  // The initialiser takes the address of window, so window has to be declared first.
  TmvToolTips* tips = new TmvToolTips(&window);
};

TEST_F(ToolTipsTest, OneLineTipSizesToItsText) {
  tips->ShowToolTips("Laycan", Qt::black);
  ASSERT_TRUE(tips->isVisible());
  const QLabel* hint = tips->HintLabel();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_FALSE(tips->ColonLabel()->isVisible());
  // Icon 16 + label + 17 wide, label + 10 high.
  EXPECT_EQ(tips->width(), 16 + hint->width() + 17);
  EXPECT_EQ(tips->height(), hint->height() + 10);
  // Only a lower limit, because the label may be wider than its text but must not cut it off.
  EXPECT_GE(hint->width(), hint->fontMetrics().horizontalAdvance("Laycan"));
  EXPECT_EQ(hint->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(tmuitest::RenderWindow(*tips, "tooltip-one-line"));
}

TEST_F(ToolTipsTest, TwoLineNameWithOneLineValueShowsTwoColons) {
  tips->ShowToolTips("Port\nCountry", "Busan", Qt::blue);
  ASSERT_TRUE(tips->isVisible());
  // The colon label follows the lines of the name, not those of the value: two lines of name give
  // two colons beside the single "Busan".
  EXPECT_EQ(tips->ColonLabel()->text(), ":\n:");
  const QLabel* hint = tips->HintLabel();
  const QLabel* colon = tips->ColonLabel();
  const QLabel* value = tips->ValueLabel();
  EXPECT_EQ(colon->x(), hint->x() + hint->width() + 3);
  EXPECT_EQ(value->x(), colon->x() + colon->width() + 3);
  EXPECT_EQ(value->y(), hint->y());
  // The fixed 22 includes the two gaps of 3 around the colon, which leaves 16 for the remaining
  // space.
  EXPECT_EQ(tips->width(), 16 + hint->width() + colon->width() + value->width() + 22);
  EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(Qt::blue));
  tmuitest::ExpectNoClippedText(*tips);
  EXPECT_TRUE(tmuitest::RenderWindow(*tips, "tooltip-name-value"));
}

TEST_F(ToolTipsTest, BlankHintLeavesTheTipAndDisabledTipHides) {
  tips->ShowToolTips("Laycan", Qt::black);
  const QRect shown = tips->geometry();
  // A blank request is ignored altogether: it does not hide the tip, move it or change its text.
  tips->ShowToolTips("   ", Qt::black);
  EXPECT_TRUE(tips->isVisible());
  EXPECT_EQ(tips->geometry(), shown);
  EXPECT_EQ(tips->HintLabel()->text(), "Laycan");
  tips->ShowToolTips("Port", "  ", Qt::black);  // a blank value shows nothing either
  EXPECT_EQ(tips->HintLabel()->text(), "Laycan");

  tips->SetEnable(false);
  tips->ShowToolTips("Laycan", Qt::black);
  EXPECT_FALSE(tips->isVisible());
}

TEST_F(ToolTipsTest, HidesOneSecondAfterShowingAndShowsAgainOnTheNextRequest) {
  tips->ShowToolTips("Laycan", Qt::black);
  ASSERT_TRUE(tips->HideTimer()->isActive());
  EXPECT_EQ(tips->HideTimer()->interval(), 1000);
  EXPECT_TRUE(tips->HideTimer()->isSingleShot());
  // A further request while showing only moves the tip; the timer keeps
  // running from the showing, it does not start again.
  QTest::qWait(300);
  tips->ShowToolTips("Laycan", Qt::black);
  EXPECT_TRUE(tips->HideTimer()->isActive());
  // After 300 ms about 700 of the 1000 are left. A restarted timer would have close to 1000, so
  // 900 tells the two apart.
  EXPECT_LT(tips->HideTimer()->remainingTime(), 900);
  // The timer's tick hides the tip, whatever the mouse does.
  tips->HideTimerTick();
  EXPECT_FALSE(tips->isVisible());
  // The tick is called by hand long before the second is over, so it has to stop the running timer
  // itself. Otherwise the old timer could hide the next showing too early.
  EXPECT_FALSE(tips->HideTimer()->isActive());
  tips->ShowToolTips("Laycan", Qt::black);
  EXPECT_TRUE(tips->isVisible());
  EXPECT_TRUE(tips->HideTimer()->isActive());
}

// The position is worked out from the parent's area, and without a parent the request leaves the
// tip hidden.
TEST(ToolTipsWithoutParent, ShowsNothing) {
  TmvToolTips tips;
  tips.ShowToolTips("Laycan", Qt::black);
  EXPECT_FALSE(tips.isVisible());
}

TEST(EditorToolTip, HideIntervalHasAFloorAndTimersStopOnHide) {
  TmvcxEditorToolTip balloon;
  balloon.SetEffectHideToolTipInterval(1000);
  // Values below 5000 are raised to it, so 1000 becomes 5000, while 8000 is kept as given.
  EXPECT_EQ(balloon.EffectHideToolTipInterval(), 5000);
  balloon.SetEffectHideToolTipInterval(8000);
  EXPECT_EQ(balloon.EffectHideToolTipInterval(), 8000);
  balloon.SetEffectHideToolTip(true);
  // Switching the effect on starts the hide timer at once, before any blink has happened.
  EXPECT_TRUE(balloon.HideTimer()->isActive());
  balloon.BlinkTimerTick();
  EXPECT_TRUE(balloon.Panel()->isVisible());
  balloon.HideTimerTick();
  EXPECT_FALSE(balloon.HideTimer()->isActive());
  EXPECT_FALSE(balloon.Panel()->isVisible());
}

}  // namespace
