// The bunker simulator from the Tools menu: refused while the voyage has too
// few ports, opened beside the workbook window once Get Distance gave the
// legs, and closed again without a change (no notice, nothing to undo).

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using BunkerSimulatorJourney = JourneyTest;

bool SimulatorShown(TDriver& ADriver) {
  for (const QString& title : ADriver.WindowTitles())
    if (title.endsWith(QStringLiteral("] Bunker Simulator"))) return true;
  return false;
}

TEST_F(BunkerSimulatorJourney, OpensOverTheLegsOfGetDistanceAndClosesWithoutAChange) {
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

    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 3}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());

    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString();
    EXPECT_TRUE(SimulatorShown(d)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    EXPECT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
