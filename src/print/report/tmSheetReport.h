#pragma once

// The pages of one sheet's "Voyage Estimation Report", drawn from the seven
// report tables (tmSheetReportTables.h) in the portrait or the landscape layout.
// - A4, 10 mm margins. Each sheet's pages are drawn on their own: the first
//   starts with the sheet's title block, pages count from 1, and every page
//   carries the footer: the date of preparation at left, VoyageName + " - " +
//   the page number at right.
// - Portrait, top to bottom: the title block (title over a grey rule, "M.V.",
//   "Voy No.", "Department", "Name", the four approval boxes, "Vessel
//   Particular"), "Cargo", "Port Rotation 1", "Port Rotation 2" with the port
//   summary beside its caption, then once the summary: "Operation Expense",
//   "Bunker Expense" with "PROFIT :", "Results", and "Others Breakdown" in three
//   columns of four.
// - Landscape: the same title block laid out wider, "Cargo" with its ports, one
//   "Port Rotation" with every port column, then side by side "Bunker Expense",
//   "Operation Expense", "Others Breakdown" (one column of eleven), "Results"
//   and "PROFIT" over the profit.
// - The three row grids band every second row. Pages break only between grid
//   rows (the headings repeated), never inside the title block, after a
//   caption or a heading, or inside the summary.

#include "print/report/tmReportPage.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QDate>

#include <vector>

class TtmSheetReportTables;

class TtmSheetReport {
 public:
  static std::vector<TtmReportPage> Prepare(const TtmSheetReportTables& ATables, TtmePrintViewMode AMode,
                                            const QDate& APreparedOn = QDate::currentDate());
  static std::vector<TtmReportPage> PreparePortrait(const TtmSheetReportTables& ATables, const QDate& APreparedOn);
  static std::vector<TtmReportPage> PrepareLandscape(const TtmSheetReportTables& ATables, const QDate& APreparedOn);
};
