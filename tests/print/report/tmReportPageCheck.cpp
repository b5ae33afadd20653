/*
 * Checks a recorded report page by its geometry instead of its pixels. Each item is tested against
 * the margins, and each text is measured again at its recorded font size and compared with its
 * cell. The texts collected on that first pass are then tested against each other and against the
 * lines and frame edges, and last the silver headings are matched with the frames below them.
 * Failures are non-fatal, so one run reports all of a page's faults. The several-page form numbers
 * the pages and also saves each as a picture.
 */
#include "tmReportPageCheck.h"

#include "print/report/tmReportCanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCheckDpi = 150;
constexpr double kCheckMmPerInch = 25.4;
// Limits are widened and cells narrowed by this much, so edges that merely touch pass.
constexpr double kCheckTolerance = 0.05;  // mm

const QImage& CheckDevice() {
  // Font metrics need only the device's resolution, so one pixel is enough. QImage takes it in
  // dots per metre: 150 / 25.4 * 1000 rounds to 5906.
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = int(std::lround(kCheckDpi / kCheckMmPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

// What a text takes at its recorded size, in mm, on the 150 dpi device (where a
// point is a point on paper).
QSizeF CheckTextSize(const TtmrReportItem& AItem) {
  const double k = kCheckDpi / kCheckMmPerInch;
  const QFontMetricsF metrics(TtmReportPage::Font(AItem.Font), &CheckDevice());
  // Wrapped text gets the cell's width less the padding on both sides and practically unlimited
  // height, so the result is the height it really needs. Pixels divided by k are mm again.
  if (AItem.Flags & Qt::TextWordWrap) {
    const QRectF room(0, 0, (AItem.Rect.width() - 2 * kReportTextPadding) * k, 1e6);
    return metrics.boundingRect(room, AItem.Flags, AItem.Text).size() / k;
  }
  return QSizeF(metrics.horizontalAdvance(AItem.Text), metrics.height()) / k;
}

// Whether the axis-parallel segment runs through the inside of ARect.
bool CheckCrosses(const QPointF& AFrom, const QPointF& ATo, const QRectF& ARect) {
  const QRectF inside = ARect.adjusted(kCheckTolerance, kCheckTolerance, -kCheckTolerance, -kCheckTolerance);
  const double left = std::min(AFrom.x(), ATo.x());
  const double right = std::max(AFrom.x(), ATo.x());
  const double top = std::min(AFrom.y(), ATo.y());
  const double bottom = std::max(AFrom.y(), ATo.y());
  return left < inside.right() && right > inside.left() && top < inside.bottom() && bottom > inside.top();
}

// A line keeps its two ends in Rect, so width or height may be negative; normalizing puts left
// before right for the margin check.
QRectF CheckBounds(const TtmrReportItem& AItem) { return AItem.Rect.normalized(); }

std::string CheckName(const TtmrReportItem& AItem) {
  return QStringLiteral("\"%1\" at %2,%3 mm").arg(AItem.Text).arg(AItem.Rect.x(), 0, 'f', 1).arg(AItem.Rect.y(), 0, 'f', 1)
      .toStdString();
}

}  // namespace

namespace tmprinttest {

void ExpectCleanReportPage(const TtmReportPage& APage, double AMarginMm, const QString& AName) {
  SCOPED_TRACE(AName.toStdString());
  // In mm: portrait A4 with a margin of 10 gives 10 to 200 across and 10 to 287 down.
  const QRectF content(QPointF(AMarginMm, AMarginMm), APage.PaperSize() - QSizeF(2 * AMarginMm, 2 * AMarginMm));
  const QRectF allowed = content.adjusted(-kCheckTolerance, -kCheckTolerance, kCheckTolerance, kCheckTolerance);
  std::vector<const TtmrReportItem*> texts;
  for (const TtmrReportItem& item : APage.Items()) {
    const QRectF bounds = CheckBounds(item);
    EXPECT_TRUE(bounds.left() >= allowed.left() && bounds.right() <= allowed.right() && bounds.top() >= allowed.top() &&
                bounds.bottom() <= allowed.bottom())
        << "outside the margins: " << CheckName(item);
    if (item.Kind != TtmeReportItemKind::Text) continue;
    // Points into the page's own items, which stay put while the page is const.
    texts.push_back(&item);
    const QSizeF needed = CheckTextSize(item);
    EXPECT_LE(needed.width(), item.Rect.width() - 2 * kReportTextPadding + kCheckTolerance)
        << "too wide for its cell: " << CheckName(item) << " at " << item.Font.Size << " pt";
    EXPECT_LE(needed.height(), item.Rect.height() + kCheckTolerance)
        << "too high for its cell: " << CheckName(item) << " at " << item.Font.Size << " pt";
  }
  // Each pair is compared once. Narrowing one of the two cells is enough to let neighbours share
  // an edge.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QRectF a = texts[i]->Rect.adjusted(kCheckTolerance, kCheckTolerance, -kCheckTolerance, -kCheckTolerance);
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(a.intersects(texts[j]->Rect)) << CheckName(*texts[i]) << " overlaps " << CheckName(*texts[j]);
  }
  for (const TtmrReportItem& item : APage.Items()) {
    // Stays empty for texts and fills, since a text may well lie on a fill.
    std::vector<std::pair<QPointF, QPointF>> segments;
    if (item.Kind == TtmeReportItemKind::Line) {
      segments.emplace_back(item.Rect.topLeft(), item.Rect.bottomRight());
    } else if (item.Kind == TtmeReportItemKind::Frame) {
      const QRectF r = item.Rect;
      segments = {{r.topLeft(), r.topRight()},
                  {r.bottomLeft(), r.bottomRight()},
                  {r.topLeft(), r.bottomLeft()},
                  {r.topRight(), r.bottomRight()}};
    }
    for (const auto& [from, to] : segments)
      for (const TtmrReportItem* text : texts)
        EXPECT_FALSE(CheckCrosses(from, to, text->Rect)) << "a rule runs through " << CheckName(*text);
  }
  // A heading is never the last line of its page.
  for (const TtmrReportItem& item : APage.Items()) {
    // Other fills, such as row bands, are skipped; only the heading colour needs a frame starting
    // where it ends.
    if (item.Kind != TtmeReportItemKind::Fill || item.Colour != kReportSilver) continue;
    const bool below = std::any_of(APage.Items().begin(), APage.Items().end(), [&](const TtmrReportItem& other) {
      return other.Kind == TtmeReportItemKind::Frame && std::abs(other.Rect.top() - item.Rect.bottom()) < kCheckTolerance;
    });
    EXPECT_TRUE(below) << "a heading ends its page at " << item.Rect.x() << "," << item.Rect.y() << " mm";
  }
}

void ExpectCleanReportPages(const std::vector<TtmReportPage>& APages, double AMarginMm, const QString& AName) {
  for (std::size_t i = 0; i < APages.size(); ++i) {
    // Numbered from 1: "report_grid" gives "report_grid_1" for the first page.
    const QString name = QStringLiteral("%1_%2").arg(AName).arg(i + 1);
    ExpectCleanReportPage(APages[i], AMarginMm, name);
    SaveReportPng(APages[i], name);
  }
}

void SaveReportPng(const TtmReportPage& APage, const QString& AName) {
  // Without the variable nothing is written and nothing can fail; with it, a picture that can't be
  // saved fails the test.
  const QString dir = qEnvironmentVariable("TM_UI_PNG_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  EXPECT_TRUE(APage.Render(kCheckDpi).save(QDir(dir).filePath(AName + QStringLiteral(".png"))));
}

std::vector<TtmrReportItem> ReportTexts(const TtmReportPage& APage, const QString& AText) {
  std::vector<TtmrReportItem> found;
  for (const TtmrReportItem& item : APage.Items())
    if (item.Kind == TtmeReportItemKind::Text && item.Text == AText) found.push_back(item);
  return found;
}

}  // namespace tmprinttest
