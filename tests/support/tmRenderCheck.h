#pragma once

// The render check of every window and view test: the widget is grabbed at its
// current size (saved as <name>.png under TM_UI_PNG_DIR when set) and looked
// at as a user would. Each failure is a test failure naming the text.
//   - Every visible label shows its whole text inside its rectangle (a
//     word-wrapped label within its height), and inside the widget.
//   - Every visible button, check box and radio button shows its whole caption
//     beside its indicator and icon.
//   - Every visible field shows its whole text.
//   - No two of these texts overlap.
//   - Every grid cell's text fits its cell, no button laid over the cell hides
//     it, and every cell lies inside its grid.
//   - Nothing is empty: no visible label, button, field or grid with
//     something to show has zero size (a captionless button without an icon,
//     a focus trap, may), no visible grid is without rows.

class QString;
class QWidget;

namespace tmtest {

void ExpectCleanRender(QWidget& AWidget, const QString& AName);
// Grabs the widget at its current size and saves the picture as <name>.png
// under TM_UI_PNG_DIR when that is set, without the checks.
void SaveRender(QWidget& AWidget, const QString& AName);

}  // namespace tmtest
