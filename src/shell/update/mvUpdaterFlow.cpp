// The updater's window flow, its downloads and the hand-over to the updater program.
//
// ShowUpdateForm (from UpdateCheck with the window): the window is made when missing,
// centred in the work area, its texts and title labels filled, and it moves to the
// update-available page. When the downloaded list (or a ready forced installer) is
// there, the downloaded-page flow follows; else with AutoUpdate the "&Update" button
// acts; else the window shows. A new check starts a new run: the position is 0 again.
//
// "&Update": an update runs (the main form keeps the program in the tray meanwhile).
// Unless AutoUpdate, the window hides and the alert "<product> update has been
// started." tells it. Then the download starts (a ready forced installer goes to the
// downloaded-page flow at once).
//
// Downloaded-page flow: every marked release file must be in the download folder and
// every file there must have its size and CRC-32 (a wrong one is deleted, and with it
// the downloaded list); a forced installer must be ready. All right: the finished page;
// when this run downloaded something the window shows (without AutoUpdate after the
// alert "<product> update has been completed.", with it only when
// AutoUpdateAndShowInstall is set); when it downloaded nothing the window shows.
// Anything wrong: the failed page shows.
//
// " Install Now": with two or more processes that may be this installation (its
// program file, or one whose executable cannot be read and has its name: another
// user's) the warning
// says so and nothing else happens. A ready forced installer starts as a program of
// the user (no elevation). Otherwise every workbook window closes through its own
// close sequence while the program stays alive as during an update; when one stays
// open (its save question was cancelled) nothing starts and the button is enabled
// again. Then the updater program starts with the product name, the program's file
// name, ExeParameter, the product code and the registry key, and the program ends
// through its finish sequence (exit code 0), so that nothing unsaved is lost.

#include "shell/update/mvUpdater.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/widgets/mvURLMessages.h"
#include "platform/tmRegularFile.h"
#include "platform/tmShell.h"
#include "shell/update/core/mvUpdateFolders.h"
#include "shell/update/mvDownloaderUtils.h"
#include "shell/update/mvUpdaterAlert.h"
#include "shell/update/mvUpdaterDownload.h"
#include "shell/update/mvUpdaterForm.h"
#include "shell/update/mvUpdaterTexts.h"
#include "ui/tmPopup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <limits>

namespace {

const QString kUpdaterFlowSource = QStringLiteral("TmvUpdater");

int CountThisInstallation(const QString& AProgramPath) { return tmplatform::CountInstallationProcesses(AProgramPath); }

TmvUpdater::TProcessCounter gCountProcesses = CountThisInstallation;

// Puts the file at ASource onto ATarget in one rename, with the target's permissions
// (a copy beside the target first, so that another volume does no harm). The source
// goes once the target is replaced.
bool ReplaceWithDownload(const QString& ASource, const QString& ATarget) {
  const QString staged = ATarget + QStringLiteral(".tmnew");
  QFile::remove(staged);
  if (!tmplatform::CopyRegularFile(ASource, staged)) return false;
  QFile::setPermissions(staged, QFile::permissions(ATarget));
  if (!mvUpdateFolders::RenameOver(staged, ATarget)) {
    QFile::remove(staged);
    return false;
  }
  QFile::remove(ASource);
  return true;
}

// The transport's settings of a download: the user's network settings the updater's
// way, the time a transfer may take and the transfer-data limit.
TmvTransportOptions DownloadOptions(const TmvCommunicateInfo& ANetwork, qint64 ALimit) {
  TmvHttpTransport https;
  TmvDownloaderUtils::HTTPSNetworkSetting(https, ANetwork);
  TmvTransportOptions options = https.Options;
  options.TimeoutSeconds = TmvDownloadThread::kTransferTimeoutSeconds;
  options.MaxBytes = ALimit;
  return options;
}

}  // namespace

TmvUpdater::TProcessCounter TmvUpdater::SetProcessCounter(TProcessCounter ACounter) {
  TProcessCounter previous = gCountProcesses;
  gCountProcesses = ACounter ? ACounter : CountThisInstallation;
  return previous;
}

TUpdaterForm& TmvUpdater::EnsureForm() {
  if (FForm) return *FForm;
  FForm = std::make_unique<TUpdaterForm>();
  TUpdaterForm& form = *FForm;
  form.OnCancel = [this] { FForm->hide(); };
  form.OnHide = [this] { FForm->hide(); };
  form.OnLater = [this] { FForm->hide(); };
  form.OnFinish = [this] {
    ClearFileLists();
    FForm->hide();
  };
  form.OnUpdate = [this] { UpdateButtonClick(); };
  form.OnFullVersion = [this] { OpenFullVersion(); };
  form.OnDetails = [this] { OpenDetails(); };
  form.OnInstallNow = [this] { InstallNowClick(); };
  return form;
}

void TmvUpdater::ShowAlert(const QString& AText) {
  if (!FAlert) FAlert = std::make_unique<TmvUpdaterAlert>();
  FAlertShowsProgress = false;
  FAlert->ShowText(AText);
}

void TmvUpdater::ShowProgressAlert() {
  ShowAlert(mvUpdaterTexts::ProgressAlertText(FCounters->Position, FCounters->Maximum, FUpdateTitle));
  FAlertShowsProgress = true;
}

void TmvUpdater::UpdateProgressViews() {
  if (FForm) FForm->SetProgress(FCounters->Position, FCounters->Maximum);
  if (FAlert && FAlert->isVisible() && FAlertShowsProgress)
    FAlert->SetText(mvUpdaterTexts::ProgressAlertText(FCounters->Position, FCounters->Maximum, FUpdateTitle));
}

void TmvUpdater::GoDownloadingPage() { EnsureForm().ShowPage(TUpdaterForm::TPage::Downloading); }
void TmvUpdater::GoDownloadedPage() { EnsureForm().ShowPage(TUpdaterForm::TPage::Downloaded); }
void TmvUpdater::GoNoUpdatesFoundPage() { EnsureForm().ShowPage(TUpdaterForm::TPage::NoUpdatesFound); }
void TmvUpdater::GoUpdateAvaliablePage() { EnsureForm().ShowPage(TUpdaterForm::TPage::UpdateAvaliable); }
void TmvUpdater::GoUpdateFailedPage() { EnsureForm().ShowPage(TUpdaterForm::TPage::UpdateFailed); }

void TmvUpdater::ShowUpdateForm() {
  TUpdaterForm& form = EnsureForm();
  form.ShowPage(TUpdaterForm::TPage::Checking);
  form.CenterInWorkArea();
  form.SetProductName(ProductName);
  form.SetTitle(FUpdateTitle);
  // A new run: nothing downloaded in it yet.
  FCounters->Reset(0);
  form.SetProgress(0, 0);
  GoUpdateAvaliablePage();
  if (IsForcedInstallerReady()) {
    FIsUpdating = false;
    DownloadedPageFlow();
  } else if (QFileInfo::exists(DownloadedListPath())) {
    DownloadedPageFlow();
  } else if (AutoUpdate) {
    UpdateButtonClick();
  } else {
    form.ShowAndActivate();
  }
}

void TmvUpdater::UpdateButtonClick() {
  FIsUpdating = true;
  if (!AutoUpdate) {
    EnsureForm().hide();
    ShowAlert(mvUpdaterTexts::StartedAlertText(ProductName, FUpdateTitle));
  }
  if (FForce_Update && IsForcedInstallerReady()) {
    FIsUpdating = false;
    DownloadedPageFlow();
    return;
  }
  StartDownload();
}

void TmvUpdater::StartDownload() {
  if (!UpdaterProgramExists()) {
    ShowCorruptedInstallation();
    // No download runs: the program is not kept alive for one.
    FIsUpdating = false;
    return;
  }
  TmvDownloadJob job;
  job.Options = DownloadOptions(CommunicateInfo, TmvDownloadThread::kTransferLimit);
  qint64 maximum = 0;
  if (FForce_Update) {
    // The installer is bound by its declared size alone (a negative size admits
    // nothing).
    job.Options.MaxBytes = std::numeric_limits<qint64>::max();
    maximum = qMax(0, FForce_Size);
    job.Items << TmvDownloadItem{-1, FForce_Path, ForcedInstallerPath(), quint32(qMax(0, FForce_Size)),
                                 FForce_Checksum, false};
  } else {
    maximum = qint64(FTotalDownloadSize);
    for (qsizetype i = 0; i < FServerFiles.size(); ++i) {
      const TFileData& file = FServerFiles[i];
      if (!file.NeedUpdate || file.Downloaded) continue;
      job.Items << TmvDownloadItem{int(i), file.Path, DownloadPath(file), file.Size, file.Checksum, true};
    }
  }
  FCounters->Reset(maximum);
  GoDownloadingPage();
  UpdateProgressViews();
  FDownloadThread = std::make_unique<TmvDownloadThread>(job, FCounters, PostEnd(&TmvUpdater::DownloadEnded));
  FDownloadThread->Start();
  FProgressTimer.start();
}

std::function<void(const TmvDownloadOutcome&)> TmvUpdater::PostEnd(
    void (TmvUpdater::*AHandler)(int, const TmvDownloadOutcome&)) {
  const int run = FRun;
  return [this, run, AHandler](const TmvDownloadOutcome& AOutcome) {
    QMetaObject::invokeMethod(
        this, [this, run, AHandler, AOutcome] { (this->*AHandler)(run, AOutcome); }, Qt::QueuedConnection);
  };
}

void TmvUpdater::DownloadEnded(int ARun, const TmvDownloadOutcome& AOutcome) {
  if (ARun != FRun || FIsUpdateAborting || !FDownloadThread) return;
  FDownloadThread.reset();  // it has ended: this was its last act
  FProgressTimer.stop();
  UpdateProgressViews();
  if (AOutcome.Stopped) return;
  for (int index : AOutcome.Downloaded)
    if (index >= 0 && index < FServerFiles.size()) FServerFiles[index].Downloaded = true;
  if (AOutcome.Ok) {
    DownloadCompleted();
  } else {
    TtmLog::Warn(QStringLiteral("The download failed: ") + AOutcome.Error, kUpdaterFlowSource);
    DownloadFailed(QStringLiteral("Update Failed."));
  }
}

void TmvUpdater::DownloadCompleted() {
  if (FForce_Update) {
    if (QFileInfo::exists(ForcedInstallerPath())) {
      DownloadedPageFlow();
    } else {
      TtmPopup::Msg(QStringLiteral("Failed to update."), TMsgDlgType::mtError);
      EnsureForm().hide();
    }
  } else {
    if (!FResponseString.isEmpty()) {
      QFile::remove(DownloadedListPath());
      mvUpdateFileList::SaveFileListText(DownloadedListPath(), FResponseString);
    }
    DownloadedPageFlow();
  }
  FIsUpdating = false;
}

void TmvUpdater::DownloadFailed(const QString& ADescription) {
  FIsUpdating = false;
  TtmLog::Warn(ADescription, kUpdaterFlowSource);
  if (FIsUpdateAborting) return;
  GoUpdateFailedPage();
  EnsureForm().ShowAndActivate();
}

void TmvUpdater::DownloadedPageFlow() {
  bool allRight = VerifyDownloads();
  // A file the check marked must have arrived.
  for (const TFileData& file : FServerFiles) {
    if (!FForce_Update && file.NeedUpdate && !QFileInfo::exists(DownloadPath(file))) {
      AddLog(QStringLiteral("[Verify] Missing download: ") + DownloadPath(file));
      allRight = false;
    }
  }
  if (FForce_Update && !IsForcedInstallerReady()) {
    if (!ForcedInstallerPath().isEmpty()) QFile::remove(ForcedInstallerPath());
    allRight = false;
  }
  TUpdaterForm& form = EnsureForm();
  if (!allRight) {
    QFile::remove(DownloadedListPath());
    GoUpdateFailedPage();
    form.ShowAndActivate();
    return;
  }
  GoDownloadedPage();
  if (FCounters->Position == 0) {
    form.ShowAndActivate();
  } else if (!AutoUpdate) {
    ShowAlert(mvUpdaterTexts::CompletedAlertText(ProductName, FUpdateTitle));
    form.ShowAndActivate();
  } else if (AutoUpdateAndShowInstall) {
    form.ShowAndActivate();
  }
}

void TmvUpdater::OpenFullVersion() { mvURL::OpenURLInBrowser(FullVersionLink); }

void TmvUpdater::OpenDetails() {
  const QString page = FMoreInfoLink.isEmpty()
                           ? tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite)
                           : FMoreInfoLink;
  mvURL::OpenURLInBrowser(mvURL::BuildServiceURL(page, FProductCode, ProductBuild, MavrelUserID, QString(),
                                                 CommunicateInfo.AlternativeServer));
}

void TmvUpdater::InstallNowClick() {
  // Only processes that may be this installation count (other installations and the
  // user's own builds of the same name run beside it).
  if (gCountProcesses(FFolders.ProgramDir + ExeFile) >= 2) {
    TtmPopup::Msg(mvUpdaterTexts::OtherUsersText(ProductName), TMsgDlgType::mtWarning);
    return;
  }
  QPushButton* button = EnsureForm().InstallNowButton();
  button->setEnabled(false);
  if (IsForcedInstallerReady()) {
    StartForcedInstaller();
    button->setEnabled(true);
    return;
  }
  if (!UpdaterProgramExists()) {
    ShowCorruptedInstallation();
    button->setEnabled(true);
    return;
  }
  // The windows close as the user closes them (each asks about unsaved work); the
  // last one leaves the program alive, as during an update.
  FIsInstalling = true;
  const bool closed = !CloseAllWindows || CloseAllWindows();
  FIsInstalling = false;
  if (!closed) {
    TtmLog::Info(QStringLiteral("Install Now: a workbook window stays open; nothing is installed."),
                 kUpdaterFlowSource);
    button->setEnabled(true);
    return;
  }
  if (!StartUpdaterProgram()) {
    ShowCorruptedInstallation();
    button->setEnabled(true);
    return;
  }
  UpdateAbort();
  FForm->hide();
  TtmLog::Info(QStringLiteral("Install Now: the updater program installs the update; the program ends."),
               kUpdaterFlowSource);
  if (FinishProgram) FinishProgram();
}

bool TmvUpdater::StartUpdaterProgram() {
  const QString program = FFolders.ProgramDir + QLatin1String(kUpdaterProgram);
  return tmplatform::TmvShellBackend::Current().StartDetached(
      program, {ProductName, ExeFile, ExeParameter, FProductCode, ProductRegKey});
}

void TmvUpdater::StartForcedInstaller() {
  const QString installer = ForcedInstallerPath();
  // A download carries no execute permission; the user's own program may run.
  QFile::setPermissions(installer, QFile::permissions(installer) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  if (!tmplatform::TmvShellBackend::Current().StartDetached(installer, {}))
    TtmLog::Warn(QStringLiteral("The installer %1 did not start.").arg(installer), kUpdaterFlowSource);
  FForm->hide();
}

// --- Basic files -------------------------------------------------------------------

void TmvUpdater::StartBasicFileDownload() {
  TmvDownloadJob job;
  job.Options = DownloadOptions(CommunicateInfo, TmvDownloadThread::kTransferLimit);
  for (qsizetype i = 0; i < FServerBasicFiles.size(); ++i) {
    const TFileData& file = FServerBasicFiles[i];
    if (file.NeedUpdate) job.Items << TmvDownloadItem{int(i), file.Path, BasicDownloadPath(file), file.Size, file.Checksum, true};
  }
  FBasicCounters->Reset(0);
  FBasicDownloadThread =
      std::make_unique<TmvDownloadThread>(job, FBasicCounters, PostEnd(&TmvUpdater::BasicDownloadEnded));
  FBasicDownloadThread->Start();
}

void TmvUpdater::BasicDownloadEnded(int ARun, const TmvDownloadOutcome& AOutcome) {
  if (ARun != FRun || FIsUpdateAborting || !FBasicDownloadThread) return;
  FBasicDownloadThread.reset();
  if (AOutcome.Stopped) return;
  for (int index : AOutcome.Downloaded)
    if (index >= 0 && index < FServerBasicFiles.size()) FServerBasicFiles[index].Downloaded = true;
  if (!AOutcome.Ok) {
    // Tried again at the next check; nothing runs meanwhile.
    TtmLog::Warn(QStringLiteral("The basic-file download failed: ") + AOutcome.Error, kUpdaterFlowSource);
    FIsUpdatingForBasicFile = false;
    return;
  }
  FBasicMoveTimer.start(FIntervalForCommCopy);
}

void TmvUpdater::MoveBasicFiles() {
  FBasicMoveTimer.stop();
  FBasicMoves.clear();
  for (const TFileData& file : FServerBasicFiles)
    if (file.NeedUpdate) FBasicMoves << file;
  FBasicMoveAttempt = 0;
  MoveNextBasicFile();
}

void TmvUpdater::MoveNextBasicFile() {
  while (!FBasicMoves.isEmpty()) {
    const TFileData& file = FBasicMoves.first();
    QDir().mkpath(TargetDir(file));
    const QString download = BasicDownloadPath(file);
    const QString target = TargetPath(file);
    // Only a regular file is a download: anything else in its place is left alone.
    qint64 size = 0;
    quint32 checksum = 0;
    const bool downloaded = mvUpdateFolders::SizeAndChecksum(download, size, checksum);
    if (downloaded && checksum != file.Checksum) {
      QFile::remove(download);
    } else if (downloaded && QFileInfo::exists(target) && !ReplaceWithDownload(download, target)) {
      if (++FBasicMoveAttempt < kBasicMoveAttempts) {
        FBasicRetryTimer.start();
        return;
      }
      TtmLog::Warn(QStringLiteral("The basic file %1 could not be replaced.").arg(target), kUpdaterFlowSource);
    }
    FBasicMoves.removeFirst();
    FBasicMoveAttempt = 0;
  }
  FIsUpdatingForBasicFile = false;
}
