#pragma once

// Helpers of the section view tests: the render check, the environment and
// the undo hints.

#include "tmRenderCheck.h"
#include "tmUndoHints.h"
#include "tmTestSupport.h"
#include <QList>
#include <QString>

#include <functional>
#include <ostream>


class QTabBar;
class QWidget;
class TtmSheetCustomViewModel;
class TtmSheetViewModel;
struct _PTD_PORT;

namespace tmsheetviewtest {

// The render check of every window test (tests/support).
using tmtest::ExpectCleanRender;
// Grabs the widget and saves the picture under TM_UI_PNG_DIR, unchecked
// (tests/support).
using tmtest::SaveRender;

// The hints of the sheet's undo points, newest first (tests/support).
using tmtest::UndoHints;

// Enters the port into the rotation's row as its port cell does: the port
// table's record, marked changed.
void EnterPort(TtmSheetViewModel* AViewModel, int ARow, const _PTD_PORT& APort);

// Drags tab AFrom of the bar to the place of tab ATo as a mouse does: a press on
// its middle, moves with the left button down in steps until its leading edge is
// past the middle of the target, and the release there. ABeforeRelease runs with
// the button still down.
void DragTab(QTabBar* ABar, int AFrom, int ATo, const std::function<void()>& ABeforeRelease = {});

}  // namespace tmsheetviewtest
