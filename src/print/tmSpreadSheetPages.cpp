/*
 * Lays a spreadsheet document out on A4 pages and paints them in points. The constructor turns
 * column widths and row heights into running edge positions, finds one shrink factor for the whole
 * sheet and cuts the rows into pages; the painting methods and CellPlace then read those same
 * vectors, so that both agree on where a cell lies. Print sets up the device, scales its painter
 * to points and calls PaintPage for page after page, which draws the cells and then the footer.
 * The document is held by reference, so it must outlive this object and stay unchanged while the
 * layout is in use.
 */
#include "print/tmSpreadSheetPages.h"

#include "print/tmPrintFigures.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// An inch is 72 points or 25400 thousandths of a millimetre: a margin of 10000 (10 mm) becomes
// about 28.35 points.
constexpr double kPagesPointsPerThousandthMm = 72.0 / 25400.0;
constexpr double kPagesScreenDpi = 96;  // where a column's pixels are counted
constexpr double kPagesCellPadding = 2;      // points left and right of a text
constexpr double kPagesFooterFontSize = 8;   // points
constexpr double kPagesBorderRoom = 2;       // points: half the widest border line, and more
const QString kPagesDefaultFamily = QStringLiteral("Tahoma");
// A figure is drawn no smaller than this share of its size (a column too
// narrow for any figure at all).
constexpr double kPagesSmallestShare = 0.05;

double PagesPoints(int AThousandthsMm) { return AThousandthsMm * kPagesPointsPerThousandthMm; }

// A font of ASize points on paper for a painter whose units are points on a
// device of ADeviceDpi (the font's point size is counted in device pixels).
QFont PagesFont(const QString& AFamily, double ASize, double ADeviceDpi) {
  QFont font(AFamily);
  font.setStyleHint(QFont::SansSerif);
  // Qt turns a point size into pixels by the device's resolution, and the painter is scaled by dpi
  // / 72 as well; without this factor the text would be enlarged twice. For 8 points at 600 dpi
  // the font gets 0.96 points, which is 8 device pixels, and the painter's scale then makes 8
  // points on paper of them.
  font.setPointSizeF(ASize * 72.0 / ADeviceDpi);
  return font;
}

QFont PagesFont(const TtmrCellStyle& AStyle, double ADeviceDpi) {
  QFont font = PagesFont(AStyle.FontFamily, AStyle.FontSize, ADeviceDpi);
  font.setBold(AStyle.Bold);
  font.setItalic(AStyle.Italic);
  font.setUnderline(AStyle.Underline);
  return font;
}

// General is aligned like Left whatever the cell holds, so a figure goes to the right only when
// its style says so.
Qt::Alignment PagesAlignment(const TtmrCellStyle& AStyle) {
  Qt::Alignment alignment;
  switch (AStyle.HAlign) {
    case TtmeCellHAlign::General:
    case TtmeCellHAlign::Left: alignment = Qt::AlignLeft; break;
    case TtmeCellHAlign::Center: alignment = Qt::AlignHCenter; break;
    case TtmeCellHAlign::Right: alignment = Qt::AlignRight; break;
  }
  switch (AStyle.VAlign) {
    case TtmeCellVAlign::Top: return alignment | Qt::AlignTop;
    case TtmeCellVAlign::Center: return alignment | Qt::AlignVCenter;
    case TtmeCellVAlign::Bottom: return alignment | Qt::AlignBottom;
  }
  return alignment | Qt::AlignBottom;
}

// AFont, or the same font smaller, so that AText is no wider than ARoom on
// ADevice (whose glyphs may not shrink in step with the size: measured again).
QFont PagesFittingFont(QFont AFont, const QString& AText, double ARoom, QPaintDevice* ADevice) {
  // The floor is taken from the size the font came with, before the loop changes it: a font of 10
  // points stops at 0.5.
  const double smallest = AFont.pointSizeF() * kPagesSmallestShare;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const double width = QFontMetricsF(AFont, ADevice).horizontalAdvance(AText);
    const double scale = TtmPrintFigures::FittingScale(width, ARoom);
    if (scale >= 1 || AFont.pointSizeF() <= smallest) break;
    // The new size is measured again in the next round, and after eight rounds the last size is
    // taken as it is.
    AFont.setPointSizeF(std::max(AFont.pointSizeF() * scale, smallest));
  }
  return AFont;
}

// Draws one border side from A to B.
void PagesBorder(QPainter& APainter, TtmeCellBorderLine ALine, const QColor& AColour, QPointF AFrom,
                 QPointF ATo) {
  if (ALine == TtmeCellBorderLine::None) return;
  QPen pen(AColour);
  // A flat cap ends the line exactly at the cell's corner; a square one would stick out by half
  // the pen's width.
  pen.setCapStyle(Qt::FlatCap);
  switch (ALine) {
    case TtmeCellBorderLine::Hair: pen.setWidthF(0.25); break;
    case TtmeCellBorderLine::Medium: pen.setWidthF(1.0); break;
    case TtmeCellBorderLine::Thick: pen.setWidthF(1.5); break;
    case TtmeCellBorderLine::Dashed: pen.setWidthF(0.5); pen.setStyle(Qt::DashLine); break;
    case TtmeCellBorderLine::Dotted: pen.setWidthF(0.5); pen.setStyle(Qt::DotLine); break;
    // Lines without a case of their own, Double among them, are drawn 0.5 points wide.
    default: pen.setWidthF(0.5); break;
  }
  APainter.setPen(pen);
  if (ALine != TtmeCellBorderLine::Double) {
    APainter.drawLine(AFrom, ATo);
    return;
  }
  // Two thin lines, 1 point apart, across the edge.
  const QPointF across = AFrom.y() == ATo.y() ? QPointF(0, 0.5) : QPointF(0.5, 0);
  // With pens of 0.5 points the pair covers 0.75 points on either side of the edge, which fits
  // into the 2 points of kPagesBorderRoom.
  APainter.drawLine(AFrom - across, ATo - across);
  APainter.drawLine(AFrom + across, ATo + across);
}

}  // namespace

double TtmSpreadSheetPages::DigitPixels() {
  // The design width (measured without hinting at ten times the size, where
  // whole pixel sizes no longer round it) in whole pixels at 96 dpi, as a
  // spreadsheet program counts it on screen (Calibri 11: 7).
  static const double pixels = [] {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in whole dots per metre, so 96 dpi becomes 3780.
    const int dotsPerMeter = int(std::lround(kPagesScreenDpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    QFont font(kSpreadSheetNormalFontName);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(kSpreadSheetNormalFontPoints * 10);
    const QFontMetricsF metrics(font, &device);
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    // The tenfold size is divided out again before rounding down. The minimum of 1 keeps a column
    // of some characters from losing its width when the font reports none.
    return std::max(1.0, std::floor(widest / 10));
  }();
  return pixels;
}

// With a digit of 7 pixels, 10 characters are 75 pixels or 56.25 points, and half a character is 6
// pixels or 4.5 points. Both formulas give 12 pixels at exactly one character, so the width does
// not jump there.
double TtmSpreadSheetPages::ColumnPoints(double ACharacters) {
  // A hidden column has no width, so its two edges coincide; the painting code finds hidden cells
  // by their empty rectangle.
  if (ACharacters <= 0) return 0;
  // A character is the widest digit of the Normal font; a column has 5 pixels
  // of padding besides (below one character a width is a share of 12 pixels).
  const double digit = DigitPixels();
  const double pixels = ACharacters < 1 ? std::round(ACharacters * (digit + 5)) : std::round(ACharacters * digit) + 5;
  return pixels * 72 / kPagesScreenDpi;
}

TtmSpreadSheetPages::TtmSpreadSheetPages(const TtmSpreadSheetDocument& ADocument) : FDocument(ADocument) {
  const TtmrSpreadSheetPage& page = ADocument.Page();
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
  FPaper = page.Orientation == TtmePageOrientation::tmePoLandscape ? a4.transposed() : a4;

  // The edges are running sums starting at 0, so n columns give n + 1 entries and column c reaches
  // from entry c to entry c + 1. With no used column just the 0 is left. FRowY is built in the
  // same way.
  FColumnX.push_back(0);
  for (int col = 0; col <= ADocument.LastUsedColumn(); ++col)
    FColumnX.push_back(FColumnX.back() + ColumnPoints(ADocument.ColumnWidth(col)));
  FRowY.push_back(0);
  for (int row = 0; row <= ADocument.LastUsedRow(); ++row)
    FRowY.push_back(FRowY.back() + ADocument.RowHeight(row));

  const double printableWidth = FPaper.width() - PagesPoints(page.MarginLeft) - PagesPoints(page.MarginRight);
  const double printableHeight = FPaper.height() - PagesPoints(page.MarginTop) - PagesPoints(page.MarginBottom);
  const double contentWidth = FColumnX.back();
  // Content of 1000 points on a printable width of 500 gets the factor 0.5. The minimum of 1 point
  // keeps the factor above zero when the margins leave no width, and an empty sheet never comes to
  // the division.
  FScale = contentWidth > printableWidth && contentWidth > 0 ? std::max(printableWidth, 1.0) / contentWidth : 1;
  FLeft = PagesPoints(page.MarginLeft) + (printableWidth - contentWidth * FScale) / 2;
  FTop = PagesPoints(page.MarginTop);

  // The first page exists even without rows, so PageCount is at least 1 and the search in
  // CellPlace has a page to find.
  FPageFirstRows.push_back(0);
  double used = 0;
  for (int row = 0; row + 1 < int(FRowY.size()); ++row) {
    const double height = (FRowY[row + 1] - FRowY[row]) * FScale;
    // Heights are compared after shrinking, as they will be on paper. With 700 points to fill and
    // rows of 300, rows 0 and 1 make 600 and row 2 opens the next page. The test for used > 0 lets
    // a row taller than the page stay first on its page instead of leaving an empty one before it.
    if (used > 0 && used + height > printableHeight) {
      FPageFirstRows.push_back(row);
      used = 0;
    }
    used += height;
  }
}

int TtmSpreadSheetPages::LastRow(int APage) const {
  // FRowY has one entry more than there are rows, so the last row is its size less 2; for an empty
  // sheet that is -1, below FirstRow.
  return APage + 1 < PageCount() ? FPageFirstRows[APage + 1] - 1 : int(FRowY.size()) - 2;
}

bool TtmSpreadSheetPages::CellPlace(int ARow, int ACol, int& APage, QRectF& ARect) const {
  if (ARow < 0 || ACol < 0 || ARow + 1 >= int(FRowY.size()) || ACol + 1 >= int(FColumnX.size())) return false;
  TtmrCellArea area{ARow, ACol, ARow, ACol};
  if (const TtmrCellArea* merge = FDocument.MergeAt(ARow, ACol)) area = *merge;
  // The merge is cut to the used range, because the edges read below exist for used rows and
  // columns alone.
  area.Bottom = std::min(area.Bottom, int(FRowY.size()) - 2);
  area.Right = std::min(area.Right, int(FColumnX.size()) - 2);
  // This finds the last page that starts at or before the row. With pages starting at rows 0, 20
  // and 45, row 20 gives the entry of 45, index 2, and so page 1.
  APage = int(std::upper_bound(FPageFirstRows.begin(), FPageFirstRows.end(), area.Top) - FPageFirstRows.begin()) - 1;
  const double top = FRowY[FirstRow(APage)];
  ARect = QRectF(QPointF(FLeft + FColumnX[area.Left] * FScale, FTop + (FRowY[area.Top] - top) * FScale),
                 QPointF(FLeft + FColumnX[area.Right + 1] * FScale, FTop + (FRowY[area.Bottom + 1] - top) * FScale));
  return !ARect.isEmpty();
}

QPageLayout TtmSpreadSheetPages::PageLayout() const {
  QPageLayout layout(QPageSize(QPageSize::A4),
                     FDocument.Page().Orientation == TtmePageOrientation::tmePoLandscape ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

bool TtmSpreadSheetPages::Print(QPagedPaintDevice& ADevice) const {
  if (auto* printer = dynamic_cast<QPrinter*>(&ADevice)) printer->setFullPage(true);
  // The layout is set before the painter begins, so that the first page has the right size and
  // orientation too.
  ADevice.setPageLayout(PageLayout());
  QPainter painter;
  if (!painter.begin(&ADevice)) return false;
  const double dpiX = ADevice.logicalDpiX();
  const double dpiY = ADevice.logicalDpiY();
  for (int page = 0; page < PageCount(); ++page) {
    // Beginning to paint opens the first page, so a new one is asked for between pages, which
    // leaves no blank sheet at the end.
    if (page > 0 && !ADevice.newPage()) return false;
    painter.save();
    painter.scale(dpiX / 72.0, dpiY / 72.0);
    PaintPage(painter, page, dpiY);
    painter.restore();
  }
  return painter.end();
}

void TtmSpreadSheetPages::PaintPage(QPainter& APainter, int APage, double ADeviceDpi) const {
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.setRenderHint(QPainter::TextAntialiasing);
  PaintCells(APainter, APage, ADeviceDpi);
  PaintFooter(APainter, APage, ADeviceDpi);
}

void TtmSpreadSheetPages::PaintCells(QPainter& APainter, int APage, double ADeviceDpi) const {
  const int first = FirstRow(APage);
  const int last = LastRow(APage);
  if (last < first) return;
  APainter.save();
  APainter.translate(FLeft, FTop);
  APainter.scale(FScale, FScale);
  // Coordinates pass through these steps from the last to the first: the page's first row moves to
  // 0, the content shrinks, then it moves to the margins. The code below can therefore draw with
  // FColumnX and FRowY as they are. With the first row at 1400, a factor of 0.5 and FTop 50, the
  // edge 1500 lands at 100 on paper.
  APainter.translate(0, -FRowY[first]);
  // Borders lie on the cell edges: the clip leaves room for the outer ones.
  APainter.setClipRect(QRectF(0, FRowY[first], FColumnX.back(), FRowY[last + 1] - FRowY[first])
                           .adjusted(-kPagesBorderRoom, -kPagesBorderRoom, kPagesBorderRoom, kPagesBorderRoom));

  const auto rectOf = [&](const TtmrCellArea& area) {
    return QRectF(QPointF(FColumnX[area.Left], FRowY[area.Top]),
                  QPointF(FColumnX[area.Right + 1], FRowY[area.Bottom + 1]));
  };
  // Cells are ordered by row and then column, so these two bounds enclose the rows of this page.
  const auto begin = FDocument.Cells().lower_bound({first, 0});
  const auto end = FDocument.Cells().lower_bound({last + 1, 0});
  const int lastCol = int(FColumnX.size()) - 2;
  // Empty cells the text of a neighbour may run into.
  const auto isFree = [&](int row, int col) {
    // Just text and merges block a neighbour; a cell with a fill or border alone is free, and the
    // text is drawn over its fill.
    return col >= 0 && col <= lastCol && FDocument.CellText(row, col).isEmpty() && !FDocument.MergeAt(row, col);
  };

  // Fills, then texts, then borders on top.
  for (int pass = 0; pass < 3; ++pass) {
    // A pass covers the whole page before the next one starts; otherwise the fill of a later cell
    // would cover text that ran into it.
    for (auto it = begin; it != end; ++it) {
      const auto [row, col] = it->first;
      const TtmrSpreadSheetCell& cell = it->second;
      const TtmrCellStyle& style = FDocument.Style(cell.Style);
      const TtmrCellArea* merge = FDocument.MergeAt(row, col);
      // The top-left cell of a merge supplies fill and text for the whole area; its other cells
      // take part in the border pass alone.
      const bool topLeft = !merge || (merge->Top == row && merge->Left == col);
      const TtmrCellArea own{row, col, row, col};
      QRectF rect = rectOf(topLeft && merge ? *merge : own);
      if (pass == 0 && topLeft && style.FillColor.isValid() && !rect.isEmpty()) {
        APainter.fillRect(rect, style.FillColor);
      } else if (pass == 1 && topLeft && !cell.Text.isEmpty() && !rect.isEmpty()) {
        const QFont font = PagesFont(style, ADeviceDpi);
        APainter.setFont(font);
        APainter.setPen(style.TextColor);
        Qt::Alignment alignment = PagesAlignment(style);
        int flags = int(alignment);
        if (style.Wrap) {
          flags |= Qt::TextWordWrap;
        } else if (TtmPrintFigures::IsFigure(cell.Text)) {
          // A figure stays in its cell, whole: drawn smaller where it is wider.
          APainter.setFont(PagesFittingFont(font, cell.Text, rect.width() - 2 * kPagesCellPadding,
                                            APainter.device()));
        } else if (!merge) {
          // An unwrapped text runs into empty neighbours, as on screen.
          const double needed = QFontMetricsF(font, APainter.device()).horizontalAdvance(cell.Text) +
                                2 * kPagesCellPadding;
          int left = col;
          int right = col;
          // A left-aligned text grows to the right, a right-aligned one to the left, a centred one
          // to whichever sides are free. A left-aligned text needing 130 points in columns of 50
          // takes two free neighbours, 100 and then 150. Growth ends at the first occupied cell or
          // the edge of the used range.
          while (rect.width() < needed) {
            const bool growRight = !(alignment & Qt::AlignRight) && isFree(row, right + 1);
            const bool growLeft = !(alignment & Qt::AlignLeft) && isFree(row, left - 1);
            if (!growRight && !growLeft) break;
            if (growRight) ++right;
            if (growLeft) --left;
            rect = rectOf({row, left, row, right});
          }
        }
        APainter.save();
        // Intersecting keeps the page's own clip in force; the restore below lifts the cell's clip
        // before the next text.
        APainter.setClipRect(rect, Qt::IntersectClip);
        APainter.drawText(rect.adjusted(kPagesCellPadding, 0, -kPagesCellPadding, 0), flags, cell.Text);
        APainter.restore();
      } else if (pass == 2) {
        // Borders go by single cells even in a merge: the cells along its rim each draw their
        // outer side in their own style. In a merge of two by two, the bottom-right cell draws the
        // right and bottom sides of its own quarter.
        rect = rectOf(own);
        if (rect.isEmpty()) continue;
        const QColor& colour = style.BorderColor;
        // Sides inside a merge are not drawn.
        if (!merge || col == merge->Left)
          PagesBorder(APainter, style.Border(TtmeCellBorderSide::Left), colour, rect.topLeft(), rect.bottomLeft());
        if (!merge || row == merge->Top)
          PagesBorder(APainter, style.Border(TtmeCellBorderSide::Top), colour, rect.topLeft(), rect.topRight());
        if (!merge || col == merge->Right)
          PagesBorder(APainter, style.Border(TtmeCellBorderSide::Right), colour, rect.topRight(), rect.bottomRight());
        if (!merge || row == merge->Bottom)
          PagesBorder(APainter, style.Border(TtmeCellBorderSide::Bottom), colour, rect.bottomLeft(),
                      rect.bottomRight());
      }
    }
  }
  APainter.restore();
}

void TtmSpreadSheetPages::PaintFooter(QPainter& APainter, int APage, double ADeviceDpi) const {
  const TtmrSpreadSheetPage& page = FDocument.Page();
  const double left = PagesPoints(page.MarginLeft);
  const double width = FPaper.width() - left - PagesPoints(page.MarginRight);
  const double bottom = FPaper.height() - PagesPoints(page.MarginFooter);
  // The band is 24 points high and ends at the footer distance; the texts sit on its bottom edge.
  // The content's shrink factor does not apply here, so the footer has the same size on every
  // sheet.
  const QRectF band(left, bottom - 3 * kPagesFooterFontSize, width, 3 * kPagesFooterFontSize);
  APainter.save();
  APainter.setFont(PagesFont(kPagesDefaultFamily, kPagesFooterFontSize, ADeviceDpi));
  APainter.setPen(Qt::black);
  APainter.drawText(band, Qt::AlignLeft | Qt::AlignBottom,
                    QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  APainter.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                    QStringLiteral("Page %1 of %2").arg(APage + 1).arg(PageCount()));
  APainter.restore();
}
