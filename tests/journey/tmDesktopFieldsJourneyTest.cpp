// Fields typed into through the X server, as a user's keys come (xdotool, on
// the virtual display with openbox): the estimation analyzer's Interval box,
// the calendar of a port line's arrival, and the fields of a few windows
// swept as the in-process field sweep sweeps them (tmFieldSweep.h), the keys
// from the X server at a quick and a slow typist's pace. A field reads what
// was typed; the analyzer's table steps by the typed interval; Enter in the
// calendar keeps the date it shows, wherever the calendar's keyboard is.

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSweep.h"
#include "tmFieldSweep.h"
#include "tmJourneyDriverFind.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>

#include <chrono>
#include <cmath>
#include <thread>

namespace tmjourney {
namespace {

using DesktopFieldsJourney = DesktopJourneyTest;
using DesktopCalendarJourney = DesktopJourneyTest;
using DesktopAnalyzerJourney = DesktopJourneyTest;

// Gives the X server's keys from one shell, in order, each xdotool call a line;
// returns once the X server has handed them on (a last request of another
// client comes after them; see the type-ahead journey).
bool FieldsX(const QList<QStringList>& ACalls) {
  QStringList script;
  for (const QStringList& call : ACalls) script << QStringLiteral("xdotool ") + call.join(QLatin1Char(' '));
  script << QStringLiteral("xprop -root _NET_ACTIVE_WINDOW >/dev/null");
  return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-ec"), script.join(QLatin1Char('\n'))}) == 0;
}

// The text typed key by key at the pace (ms a key).
QStringList FieldsType(const QString& AText, int AKeyPauseMs) {
  return {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(AKeyPauseMs), AText};
}

QStringList FieldsKey(const char* AKey) { return {QStringLiteral("key"), QString::fromLatin1(AKey)}; }

// The program has taken what was given and done what it does after it (its
// deferred refreshes, its short timers).
void FieldsSettle(TDriver& d) {
  d.Settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  d.Settle();
}

// The figures of one column of the analyzer's rows.
QList<double> AnalyzerColumn(TDriver& d, int AColumn) {
  QList<double> figures;
  for (QString row : d.ViewRows(QStringLiteral("cxgGrid"))) {
    if (row.startsWith(QStringLiteral("> "))) row.remove(0, 2);
    figures << row.split(QStringLiteral(" | ")).value(AColumn).remove(u',').toDouble();
  }
  return figures;
}

// The interval typed with Enter through the X server: the box reads what was
// typed and the table's rows run in its steps. Reviews read 0.255 for "0.5"
// (the rows 16.000, 16.255, 16.510 ...), 0.2575 for "0.75" and 10050 for "150".
TEST_F(DesktopAnalyzerJourney, TheIntervalTypedKeyByKeyStepsTheTable) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20.
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.Menu("Tools", "Estimation Analyzer"));
    ASSERT_TRUE(d.WaitForModal("Estimation Analyzer"));
    const struct {
      const char* Tab;
      const char* Typed;
      int KeyPauseMs;
      double Step;
      int Column;  // the varied figure
    } cases[] = {
        {"Freight", "0.5", 300, 0.5, 0},  {"Freight", "0.75", 50, 0.75, 0}, {"Freight", "2.5", 350, 2.5, 0},
        {"Hire", "150", 300, 150, 3},     {"Hire", "75", 50, 75, 3},       {"Quantity", "250", 120, 250, 1},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Typed) + " on " + c.Tab + " at " + std::to_string(c.KeyPauseMs) + " ms a key");
      ASSERT_TRUE(d.ClickTab(QString::fromLatin1(c.Tab)));
      // A click into the box's text, where a user puts the caret.
      ASSERT_TRUE(OnGui([] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = modal ? modal->findChild<QComboBox*>(QStringLiteral("cxcbInterval")) : nullptr;
        if (!box || !box->lineEdit()) return false;
        PostClick(box->lineEdit(), box->lineEdit()->rect().center());
        return true;
      }));
      d.Settle();
      ASSERT_TRUE(FieldsX({FieldsKey("ctrl+a"), FieldsKey("BackSpace"), FieldsType(QString::fromLatin1(c.Typed), c.KeyPauseMs)}));
      // What was typed, once the program has done what it does after the
      // last key, before the box is left; and after Enter.
      FieldsSettle(d);
      EXPECT_EQ(d.FocusedText(), QLatin1String(c.Typed));
      ASSERT_TRUE(FieldsX({FieldsKey("Return")}));
      FieldsSettle(d);
      EXPECT_EQ(d.FocusedText(), QLatin1String(c.Typed));
      // Fifteen rows around the sheet's own figure (row 8), one step apart.
      QList<double> figures;
      const bool stepped = d.Eventually([&] {
        figures = AnalyzerColumn(d, c.Column);
        if (figures.size() != 15) return false;
        for (int r = 1; r < 15; ++r) {
          if (std::fabs(figures[r] - figures[r - 1] - c.Step) > 0.0005) return false;
        }
        return true;
      }, 5000);
      QStringList shown;
      for (double figure : figures) shown << QString::number(figure, 'f', 3);
      EXPECT_TRUE(stepped) << shown.join(QStringLiteral(", ")).toStdString();
      // The sheet's own freight and quantity in row 8.
      if (c.Column == 0) {
        EXPECT_DOUBLE_EQ(figures.value(7), 20.0);
      } else if (c.Column == 1) {
        EXPECT_DOUBLE_EQ(figures.value(7), 10000.0);
      }
    }
    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.WaitForNoModal());
  });
  EXPECT_FALSE(ProgramEnded());
}

// The calendar of Rotterdam's arrival (the first port): a time set in it, then
// Enter through the X server on the month calendar, on "Now" (reached with
// Tab) and on the time-zone box: the dialog closes each time with the date it
// shows, never the current time.
TEST_F(DesktopCalendarJourney, EnterInTheCalendarKeepsItsDate) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    const TCell arrival{"PortRotationView", "Arrival", 1};
    const auto open = [&] { return d.ClickCell(arrival) && d.WaitForModal(QStringLiteral("Calendar")); };
    // 23:56 typed into the editors, Enter from the hour to the minute to OK, and OK.
    ASSERT_TRUE(open());
    ASSERT_TRUE(d.ClickField(QStringLiteral("HourEdit")));
    ASSERT_TRUE(FieldsX({FieldsKey("ctrl+a"), FieldsType(QStringLiteral("23"), 120), FieldsKey("Return"),
                         FieldsKey("ctrl+a"), FieldsType(QStringLiteral("56"), 120), FieldsKey("Return")}));
    ASSERT_TRUE(d.Eventually([&] { return d.ModalFocus() == QLatin1String("OK"); }, 5000)) << d.ModalFocus().toStdString();
    EXPECT_EQ(d.FieldText(QStringLiteral("HourEdit")), "23");
    EXPECT_EQ(d.FieldText(QStringLiteral("MinuteEdit")), "56");
    ASSERT_TRUE(FieldsX({FieldsKey("Return")}));
    ASSERT_TRUE(d.WaitForNoModal());
    // The cell shows the stored date once the sheet's recalculation has run.
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(arrival).contains(QStringLiteral("23:56")); }, 5000))
        << d.CellText(arrival).toStdString();
    const QString date = d.CellText(arrival);

    const struct {
      const char* Place;
      QList<QStringList> Keys;
    } places[] = {
        {"the month calendar", {}},
        // From the month calendar: the hour, the minute, "Now".
        {"Now", {FieldsKey("Tab"), FieldsKey("Tab"), FieldsKey("Tab")}},
        {"the time-zone box", {FieldsKey("Tab"), FieldsKey("Tab"), FieldsKey("Tab"), FieldsKey("Tab")}},
    };
    for (const auto& place : places) {
      SCOPED_TRACE(place.Place);
      ASSERT_TRUE(open());
      // The keyboard on the month calendar first (where a click on a day
      // leaves it; a click would choose another day), once the dialog is the
      // active window (on a loaded machine the window manager's word comes late).
      ASSERT_TRUE(d.Eventually(
          [] {
            return OnGui([] {
              QWidget* modal = QApplication::activeModalWidget();
              QWidget* month = modal ? modal->findChild<QWidget*>(QStringLiteral("MonthCalendar")) : nullptr;
              if (month) month->setFocus(Qt::MouseFocusReason);
              return month && month->hasFocus();
            });
          },
          5000));
      QList<QStringList> keys = place.Keys;
      keys << FieldsKey("Return");
      ASSERT_TRUE(FieldsX(keys));
      EXPECT_TRUE(d.WaitForNoModal(5000)) << d.ModalBox().toStdString();
      EXPECT_EQ(d.CellText(arrival), date);
    }
  });
  EXPECT_FALSE(ProgramEnded());
}

// The fields of a few windows swept with the keys from the X server, at 50
// and 300 ms a key: the analyzer (its Interval on each table, the inputs of
// its calculator), the calendar's hour and minute, the C/Base calculator.
TEST_F(DesktopFieldsJourney, FieldsTypedThroughTheXServerReadWhatWasTyped) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    const TSweepLinks links;
    QList<TWindowWay> ways = ToolWindowWays(QStringLiteral("Analysis"), links);
    ways << ToolWindowWays(QStringLiteral("FreightAveragePerDailyCBase"), links);
    TWindowWay calendar;
    calendar.Name = QStringLiteral("the calendar of Rotterdam's arrival");
    calendar.Open = [](TDriver& ADriver) { return ADriver.ClickCell({"PortRotationView", "Arrival", 1}); };
    ways << calendar;
    for (const int pace : {50, 300}) {
      TFieldSweep sweep(pace);
      sweep.Typist = [](TDriver&, const QString& AText, int AKeyPauseMs) {
        EXPECT_TRUE(FieldsX({FieldsType(AText, AKeyPauseMs)})) << "xdotool did not type " << AText.toStdString();
      };
      for (const TWindowWay& way : ways) {
        const TSweptWindow window = OpenSweptWindow(d, way);
        if (!window) continue;
        sweep.SweepWindow(d, window.Widget, QStringLiteral("%1 \"%2\"").arg(way.Name, window.Title));
        CloseSweptWindow(d, window, way);
      }
      std::printf("JOURNEY: the fields at %d ms a key:\n  %s\n", pace,
                  qPrintable(sweep.Lines().join(QStringLiteral("\n  "))));
      EXPECT_EQ(sweep.Windows().size(), std::size_t(ways.size() + 3)) << "the analyzer's four pages and two windows";
      EXPECT_TRUE(sweep.Faults().isEmpty()) << sweep.Faults().join('\n').toStdString();
    }
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
