#pragma once

// Helpers of the section view tests: the render check, the environment and
// the undo hints.

#include "tmRenderCheck.h"
#include "tmUndoHints.h"
#include "tmTestSupport.h"
#include <QList>
#include <QString>

#include <ostream>


class QWidget;
class TtmSheetCustomViewModel;

namespace tmsheetviewtest {

// The render check of every window test (tests/support).
using tmtest::ExpectCleanRender;

// The hints of the sheet's undo points, newest first (tests/support).
using tmtest::UndoHints;

}  // namespace tmsheetviewtest
