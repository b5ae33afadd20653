#include "shell/tmProgressBar.h"

#include "common/widgets/tmModalBackend.h"
#include "tmUITestSupport.h"
#include "ui/panels/mvProgressBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <stdexcept>

namespace {

// The component with a test clock; the operations run in the real modal loop
// (offscreen), so the form is shown and every progress step is a shown one.
class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar.SetClock([this] { return now; });
  }
  int Run(TtmeProgressType type, int max, int interval, const TtmProgressEvent& work,
          QWidget* owner = nullptr) {
    return bar.ShowModal(type, work, owner, max, interval);
  }
  // Advances the clock and makes one call.
  void CallAfter(std::int64_t ms) {
    now += ms;
    bar.IncreaseProgress();
  }

  std::int64_t now = 100000;
  TtmProgressBar bar;
};

TEST_F(ProgressBarTest, WithoutIntervalTheBarStopsAt96UntilCompleted) {
  std::vector<int> seen;
  const int result = Run(TtmeProgressType::tmePrgtLoadWorkbook, 100, 0, [&](int& modalResult) {
    for (int i = 0; i < 1000; ++i) {
      CallAfter(2);
      seen.push_back(bar.GetProgress());
    }
    bar.CompleteProgress();
    seen.push_back(bar.GetProgress());
    seen.push_back(bar.ProgressForm().mvProgressBar().Position());
    modalResult = 1;
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(seen.size(), 1002u);
  // One step per call while the progress is at most 95 (0.95 x 100): the
  // 95th call shows 95, the 96th 96, and 96 > 95 stops every later call.
  EXPECT_EQ(seen[94], 95);
  EXPECT_EQ(seen[95], 96);
  EXPECT_EQ(seen[999], 96);
  EXPECT_EQ(seen[1000], 100);
  EXPECT_EQ(seen[1001], 100);
}

TEST_F(ProgressBarTest, TheIntervalHoldsAndLengthensPastHalf) {
  Run(TtmeProgressType::tmePrgtOpenWorkbook, 100, 150, [&](int& modalResult) {
    CallAfter(0);  // nothing shown yet: the first call steps at once
    ASSERT_EQ(bar.GetProgress(), 1);
    // Up to 50 (not above half of 100) the interval stays 150: a call 150 ms
    // after the last step does not advance, one at 151 ms does.
    for (int step = 2; step <= 51; ++step) {
      CallAfter(150);
      ASSERT_EQ(bar.GetProgress(), step - 1) << step;
      CallAfter(1);
      ASSERT_EQ(bar.GetProgress(), step) << step;
    }
    // At 51 every call lengthens it by a tenth: floor(150 x 1.1) = 165,
    // floor(165 x 1.1) = 181, floor(181 x 1.1) = 199, floor(199 x 1.1) = 218.
    for (const int threshold : {165, 181, 199}) {
      EXPECT_EQ(bar.ProgressForm().IncreaseIntervalMilliSecond(), threshold);
      const int before = bar.GetProgress();
      CallAfter(threshold + 1);
      EXPECT_EQ(bar.GetProgress(), before + 1) << threshold;
    }
    EXPECT_EQ(bar.GetProgress(), 54);
    // A call that does not advance lengthens it too: at 218 ms (not above
    // 218) no step, the interval becomes floor(218 x 1.1) = 239, so a call
    // 240 ms after the step advances.
    CallAfter(218);
    EXPECT_EQ(bar.GetProgress(), 54);
    EXPECT_EQ(bar.ProgressForm().IncreaseIntervalMilliSecond(), 239);
    now -= 218;
    CallAfter(240);
    EXPECT_EQ(bar.GetProgress(), 55);

    // 5,000 calls 1 ms apart: the interval outgrows the pauses at once and
    // saturates instead of wrapping negative (which would race the bar to 96).
    for (int i = 0; i < 5000; ++i) CallAfter(1);
    EXPECT_LT(bar.GetProgress(), 60);
    EXPECT_EQ(bar.ProgressForm().IncreaseIntervalMilliSecond(), INT_MAX);
    modalResult = 1;
  });
}

TEST_F(ProgressBarTest, AMaximumOfZeroRunsToTheEnd) {
  std::vector<int> seen;
  const int result = Run(TtmeProgressType::tmePrgtLoadWorkbook, 0, 1, [&](int& modalResult) {
    for (int i = 0; i < 10; ++i) CallAfter(5);
    seen.push_back(bar.GetProgress());  // 0 > 0 is false once: one step, then 1 > 0 stops
    bar.CompleteProgress();
    seen.push_back(bar.GetProgress());
    modalResult = 1;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(seen, std::vector<int>({1, 0}));
}

TEST_F(ProgressBarTest, ShowModalAnswersTheOperationsResult) {
  struct Case {
    const char* Name;
    std::function<void(int&)> Work;
    int Expected;
  };
  const Case cases[] = {
      {"success", [](int& r) { r = 1; }, 1},
      {"the operation's own failure", [](int& r) { r = 3; }, 3},
      {"an error raised", [](int&) { throw std::runtime_error("disk full"); }, 3},
      {"an unknown error raised", [](int&) { throw 42; }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int levelInside = -1;
    bool visibleInside = false;
    const int result = Run(TtmeProgressType::tmePrgtSaveWorkbook, 10, 0, [&](int& r) {
      levelInside = TtmModalBackend::ModalLevel();
      visibleInside = bar.Visible();
      c.Work(r);
    });
    EXPECT_EQ(result, c.Expected);
    EXPECT_EQ(levelInside, 1);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(bar.Visible());
    EXPECT_EQ(TtmModalBackend::ModalLevel(), 0);
  }
}

TEST_F(ProgressBarTest, ASecondShowModalInsideTheFirstIsRefused) {
  int inner = -1;
  bool innerRan = false;
  const int outer = Run(TtmeProgressType::tmePrgtMoveWorkbook, 100, 150, [&](int& r) {
    inner = Run(TtmeProgressType::tmePrgtDeleteWorkbook, 100, 150,
                [&](int& innerResult) {
                  innerRan = true;
                  innerResult = 1;
                });
    EXPECT_EQ(bar.ProgressType(), TtmeProgressType::tmePrgtMoveWorkbook);
    r = 1;
  });
  EXPECT_EQ(inner, 2);
  EXPECT_FALSE(innerRan);
  EXPECT_EQ(outer, 1);
  // The mark is cleared afterwards: the next one runs.
  EXPECT_EQ(Run(TtmeProgressType::tmePrgtDeleteWorkbook, 100, 150, [](int& r) { r = 1; }), 1);
}

// Records when the form is shown.
class ShowClock : public QObject {
 public:
  QElapsedTimer Shown;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) Shown.start();
    return false;
  }
};

TEST_F(ProgressBarTest, TheOperationStartsNoEarlierThan300MsAfterShowing) {
  ShowClock clock;
  bar.ProgressForm().installEventFilter(&clock);
  qint64 waited = -1;
  Run(TtmeProgressType::tmePrgtOpenWorkbook, 100, 150, [&](int& r) {
    waited = clock.Shown.elapsed();
    r = 1;
  });
  EXPECT_GE(waited, 300);
}

TEST_F(ProgressBarTest, TheKindOfWorkChoosesPictureAndTitle) {
  struct Case {
    TtmeProgressType Type;
    TProgressBarType Kind;
    const char* Title;
  };
  const Case cases[] = {
      {TtmeProgressType::tmePrgtGetDistance, TProgressBarType::GettingDistance, ""},
      {TtmeProgressType::tmePrgtGetWeather, TProgressBarType::GettingWeather, ""},
      {TtmeProgressType::tmePrgtLoadWorkbook, TProgressBarType::GettingUserDefine, "Load Workbook"},
      {TtmeProgressType::tmePrgtImportOldVessel, TProgressBarType::GettingUserDefine, "Import Vessel"},
      {TtmeProgressType::tmePrgrPrintWorkbook, TProgressBarType::GettingUserDefine, "Print Workbook"},
      {TtmeProgressType::tmePrgrExportWorkbook, TProgressBarType::GettingUserDefine, "Export Workbook"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    TmvProgressBar& window = bar.ProgressForm().mvProgressBar();
    bool shown = false;
    Run(c.Type, 100, 0, [&](int& r) {
      shown = window.Form()->isVisible();
      r = 1;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.ProgressBarType, c.Kind);
    EXPECT_EQ(window.Title, QString::fromLatin1(c.Title));
    // Hidden at the end, after moving to its maximum.
    EXPECT_FALSE(window.Form()->isVisible());
    EXPECT_EQ(window.Position(), 100);
  }
}

TEST_F(ProgressBarTest, ShownStepsRunPostedEventsAndTheOwnerGetsTheFocusBack) {
  QWidget window;
  window.resize(300, 200);
  auto* owner = new QLineEdit(&window);
  owner->setGeometry(10, 10, 120, 24);
  auto* other = new QLineEdit(&window);
  other->setGeometry(10, 50, 120, 24);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();

  bool postedRan = false;
  bool ranBeforeStep = true;
  Run(TtmeProgressType::tmePrgtSaveWorkbook, 10, 0, [&](int& r) {
    QMetaObject::invokeMethod(owner, [&postedRan] { postedRan = true; }, Qt::QueuedConnection);
    ranBeforeStep = postedRan;
    CallAfter(1);  // a shown step dispatches what is posted, no nested loop
    r = 1;
  }, owner);
  EXPECT_FALSE(ranBeforeStep);
  EXPECT_TRUE(postedRan);
  // The owner is the window's focus widget again (no longer the other edit),
  // and has the focus once its window is active again.
  EXPECT_EQ(window.focusWidget(), owner);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), owner);
}

TEST_F(ProgressBarTest, OutsideShowModalProgressIsOnlyStored) {
  bar.SetProgress(7);
  EXPECT_EQ(bar.GetProgress(), 7);
  EXPECT_EQ(bar.ProgressForm().mvProgressBar().Position(), 0);
  EXPECT_FALSE(bar.Visible());
}

TEST_F(ProgressBarTest, TheProgressWindowRendersItsTitle) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  bool rendered = false;
  Run(TtmeProgressType::tmePrgtLoadWorkbook, 100, 0, [&](int& r) {
    bar.SetProgress(40);
    QWidget* shown = bar.ProgressForm().mvProgressBar().Form();
    rendered = tmuitest::RenderWindow(*shown, "ProgressWindow");
    tmuitest::ExpectNoClippedText(*shown);
    r = 1;
  }, &window);
  EXPECT_TRUE(rendered);
}

}  // namespace
