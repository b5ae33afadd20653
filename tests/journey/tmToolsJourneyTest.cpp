// The tool windows as a user meets them in the workbook window: the brokerage
// and other expense popups opened from the operation expense section, a figure
// typed and confirmed, and the sheet showing it; and the low-sulphur question
// after Get Distance on a route through an emission control area.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using ToolsJourney = JourneyTest;

TEST_F(ToolsJourney, TheOperationExpensePopupsPutWhatIsTypedIntoTheSheet) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());

    // Brokerage: the lump sum chosen, 900 typed, Enter to OK, Enter on OK. The
    // sheet shows figures at the options' default of three decimals.
    ASSERT_TRUE(d.ClickRowButton("Brokerage"));
    ASSERT_TRUE(d.WaitForModal("Brokerage")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.ModalButtons(), (QStringList{"Lumpsum", "User Brokerage Rate", "OK", "Cancel"}));
    ASSERT_TRUE(d.Click("Lumpsum"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("900");
    d.Key(Qt::Key_Return);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.RowText("Brokerage") == "900.000"; })) << d.RowText("Brokerage").toStdString();

    // Other expenses: a named line with a cost, then OK.
    ASSERT_TRUE(d.ClickRowButton("Others"));
    ASSERT_TRUE(d.WaitForModal("Other Expenses"));
    d.Type("Agency");
    d.Key(Qt::Key_Tab);
    d.Type("500");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.RowText("Others") == "500.000"; })) << d.RowText("Others").toStdString();

    // The bunker expense detail shows and closes with Escape, changing nothing.
    ASSERT_TRUE(d.ClickRowButton("Bunker Expense"));
    ASSERT_TRUE(d.WaitForModal("Bunker Expense Detail"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.RowText("Brokerage"), "900.000");

    // One undo takes the other expenses back; the brokerage stays.
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(d.Eventually([&] { return d.RowText("Others") != "500.000"; })) << d.RowText("Others").toStdString();
    EXPECT_EQ(d.RowText("Brokerage"), "900.000");
  });
  EXPECT_FALSE(ProgramEnded());
}

// The fuel-oil grid of the vessel section (the second grid with a "Ballast"
// column): row 0 the normal fuel oil, row 1 the low-sulphur one.
const TCell kFoBallast{"VesselParticularView", "Ballast", 0, 1};
const TCell kLsfoBallast{"VesselParticularView", "Ballast", 1, 1};

TEST_F(ToolsJourney, AfterGetDistanceThroughAnEcaTheLowSulphurQuestionDecides) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // A voyage across the North Sea, which is an emission control area.
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Aberdeen"));
    ASSERT_TRUE(d.EnterCell(kFoBallast, "25.5"));
    EXPECT_EQ(d.CellText(kFoBallast), "25.50");
    EXPECT_EQ(d.CellText(kLsfoBallast), "");

    // No: nothing is filled.
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.WaitForModal("Absence of LS Bunker Value Notice", 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QString eca = d.CellText({"PortRotationView", "DistanceInSeca", 2});
    EXPECT_NE(eca, "");
    EXPECT_NE(eca, "0");
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.CellText(kLsfoBallast), "");

    // Yes with the box: filled with the normal value, and not asked again.
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.WaitForModal("Absence of LS Bunker Value Notice", 60000)) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("Always input normal bunker values in this case (Do not show again)"));
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(kLsfoBallast) == "25.50"; })) << d.CellText(kLsfoBallast).toStdString();

    // The option is off now: a new gap is filled at once, without the question.
    ASSERT_TRUE(d.ClickCell(kLsfoBallast));
    d.Key(Qt::Key_Delete);
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(kLsfoBallast).isEmpty(); })) << d.CellText(kLsfoBallast).toStdString();
    d.Key(Qt::Key_F9);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(kLsfoBallast) == "25.50"; }, 60000))
        << d.CellText(kLsfoBallast).toStdString() << " / " << d.ModalTitle().toStdString();
    EXPECT_FALSE(d.HasWindow("Absence of LS Bunker Value Notice"));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
