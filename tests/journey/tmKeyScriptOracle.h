#pragma once

// Generated input scripts for a fresh sheet of the workbook window, each with
// its own oracle: what the sheet must show at the end, worked out from the
// sheet's keyboard navigation and not from the program. The oracle knows the
// section grids of a fresh sheet (their cells, which of them take the
// keyboard, the lists that open when a cell is entered), walks Tab and Enter
// over them as the grids do (a cell blocked for the keyboard is skipped, a
// grid's edge hands the key to the neighbouring grid) and keeps, for every
// cell the script typed into, the text it must show:
// - a figure typed right after a click on a cell and ended by Enter or Tab is
//   in that cell;
// - a figure typed after Tab or Enter is in the cell the navigation gives;
// - Escape in an editor leaves the cell as it was, and the keyboard in it;
// - a list closed by Escape, or by a click elsewhere, chooses nothing; a list
//   choice (Down, Enter) moves on as Right does; Tab with a list open moves on
//   as Tab does;
// - a click on a canal check box ticks or unticks it and gives the keyboard
//   back to the sheet's last grid; the time-zone box, opened and closed with
//   Escape, keeps it;
// - a click on a cell that takes no input (a computed figure) leaves no cell
//   ready: the figure typed after it changes nothing, Tab walks on from it;
// - a name the port table does not know, taken with Enter, brings up "Cannot
//   find Port": the line keeps its port and the keyboard;
// - a new vessel's name confirmed with Enter asks nothing while the user types;
// - the port of a full rotation's last line brings up "Port limit is 21
//   lines!": the line takes the port and keeps the keyboard.
// The boxes are answered once they can be seen. The generator keeps to
// scripts whose oracle is certain: it types figures only into cells whose
// text nothing else it does changes, takes ports and choices whose texts are
// known, and opens no box but those. Each script is typed at a pace of its
// own, from 12 to 250 ms a key.

#include "tmKeyScript.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tmjourney {

// A generated script and what its oracle expects.
struct TGeneratedScript {
  std::uint32_t Seed = 0;
  TXScript Script;
  // The cells the script typed into or chose in (as TSheetState keys them) and
  // the text each must show at the end; also the controls it switched.
  QMap<QString, QString> Expected;
  // Where the keyboard must be at the end (as TSheetState::Focus says it);
  // empty when the oracle does not know.
  QString Focus;
  // The busy run's hold after the last held input (ms).
  int HoldAfterMs = 300;
  // The pace of the script's keys (ms from one to the next).
  int KeyMs = 20;
  // The script starts on a rotation of twenty ports (typed before it, their
  // texts not judged), the keyboard on its last line.
  bool FullRotation = false;
  // The section grids and controls the script clicks or types in ("cargo",
  // "control cxcbSuez", ...), for the coverage of a set of seeds.
  QStringList Touched;
};

// The script of a seed.
TGeneratedScript GenerateScript(std::uint32_t ASeed);

// The names of every section grid and control a set of scripts should touch.
QStringList EveryGridAndControl();
// The kinds of step a set of scripts should take (they show among Touched).
inline const QString kStepMisspeltPort = QStringLiteral("step: a misspelt port");
inline const QString kStepComputedFigure = QStringLiteral("step: a click on a computed figure");
inline const QString kStepFullRotation = QStringLiteral("step: a full rotation's last line");
inline const QString kStepVesselConfirmed = QStringLiteral("step: a new vessel's name confirmed");
QStringList EveryStepKind();

// The expected cells that the state does not show as expected, a line each
// ("cargo row 1 Quantity: expected \"50,001.000\", shows \"\"").
QStringList OracleMisses(const QMap<QString, QString>& AExpected, const QString& AFocus, const TSheetState& AState);

}  // namespace tmjourney
