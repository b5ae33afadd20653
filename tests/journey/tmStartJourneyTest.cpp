// The first start of the program as a new user meets it, and signing out; a start
// whose settings file cannot be read stops and says which file and why.

#include "platform/tmPlatformPaths.h"
#include "tmJourneyFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

using SettingsFileJourney = JourneyTest;

// A folder where the user's settings file stands: nothing the user gives could be
// kept, so after the agreement (which cannot be remembered either) the start stops
// with the launch-failure message naming the file, and the folder stays as it was.
TEST_F(SettingsFileJourney, ASettingsFileThatCannotBeReadStopsTheStartNamingIt) {
  const QString hive = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry) + "/HKEY_CURRENT_USER.ini";
  ASSERT_TRUE(!QFileInfo::exists(hive) || QFile::remove(hive));
  ASSERT_TRUE(QDir().mkpath(hive));
  Run([&hive](TDriver& d) {
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("End User License Agreement"))) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("I accept the agreement")));
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Cannot load session."))) << d.ModalBox().toStdString();
    const QString text = d.ModalText();
    EXPECT_TRUE(text.contains("Failed to launch Mavrel Tallymar.")) << text.toStdString();
    EXPECT_TRUE(text.contains("The settings file " + hive + " cannot be read (it is a folder, not a file).")) << text.toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("Ok"))) << d.ModalButtons().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.WorkbookWindowCount(), 0);
  });
  EXPECT_TRUE(ProgramEnded());
  EXPECT_TRUE(QFileInfo(hive).isDir());
  EXPECT_TRUE(QDir(hive).isEmpty());
}

}  // namespace
}  // namespace tmjourney
