/*
 * Records drawing steps in millimetres and replays them on a painter at any scale. Text size is
 * settled in two stages: FittingSize measures on a fixed high-resolution device before a text is
 * recorded, and Paint measures again on the real device and shrinks the font if its glyphs come
 * out wider. Both stages build fonts through PageDeviceFont, so sizes stay points on paper. Render
 * and Print differ only in the device they set up and the scale they pass to Paint.
 */
#include "print/report/tmReportPage.h"

#include "print/tmPrintFigures.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPageMmPerInch = 25.4;
// Texts are measured on a device of this resolution, where hinting no longer
// moves glyphs by a noticeable part of their width.
constexpr double kPageMeasureDpi = 1200;
constexpr double kPageFitStep = 0.25;  // points
// Glyph advances rounded to whole pixels make a text up to about 5 % wider on a
// device of screen or printer resolution than measured here: a text is fitted
// with that much room to spare.
constexpr double kPageFitSlack = 1.06;
// A figure too wide for its cell on a device is drawn down to this share of its
// size in one step.
constexpr double kPageSmallestShare = 0.05;

// A font of APoints points on paper for a device of ADeviceDpi that draws
// APixelsPerMm pixels to the millimetre.
QFont PageDeviceFont(const TtmrReportFont& AFont, double APixelsPerMm, double ADeviceDpi) {
  QFont font = TtmReportPage::Font(AFont);
  // Qt turns points into pixels by the device's own dpi, so the size is corrected for the scale
  // really drawn at. On a 96 dpi device drawn at 7.56 pixels per mm (192 dpi), a 7-point font is
  // set to about 14.
  font.setPointSizeF(AFont.Size * APixelsPerMm * kPageMmPerInch / ADeviceDpi);
  return font;
}

// A picture of ASize pixels at ADpi dots per inch.
QImage PageImage(const QSize& ASize, double ADpi) {
  QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
  // QImage keeps its resolution as whole dots per metre: 1200 dpi becomes 47244, which reads back
  // as 1200.
  const int dotsPerMeter = int(std::lround(ADpi / kPageMmPerInch * 1000));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

const QImage& PageMeasureDevice() {
  // Font metrics need only the resolution of a device, so one pixel is enough, and it is made
  // once.
  static const QImage device = PageImage(QSize(1, 1), kPageMeasureDpi);
  return device;
}

// The size a text takes at AFont, in mm: one line, or wrapped into AWidth.
QSizeF PageTextSize(const QString& AText, const TtmrReportFont& AFont, bool AWrap, double AWidth) {
  const QImage& device = PageMeasureDevice();
  const double pixelsPerMm = device.logicalDpiX() / kPageMmPerInch;
  const QFontMetricsF metrics(PageDeviceFont(AFont, pixelsPerMm, device.logicalDpiY()), &device);
  if (!AWrap) return QSizeF(metrics.horizontalAdvance(AText), metrics.height()) / pixelsPerMm;
  // The huge height means no limit, so the bounds tell how tall the wrapped text really gets. A
  // word too long for the line makes them wider than AWidth, which the caller's width test
  // catches.
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, AWidth * pixelsPerMm, 1e6),
                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, AText);
  return bounds.size() / pixelsPerMm;
}

QPageLayout PageLayoutOf(const TtmReportPage& APage) {
  const QSizeF paper = APage.PaperSize();
  // The page size is given upright and the orientation turns it: a 297 x 210 page becomes 210 x
  // 297 with Landscape. Passing the turned size as well would turn it twice.
  const QSizeF portrait(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height()));
  QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                     APage.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

}  // namespace

QSizeF TtmReportPage::A4(bool AIsLandscape) {
  const QSizeF a4(210, 297);
  return AIsLandscape ? a4.transposed() : a4;
}

QStringList TtmReportPage::Texts() const {
  QStringList texts;
  for (const TtmrReportItem& item : FItems)
    if (item.Kind == TtmeReportItemKind::Text) texts << item.Text;
  return texts;
}

void TtmReportPage::AddFill(const QRectF& ARect, const QColor& AColour) {
  TtmrReportItem item;
  item.Kind = TtmeReportItemKind::Fill;
  item.Rect = ARect;
  item.Colour = AColour;
  FItems.push_back(std::move(item));
}

void TtmReportPage::AddLine(const QPointF& AFrom, const QPointF& ATo, double AWidth, const QColor& AColour) {
  TtmrReportItem item;
  item.Kind = TtmeReportItemKind::Line;
  // The rectangle only carries the two end points. A line going up or left gives it a negative
  // height or width, so it must not be normalised.
  item.Rect = QRectF(AFrom, ATo);
  item.Colour = AColour;
  item.LineWidth = AWidth;
  FItems.push_back(std::move(item));
}

void TtmReportPage::AddFrame(const QRectF& ARect, double AWidth, const QColor& AColour) {
  TtmrReportItem item;
  item.Kind = TtmeReportItemKind::Frame;
  item.Rect = ARect;
  item.Colour = AColour;
  item.LineWidth = AWidth;
  FItems.push_back(std::move(item));
}

void TtmReportPage::AddText(const QRectF& ACell, const QString& AText, const TtmrReportFont& AFont, int AFlags,
                            const QColor& AColour) {
  if (AText.isEmpty()) return;
  TtmrReportItem item;
  item.Kind = TtmeReportItemKind::Text;
  item.Rect = ACell;
  item.Colour = AColour;
  item.Text = AText;
  item.Font = AFont;
  item.Flags = AFlags;
  FItems.push_back(std::move(item));
}

void TtmReportPage::Paint(QPainter& APainter, double APixelsPerMm) const {
  const double k = APixelsPerMm;
  // Geometry is scaled by hand and not by a painter transform, so that the pen width and font size
  // can be worked out separately; the dpi is needed for the font alone.
  const double deviceDpi = APainter.device() ? APainter.device()->logicalDpiY() : 96;
  const auto scaled = [k](const QRectF& ARect) {
    return QRectF(ARect.x() * k, ARect.y() * k, ARect.width() * k, ARect.height() * k);
  };
  APainter.save();
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.setRenderHint(QPainter::TextAntialiasing);
  for (const TtmrReportItem& item : FItems) {
    switch (item.Kind) {
      case TtmeReportItemKind::Fill:
        APainter.fillRect(scaled(item.Rect), item.Colour);
        break;
      case TtmeReportItemKind::Line:
      case TtmeReportItemKind::Frame: {
        QPen pen(item.Colour);
        // At least one device pixel: a 0.15 mm hairline is only about 0.57 pixels at 96 dpi and
        // would fade.
        pen.setWidthF(std::max(item.LineWidth * k, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        APainter.setPen(pen);
        APainter.setBrush(Qt::NoBrush);
        if (item.Kind == TtmeReportItemKind::Line)
          APainter.drawLine(item.Rect.topLeft() * k, item.Rect.bottomRight() * k);
        else
          APainter.drawRect(scaled(item.Rect));
        break;
      }
      case TtmeReportItemKind::Text: {
        const QRectF cell = scaled(item.Rect);
        const QRectF inner = cell.adjusted(kReportTextPadding * k, 0, -kReportTextPadding * k, 0);
        QFont font = PageDeviceFont(item.Font, k, deviceDpi);
        // Glyphs of this device may come out a little wider than measured: a
        // text is drawn a little smaller, a figure as much smaller as it takes.
        const bool wrap = item.Flags & Qt::TextWordWrap;
        const bool figure = !wrap && TtmPrintFigures::IsFigure(item.Text);
        // Each pass measures and then shrinks if needed. A plain text loses 3 % a pass, so eight
        // passes bring it down to about 78 % at the least; what still does not fit is clipped
        // below. A figure takes its scale from the measured width instead.
        for (int attempt = 0; attempt < 8; ++attempt) {
          const QFontMetricsF metrics(font, APainter.device());
          // One line is given height 0, so only its width can shrink it here.
          const QSizeF needed =
              wrap ? metrics.boundingRect(QRectF(0, 0, inner.width(), 1e9), item.Flags, item.Text).size()
                   : QSizeF(metrics.horizontalAdvance(item.Text), 0);
          if (needed.width() <= inner.width() && needed.height() <= inner.height()) break;
          const double scale = figure ? TtmPrintFigures::FittingScale(needed.width(), inner.width()) : 0.97;
          font.setPointSizeF(std::max(font.pointSizeF() * scale, font.pointSizeF() * kPageSmallestShare));
        }
        APainter.save();
        // The clip is the whole cell, not the padded part, so a glyph may reach into the padding.
        // Intersecting keeps a clip the painter already had, and the inner save and restore drop
        // this one before the next item.
        APainter.setClipRect(cell, Qt::IntersectClip);
        APainter.setFont(font);
        APainter.setPen(item.Colour);
        APainter.drawText(inner, item.Flags, item.Text);
        APainter.restore();
        break;
      }
    }
  }
  APainter.restore();
}

QImage TtmReportPage::Render(double ADpi) const {
  const double k = ADpi / kPageMmPerInch;
  // Rounding up keeps the last partial pixel: A4 at 96 dpi is 793.7 x 1122.5 and becomes 794 x
  // 1123.
  QImage image = PageImage(QSize(int(std::ceil(FPaper.width() * k)), int(std::ceil(FPaper.height() * k))), ADpi);
  // A new QImage holds undefined pixels, so it must be filled before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  Paint(painter, k);
  painter.end();
  return image;
}

QString TtmReportPage::FontFamily() {
  // Looked up once; a font installed later is not noticed until the program restarts.
  static const QString family = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(tahoma)) return tahoma;
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    // QFontInfo gives the family really matched, not the generic name asked for.
    return QFontInfo(sans).family();
  }();
  return family;
}

QFont TtmReportPage::Font(const TtmrReportFont& AFont) {
  QFont font(FontFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPointSizeF(AFont.Size);
  font.setBold(AFont.Bold);
  font.setItalic(AFont.Italic);
  font.setUnderline(AFont.Underline);
  return font;
}

double TtmReportPage::TextWidth(const QString& AText, const TtmrReportFont& AFont) {
  return PageTextSize(AText, AFont, false, 0).width();
}

double TtmReportPage::LineHeight(const TtmrReportFont& AFont) {
  // The height comes from the font's metrics, so the letters given do not matter.
  return PageTextSize(QStringLiteral("Xg"), AFont, false, 0).height();
}

double TtmReportPage::FittingSize(const QString& AText, const TtmrReportFont& AFont, const QSizeF& ACell,
                                  bool AWrap, double AMinimumSize) {
  const QSizeF room(ACell.width() - 2 * kReportTextPadding, ACell.height());
  TtmrReportFont font = AFont;
  while (font.Size > AMinimumSize) {
    // The slack is applied twice when wrapping: a 20 mm cell has 18.4 mm of room, the lines are
    // broken at about 17.4 mm, and the result times 1.06 must still fit 18.4.
    const QSizeF needed = PageTextSize(AText, font, AWrap, room.width() / kPageFitSlack) * kPageFitSlack;
    if (needed.width() <= room.width() && needed.height() <= room.height()) return font.Size;
    // One line shrinks with its width: go straight to about where it fits.
    double next = font.Size - kPageFitStep;
    // A 7-point line needing 30 mm where 18.4 are free goes straight to 4.25 (4.29 rounded down to
    // a quarter point). The minimum with one step down makes sure that the loop moves on. Wrapped
    // text goes step by step, as its line breaks change with the size.
    if (!AWrap && needed.width() > room.width())
      next = std::min(next, std::floor(font.Size * room.width() / needed.width() / kPageFitStep) * kPageFitStep);
    font.Size = std::max(next, AMinimumSize);
  }
  return AMinimumSize;
}

bool TtmReportPage::Print(QPagedPaintDevice& ADevice, const std::vector<TtmReportPage>& APages) {
  if (APages.empty()) return false;
  if (auto* printer = dynamic_cast<QPrinter*>(&ADevice)) printer->setFullPage(true);
  // The layout has to be set before the painter begins, as it shapes the first page; for later
  // pages it is set before newPage for the same reason.
  ADevice.setPageLayout(PageLayoutOf(APages.front()));
  QPainter painter;
  if (!painter.begin(&ADevice)) return false;
  for (std::size_t i = 0; i < APages.size(); ++i) {
    if (i > 0) {
      if (APages[i].PaperSize() != APages[i - 1].PaperSize()) ADevice.setPageLayout(PageLayoutOf(APages[i]));
      // Pages painted before a failure may already have gone to the device.
      if (!ADevice.newPage()) {
        painter.end();
        return false;
      }
    }
    APages[i].Paint(painter, ADevice.logicalDpiX() / kPageMmPerInch);
  }
  return painter.end();
}
