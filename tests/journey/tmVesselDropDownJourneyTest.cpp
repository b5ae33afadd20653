// The vessel drop-down list as a user meets it: vessels kept at the service
// before the start, part of a name typed into the M.V. cell, the vessel picked
// from the list under the cell with the arrow keys and Enter, and the vessel
// section filled with that vessel's particulars; a second workbook window with
// a list of its own.

#include "tmJourneyFixture.h"

#include "tmDoubleService.h"
#include "vessellist/mvVLS.h"

namespace tmjourney {
namespace {

using VesselDropDownJourney = JourneyTest;

const QString kDropDownUser = QStringLiteral("hana@charterer.example");
constexpr char kVesselView[] = "VesselParticularView";
constexpr char kDropDown[] = "VesselDropDownList";

TCell VesselCell(const char* AColumn, int AMatch = 0) {
  return TCell{QString::fromLatin1(kVesselView), QString::fromLatin1(AColumn), 0, AMatch};
}

TEST_F(VesselDropDownJourney, APartlyTypedNamePickedFromTheListByKeysFillsTheVesselSection) {
  ReturningUser();
  // At the service before the start: two vessels whose names start "SEA" and
  // one that does not.
  const auto store = [this](const QString& AName, double ADWT, double ADraft, double ABallast, double ALaden,
                            double AFoBallast) {
    TmvVesselData vessel;
    vessel.version = 2;
    vessel.TreeListName = TmvVLS::kRootFolderName;
    vessel.MV = AName;
    vessel.DWT = ADWT;
    vessel.Draft = ADraft;
    vessel.DraftType = QStringLiteral("M");
    vessel.FSBallast = ABallast;
    vessel.FSLaden = ALaden;
    vessel.FSFOType = QStringLiteral("380");
    vessel.FSFOBallast = AFoBallast;
    ServiceDouble().Vessels().AddVessel(kDropDownUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
  };
  store(QStringLiteral("SEA BREEZE"), 58000, 12.8, 13.5, 12.5, 28);
  store(QStringLiteral("SEA CHARM"), 61500, 13.05, 14, 13.25, 30.5);
  store(QStringLiteral("CAPE ORCHID"), 180500, 18.1, 14.5, 13.5, 52);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d, kDropDownUser));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // The user's vessels are loaded once the load progress window is gone.
    ASSERT_TRUE(d.Eventually([&] { return d.ShownWindowTitles().contains(QStringLiteral("Loading...")); }));
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Loading...")); }));

    // "sea" in the M.V. cell: the two SEA vessels by name, the first selected.
    ASSERT_TRUE(d.ClickCell(VesselCell("MV")));
    d.Type(QStringLiteral("sea"));
    const QStringList first{QStringLiteral("> SEA BREEZE | 58,000"), QStringLiteral("SEA CHARM | 61,500")};
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows(kDropDown) == first; }))
        << d.ViewRows(kDropDown).join('/').toStdString();
    d.Key(Qt::Key_Down);
    const QStringList second{QStringLiteral("SEA BREEZE | 58,000"), QStringLiteral("> SEA CHARM | 61,500")};
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows(kDropDown) == second; }))
        << d.ViewRows(kDropDown).join('/').toStdString();

    // Enter takes SEA CHARM: the list goes, the section shows the vessel.
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(VesselCell("MV")) == QStringLiteral("SEA CHARM"); }))
        << d.CellText(VesselCell("MV")).toStdString();
    EXPECT_TRUE(d.ViewRows(kDropDown).isEmpty());
    EXPECT_EQ(d.CellText(VesselCell("DWT")), "61,500");
    EXPECT_EQ(d.CellText(VesselCell("Draft")), "13.05");
    // The full speeds (the sheet's speed mode) and the FO consumption at sea in ballast.
    EXPECT_EQ(d.CellText(VesselCell("Ballast")), "14.00");
    EXPECT_EQ(d.CellText(VesselCell("Laden")), "13.25");
    EXPECT_EQ(d.CellText(VesselCell("Ballast", 1)), "30.50");
    EXPECT_EQ(d.CellText(VesselCell("Type", 1)), "380");
    // A vessel of the list asks nothing.
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalText().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);

    // A second workbook window has a list of its own: a name no vessel starts
    // with opens none, "cape" opens it in that window, Escape drops the edit.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.ClickCell(VesselCell("MV")));
    d.Type(QStringLiteral("zz"));
    d.Settle();
    EXPECT_TRUE(d.ViewRows(kDropDown).isEmpty()) << d.ViewRows(kDropDown).join('/').toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.ClickCell(VesselCell("MV")));
    d.Type(QStringLiteral("cape"));
    const QStringList cape{QStringLiteral("> CAPE ORCHID | 180,500")};
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows(kDropDown) == cape; }))
        << d.ViewRows(kDropDown).join('/').toStdString();
    d.Key(Qt::Key_Escape);
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows(kDropDown).isEmpty(); }));
    EXPECT_TRUE(d.CellText(VesselCell("MV")).isEmpty()) << d.CellText(VesselCell("MV")).toStdString();

    // That window closed, the first one's list still opens under its cell.
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));
    ASSERT_TRUE(d.ClickCell(VesselCell("MV")));
    d.Type(QStringLiteral("sea b"));
    const QStringList breeze{QStringLiteral("> SEA BREEZE | 58,000")};
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows(kDropDown) == breeze; }))
        << d.ViewRows(kDropDown).join('/').toStdString();
    d.Key(Qt::Key_Escape);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(VesselCell("MV")) == QStringLiteral("SEA CHARM"); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
