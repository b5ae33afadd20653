#pragma once

// The port rotation section of the workbook window: the port rotation view
// with its presenter, the view's events wired to the window.

#include "sheetview/workbook/tmSheetSections.h"

std::unique_ptr<ItmPortSection> TtmCreatePortSection(TtmWorkbookForm* AForm, QWidget* AParent);
