/*
 * Turns the filled report tables into the portrait sheet report, and sends the landscape mode to
 * its own function. Each Portrait function for a table copies ready-made texts into a
 * TtmrReportTable, and PreparePortrait draws these tables one below the other through grids,
 * followed by the summary block. Column numbers in the tables and the weights and alignments of
 * the grids belong together: a column added in one place must be added in the other.
 */
#include "print/report/tmSheetReport.h"

#include "print/report/tmSheetReportParts.h"

#include <algorithm>

// The portrait layout; the landscape one is in tmSheetReportLandscape.cpp.

namespace {

constexpr Qt::Alignment kPortraitText = Qt::AlignLeft;
constexpr Qt::Alignment kPortraitNumber = Qt::AlignRight;
constexpr double kPortraitSummaryCaption = 34;  // the caption "Port Rotation 2", beside it the summary
// Used both for drawing the caption and as the table's CaptionHeight; the two must agree, because
// the grid moves the cursor by the latter.
constexpr double kPortraitPort2CaptionHeight = 8;

TtmrReportTable PortraitCargo(const TtmSheetReportTables& ATables) {
  TtmrReportTable table;
  table.Caption = tmsheetreport::CaptionAtCursor(QStringLiteral("Cargo"));
  table.CaptionHeight = tmsheetreport::kCaptionHeight;
  // Eleven columns: "Quantity" spans 2 and 3, since the rows put the amount and its unit in
  // separate cells.
  table.Headings = {{{0, "Account"}, {1, "Cargo name"}, {2, "Quantity", 2}, {4, "Freight"}, {5, "Term"},
                     {6, "Revenue"}, {7, "A. Comm"}, {8, "Brkg"}, {9, "Frt Tax"}, {10, "Liner Terms"}}};
  for (int i = 0; i < ATables.MemCargo.RecordCount(); ++i) {
    const TtmrReportCargo& c = ATables.MemCargo.Row(i);
    // The order of the texts is the column order, starting at column 0.
    table.Rows.push_back(tmReportLine({c.C_Account, c.C_CargoName, c.C_Quantity, c.C_Unit, c.C_Frt, c.C_Term,
                                       c.C_Revenue, c.C_AComm, c.C_Brkg, c.C_FrtTax, c.C_LinerTerm}));
  }
  const TtmrReportFooter f = ATables.MemFooter.FirstRow();
  // Set even when there is no cargo, so an empty table still shows its totals line.
  table.HasTotals = true;
  // Columns 0, 1, 3 and 5 have no cell here, so nothing is drawn there, not even a frame.
  table.Totals = {{2, f.C_TotalQuantity}, {4, f.C_TotalFrt},  {6, f.C_TotalRevenue},  {7, f.C_TotalAComm},
                  {8, f.C_TotalBrkg},     {9, f.C_TotalFrtTax}, {10, f.C_TotalLinerTerm}};
  return table;
}

TtmrReportTable PortraitPorts1(const TtmSheetReportTables& ATables) {
  TtmrReportTable table;
  table.Caption = tmsheetreport::CaptionAtCursor(QStringLiteral("Port Rotation 1"));
  table.CaptionHeight = tmsheetreport::kCaptionHeight;
  // Ten columns; the sea heading spans 6 and 7, which hold P_Sea and P_SeaSECA.
  table.Headings = {{{0, "Type"}, {1, "Port name"}, {2, "Distance"}, {3, "/ (S)ECA"}, {4, "W.F (%)"},
                     {5, "Speed"}, {6, "Sea  /  (S)ECA", 2}, {8, "Arrival Time"}, {9, "Departure Time"}}};
  for (int i = 0; i < ATables.MemPortRotation.RecordCount(); ++i) {
    const TtmrReportPortRotation& p = ATables.MemPortRotation.Row(i);
    // Reads the same records as PortraitPorts2, so row i is the same port in both tables, and its
    // type, name and distances appear in each.
    table.Rows.push_back(tmReportLine({p.P_Type, p.P_Port, p.P_Distance, p.P_DistanceSECA, p.P_WF, p.P_Spd,
                                       p.P_Sea, p.P_SeaSECA, p.P_Arrival, p.P_Departure}));
  }
  const TtmrReportFooter f = ATables.MemFooter.FirstRow();
  table.HasTotals = true;
  table.Totals = {{2, f.P_TotalDistance}, {3, f.P_TotalDistanceSECA}, {6, f.P_TotalSea},
                  {7, f.P_TotalSeaSECA},  {8, f.P_TotalArrival},      {9, f.P_TatalDeparture}};
  return table;
}

TtmrReportTable PortraitPorts2(const TtmSheetReportTables& ATables) {
  // Read before the table is built, as the caption needs the summary text from it as well as the
  // totals.
  const TtmrReportFooter f = ATables.MemFooter.FirstRow();
  TtmrReportTable table;
  table.Caption = tmsheetreport::CaptionBeside(QStringLiteral("Port Rotation 2"), kPortraitSummaryCaption,
                                               kPortraitPort2CaptionHeight, f.P_Summary);
  table.CaptionHeight = kPortraitPort2CaptionHeight;
  table.Headings = {{{0, "Type"}, {1, "Port name"}, {2, "Distance"}, {3, "/ (S)ECA"}, {4, "L/D Rate"},
                     {5, "Idle"}, {6, "Work"}, {7, "S.Crn"}, {8, "Dem"}, {9, "Des"}, {10, "Port Charge"}}};
  for (int i = 0; i < ATables.MemPortRotation.RecordCount(); ++i) {
    const TtmrReportPortRotation& p = ATables.MemPortRotation.Row(i);
    table.Rows.push_back(tmReportLine({p.P_Type, p.P_Port, p.P_Distance, p.P_DistanceSECA, p.P_LDrate,
                                       p.P_PortIdle, p.P_PortWork, p.P_ShoreCrane, p.P_Dem, p.P_Des,
                                       p.P_PortCharge}));
  }
  table.HasTotals = true;
  // The distances are not totalled again, since the first port table does that; column 7 has no
  // total.
  table.Totals = {{5, f.P_TotalPortIdle}, {6, f.P_TotalPortWork}, {8, f.P_TotalDem}, {9, f.P_TotalDes},
                  {10, f.P_TotalPortCharge}};
  return table;
}

// Operation expense, bunker expense with the profit, results; under them the
// others in three columns of four.
void PortraitSummary(TtmReportCanvas& ACanvas, const TtmSheetReportTables& ATables) {
  namespace sr = tmsheetreport;
  const TtmrReportExpense expense = ATables.MemExpense.FirstRow();
  const TtmrReportResult result = ATables.MemResult.FirstRow();
  const TtmrReportOthers others = ATables.MemOthers.FirstRow();
  // The 11 lines must cover the tallest of the three blocks side by side (44 mm under the
  // caption). If a list grows beyond that, raise the number, or the block can run into the footer
  // band.
  const double listHeight = sr::kCaptionHeight + 11 * kReportRowHeight;
  const double othersHeight = sr::kCaptionHeight + 4 * kReportRowHeight;
  // The only page check of the summary: everything below is placed at fixed offsets from top, so
  // the whole block must fit at once, and top may be read only after a possible page change.
  ACanvas.KeepTogether(listHeight + sr::kSectionGap + othersHeight);

  const double left = ACanvas.Left();
  const double gap = 3;
  const double side = 57;
  // The middle block takes what the sides leave: 190 mm of width would give 190 - 114 - 6 = 70.
  const double middle = ACanvas.Width() - 2 * side - 2 * gap;
  const double top = ACanvas.Y();
  double height = sr::LabelBlock(ACanvas, left, top, side, 0.48, QStringLiteral("Operation Expense"),
                                 sr::OperationExpenseLines(expense));
  double bunker = sr::BunkerBlock(ACanvas, left + side + gap, top, middle, expense);
  // The returned height is added to the running one. With a bunker block of 40 mm and a profit box
  // of 6, the box starts at top + 43 and the column ends up 49 high.
  bunker += 3 + sr::Profit(ACanvas, left + side + gap, top + bunker + 3, middle, QStringLiteral("PROFIT :"),
                           result.Profit, false);
  // The tallest of the three blocks decides where the others breakdown starts.
  height = std::max(height, bunker);
  height = std::max(height, sr::LabelBlock(ACanvas, left + side + middle + 2 * gap, top, side, 0.48,
                                           QStringLiteral("Results"), sr::ResultLines(result)));

  double y = top + height + sr::kSectionGap;
  sr::Caption(ACanvas, QRectF(left, y, ACanvas.Width(), sr::kCaptionHeight), QStringLiteral("Others Breakdown"));
  y += sr::kCaptionHeight;
  const double column = (ACanvas.Width() - 2 * gap) / 3;
  // The columns take entries 1 to 4, 5 to 8 and 9 to 12.
  for (int c = 0; c < 3; ++c) sr::OthersColumn(ACanvas, left + c * (column + gap), y, column, others, 4 * c + 1, 4 * c + 4);
  y += 4 * kReportRowHeight;
  // Moves the cursor by the difference, so it lands on y, just below the block.
  ACanvas.Advance(y - ACanvas.Y());
}

}  // namespace

std::vector<TtmReportPage> TtmSheetReport::Prepare(const TtmSheetReportTables& ATables, TtmePrintViewMode AMode,
                                                   const QDate& APreparedOn) {
  // Any mode other than landscape gives the portrait layout.
  return AMode == TtmePrintViewMode::tmePmLandscape ? PrepareLandscape(ATables, APreparedOn)
                                                    : PreparePortrait(ATables, APreparedOn);
}

std::vector<TtmReportPage> TtmSheetReport::PreparePortrait(const TtmSheetReportTables& ATables,
                                                           const QDate& APreparedOn) {
  // The body captures by reference, so it may use the tables only while this call runs.
  return tmsheetreport::SheetPages(ATables, APreparedOn, false, [&](TtmReportCanvas& ACanvas) {
    const double left = ACanvas.Left();
    const double width = ACanvas.Width();
    const double gap = tmsheetreport::kSectionGap;
    const Qt::Alignment t = kPortraitText;
    const Qt::Alignment n = kPortraitNumber;
    // Only the ratio of the weights counts. Each of the three lists adds up to 190, so on a width
    // of 190 mm they would be millimetres.
    TtmReportGrid(left, width, {22, 30, 20, 9, 17, 11, 24, 13, 12, 12, 20}, {t, t, n, t, n, t, n, n, n, n, n})
        .Draw(ACanvas, PortraitCargo(ATables));
    // A gap that runs past the bottom does no harm: the next Draw finds no room and starts at the
    // top of a new page, without the gap.
    ACanvas.Advance(gap);
    TtmReportGrid(left, width, {14, 38, 16, 14, 13, 12, 14, 14, 27.5, 27.5}, {t, t, n, n, n, n, n, n, t, t})
        .Draw(ACanvas, PortraitPorts1(ATables));
    ACanvas.Advance(gap);
    TtmReportGrid(left, width, {14, 38, 16, 14, 16, 11, 11, 10, 21, 17, 22},
                  {t, t, n, n, n, n, n, Qt::AlignHCenter, n, n, n})
        .Draw(ACanvas, PortraitPorts2(ATables));
    ACanvas.Advance(gap);
    PortraitSummary(ACanvas, ATables);
  });
}
