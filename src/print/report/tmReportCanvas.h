#pragma once

// Drawing helpers for reports, over page recordings (tmReportPage.h). They know
// nothing of sheets: the sheet report and any other report use them alike.
// - TtmReportCanvas lays out pages of one paper size from top to bottom inside
//   equal margins; a footer band at the bottom of every page stays free. Y is the
//   top of the room left on the current page. KeepTogether starts a new page for
//   a block taller than the room left, unless nothing is on the page yet (a block
//   taller than a whole page is then drawn over the footer band: keep blocks
//   smaller). Finish hands the pages over, each with its footer: a left and a
//   right text for its page number, counted from 1.
// - Texts are fitted to their cells: drawn at the given size when they fit,
//   else as large as they fit down to 55 % of it (at least 4 points); a text that
//   does not fit even then is cut at its cell's edge, never drawn across it. A
//   figure (TtmPrintFigures::IsFigure) is never cut: it is drawn as small as it
//   takes to fit.
// - TtmReportGrid: columns of relative widths spread over a width. Lines of
//   cells (a cell may span columns; a line needs no cell in every column) are
//   drawn as headings (small bold, centred, on silver), rows (the band colour on every
//   second one) or a totals line (bold), every cell framed. Draw lays out a whole
//   table: caption, headings, rows and totals, breaking pages only between rows
//   and never after a caption or a heading; the headings are repeated on the
//   new page.

#include "print/report/tmReportPage.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

inline const QColor kReportSilver(192, 192, 192);
inline const QColor kReportBand(212, 212, 212);
inline const QColor kReportRule(64, 64, 64);
inline constexpr double kReportHairline = 0.15;  // mm
inline constexpr double kReportRowHeight = 4;  // mm, one grid line
inline const TtmrReportFont kReportBodyFont{7};
inline const TtmrReportFont kReportBoldFont{7, true};
inline const TtmrReportFont kReportHeadingFont{6.5, true};

// The texts of a page's footer: left and right, for its page number (from 1).
using TtmReportFooter = std::function<std::pair<QString, QString>(int APageNumber)>;

class TtmReportCanvas {
 public:
  TtmReportCanvas(const QSizeF& APaperMm, double AMarginMm, double AFooterHeightMm);

  double Left() const { return FMargin; }
  double Width() const { return FPaper.width() - 2 * FMargin; }
  double Top() const { return FMargin; }
  // The lowest line a block may reach: above the footer band.
  double Bottom() const { return FPaper.height() - FMargin - FFooterHeight; }
  double Y() const { return FY; }
  void Advance(double AHeight) { FY += AHeight; }
  double Room() const { return Bottom() - FY; }
  bool IsPageEmpty() const { return FY <= Top(); }
  // True when a new page was started for a block of AHeight.
  bool KeepTogether(double AHeight);
  void NewPage();
  int PageCount() const { return int(FPages.size()); }
  const TtmReportPage& Page() const { return FPages.back(); }

  // On the current page, in mm from the paper's corner.
  void Text(const QRectF& ACell, const QString& AText, const TtmrReportFont& AFont, int AFlags,
            const QColor& AColour = Qt::black);
  void Fill(const QRectF& ARect, const QColor& AColour) { FPages.back().AddFill(ARect, AColour); }
  void Frame(const QRectF& ARect, double AWidth = kReportHairline, const QColor& AColour = kReportRule) {
    FPages.back().AddFrame(ARect, AWidth, AColour);
  }
  void Line(const QPointF& AFrom, const QPointF& ATo, double AWidth, const QColor& AColour) {
    FPages.back().AddLine(AFrom, ATo, AWidth, AColour);
  }

  // The pages with their footers; the canvas is empty afterwards.
  std::vector<TtmReportPage> Finish(const TtmReportFooter& AFooter);

 private:
  QSizeF FPaper;
  double FMargin;
  double FFooterHeight;
  double FY;
  std::vector<TtmReportPage> FPages;
};

struct TtmrReportCell {
  int Column = 0;
  QString Text;
  int Span = 1;
};
using TtmReportLine = std::vector<TtmrReportCell>;

// The cells of AValues in the columns from AFirstColumn on, one each.
TtmReportLine tmReportLine(const QStringList& AValues, int AFirstColumn = 0);

enum class TtmeReportLineStyle { Heading, Row, BandedRow, Totals };

struct TtmrReportTable {
  // Drawn at the top given, ACaptionHeight high, before the first heading.
  std::function<void(TtmReportCanvas&, double ATop)> Caption;
  double CaptionHeight = 0;
  std::vector<TtmReportLine> Headings;
  std::vector<TtmReportLine> Rows;
  bool HasTotals = false;
  TtmReportLine Totals;
  bool IsBanded = true;
};

class TtmReportGrid {
 public:
  // Columns of AWeights' relative widths spread over AWidth mm from ALeft, texts
  // aligned by AAlignments (one a column; headings are centred).
  TtmReportGrid(double ALeft, double AWidth, const std::vector<double>& AWeights,
                std::vector<Qt::Alignment> AAlignments);

  int ColumnCount() const { return int(FAlignments.size()); }
  double Left() const { return FEdges.front(); }
  double Width() const { return FEdges.back() - FEdges.front(); }
  QRectF CellRect(int AColumn, int ASpan, double ATop, double AHeight = kReportRowHeight) const;

  void DrawLine(TtmReportCanvas& ACanvas, double ATop, const TtmReportLine& ALine,
                TtmeReportLineStyle AStyle) const;
  // The table from the canvas's cursor on; the cursor ends below it.
  void Draw(TtmReportCanvas& ACanvas, const TtmrReportTable& ATable) const;

 private:
  std::vector<double> FEdges;  // left edge of each column, then the right edge
  std::vector<Qt::Alignment> FAlignments;
};
