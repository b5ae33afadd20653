// The first start of the program as a new user meets it, and signing out.

#include "tmJourneyFixture.h"

#include <thread>

namespace tmjourney {
namespace {

using StartJourney = JourneyTest;

TEST_F(StartJourney, FirstStartAcceptsTheAgreementSignsInAndStaysUp) {
  Run([this](TDriver& d) {
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("End User License Agreement"))) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("I accept the agreement")));
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    // An administrator is told once that the file type is registered.
    if (d.WaitForModal(QStringLiteral("registering new file format"), 5000)) {
      EXPECT_TRUE(d.Click(QStringLiteral("Ok")));
    }
    // No personal information yet: the options open on that page, once.
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Options"))) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.ModalCurrentTab(), "Personal Information");
    EXPECT_EQ(d.ModalTabs(), (QStringList{"General", "Personal Information", "Navigation", "Canal", "Network"}));
    // The first field of the page has the focus: what the user types at once lands there.
    d.Type(QStringLiteral("Chartering"));
    EXPECT_EQ(d.FieldText(QStringLiteral("mvcxteDepartment")), "Chartering");
    ASSERT_TRUE(d.ClickField(QStringLiteral("mvcxteName")));
    d.Type(QStringLiteral("Hana Weber"));
    d.Key(Qt::Key_Return);
    EXPECT_EQ(d.FieldText(QStringLiteral("mvcxteName")), "Hana Weber");
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    ASSERT_TRUE(SignIn(d)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    // The new sheet's navigation formula, the options' great circle, in panel 3.
    EXPECT_EQ(d.StatusPanelText(3), "Great Circle Line");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_FALSE(ProgramEnded());
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_FALSE(d.HasWindow(QStringLiteral("Options")));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
