// Every key and click lands where the user put it, busy or not. Input scripts
// given through the X server (xdotool) to the program on a virtual display
// with openbox (1600 x 1000), each run idle and again with the program held
// busy by a task of its own (0.3 s and 1 s past the last held input, from the
// step the script names):
// - a table of scripts, one a row, each with the cells it must leave behind,
//   worked out by hand, where the keyboard must be, and the window the window
//   manager must have made active;
// - generated scripts from a printed seed, each judged against its own oracle
//   (tmKeyScriptOracle.h) and idle against busy (the sheets equal cell by cell).
// CI runs the table and a fixed set of seeds; scripts/keyscripts runs any
// number of seeds and the rotation load run (suite DesktopKeyScriptProbe, which
// ctest does not list).

#include "tmDesktopFixture.h"
#include "tmDesktopKeyScriptRows.h"
#include "tmDesktopWindowSystem.h"
#include "tmKeyScript.h"
#include "tmKeyScriptOracle.h"

#include "tmFakePageView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTabBar>

#include <cstdio>
#include <iostream>
#include <random>

namespace tmjourney {
namespace {

using keyrows::FreshSheet;
using keyrows::Port;
using keyrows::RunRow;
using keyrows::Step;
using keyrows::TKeyRow;
using keyrows::TRowDesktop;

class DesktopKeyScriptJourney : public DesktopJourneyTest {
 protected:
  QSize ScreenSize() const override { return {1600, 1000}; }

  // Signs in and runs the row idle and busy.
  void RunRowInProgram(const TKeyRow& ARow) {
    ReturningUser();
    // The pages open in windows of the program (the news page after the sign-in).
    MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
    Run([&ARow](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      TRowDesktop desktop;
      if (ARow.Setup) {
        ASSERT_TRUE(ARow.Setup(d, desktop)) << ARow.Name << ": the desktop could not be set up";
      } else {
        // The news page of the first sign-in goes.
        if (d.WaitForWindow(QStringLiteral("News from Mavrel"), 10000)) d.Key(Qt::Key_Escape);
        ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("News from Mavrel")); }));
      }
      RunRow(d, ARow, desktop);
    });
    EXPECT_FALSE(ProgramEnded());
  }
};

class DesktopKeyListJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyPortJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyBoxJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyQuestionJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyLimitJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeySightJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyLastLineJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};
class DesktopKeyStayJourney : public DesktopKeyScriptJourney, public ::testing::WithParamInterface<TKeyRow> {};

TEST_P(DesktopKeyListJourney, EveryCellHoldsWhatTheUserPutThereIdleAndBusy) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyPortJourney, EveryCellHoldsWhatTheUserPutThereIdleAndBusy) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyBoxJourney, TheKeyboardIsWhereTheUserPutItIdleAndBusy) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyQuestionJourney, EveryCellHoldsWhatTheUserPutThereIdleAndBusy) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyLimitJourney, EveryCellHoldsWhatTheUserPutThereIdleAndBusy) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeySightJourney, ABoxTakesOnlyWhatIsGivenOnceItCanBeSeenAtEveryPace) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyLastLineJourney, ABoxTakesOnlyWhatIsGivenOnceItCanBeSeenAtEveryPace) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

TEST_P(DesktopKeyStayJourney, TheKeyboardIsWhereTheUserPutItAtEveryPace) {
  TM_ON_DESKTOP();
  RunRowInProgram(GetParam());
}

std::string RowName(const ::testing::TestParamInfo<TKeyRow>& AInfo) { return AInfo.param.Name; }

INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyListJourney, ::testing::ValuesIn(keyrows::ListRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyPortJourney, ::testing::ValuesIn(keyrows::PortRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyBoxJourney, ::testing::ValuesIn(keyrows::BoxRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyQuestionJourney, ::testing::ValuesIn(keyrows::QuestionRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyLimitJourney, ::testing::ValuesIn(keyrows::LimitRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeySightJourney, ::testing::ValuesIn(keyrows::SightRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyLastLineJourney, ::testing::ValuesIn(keyrows::LastLineRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopKeyStayJourney, ::testing::ValuesIn(keyrows::StayRows()), RowName);

// The busy hold covers what it holds: a hold that ends before the held input
// has all been given fails the run and names the steps it did not hold; one
// that lasts covers them all. Its cap counts from the first held input, however
// late a loaded machine gives it.
using DesktopKeyScriptHoldJourney = DesktopKeyScriptJourney;

TEST_F(DesktopKeyScriptHoldJourney, AHoldThatEndsBeforeTheInputFailsNamingWhatItDidNotHold) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    TXScript script;
    script.Steps = {Step("a click on the DWT", {XClick(AtCell({"VesselParticularView", "DWT", 0}))}),
                    // Given late, as a loaded machine is slow to start xdotool.
                    Step("a figure, late", {XPause(700), XType("5")}),
                    Step("a second after it, another and Enter", {XPause(1000), XType("7"), XKey("Return")})};
    script.HoldFrom = 1;
    TKeyScriptRunner runner(d);
    runner.Prepare = [](TDriver& ADriver) { return FreshSheet(ADriver); };
    // The hold may last half a second after the first held input: the last
    // step comes a second after that one.
    runner.HoldCapMs = 500;
    runner.RunBusy(script);
    EXPECT_FALSE(runner.Report().HoldCovered);
    const QString faults = runner.Report().Faults.join(QLatin1Char('\n'));
    EXPECT_TRUE(faults.contains(QStringLiteral("step 2 ("))) << faults.toStdString();
    EXPECT_FALSE(faults.contains(QStringLiteral("step 1 ("))) << faults.toStdString();
    // Held long enough, the same input is covered, and the figure is the DWT.
    runner.HoldCapMs = 15000;
    const TSheetState state = runner.RunBusy(script);
    EXPECT_TRUE(runner.Report().HoldCovered) << runner.Report().Faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(state.Cells.value(QStringLiteral("VesselParticularView#0 row 0 DWT")), QStringLiteral("57"));
  });
  EXPECT_FALSE(ProgramEnded());
}

// --- Generated scripts -----------------------------------------------------------------------

// Runs each seed's script idle and busy; a line of findings per seed that
// fails, printed as it comes.
QStringList RunSeeds(TDriver& ADriver, const std::vector<std::uint32_t>& ASeeds) {
  QStringList findings;
  for (const std::uint32_t seed : ASeeds) {
    const TGeneratedScript generated = GenerateScript(seed);
    TKeyScriptRunner runner(ADriver);
    runner.HoldAfterMs = generated.HoldAfterMs;
    runner.HoldCapMs = 30000;
    runner.Prepare = [full = generated.FullRotation](TDriver& d) { return FreshSheet(d) && (!full || keyrows::TwentyPorts(d)); };
    // TM_KEYSCRIPT_TRACE=1: each step's outcome is printed.
    runner.Trace = qEnvironmentVariableIntValue("TM_KEYSCRIPT_TRACE") == 1;
    QElapsedTimer clock;
    clock.start();
    const TSheetState idle = runner.RunIdle(generated.Script);
    const qint64 idleMs = clock.restart();
    const QStringList idleFaults = runner.Report().Faults;
    // TM_KEYSCRIPT_RUNS=idle: the idle runs alone (to look at the oracle).
    const bool idleOnly = qEnvironmentVariable("TM_KEYSCRIPT_RUNS") == QLatin1String("idle");
    const TSheetState busy = idleOnly ? idle : runner.RunBusy(generated.Script);
    const QStringList busyFaults = idleOnly ? QStringList() : runner.Report().Faults;
    const QString took = QStringLiteral("idle %1 s, busy %2 s").arg(idleMs / 1000.0, 0, 'f', 1).arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    QStringList lines;
    for (const QString& fault : idleFaults) lines << QStringLiteral("idle run: ") + fault;
    for (const QString& fault : busyFaults) lines << QStringLiteral("busy run: ") + fault;
    for (const QString& miss : OracleMisses(generated.Expected, generated.Focus, idle)) lines << QStringLiteral("idle, against the oracle: ") + miss;
    for (const QString& miss : OracleMisses(generated.Expected, generated.Focus, busy)) lines << QStringLiteral("busy, against the oracle: ") + miss;
    for (const QString& difference : Differences(idle, busy, QStringLiteral("idle"), QStringLiteral("busy")))
      lines << QStringLiteral("idle against busy: ") + difference;
    if (lines.isEmpty()) {
      std::cout << "[ SEED     ] " << seed << " passed (" << took.toStdString() << ")\n" << std::flush;
      continue;
    }
    const QString finding =
        QStringLiteral("seed %1 (busy: held from step %2 until %3 ms after the last held input; %8):\n  %4\nscript:\n%5\n"
                       "idle sheet:\n%6\nbusy sheet:\n%7\n")
            .arg(seed)
            .arg(generated.Script.HoldFrom)
            .arg(generated.HoldAfterMs)
            .arg(lines.join(QStringLiteral("\n  ")), Describe(generated.Script), Describe(idle), Describe(busy), took);
    std::cout << "[ FINDING  ] " << finding.toStdString() << std::flush;
    findings << finding;
    for (int i = 0; i < 4 && !ADriver.ModalTitle().isEmpty(); ++i) {
      SendX({QStringLiteral("key"), QStringLiteral("Escape")});
      ADriver.Settle();
    }
  }
  return findings;
}

// The seeds CI runs, in two entries.
const std::vector<std::uint32_t> kSeedsFirst = {44, 64, 19, 5};
const std::vector<std::uint32_t> kSeedsSecond = {63, 62, 57, 103};

class DesktopKeySeedsJourney : public DesktopKeyScriptJourney {
 protected:
  void RunSeedsInProgram(const std::vector<std::uint32_t>& ASeeds) {
    ReturningUser();
    Run([&ASeeds](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      const QStringList findings = RunSeeds(d, ASeeds);
      EXPECT_TRUE(findings.isEmpty()) << findings.size() << " of " << ASeeds.size() << " seeds failed (above)";
    });
    EXPECT_FALSE(ProgramEnded());
  }
};

using DesktopKeySeedsFirstJourney = DesktopKeySeedsJourney;
using DesktopKeySeedsSecondJourney = DesktopKeySeedsJourney;

TEST_F(DesktopKeySeedsFirstJourney, GeneratedScriptsLandAsTheirOracleSaysIdleAndBusy) {
  TM_ON_DESKTOP();
  RunSeedsInProgram(kSeedsFirst);
}

TEST_F(DesktopKeySeedsSecondJourney, GeneratedScriptsLandAsTheirOracleSaysIdleAndBusy) {
  TM_ON_DESKTOP();
  RunSeedsInProgram(kSeedsSecond);
}

// The seeds CI runs touch every section grid a figure can be typed into,
// every control that is no grid that the generator clicks and every kind of
// step that brings up a box or leaves no cell ready, typed at a quick and at
// a slow pace.
TEST(KeyScriptSeeds, TheSeedsOfCiTouchEveryGridControlAndStepKind) {
  QStringList touched;
  int quickest = 1000;
  int slowest = 0;
  for (const auto* seeds : {&kSeedsFirst, &kSeedsSecond}) {
    for (const std::uint32_t seed : *seeds) {
      const TGeneratedScript script = GenerateScript(seed);
      touched << script.Touched;
      quickest = std::min(quickest, script.KeyMs);
      slowest = std::max(slowest, script.KeyMs);
    }
  }
  for (const QString& name : EveryGridAndControl() + EveryStepKind())
    EXPECT_TRUE(touched.contains(name)) << name.toStdString();
  EXPECT_LE(quickest, 30);
  EXPECT_GE(slowest, 150);
}

// TM_KEYSCRIPT_FIRST, TM_KEYSCRIPT_COUNT: what each seed's script touches,
// its pace and whether it starts on a full rotation, a line each (to choose
// the seeds CI runs).
TEST(KeyScriptSeedsProbe, Describe) {
  const int first = qEnvironmentVariableIntValue("TM_KEYSCRIPT_FIRST");
  const int count = qEnvironmentVariableIsSet("TM_KEYSCRIPT_COUNT") ? qEnvironmentVariableIntValue("TM_KEYSCRIPT_COUNT") : 100;
  for (int seed = first; seed < first + count; ++seed) {
    const TGeneratedScript script = GenerateScript(std::uint32_t(seed));
    std::cout << "[ SEED     ] " << seed << " pace " << script.KeyMs << " steps " << script.Script.Steps.size()
              << (script.FullRotation ? " full" : "") << ": " << script.Touched.join(QStringLiteral(", ")).toStdString()
              << "\n";
  }
}

// A seed names its script: the same seed gives the same script.
TEST(KeyScriptSeeds, ASeedGivesTheSameScriptEveryTime) {
  for (const std::uint32_t seed : {1u, 77u, 4096u}) {
    const TGeneratedScript a = GenerateScript(seed);
    const TGeneratedScript b = GenerateScript(seed);
    EXPECT_EQ(Describe(a.Script), Describe(b.Script));
    EXPECT_EQ(a.Expected, b.Expected);
  }
}

// --- Runs by hand (scripts/keyscripts) -----------------------------------------------------

class DesktopKeyScriptProbe : public DesktopKeyScriptJourney {};

int EnvironmentNumber(const char* AName, int ADefault) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(AName, &ok);
  return ok ? value : ADefault;
}

// TM_KEYSCRIPT_FIRST, TM_KEYSCRIPT_COUNT: the seeds; every finding is printed
// with its seed. A program run takes 60 seeds (a workbook holds 150 sheets).
TEST_F(DesktopKeyScriptProbe, Seeds) {
  TM_ON_DESKTOP();
  const int first = EnvironmentNumber("TM_KEYSCRIPT_FIRST", 1);
  const int count = EnvironmentNumber("TM_KEYSCRIPT_COUNT", 10);
  ReturningUser();
  int failed = 0;
  for (int from = first; from < first + count; from += 60) {
    std::vector<std::uint32_t> seeds;
    for (int seed = from; seed < std::min(first + count, from + 60); ++seed) seeds.push_back(std::uint32_t(seed));
    Run([&](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      failed += int(RunSeeds(d, seeds).size());
    });
  }
  std::cout << "[ SEEDS    ] " << count << " seeds from " << first << ": " << failed << " with findings\n";
  EXPECT_EQ(failed, 0);
}

// TM_KEYSCRIPT_TRY: a file of inputs, one a line, given idle to a fresh sheet
// ("click cell CargoView Quantity 1", "click control cxcbSuez", "click menu
// Help", "click item FAQ", "click button Ok", "type 2500", "key Tab Return",
// "pause 800"); "state" prints what the program shows then. Each line printed
// is flushed at once: what the program does when it ends comes after it.
TEST_F(DesktopKeyScriptProbe, Try) {
  TM_ON_DESKTOP();
  QFile file(qEnvironmentVariable("TM_KEYSCRIPT_TRY"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "TM_KEYSCRIPT_TRY names no readable file";
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ReturningUser();
  Run([&lines](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    ASSERT_TRUE(FreshSheet(d));
    TKeyScriptRunner runner(d);
    runner.JudgeBoxes = false;
    // "hold MS" ... "release": the lines between are given while the program
    // is held, until MS after the last of them.
    std::optional<TXScript> held;
    for (const QString& line : lines) {
      const QStringList words = line.simplified().split(QLatin1Char(' '));
      TXStep step;
      if (words.value(0) == QLatin1String("hold")) {
        held = TXScript();
        runner.HoldAfterMs = words.value(1).toInt();
        continue;
      }
      if (words.value(0) == QLatin1String("release") && held) {
        runner.RunBusy(*held);
        for (const QString& fault : runner.Report().Faults) std::cout << "[ FAULT    ] " << fault.toStdString() << std::endl;
        held.reset();
        continue;
      }
      if (words.value(0) == QLatin1String("shot")) {
        // The whole screen as the X server shows it, to a PNG file.
        const QString path = words.value(1);
        OnGui([path] { QGuiApplication::primaryScreen()->grabWindow(0).save(path); });
        continue;
      }
      if (words.value(0) == QLatin1String("state")) {
        std::cout << "[ STATE    ] after the lines above:\n" << tmjourney::Describe(runner.State()).toStdString() << std::endl;
        continue;
      }
      if (words.value(0) == QLatin1String("click") && words.value(1) == QLatin1String("cell")) {
        step.Inputs.push_back(XClick(AtCell({words.value(2), words.value(3), words.value(4).toInt(), words.value(5).toInt()})));
      } else if (words.value(0) == QLatin1String("click") && words.value(1) == QLatin1String("control")) {
        step.Inputs.push_back(XClick(AtWidget(words.mid(2).join(QLatin1Char(' ')))));
      } else if (words.value(0) == QLatin1String("click") && words.value(1) == QLatin1String("menu")) {
        step.Inputs.push_back(XClick(AtMenuBar(words.mid(2).join(QLatin1Char(' ')))));
      } else if (words.value(0) == QLatin1String("click") && words.value(1) == QLatin1String("item")) {
        step.Inputs.push_back(XClick(AtMenuItem(words.mid(2).join(QLatin1Char(' ')))));
      } else if (words.value(0) == QLatin1String("click") && words.value(1) == QLatin1String("button")) {
        step.Inputs.push_back(XClick(AtBoxButton(words.mid(2).join(QLatin1Char(' ')))));
      } else if (words.value(0) == QLatin1String("type")) {
        step.Inputs.push_back(XType(line.simplified().mid(5)));
      } else if (words.value(0) == QLatin1String("key")) {
        step.Inputs.push_back(XKeys(words.mid(1)));
      } else if (words.value(0) == QLatin1String("pause")) {
        step.Inputs.push_back(XPause(words.value(1).toInt()));
      } else {
        ADD_FAILURE() << "not understood: " << line.toStdString();
        continue;
      }
      if (held) {
        held->Steps.push_back(step);
        continue;
      }
      TXScript script;
      script.Steps = {step};
      runner.RunIdle(script);
      for (const QString& fault : runner.Report().Faults) std::cout << "[ FAULT    ] " << fault.toStdString() << std::endl;
    }
  });
}

// The rotation load run (run by scripts/keyscripts --load, with six busy
// processes beside it): TM_KEYSCRIPT_LINES port lines (20 by default), each a
// port name and Enter, the next name's first letter 20 ms later, a click on
// the line's Port Charge 35 to 95 ms after Enter, then "2500" at 20 ms a key
// and Enter. Prints each line whose Port Charge is not 2,500 with where the
// keyboard and its editor's text were after the digits (before Enter), and the
// count.
TEST_F(DesktopKeyScriptProbe, RotationLoad) {
  TM_ON_DESKTOP();
  const int lines = std::min(EnvironmentNumber("TM_KEYSCRIPT_LINES", 20), 20);
  const char* const names[] = {"Rotterdam", "Santos",   "Houston",  "Colombo",  "Valencia", "Durban",   "Shanghai",
                               "Manila",    "Jakarta",  "Karachi",  "Marseille", "Hamburg", "Sydney",   "Kobe",
                               "Mumbai",    "Yokohama", "Tianjin",  "Qingdao",  "Nagoya",   "Singapore", "Busan"};
  ReturningUser();
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    // The window takes the whole screen: twenty lines of the rotation are to be
    // seen (and clicked) without scrolling.
    const WId workbook = OnGui([] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("TtmWorkbookForm") && w->windowHandle()) return w->windowHandle()->winId();
      }
      return WId(0);
    });
    ASSERT_NE(workbook, WId(0));
    SendX({QStringLiteral("windowmove"), QString::number(workbook), QStringLiteral("0"), QStringLiteral("0")});
    SendX({QStringLiteral("windowsize"), QString::number(workbook), QStringLiteral("1600"), QStringLiteral("1000")});
    ASSERT_TRUE(FreshSheet(d));
    std::mt19937 random(std::uint32_t(EnvironmentNumber("TM_KEYSCRIPT_FIRST", 1)));
    TKeyScriptRunner runner(d);
    runner.JudgeBoxes = false;
    QStringList lost;
    int charges = 0;
    for (int n = 0; n < lines; ++n) {
      // The click comes 35 to 95 ms after Enter: 20 ms to the letter, the rest after it.
      const int click = std::uniform_int_distribution<int>(35, 95)(random);
      TXScript script;
      script.Steps = {Step(QStringLiteral("line %1").arg(n + 1),
                           {XClick(AtCell(Port("PortName", n))), XType(QString::fromLatin1(names[n])), XKey("Return"),
                            XPause(20), XType(QString(QLatin1Char(names[n + 1][0]))), XPause(std::max(0, click - 20)),
                            XClick(AtCell(Port("PortCharge", n))), XType("2500")})};
      runner.RunIdle(script);
      // Where the digits went: the cell that has the keyboard and what its editor holds, before Enter.
      const QString focus = d.FocusedCell();
      const QString editing = d.FocusedText();
      const QString box = d.ModalTitle().isEmpty() ? QString() : d.ModalBox();
      if (box.isEmpty()) {
        TXScript enter;
        enter.Steps = {Step(QString(), {XKey("Return")})};
        runner.RunIdle(enter);
      }
      const QString charge = d.CellText(Port("PortCharge", n));
      if (charge != QLatin1String("2,500.000")) {
        ++charges;
        lost << QStringLiteral("line %1 (click %2 ms after Enter): Port Charge \"%3\"; the digits: the keyboard in %4 with \"%5\"%6")
                    .arg(n + 1)
                    .arg(click)
                    .arg(charge, focus.isEmpty() ? QStringLiteral("no cell") : focus, editing,
                         box.isEmpty() ? QString() : QStringLiteral("; box up: ") + box);
      }
      for (const QString& fault : runner.Report().Faults) lost << QStringLiteral("line %1: %2").arg(n + 1).arg(fault);
      for (int i = 0; i < 4 && !d.ModalTitle().isEmpty(); ++i) {
        SendX({QStringLiteral("key"), QStringLiteral("Escape")});
        d.Settle();
      }
      // A port the line did not take is typed again, unhurried, so that the
      // next line has its place.
      if (d.CellText(Port("PortName", n)).isEmpty()) {
        lost << QStringLiteral("line %1: its port was not taken").arg(n + 1);
        TXScript again;
        again.Steps = {Step(QString(), {XClick(AtCell(Port("PortName", n)))}),
                       Step(QString(), {XType(QString::fromLatin1(names[n]))}), Step(QString(), {XKey("Return")})};
        runner.RunIdle(again);
      }
    }
    for (const QString& line : lost) std::cout << "[ LOST     ] " << line.toStdString() << "\n";
    std::cout << "[ LOAD     ] " << charges << " of " << lines << " lines with a Port Charge other than 2,500\n";
  });
}

}  // namespace
}  // namespace tmjourney
