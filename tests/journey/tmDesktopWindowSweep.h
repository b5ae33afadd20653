#pragma once

// The windows of the program as the desktop journeys sweep them: the ways into
// every window the workbook window opens, taken from the program itself
// (every kind of tool window, TtmeWorkbookTool, and of modeless window,
// TtmeWorkbookModeless, by the enumerators the program has; every command of
// the menu bar and the short-cut bar, read from the running window), the
// window a way opened, and its closing as a user closes it. A kind the sweep
// knows no way into answers no ways, and the journey names it.

#include "tmJourneyDriver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tmjourney {

// A window the program shows, as the sweep met it. Widget names it: compared
// with the program's windows, never followed off the GUI thread.
struct TSweptWindow {
  quintptr Widget = 0;
  QString Title;
  // The modal widget as it came up.
  bool IsModal = false;
  // A workbook window (File > New > Workbook).
  bool IsWorkbook = false;
  // A window inside the workbook window (the route option popups).
  bool IsInside = false;
  // Why the way opened no window, where that is no fault ("disabled").
  QString Note;
  explicit operator bool() const { return Widget != 0; }
};

// One way into a window: its name in the messages ("tool PortCharge of the
// canal line", "menu File > Open Workbook"), the user's steps that open it, and
// how the window it opened is closed.
struct TWindowWay {
  QString Name;
  std::function<bool(TDriver&)> Open;
  // It leads outside the program (a page in the system browser): no window of
  // the program is awaited.
  bool LeadsOutside = false;
  // A command that may open no window (it switches a setting, starts a
  // program of the desktop): a window is awaited only while the program is
  // busy with it.
  bool MayOpenNothing = false;
  // It saves the workbook, after which closing it asks nothing: taken last.
  bool SavesTheWorkbook = false;
  // How long the window may take to come (a print preview renders first).
  int WaitMs = kWait;
  // Whether the way is open now (on the GUI thread); none: always. A way
  // that is not is not taken.
  std::function<bool()> IsOn;
  // Closes the window the way opened, in place of the user's usual closing
  // (CloseSweptWindow); none: that.
  std::function<bool(TDriver&)> Close;
};

// What the ways need of the journey: where the program saved a workbook of
// that name (its file), and the journey's sign-in (the dialog filled in as the
// journey's user fills it in).
struct TSweepLinks {
  std::function<QString(const QString& AName)> FindWorkbook;
  std::function<bool(TDriver&)> SignIn;
};

// The voyage the tool windows' ways expect in the active sheet, typed as a
// user types it: the cargo COAL, 50,000 t at 18.5 loaded at Singapore and
// discharged at Rotterdam (the rotation's lines 2 and 3), and Get Distance
// (F9) through Suez into the North Sea's (S)ECA, which inserts the canal's
// line. The low-sulphur question ("LsBunkerValue"), the canal notice ("canal
// notice") and the (S)ECA page ("(S)ECA page") the distance brings up are
// handed to AMet with those names, each with its window, before they are
// answered (the question with Yes) and closed. False when a step failed.
bool PrepareSweepVoyage(TDriver& ADriver,
                        const std::function<void(const QString& AName, const TSweptWindow& AWindow)>& AMet);

// The ways into the windows of a kind of tool window / of modeless window (the
// enumerator's name); none for a kind the sweep knows no way into. The ways of
// the tool windows expect the voyage of PrepareSweepVoyage.
QList<TWindowWay> ToolWindowWays(const QString& AKind, const TSweepLinks& ALinks);
QList<TWindowWay> ModelessWindowWays(const QString& AKind);
// The commands of the active workbook window's menu bar and short-cut bar,
// each once (a command of the bar that a menu has is its menu's), in the order
// they stand there: the visible and enabled ones as ways; the others' names
// into ALeftOut.
QList<TWindowWay> CommandWays(const TSweepLinks& ALinks, QStringList* ALeftOut = nullptr);

// The program's visible windows now (not the frameless ones that come and go
// by themselves, pop-up menus or tips), and the route option popups inside a
// workbook window.
QList<quintptr> SweptWindowsNow();
// The window that the way opened: the modal widget when a new one is up, else
// a window that was not among ABefore; none yet when neither.
TSweptWindow NewSweptWindow(const QList<quintptr>& ABefore);
bool IsSweptWindowShown(quintptr AWidget);
// Opens the way and waits for the window it opens (and for the program to
// be idle again when it leads outside); a failure names the way. None when no
// window came (a failure unless the way leads outside or may open nothing).
TSweptWindow OpenSweptWindow(TDriver& ADriver, const TWindowWay& AWay);
// Closes the window as a user does: Escape to it (after a click into it when
// another window has the keyboard), its Close or Cancel button when Escape
// leaves it up, File > Close Workbook for a workbook window, a second click
// on its status panel for a popup; a question the closing asks is answered
// Cancel, No or OK (No first for a workbook window, which closes without its
// changes). The way's own Close instead where it has one. False when it stayed.
bool CloseSweptWindow(TDriver& ADriver, const TSweptWindow& AWindow, const TWindowWay& AWay);

// The first empty row of the rotation after the last port; -1 when none.
int SweepEmptyRow(TDriver& ADriver);

}  // namespace tmjourney
