#pragma once

#include <QString>

class QWidget;

namespace tmuitest {

// Checks that every visible label and button of the window shows its whole
// text (its size holds its size hint), lies inside the window, and overlaps
// no other text widget. Failures are reported as test failures naming the
// widgets.
void ExpectNoClippedText(const QWidget& window);

// Renders the window (QWidget::grab) and, when TM_UI_PNG_DIR is set, saves the
// picture there as <name>.png. Answers whether the picture is not empty.
bool RenderWindow(QWidget& window, const QString& name);

}  // namespace tmuitest
