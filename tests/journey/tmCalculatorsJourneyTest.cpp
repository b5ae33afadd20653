// The calculators as a user meets them in the workbook window: the laytime
// calculator opened from a port line's L/D-rate cell, figures typed, OK, and
// the port line showing the result; the loadable quantity calculator opened
// from the Tools menu, OK, and the cargo bar's quantity label showing it, then
// opened from that label and from the short-cut bar and left without a change.

#include "tmJourneyFixture.h"

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using CalculatorsJourney = JourneyTest;

const TCell kBusanLDRate{"PortRotationView", "LDRate", 1};
const TCell kBusanDemurrage{"PortRotationView", "Demurrage", 1};
// Longer than the pause after which the same command may run again.
constexpr std::chrono::milliseconds kCommandInterval{400};

TEST_F(CalculatorsJourney, TheLaytimeCalculatorPutsItsDemurrageIntoThePortLine) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Busan"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Singapore"));

    // The button of the L/D-rate cell of BUSAN's line.
    ASSERT_TRUE(d.ClickCellButton(kBusanLDRate));
    ASSERT_TRUE(d.WaitForModal("Laytime Calculator - BUSAN")) << d.WindowTitles().join('|').toStdString();
    // No cargo line names BUSAN: no account after the port.
    EXPECT_FALSE(d.ModalTitle().contains(',')) << d.ModalTitle().toStdString();

    // Quantity 10,000, 5,000 a day in the charter party, demurrage 10,000 a
    // day, Enter from one editor to the next; then the actual rate 4,000 a day.
    ASSERT_TRUE(d.ClickField("mvcxCargoQuantity"));
    d.Type("10000");
    d.Key(Qt::Key_Return);
    d.Type("5000");
    d.Key(Qt::Key_Return);
    d.Type("10000");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.ClickField("mvcxLDRateActualTotal"));
    d.Type("4000");
    d.Key(Qt::Key_Return);
    // Allowed 10,000 / 5,000 = 2 days, used 10,000 / 4,000 = 2.5 days: 0.5 day
    // lost at 10,000 a day is 5,000 demurrage (the program shows three decimals).
    EXPECT_TRUE(d.Eventually([&] { return d.FieldText("mvcxDemDes") == "5,000.000"; }))
        << d.FieldText("mvcxDemDes").toStdString();
    EXPECT_EQ(d.FieldText("mvcxSaveLossLaytime"), "0.500");
    EXPECT_EQ(d.FieldText("mvcxLDRateActualPerDay"), "2.500");
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // The port line after the window's refresh: the demurrage and the actual rate.
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(kBusanDemurrage) == "5,000.000"; }))
        << d.CellText(kBusanDemurrage).toStdString();
    EXPECT_EQ(d.CellText(kBusanLDRate), "4,000.000");

    // One undo takes the calculator's result back.
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(kBusanDemurrage) != "5,000.000"; }))
        << d.CellText(kBusanDemurrage).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(CalculatorsJourney, TheLoadableQuantityCalculatorSetsTheCargoQuantityLabel) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(d.Eventually([&] {
      return d.FieldText("cxlLoadableQuantity") == "Loadable Quantity :  ( Click to calculate loadable quantity. )";
    })) << d.FieldText("cxlLoadableQuantity").toStdString();

    ASSERT_TRUE(d.Menu("Tools", "Loadable Quantity Calculator"));
    ASSERT_TRUE(d.WaitForModal("Loadable Quantity Calculator")) << d.WindowTitles().join('|').toStdString();
    // The grain method opens with the volume editor focused: 60,000 m3 at a
    // stowage factor of 1.25 m3 a tonne loads 60,000 / 1.25 = 48,000.
    d.Type("60000");
    d.Key(Qt::Key_Return);
    d.Type("1.25");
    EXPECT_TRUE(d.Eventually([&] { return d.FieldText("mvcxLoadableQuantity") == "48,000.000"; }))
        << d.FieldText("mvcxLoadableQuantity").toStdString();
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // The sheet's quantity is the calculator's, in the unit of its volume.
    EXPECT_TRUE(d.Eventually([&] { return d.FieldText("cxlLoadableQuantity") == "Loadable Quantity : 48,000.00 CBM"; }))
        << d.FieldText("cxlLoadableQuantity").toStdString();

    // A click on the label opens the calculator again with its figures;
    // Escape leaves the sheet as it was. (The same command runs again only
    // 300 ms after its last run ended, so that a double click opens one window.)
    std::this_thread::sleep_for(kCommandInterval);
    ASSERT_TRUE(d.ClickField("cxlLoadableQuantity"));
    ASSERT_TRUE(d.WaitForModal("Loadable Quantity Calculator")) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.FieldText("mvcxLoadableQuantity") == "48,000.000"; }))
        << d.FieldText("mvcxLoadableQuantity").toStdString();
    d.Type("3");
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    // The short-cut bar's button opens it too; Cancel.
    std::this_thread::sleep_for(kCommandInterval);
    ASSERT_TRUE(d.ShortcutBar("Loadable Quantity Calculator"));
    ASSERT_TRUE(d.WaitForModal("Loadable Quantity Calculator")) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.FieldText("cxlLoadableQuantity"), "Loadable Quantity : 48,000.00 CBM");
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
