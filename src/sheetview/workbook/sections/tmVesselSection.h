#pragma once

// The vessel particular section of the workbook window: the vessel view with
// its presenter, the view's events wired to the window.

#include "sheetview/workbook/tmSheetSections.h"

std::unique_ptr<ItmVesselSection> TtmCreateVesselSection(TtmWorkbookForm* AForm, QWidget* AParent);
