// The online service as a user meets it: the network test of the options, Get
// Distance while the service is down, and signing out and in again.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using ServiceJourney = JourneyTest;

// A new sheet's port rotation with two ports the port table knows.
void TypeTwoPorts(TDriver& d) {
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "ROTTERDAM"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "SANTOS"));
}

TEST_F(ServiceJourney, OptionsOpenOnTheNetworkPageAndItsTestShowsTheResult) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.Menu("Tools", "Options"));
    ASSERT_TRUE(d.WaitForModal("Options"));
    // Every page is offered; the dialog opens on the page shown last, at
    // first General. The test belongs to the Network page.
    EXPECT_EQ(d.ModalCurrentTab(), "General");
    EXPECT_EQ(d.ModalTabs(), (QStringList{"General", "Personal Information", "Navigation", "Canal", "Network"}));
    EXPECT_FALSE(d.Click("Test"));
    ASSERT_TRUE(d.ClickTab("Network"));
    ASSERT_TRUE(d.Click("Test"));
    ASSERT_TRUE(d.WaitForModal("Success.")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Click("Ok")) << d.ModalButtons().join('|').toStdString();
    ASSERT_TRUE(d.WaitForModal("Options"));
    EXPECT_TRUE(d.Click("Cancel"));
    EXPECT_TRUE(d.WaitForNoModal());
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(ServiceJourney, GetDistanceWithTheServiceDownShowsTheReasonThenTheNetworkOptions) {
  ReturningUser();
  Run([this](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    TypeTwoPorts(d);
    StopDouble();
    d.Key(Qt::Key_F9);
    // The check's reason comes first, as an error box ...
    ASSERT_TRUE(d.WaitForModal("firewall", 60000) || d.ModalText().contains("updating"))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QString reason = d.ModalText();
    EXPECT_TRUE(reason.contains("firewall") || reason.contains("updating")) << reason.toStdString();
    EXPECT_FALSE(d.HasWindow("Options"));
    ASSERT_TRUE(d.Click("Ok")) << d.ModalButtons().join('|').toStdString();
    // ... then the option dialog on its network page.
    ASSERT_TRUE(d.WaitForModal("Options")) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.ModalCurrentTab(), "Network");
    EXPECT_TRUE(d.Click("Cancel"));
    // The distances stay as they were; the program goes on.
    EXPECT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(d.CellText({"PortRotationView", "Distance", 2}), "");
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(ServiceJourney, PortUpdateSaysHowItEnded) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // The development service serves no port table: the download is refused and
    // the user is told so, with the address to write to.
    ASSERT_TRUE(d.Menu("Tools", "Port Update"));
    ASSERT_TRUE(d.WaitForModal("Port update failed.", 60000)) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Please try later or contact us(")) << d.ModalText().toStdString();
    EXPECT_FALSE(d.HasWindow("Port list downloading..."));
    ASSERT_TRUE(d.Click("Ok"));
    EXPECT_TRUE(d.WaitForNoModal());
    // The port table in use is the one the program started with.
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "ROTTERDAM"));
    EXPECT_EQ(d.CellText({"PortRotationView", "PortName", 1}), "ROTTERDAM (NL) [+01:00]");
  });
}

TEST_F(ServiceJourney, SignOutAsksToSignInAgainAndClosingThatDialogEndsTheProgram) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(d.WorkbookTitle().contains("Signed In")) << d.WorkbookTitle().toStdString();
    ASSERT_TRUE(d.Menu("File", "Sign Out"));
    // Signed out: the sign-in dialog again, over the window that stays.
    ASSERT_TRUE(d.WaitForModal("Sign In"));
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    // Signing in again keeps the window.
    ASSERT_TRUE(SignIn(d, "hana@charterer.example", "Passage-2026"));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_TRUE(d.WorkbookTitle().contains("Signed In")) << d.WorkbookTitle().toStdString();
    // Signed out once more, and the dialog closed without signing in: the
    // windows close and the program ends.
    ASSERT_TRUE(d.Menu("File", "Sign Out"));
    ASSERT_TRUE(d.WaitForModal("Sign In"));
    ASSERT_TRUE(d.Click("Cancel"));
    EXPECT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 0; }));
  });
  EXPECT_TRUE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
