#pragma once

// The route-option windows as the tools opener hands them to the workbook
// windows: the anti-piracy route dialog and the profit-changed notice (one use
// each, freed with the answered window object), and the modeless navigation
// and (S)ECA option windows (shown at once; they free themselves).

#include "sheetview/workbook/tmWorkbookToolOpener.h"

class ItmPageOpener;

namespace tmroutetools {

// The window of that kind; none for a kind that is not a route option.
std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner, ItmPageOpener* APages);
QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs,
                      ItmPageOpener* APages);

}  // namespace tmroutetools
