// The updater's window and alerts: the texts made from the release title, every page
// and the alert at their designed sizes, Escape on the update-available page, and
// " Install Now": the warning when the program runs more than once, a window whose
// save question is cancelled, and the hand-over to the updater program through the
// main form's close sequence and the finish sequence.

#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "shell/update/mvUpdaterAlert.h"
#include "shell/update/mvUpdaterTexts.h"
#include "../tmFakeWorkbookWindow.h"
#include "../tmShellTestSupport.h"
#include "../tmStandInShellModules.h"
#include "tmUITestSupport.h"
#include "tmUpdaterRig.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

using tmupdatetest::TurnUntil;
using TPage = TUpdaterForm::TPage;

TEST(UpdaterTexts, TheTitleGivesTheLabelsAndTheAlertsTheirTexts) {
  const QString title = QStringLiteral("Tallymar 3.2.1.9 - 2024-05-01");
  const mvUpdaterTexts::TTitleParts parts = mvUpdaterTexts::SplitTitle(title);
  EXPECT_EQ(parts.UpdateTitle, "Tallymar 3.2.1.9 ");
  EXPECT_EQ(parts.Date, "2024-05-01");
  EXPECT_EQ(mvUpdaterTexts::SplitTitle("New Version").UpdateTitle, "New Version");
  EXPECT_EQ(mvUpdaterTexts::SplitTitle("New Version").Date, "");
  EXPECT_EQ(mvUpdaterTexts::DownloadTitle(title), "Downloading Tallymar 3.2.1.9 - 2024-05-01...");
  // 50 of 200 is 25 %; no maximum is 0 %; 1 of 3 rounds to 33 %, 2 of 3 to 67 %.
  EXPECT_EQ(mvUpdaterTexts::ProgressAlertText(50, 200, title),
            "Processing update.\n(25 % Downloaded)\nTallymar 3.2.1.9 - 2024-05-01");
  EXPECT_EQ(mvUpdaterTexts::ProgressAlertText(50, 0, title),
            "Processing update.\n(0 % Downloaded)\nTallymar 3.2.1.9 - 2024-05-01");
  EXPECT_EQ(mvUpdaterTexts::Percent(1, 3), 33);
  EXPECT_EQ(mvUpdaterTexts::Percent(2, 3), 67);

  TUpdaterForm form;
  form.SetProductName("Tallymar");
  form.SetTitle(title);
  EXPECT_EQ(form.UpdateTitleLabel()->text(), "Tallymar 3.2.1.9 ");
  EXPECT_EQ(form.DateLabel()->text(), "2024-05-01");
  EXPECT_EQ(form.InstallTitleLabel()->text(), "Tallymar 3.2.1.9 ");
  EXPECT_EQ(form.DownloadTitleLabel()->text(), "Downloading Tallymar 3.2.1.9 - 2024-05-01...");
  // The date's right edge lies 15 pixels left of the update title's.
  EXPECT_EQ(form.DateLabel()->geometry().right(), form.UpdateTitleLabel()->geometry().right() - 15);
  // A title too wide for the window gets the small font.
  const int large = form.UpdateTitleLabel()->font().pointSize();
  form.SetTitle(QString(60, u'W') + " - 2024-05-01");
  EXPECT_EQ(form.UpdateTitleLabel()->font().pointSize(), 10);
  EXPECT_GT(large, 10);
}

TEST(UpdaterWindow, EveryPageAndTheAlertShowWholeAtTheirSizes) {
  TUpdaterForm form;
  form.SetProductName("Tallymar");
  form.SetTitle("Tallymar 3.2.1.9 - 2024-05-01");
  form.SetProgress(50, 200);
  form.show();
  const struct {
    TPage page;
    const char* name;
    QStringList buttons;
  } pages[] = {
      {TPage::Checking, "checking", {"< &Back", "&Next >", "&Cancel"}},
      {TPage::NoUpdatesFound, "noupdates", {"< &Back", "&Finish"}},
      {TPage::UpdateAvaliable, "available", {"Later", "&Update", "&Full Version"}},
      {TPage::Downloading, "downloading", {"&Hide", "< &Back", "&Next >"}},
      {TPage::Downloaded, "downloaded", {" Install Now", "L&ater"}},
      {TPage::UpdateFailed, "failed", {"< &Back", "&Close"}},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    form.ShowPage(p.page);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(TUpdaterForm::kWidth, TUpdaterForm::kHeight));
    EXPECT_EQ(form.windowTitle(), "Software Update");
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, QStringLiteral("updater-") + p.name));
    QStringList shown;
    QStringList texts;
    for (QPushButton* button : form.findChildren<QPushButton*>())
      if (button->isVisible()) shown << button->text();
    for (QLabel* label : form.findChildren<QLabel*>())
      if (label->isVisible()) texts << label->text();
    EXPECT_EQ(shown, p.buttons);
    // No text still names the macro, and none is empty.
    for (const QString& text : texts) {
      EXPECT_FALSE(text.contains("$PRODUCT_NAME")) << text.toStdString();
      EXPECT_FALSE(text.isEmpty());
    }
  }
  form.ShowPage(TPage::UpdateFailed);
  const QString failed = [&] {
    QStringList all;
    for (QLabel* label : form.findChildren<QLabel*>())
      if (label->isVisible()) all << label->text();
    return all.join('\n');
  }();
  EXPECT_TRUE(failed.contains("The update has been failed.         Please install a full version with this link."));
  EXPECT_TRUE(failed.contains("Please close current software during installing."));

  TmvUpdaterAlert alert;
  alert.ShowText(mvUpdaterTexts::ProgressAlertText(50, 200, "Tallymar 3.2.1.9 - 2024-05-01"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(alert.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(alert.CaptionLabel()->text(), "Mavrel Updater");
  tmuitest::ExpectNoClippedText(alert);
  EXPECT_TRUE(tmuitest::RenderWindow(alert, QStringLiteral("updater-alert")));
  // At the bottom right of the work area.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(alert.frameGeometry().right(), area.right());
  EXPECT_LE(alert.frameGeometry().bottom(), area.bottom());
  EXPECT_GT(alert.x(), area.center().x());
  EXPECT_GT(alert.y(), area.center().y());
}

TEST(UpdaterWindow, EscapeOnTheUpdateAvailableButtonsClosesTheWindow) {
  TUpdaterForm form;
  form.ShowPage(TPage::UpdateAvaliable);
  for (const char* name : {"AvailableLater", "AvailableUpdate", "AvailableFullVersion"}) {
    SCOPED_TRACE(name);
    form.show();
    QPushButton* button = form.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
  // Elsewhere Escape does not close it; a close request only hides it.
  form.show();
  form.ShowPage(TPage::Downloaded);
  QTest::keyClick(form.InstallNowButton(), Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  form.close();
  EXPECT_FALSE(form.isVisible());
}

// --- " Install Now" ----------------------------------------------------------------------

using UpdaterForcedInstaller = tmupdatetest::UpdaterRig;

TEST_F(UpdaterForcedInstaller, TheInstallerIsDownloadedVerifiedAndStartedAsTheUsersProgram) {
  const QByteArray setup(900, 's');
  peer_.Serve("Setup.bin", setup);
  peer_.DefaultBody.replace("<update uid=\"3219\">",
                            QStringLiteral("<update uid=\"3219\" forceUpdate=\"true\" path=\"%1\" name=\"Setup.bin\" "
                                           "size=\"900\" checksum=\"%2\">")
                                .arg(peer_.FileURL("Setup.bin"))
                                .arg(tmupdatetest::Crc32Of(setup)));
  int closes = 0;
  int finishes = 0;
  updater_->CloseAllWindows = [&closes] { return ++closes > 0; };
  updater_->FinishProgram = [&finishes] { ++finishes; };
  // The links of the window open in the browser.
  CheckAndShow();
  Form().findChild<QPushButton*>("AvailableFullVersion")->click();
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0].toString(), "https://download.example/ftp/MavrelTallymar.exe");

  updater_->UpdateButtonClick();
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
  EXPECT_EQ(peer_.Fetched(), QStringList{"Setup.bin"});
  EXPECT_EQ(updater_->UpdateMax(), 900);
  ASSERT_TRUE(FormShows(TPage::Downloaded));
  Form().InstallNowButton()->click();
  const QString installer = updater_->UpdateDir() + "Setup.bin";
  ASSERT_EQ(shell_.Starts.size(), 1);
  EXPECT_EQ(shell_.Starts[0].Program, installer);
  EXPECT_TRUE(shell_.Starts[0].Arguments.isEmpty());
  EXPECT_TRUE(QFile::permissions(installer) & QFile::ExeOwner);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(Form().InstallNowButton()->isEnabled());
  // Neither the updater program nor the program's end.
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(finishes, 0);

  // An installer already there and verified is offered at once.
  ASSERT_TRUE(updater_->UpdateCheck(false));
  tmupdatetest::WriteBytes(installer, setup);
  updater_->UpdateCheck(true);
  EXPECT_TRUE(FormShows(TPage::Downloaded));
  EXPECT_EQ(peer_.Fetched().size(), 1);
  EXPECT_FALSE(updater_->IsUpdating());
}

// The main form with workbook windows that report to it (a stand-in for the
// program's), and the updater's install handlers bound to it as the program binds them.
class UpdaterInstallNow : public tmupdatetest::UpdaterRig {
 protected:
  class Modules : public TtmStandInShellModules {
   public:
    explicit Modules(const TmvUpdater* AUpdater) : FUpdater(AUpdater) {}
    bool IsUpdating() override { return FUpdater->IsUpdating() || FUpdater->IsInstalling(); }

   private:
    const TmvUpdater* FUpdater;
  };

  void SetUp() override {
    UpdaterRig::SetUp();
    application_.OnEndLoop = [this] { ++loopEnds_; };
    ASSERT_TRUE(application_.DataModuleCreate());
    tmshelltest::SetAdministrator(*application_.SystemModel(), false);
    modules_ = std::make_unique<Modules>(updater_.get());
    mainForm_ = std::make_unique<TtmMainForm>(
        application_, *modules_, [this](std::unique_ptr<TtmDMWorkbook>, const TtmrWorkbookWindowEvents& AEvents) {
          windows_.push_back(std::make_unique<TtmFakeWorkbookWindow>(AEvents));
          return windows_.back().get();
        });
    for (int i = 0; i < 2; ++i) {
      ItmWorkbookWindow* window = nullptr;
      std::unique_ptr<TtmDMWorkbook> none;
      ASSERT_TRUE(mainForm_->CreateWorkbookForm(window, none));
    }
    updater_->CloseAllWindows = [this] {
      const bool closed = mainForm_->CloseAllWorkbookForms();
      trayAfterClose_ = mainForm_->TrayIcon()->isVisible();
      finishedAfterClose_ = application_.IsFinished();
      return closed;
    };
    updater_->FinishProgram = [this] { application_.Finish(); };
    Downloaded();
  }
  void TearDown() override {
    mainForm_.reset();
    UpdaterRig::TearDown();
  }

  QPushButton* InstallNow() const { return Form().InstallNowButton(); }

  TtmDMApplication application_{QStringList{"tallymar"}};
  std::unique_ptr<Modules> modules_;
  std::unique_ptr<TtmMainForm> mainForm_;
  std::vector<std::unique_ptr<TtmFakeWorkbookWindow>> windows_;
  int loopEnds_ = 0;
  bool trayAfterClose_ = false;
  bool finishedAfterClose_ = false;
};

TEST_F(UpdaterInstallNow, WithTheProgramRunningTwiceOnlyTheWarningShows) {
  // Two processes of this installation's program file (a program named as no other
  // one is), and two of a file of the same name in another folder, which do not
  // count: 2 of this installation, so the warning shows.
  QTemporaryDir bin;
  const QString name = QStringLiteral("tm-install-now-%1").arg(QCoreApplication::applicationPid());
  const QString installed = QDir(program_.path()).filePath(name);
  const QString elsewhere = bin.filePath(name);
  for (const QString& path : {installed, elsewhere}) {
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
  }
  QProcess processes[4];
  for (int i = 0; i < 4; ++i) processes[i].start(i < 2 ? installed : elsewhere, {"30"});
  for (QProcess& process : processes) ASSERT_TRUE(process.waitForStarted());
  TmvUpdater::SetProcessCounter(nullptr);  // the platform's count
  updater_->ExeFile = name;
  ASSERT_TRUE(TurnUntil([&] { return tmplatform::CountRunningProcesses(name) == 4; }, 5000));
  EXPECT_EQ(tmplatform::CountInstallationProcesses(installed), 2);

  InstallNow()->click();
  EXPECT_EQ(backend_.Shown, QStringList{"Another windows user is currently using \"Tallymar\".\nPlease close all of "
                                        "processing \"Tallymar\", and install it."});
  EXPECT_TRUE(shell_.Starts.isEmpty());
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  EXPECT_TRUE(InstallNow()->isEnabled());
  EXPECT_FALSE(application_.IsFinished());
  for (QProcess& process : processes) {
    process.kill();
    process.waitForFinished();
  }
}

TEST_F(UpdaterInstallNow, ProgramsOfTheSameNameElsewhereDoNotBlockTheInstallation) {
  // The user's own build and another installation, both named as this program.
  QTemporaryDir bin;
  const QString name = QStringLiteral("tm-install-elsewhere-%1").arg(QCoreApplication::applicationPid());
  QProcess processes[2];
  for (int i = 0; i < 2; ++i) {
    const QString path = QDir(bin.filePath(QString::number(i))).filePath(name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    processes[i].start(path, {"30"});
    ASSERT_TRUE(processes[i].waitForStarted());
  }
  TmvUpdater::SetProcessCounter(nullptr);
  updater_->ExeFile = name;
  ASSERT_TRUE(TurnUntil([&] { return tmplatform::CountRunningProcesses(name) == 2; }, 5000));

  InstallNow()->click();
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();
  ASSERT_EQ(shell_.Starts.size(), 1);
  EXPECT_EQ(shell_.Starts[0].Program, QDir(program_.path()).filePath("updater"));
  for (QProcess& process : processes) {
    process.kill();
    process.waitForFinished();
  }
}

TEST_F(UpdaterInstallNow, AWindowThatStaysOpenStartsNothing) {
  // The user cancels the first window's save question.
  windows_[0]->changed = true;
  windows_[0]->refuseClose = true;
  InstallNow()->click();
  EXPECT_EQ(windows_[0]->closeRequests, 1);
  EXPECT_TRUE(shell_.Starts.isEmpty());
  EXPECT_TRUE(InstallNow()->isEnabled());
  EXPECT_FALSE(updater_->IsInstalling());
  EXPECT_FALSE(application_.IsFinished());
  EXPECT_TRUE(Form().isVisible());
}

TEST_F(UpdaterInstallNow, WithEveryWindowClosedTheUpdaterStartsAndTheProgramFinishes) {
  windows_[1]->changed = true;  // asked first; the user saves
  InstallNow()->click();
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 0);
  // The last window's close kept the program alive (in the tray), as during an update.
  EXPECT_TRUE(trayAfterClose_);
  EXPECT_FALSE(finishedAfterClose_);
  ASSERT_EQ(shell_.Starts.size(), 1);
  EXPECT_EQ(shell_.Starts[0].Program, QDir(program_.path()).filePath("updater"));
  EXPECT_EQ(shell_.Starts[0].Arguments,
            (QStringList{"Tallymar", "tallymar", "\\s", "TY", "Software\\Mavrel\\Tallymar"}));
  // Then the program ends through its finish sequence.
  EXPECT_TRUE(application_.IsFinished());
  EXPECT_EQ(loopEnds_, 1);
  EXPECT_EQ(application_.ExitCode(), 0);
  EXPECT_FALSE(updater_->IsUpdating());
  // The downloads stay for the updater program.
  EXPECT_EQ(Downloads(), (QStringList{"a", "b", "c", "updaterTY.dat"}));
}

}  // namespace
