#pragma once

// The table of the key script journey (tmDesktopKeyScriptJourneyTest.cpp): one
// row a case of keys and clicks overtaken by the program's own moves, each
// with the cells it must leave behind, worked out by hand, where the keyboard
// must be and the window the window manager must have made active; and the
// run of a row idle and busy.

#include "tmDesktopOtherProgram.h"
#include "tmKeyScript.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace tmjourney::keyrows {

// What a row's script needs of the desktop, made once for the program's run.
struct TRowDesktop {
  std::unique_ptr<TOtherProgram> Other;
  WId OtherId() const { return Other ? Other->Id() : WId(0); }
};

struct TKeyRow {
  const char* Name;
  // Once the user has signed in: what the desktop holds for the runs (another
  // program's window, the news page left open).
  std::function<bool(TDriver&, TRowDesktop&)> Setup;
  // Before each run, after a fresh sheet: the start the script needs (the
  // keyboard on the workbook window unless it says otherwise).
  std::function<bool(TDriver&, TRowDesktop&)> Prepare;
  std::function<TXScript(const TRowDesktop&)> Script;
  // The cells (as TSheetState keys them) and what each must show at the end.
  std::vector<std::pair<const char*, const char*>> Cells;
  // Where the keyboard must be at the end (TSheetState::Focus); "" not looked at.
  const char* Focus = "";
  // The window the window manager must have made active.
  const char* Active = "workbook";
  // A script typed at a pace (ms between two keys): the row runs idle at 12,
  // 80 and 200 ms a key and once held busy, in place of Script's runs.
  std::function<TXScript(const TRowDesktop&, int AKeyMs)> Paced = {};
};

void PrintTo(const TKeyRow& ARow, std::ostream* AStream);

// The rows, by the suite that runs them.
const std::vector<TKeyRow>& ListRows();
const std::vector<TKeyRow>& PortRows();
const std::vector<TKeyRow>& BoxRows();
const std::vector<TKeyRow>& QuestionRows();
const std::vector<TKeyRow>& LimitRows();
// The boxes the program opens on its own in the middle of typing, the new
// vessel's name, a click on a cell that takes no input and a choice in the
// time-zone box, each typed at three paces (tmDesktopKeySightRows.cpp).
const std::vector<TKeyRow>& SightRows();
const std::vector<TKeyRow>& LastLineRows();
const std::vector<TKeyRow>& StayRows();

// A cell of the port rotation.
TCell Port(const char* AColumn, int ARow);
// A step of a script.
TXStep Step(const QString& AText, std::vector<TXInput> AInputs, std::optional<TXBox> ABox = std::nullopt);
// Keys given one AKeyMs after another: X key names, and text as a part that
// begins with ' ("'74000" types 7, 4, 0, 0, 0).
TXInput PacedKeys(int AKeyMs, std::initializer_list<const char*> AParts);

// Twenty port lines typed and taken with Enter, the keyboard waiting on the
// 21st, the last a rotation can hold. False, said on standard error, when the
// rotation is not so.
bool TwentyPorts(TDriver& ADriver);

// A fresh sheet in the workbook window, the window active on the desktop and
// the pointer resting outside the grids. False, said on standard error, when
// it could not be had.
bool FreshSheet(TDriver& ADriver);

// Runs the row idle, then held busy 0.3 s and 1 s (a paced row: idle at 12,
// 80 and 200 ms a key, then held busy 0.3 s); every difference from the row
// fails the test, with the script and what the program showed.
void RunRow(TDriver& ADriver, const TKeyRow& ARow, TRowDesktop& ADesktop);

}  // namespace tmjourney::keyrows
