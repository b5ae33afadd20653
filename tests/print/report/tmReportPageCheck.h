#pragma once

// The look of report pages checked on their recordings, as a reader of the
// printed page would, each failure a test failure naming the text:
// - every text fits its cell whole at its recorded size, measured on a device of
//   150 dpi (so it was neither cut nor drawn across its cell's edges);
// - every text, fill, frame and rule lies inside the page's margins;
// - no two texts' cells overlap, and no rule or frame edge runs through a text's
//   cell;
// - every heading (a silver fill) has a framed cell starting at its bottom edge
//   on its page (a row, a totals cell or a second heading): no heading ends a
//   page.
// SavePng writes the page at 150 dpi as <name>.png under TM_UI_PNG_DIR when that
// is set, to be looked at.

#include "print/report/tmReportPage.h"

#include <QString>

#include <vector>

namespace tmprinttest {

void ExpectCleanReportPage(const TtmReportPage& APage, double AMarginMm, const QString& AName);
void ExpectCleanReportPages(const std::vector<TtmReportPage>& APages, double AMarginMm, const QString& AName);
void SaveReportPng(const TtmReportPage& APage, const QString& AName);

// The text items of a page whose text is exactly AText.
std::vector<TtmrReportItem> ReportTexts(const TtmReportPage& APage, const QString& AText);

}  // namespace tmprinttest
