// The port rotation's totals line and summary as a user reads them: with the
// voyage's dates they end with its first arrival and last departure; days
// entered in the margin row make the voyage end later than the last port's
// departure, and then neither the totals line nor the summary tells a
// departure.

#include "tmJourneyFixture.h"

#include <QRegularExpression>

namespace tmjourney {
namespace {

using RotationTotalsJourney = JourneyTest;

// The dates the workbook window's labels show ("18 Dec 2026 03:09"), one a
// label line, in their order.
QStringList ShownDates(TDriver& d) {
  static const QRegularExpression date(QStringLiteral("^\\d{1,2} \\w{3} \\d{4} \\d{2}:\\d{2}$"));
  QStringList dates;
  for (const QString& line : d.WindowText(d.WorkbookTitle()).split(u'\n')) {
    if (date.match(line.trimmed()).hasMatch()) dates << line.trimmed();
  }
  return dates;
}

QString Summary(TDriver& d) {
  for (const QString& line : d.WindowText(d.WorkbookTitle()).split(u'\n')) {
    if (line.startsWith(QStringLiteral("Total Duration :"))) return line;
  }
  return QString();
}

// The total duration the summary tells ("Total Duration : 20.04 Days ..."), in days.
double DurationOf(const QString& ASummary) {
  return ASummary.section(u' ', 3, 3).remove(u',').toDouble();
}

TEST_F(RotationTotalsJourney, DaysInTheMarginRowLeaveTheTotalsWithoutADeparture) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // Singapore to Rotterdam with its distance; Singapore's arrival now (the
    // calendar taken with Enter), which dates the voyage.
    ASSERT_TRUE(EnterVoyageWithLegs(d));
    ASSERT_TRUE(d.ClickCell({"PortRotationView", "Arrival", 1}));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Calendar")));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal());
    // The margin row (the rotation's last line) and the last port before it
    // (Rotterdam, after the canal line the distances brought).
    int margin = -1;
    int last = -1;
    for (int row = 0; row < 30 && margin < 0; ++row) {
      const QString type = d.CellText({"PortRotationView", "Type", row});
      if (type == QLatin1String("<no cell>")) break;
      if (type == QLatin1String("Margin")) margin = row;
      else if (!d.CellText({"PortRotationView", "PortName", row}).trimmed().isEmpty()) last = row;
    }
    ASSERT_GT(margin, 2);
    ASSERT_TRUE(d.CellText({"PortRotationView", "PortName", last}).startsWith(QStringLiteral("ROTTERDAM")));
    const TCell departure{"PortRotationView", "Departure", last};
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText(departure).isEmpty(); })) << d.ModalBox().toStdString();
    const QString arrives = d.CellText({"PortRotationView", "Arrival", 1});
    const QString departs = d.CellText(departure);
    // The totals line: the first arrival and the last departure; the summary
    // ends with both.
    EXPECT_TRUE(d.Eventually([&] { return ShownDates(d) == QStringList({arrives, departs}); }))
        << ShownDates(d).join('|').toStdString();
    EXPECT_TRUE(Summary(d).endsWith(QStringLiteral(" %1 ~ %2").arg(arrives, departs))) << Summary(d).toStdString();
    const double days = DurationOf(Summary(d));
    ASSERT_GT(days, 0);

    // Two days at sea in the margin row: spread over the legs, they move
    // Rotterdam's departure on, and the voyage ends after it.
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "SeaDay", margin}, QStringLiteral("2")));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(departure) != departs; })) << d.CellText(departure).toStdString();
    EXPECT_TRUE(d.Eventually([&] { return ShownDates(d) == QStringList({arrives}); }))
        << ShownDates(d).join('|').toStdString();
    EXPECT_FALSE(Summary(d).contains(QStringLiteral(" ~ "))) << Summary(d).toStdString();
    // The voyage lasts the two days longer.
    EXPECT_NEAR(DurationOf(Summary(d)), days + 2, 0.005) << Summary(d).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
