// The freight simulators as a user meets them in the workbook window: the
// C/Base calculator opened from the result's C/Base button over a cargo typed
// into the sheet, a C/Base typed into it, and Escape leaving the sheet as it
// was.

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

}  // namespace
}  // namespace tmjourney
