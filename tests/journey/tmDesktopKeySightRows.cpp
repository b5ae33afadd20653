// Rows of the key script journey typed at a person's paces (12, 80 and 200 ms
// a key) and once held busy: the boxes the program opens on its own in the
// middle of typing take only what the user gave once they could be seen (the
// keys typed behind the Enter that brought one up wait; those given after the
// box has been up for half a second reach it, and the last of them answers
// it), a port on the rotation's last line keeps its line, a click on a cell
// that takes no input leaves no cell ready for the figures typed after it, and
// a choice in the time-zone box keeps the keyboard in the box.

#include "tmDesktopKeyScriptRows.h"

#include "tmJourneyFixture.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

namespace tmjourney::keyrows {

namespace {

TCell Bunker(const char* AColumn, int ARow) { return {"BunkerExpenseView", AColumn, ARow}; }

// The ports of a rotation's first twenty lines, none of them Busan.
const char* const kTwentyPorts[] = {"Rotterdam", "Santos",  "Houston",   "Colombo", "Valencia", "Durban",  "Shanghai",
                                    "Manila",    "Jakarta", "Karachi",   "Marseille", "Hamburg", "Sydney",  "Kobe",
                                    "Mumbai",    "Yokohama", "Tianjin",  "Qingdao", "Nagoya",   "Singapore"};

}  // namespace

bool TwentyPorts(TDriver& ADriver) {
  for (int r = 0; r < 20; ++r) {
    if (!ADriver.EnterCell(Port("PortName", r), QString::fromLatin1(kTwentyPorts[r]))) return false;
  }
  ADriver.Settle();
  const bool waiting = ADriver.Eventually(
      [&] { return ADriver.FocusedCell() == QLatin1String("PortRotationView#0 row 20 PortName"); }, 10000);
  if (!waiting) std::fprintf(stderr, "JOURNEY: the 21st line is not the next: %s\n", qPrintable(ADriver.FocusedCell()));
  return waiting && ADriver.CellText(Port("PortName", 19)).startsWith(QLatin1String("SINGAPORE"));
}

namespace {

bool TwentyPortsOnTheSheet(TDriver& ADriver, TRowDesktop&) { return TwentyPorts(ADriver); }

// Rotterdam and Busan, two days' work at Busan, and the sheet's time zone
// GMT+09:00 chosen in the box.
bool TwoPortsAndANinthHourZone(TDriver& ADriver, TRowDesktop&) {
  if (!ADriver.EnterCell(Port("PortName", 0), QStringLiteral("Rotterdam")) ||
      !ADriver.EnterCell(Port("PortName", 1), QStringLiteral("Busan")) ||
      !ADriver.EnterCell(Port("PortWorkDay", 1), QStringLiteral("2")))
    return false;
  ADriver.Settle();
  const bool chosen = OnGui([] {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* box = qobject_cast<QComboBox*>(widget);
      if (!box || !box->isVisible() || !box->inherits("TtmcxComboBoxForTimeZone")) continue;
      const int index = box->findText(QStringLiteral("GMT+09:00"));
      if (index < 0) return false;
      box->setCurrentIndex(index);
      return true;
    }
    return false;
  });
  ADriver.Settle();
  return chosen;
}

}  // namespace

const std::vector<TKeyRow>& SightRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 2: a name the port table does not know, Enter, and 30 ms later
      // the first letters of the next port, typed before "Cannot find Port"
      // could be seen (within 0.4 s of the Enter, at every pace): they wait.
      // The user answers the box once it is up (a letter given to it changes
      // nothing, Return answers it); then the letters go on into the line
      // where the program left the keyboard, the misspelt name's own.
      {"AMisspeltPortsBoxIsAnsweredOnlyOnceItCanBeSeen", nullptr, nullptr, nullptr,
       {{"PortRotationView#0 row 0 PortName", ""}, {"PortRotationView#0 row 1 PortName", ""}, {"editor", "Du"}},
       "PortRotationView#0 row 0 PortName", "workbook",
       [](const TRowDesktop&, int AKeyMs) {
         TXScript script;
         script.Steps = {Step("a click on the first port line", {XClick(AtCell(Port("PortName", 0)))}),
                         Step("Zzqx, Enter, 30 ms, Du",
                              {PacedKeys(AKeyMs, {"'Zzqx", "Return"}), XPause(30), PacedKeys(AKeyMs, {"'Du"})},
                              TXBox{"Cannot find Port", {QStringLiteral("x"), QStringLiteral("Return")}})};
         script.HoldFrom = 1;
         return script;
       }},
  };
  return rows;
}

const std::vector<TKeyRow>& LastLineRows() {
  static const std::vector<TKeyRow> rows = {
      // Cases 3 and 4: the 21st line's port, Enter, and 30 ms later the first
      // letters of the next name (within 0.4 s of the Enter, at every pace),
      // meant for a 22nd line that cannot be. "Port limit is 21 lines!" takes
      // none of what was typed before it could be seen (idle or held busy);
      // the letters given to it once it is up change nothing and Return
      // answers it. What waited is dropped: the 21st line keeps its port and
      // the keyboard.
      {"APortOnTheLastLineKeepsItAndWhatWasTypedForTheNextIsDropped", nullptr, TwentyPortsOnTheSheet, nullptr,
       {{"PortRotationView#0 row 20 PortName", "BUSAN (KR) [+09:00]"},
        {"PortRotationView#0 row 19 PortName", "SINGAPORE (SG) [+08:00]"},
        {"PortRotationView#0 row 22 PortName", "<no cell>"},
        {"editor", ""}},
       "PortRotationView#0 row 20 PortName", "workbook",
       [](const TRowDesktop&, int AKeyMs) {
         TXScript script;
         script.Steps = {Step("Busan, Enter, 30 ms, Ho",
                              {PacedKeys(AKeyMs, {"'Busan", "Return"}), XPause(30), PacedKeys(AKeyMs, {"'Ho"})},
                              TXBox{"Port limit is 21 lines!",
                                    {QStringLiteral("h"), QStringLiteral("o"), QStringLiteral("u"), QStringLiteral("Return")}})};
         script.HoldFrom = 0;
         return script;
       }},
  };
  return rows;
}

const std::vector<TKeyRow>& StayRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 5: the DO price, Enter; a click on the FO expense (a computed
      // figure) and figures typed: the click leaves no cell ready, the
      // figures change nothing, and the DO price keeps its own.
      {"FiguresTypedAfterAClickOnAComputedFigureChangeNothing", nullptr, nullptr, nullptr,
       {{"BunkerExpenseView#0 row 0 Value2", "339.000"}, {"editor", ""}},
       "BunkerExpenseView#0 parked", "workbook",
       [](const TRowDesktop&, int AKeyMs) {
         TXScript script;
         script.Steps = {Step("the DO price, 339, Enter",
                              {XClick(AtCell(Bunker("Value2", 0))), PacedKeys(AKeyMs, {"'339", "Return"})}),
                         Step("a click on the FO expense, 341",
                              {XClick(AtCell(Bunker("Value1", 2))), PacedKeys(AKeyMs, {"'341"})})};
         script.HoldFrom = 1;
         return script;
       }},
      // Case 6: the time-zone box clicked open, Down and Return choose the
      // next zone, then 9 and another Down: the keyboard stays in the box (the
      // Down moves it on once more), and no grid cell gets the 9.
      {"AChoiceInTheTimeZoneBoxKeepsTheKeyboardThere", nullptr, TwoPortsAndANinthHourZone, nullptr,
       {{"control TtmcxComboBoxForTimeZone", "GMT+10:00"},
        {"PortRotationView#0 row 1 PortWorkDay", "2.00"},
        {"editor", ""}},
       "control TtmcxComboBoxForTimeZone", "workbook",
       [](const TRowDesktop&, int AKeyMs) {
         TXScript script;
         script.Steps = {Step("the time-zone box clicked open", {XClick(AtWidget("TtmcxComboBoxForTimeZone")), XPause(400)}),
                         Step("Down, Return, 9, Down", {PacedKeys(AKeyMs, {"Down", "Return", "'9", "Down"})})};
         script.HoldFrom = 1;
         return script;
       }},
  };
  return rows;
}

}  // namespace tmjourney::keyrows
