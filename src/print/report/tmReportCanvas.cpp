/*
 * Stacks report blocks down pages of one paper size and records them for later painting. One
 * cursor, FY, ties the calls together: drawing goes onto the last page at the position the caller
 * gives and leaves the cursor alone, so a caller asks for room, draws at Y() and then advances.
 * TtmReportGrid follows that order for whole tables, taking cell rectangles from its column edges
 * and passing fills, texts and frames to the canvas. Finish adds the footers last and leaves the
 * canvas ready for another report.
 */
#include "print/report/tmReportCanvas.h"

#include "print/tmPrintFigures.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr double kCanvasMinimumShare = 0.55;  // of a text's size, when it must shrink
constexpr double kCanvasMinimumSize = 4;      // points
constexpr double kCanvasFigureMinimumSize = 0.5;  // points: a figure too wide for any size

}  // namespace

TtmReportCanvas::TtmReportCanvas(const QSizeF& APaperMm, double AMarginMm, double AFooterHeightMm)
    : FPaper(APaperMm), FMargin(AMarginMm), FFooterHeight(AFooterHeightMm), FY(AMarginMm) {
  // FPages must never be empty, because the drawing calls write to its last page unchecked.
  FPages.emplace_back(FPaper);
}

bool TtmReportCanvas::KeepTogether(double AHeight) {
  // The empty-page test goes by the cursor alone; it keeps an oversized block from leaving a blank
  // page before it.
  if (AHeight <= Room() || IsPageEmpty()) return false;
  NewPage();
  return true;
}

void TtmReportCanvas::NewPage() {
  FPages.emplace_back(FPaper);
  FY = Top();
}

void TtmReportCanvas::Text(const QRectF& ACell, const QString& AText, const TtmrReportFont& AFont, int AFlags,
                           const QColor& AColour) {
  if (AText.isEmpty()) return;
  TtmrReportFont font = AFont;
  // A text that does not fit at its smallest is cut at its cell's edge; a
  // figure never is: it is drawn as small as it takes.
  const bool figure = !(AFlags & Qt::TextWordWrap) && TtmPrintFigures::IsFigure(AText);
  // The 55 % share counts only above about 7.3 points: a 10-point text may go down to 5.5, while a
  // 7-point one stops at 4, since 3.85 is under the floor.
  const double minimum =
      figure ? kCanvasFigureMinimumSize : std::max(kCanvasMinimumSize, AFont.Size * kCanvasMinimumShare);
  font.Size = TtmReportPage::FittingSize(AText, AFont, ACell.size(), AFlags & Qt::TextWordWrap, minimum);
  FPages.back().AddText(ACell, AText, font, AFlags, AColour);
}

std::vector<TtmReportPage> TtmReportCanvas::Finish(const TtmReportFooter& AFooter) {
  const double half = Width() / 2;
  const double top = FPaper.height() - FMargin - FFooterHeight;
  for (std::size_t i = 0; i < FPages.size(); ++i) {
    const auto [left, right] = AFooter(int(i) + 1);
    FPages[i].AddText(QRectF(Left(), top, half, FFooterHeight), left, kReportBodyFont,
                      Qt::AlignLeft | Qt::AlignBottom);
    FPages[i].AddText(QRectF(Left() + half, top, half, FFooterHeight), right, kReportBodyFont,
                      Qt::AlignRight | Qt::AlignBottom);
  }
  std::vector<TtmReportPage> pages = std::move(FPages);
  FPages.clear();
  // A fresh page restores the rule that there is a last page to draw on.
  FPages.emplace_back(FPaper);
  FY = Top();
  return pages;
}

TtmReportLine tmReportLine(const QStringList& AValues, int AFirstColumn) {
  TtmReportLine line;
  line.reserve(AValues.size());
  for (int i = 0; i < AValues.size(); ++i) line.push_back({AFirstColumn + i, AValues[i]});
  return line;
}

TtmReportGrid::TtmReportGrid(double ALeft, double AWidth, const std::vector<double>& AWeights,
                             std::vector<Qt::Alignment> AAlignments)
    : FAlignments(std::move(AAlignments)) {
  // One alignment a column keeps ColumnCount in step with FEdges: missing ones become left,
  // surplus ones are dropped.
  FAlignments.resize(AWeights.size(), Qt::AlignLeft);
  const double total = std::accumulate(AWeights.begin(), AWeights.end(), 0.0);
  FEdges.push_back(ALeft);
  double sum = 0;
  for (double weight : AWeights) {
    sum += weight;
    // Weights 1, 1, 2 over 80 mm from 10 give edges at 10, 30, 50 and 90. A total of 0 puts every
    // edge at ALeft instead of dividing by it.
    FEdges.push_back(ALeft + (total > 0 ? AWidth * sum / total : 0));
  }
}

QRectF TtmReportGrid::CellRect(int AColumn, int ASpan, double ATop, double AHeight) const {
  // ColumnCount() is itself a valid index, as FEdges has one entry more than there are columns; a
  // span past the last column ends at the right edge.
  const int first = std::clamp(AColumn, 0, ColumnCount());
  const int last = std::clamp(AColumn + ASpan, first, ColumnCount());
  return QRectF(FEdges[first], ATop, FEdges[last] - FEdges[first], AHeight);
}

void TtmReportGrid::DrawLine(TtmReportCanvas& ACanvas, double ATop, const TtmReportLine& ALine,
                             TtmeReportLineStyle AStyle) const {
  for (const TtmrReportCell& cell : ALine) {
    if (cell.Column < 0 || cell.Column >= ColumnCount()) continue;
    const QRectF rect = CellRect(cell.Column, cell.Span, ATop);
    switch (AStyle) {
      case TtmeReportLineStyle::Heading:
        ACanvas.Fill(rect, kReportSilver);
        ACanvas.Text(rect, cell.Text, kReportHeadingFont, Qt::AlignCenter);
        break;
      case TtmeReportLineStyle::BandedRow:
        ACanvas.Fill(rect, kReportBand);
        [[fallthrough]];
      case TtmeReportLineStyle::Row:
        ACanvas.Text(rect, cell.Text, kReportBodyFont, FAlignments[cell.Column] | Qt::AlignVCenter);
        break;
      case TtmeReportLineStyle::Totals:
        ACanvas.Text(rect, cell.Text, kReportBoldFont, FAlignments[cell.Column] | Qt::AlignVCenter);
        break;
    }
    // The frame goes on after the fill, which would otherwise cover its inner half.
    ACanvas.Frame(rect);
  }
}

void TtmReportGrid::Draw(TtmReportCanvas& ACanvas, const TtmrReportTable& ATable) const {
  const double headings = double(ATable.Headings.size()) * kReportRowHeight;
  const bool hasLine = !ATable.Rows.empty() || ATable.HasTotals;
  // Only the first line is reserved with the caption and headings; makeRoom checks each line
  // again, the first included.
  ACanvas.KeepTogether(ATable.CaptionHeight + headings + (hasLine ? kReportRowHeight : 0));
  if (ATable.Caption) ATable.Caption(ACanvas, ACanvas.Y());
  ACanvas.Advance(ATable.CaptionHeight);
  const auto drawHeadings = [&] {
    for (const TtmReportLine& heading : ATable.Headings) {
      DrawLine(ACanvas, ACanvas.Y(), heading, TtmeReportLineStyle::Heading);
      ACanvas.Advance(kReportRowHeight);
    }
  };
  // A line that does not fit goes to a new page under the headings again.
  const auto makeRoom = [&] {
    if (ACanvas.Room() >= kReportRowHeight) return;
    ACanvas.NewPage();
    drawHeadings();
  };
  drawHeadings();
  for (std::size_t i = 0; i < ATable.Rows.size(); ++i) {
    makeRoom();
    // Banding counts rows of the table, not of the page, so the pattern runs on across a page
    // break.
    const bool banded = ATable.IsBanded && i % 2 == 1;  // the second, fourth, ... row
    DrawLine(ACanvas, ACanvas.Y(), ATable.Rows[i],
             banded ? TtmeReportLineStyle::BandedRow : TtmeReportLineStyle::Row);
    ACanvas.Advance(kReportRowHeight);
  }
  if (ATable.HasTotals) {
    makeRoom();
    DrawLine(ACanvas, ACanvas.Y(), ATable.Totals, TtmeReportLineStyle::Totals);
    ACanvas.Advance(kReportRowHeight);
  }
}
