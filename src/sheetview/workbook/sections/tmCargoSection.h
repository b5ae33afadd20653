#pragma once

// The cargo section of the workbook window: the cargo view with its
// presenter, the view's events wired to the window.

#include "sheetview/workbook/tmSheetSections.h"

std::unique_ptr<ItmCargoSection> TtmCreateCargoSection(TtmWorkbookForm* AForm, QWidget* AParent);
