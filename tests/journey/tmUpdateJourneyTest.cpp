// A program update as a user meets it: the double offers a release of one file (the
// program's agreement file at build 3219); after the sign-in the silent check finds it
// and the update window offers it; later Help > Check For Updates offers it again, the
// user updates, the download finishes and is verified, and " Install Now" closes the
// workbook window, starts the updater program with its five arguments and ends the
// program. (The updater program itself runs in the updatecore tests.) A damaged journal
// of an earlier update (or a FIFO in its place) is set aside at the start and told once;
// a failed installation whose file the updater could not put back is told in one true
// box.

#include "common/system/mvRegUtils.h"
#include "shell/update/mvUpdater.h"
#include "tmJourneyFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tmjourney {
namespace {

// Other people's programs named "tallymar" may run on this machine; the journey's
// program counts as the only one.
int OnlyThisProgram(const QString&) { return 1; }

class UpdateJourney : public JourneyTest {
 protected:
  // A returning user who downloads updates only when asked, and the double's demo
  // release (as TALLYMAR_UPDATE_DEMO serves it): the program's agreement file at
  // build 3219.
  void DemoRelease() {
    ReturningUser();
    mvRegUtils::RegWriteBool(QStringLiteral("Software\\Mavrel\\Tallymar"), QStringLiteral("AutoDownloadProduct"),
                             false);
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/end_user_license_agreement.rtf",
                            release_.filePath("end_user_license_agreement.rtf")));
    ServeRelease(release_.path(), 3219);
  }
  // Signs in, updates from the window the check after the sign-in shows, runs
  // ABeforeInstall once the download is finished and verified, and clicks " Install
  // Now": the program ends, and what it started the updater program with is returned.
  QStringList UpdateAndInstallNow(const std::function<void()>& ABeforeInstall) {
    const TmvUpdater::TProcessCounter previousCounter = TmvUpdater::SetProcessCounter(&OnlyThisProgram);
    const QString title = QStringLiteral("Software Update");
    QStringList started;
    Run([&](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForWindow(title)) << d.WindowTitles().join('|').toStdString();
      ASSERT_TRUE(d.Eventually([&] { return d.WindowText(title).contains("Update Avaliable"); }));
      ASSERT_TRUE(d.ClickInWindow(title, "Update"));
      ASSERT_TRUE(d.Eventually([&] { return d.WindowText(title).contains("Update Download Finished"); }))
          << d.WindowTitles().join('|').toStdString();
      ABeforeInstall();
      ASSERT_TRUE(d.ClickInWindow(title, "Install Now"));
      ASSERT_TRUE(d.Eventually([&] { return !d.DesktopStarted().isEmpty(); }));
      started = d.DesktopStarted().constFirst();
      EXPECT_TRUE(d.Eventually([&] { return ProgramEnded(); }));
    });
    TmvUpdater::SetProcessCounter(previousCounter);
    return started;
  }
  // The updater program as the program started it (AStarted), run from the program
  // folder AProgram (the build's own folder stays as it is), with AEnvironment added.
  int RunUpdaterIn(const QString& AProgram, const QStringList& AStarted,
                   const QMap<QString, QString>& AEnvironment = {}) {
    if (AStarted.size() != 6 || !QFile::copy(AStarted[0], QDir(AProgram).filePath("updater"))) return -1;
    QProcess updater;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = AEnvironment.cbegin(); it != AEnvironment.cend(); ++it) environment.insert(it.key(), it.value());
    updater.setProcessEnvironment(environment);
    updater.start(QDir(AProgram).filePath("updater"), AStarted.mid(1));
    if (!updater.waitForFinished(90000)) return -1;
    updaterOutput_ = QString::fromLocal8Bit(updater.readAllStandardError());
    return updater.exitCode();
  }

  // Starts the program: the first thing it shows is one box (with AWaitFor in it)
  // whose text is AText, and after Ok the sign-in comes next.
  void RunAndExpectOneBox(const QString& AWaitFor, const QString& AText) {
    Run([&](TDriver& d) {
      ASSERT_TRUE(d.WaitForModal(AWaitFor)) << d.ModalText().toStdString();
      EXPECT_EQ(d.ModalText(), AText);
      ASSERT_TRUE(d.Click("Ok")) << d.ModalButtons().join(QLatin1Char('|')).toStdString();
      ASSERT_TRUE(d.WaitForModal("Sign In")) << d.ModalText().toStdString();
      EXPECT_TRUE(SignIn(d));
    });
  }

  QTemporaryDir release_;
  QString updaterOutput_;
};

TEST_F(UpdateJourney, CheckForUpdatesDownloadsTheReleaseAndHandsItToTheUpdater) {
  DemoRelease();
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

// The demo release (as TALLYMAR_UPDATE_DEMO serves it) downloaded and verified; then
// the downloaded file is damaged before " Install Now". The updater program refuses
// it, and the program, started again, says that the update was not installed.
TEST_F(UpdateJourney, ADamagedDownloadIsNotInstalledAndTheNextStartSaysSo) {
  DemoRelease();
  const QString downloaded =
      HomePath() + "/AppData/Roaming/Mavrel/updates/TY/end_user_license_agreement.rtf";
  const QStringList started = UpdateAndInstallNow([&] {
    // The downloaded file is damaged: same size, other bytes.
    QFile file(downloaded);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    ASSERT_GT(size, 0);
    file.write(QByteArray(int(size), 'x'));
  });
  ASSERT_EQ(started.size(), 6);

  // The updater program, run as the program started it, from a scratch program folder:
  // it refuses the damaged download.
  QTemporaryDir program;
  EXPECT_EQ(RunUpdaterIn(program.path(), started), 1) << updaterOutput_.toStdString();
  EXPECT_TRUE(QFileInfo::exists(HomePath() + "/AppData/Roaming/Mavrel/updates/updaterTY.outcome"));

  // Started again, the program says so before the sign-in.
  Run([&](TDriver& d) {
    ASSERT_TRUE(d.WaitForModal("was not installed")) << d.ModalText().toStdString();
    const QString text = d.ModalText();
    EXPECT_TRUE(text.contains("The update \"Tallymar build 3219 (service double)\" of Tallymar was not installed"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("end_user_license_agreement.rtf has the wrong size or checksum")) << text.toStdString();
    EXPECT_TRUE(text.contains("Not installed: end_user_license_agreement.rtf.")) << text.toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalButtons().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(SignIn(d));
  });
  // Told once.
  EXPECT_FALSE(QFileInfo::exists(HomePath() + "/AppData/Roaming/Mavrel/updates/updaterTY.outcome"));
}

// A program folder in which an earlier update left a journal that cannot be read (cut
// short and garbled, as a damaged disk leaves it, or a FIFO made in its place, which
// would make the start wait for ever): the start sets it aside and says so in one
// sentence; the next start says nothing of it.
TEST_F(UpdateJourney, ADamagedJournalIsSetAsideAndToldOnce) {
  ReturningUser();
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a garbled journal");
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ProgramFolder = program.path();
    const QString journal = program.filePath("updaterTY.journal");
    const QByteArray damaged("tallymar-update-journal 2\n\xff\xfe\x01garbled\t\x80");
    if (fifo) {
      ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    } else {
      QFile file(journal);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(damaged);
    }
    const QString aside = program.filePath("updaterTY.journal-damaged");
    const QString sentence =
        "The journal of an earlier update of Tallymar could not be read; it has been set aside as \"" + aside +
        "\", and the files of Tallymar were left as they were.";

    // The sentence is the only box.
    RunAndExpectOneBox("could not be read", sentence);
    EXPECT_FALSE(QFileInfo::exists(journal));
    if (fifo) {
      struct stat info {};
      ASSERT_EQ(::lstat(QFile::encodeName(aside).constData(), &info), 0);
      EXPECT_TRUE(S_ISFIFO(info.st_mode));
    } else {
      QFile setAside(aside);
      ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
      EXPECT_EQ(setAside.readAll(), damaged);
    }

    // Started again: the sign-in is the first thing the user meets.
    Run([&](TDriver& d) {
      ASSERT_TRUE(d.WaitForModal("Sign In")) << d.ModalText().toStdString();
      EXPECT_FALSE(d.ModalText().contains("journal")) << d.ModalText().toStdString();
      EXPECT_TRUE(SignIn(d));
    });
  }
}

// The demo release downloaded and verified, then installed from a program folder that
// holds the program's agreement file at its old build: the installation fails on the
// installed list (a folder stands where its backup would go), and the agreement file,
// already replaced, cannot be put back by the updater. Started again, the program puts
// it back and says so in one box whose every sentence holds.
TEST_F(UpdateJourney, AFailedInstallationWhoseFileCouldNotBePutBackIsToldTrulyInOneBox) {
  DemoRelease();
  const QStringList started = UpdateAndInstallNow([] {});
  ASSERT_EQ(started.size(), 6);

  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  const QString agreement = program.filePath("end_user_license_agreement.rtf");
  for (const QString& path : {agreement, program.filePath("updaterTY.dat")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as installed before");
  }
  ASSERT_TRUE(QDir().mkpath(program.filePath("updaterTY.dat.tmold/inside")));
  EXPECT_EQ(RunUpdaterIn(program.path(), started,
                         {{"TALLYMAR_UPDATER_FAIL_PUT_BACK", "end_user_license_agreement.rtf"}}),
            1)
      << updaterOutput_.toStdString();
  {
    // The updater left the new agreement file and its journal.
    QFile file(agreement);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), "as installed before");
    EXPECT_TRUE(QFileInfo::exists(program.filePath("updaterTY.journal")));
  }

  ProgramFolder = program.path();
  const QString list = program.filePath("updaterTY.dat");
  const QString told = "The update \"Tallymar build 3219 (service double)\" of Tallymar was not installed: " + list +
                       " cannot be replaced: no backup of it can be made as " + list + ".tmold.\n"
                       "Not installed: end_user_license_agreement.rtf.\n"
                       "Put back at this start: end_user_license_agreement.rtf.\n"
                       "Every file of Tallymar is as it was before the update.";
  RunAndExpectOneBox("was not installed", told);
  QFile file(agreement);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "as installed before");
  EXPECT_FALSE(QFileInfo::exists(program.filePath("updaterTY.journal")));
  EXPECT_FALSE(QFileInfo::exists(agreement + ".tmold"));
}

}  // namespace
}  // namespace tmjourney
