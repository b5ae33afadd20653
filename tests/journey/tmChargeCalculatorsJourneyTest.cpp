// The port charge and liner term calculators as a user meets them in the
// workbook window: each opened from the button of its cell, figures typed and
// confirmed, and the sheet showing the charge in its line, in the operation
// expense and in the result.

#include "tmJourneyFixture.h"

#include <QAbstractItemView>
#include <QApplication>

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

// The port charge window's lines as it shows them ("Item=Cost"), and its size.
QStringList ChargeLines() {
  return OnGui([] {
    QStringList lines;
    QWidget* window = QApplication::activeModalWidget();
    auto* grid = window ? window->findChild<QAbstractItemView*>(QStringLiteral("cxgGrid")) : nullptr;
    if (!grid) return lines;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      lines << grid->model()->index(r, 0).data().toString() + "=" + grid->model()->index(r, 1).data().toString();
    }
    return lines;
  });
}

QSize ModalSize() {
  return OnGui([] {
    QWidget* window = QApplication::activeModalWidget();
    return window ? window->size() : QSize();
  });
}

TEST_F(ChargeCalculatorsJourney, ACanalsTollIsTypedByHandAndAPortsChargesComeBackWithRecent) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Suez Canal"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 3}, "Rotterdam"));
    ASSERT_EQ(d.CellText({"PortRotationView", "PortName", 2}), "SUEZ CANAL (RP) [+02:00]");

    // The canal's button in its port cell: the charges of a canal, the canal
    // toll first and the detail chosen; this build has no page beside them,
    // so the window is only the charges and the toll is typed by hand.
    ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortName", 2}));
    ASSERT_TRUE(d.WaitForModal("Port Charge")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(ModalSize(), QSize(351, 508));
    QStringList lines = ChargeLines();
    ASSERT_EQ(lines.size(), 17) << lines.join('|').toStdString();
    EXPECT_EQ(lines.first(), "Canal Toll=");
    // The toll's cost has the focus: 185,000.5, Enter, then OK.
    d.Type("185000.5");
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.Eventually([&] { return ChargeLines().value(0) == "Canal Toll=185,000.500"; }))
        << ChargeLines().join('|').toStdString();
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    const TCell canal{"PortRotationView", "PortCharge", 2};
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(canal) == "185,000.500"; })) << d.CellText(canal).toStdString();

    // Rotterdam's charges as a lump sum of 4,200, Enter to OK, Enter.
    ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortCharge", 1}));
    ASSERT_TRUE(d.WaitForModal("Port Charge"));
    EXPECT_EQ(ModalSize(), QSize(351, 280));
    d.Type("4200");
    d.Key(Qt::Key_Return);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    const TCell first{"PortRotationView", "PortCharge", 1};
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(first) == "4,200.000"; })) << d.CellText(first).toStdString();

    // Rotterdam again, two lines below: "Recent" brings those charges back.
    const TCell again{"PortRotationView", "PortCharge", 3};
    ASSERT_TRUE(d.ClickCellButton(again));
    ASSERT_TRUE(d.WaitForModal("Port Charge"));
    ASSERT_TRUE(d.Click("Recent"));
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(again) == "4,200.000"; })) << d.CellText(again).toStdString();
    // 185,000.5 + 4,200 + 4,200.
    EXPECT_EQ(d.RowText("Port Charge"), "193,400.500");
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
