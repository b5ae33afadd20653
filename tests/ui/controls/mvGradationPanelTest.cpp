/*
 * Checks a panel with a blended background and a small rotating picture, mostly by painting into
 * images and reading single pixels back. The panel's paint steps are run one at a time on a
 * transparent image, so that alpha tells what a step has touched. The rotating picture is turned
 * by calling its tick directly, so no test waits for the timer. Finished widgets are also passed
 * to RenderWindow, and the last test sends mouse events straight to the inner image label.
 */
#include "tmUITestSupport.h"
#include "ui/controls/mvToolTips.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/mvRotateImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Takes the paint step as a member function pointer, so that gradient, bevel, picture or the whole
// painting can be looked at separately.
QImage Render(const TGradationPanel& panel, void (TGradationPanel::*step)(QPainter&) const) {
  QImage image(panel.size(), QImage::Format_ARGB32);
  // A new QImage has undefined contents. Filling it with transparency first is what makes an
  // untouched pixel recognisable by alpha 0.
  image.fill(Qt::transparent);
  QPainter p(&image);
  (panel.*step)(p);
  return image;
}

// Counts the transparent pixels from the left edge up to the first painted one. A row without any
// paint gives the full image width.
int Indent(const QImage& image, int y) {
  int x = 0;
  while (x < image.width() && qAlpha(image.pixel(x, y)) == 0) ++x;
  return x;
}

TEST(GradationPanelTest, CornersAreCutAndTheMiddleIsBlended) {
  TGradationPanel panel;
  // The table of indents and the pixel positions below are written for 50 x 25 pixels and a round
  // degree of 3, so the test stops if the defaults differ.
  ASSERT_EQ(panel.size(), QSize(50, 25));
  ASSERT_EQ(panel.RoundDegree(), 3);
  const QImage fill = Render(panel, &TGradationPanel::PaintGradient);
  // Rows 0-2 indented by 3 - y; rows 23, 24 by y - (25 - 3); on both sides.
  const int expected[25] = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
  for (int y = 0; y < 25; ++y) {
    EXPECT_EQ(Indent(fill, y), expected[y]) << "row " << y;
    // The right side mirrors the left. In row 0 the indent is 3, so x = 46 is the last painted
    // pixel and x = 47 is already clear.
    EXPECT_EQ(qAlpha(fill.pixel(49 - expected[y], y)), 255) << "row " << y;
    // Without an indent the next pixel would be x = 50, outside the image, so only cut rows are
    // checked for it.
    if (expected[y] > 0) {
      EXPECT_EQ(qAlpha(fill.pixel(50 - expected[y], y)), 0) << "row " << y;
    }
  }
  // Row 12: 255 + MulDiv(197 - 255, 12, 25) = 255 + round(-27.84) = 227.
  const QImage all = Render(panel, &TGradationPanel::PaintAll);
  EXPECT_EQ(QColor(all.pixel(25, 12)), QColor(227, 227, 227));
  // Row 0 is the begin colour, row 24: 255 + round(-58 * 24 / 25 = -55.68) = 199.
  EXPECT_EQ(QColor(fill.pixel(25, 0)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(fill.pixel(25, 24)), QColor(199, 199, 199));
  // -58 * 12 / 25 is -27.84 and rounds to -28; plain integer division would cut it to -27 and make
  // row 12 one level too light.
  EXPECT_EQ(TGradationPanel::MulDiv(-58, 12, 25), -28);
  EXPECT_EQ(TGradationPanel::MulDiv(5, 1, 2), 3);    // 2.5 -> 3, halves away from zero
  EXPECT_EQ(TGradationPanel::MulDiv(-5, 1, 2), -3);
  // Bevel: the highlight line (3, 1)-(47, 1) ends before x = 47; shadow at the right.
  const QImage bevel = Render(panel, &TGradationPanel::PaintBevel);
  EXPECT_EQ(QColor(bevel.pixel(3, 1)), QColor(Qt::white));
  EXPECT_EQ(QColor(bevel.pixel(46, 1)), QColor(Qt::white));
  EXPECT_EQ(qAlpha(bevel.pixel(47, 1)), 0);
  EXPECT_EQ(QColor(bevel.pixel(49, 10)), QColor(128, 128, 128));
}

TEST(GradationPanelTest, SettingsAndCaption) {
  TGradationPanel panel;
  // A degree outside the range is ignored, not clamped: 11 and -1 both leave the 3 in place, while
  // 10 is still accepted.
  panel.SetRoundDegree(11);
  EXPECT_EQ(panel.RoundDegree(), 3);
  panel.SetRoundDegree(-1);
  EXPECT_EQ(panel.RoundDegree(), 3);
  panel.SetRoundDegree(10);
  EXPECT_EQ(panel.RoundDegree(), 10);
  // Asking for gtHorz has no effect here; the type stays gtVert.
  panel.SetGradType(TGradType::gtHorz);
  EXPECT_EQ(panel.GradType(), TGradType::gtVert);
  // A caption wider than the panel starts at 2 + TextOffSetX.
  panel.SetTextOffSetX(5);
  panel.SetCaption(QStringLiteral("A caption far wider than fifty pixels"));
  const QFontMetrics metrics(panel.font());
  EXPECT_EQ(panel.CaptionOrigin().x(), 7);
  EXPECT_EQ(panel.CaptionOrigin().y(), (25 - metrics.height()) / 2);
  // A short caption is centred: (width - a) / 2 + offset.
  panel.resize(200, 25);
  panel.SetCaption(QStringLiteral("Read only"));
  // The offset of 5 set earlier still applies and is added after centring, so a short caption sits
  // 5 pixels right of the true middle.
  EXPECT_EQ(panel.CaptionOrigin().x(), (200 - metrics.horizontalAdvance("Read only")) / 2 + 5);
  // The bitmap is a copy; a null pixmap releases it.
  QPixmap bitmap(8, 8);
  bitmap.fill(Qt::red);
  panel.SetBitmap(bitmap);
  bitmap.fill(Qt::blue);
  EXPECT_EQ(QColor(panel.Bitmap().toImage().pixel(0, 0)), QColor(Qt::red));
  panel.SetBitmap(QPixmap());
  EXPECT_TRUE(panel.Bitmap().isNull());
}

TEST(GradationPanelTest, PictureAtTheLeftWithItsCornerColourTransparent) {
  TGradationPanel panel;
  panel.resize(60, 30);
  QImage art(10, 10, QImage::Format_RGB32);
  art.fill(QColor(255, 0, 255));  // the key colour, from the top-left pixel
  // The square covers pixels 3 to 6 in both directions, so the top-left pixel that supplies the
  // key colour stays outside it.
  for (int y = 3; y < 7; ++y) {
    for (int x = 3; x < 7; ++x) art.setPixelColor(x, y, Qt::darkBlue);
  }
  panel.SetBitmap(QPixmap::fromImage(art));
  const QImage picture = Render(panel, &TGradationPanel::PaintPicture);
  // x = 4, top (30 - 10) / 2 = 10: the key colour is left out, the square drawn.
  EXPECT_EQ(qAlpha(picture.pixel(4, 10)), 0);
  // Pixel (4, 4) of the picture lies inside the square and lands at (8, 14) of the panel.
  EXPECT_EQ(QColor(picture.pixel(4 + 4, 10 + 4)), QColor(Qt::darkBlue));
  // An image list is drawn instead.
  QList<QPixmap> list;
  QPixmap green(6, 6);
  green.fill(Qt::green);
  list << green;
  // The bitmap is still set at this point, so the green pixel below shows that the image list
  // takes precedence over it.
  panel.SetImageList(&list);
  panel.SetImageIndex(0);
  const QImage listed = Render(panel, &TGradationPanel::PaintPicture);
  EXPECT_EQ(QColor(listed.pixel(4, 12)), QColor(Qt::green));  // (30 - 6) / 2 = 12
  // The 6-pixel picture covers rows 12 to 17, so row 10 must stay clear.
  EXPECT_EQ(qAlpha(listed.pixel(8, 10)), 0);
}

TEST(GradationPanelTest, Rendered) {
  TGradationPanel panel;
  panel.resize(220, 25);
  panel.SetCaption(QStringLiteral("This workbook is read only"));
  panel.show();
  EXPECT_TRUE(tmuitest::RenderWindow(panel, "gradation-panel"));
}

TEST(RotateImageTest, TurnsWhileEnabledAndShowsPictureZeroWhenOff) {
  TmvRotateImage spinner;
  TmvPropertiesForRotateImage& properties = spinner.PropertiesForKV();
  EXPECT_EQ(spinner.size(), QSize(16, 16));
  EXPECT_FALSE(properties.Enabled());
  EXPECT_EQ(properties.RotateInterval(), 100);
  EXPECT_FALSE(spinner.Timer()->isActive());
  properties.SetEnabled(true);
  EXPECT_TRUE(spinner.Timer()->isActive());
  EXPECT_EQ(spinner.Timer()->interval(), 100);
  const QList<QPixmap>& pictures = spinner.Frame()->ic16;
  ASSERT_EQ(pictures.size(), 3);
  // Reads the label again on each call, because the picture changes with every tick.
  auto shown = [&] { return spinner.Frame()->imgRotation->pixmap().toImage(); };
  // 0 -> 1 -> 2 -> 0.
  spinner.Tick();
  EXPECT_EQ(spinner.ImageIndex(), 1);
  EXPECT_EQ(shown(), pictures[1].toImage());
  spinner.Tick();
  EXPECT_EQ(shown(), pictures[2].toImage());
  spinner.Tick();
  EXPECT_EQ(spinner.ImageIndex(), 0);
  // Moves off picture 0 once more. Otherwise the return to picture 0 on switching off could not be
  // told from doing nothing.
  spinner.Tick();
  properties.SetEnabled(false);
  EXPECT_FALSE(spinner.Timer()->isActive());
  EXPECT_EQ(spinner.ImageIndex(), 0);
  EXPECT_EQ(shown(), pictures[0].toImage());
  // 32 pixels.
  properties.SetRotationImgType(TRotationImgType::rit32);
  // Changing the type resizes the widget and swaps the picture at once, even though the rotation
  // is off.
  EXPECT_EQ(spinner.size(), QSize(32, 32));
  EXPECT_EQ(shown(), spinner.Frame()->ic32[0].toImage());
  properties.SetColor(Qt::yellow);
  spinner.show();
  EXPECT_EQ(QColor(spinner.grab().toImage().pixel(0, 0)), QColor(Qt::yellow));
  properties.SetColor(Qt::white);
  EXPECT_TRUE(tmuitest::RenderWindow(spinner, "rotate-image"));
}

TEST(RotateImageTest, TipFollowsTheMouseOverTheImage) {
  QWidget window;
  window.resize(200, 100);
  auto* tips = new TmvToolTips(&window);
  auto* spinner = new TmvRotateImage(&window);
  spinner->move(20, 20);
  window.show();
  spinner->PropertiesForKV().ToolTip.ToolTips = tips;
  QLabel* image = spinner->Frame()->imgRotation;
  // The event goes directly to the label, so the real mouse pointer plays no part. The same event
  // is sent twice, and only the text set in between makes the tip appear.
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), image->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image, &move);
  EXPECT_FALSE(tips->isVisible());  // no text
  spinner->PropertiesForKV().ToolTip.ToolTipsText = QStringLiteral("Loading port charges");
  QApplication::sendEvent(image, &move);
  EXPECT_TRUE(tips->isVisible());
  EXPECT_EQ(tips->HintLabel()->text(), "Loading port charges");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(image, &leave);
  EXPECT_FALSE(tips->isVisible());
}

}  // namespace
