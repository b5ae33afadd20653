/*
 * Checks the progress window through the bar object that drives it: title, picture, gauge and
 * placement. Settings are put on the bar first, Show carries them to the form, and the tests then
 * read the form's widgets. Expected positions are worked out from the fixed form size of 429 x 96
 * and from measured text widths, so they hold for whatever font is in use.
 */
#include "ui/controls/mvcxControls.h"
#include "ui/panels/mvProgressBar.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

namespace {

// The title is set on purpose: with the GettingDistance type the label must stay both hidden and
// empty despite it.
TEST(ProgressBarTest, DistanceShowsNoTitleEvenWithOne) {
  TmvProgressBar bar;
  bar.ProgressBarType = TProgressBarType::GettingDistance;
  bar.Title = QStringLiteral("Loading ports");
  bar.Show();
  TProgressbarForm& form = *bar.Form();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.ProgressTitle->isVisible());
  EXPECT_TRUE(form.ProgressTitle->text().isEmpty());
  // The picture centred: 429 / 2 = 214.5 -> 214 (ties to even), 216 / 2 = 108: 214 - 108 = 106.
  EXPECT_EQ(form.imgGetData->x(), 106);
  EXPECT_EQ(form.imgGetData->y(), 25);
  EXPECT_EQ(form.size(), QSize(429, 96));
  EXPECT_TRUE(tmuitest::RenderWindow(form, "progress-distance"));
  bar.Hide();
  EXPECT_FALSE(form.isVisible());
}

TEST(ProgressBarTest, ShortTitleIsCentredBesideThePicture) {
  TmvProgressBar bar;
  bar.Title = QStringLiteral("Saving");
  bar.Show();
  TProgressbarForm& form = *bar.Form();
  ASSERT_TRUE(form.ProgressTitle->isVisible());
  EXPECT_EQ(form.ProgressTitle->text(), QStringLiteral("Saving"));
  const int w = form.ProgressTitle->width();
  // Half the window less half the text centres the label, and 20 more shifts it right to make room
  // for the picture, which starts 40 pixels before it. A text 50 wide gives 214 - 25 + 20 = 209,
  // with the picture at 169.
  const int left = TmvRoundHalf(429) - TmvRoundHalf(w) + 20;
  EXPECT_EQ(form.ProgressTitle->x(), left);
  EXPECT_EQ(form.imgGetData->x(), left - 40);
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, "progress-title"));
}

TEST(ProgressBarTest, LongTitleIsShortenedWithDots) {
  TmvProgressBar bar;
  // Three repetitions make the title too wide for the label, whatever its exact width in the
  // current font.
  bar.Title = QString(QStringLiteral("Recalculating every sheet of the workbook ")).repeated(3);
  bar.Show();
  TProgressbarForm& form = *bar.Form();
  const QString text = form.ProgressTitle->text();
  ASSERT_TRUE(text.endsWith(QStringLiteral("...")));
  const QString before = text.chopped(3);
  EXPECT_TRUE(bar.Title.startsWith(before));
  // Maximum width 393 - 40 = 353; the text before the dots is narrower than 353 - 10.
  const QFontMetrics metrics(form.ProgressTitle->font());
  EXPECT_LT(metrics.horizontalAdvance(before), 343);
  // One more character would not have been narrower.
  EXPECT_GE(metrics.horizontalAdvance(bar.Title.left(before.size() + 1)), 343);
  // The dots are shown whole, inside the window.
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, "progress-long-title"));
}

TEST(ProgressBarTest, PositionMovesTheGaugeAndNegativeShowsEmpty) {
  TmvProgressBar bar;
  bar.Show();
  TProgressbarForm& form = *bar.Form();
  // The exact value would be 196.5 pixels; the integer division drops the half.
  bar.SetPosition(50);
  // 50 of 0..100 over 393 pixels: 393 * 50 / 100 = 196.
  EXPECT_EQ(form.ProgressBar->FilledWidth(), 196);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(form.ProgressBar->FilledWidth(), 0);
  const QImage gauge = form.ProgressBar->grab().toImage();
  // Filling begins at the left edge, so a black pixel in column 0 shows that the gauge is empty.
  EXPECT_EQ(QColor(gauge.pixel(0, 1)), QColor(Qt::black));
  // Showing again starts at 0 with the new range.
  bar.Min = 10;
  bar.Max = 20;
  // In the range 10 to 20 this position would fill half the gauge. The zero width after Show
  // proves that the old position is not carried over.
  bar.SetPosition(15);
  bar.Show();
  EXPECT_EQ(form.ProgressBar->Min(), 10);
  EXPECT_EQ(form.ProgressBar->Max(), 20);
  EXPECT_EQ(form.ProgressBar->FilledWidth(), 0);
}

TEST(ProgressBarTest, CentredOverTheOwner) {
  QWidget owner;
  // The odd sizes bring the rounding into play. Without window decorations, 801 / 2 = 400.5 gives
  // 400 and 601 / 2 = 300.5 gives 300; with them, the expected values follow the frame that is
  // read below.
  owner.setGeometry(100, 50, 801, 601);
  owner.show();
  TmvProgressBar bar;
  bar.Show(&owner);
  const QRect frame = owner.frameGeometry();
  // left := owner width / 2 + owner left - 429 / 2, halves rounded (ties to even).
  EXPECT_EQ(bar.Form()->x(), TmvRoundHalf(frame.width()) + frame.left() - 214);
  EXPECT_EQ(bar.Form()->y(), TmvRoundHalf(frame.height()) + frame.top() - 48);
  EXPECT_TRUE(bar.Form()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(bar.Form()->windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
