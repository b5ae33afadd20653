#pragma once

// Helpers of the section view tests: the render check and the environment.

#include "tmTestSupport.h"
#include <QList>
#include <QString>

#include <ostream>


class QWidget;
class TtmSheetCustomViewModel;

namespace tmsheetviewtest {

// Grabs the widget at its current size (saved as <name>.png under
// TM_UI_PNG_DIR when set) and checks that every visible label shows its whole
// text inside its rectangle, that no two label texts overlap, and that every
// grid cell's text fits its cell. Failures are test failures naming the text.
void ExpectCleanRender(QWidget& AWidget, const QString& AName);
// Grabs the widget and saves the picture as <name>.png under TM_UI_PNG_DIR when
// that is set.
void SaveRender(QWidget& AWidget, const QString& AName);

// The hints of the sheet's undo points, newest first, found by undoing them one
// by one (25 at the most).
QList<QString> UndoHints(TtmSheetCustomViewModel* AViewModel);

}  // namespace tmsheetviewtest
