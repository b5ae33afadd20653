/*
 * Lays out one sheet's pages in landscape: the cargo grid, the port rotation grid and a summary of
 * blocks side by side, in that order below the title block. PrepareLandscape hands SheetPages a
 * body that turns the filled tables into TtmrReportTable values, lets TtmReportGrid draw them and
 * then calls LandscapeSummary. The cells arrive as finished text, so only positions in millimetres
 * are worked out here. The canvas cursor is the state the steps share: each starts where the one
 * before left it, so their order in the code is their order on paper.
 */
#include "print/report/tmSheetReport.h"

#include "print/report/tmSheetReportParts.h"

#include <algorithm>

// The landscape layout; the portrait one is in tmSheetReport.cpp.

namespace {

constexpr Qt::Alignment kLandscapeText = Qt::AlignLeft;
constexpr Qt::Alignment kLandscapeNumber = Qt::AlignRight;
constexpr double kLandscapeSummaryCaption = 30;  // the caption "Port Rotation", beside it the summary

// Columns are known only by index, 0 to 12. The headings, the row values, the totals and the
// widths and alignments in PrepareLandscape must agree on it, so a column added or moved here has
// to change in all four.
TtmrReportTable LandscapeCargo(const TtmSheetReportTables& ATables) {
  TtmrReportTable table;
  table.Caption = tmsheetreport::CaptionAtCursor(QStringLiteral("Cargo"));
  table.CaptionHeight = tmsheetreport::kCaptionHeight;
  // The unit column beside the quantity has no title.
  table.Headings = {{{0, "Account"}, {1, "Cargo Name"}, {2, "Loading Port"}, {3, "Discharging Port"},
                     {4, "Quantity"}, {5, QString()}, {6, "Freight"}, {7, "Term"}, {8, "Revenue"},
                     {9, "Add Comm"}, {10, "Brokerage"}, {11, "Frt Tax"}, {12, "Liner Terms"}}};
  for (int i = 0; i < ATables.MemCargo.RecordCount(); ++i) {
    const TtmrReportCargo& c = ATables.MemCargo.Row(i);
    table.Rows.push_back(tmReportLine({c.C_Account, c.C_CargoName, c.C_LoadingPort, c.C_DischargingPort,
                                       c.C_Quantity, c.C_Unit, c.C_Frt, c.C_Term, c.C_Revenue, c.C_AComm, c.C_Brkg,
                                       c.C_FrtTax, c.C_LinerTerm}));
  }
  // The totals are ready-made text from the one row FillFooter appends, not sums of the rows
  // above. Columns 0 to 3, 5 and 7 have no total and get no entry.
  const TtmrReportFooter f = ATables.MemFooter.FirstRow();
  table.HasTotals = true;
  table.Totals = {{4, f.C_TotalQuantity}, {6, f.C_TotalFrt},     {8, f.C_TotalRevenue},   {9, f.C_TotalAComm},
                  {10, f.C_TotalBrkg},    {11, f.C_TotalFrtTax}, {12, f.C_TotalLinerTerm}};
  return table;
}

TtmrReportTable LandscapePorts(const TtmSheetReportTables& ATables) {
  const TtmrReportFooter f = ATables.MemFooter.FirstRow();
  TtmrReportTable table;
  table.Caption = tmsheetreport::CaptionBeside(QStringLiteral("Port Rotation"), kLandscapeSummaryCaption,
                                               tmsheetreport::kCaptionHeight, f.P_Summary);
  table.CaptionHeight = tmsheetreport::kCaptionHeight;
  // A third value in a heading is the number of columns it spans: the one at 2 covers 2 and 3, so
  // the next starts at 4. That way 15 headings stand over 17 values.
  table.Headings = {{{0, "Type"}, {1, "Port Name"}, {2, "Distance / (S)ECA", 2}, {4, "W.F (%)"}, {5, "Speed"},
                     {6, "Sea / (S)ECA", 2}, {8, "L/D Rate"}, {9, "Idle"}, {10, "Work"}, {11, "S.Crn"},
                     {12, "Dem"}, {13, "Des"}, {14, "Port Charge"}, {15, "Arrival Time"},
                     {16, "Departure Time"}}};
  for (int i = 0; i < ATables.MemPortRotation.RecordCount(); ++i) {
    const TtmrReportPortRotation& p = ATables.MemPortRotation.Row(i);
    table.Rows.push_back(tmReportLine({p.P_Type, p.P_Port, p.P_Distance, p.P_DistanceSECA, p.P_WF, p.P_Spd,
                                       p.P_Sea, p.P_SeaSECA, p.P_LDrate, p.P_PortIdle, p.P_PortWork,
                                       p.P_ShoreCrane, p.P_Dem, p.P_Des, p.P_PortCharge, p.P_Arrival,
                                       p.P_Departure}));
  }
  table.HasTotals = true;
  // Totals address single columns, so the two columns under a spanning heading each have their own
  // entry (2 and 3, 6 and 7). Columns 4, 5, 8 and 11 have no total.
  table.Totals = {{2, f.P_TotalDistance}, {3, f.P_TotalDistanceSECA}, {6, f.P_TotalSea},
                  {7, f.P_TotalSeaSECA},  {9, f.P_TotalPortIdle},      {10, f.P_TotalPortWork},
                  {12, f.P_TotalDem},     {13, f.P_TotalDes},          {14, f.P_TotalPortCharge},
                  {15, f.P_TotalArrival}, {16, f.P_TatalDeparture}};
  return table;
}

// From left to right: bunker expense, operation expense, the others in one
// column, the results, and the profit under its label.
void LandscapeSummary(TtmReportCanvas& ACanvas, const TtmSheetReportTables& ATables) {
  namespace sr = tmsheetreport;
  const TtmrReportExpense expense = ATables.MemExpense.FirstRow();
  const TtmrReportResult result = ATables.MemResult.FirstRow();
  const TtmrReportOthers others = ATables.MemOthers.FirstRow();
  // Asks for room for a caption over eleven lines, the size of the operation expense, others and
  // results blocks. This must come before Y() is read below, since a page break moves the cursor.
  // A twelfth line in one of those blocks needs a larger number here.
  ACanvas.KeepTogether(sr::kCaptionHeight + 11 * kReportRowHeight);

  const double gap = 3;
  const double bunkerWidth = 70;
  const double operationWidth = 48;
  const double othersWidth = 52;
  const double resultsWidth = 50;
  const double left = ACanvas.Left();
  const double operationLeft = left + bunkerWidth + gap;
  const double othersLeft = operationLeft + operationWidth + gap;
  const double resultsLeft = othersLeft + othersWidth + gap;
  // The profit takes what is left of the width: 277 - (70 + 48 + 52 + 50) - 4 * 3 = 45 mm.
  // Widening another block narrows it.
  const double profitLeft = resultsLeft + resultsWidth + gap;
  const double top = ACanvas.Y();
  // The blocks draw at the position they are given and leave the cursor alone, so all can share
  // one top. The largest height is kept for the single Advance at the end.
  double height = sr::BunkerBlock(ACanvas, left, top, bunkerWidth, expense);
  height = std::max(height, sr::LabelBlock(ACanvas, operationLeft, top, operationWidth, 0.5,
                                           QStringLiteral("Operation Expense"), sr::OperationExpenseLines(expense)));
  sr::Caption(ACanvas, QRectF(othersLeft, top, othersWidth, sr::kCaptionHeight), QStringLiteral("Others Breakdown"));
  // OthersColumn does not count the caption in its height, unlike LabelBlock and BunkerBlock, so
  // it is added here. Slots 1 to 11 are the ones FillOthers fills for tmePmLandscape; tables
  // filled for another mode may also use slot 12, which is not drawn here.
  height = std::max(height, sr::kCaptionHeight + sr::OthersColumn(ACanvas, othersLeft, top + sr::kCaptionHeight,
                                                                 othersWidth, others, 1, 11));
  height = std::max(height, sr::LabelBlock(ACanvas, resultsLeft, top, resultsWidth, 0.5, QStringLiteral("Results"),
                                           sr::ResultLines(result)));
  height = std::max(height, sr::Profit(ACanvas, profitLeft, top, ACanvas.Left() + ACanvas.Width() - profitLeft,
                                       QStringLiteral("PROFIT"), result.Profit, true));
  ACanvas.Advance(height);
}

}  // namespace

std::vector<TtmReportPage> TtmSheetReport::PrepareLandscape(const TtmSheetReportTables& ATables,
                                                            const QDate& APreparedOn) {
  // The body may capture by reference because SheetPages runs it before returning.
  return tmsheetreport::SheetPages(ATables, APreparedOn, true, [&](TtmReportCanvas& ACanvas) {
    const double left = ACanvas.Left();
    const double width = ACanvas.Width();
    const Qt::Alignment t = kLandscapeText;
    const Qt::Alignment n = kLandscapeNumber;
    // The 13 widths add up to 277, the 297 mm of a landscape A4 page less two 10 mm margins, so
    // each figure reads as millimetres.
    TtmReportGrid(left, width, {24, 32, 37, 37, 19, 10, 16, 12, 24, 16, 16, 14, 20},
                  {t, t, t, t, n, t, n, t, n, n, n, n, n})
        .Draw(ACanvas, LandscapeCargo(ATables));
    ACanvas.Advance(tmsheetreport::kSectionGap);
    // These 17 widths add up to 277 as well. Column 11, the shore crane mark, is the only centred
    // one.
    TtmReportGrid(left, width, {14, 36, 14, 12, 11, 10, 13, 12, 14, 10, 10, 9, 20, 16, 22, 27, 27},
                  {t, t, n, n, n, n, n, n, n, n, n, Qt::AlignHCenter, n, n, n, t, t})
        .Draw(ACanvas, LandscapePorts(ATables));
    ACanvas.Advance(tmsheetreport::kSectionGap);
    LandscapeSummary(ACanvas, ATables);
  });
}
