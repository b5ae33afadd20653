// A voyage typed into a new workbook, saved right after Get Distance, closed and
// opened again through the open dialog: every figure comes back.

#include "tmJourneyFixture.h"


namespace tmjourney {
namespace {

using WorkbookJourney = JourneyTest;

// A small voyage: the vessel's particulars and speeds, one cargo and two ports
// typed as users name them (the name of the vessel is left out:
// a new name asks whether to keep the vessel, which the keyboard journeys cover).
void TypeVoyage(TDriver& d) {
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Draft", 0}, "14.5"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0}, "14"));
  ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0}, "13"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "75000"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "18.5"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
}

TEST_F(WorkbookJourney, AVoyageSavedRightAfterGetDistanceComesBackWhole) {
  ReturningUser();
  Run([this](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    TypeVoyage(d);
    EXPECT_EQ(d.CellText({"VesselParticularView", "DWT", 0}), "82,000");
    EXPECT_EQ(d.CellText({"CargoView", "Quantity", 0}), "75,000.000");

    // Get Distance, then Save at once: the workbook has no file yet, so Save asks
    // for one.
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 3}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As", 5000)) << "Ctrl+S after Get Distance did nothing";
    // The name typed over the proposed one, in the folder the dialog proposes.
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage A");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage A"); })) << d.WorkbookTitle().toStdString();
    const QMap<QString, QString> saved = d.SheetTexts();
    EXPECT_GT(saved.size(), 150);
    // Both ports found; the route passes Suez, whose canal row Get Distance put
    // between them, and every leg has its distance.
    EXPECT_EQ(saved.value("PortRotationView#0 row 1 PortName"), "SINGAPORE (SG) [+08:00]");
    EXPECT_EQ(saved.value("PortRotationView#0 row 2 PortName"), "SUEZ CANAL (RP) [+02:00]");
    EXPECT_EQ(saved.value("PortRotationView#0 row 3 PortName"), "ROTTERDAM (NL) [+01:00]");
    EXPECT_FALSE(saved.value("PortRotationView#0 row 2 Distance").isEmpty());
    EXPECT_FALSE(saved.value("PortRotationView#0 row 3 Distance").isEmpty());

    // A second window, then the first one closed.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.ActivateWorkbook("Voyage A"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));

    // Open it again through the open dialog.
    ASSERT_TRUE(d.Menu("File", "Open Workbook")) << d.ModalTitle().toStdString() << " | " << d.WindowTitles().join("/").toStdString();
    ASSERT_TRUE(d.WaitForModal("Open Workbook"));
    ASSERT_TRUE(d.Eventually([&] { return !d.ViewRows("tmWorkbookFileGrid").filter("Voyage A").isEmpty(); }));
    ASSERT_TRUE(d.DoubleClickRow("tmWorkbookFileGrid", "Voyage A"));
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage A"); })) << d.WorkbookTitle().toStdString();
    const QMap<QString, QString> reopened = d.SheetTexts();
    for (auto it = saved.begin(); it != saved.end(); ++it)
      EXPECT_EQ(reopened.value(it.key()), it.value()) << it.key().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
