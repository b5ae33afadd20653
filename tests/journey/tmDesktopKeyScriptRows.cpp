#include "tmDesktopKeyScriptRows.h"

#include "tmDesktopWindowSystem.h"
#include "tmJourneyFixture.h"

#include <QApplication>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace tmjourney::keyrows {

void PrintTo(const TKeyRow& ARow, std::ostream* AStream) { *AStream << ARow.Name; }

TCell Port(const char* AColumn, int ARow) { return {"PortRotationView", AColumn, ARow}; }
namespace {

TCell Cargo(const char* AColumn, int ARow) { return {"CargoView", AColumn, ARow}; }
TCell Vessel(const char* AColumn, int AMatch = 0, int ARow = 0) { return {"VesselParticularView", AColumn, ARow, AMatch}; }

}  // namespace

TXStep Step(const QString& AText, std::vector<TXInput> AInputs, std::optional<TXBox> ABox) {
  return {AText, std::move(AInputs), std::move(ABox)};
}

TXInput PacedKeys(int AKeyMs, std::initializer_list<const char*> AParts) {
  QStringList keys;
  for (const char* part : AParts) {
    if (part[0] == '\'') {
      keys << XType(QString::fromLatin1(part + 1)).Keys;
    } else {
      keys << QString::fromLatin1(part);
    }
  }
  return XKeys(keys, AKeyMs);
}

namespace {

// Rotterdam as a port line shows it.
const char kRotterdam[] = "ROTTERDAM (NL) [+01:00]";

// The vessel's name typed, Tab: the Type list opens; with it open (0.8 s
// later) a click elsewhere, a figure or a name there, Enter.
TXScript ListThenClick(const TCell& ACell, const QString& AText) {
  TXScript script;
  script.Steps = {Step("the name, Tab: the Type list opens",
                       {XClick(AtCell(Vessel("MV"))), XType("Ocean Star"), XKey("Tab")}),
                  Step("with the list open, a click on another cell and what is typed there",
                       {XPause(800), XClick(AtCell(ACell)), XType(AText), XKey("Return")})};
  script.HoldFrom = 1;
  return script;
}

}  // namespace

const std::vector<TKeyRow>& ListRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 1: a list closed by a click elsewhere chooses nothing and moves
      // nothing on; the click takes the keyboard to its cell.
      {"AListClosedByAClickOnAQuantity", nullptr, nullptr,
       [](const TRowDesktop&) { return ListThenClick(Cargo("Quantity", 1), "50001"); },
       {{"VesselParticularView#0 row 0 MV", "Ocean Star"},
        {"VesselParticularView#0 row 0 DWT", ""},
        {"CargoView#0 row 1 Quantity", "50,001.000"}},
       // Enter in a quantity goes on to the freight.
       "CargoView#0 row 1 Freight"},
      {"AListClosedByAClickOnAnAccount", nullptr, nullptr,
       [](const TRowDesktop&) { return ListThenClick(Cargo("Account", 2 - 1), "Acct2"); },
       {{"VesselParticularView#0 row 0 DWT", ""}, {"CargoView#0 row 1 Account", "Acct2"}},
       // Enter in the account goes past the history button to the cargo name.
       "CargoView#0 row 1 CargoName"},
      // Escape closes the list and leaves the keyboard in its cell: figures
      // typed then and Tab go past the list without a choice.
      {"AListClosedByEscape", nullptr, nullptr,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {Step("the name, Tab: the Type list opens",
                              {XClick(AtCell(Vessel("MV"))), XType("Ocean Star"), XKey("Tab")}),
                         Step("Escape with the list open, then 777 and Tab",
                              {XPause(800), XKey("Escape"), XPause(100), XType("777"), XKey("Tab")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"VesselParticularView#0 row 0 MV", "Ocean Star"}, {"VesselParticularView#0 row 0 DWT", ""}},
       // Tab from the Type cell.
       "VesselParticularView#0 row 0 DWT"},
      // A list opened and closed, then another opened: the keys for the
      // second reach it. Held busy, the window system's word on the first
      // list's grab of the keyboard comes only as the second opens; it took
      // the keyboard from the second list and closed it, and the choice and
      // the figure after it went to the cargo grid the user had left.
      {"AListOpenedAfterAnotherClosedTakesItsChoice", nullptr, nullptr,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {Step("a click on the first cargo's brokerage, 1, Enter",
                              {XClick(AtCell(Cargo("Brokerage", 0))), XType("1"), XKey("Return")}),
                         Step("the time-zone list opened and closed with Escape",
                              {XPause(300), XClick(AtWidget("TtmcxComboBoxForTimeZone")), XPause(300), XKey("Escape")}),
                         Step("the name, Tab: the Type list opens; Down, Enter chooses TCT; the DWT, Tab",
                              {XPause(650), XClick(AtCell(Vessel("MV"))), XType("Sea Wren 7"), XKey("Tab"),
                               XKey("Down"), XKey("Return"), XPause(300), XType("29785"), XKey("Tab")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"VesselParticularView#0 row 0 Type", "TCT"},
        {"VesselParticularView#0 row 0 DWT", "29,785"},
        {"CargoView#0 row 0 Brokerage", "1.000 %"},
        {"CargoView#0 row 0 FreightTax", ""}},
       // Tab from the DWT.
       "VesselParticularView#0 row 0 Draft"},
  };
  return rows;
}

const std::vector<TKeyRow>& PortRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 2, reduced: a port taken with Enter, the next name's first letter
      // 20 ms later, a click on the line's Port Charge 60 ms after Enter, and
      // the figure there: the figure is the charge; the letter, typed into the
      // next line's port without a choice, is taken back.
      {"APortChargeClickedAfterAPortAndALetter", nullptr, nullptr,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {
             Step("a click on the first port line", {XClick(AtCell(Port("PortName", 0)))}),
             Step("Rotterdam, Enter, S, a click on the line's Port Charge, 2500, Enter",
                  {XType("Rotterdam"), XKey("Return"), XPause(20), XType("S"), XPause(40),
                   XClick(AtCell(Port("PortCharge", 0))), XType("2500"), XKey("Return")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"PortRotationView#0 row 0 PortName", kRotterdam},
        {"PortRotationView#0 row 1 PortName", ""},
        {"PortRotationView#0 row 0 PortCharge", "2,500.000"}},
       // Enter in a Port Charge with no port below: the margin line's sea days.
       "PortRotationView#0 row 5 SeaDay"},
      // Case 3: a port taken with Enter, at once a click on the time-zone box,
      // "U", Escape, "Kobe": the box keeps the keyboard; the next port line
      // gets nothing and opens no list.
      {"TheTimeZoneBoxKeepsTheKeysTypedAfterAPort", nullptr, nullptr,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {Step("a click on the first port line", {XClick(AtCell(Port("PortName", 0)))}),
                         Step("Rotterdam, Enter, at once the time-zone box, U, Escape, Kobe",
                              {XType("Rotterdam"), XKey("Return"), XClick(AtWidget("TtmcxComboBoxForTimeZone")),
                               XPause(150), XType("U"), XKey("Escape"), XPause(100), XType("Kobe")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"PortRotationView#0 row 0 PortName", kRotterdam}, {"PortRotationView#0 row 1 PortName", ""}},
       "control TtmcxComboBoxForTimeZone"},
      // Case 3 again, where no typed key is held: Enter in the liner term of
      // the last cargo line adds a line and reserves its account cell; at
      // once a click on the time-zone box, "U", Escape, "Kobe": the click
      // takes the keyboard from the reservation, and the new line's account
      // gets nothing. Where the keyboard goes is not judged: the click is
      // given where the box is on the screen at that moment; held busy, the
      // program shows the new line (and moves the port rotation with its
      // toolbar down by a line) only after the click was given, and the
      // click, taken in order after Enter, reaches what lies there then.
      {"TheNewCargoLineTakesNoKeysTypedAfterAClickOnTheTimeZoneBox", nullptr, nullptr,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {Step("a liner term in the last cargo line", {XClick(AtCell(Cargo("LinerTerm", 1))), XType("100")}),
                         Step("Enter: a cargo line is added", {XKey("Return")}),
                         Step("at once the time-zone box, U, Escape, Kobe",
                              {XClick(AtWidget("TtmcxComboBoxForTimeZone")), XPause(150), XType("U"), XKey("Escape"),
                               XPause(100), XType("Kobe")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"CargoView#0 row 1 LinerTerm", "100.000"}, {"CargoView#0 row 2 Account", ""}, {"editor", ""}},
       ""},
  };
  return rows;
}

namespace {

// The workbook window of the program (0 when there is none).
WId KeyScriptWorkbookWindow() {
  return OnGui([] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("TtmWorkbookForm") && w->windowHandle()) return w->windowHandle()->winId();
    }
    return WId(0);
  });
}

const char kNews[] = "News from Mavrel";

}  // namespace

const std::vector<TKeyRow>& BoxRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 4: a box answered by a click, then a click on another program's
      // window and text typed for it, while the program is busy: the other
      // program keeps the keyboard, and nothing typed reaches the sheet.
      {"ABoxAnsweredThenAnotherProgramKeepsTheKeyboard",
       [](TDriver& d, TRowDesktop& ADesktop) {
         if (d.WaitForWindow(QString::fromLatin1(kNews), 10000)) d.Key(Qt::Key_Escape);
         if (!d.Eventually([&] { return !d.HasWindow(QString::fromLatin1(kNews)); }, 10000)) return false;
         // The workbook window on the left, the other program beside it.
         const WId workbook = KeyScriptWorkbookWindow();
         if (workbook == 0) return false;
         SendX({QStringLiteral("windowsize"), QString::number(workbook), QStringLiteral("1150"), QStringLiteral("900")});
         SendX({QStringLiteral("windowmove"), QString::number(workbook), QStringLiteral("0"), QStringLiteral("0")});
         ADesktop.Other = std::make_unique<TOtherProgram>(QStringLiteral("Other Program"), QRect(1200, 300, 380, 300));
         if (ADesktop.OtherId() == 0) {
           std::fprintf(stderr, "JOURNEY: the other program did not start\n");
           return false;
         }
         return d.Eventually([&] { return XViewable(ADesktop.OtherId()); }, 10000);
       },
       // A remark given, and taken back: the box says so.
       [](TDriver& d, TRowDesktop&) {
         if (!d.Menu("Tools", "Remark") || !d.WaitForModal("Remark")) return false;
         d.Type("Check laytime");
         if (!d.Click("OK") || !d.WaitForNoModal()) return false;
         return d.Menu("View", "Undo") && d.WaitForModal("Undo applied to Remark.");
       },
       [](const TRowDesktop& ADesktop) {
         TXScript script;
         script.Steps = {Step("Ok on the box, a click on the other program's window, text for it",
                              {XClick(AtBoxButton("Ok")), XPause(100), XClick(AtXWindow(ADesktop.OtherId())),
                               XPause(100), XType("zzz 42")})};
         script.HoldFrom = 0;
         return script;
       },
       {{"editor", ""}, {"VesselParticularView#0 row 0 MV", ""}},
       "",
       "other"},
      // Case 5: with the news page open (it stays on top of the workbook
      // window), Help > FAQ without a browser, Return on "Not found Web
      // Browser.": the keyboard goes back to the workbook window the box was
      // opened from, not to the page.
      {"ABoxClosedGivesTheKeyboardBackToTheWindowItCameFrom",
       [](TDriver& d, TRowDesktop&) {
         TJourneyDesktop::SetHasBrowser(false);
         return d.WaitForWindow(QString::fromLatin1(kNews), 20000);
       },
       [](TDriver& d, TRowDesktop&) { return d.HasWindow(QString::fromLatin1(kNews)); },
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {Step("open the Help menu", {XClick(AtMenuBar("Help"))}),
                         Step("FAQ", {XPause(200), XClick(AtMenuItem("FAQ"))}, TXBox{"Not found Web Browser.", {}}),
                         Step("Return on the box", {XPause(200), XKey("Return")})};
         script.HoldFrom = 2;
         return script;
       },
       {},
       "",
       "workbook"},
  };
  return rows;
}

const std::vector<TKeyRow>& QuestionRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 6, and the new vessel: no question comes while the user types
      // (the program asks before the workbook is saved or closed): the Enter
      // after the name chooses Owned in the Type list that opens, and the
      // figures typed after it go into the cells the keys lead to, at any pace.
      {"ANewVesselsNameAndTheFiguresAfterItKeepTheirCells", nullptr, nullptr, nullptr,
       {{"VesselParticularView#0 row 0 MV", "NEWSHIP"},
        {"VesselParticularView#0 row 0 Type", "Owned"},
        {"VesselParticularView#0 row 0 DWT", "74,000"},
        {"VesselParticularView#0 row 0 Draft", "13.00"},
        {"VesselParticularView#1 row 0 Ballast", "14.00"},
        {"VesselParticularView#1 row 0 Laden", "12.00"},
        {"editor", ""}},
       // Tab from the laden speed: the fuel-oil grid's type.
       "VesselParticularView#2 row 0 Type", "workbook",
       [](const TRowDesktop&, int AKeyMs) {
         TXScript script;
         script.Steps = {Step("NEWSHIP, Enter, Enter on the Type list, 74000 Tab 13 Tab 14 Tab 12 Tab",
                              {XClick(AtCell(Vessel("MV"))),
                               PacedKeys(AKeyMs, {"'NEWSHIP", "Return", "Return", "'74000", "Tab", "'13", "Tab", "'14",
                                                  "Tab", "'12", "Tab"})})};
         script.HoldFrom = 0;
         return script;
       }},
  };
  return rows;
}

namespace {

// A rotation of 14 ports and three cargoes, each with a loading and a
// discharging port of its own, typed as a user types them (Tab and Enter): the
// synchronised rotation holds 21 lines and its margin line.
bool FourteenPortsAndThreeCargoes(TDriver& ADriver, TRowDesktop&) {
  const char* const ports[] = {"Rotterdam", "Santos", "Houston", "Colombo", "Valencia", "Durban",   "Shanghai",
                               "Manila",    "Jakarta", "Karachi", "Marseille", "Hamburg", "Sydney", "Kobe"};
  const char* const cargoPorts[][2] = {{"Mumbai", "Yokohama"}, {"Tianjin", "Qingdao"}, {"Nagoya", "Singapore"}};
  TXScript script;
  for (int r = 0; r < 14; ++r)
    script.Steps.push_back(Step(QString(), {XClick(AtCell(Port("PortName", r))), XType(QString::fromLatin1(ports[r])),
                                            XKey("Return")}));
  for (int c = 0; c < 3; ++c) {
    script.Steps.push_back(Step(QString(), {XClick(AtCell(Cargo("Account", c))), XType(QStringLiteral("Acct%1").arg(c + 1)),
                                            XKey("Tab"), XType(QStringLiteral("Cargo%1").arg(c + 1)), XKey("Tab"),
                                            XType(QString::fromLatin1(cargoPorts[c][0])), XKey("Return")}));
    script.Steps.push_back(Step(QString(), {XType(QString::fromLatin1(cargoPorts[c][1])), XKey("Return")}));
    // Enter in the last line's liner term adds the next cargo line.
    script.Steps.push_back(Step(QString(), {XType("1000"), XKey("Return"), XType("10"), XKey("Return"), XType("1"),
                                            XKey("Tab"), XKey("Tab"), XKey("Tab"), XType("100"), XKey("Return")}));
  }
  TKeyScriptRunner prepare(ADriver);
  prepare.RunIdle(script);
  if (!prepare.Report().Faults.isEmpty()) {
    std::fprintf(stderr, "JOURNEY: %s\n", qPrintable(prepare.Report().Faults.join(QLatin1Char('\n'))));
    return false;
  }
  return ADriver.CellText(Port("Type", 21)) == QLatin1String("Margin");
}

}  // namespace

const std::vector<TKeyRow>& LimitRows() {
  static const std::vector<TKeyRow> rows = {
      // Case 7: the fourth cargo's discharging port would make the rotation's
      // 22nd line: "Port limit is 21 lines!". The figures typed behind it
      // (quantity, freight, commissions, liner term) wait until the user has
      // answered the box and go into the cargo's cells.
      {"TheFiguresTypedBehindThePortLimitBoxGoIntoTheCargo", nullptr, FourteenPortsAndThreeCargoes,
       [](const TRowDesktop&) {
         TXScript script;
         script.Steps = {
             Step("the fourth cargo and its loading port",
                  {XClick(AtCell(Cargo("Account", 3))), XType("Acct4"), XKey("Tab"), XType("Cargo4"), XKey("Tab"),
                   XType("Busan"), XKey("Return")}),
             Step("its discharging port", {XType("Antwerp"), XKey("Return")},
                  TXBox{"Port limit is 21 lines!", {QStringLiteral("Return")}}),
             Step("1.25 Enter 20 Enter 1 Tab 2 Tab 3 Tab 100 Tab",
                  {XType("1.25"), XKey("Return"), XType("20"), XKey("Return"), XType("1"), XKey("Tab"), XType("2"),
                   XKey("Tab"), XType("3"), XKey("Tab"), XType("100"), XKey("Tab")})};
         script.HoldFrom = 1;
         return script;
       },
       {{"CargoView#0 row 3 Quantity", "1.250"},
        {"CargoView#0 row 3 Freight", "20.000"},
        {"CargoView#0 row 3 AddComm", "1.000 %"},
        {"CargoView#0 row 3 Brokerage", "2.000 %"},
        {"CargoView#0 row 3 FreightTax", "3.000 %"},
        {"CargoView#0 row 3 LinerTerm", "100.000"}}},
  };
  return rows;
}

// --- Running a row idle and busy ---------------------------------------------------------

// A fresh sheet in the workbook window, the window active on the desktop and
// the pointer resting outside the grids.
namespace {

// The sheet tabs the workbook window shows.
int KeyScriptSheetTabs() {
  return OnGui([] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->inherits("TtmWorkbookForm")) continue;
      if (auto* tabs = w->findChild<QTabBar*>(QStringLiteral("cxTC"))) return tabs->count();
    }
    return -1;
  });
}

}  // namespace

bool FreshSheet(TDriver& ADriver) {
  const WId workbook = KeyScriptWorkbookWindow();
  if (workbook == 0) return false;
  const auto activate = [&] {
    SendX({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(workbook)});
    if (ADriver.Eventually([&] { return XActiveWindow() == workbook; }, 5000)) return true;
    std::fprintf(stderr, "JOURNEY: the workbook window is not active (%s is)\n", qPrintable(XTitle(XActiveWindow())));
    return false;
  };
  if (!activate()) return false;
  const int sheets = KeyScriptSheetTabs();
  // The window takes no command for a moment after the sign-in or a box: the
  // user tries again.
  const auto added = [&] {
    return KeyScriptSheetTabs() > sheets ||
           (ADriver.Menu({"File", "New", "Sheet"}) &&
            ADriver.Eventually([&] { return KeyScriptSheetTabs() > sheets; }, 2000));
  };
  if (!ADriver.Eventually(added, 30000)) {
    std::fprintf(stderr, "JOURNEY: no new sheet (%d tabs, %d before; %s)\n", KeyScriptSheetTabs(), sheets,
                 qPrintable(ADriver.ModalBox()));
    return false;
  }
  SendX({QStringLiteral("mousemove"), QStringLiteral("2"), QStringLiteral("990")});
  ADriver.Settle();
  return activate();
}

namespace {

struct TMode {
  const char* Name;
  bool Busy;
  int HoldAfterMs;
  int KeyMs;
};
const TMode kModes[] = {{"idle", false, 0, 20}, {"busy 0.3 s", true, 300, 20}, {"busy 1 s", true, 1000, 20}};
const TMode kPacedModes[] = {{"idle, 12 ms a key", false, 0, 12},
                             {"idle, 80 ms a key", false, 0, 80},
                             {"idle, 200 ms a key", false, 0, 200},
                             {"busy 0.3 s, 80 ms a key", true, 300, 80}};

}  // namespace

void RunRow(TDriver& ADriver, const TKeyRow& ARow, TRowDesktop& ADesktop) {
  std::vector<TMode> modes;
  if (ARow.Paced) {
    modes.assign(std::begin(kPacedModes), std::end(kPacedModes));
  } else {
    modes.assign(std::begin(kModes), std::end(kModes));
  }
  for (const TMode& mode : modes) {
    TKeyScriptRunner runner(ADriver);
    runner.OtherWindow = ADesktop.OtherId();
    runner.HoldAfterMs = mode.HoldAfterMs;
    runner.Prepare = [&](TDriver& d) { return FreshSheet(d) && (!ARow.Prepare || ARow.Prepare(d, ADesktop)); };
    const TXScript script = ARow.Paced ? ARow.Paced(ADesktop, mode.KeyMs) : ARow.Script(ADesktop);
    const TSheetState state = mode.Busy ? runner.RunBusy(script) : runner.RunIdle(script);
    QStringList misses = runner.Report().Faults;
    for (const auto& [key, text] : ARow.Cells) {
      const QString shown = state.Cells.value(QString::fromLatin1(key), QStringLiteral("<no cell>"));
      if (shown != QLatin1String(text))
        misses << QStringLiteral("%1: expected \"%2\", shows \"%3\"").arg(QLatin1String(key), QLatin1String(text), shown);
    }
    if (*ARow.Focus && state.Focus != QLatin1String(ARow.Focus))
      misses << QStringLiteral("focus: expected %1, is %2").arg(QLatin1String(ARow.Focus), state.Focus);
    if (state.ActiveWindow != QLatin1String(ARow.Active))
      misses << QStringLiteral("active window: expected %1, is %2").arg(QLatin1String(ARow.Active), state.ActiveWindow);
    if (!misses.isEmpty()) {
      ADD_FAILURE() << ARow.Name << ", " << mode.Name << ":\n  " << misses.join(QStringLiteral("\n  ")).toStdString()
                    << "\nscript:\n" << Describe(script, mode.Busy).toStdString() << "\nat the end:\n"
                    << Describe(state).toStdString();
    }
    // What the run left open goes before the next.
    for (int i = 0; i < 4 && !ADriver.ModalTitle().isEmpty(); ++i) {
      SendX({QStringLiteral("key"), QStringLiteral("Escape")});
      ADriver.Settle();
    }
  }
}

}  // namespace tmjourney::keyrows
