// The freight simulators as a user meets them in the workbook window: the
// C/Base calculator opened from the result's C/Base button over a cargo typed
// into the sheet, a C/Base typed into it, and Escape leaving the sheet as it
// was; the freight simulator refused before Get Distance, then opened over the
// fetched route, its rate and expected profit changed and its freight applied
// to the sheet as one step to undo.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using SimulatorsJourney = JourneyTest;

TEST_F(SimulatorsJourney, TheCBaseCalculatorShowsTheFreightOfATypedCBaseAndChangesNothing) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20: the sheet's own C/Base goes with a freight
    // of 20, whatever the voyage costs (ten idle days give the voyage its days).
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    const QString cbase = d.RowText("C/Base");
    ASSERT_NE(cbase, "0.000");

    ASSERT_TRUE(d.ClickRowButton("C/Base"));
    ASSERT_TRUE(d.WaitForModal("Freight Average Per Daily C/Base")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.FieldText("mvcxceCBase"), cbase);
    EXPECT_EQ(d.FieldText("mvcxceFreightAverage"), "20.000") << cbase.toStdString();
    // A C/Base 1,000 a day higher asks for a higher freight, shown at once.
    const double higher = QString(cbase).remove(QLatin1Char(',')).toDouble() + 1000;
    d.Type(QString::number(higher, 'f', 0));
    EXPECT_TRUE(d.Eventually([&] {
      return d.FieldText("mvcxceFreightAverage").remove(QLatin1Char(',')).toDouble() > 20.0005;
    })) << d.FieldText("mvcxceFreightAverage").toStdString();

    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.RowText("C/Base"), cbase);
    EXPECT_EQ(d.CellText({"CargoView", "Freight", 0}), "20.000");
  });
  EXPECT_FALSE(ProgramEnded());
}

// The freight column of the simulator's first line.
QString SimulatedFreight(TDriver& ADriver) {
  const QStringList rows = ADriver.ViewRows(QStringLiteral("cxgGrid"));
  if (rows.isEmpty()) return {};
  QString first = rows.first();
  if (first.startsWith(QStringLiteral("> "))) first = first.mid(2);
  return first.split(QStringLiteral(" | ")).value(4);
}

TEST_F(SimulatorsJourney, TheFreightSimulatorWaitsForGetDistanceThenAppliesItsFreightAsOneStep) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20 from Singapore to Rotterdam: its ports go
    // into the port rotation.
    ASSERT_TRUE(d.EnterCell({"CargoView", "LoadingPort", 0}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "DischargingPort", 0}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "10000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "20"));
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "PortName", 2}).isEmpty(); }))
        << d.CellText({"PortRotationView", "PortName", 1}).toStdString();

    // No distances yet: the message once, and no window.
    ASSERT_TRUE(d.ShortcutBar("Frt. Simulator"));
    ASSERT_TRUE(d.WaitForModal("Please click \"Get Distance\" first.")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_FALSE(d.ShownWindowTitles().contains("Freight Simulator"));

    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 2}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // The cargo section's button opens it on the sheet's figures.
    ASSERT_TRUE(d.Click("Freight Simulator"));
    ASSERT_TRUE(d.WaitForModal("Freight Simulator")) << d.ModalText().toStdString();
    EXPECT_EQ(d.CheckState("Distance Rate"), "checked");
    EXPECT_EQ(SimulatedFreight(d), "20.000") << d.ViewRows("cxgGrid").join('/').toStdString();
    const QString current = d.FieldText("mvcxTotalCurrentProfit");
    // The expected total has the focus: the same figure in the edit format.
    EXPECT_EQ(d.FieldText("mvcxTotalExpectedProfit"), QString(current).remove(QLatin1Char(',')));

    // Normal Rate, and 100,000 more profit than the voyage makes: a higher freight.
    ASSERT_TRUE(d.Click("Normal Rate"));
    EXPECT_TRUE(d.Eventually([&] { return d.CheckState("Normal Rate") == "checked"; }));
    ASSERT_TRUE(d.ClickField("mvcxTotalExpectedProfit"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type(QString::number(QString(current).remove(QLatin1Char(',')).toDouble() + 100000, 'f', 0));
    d.Key(Qt::Key_Return);
    QString freight;
    EXPECT_TRUE(d.Eventually([&] {
      freight = SimulatedFreight(d);
      return QString(freight).remove(QLatin1Char(',')).toDouble() > 20.0005;
    })) << freight.toStdString();

    ASSERT_TRUE(d.Click("Apply"));
    ASSERT_TRUE(d.WaitForModal("Do you really want to apply simulated freights to the sheet?"));
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"CargoView", "Freight", 0}) == freight; }))
        << d.CellText({"CargoView", "Freight", 0}).toStdString() << " / " << freight.toStdString();
    // One step to undo.
    ASSERT_TRUE(d.Menu("View", "Undo"));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"CargoView", "Freight", 0}) == "20.000"; }))
        << d.CellText({"CargoView", "Freight", 0}).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
