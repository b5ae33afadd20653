// The options and the route options as a user meets them: the five pages of
// Options, a canal margin changed and found again at the next opening, the
// General page's question before the hire box and its choices that the open
// and the next new workbook take; and
// the navigation window of status panel 3, whose rhumb line goes to the sheet
// and to a new distance request.

#include "tmJourneyFixture.h"

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using OptionsJourney = JourneyTest;

TEST_F(OptionsJourney, ACanalMarginChangedInOptionsIsKeptAndShownAgain) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    EXPECT_EQ(d.ModalTabs(), (QStringList{"General", "Personal Information", "Navigation", "Canal", "Network"}));
    ASSERT_TRUE(d.ClickTab("Canal"));
    EXPECT_EQ(d.ModalCurrentTab(), "Canal");
    // The stored default: 5 hours.
    EXPECT_EQ(d.FieldText("mvcxceSuezMargin"), "5.0");
    ASSERT_TRUE(d.ClickField("mvcxceSuezMargin"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("7.5");
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    // The next opening starts on the page shown last, with the new margin. The
    // command list takes a command run again within 300 ms of its last run as
    // the same press, so the user comes back a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options")) << d.ModalTitle().toStdString() << " / " << d.WindowTitles().join("|").toStdString() << " / " << d.StatusPanelText(3).toStdString();
    EXPECT_EQ(d.ModalCurrentTab(), "Canal");
    EXPECT_EQ(d.FieldText("mvcxceSuezMargin"), "7.5");
    EXPECT_EQ(d.FieldText("mvcxcePanamaMargin"), "21.0");
    // The personal information of this user is there too.
    ASSERT_TRUE(d.ClickTab("Personal Information"));
    EXPECT_EQ(d.FieldText("mvcxteName"), "Hana Weber");
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal());
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(OptionsJourney, TheGeneralPageAsksBeforeTheHireBoxAndItsChoicesReachTheWorkbooks) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.SheetTabCount(), 3);
    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    EXPECT_EQ(d.ModalCurrentTab(), "General");

    // The hire box asks first; No keeps the dialog open with the box off.
    const QString hire = QStringLiteral("Delete all Hire / CEV / ILOHC from Vessel Manager.");
    ASSERT_TRUE(d.Click(hire));
    EXPECT_EQ(d.CheckState(hire), "checked");
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForModal("Will you continue to delete?")) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    EXPECT_EQ(d.CheckState(hire), "unchecked");

    // One sheet in a new workbook, counted in hours.
    ASSERT_TRUE(d.ClickField("cxseSheetCount"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("1");
    ASSERT_TRUE(d.ClickField("cxcbTimeType"));
    d.Key(Qt::Key_Down);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    // The open workbook keeps its sheets but counts in hours at once; the
    // next new one takes both.
    EXPECT_EQ(d.SheetTabCount(), 3);
    EXPECT_TRUE(d.Eventually([&] { return d.CheckState("Hours") == "checked"; })) << d.CheckState("Hours").toStdString();
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    EXPECT_TRUE(d.Eventually([&] { return d.SheetTabCount() == 1; })) << d.SheetTabCount();
    EXPECT_EQ(d.CheckState("Hours"), "checked");
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(OptionsJourney, TheNavigationWindowsRhumbLineReachesTheSheetAndANewDistanceRequest) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Busan"));
    EXPECT_EQ(d.CellText({"PortRotationView", "Distance", 2}), "");
    EXPECT_EQ(d.StatusPanelText(3), "Great Circle Line");

    // Panel 3 opens the window above it; rhumb line every 40 miles, OK.
    ASSERT_TRUE(d.ClickStatusPanel(3));
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmNavigationOptionForm"); }));
    ASSERT_TRUE(d.Click("Rhumbline points in every"));
    ASSERT_TRUE(d.ClickField("edInterval"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("40");
    ASSERT_TRUE(d.Click("OK"));

    // The sheet takes the formula and the automatic Get Distance asks the
    // double again: the legs have their distances now.
    EXPECT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 2}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(d.StatusPanelText(3).startsWith("Rhumbline")) << d.StatusPanelText(3).toStdString();
    EXPECT_TRUE(d.StatusPanelText(3).contains("40")) << d.StatusPanelText(3).toStdString();
    EXPECT_FALSE(d.HasWidget("tmNavigationOptionForm"));

    // A second click opens it again on the sheet's formula; a third closes it.
    ASSERT_TRUE(d.ClickStatusPanel(3));
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmNavigationOptionForm"); }));
    EXPECT_EQ(d.FieldText("edInterval"), "40");
    // The window's commands take one click in 300 ms; a user's next click comes later.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.ClickStatusPanel(3));
    EXPECT_TRUE(d.Eventually([&] { return !d.HasWidget("tmNavigationOptionForm"); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
