// No field of the program rewrites what the user is typing. Every window the
// workbook window opens is opened as a user opens it: every kind of tool
// window and of modeless window the program names (TtmeWorkbookTool,
// TtmeWorkbookModeless, the ways of the windows journeys), the dialogs of the
// port rotation's cells (the calendar, the coordinates), and every command of
// the menus and the short-cut bar, read from the running window. In each the
// field sweep (tmFieldSweep.h) finds the editable fields itself and types into
// each, page by page, key by key as a typist does: once at 20 ms a key (keys
// queue up while the program recalculates) and once at 300 ms a key (the
// program refreshes between the keys). Each field must read exactly what was
// typed, its caret after the last key, before it is left. The voyage is the
// windows journeys': a cargo of coal from Singapore to Rotterdam through Suez.

#include "tmDesktopWindowSweep.h"
#include "tmFakePageView.h"
#include "tmFieldSweep.h"
#include "tmJourneyEnumerators.h"
#include "tmJourneyFixture.h"

#include "tmJourneyDriverFind.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTabBar>

#include <cstdio>

namespace tmjourney {
namespace {

class FieldSweepJourney : public JourneyTest {
 protected:
  // Which windows a run sweeps, each run within its time on a slow machine.
  enum class TWays { Kinds, Commands };
  // AShare of AShareCount: the share of each window's fields the run types
  // into (see TFieldSweep).
  void Sweep(TWays AWays, int AKeyPauseMs, int AShare = 0, int AShareCount = 1);
};

using FieldSweepQuickJourney = FieldSweepJourney;
using FieldSweepSlowJourney = FieldSweepJourney;
using FieldSweepSlowSecondJourney = FieldSweepJourney;
using FieldSweepCommandsQuickJourney = FieldSweepJourney;
using FieldSweepCommandsSlowJourney = FieldSweepJourney;

// The dialogs the port rotation's cells open, which no command names.
QList<TWindowWay> CellDialogWays() {
  TWindowWay calendar;
  calendar.Name = QStringLiteral("the calendar of Singapore's arrival");
  calendar.Open = [](TDriver& d) { return d.ClickCell({"PortRotationView", "Arrival", 1}); };
  TWindowWay coordinates;
  coordinates.Name = QStringLiteral("the coordinates of a port line");
  coordinates.Open = [](TDriver& d) {
    const int row = SweepEmptyRow(d);
    if (row <= 0 || !d.ClickCell({"PortRotationView", "PortName", row})) return false;
    d.Type(QStringLiteral("1"));
    return true;
  };
  return {calendar, coordinates};
}

// The windows reached inside another window: the sheet strip's rename and
// properties dialogs, and the search pages of the open-workbook and vessel
// manager windows (shown by their "Search" buttons).
QList<TWindowWay> InnerWindowWays() {
  TWindowWay rename;
  rename.Name = QStringLiteral("the sheet tab's rename (a double click)");
  rename.Open = [](TDriver& d) { return d.DoubleClickTab(QStringLiteral("cxTC"), 0); };
  TWindowWay properties;
  properties.Name = QStringLiteral("the sheet strip's menu > Properties");
  properties.Open = [](TDriver& d) {
    const bool asked = OnGui([] {
      TtmWorkbookForm* form = ActiveWorkbook();
      auto* bar = form ? form->findChild<QTabBar*>(QStringLiteral("cxTC")) : nullptr;
      if (!bar || bar->count() == 0) return false;
      const QPoint at = bar->tabRect(0).center();
      QCoreApplication::postEvent(bar, new QContextMenuEvent(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at)));
      return true;
    });
    d.Settle();
    return asked && d.ChoosePopupItems({QStringLiteral("Properties")});
  };
  const auto searchPage = [](const char* AName, QStringList AMenu, const char* ATitle) {
    TWindowWay way;
    way.Name = QString::fromLatin1(AName);
    way.Open = [AMenu, title = QString::fromLatin1(ATitle)](TDriver& d) {
      return d.Menu(AMenu) && d.WaitForWindow(title) && d.Click(QStringLiteral("Search"));
    };
    return way;
  };
  return {rename, properties,
          searchPage("File > Open Workbook > Search", {"File", "Open Workbook"}, "Open Workbook"),
          searchPage("Tools > Vessel Manager > Search", {"Tools", "Vessel Manager"}, "Vessel Manager")};
}

void FieldSweepJourney::Sweep(TWays AWays, int AKeyPauseMs, int AShare, int AShareCount) {
  ReturningUser();
  // The pages the program opens in its windows (the (S)ECA page after the
  // voyage's distances) load at once.
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // The news page the first sign-in of a home shows, closed as a user does.
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("News from Mavrel")));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("News from Mavrel")); }));
    const TSweepLinks links{[this](const QString& AName) { return FindWorkbook(HomePath(), AName); },
                            [](TDriver& ADriver) { return SignIn(ADriver); }};
    QStringList met;
    ASSERT_TRUE(PrepareSweepVoyage(d, [&](const QString& AName, const TSweptWindow&) { met << AName; }))
        << d.ModalBox().toStdString();

    TFieldSweep sweep(AKeyPauseMs, AShare, AShareCount);
    QStringList outcomes;
    QList<TWindowWay> ways;
    QList<TWindowWay> last;
    if (AWays == TWays::Commands) {
      QStringList leftOut;
      ways = CommandWays(links, &leftOut);
      EXPECT_GE(ways.size(), 40) << leftOut.join('|').toStdString();
    } else {
      for (const TEnumerator& kind : Enumerators<TtmeWorkbookTool>()) {
        const QList<TWindowWay> kindWays = ToolWindowWays(kind.Name, links);
        EXPECT_TRUE(!kindWays.isEmpty() || met.contains(kind.Name)) << "no way into " << kind.Name.toStdString();
        for (const TWindowWay& way : kindWays) (way.SavesTheWorkbook ? last : ways) << way;
      }
      for (const TEnumerator& kind : Enumerators<TtmeWorkbookModeless>()) {
        const QList<TWindowWay> kindWays = ModelessWindowWays(kind.Name);
        EXPECT_FALSE(kindWays.isEmpty()) << "no way into " << kind.Name.toStdString();
        ways << kindWays;
      }
      ways << CellDialogWays();
      ways << InnerWindowWays();
      ways << last;
    }
    for (const TWindowWay& way : std::as_const(ways)) {
      const TSweptWindow window = OpenSweptWindow(d, way);
      if (!window) {
        outcomes << way.Name + QStringLiteral(": ") + (window.Note.isEmpty() ? QStringLiteral("no window") : window.Note);
        continue;
      }
      const int fields = sweep.SweepWindow(d, window.Widget, QStringLiteral("%1 \"%2\"").arg(way.Name, window.Title));
      outcomes << QStringLiteral("%1: \"%2\", %3 fields").arg(way.Name, window.Title).arg(fields);
      CloseSweptWindow(d, window, way);
    }
    std::printf("JOURNEY: the windows and their fields at %d ms a key:\n  %s\n  %s\n", AKeyPauseMs,
                qPrintable(outcomes.join(QStringLiteral("\n  "))),
                qPrintable(sweep.Lines().join(QStringLiteral("\n  "))));
    std::fflush(stdout);
    EXPECT_GE(sweep.Windows().size(), AWays == TWays::Kinds ? 12u : 5u);
    const QStringList faults = sweep.Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(FieldSweepQuickJourney, EveryFieldOfEveryToolWindowKeepsWhatIsTypedAtTwentyMsAKey) {
  Sweep(TWays::Kinds, 20);
}

// At 300 ms a key a run has time for half the fields: the two runs share them.
TEST_F(FieldSweepSlowJourney, EveryOtherFieldOfEveryToolWindowKeepsWhatIsTypedAtThreeHundredMsAKey) {
  Sweep(TWays::Kinds, 300, 0, 2);
}

TEST_F(FieldSweepSlowSecondJourney, TheOtherFieldsOfEveryToolWindowKeepWhatIsTypedAtThreeHundredMsAKey) {
  Sweep(TWays::Kinds, 300, 1, 2);
}

TEST_F(FieldSweepCommandsQuickJourney, EveryFieldOfEveryCommandsWindowKeepsWhatIsTypedAtTwentyMsAKey) {
  Sweep(TWays::Commands, 20);
}

TEST_F(FieldSweepCommandsSlowJourney, EveryFieldOfEveryCommandsWindowKeepsWhatIsTypedAtThreeHundredMsAKey) {
  Sweep(TWays::Commands, 300);
}

}  // namespace
}  // namespace tmjourney
