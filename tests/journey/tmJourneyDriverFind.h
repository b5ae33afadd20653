#pragma once

// The driver's own look-ups, shared by its files (tmJourneyDriver*.cpp); the
// journeys use the driver. Each runs on the GUI thread.

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QAbstractButton;
class QObject;
class QTableView;
class QWidget;
class TtmWorkbookForm;

namespace tmjourney {

struct TCell;

// A caption as the user reads it: without its mnemonic marks and the short-cut
// a menu item shows after a tab.
QString Plain(QString AText);
// The visible workbook windows.
QList<TtmWorkbookForm*> WorkbookForms();
// The workbook window a user works in: the active one, else the only one.
TtmWorkbookForm* ActiveWorkbook();
// The window a user looks at: the modal widget when one is up, else the active
// window (the workbook window when the active one is no longer shown).
QWidget* FrontWindow();
// A click at the point of the widget, followed by a double click when asked
// (as a user's double click arrives); queued, so that a modal loop it opens
// does not block the caller.
void QueueClick(QWidget* AWidget, const QPoint& APoint, bool ADouble);
// Where a cell of a section grid of the active workbook window lies: its grid
// and column; no grid when there is no such cell.
struct CellPlace {
  QTableView* View = nullptr;
  int Column = -1;
};
CellPlace FindCell(const TCell& ACell);

// Delivers an input of the journey's own making (mouse events sent to a widget
// when it goes in) on a later turn, in order with the driver's keys and clicks:
// while the program holds the user's input back it waits, as the window system's
// input does. Dropped when AContext is gone by then.
void QueueInput(QObject* AContext, const std::function<void()>& AInput);
// Delivers a left click on the widget at the point on a later turn. A click on
// a window that is not the active one activates it first, as the window manager
// of a desktop does (the window system's answer is taken before the click).
void PostClick(QWidget* AWidget, QPoint APoint);
// The visible button of the window with this caption (without "&"), or the icon
// button without caption with this hint; null when none.
QAbstractButton* FindButton(QWidget* AWindow, const QString& ACaption);
// Where a user clicks a button: its middle; a check box or radio button on its
// indicator, which lies at its left whatever the width of the widget.
QPoint ClickPoint(QAbstractButton* AButton);

// How a window's title is matched: it starts with the text, or holds it.
enum class TitleMatch { Start, Part };
// The first visible top-level window whose title matches the text.
QWidget* WindowTitled(const QString& AText, TitleMatch AMatch);
// The texts of a widget's visible labels, one a line; empty for none.
QString TextOf(QWidget* AWidget);

// Called from the journey's thread when a wait ended without its condition: a box
// the journey did not expect may stand in the way, so the box up then (its title
// and what it says) goes to standard error.
void TellTheBoxUp(int ATimeoutMs);

// Called from the journey's thread when a step of the driver did not happen:
// writes a JOURNEY line naming the step (and the box up then, which may stand in
// its way) to standard error and answers False, for the step to return.
bool StepFailed(const QString& AStep);

}  // namespace tmjourney
