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
//   Escape, keeps it.
// The generator keeps to scripts whose oracle is certain: it types figures
// only into cells whose text nothing else it does changes, takes ports and
// choices whose texts are known, and opens no box.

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
  // The section grids and controls the script clicks or types in ("cargo",
  // "control cxcbSuez", ...), for the coverage of a set of seeds.
  QStringList Touched;
};

// The script of a seed.
TGeneratedScript GenerateScript(std::uint32_t ASeed);

// The names of every section grid and control a set of scripts should touch.
QStringList EveryGridAndControl();

// The expected cells that the state does not show as expected, a line each
// ("cargo row 1 Quantity: expected \"50,001.000\", shows \"\"").
QStringList OracleMisses(const QMap<QString, QString>& AExpected, const QString& AFocus, const TSheetState& AState);

}  // namespace tmjourney
