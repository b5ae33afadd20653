// Keys and clicks given to a program that is busy for a moment (a large sheet,
// a loaded machine) land where they land when it is not: a port taken with
// Enter, a name typed at once, then a click on another cell and keys typed
// there. The keys and the click come from the X server (xdotool), as a user's
// do; a task on the GUI thread keeps the program busy from before the first
// key until xdotool has sent the last input and the X server has handed it on,
// so everything waits in the window system's queue and comes in at once (a
// run in which the program could not be held that long fails: it would have
// tested an idle program). Each sequence is given once with the program taking
// every step before the next (the unhindered run), then five times busy; every
// busy run shows the same cells and the same focused cell as the unhindered
// one, and no run brings up a box.

#include "tmDesktopFixture.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace tmjourney {
namespace {

// One input of a sequence: text typed, a key by its X name, or a click in
// the middle of a cell; and, for the unhindered run, the focused cell (keyed
// as the driver's FocusedCell keys it) once the program has taken a key.
struct TTypeAheadInput {
  enum TKind { Type, Key, Click } Kind;
  const char* Text = "";
  TCell Cell = {};
  const char* FocusAfter = "";
};

TTypeAheadInput TypeAheadText(const char* AText) { return {TTypeAheadInput::Type, AText}; }
TTypeAheadInput TypeAheadEnter(const char* AFocusAfter = "") {
  return {TTypeAheadInput::Key, "Return", {}, AFocusAfter};
}
TTypeAheadInput TypeAheadClick(const TCell& ACell) { return {TTypeAheadInput::Click, "", ACell}; }

struct TTypeAheadSequence {
  const char* Name;
  std::vector<TTypeAheadInput> Inputs;
  // Worked by hand: cells and what they show after the unhindered run.
  std::vector<std::pair<TCell, const char*>> Shown;
};

const TCell kTypeAheadFirstLine{"PortRotationView", "PortName", 0};
const TCell kTypeAheadSecondLine{"PortRotationView", "PortName", 1};
// The port line the focus moves on to when a port is taken on the first.
const char kTypeAheadOnSecondLine[] = "PortRotationView#0 row 1 PortName";
// Rotterdam as the port line shows it (its country's standard time).
const char kTypeAheadRotterdam[] = "ROTTERDAM (NL) [+01:00]";

const TTypeAheadSequence kTypeAheadSequences[] = {
    // The port taken from the list with Enter, "Bre" typed at once (the next
    // line's port list opens for it), then a click on a cell of the cargo list
    // and what is typed there. "Bre", left without a choice, is rolled back.
    {"CargoAccountClicked",
     {TypeAheadText("Rotterdam"), TypeAheadEnter(kTypeAheadOnSecondLine), TypeAheadText("Bre"), TypeAheadClick({"CargoView", "Account", 1}),
      TypeAheadText("ACME"), TypeAheadEnter()},
     {{kTypeAheadFirstLine, kTypeAheadRotterdam}, {kTypeAheadSecondLine, ""}, {{"CargoView", "Account", 1}, "ACME"}}},
    // A figure cell: the quantity at the options' three decimals.
    {"CargoQuantityClicked",
     {TypeAheadText("Rotterdam"), TypeAheadEnter(kTypeAheadOnSecondLine), TypeAheadText("Bre"),
      TypeAheadClick({"CargoView", "Quantity", 1}), TypeAheadText("25000"), TypeAheadEnter()},
     {{kTypeAheadFirstLine, kTypeAheadRotterdam},
      {kTypeAheadSecondLine, ""},
      {{"CargoView", "Quantity", 1}, "25,000.000"}}},
    // The port taken, then a click on another cell of the same line and a
    // figure typed there: it goes into that cell (the sheet's currency format,
    // at the options' three decimals), not into the next line's port (where a
    // digit would open the Coordinates dialog).
    {"PortChargeClicked",
     {TypeAheadText("Rotterdam"), TypeAheadEnter(kTypeAheadOnSecondLine), TypeAheadClick({"PortRotationView", "PortCharge", 0}),
      TypeAheadText("2500"), TypeAheadEnter()},
     {{kTypeAheadFirstLine, kTypeAheadRotterdam},
      {kTypeAheadSecondLine, ""},
      {{"PortRotationView", "PortCharge", 0}, "2,500.000"}}},
    {"LDRateClicked",
     {TypeAheadText("Rotterdam"), TypeAheadEnter(kTypeAheadOnSecondLine), TypeAheadClick({"PortRotationView", "LDRate", 0}),
      TypeAheadText("2500"), TypeAheadEnter()},
     {{kTypeAheadFirstLine, kTypeAheadRotterdam},
      {kTypeAheadSecondLine, ""},
      {{"PortRotationView", "LDRate", 0}, "2,500.000"}}},
};

constexpr int kTypeAheadBusyRuns = 5;
// The most the GUI thread is kept busy (ms): well below the minute after which
// the journey's guard takes a GUI thread that does not answer for hung, and far
// above the time xdotool takes for a sequence on a loaded machine.
constexpr int kTypeAheadMostBusyMs = 30000;
// How long the program is given to show what a run typed, and as long the watch
// that it brings up no box.
constexpr int kTypeAheadShownMs = 5000;
// The pause xdotool leaves between two keys (ms): a quick typist's.
const char kTypeAheadKeyDelay[] = "20";

// xdotool's arguments for each input (a click's cell found on the screen
// first, as the user sees it before the inputs begin). One call per input:
// "type" takes every argument after it as text.
QList<QStringList> TypeAheadCalls(TDriver& ADriver, const std::vector<TTypeAheadInput>& AInputs) {
  QList<QStringList> calls;
  for (const TTypeAheadInput& input : AInputs) {
    switch (input.Kind) {
      case TTypeAheadInput::Type:
        calls << QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QString::fromLatin1(kTypeAheadKeyDelay),
                             QString::fromLatin1(input.Text)};
        break;
      case TTypeAheadInput::Key: calls << QStringList{QStringLiteral("key"), QString::fromLatin1(input.Text)}; break;
      case TTypeAheadInput::Click: {
        const QPoint middle = ADriver.CellScreenRect(input.Cell).center();
        // The X server takes the move before the click; xdotool's --sync would
        // wait for a move that never comes when the pointer is there already.
        calls << QStringList{QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                             QStringLiteral("click"), QStringLiteral("1")};
        break;
      }
    }
  }
  return calls;
}

// Gives the inputs through the X server's keyboard and pointer, in order,
// from one shell: a process started from the (large) test process is slow to
// come, one started from a shell quick. Each xdotool waits for the X server to
// have taken its input as it closes its display, and a last request of another
// client (xprop) comes after it: the X server has handed every input on to the
// program when this returns.
bool TypeAheadX(const QList<QStringList>& ACalls) {
  QStringList script;
  for (const QStringList& call : ACalls) script << QStringLiteral("xdotool ") + call.join(QLatin1Char(' '));
  script << QStringLiteral("xprop -root _NET_ACTIVE_WINDOW >/dev/null");
  return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-ec"), script.join(QLatin1Char('\n'))}) == 0;
}

// The inputs of a sequence, as a list for messages.
std::string TypeAheadInputs(const std::vector<TTypeAheadInput>& AInputs) {
  QStringList inputs;
  for (const TTypeAheadInput& input : AInputs) {
    if (input.Kind == TTypeAheadInput::Click)
      inputs << QStringLiteral("a click on %1 %2").arg(input.Cell.Column).arg(input.Cell.Row);
    else
      inputs << QStringLiteral("\"%1\"").arg(QString::fromLatin1(input.Text));
  }
  return inputs.join(QStringLiteral(", ")).toStdString();
}

// A fresh sheet with the focus on its first port line.
bool TypeAheadFreshSheet(TDriver& ADriver) {
  if (!ADriver.Menu({"File", "New", "Sheet"}) || !ADriver.ClickCell(kTypeAheadFirstLine)) return false;
  return ADriver.Eventually([&] { return ADriver.FocusedCell().endsWith(QStringLiteral("row 0 PortName")); });
}

void TypeAheadRun(TDriver& ADriver, const TTypeAheadSequence& ASequence) {
  const std::string name = ASequence.Name;
  ASSERT_TRUE(TypeAheadFreshSheet(ADriver)) << name;
  // Unhindered: each input taken before the next.
  for (const TTypeAheadInput& input : ASequence.Inputs) {
    ASSERT_TRUE(TypeAheadX(TypeAheadCalls(ADriver, {input}))) << name;
    const auto taken = [&] {
      switch (input.Kind) {
        case TTypeAheadInput::Type: return ADriver.FocusedText() == QLatin1String(input.Text);
        case TTypeAheadInput::Key: return ADriver.FocusedCell().startsWith(QLatin1String(input.FocusAfter));
        case TTypeAheadInput::Click:
          return ADriver.FocusedCell().endsWith(QStringLiteral(" row %1 %2").arg(input.Cell.Row).arg(input.Cell.Column));
      }
      return false;
    };
    ASSERT_TRUE(ADriver.Eventually(taken, 5000)) << name << ": " << input.Text << input.Cell.Column.toStdString()
                                                  << " not taken; " << ADriver.FocusedCell().toStdString() << " \""
                                                  << ADriver.FocusedText().toStdString() << "\"";
    ADriver.Settle();
  }
  for (const auto& [cell, shown] : ASequence.Shown) {
    EXPECT_TRUE(ADriver.Eventually([&] { return ADriver.CellText(cell) == QLatin1String(shown); }, kTypeAheadShownMs))
        << name << ": " << cell.View.toStdString() << " " << cell.Column.toStdString() << " " << cell.Row << " shows "
        << ADriver.CellText(cell).toStdString();
  }
  ASSERT_FALSE(ADriver.WaitForModal(QString(), kTypeAheadShownMs))
      << name << ": a box came up: " << ADriver.ModalBox().toStdString();
  ADriver.Settle();
  const QMap<QString, QString> unhindered = ADriver.SheetTexts();
  const QString focus = ADriver.FocusedCell();

  for (int run = 1; run <= kTypeAheadBusyRuns; ++run) {
    SCOPED_TRACE(name + ", busy run " + std::to_string(run));
    ASSERT_TRUE(TypeAheadFreshSheet(ADriver));
    const QList<QStringList> calls = TypeAheadCalls(ADriver, ASequence.Inputs);
    {
      TBusyProgram busy(kTypeAheadMostBusyMs);
      const bool given = TypeAheadX(calls);
      const bool held = busy.Stop();
      ASSERT_TRUE(given) << "xdotool did not give the inputs";
      // A run whose inputs came (in part) to a program no longer busy has not
      // tested what it names.
      ASSERT_TRUE(held) << "the program could be held busy for only " << busy.HeldMs()
                        << " ms, before xdotool had given the inputs " << TypeAheadInputs(ASequence.Inputs);
      std::cout << "[ NOTE     ] the program was held busy for " << busy.HeldMs() << " ms while the inputs came\n";
    }
    const bool same = ADriver.Eventually(
        [&] { return ADriver.SheetTexts() == unhindered && ADriver.FocusedCell() == focus; }, kTypeAheadShownMs);
    if (!same) {
      const QMap<QString, QString> texts = ADriver.SheetTexts();
      for (auto it = unhindered.cbegin(); it != unhindered.cend(); ++it) {
        EXPECT_EQ(texts.value(it.key()), it.value()) << it.key().toStdString();
      }
      EXPECT_EQ(ADriver.FocusedCell(), focus);
    }
    // A box the run brought up (the Coordinates dialog of a digit typed into
    // a port line) ends the journey, named.
    ASSERT_FALSE(ADriver.WaitForModal(QString(), kTypeAheadShownMs))
        << "a box came up: " << ADriver.ModalBox().toStdString();
  }
}

void PrintTo(const TTypeAheadSequence& ASequence, std::ostream* AStream) { *AStream << ASequence.Name; }

class DesktopTypeAheadJourney : public DesktopJourneyTest, public ::testing::WithParamInterface<TTypeAheadSequence> {};

TEST_P(DesktopTypeAheadJourney, KeysAndAClickKeepTheirOrderWhenTheProgramIsBusy) {
  TM_ON_DESKTOP();
  ReturningUser();
  const TTypeAheadSequence& sequence = GetParam();
  Run([&sequence](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    TypeAheadRun(d, sequence);
  });
  EXPECT_FALSE(ProgramEnded());
}

std::string TypeAheadName(const ::testing::TestParamInfo<TTypeAheadSequence>& AInfo) {
  return std::string(AInfo.param.Name);
}

// Each sequence in a suite of its own, named by its instantiation, so that each is
// a ctest entry of its own: the four in one entry took two and a half minutes on
// two cores.
static_assert(std::size(kTypeAheadSequences) == 4, "one instantiation a sequence");
INSTANTIATE_TEST_SUITE_P(CargoAccountClicked, DesktopTypeAheadJourney, ::testing::Values(kTypeAheadSequences[0]),
                         TypeAheadName);
INSTANTIATE_TEST_SUITE_P(CargoQuantityClicked, DesktopTypeAheadJourney, ::testing::Values(kTypeAheadSequences[1]),
                         TypeAheadName);
INSTANTIATE_TEST_SUITE_P(PortChargeClicked, DesktopTypeAheadJourney, ::testing::Values(kTypeAheadSequences[2]),
                         TypeAheadName);
INSTANTIATE_TEST_SUITE_P(LDRateClicked, DesktopTypeAheadJourney, ::testing::Values(kTypeAheadSequences[3]),
                         TypeAheadName);

}  // namespace
}  // namespace tmjourney
