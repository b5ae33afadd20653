#pragma once

// The driver's own look-ups, shared by its files (tmJourneyDriver*.cpp); the
// journeys use the driver. Each runs on the GUI thread.

#include <QPoint>
#include <QString>

class QAbstractButton;
class QTableView;
class QWidget;

namespace tmjourney {

struct TCell;

// Delivers a left click on the widget at the point on a later turn. A click on
// a window that is not the active one activates it first, as the window manager
// of a desktop does (the window system's answer is taken before the click).
void PostClick(QWidget* AWidget, QPoint APoint);
// The visible button of the window with this caption (without "&"); null when none.
QAbstractButton* FindButton(QWidget* AWindow, const QString& ACaption);
// Where a user clicks a button: its middle; a check box or radio button on its
// indicator, which lies at its left whatever the width of the widget.
QPoint ClickPoint(QAbstractButton* AButton);

// A queued click at the point of the widget, then a double click when ADouble.
void QueueClick(QWidget* AWidget, const QPoint& APoint, bool ADouble);
// The grid and column of a cell of the active workbook window; no view when none.
struct CellPlace {
  QTableView* View = nullptr;
  int Column = -1;
};
CellPlace FindCell(const TCell& ACell);

// How a window's title is matched: it starts with the text, or holds it.
enum class TitleMatch { Start, Part };
// The first visible top-level window whose title matches the text.
QWidget* WindowTitled(const QString& AText, TitleMatch AMatch);
// The texts of a widget's visible labels, one a line; empty for none.
QString TextOf(QWidget* AWidget);

}  // namespace tmjourney
