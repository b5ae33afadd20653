/*
 * Paints a panel in layers straight from its fields: setters store a value and ask for a repaint,
 * and paintEvent runs PaintAll, which calls the painting steps one after the other. The gradient
 * goes through the fill hook, which the constructor binds to FillVertical. FRoundDegree is shared
 * by the fill, the outline and the bevel, so the three follow the same corner size.
 */
#include "ui/panels/mvGradationPanel.h"

#include <QBitmap>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// A line without its end point, as the window system draws lines: the lines
// here are horizontal, vertical or at 45 degrees.
void DrawLineWithoutEnd(QPainter& p, int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  // One point is drawn per step along the longer axis. From (1, 3) to (3, 1) there are 2 steps,
  // giving (1, 3) and (2, 2) but not the end point; equal ends draw nothing.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  const int sx = dx == 0 ? 0 : (dx > 0 ? 1 : -1);
  const int sy = dy == 0 ? 0 : (dy > 0 ? 1 : -1);
  for (int i = 0; i < steps; ++i) {
    const int x = x1 + (std::abs(dx) == steps ? sx * i : dx * i / steps);
    const int y = y1 + (std::abs(dy) == steps ? sy * i : dy * i / steps);
    p.drawPoint(x, y);
  }
}

}  // namespace

TGradationPanel::TGradationPanel(QWidget* parent) : QWidget(parent) {
  resize(50, 25);
  FOnGradFill = [this](QPainter& p, const QColor& begin, const QColor& end) { FillVertical(p, begin, end); };
}

void TGradationPanel::SetBeginColor(const QColor& AColor) {
  FBeginColor = AColor;
  update();
}

void TGradationPanel::SetEndColor(const QColor& AColor) {
  FEndColor = AColor;
  update();
}

void TGradationPanel::SetHighLightLineColor(const QColor& AColor) {
  FHighLightLineColor = AColor;
  update();
}

void TGradationPanel::SetShadowLineColor(const QColor& AColor) {
  FShadowLineColor = AColor;
  update();
}

void TGradationPanel::SetRoundDegree(int ADegree) {
  if (ADegree < 0 || ADegree > 10) return;
  FRoundDegree = ADegree;
  update();
}

void TGradationPanel::SetTextOffSetX(int AOffset) {
  FTextOffSetX = AOffset;
  update();
}

void TGradationPanel::SetCaption(const QString& ACaption) {
  FCaption = ACaption;
  update();
}

void TGradationPanel::SetBitmap(const QPixmap& ABitmap) {
  FBitmap = ABitmap.copy();
  update();
}

void TGradationPanel::SetImageIndex(int AIndex) {
  FImageIndex = AIndex;
  update();
}

void TGradationPanel::SetImageList(const QList<QPixmap>* AList) {
  // Only the pointer is kept, so the list must stay alive while it is set; changing its contents
  // does not repaint the panel.
  FImageList = AList;
  update();
}

int TGradationPanel::MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long product = static_cast<long long>(a) * b;
  // Adding half the divisor before the truncating division rounds to the nearest. The sign is put
  // back afterwards, so negative values round the same way: -58 * 12 / 25 becomes (696 + 12) / 25
  // = 28, then -28. The product is 64-bit so that it cannot overflow.
  const long long half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int TGradationPanel::GradientComponent(int ABegin, int AEnd, int y, int AHeight) {
  // The row number stays below the height, so the last row stops just short of the end colour:
  // from 255 to 197 over 25 rows, row 12 gets 227 and row 24 gets 199.
  return ABegin + MulDiv(AEnd - ABegin, y, AHeight);
}

void TGradationPanel::FillVertical(QPainter& p, const QColor& ABegin, const QColor& AEnd) const {
  const int h = height();
  const int w = width();
  for (int y = 0; y < h; ++y) {
    const QColor color(GradientComponent(ABegin.red(), AEnd.red(), y, h),
                       GradientComponent(ABegin.green(), AEnd.green(), y, h),
                       GradientComponent(ABegin.blue(), AEnd.blue(), y, h));
    int indent = 0;
    // Rows near the top and bottom are shortened on both sides to cut the corners. With height 25
    // and degree 3, rows 0, 1 and 2 are indented by 3, 2 and 1, and rows 23 and 24 by 1 and 2.
    if (y < FRoundDegree) indent = FRoundDegree - y;
    if (y > h - FRoundDegree) indent = y - (h - FRoundDegree);
    if (w - 2 * indent > 0) p.fillRect(QRect(indent, y, w - 2 * indent, 1), color);
  }
}

void TGradationPanel::PaintGradient(QPainter& p) const { FOnGradFill(p, FBeginColor, FEndColor); }

void TGradationPanel::PaintOutline(QPainter& p) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::gray, 0));
  p.setBrush(Qt::NoBrush);
  // A one-pixel pen without antialiasing draws the right and bottom edges one pixel beyond the
  // rectangle's size, hence the - 1 to stay inside the widget.
  p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), FRoundDegree, FRoundDegree);
  p.restore();
}

void TGradationPanel::PaintBevel(QPainter& p) const {
  const int w = width();
  const int h = height();
  const int r = FRoundDegree;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(FHighLightLineColor, 0));
  DrawLineWithoutEnd(p, r, 1, w - r, 1);
  DrawLineWithoutEnd(p, 1, r, 1, h - r);
  // Joins the left and top light lines across the cut corner; the dark diagonal below does the
  // same at the bottom right.
  DrawLineWithoutEnd(p, 1, r, r, 1);
  p.setPen(QPen(FShadowLineColor, 0));
  DrawLineWithoutEnd(p, w - 1, r, w - 1, h - r);
  DrawLineWithoutEnd(p, r, h - 1, w - r, h - 1);
  DrawLineWithoutEnd(p, w - r - 1, h - 1, w - 1, h - r - 1);
  p.restore();
}

QPoint TGradationPanel::CaptionOrigin() const {
  const QFontMetrics metrics(font());
  const int a = metrics.horizontalAdvance(FCaption);
  const int b = metrics.height();
  // A caption too wide for the panel starts 2 pixels from the left instead of being centred, so
  // its beginning stays readable. The offset shifts both cases: a 30 pixel caption in a width of
  // 50 starts at 10 plus the offset.
  const int x = a < width() ? (width() - a) / 2 + FTextOffSetX : 2 + FTextOffSetX;
  const int y = b < height() ? (height() - b) / 2 : 2;
  return QPoint(x, y);
}

void TGradationPanel::PaintCaption(QPainter& p) const {
  if (FCaption.isEmpty()) return;
  p.save();
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QPoint origin = CaptionOrigin();
  const QFontMetrics metrics(font());
  // drawText takes the baseline, while CaptionOrigin gives the top, so the ascent is added.
  p.drawText(origin.x(), origin.y() + metrics.ascent(), FCaption);
  p.restore();
}

void TGradationPanel::PaintPicture(QPainter& p) const {
  // A set list rules out the bitmap even when the index is outside it, as with the initial -1; no
  // picture is drawn then.
  if (FImageList) {
    if (FImageIndex >= 0 && FImageIndex < FImageList->size()) {
      const QPixmap& image = FImageList->at(FImageIndex);
      p.drawPixmap(4, (height() - image.height()) / 2, image);
    }
    return;
  }
  if (FBitmap.isNull()) return;
  // The top-left pixel's colour is transparent.
  QPixmap picture = FBitmap;
  const QColor key = picture.toImage().pixelColor(0, 0);
  // The mask goes on the local pixmap, which detaches from FBitmap, so the stored picture stays
  // unmasked for the next paint.
  picture.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
  p.drawPixmap(4, (height() - picture.height()) / 2, picture);
}

// Later steps draw over earlier ones, so the order matters: the fill would hide the lines if it
// came after them, and the picture covers the caption where they overlap.
void TGradationPanel::PaintAll(QPainter& p) const {
  PaintGradient(p);
  PaintOutline(p);
  PaintBevel(p);
  PaintCaption(p);
  PaintPicture(p);
}

void TGradationPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintAll(p);
}

void TGradationPanel::changeEvent(QEvent* event) {
  // The caption is drawn with the widget's font and palette text colour, so a change of either
  // needs a repaint.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}
