#pragma once

// The input controls of a window as a user on a small screen meets them: every
// edit, grid, check box and button the window shows, where it lies in the
// window and on the screen. A layout taken on a large screen is the reference
// that the same window on a smaller one is held to: a control keeps its place
// and size in the window (in a window that is made smaller, it moves and
// shrinks by no more than the window did, and keeps its place beside every
// other control), and it lies wholly inside the client area and on the screen,
// or inside a scroll area that can bring it into sight.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tmjourney {

// One input control: its path from the window (class, object name and place
// among its like siblings at each level), the panel it is laid out on (the
// window's client area, named "", or the content of a scroll area, named by its
// path) and its rectangle on that panel.
struct TLayoutControl {
  QString Path;
  QString Panel;
  QRect Rect;
};

struct TLayout {
  // The window's client area.
  QSize Client;
  // The size of each panel the controls are laid out on.
  QMap<QString, QSize> Panels;
  QList<TLayoutControl> Controls;
  // What a user could not reach at the size it was taken: a control cut by the
  // client area or by the scroll area's content it lies on, one off the
  // screen, a scroll area that cannot bring its whole content into sight.
  QStringList Faults;

  bool operator==(const TLayout& AOther) const;
  QJsonObject ToJson() const;
  static TLayout FromJson(const QJsonObject& AObject);
};

// The layout of the first visible top-level window whose title holds the part,
// its client area at AClientOnScreen on a screen whose work area is AArea (as
// the window system has them); empty when there is no such window. Runs on the
// GUI thread (through OnGui).
TLayout LayoutOf(const QString& ATitlePart, QPoint AClientOnScreen, const QRect& AArea);
// The same for the visible top-level window that is the widget (compared
// with the program's windows, never followed); empty when it is not shown.
TLayout LayoutOfWindow(quintptr AWindow, QPoint AClientOnScreen, const QRect& AArea);

// Where the shown layout departs from the reference: a control missing or
// added, one that moved or changed its size by more than the window shrank, a
// pair of controls whose order or overlap changed, a scroll panel of another
// size.
QStringList LayoutDepartures(const TLayout& AReference, const TLayout& AShown);

}  // namespace tmjourney
