// The bunker simulator from the Tools menu: refused while the voyage has too
// few ports, opened beside the workbook window once Get Distance gave the
// legs, and closed again without a change (no notice, nothing to undo); then a
// supply typed at the second port, applied at closing and taken back by one
// undo in the workbook window. Its print button previews the simulator's print.

#include "model/tmSheetModel.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmJourneyFixture.h"

#include <QApplication>
#include <QRegularExpression>

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using BunkerSimulatorJourney = JourneyTest;

bool SimulatorShown(TDriver& ADriver) {
  for (const QString& title : ADriver.WindowTitles())
    if (title.endsWith(QStringLiteral("] Bunker Simulator"))) return true;
  return false;
}

// The F.O supply quantities of the active sheet's port items, read from its model.
QList<double> SheetFoSupplies() {
  return OnGui([] {
    QList<double> supplies;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TtmWorkbookForm*>(window);
      if (!form || !form->Workbook()) continue;
      const TtmSheetModel& sheet = *form->Workbook()->tmSheetModel();
      for (int i = 0; i < sheet.PortItemListCount(); ++i) supplies << sheet.GetPortItemData(i).Supply.FuelOil.Quantity;
    }
    return supplies;
  });
}

TEST_F(BunkerSimulatorJourney, OpensOverTheLegsOfGetDistanceAndAppliesASupplyAsOneUndoStep) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // No ports yet: the refusal, and no window.
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForModal("Please input more than 2 ports.")) << d.WindowTitles().join('|').toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_FALSE(SimulatorShown(d));

    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());

    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString();
    EXPECT_TRUE(SimulatorShown(d)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    EXPECT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // Again, 500 at the second port's F.O supply: closing applies it to the sheet.
    const QList<double> before = SheetFoSupplies();
    ASSERT_FALSE(before.contains(500.0));
    // The same command again only after the window's command interval (300 ms).
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString() << " / "
                                                     << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Quantity", 4}, "500"));
    // Shown at the workbook's decimal places.
    EXPECT_TRUE(d.Eventually([&] {
      return d.CellText({"BunkerSupplyView", "Quantity", 4}).remove(QLatin1Char(',')).toDouble() == 500;
    }))
        << d.CellText({"BunkerSupplyView", "Quantity", 4}).toStdString();
    EXPECT_EQ(SheetFoSupplies(), before);
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    // The notice that simulated values do not reach the sheet by themselves (on by default).
    ASSERT_TRUE(d.WaitForModal("Simulated values will not apply")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies().contains(500.0); }));

    // One undo in the workbook window takes the whole simulator step back.
    ASSERT_TRUE(d.Menu("View", "Undo"));
    ASSERT_TRUE(d.WaitForModal("Undo applied to")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Bunker Simulator")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies() == before; }));
  });
  EXPECT_FALSE(ProgramEnded());
}

// The print button previews the simulator's print over it; closing the preview
// comes back to the simulator, and printing leaves the workbook unchanged.
TEST_F(BunkerSimulatorJourney, ThePrintButtonPreviewsTheSimulatorsPrint) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    const QString title = d.WorkbookTitle();

    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("PrintButton"); })) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickField("PrintButton"));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString();
    // One page or more, the first one shown.
    EXPECT_TRUE(QRegularExpression("Page 1 of [1-9]").match(d.ModalText()).hasMatch()) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(SimulatorShown(d)) << d.WindowTitles().join('|').toStdString();

    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    EXPECT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_EQ(d.WorkbookTitle(), title);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
