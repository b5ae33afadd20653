// A program update as a user meets it: the double offers a release of one file (the
// program's agreement file at build 3219); after the sign-in the silent check finds it
// and the update window offers it; later Help > Check For Updates offers it again, the
// user updates, the download finishes and is verified, and " Install Now" closes the
// workbook window, starts the updater program with its five arguments and ends the
// program. (The updater program itself runs in the updatecore tests.)

#include "common/system/mvRegUtils.h"
#include "shell/update/mvUpdater.h"
#include "tmJourneyFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tmjourney {
namespace {

using UpdateJourney = JourneyTest;

// Other people's programs named "tallymar" may run on this machine; the journey's
// program counts as the only one.
int OnlyThisProgram(const QString&) { return 1; }

TEST_F(UpdateJourney, CheckForUpdatesDownloadsTheReleaseAndHandsItToTheUpdater) {
  ReturningUser();
  // A user who downloads updates only when asked.
  mvRegUtils::RegWriteBool(QStringLiteral("Software\\Mavrel\\Tallymar"), QStringLiteral("AutoDownloadProduct"), false);
  QTemporaryDir release;
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/end_user_license_agreement.rtf",
                          release.filePath("end_user_license_agreement.rtf")));
  ServeRelease(release.path(), 3219);
  const TmvUpdater::TProcessCounter previousCounter = TmvUpdater::SetProcessCounter(&OnlyThisProgram);
  const QString title = QStringLiteral("Software Update");

  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    // The check after the sign-in found the release.
    ASSERT_TRUE(d.WaitForWindow(title)) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WindowText(title).contains("Update Avaliable"));
    EXPECT_TRUE(d.WindowText(title).contains("An update for Tallymar is avaliable:"));
    EXPECT_TRUE(d.WindowText(title).contains("Tallymar build 3219 (service double)"));
    ASSERT_TRUE(d.ClickInWindow(title, "Later"));
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(title); }));

    // Later the user asks for it.
    ASSERT_TRUE(d.Menu("Help", "Check For Updates"));
    ASSERT_TRUE(d.WaitForWindow(title));
    ASSERT_TRUE(d.Eventually([&] { return d.WindowText(title).contains("Update Avaliable"); }));
    ASSERT_TRUE(d.ClickInWindow(title, "Update"));
    // The download runs with the window hidden; then the finished page shows.
    ASSERT_TRUE(d.Eventually([&] { return d.WindowText(title).contains("Update Download Finished"); }))
        << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WindowText(title).contains("The update was successfully downloaded and verified."));
    EXPECT_TRUE(d.HasWindow("Mavrel Updater"));  // the alert of the completed update
    EXPECT_TRUE(d.WindowText("Mavrel Updater").contains("Tallymar update has been completed."));

    ASSERT_TRUE(d.ClickInWindow(title, "Install Now"));
    ASSERT_TRUE(d.Eventually([&] { return !d.DesktopStarted().isEmpty(); }));
    const QStringList started = d.DesktopStarted().constFirst();
    EXPECT_EQ(started, (QStringList{QDir(QCoreApplication::applicationDirPath()).filePath("updater"), "Tallymar",
                                    "tallymar", "\\s", "TY", "Software\\Mavrel\\Tallymar"}));
    EXPECT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 0; }));
    EXPECT_TRUE(d.Eventually([&] { return ProgramEnded(); }));
  });
  TmvUpdater::SetProcessCounter(previousCounter);
  EXPECT_TRUE(ProgramEnded());
  // The verified download waits for the updater program in the home.
  const QString downloads = HomePath() + "/AppData/Roaming/Mavrel/updates/TY/";
  EXPECT_TRUE(QFileInfo::exists(downloads + "end_user_license_agreement.rtf"));
  EXPECT_TRUE(QFileInfo::exists(downloads + "updaterTY.dat"));
}

}  // namespace
}  // namespace tmjourney
