#pragma once

// The pieces both sheet report layouts are built of (tmSheetReport.h); only the
// two layouts use them. Everything is drawn on the canvas in millimetres; a
// piece drawn at a given top returns the height it took.
// - Title: the title block on a sheet's first page, its author lines in one
//   column (portrait) or two (landscape), and the particulars grid.
// - Section captions, the framed label and value lists of the summary, the
//   bunker block, the profit and the others breakdown columns.
// - The footer of a sheet's pages.

#include "print/report/tmReportCanvas.h"
#include "print/report/tmSheetReportTables.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace tmsheetreport {

inline constexpr double kMargin = 10;
inline constexpr double kFooterHeight = 5;
inline constexpr double kCaptionHeight = 5.5;
inline constexpr double kSectionGap = 2.5;
inline const TtmrReportFont kCaptionFont{9, true};

using TLabelLines = std::vector<std::pair<QString, QString>>;

// A sheet's pages: the title block, a gap, what ABody draws from there on, and
// the footer on every page.
std::vector<TtmReportPage> SheetPages(const TtmSheetReportTables& ATables, const QDate& APreparedOn,
                                      bool AIsLandscape, const std::function<void(TtmReportCanvas&)>& ABody);

// A section caption at the left of ARect.
void Caption(TtmReportCanvas& ACanvas, const QRectF& ARect, const QString& AText);
// A table's caption over the whole width.
std::function<void(TtmReportCanvas&, double)> CaptionAtCursor(const QString& AText);
// A table's caption ACaptionWidth wide with ASide in bold beside it (on two
// lines when it needs them), AHeight high.
std::function<void(TtmReportCanvas&, double)> CaptionBeside(const QString& ACaption, double ACaptionWidth,
                                                            double AHeight, const QString& ASide);

// The title block from the canvas's top; the cursor ends below it.
void Title(TtmReportCanvas& ACanvas, const TtmrReportVesselInfo& AInfo, bool AIsLandscape);

// A caption over framed lines of a label and a value (right-aligned), ALabelShare
// of AWidth for the labels. Returns the height taken.
double LabelBlock(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth, double ALabelShare,
                  const QString& ACaption, const TLabelLines& ALines);
TLabelLines OperationExpenseLines(const TtmrReportExpense& AExpense);
TLabelLines ResultLines(const TtmrReportResult& AResult);
// "Bunker Expense": "FO", "DO", "LSFO", "LSDO" with unit price, consumption and
// expense, then "Total Bunker Expense".
double BunkerBlock(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth,
                   const TtmrReportExpense& AExpense);
// ALabel in large bold italics with AProfit in large bold beside it, or under
// it when AIsStacked.
double Profit(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth, const QString& ALabel,
              const QString& AProfit, bool AIsStacked);
// Slots AFirst to ALast (one-based) of the others as framed item and cost lines.
double OthersColumn(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth,
                    const TtmrReportOthers& AOthers, int AFirst, int ALast);

// The footer of a sheet: the date at left, "<voyage> - <page>" at right.
TtmReportFooter Footer(const QString& AVoyageName, const QDate& APreparedOn);

}  // namespace tmsheetreport
