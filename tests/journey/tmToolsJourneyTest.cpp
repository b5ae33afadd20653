// The tool windows as a user meets them in the workbook window: the brokerage
// and other expense popups opened from the operation expense section, a figure
// typed and confirmed, and the sheet showing it; and the low-sulphur question
// after Get Distance on a route through an emission control area, for the
// consumptions and for the bunker prices.

#include "tmJourneyFixture.h"

#include <functional>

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

// The bunker expense section: row 0 the FO and DO prices, row 3 the LSFO and
// LSDO prices, row 4 their consumptions, row 5 their expenses (Value1 FO,
// Value2 DO).
const TCell kFoPrice{"BunkerExpenseView", "Value1", 0};
const TCell kDoPrice{"BunkerExpenseView", "Value2", 0};
const TCell kLsfoPrice{"BunkerExpenseView", "Value1", 3};
const TCell kLsdoPrice{"BunkerExpenseView", "Value2", 3};
const TCell kLsfoConsumption{"BunkerExpenseView", "Value1", 4};
const TCell kLsdoConsumption{"BunkerExpenseView", "Value2", 4};
const TCell kLsfoExpense{"BunkerExpenseView", "Value1", 5};
const TCell kLsdoExpense{"BunkerExpenseView", "Value2", 5};

// A new workbook: a vessel of 14 knots burning 30 t of fuel oil a day at sea
// (5 idle, 6 working) and 2 t of diesel oil, fuel oil at 500 and diesel oil at
// 700 a tonne, from Singapore through Suez to Rotterdam with the (S)ECA
// options as a new sheet has them. The legs inside emission control areas
// need low-sulphur figures.
void EnterTheSuezVoyage(TDriver& d) {
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0}, "14"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0}, "14"));
  ASSERT_TRUE(d.EnterCell(kFoBallast, "30"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0, 1}, "30"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Idle", 0}, "5"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Work", 0}, "6"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Sea", 0}, "2"));
  ASSERT_TRUE(d.EnterCell(kFoPrice, "500"));
  ASSERT_TRUE(d.EnterCell(kDoPrice, "700"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
  EXPECT_TRUE(d.Eventually([&] { return d.CellText(kFoPrice) == "500.000"; })) << d.CellText(kFoPrice).toStdString();
  EXPECT_EQ(d.CellText(kDoPrice), "700.000");
  // The sheet is in use: the low-sulphur prices nobody gave show 0.
  EXPECT_EQ(d.CellText(kLsfoPrice), "0.000");
  EXPECT_EQ(d.CellText(kLsdoPrice), "0.000");
}

// F9 and the answer to the low-sulphur question; the canal notice that may
// follow is closed with its button. Waits until no box is up and ADone holds.
void GetDistanceAndAnswer(TDriver& d, const QString& AAnswer, const std::function<bool()>& ADone) {
  d.Key(Qt::Key_F9);
  ASSERT_TRUE(d.WaitForModal("Absence of LS Bunker Value Notice", 60000))
      << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
  ASSERT_TRUE(d.Click(AAnswer));
  ASSERT_TRUE(d.Eventually([&] {
    if (d.ModalText().contains(QStringLiteral("Canal"))) d.Key(Qt::Key_Return);
    return d.ModalTitle().isEmpty() && ADone();
  }, 60000)) << d.CellText(kLsfoPrice).toStdString() << " / " << d.CellText(kLsdoPrice).toStdString() << " / "
             << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
}

// The figure a cell shows, read as a number (its thousands separators dropped).
double CellFigure(TDriver& d, const TCell& ACell, bool& AIsNumber) {
  return QString(d.CellText(ACell)).remove(QLatin1Char(',')).toDouble(&AIsNumber);
}

// The question's Yes takes the normal consumptions and the normal prices, so
// the low-sulphur fuel is paid for.
TEST_F(ToolsJourney, TheLowSulphurQuestionsYesAlsoTakesTheNormalBunkerPrices) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_NO_FATAL_FAILURE(EnterTheSuezVoyage(d));

    ASSERT_NO_FATAL_FAILURE(
        GetDistanceAndAnswer(d, "Yes", [&] { return d.CellText(kLsfoPrice) == "500.000"; }));
    EXPECT_EQ(d.CellText(kLsdoPrice), "700.000");
    // The consumptions came too, and the low-sulphur fuel now costs money: the
    // ECA legs burn 3.975 t of LSFO and 0.265 t of LSDO (shown to three
    // decimals), at 500 and 700 a tonne about 500 x 3.975 = 1,987.5 and
    // 700 x 0.265 = 185.5, give or take half a unit of the shown tonnage's last
    // place (500 x 0.0005 = 0.25, 700 x 0.0005 = 0.35).
    EXPECT_EQ(d.CellText(kLsfoBallast), "30.00");
    EXPECT_EQ(d.CellText(kLsfoConsumption), "3.975");
    EXPECT_EQ(d.CellText(kLsdoConsumption), "0.265");
    const struct {
      TCell Cell;
      double Expected, Tolerance;
    } expenses[] = {{kLsfoExpense, 1987.5, 0.25}, {kLsdoExpense, 185.5, 0.35}};
    for (const auto& e : expenses) {
      bool isNumber = false;
      const double value = CellFigure(d, e.Cell, isNumber);
      ASSERT_TRUE(isNumber) << d.CellText(e.Cell).toStdString();
      EXPECT_NEAR(value, e.Expected, e.Tolerance) << d.CellText(e.Cell).toStdString();
    }
    EXPECT_FALSE(d.HasWindow("Absence of LS Bunker Value Notice"));
  });
  EXPECT_FALSE(ProgramEnded());
}

// The same voyage with 0 typed into the LSFO price over the 0.000 it shows:
// that price is given. Answered No, only the LSDO price (not given, while the
// voyage has time inside emission control areas) is boxed; Yes then fills only
// the LSDO price, and the LSFO fuel costs 3.975 t x 0 = 0, without a box.
TEST_F(ToolsJourney, AZeroTypedOverTheShownLowSulphurPriceIsKept) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_NO_FATAL_FAILURE(EnterTheSuezVoyage(d));
    ASSERT_TRUE(d.EnterCell(kLsfoPrice, "0"));

    ASSERT_NO_FATAL_FAILURE(GetDistanceAndAnswer(d, "No", [&] { return d.IsCellBoxed(kLsdoPrice); }));
    EXPECT_FALSE(d.IsCellBoxed(kLsfoPrice));
    EXPECT_EQ(d.CellText(kLsfoPrice), "0.000");
    EXPECT_EQ(d.CellText(kLsdoPrice), "0.000");

    ASSERT_NO_FATAL_FAILURE(GetDistanceAndAnswer(d, "Yes", [&] { return d.CellText(kLsdoPrice) == "700.000"; }));
    EXPECT_EQ(d.CellText(kLsfoPrice), "0.000");
    EXPECT_EQ(d.CellText(kLsfoConsumption), "3.975");
    bool isNumber = false;
    EXPECT_EQ(CellFigure(d, kLsfoExpense, isNumber), 0.0) << d.CellText(kLsfoExpense).toStdString();
    EXPECT_TRUE(isNumber) << d.CellText(kLsfoExpense).toStdString();
    EXPECT_FALSE(d.IsCellBoxed(kLsfoPrice));
    // The LSDO price was filled: its fuel costs about 700 x 0.265 = 185.5.
    EXPECT_NEAR(CellFigure(d, kLsdoExpense, isNumber), 185.5, 0.35) << d.CellText(kLsdoExpense).toStdString();
    EXPECT_FALSE(d.IsCellBoxed(kLsdoPrice));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
