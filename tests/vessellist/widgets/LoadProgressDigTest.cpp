// The load progress window: when its bar is repainted at once (every maximum / 150
// positions, rounded half to even, and at the last), its painting without the event
// loop once shown, its place over the main window, hiding it afterwards, its close
// picture, and its look at the design size with the longest title.

#include "tmRenderCheck.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/LoadProgressDig.h"

#include "common/widgets/mvUtilsForUIWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* AWidget) { AWidget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) ++Paints;
    return false;
  }
  int Paints = 0;
};

// The positions 1 to the maximum set one after another, without the event loop
// running: the positions at which the bar was painted.
QList<int> RepaintedPositions(int AMaximum) {
  TLoadProgressForm form;
  form.SetProcessTitle(TmvVLS::kLoadingTitle);
  form.SetProcessMinValue(0);
  form.SetProcessMaxValue(AMaximum);
  form.SetProcessPosition(0);
  form.ShowOverMainWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  PaintCounter counter(form.cxProgressBar);
  QList<int> painted;
  for (int position = 1; position <= AMaximum; ++position) {
    const int before = counter.Paints;
    form.SetProcessPosition(position);
    if (counter.Paints != before) painted << position;
  }
  return painted;
}

TEST(LoadProgressForm, TheBarIsRepaintedAboutOneHundredAndFiftyTimesAtMost) {
  struct Case {
    int Maximum;
    int Every;  // 0: only at the last position
  };
  // 300 / 150 = 2; 225 / 150 = 1.5, to even 2; 375 / 150 = 2.5, to even 2;
  // 74 / 150 and 75 / 150 round to 0.
  for (const Case& c : {Case{300, 2}, Case{225, 2}, Case{375, 2}, Case{450, 3}, Case{75, 0}, Case{74, 0}}) {
    SCOPED_TRACE(c.Maximum);
    QList<int> expected;
    for (int position = 1; position <= c.Maximum; ++position)
      if ((c.Every && position % c.Every == 0) || position == c.Maximum) expected << position;
    EXPECT_EQ(RepaintedPositions(c.Maximum), expected);
  }
  EXPECT_EQ(RepaintedPositions(300).size(), 150);
  EXPECT_EQ(RepaintedPositions(225).size(), 113);
}

TEST(LoadProgressForm, AMaximumOfZeroRepaintsOnlyAtItsLastPosition) {
  TLoadProgressForm form;
  form.SetProcessMaxValue(0);
  form.ShowOverMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  PaintCounter counter(form.cxProgressBar);
  form.SetProcessPosition(0);
  EXPECT_EQ(counter.Paints, 1);
  EXPECT_EQ(form.ProcessPosition(), 0);
}

// Shown, the window is on the screen before the caller goes on, so that the bar
// paints while the caller keeps the thread busy (this test runs no event loop).
TEST(LoadProgressForm, OnceShownTheBarPaintsWithoutTheEventLoop) {
  TLoadProgressForm form;
  form.SetProcessMaxValue(100);
  form.SetProcessPosition(0);
  form.ShowOverMainWindow();
  ASSERT_NE(form.windowHandle(), nullptr);
  EXPECT_TRUE(form.windowHandle()->isExposed());
  PaintCounter counter(form.cxProgressBar);
  for (int percent = 1; percent <= 3; ++percent) form.SetProcessPosition(percent);
  EXPECT_EQ(counter.Paints, 3);
  // Again after it was put away.
  form.PutAway();
  form.ShowOverMainWindow();
  counter.Paints = 0;
  form.SetProcessPosition(4);
  EXPECT_EQ(counter.Paints, 1);
}

TEST(LoadProgressForm, ShownOverTheMainWindowAndHiddenAfterwards) {
  QWidget main;
  main.setGeometry(100, 120, 802, 601);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  mvUtilsForUI::SetMainForm(&main);
  TLoadProgressForm form;
  form.ShowOverMainWindow();
  EXPECT_TRUE(form.isVisible());
  // The window's outer rectangle: the platform may add a frame to the 802 x 601.
  const QRect frame = main.frameGeometry();
  const auto half = [](int AValue) { return int(std::lrint(AValue / 2.0)); };
  EXPECT_EQ(half(601), 300);  // halves round to even
  EXPECT_EQ(form.frameGeometry().topLeft(),
            QPoint(frame.left() + half(frame.width()) - half(form.frameGeometry().width()),
                   frame.top() + half(frame.height()) - half(form.frameGeometry().height())))
      << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  EXPECT_FALSE(form.isActiveWindow());
  form.PutAway();
  EXPECT_FALSE(form.isVisible());
  // The title changes while it is hidden.
  form.SetProcessTitle(TmvVLS::kSavingTitle);
  EXPECT_EQ(form.lblTitle->text(), TmvVLS::kSavingTitle);
  EXPECT_EQ(form.ProcessTitle(), TmvVLS::kSavingTitle);
  mvUtilsForUI::SetMainForm(nullptr);
}

TEST(LoadProgressForm, TheClosePictureClosesTheWindow) {
  TLoadProgressForm form;
  form.ShowOverMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.cximgClose, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

TEST(LoadProgressForm, TheLongestTitleFitsAtTheDesignSize) {
  TLoadProgressForm form;
  form.SetProcessTitle(TmvVLS::kArrangingTitle);
  form.SetProcessMaxValue(2);
  form.SetProcessPosition(1);
  form.SetProcessLoading(true);
  EXPECT_EQ(form.cxProgressBar->maximum(), 0);
  form.SetProcessLoading(false);
  EXPECT_EQ(form.cxProgressBar->maximum(), 2);
  EXPECT_EQ(form.cxProgressBar->value(), 1);
  form.ShowOverMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(TLoadProgressForm::kWidth, TLoadProgressForm::kHeight));
  EXPECT_EQ(form.windowTitle(), "Loading...");
  for (const QString& title : {TmvVLS::kLoadingTitle, TmvVLS::kSavingTitle, TmvVLS::kArrangingTitle}) {
    SCOPED_TRACE(title.toStdString());
    form.SetProcessTitle(title);
    tmtest::ExpectCleanRender(form, QStringLiteral("LoadProgressForm"));
  }
}

}  // namespace
