// The sheet's route options as a user sets them: the anti-piracy route from
// status panel 4 (kept on OK, undone from the View menu, untouched by Escape),
// the (S)ECA window of status panel 5 (its close, OK or Cancel, asks the low-sulphur
// question again when (S)ECA legs still lack low-sulphur values), and the Navigation
// page of Options, whose choices a new workbook starts with. And the notice
// that a workbook's figures changed when it is opened.

#include "tmJourneyFixture.h"
#include "tmJourneyWorkbookFiles.h"

#include <QDirIterator>

namespace tmjourney {
namespace {

using RouteOptionsJourney = JourneyTest;

const QString kAntiPiracyTitle = QStringLiteral("Anti Piracy Route (Somalia)");
const QString kLsQuestion = QStringLiteral("Absence of LS Bunker Value Notice");

TEST_F(RouteOptionsJourney, AnAntiPiracyRouteChosenOnPanelFourIsKeptUndoneAndEscapeChangesNothing) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Busan"));
    EXPECT_EQ(d.CellText({"PortRotationView", "Distance", 2}), "");
    const QString before = d.StatusPanelText(4);
    EXPECT_FALSE(before.contains("250NM")) << before.toStdString();

    // Panel 4 opens the dialog; the 250 mile route, OK.
    ASSERT_TRUE(d.ClickStatusPanel(4));
    ASSERT_TRUE(d.WaitForModal(kAntiPiracyTitle)) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.ModalTabs(), QStringList{"Anti Piracy Route"});
    ASSERT_TRUE(d.Click("250NM outer route from Somalia east coast"));
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : 250NM outer route from Somalia east coast");
    // The new route goes out in a new distance request at once.
    EXPECT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 2}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    // From the Tools menu the dialog shows the sheet's route; another one
    // picked, then Escape: the sheet keeps its route.
    ASSERT_TRUE(d.Menu("Tools", "Anti Piracy Route"));
    ASSERT_TRUE(d.WaitForModal(kAntiPiracyTitle));
    ASSERT_TRUE(d.Click("The shortest route"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString() << " / "
                                    << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : 250NM outer route from Somalia east coast");

    // One undo step, named after the dialog, takes the route back.
    ASSERT_TRUE(d.Menu("View", "Undo"));
    ASSERT_TRUE(d.WaitForModal("Undo applied to Anti Piracy.")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Ok"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.StatusPanelText(4) == before; })) << d.StatusPanelText(4).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// Enter in the anti-piracy dialog is its OK: the route picked is the sheet's,
// whichever control has the focus then.
TEST_F(RouteOptionsJourney, EnterInTheAntiPiracyDialogGivesOK) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const QString before = d.StatusPanelText(4);
    EXPECT_FALSE(before.contains("JWLA015")) << before.toStdString();

    // A route picked with the mouse (the focus on its button), then Enter.
    ASSERT_TRUE(d.ClickStatusPanel(4));
    ASSERT_TRUE(d.WaitForModal(kAntiPiracyTitle)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("JWLA015 (2nd Aug 2010)"));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(5000)) << "Enter left the dialog up: " << d.ModalTitle().toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : JWLA015 (2nd Aug 2010)");

    // Opened again (the focus on the sheet's route), another route, the keypad's Enter.
    ASSERT_TRUE(d.Menu("Tools", "Anti Piracy Route"));
    ASSERT_TRUE(d.WaitForModal(kAntiPiracyTitle));
    ASSERT_TRUE(d.Click("The shortest route"));
    d.Key(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(d.WaitForNoModal(5000)) << "Enter left the dialog up: " << d.ModalTitle().toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : The shortest route");

    // Opened once more and Enter at once: OK with the sheet's route, which stays.
    ASSERT_TRUE(d.ClickStatusPanel(4));
    ASSERT_TRUE(d.WaitForModal(kAntiPiracyTitle));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(5000)) << "Enter left the dialog up: " << d.ModalTitle().toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : The shortest route");
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(RouteOptionsJourney, TheSecaWindowOfPanelFiveWritesTheCountryAreasAndItsCloseAsksForLowSulphurValues) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // Across the North Sea (an IMO emission control area), with a fuel-oil
    // consumption and no low-sulphur one; the first question is declined.
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Aberdeen"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0, 1}, "25.5"));
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.WaitForModal(kLsQuestion, 60000)) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForNoModal());
    // A new sheet counts the IMO and the national areas.
    EXPECT_EQ(d.StatusPanelText(5), "Use (S)ECA regulated by IMO, each country");

    // Panel 5: the window above the status bar; the country areas unticked, OK.
    ASSERT_TRUE(d.ClickStatusPanel(5));
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmSECAOptionForm"); }));
    ASSERT_TRUE(d.Click("(S)ECA regulated by each country"));
    ASSERT_TRUE(d.Click("OK"));
    EXPECT_TRUE(d.Eventually([&] { return d.StatusPanelText(5) == "Use (S)ECA regulated by IMO"; }))
        << d.StatusPanelText(5).toStdString();
    EXPECT_FALSE(d.HasWidget("tmSECAOptionForm"));
    // The (S)ECA legs still lack their low-sulphur values: asked again.
    ASSERT_TRUE(d.WaitForModal(kLsQuestion)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.CellText({"VesselParticularView", "Ballast", 1, 1}), "");

    // Opened again it shows the sheet's areas; Cancel writes nothing.
    ASSERT_TRUE(d.ClickStatusPanel(5));
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmSECAOptionForm"); }));
    ASSERT_TRUE(d.Click("(S)ECA regulated by each country"));
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForModal(kLsQuestion)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_FALSE(d.HasWidget("tmSECAOptionForm"));
    EXPECT_EQ(d.StatusPanelText(5), "Use (S)ECA regulated by IMO");
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(RouteOptionsJourney, ANewWorkbookStartsWithTheNavigationPagesFormulaAndRoute) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.StatusPanelText(3), "Great Circle Line");

    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    ASSERT_TRUE(d.ClickTab("Navigation"));
    ASSERT_TRUE(d.Click("Rhumbline points in every"));
    ASSERT_TRUE(d.ClickField("edInterval"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("60");
    ASSERT_TRUE(d.Click("JWLA022"));
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // The open sheet keeps its own options.
    EXPECT_EQ(d.StatusPanelText(3), "Great Circle Line");

    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    EXPECT_TRUE(d.Eventually([&] { return d.StatusPanelText(3) == "Rhumbline (Interval: 60)"; }))
        << d.StatusPanelText(3).toStdString();
    EXPECT_EQ(d.StatusPanelText(4), "Anti Piracy : JWLA022");

    // Options show the choices again.
    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    EXPECT_EQ(d.ModalCurrentTab(), "Navigation");
    EXPECT_EQ(d.FieldText("edInterval"), "60");
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal());
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(RouteOptionsJourney, AWorkbookWhoseFiguresChangedOnOpeningShowsTheNoticeOnce) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "75000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "18.5"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Busan"));
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As", 5000));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage N");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage N"); }));
  });
  // Saved where the save dialog proposed.
  QDirIterator found(HomePath(), {QStringLiteral("Voyage N.tmd3")}, QDir::Files, QDirIterator::Subdirectories);
  ASSERT_TRUE(found.hasNext());
  const QString path = found.next();
  ASSERT_TRUE(AsSavedBeforeTheAreasChanged(path, 1000));

  Run(
      [](TDriver& d) {
        ASSERT_TRUE(d.WaitForModal("Notice", 60000)) << d.ModalTitle().toStdString() << " / "
                                                     << d.WindowTitles().join('|').toStdString();
        const QString text = d.ModalText();
        for (const char* line : {"Profit and other figures are changed.",
                                 "Low sulfur bunker compulsory areas and ports(ECA) have been increasing.",
                                 "So old estimation sheets data can be changed with changing ECA.", "All (S)ECA list"})
          EXPECT_TRUE(text.contains(line)) << text.toStdString();
        ASSERT_TRUE(d.Click("OK"));
        ASSERT_TRUE(SignIn(d)) << d.ModalTitle().toStdString() << " / " << d.WindowTitles().join('|').toStdString();
        ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
        EXPECT_TRUE(d.WorkbookTitle().startsWith("Voyage N")) << d.WorkbookTitle().toStdString();
        // A new workbook beside it raises no notice.
        ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
        ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
        EXPECT_FALSE(d.WaitForModal("Notice", kWait)) << d.ModalBox().toStdString();
      },
      {path});
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
