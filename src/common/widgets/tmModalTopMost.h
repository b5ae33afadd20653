#pragma once

// The program's stay-on-top windows (the maker's pages, the progress window,
// the splash) and the step every modal window of the program takes over them.
// The step is taken by TtmModalBackend::Execute around the modal loop, and only
// there: it is the one way a modal window of the program is shown, so no modal
// window can run without it. A modeless window the user opens takes the same
// step while it is the active window (TtmActiveTopMost).

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// A list of windows (the handle lists of the window helpers).
using TDynamicHandle = QList<QPointer<QWidget>>;

class TtmModalBackend;

// The stay-on-top state of the program's windows.
class TtmTopMostWindows {
 public:
  // The visible windows of the program that stay on top, in the toolkit's order.
  static TDynamicHandle Visible();
  // Makes the window stay on top (True) or be an ordinary one (False). The
  // window keeps its platform window, shown or not, and only that window's
  // flags change: a shown window stays shown (hiding a dialog would end its
  // modal loop as if it were cancelled) and where it is. A window not made yet
  // takes the flag when it is made; a window never put on screen is left alone.
  static void SetOnTop(QWidget* AWindow, bool AOn);
  // Each window of the list made an ordinary one, first to last, each logged
  // ("SetNoTopMostWindow [title]").
  static void StepDown(const TDynamicHandle& AWindows);
  // Each window of the list made a stay-on-top one again, last to first, each
  // logged ("SetTopMostWindow [title]").
  static void GiveBack(const TDynamicHandle& AWindows);
};

// While it lives, a modal window (a box, a question, a notice, a modal form, a
// file or print dialog, a progress run) is above every other window of the
// program: the program's stay-on-top windows are ordinary windows; the modal
// window belongs to the window it is opened from (the one with the keyboard,
// never a stay-on-top page the user was not in), so that the window system
// raises it with that window, gives it the keyboard that window is given and
// gives that window the keyboard back when it goes; and it is a stay-on-top
// window itself, so that no other window of the program the window system
// brings forward meanwhile comes over it. Made before the modal window is
// shown. When it goes (also on an exception), the modal window belongs to its
// owner and is ordinary again, and the others stay on top again, the last
// first. Made by TtmModalBackend::Execute alone.
class TtmModalTopMost {
 public:
  ~TtmModalTopMost();
  TtmModalTopMost(const TtmModalTopMost&) = delete;
  TtmModalTopMost& operator=(const TtmModalTopMost&) = delete;

 private:
  friend class TtmModalBackend;
  // AOpener: the window the modal window is opened from (none: it keeps its owner).
  TtmModalTopMost(QWidget* AModalWindow, QWidget* AOpener);

  TDynamicHandle FWindows;
  QPointer<QWidget> FModalWindow;
  QPointer<QWindow> FOwnerWindow;
  bool FOwnerChanged = false;
  bool FWasTopMost = false;
};

// A modeless window the user opens (Result Plus, Workbook Result, the bunker
// simulator, the route option popups inside the workbook window) is seen whole
// while the user works in it: whenever it is the program's active window and
// no modal window is up, the program's other stay-on-top windows (the pages)
// are ordinary windows and the active window stays on top and is raised, as a
// modal window is. A popup inside a window (a child widget) lifts the window
// it lies in while it is shown. As soon as another window becomes active (a
// page clicked, the workbook window, another program) the window is as it was
// and the others stay on top again, the last first. A modal window that comes
// up meanwhile takes its own step (TtmModalTopMost) over the lifted window;
// this one waits until it has gone.
class TtmActiveTopMost {
 public:
  // From now on the window (or the window the widget lies in, while the
  // widget is shown) is lifted whenever it is active; forgotten when it goes.
  static void Keep(QWidget* AWindow);
  // Shows the window, restored when minimised, raised and given the keyboard;
  // the pages a window already active lies under (one that came up since it
  // became active) go under it. For a second call that finds a window open.
  static void BringToFront(QWidget* AWindow);
  // The window lifted now, none while no kept window is active (for checks).
  static QWidget* Lifted();
};
