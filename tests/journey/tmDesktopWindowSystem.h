#pragma once

// What the X server and the window manager say about the program's windows, as
// the desktop journeys check it: asked through the X tools (xprop, xwininfo),
// never through the toolkit, which may believe a window to lie elsewhere than
// it does. Callable from any thread; each call runs a tool and waits for it.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tmjourney {

// The output of an X tool with the arguments ("" when it did not run).
QString AskX(const char* ATool, const QStringList& AArguments);

// The windows the window manager manages, bottom of the stack first
// (_NET_CLIENT_LIST_STACKING).
QList<WId> XStackingOrder();
// The window the window manager has given the keyboard (_NET_ACTIVE_WINDOW); 0
// for none.
WId XActiveWindow();
// The window's title as the window manager reads it (_NET_WM_NAME, else WM_NAME).
QString XTitle(WId AWindow);
// Whether the window is mapped and viewable.
bool XViewable(WId AWindow);
// The window's client area where the X server has it on the screen; null when
// the window is unknown.
QRect XClient(WId AWindow);
// The window's frame on the screen: its client area where the X server has it,
// grown by the frame the window manager says it added (_NET_FRAME_EXTENTS).
// Null when the window is unknown.
QRect XFrame(WId AWindow);
// The area the window manager leaves to windows (_NET_WORKAREA of the first
// desktop), else the whole screen; null when neither is known.
QRect XWorkArea();

}  // namespace tmjourney
