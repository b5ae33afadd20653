// The port charge and liner term calculators as a user meets them in the
// workbook window: each opened from the button of its cell, figures typed and
// confirmed, and the sheet showing the charge in its line, in the operation
// expense and in the result.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using ChargeCalculatorsJourney = JourneyTest;

// A figure as the sheet shows it ("3,500.000"), as a number.
double Figure(const QString& AText) {
  QString text = AText;
  return text.remove(QLatin1Char(',')).toDouble();
}

TEST_F(ChargeCalculatorsJourney, ChargesTypedIntoTheCalculatorsReachTheSheetAndItsResult) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Santos"));
    const double expense = Figure(d.RowText("Op. Expense"));
    const double profit = Figure(d.RowText("PROFIT"));

    // Port charge of Rotterdam: the five standard lines, the detail chosen,
    // pilotage 1,000 and tuggage 2,500 typed, Enter between them, then OK.
    ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortCharge", 1}));
    ASSERT_TRUE(d.WaitForModal("Port Charge")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.ModalButtons(), (QStringList{"Use Detail", "Lumpsum", "Recent", "Clear", "OK", "Cancel"}));
    ASSERT_TRUE(d.Click("Use Detail"));
    d.Type("1000");
    d.Key(Qt::Key_Return);
    d.Type("2500");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    // 1,000 + 2,500 = 3,500, shown at the options' three decimals.
    const TCell charge{"PortRotationView", "PortCharge", 1};
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(charge) == "3,500.000"; })) << d.CellText(charge).toStdString();
    EXPECT_EQ(d.RowText("Port Charge"), "3,500.000");
    EXPECT_DOUBLE_EQ(Figure(d.RowText("Op. Expense")), expense + 3500);
    EXPECT_DOUBLE_EQ(Figure(d.RowText("PROFIT")), profit - 3500);

    // Liner term of 10,000 MT on the account "50%B": rates 2.5 and 3, each
    // with Enter; the second Enter reaches OK, a third presses it.
    // 10,000 x 2.5 + 10,000 x 3 = 25,000 + 30,000 = 55,000.
    ASSERT_TRUE(d.EnterCell({"CargoView", "Account", 0}, "50%B"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "10000"));
    ASSERT_TRUE(d.ClickCellButton({"CargoView", "LinerTerm", 0}));
    ASSERT_TRUE(d.WaitForModal("Liner Term Charge Calculator")) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("Use Detail"));
    d.Type("2.5");
    d.Key(Qt::Key_Return);
    d.Type("3");
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.ModalText().contains("Account : 50%B , Total Liner Term :  55,000.000")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    const TCell linerTerm{"CargoView", "LinerTerm", 0};
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(linerTerm) == "55,000.000"; })) << d.CellText(linerTerm).toStdString();
    EXPECT_EQ(d.RowText("Liner Terms"), "55,000.000");
    EXPECT_DOUBLE_EQ(Figure(d.RowText("Op. Expense")), expense + 3500 + 55000);
    EXPECT_DOUBLE_EQ(Figure(d.RowText("PROFIT")), profit - 3500 - 55000);

    // One undo takes the liner term back; the port charge stays.
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(linerTerm) != "55,000.000"; })) << d.CellText(linerTerm).toStdString();
    EXPECT_EQ(d.CellText(charge), "3,500.000");
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
