#pragma once

// Input scripts for the desktop journeys: keys, clicks and pauses given through
// the X server (xdotool), as a user's are, to the program on a virtual display
// with a window manager. A script is a list of steps; each step is one or more
// inputs given at once (its own timing inside, such as a key 20 ms after
// another). A script runs
// - idle: each step given once the program has taken the one before (a user who
//   looks before going on answers a box that a step brought up), or
// - busy: the steps from a named one on given while the GUI thread is held by a
//   posted task of its own (as a large sheet or a loaded machine holds it), from
//   before that step until a set time (0.3 s, 1 s) after the last held input was
//   sent; a box the held input brought up is answered once the hold is over.
//   The hold must cover what it holds: an input sent after the hold had ended
//   fails the run, named.
// What the program shows at the end (every cell of every section grid, the
// controls that are no grid, where the keyboard is, the window the window
// manager made active) is taken as a TSheetState, for checks and comparisons.

#include "tmJourneyDriver.h"

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tmjourney {

// Where a click goes, found on the screen when the click is given (idle) or
// just before the hold begins (busy).
struct TXTarget {
  enum TKind {
    xtNone,
    xtCell,        // the middle of a cell of a section grid of the workbook window
    xtWidget,      // a control of the workbook window that is no grid (a check box on its box, a combo
                   // box), by the name TSheetState gives it (its object name, else class and caption)
    xtMenuBar,     // an entry of the workbook window's menu bar, by caption
    xtMenuItem,    // an item of the menu open last, by caption (only once the menu is open: idle runs)
    xtBoxButton,   // a button of the box up, by caption
    xtXWindow,     // the middle of another program's X window
  } Kind = xtNone;
  TCell Cell;
  QString Name;
  WId Window = 0;
};

TXTarget AtCell(const TCell& ACell);
TXTarget AtWidget(const QString& AName);
TXTarget AtMenuBar(const QString& ACaption);
TXTarget AtMenuItem(const QString& ACaption);
TXTarget AtBoxButton(const QString& ACaption);
TXTarget AtXWindow(WId AWindow);
// "cell CargoView Quantity 1", "widget cxcbSuez" ...
QString Describe(const TXTarget& ATarget);

// One input as the X server takes it.
struct TXInput {
  enum TKind { xiClick, xiKeys, xiPause } Kind = xiPause;
  TXTarget Target;    // xiClick
  QStringList Keys;   // xiKeys: X key names ("Return", "Tab", "7", "shift+Tab")
  int DelayMs = 20;   // xiKeys: between two keys; xiPause: the pause
};

// Text typed as X key names, one a character (" " is "space"); each key DelayMs
// after the one before (20 ms: a quick typist).
TXInput XType(const QString& AText, int ADelayMs = 20);
// One key or several, by X name.
TXInput XKeys(const QStringList& AKeys, int ADelayMs = 20);
TXInput XKey(const QString& AKey);
TXInput XClick(const TXTarget& ATarget);
TXInput XPause(int AMs);
// "type \"2500\"", "key Return", "click cell ...", "pause 800 ms".
QString Describe(const TXInput& AInput);

// A box a step brings up (a question, a notice) and the keys that answer it.
struct TXBox {
  QString Text;          // part of its title or text
  QStringList AnswerKeys;  // none: the script's next steps answer it
  // How soon after the program has taken the step it must be up (ms).
  int WithinMs = 5000;
};

struct TXStep {
  QString Text;                 // what the user does, for messages
  std::vector<TXInput> Inputs;  // given at once, in order
  std::optional<TXBox> Box;     // the box this step brings up
};

struct TXScript {
  QString Name;
  std::vector<TXStep> Steps;
  // The step before which a busy run's hold begins.
  int HoldFrom = 0;
};

// The script, a step a line ("3: click cell CargoView Quantity 1, type \"50001\", key Return"),
// the held steps marked.
QString Describe(const TXScript& AScript, bool AMarkHold = true);

// What the program shows at the end of a run.
struct TSheetState {
  // Every cell of every section grid (as TDriver::SheetTexts keys it), then the
  // controls that are no grid ("control <name>": a check box's or radio
  // button's state, a combo box's text; a control without an object name by
  // its class and caption), and "editor": the text of the field that has the
  // keyboard (a cell's open editor), empty when none.
  QMap<QString, QString> Cells;
  // Where the keyboard is: a cell as TDriver::FocusedCell keys it, else
  // "control <object name>" (or its class) of the focused widget; "list open" added
  // when a drop-down list shows; "<none>" when no widget of the program has it.
  QString Focus;
  // The window the window manager made active: "workbook", "other", a box or
  // window title, or "<none>".
  QString ActiveWindow;
  // The box up at the end (title: text), empty when none.
  QString Box;
};

// "key: value" lines of the non-empty cells, the focus and the active window.
QString Describe(const TSheetState& AState);
// The cells, focus and box that differ between two states, a line each.
QStringList Differences(const TSheetState& AWas, const TSheetState& AIs, const QString& AWasName,
                        const QString& AIsName);

// How the last run went: the messages of what went wrong in the run itself
// (a box where none was expected, none where one was, a hold that did not
// cover its inputs); empty when nothing did.
struct TRunReport {
  QStringList Faults;
  // Whether a held run's hold covered every held input.
  bool HoldCovered = true;
};

class TKeyScriptRunner {
 public:
  explicit TKeyScriptRunner(TDriver& ADriver) : FDriver(ADriver) {}

  // The X window of another program that counts as "other" in ActiveWindow.
  WId OtherWindow = 0;
  // How long the program is held after the last held input was sent (ms).
  int HoldAfterMs = 300;
  // The most a hold may last after the first held input was given (ms): the
  // hold ends there whatever the rest of the input does, and the run fails
  // naming what it did not hold.
  int HoldCapMs = 15000;
  // Whether a box after a step is judged (the step's own answered, another
  // reported and closed); off, boxes are left as they are.
  bool JudgeBoxes = true;
  // Whether each step's outcome is printed (the keyboard and the cells it
  // changed), to follow a finding step by step.
  bool Trace = false;
  // Before each run (idle and busy): brings the program to the script's start
  // (a fresh sheet, ...). False fails the run.
  std::function<bool(TDriver&)> Prepare;

  // Runs the script idle / busy; the state at the end, and the report in Report().
  TSheetState RunIdle(const TXScript& AScript);
  TSheetState RunBusy(const TXScript& AScript);
  const TRunReport& Report() const { return FReport; }

  // The state now (after the program has settled).
  TSheetState State();

 private:
  TDriver& FDriver;
  TRunReport FReport;

  // Resets the report and prepares the start; False (reported) when it failed.
  bool Start();
  // xdotool's arguments for the step, its clicks aimed at what the screen
  // shows now; none (reported) when a target is not on the screen.
  std::optional<QStringList> StepArguments(const TXStep& AStep, int AIndex);
  // Gives the step and waits for the program to take it; False when a target
  // was not on the screen.
  bool GiveStep(const TXStep& AStep, int AIndex);
  // The screen point of a click's target now; null when it is not there.
  std::optional<QPoint> Resolve(const TXTarget& ATarget);
  // xdotool's arguments for the inputs (clicks at the given points).
  QStringList XArguments(const std::vector<TXInput>& AInputs, const std::vector<QPoint>& APoints);
  // After the program has taken a step: answers its box, or reports one that
  // came unasked (and closes it), or one that did not come.
  void AfterStep(const TXStep& AStep, int AIndex);
  // Closes what boxes are up (Escape on the X keyboard), up to a few.
  void CloseBoxes();
};

// Gives the inputs through the X server now, one xdotool chain; False when
// xdotool failed.
bool SendX(const QStringList& AXdotoolArguments);

}  // namespace tmjourney
