#include "shell/update/mvUpdater.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/widgets/mvURLMessages.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "shell/update/mvDownloaderUtils.h"
#include "shell/update/mvUpdaterAlert.h"
#include "shell/update/mvUpdaterDownload.h"
#include "shell/update/mvUpdaterForm.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr quint8 kErrorBox = 1;

QString UpdateCheckEndpoint() {
  return QStringLiteral("https://") + tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maMainHost) +
         QLatin1String(TmvUpdater::kUpdateCheckPath);
}

}  // namespace

TmvUpdater::TmvUpdater(const QString& AProgramDir)
    : TmvUpdateCheck(TmvUpdateFolders::ForProgram(
          AProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : AProgramDir)),
      FCounters(std::make_shared<TmvDownloadCounters>()),
      FBasicCounters(std::make_shared<TmvDownloadCounters>()) {
  FProgressTimer.setInterval(250);
  connect(&FProgressTimer, &QTimer::timeout, this, [this] { UpdateProgressViews(); });
  FBasicMoveTimer.setSingleShot(true);
  connect(&FBasicMoveTimer, &QTimer::timeout, this, [this] { MoveBasicFiles(); });
  FBasicRetryTimer.setSingleShot(true);
  FBasicRetryTimer.setInterval(kBasicMoveRetryMs);
  connect(&FBasicRetryTimer, &QTimer::timeout, this, [this] { MoveNextBasicFile(); });
}

TmvUpdater::~TmvUpdater() {
  // The threads refer to the counters and post to this object: they end first.
  UpdateAbort();
}

qint64 TmvUpdater::UpdatePosition() const { return FCounters->Position; }

qint64 TmvUpdater::UpdateMax() const { return FCounters->Maximum; }

void TmvUpdater::SetIntervalForCommCopy(int AMilliseconds) { FIntervalForCommCopy = qMax(1000, AMilliseconds); }

bool TmvUpdater::UpdaterProgramExists() {
  return QFileInfo(FFolders.ProgramDir + QLatin1String(kUpdaterProgram)).isFile();
}

void TmvUpdater::ShowCorruptedInstallation() {
  TmvMsgBox box;
  box.ImgType = TInfoType::itWarning;
  box.MessageStr.BodyStr = {QStringLiteral(
      "Update file is not valid or corrupted.  Please download full version from Download site and "
      "install again.")};
  box.ButtonOption.SetButtonCnt(1);
  box.ButtonOption.BtnCaption = {QStringLiteral("Download full version.")};
  box.ButtonOption.BtnModalResult = {mrOk, mrNone, mrNone, mrNone, mrNone};
  box.OnBtnClick[0] = [this](QObject*) {
    mvURL::OpenURLInBrowser(mvURL::BuildServiceURL(FullVersionLink, FProductCode, ProductBuild, MavrelUserID,
                                                   QString(), CommunicateInfo.AlternativeServer));
  };
  box.ShowModal();
}

void TmvUpdater::PromoteDeliveredUpdater() {
  const QString delivered = FFolders.ProgramDir + QLatin1String(kDeliveredUpdater);
  if (!QFileInfo(delivered).isFile()) return;
  const QString program = FFolders.ProgramDir + QLatin1String(kUpdaterProgram);
  const QFileDevice::Permissions permissions = QFile::permissions(program);
  // One rename over the old updater: a kill in between never leaves none.
  if (permissions) QFile::setPermissions(delivered, permissions);
  if (!mvUpdateFolders::RenameOver(delivered, program)) {
    AddLog(QStringLiteral("The delivered updater could not replace the updater: ") + delivered);
  }
}

void TmvUpdater::UpdateAbort() {
  if (FIsUpdateAborting) return;
  FIsUpdateAborting = true;
  ++FRun;
  // Each transfer stops at its next progress call; then the threads are waited for.
  for (std::unique_ptr<TmvDownloadThread>* thread : {&FDownloadThread, &FBasicDownloadThread})
    if (*thread) (*thread)->Stop();
  for (std::unique_ptr<TmvDownloadThread>* thread : {&FDownloadThread, &FBasicDownloadThread}) {
    if (*thread) (*thread)->Join();
    thread->reset();
  }
  FProgressTimer.stop();
  FIsUpdating = false;
  FIsUpdatingForBasicFile = false;
  FIsUpdateAborting = false;
}

void TmvUpdater::UpdaterFormClose(bool AHideOnly) {
  if (!AHideOnly) UpdateAbort();
  if (FForm) FForm->hide();
}

bool TmvUpdater::UpdateCheck(bool AShowForm) {
  FLastCheckFailed = true;
  if (!UpdaterProgramExists()) {
    ShowCorruptedInstallation();
    FIsUpdating = false;
    return false;
  }
  if (FIsUpdating) {
    ShowProgressAlert();
    return false;
  }
  UpdateAbort();
  if (AShowForm) {
    FLastCheckFailed = false;
    ShowUpdateForm();
    return false;
  }
  PromoteDeliveredUpdater();
  return CheckList(QStringLiteral("files"), &TmvUpdateCheck::RunChecks);
}

bool TmvUpdater::UpdateCheckForBasicFiles() {
  FLastCheckFailed = true;
  if (FIsUpdating) {
    ShowProgressAlert();
    return false;
  }
  UpdateAbort();
  const bool need = CheckList(QStringLiteral("basicFiles"), &TmvUpdateCheck::BasicFileCheck);
  if (FNeedUpdateForBasicFile) {
    FIsUpdatingForBasicFile = true;
    StartBasicFileDownload();
  }
  return need;
}

bool TmvUpdater::CheckList(const QString& AType, void (TmvUpdateCheck::*AChecks)()) {
  BuildFileNames();
  BeginCheck();
  if (GetServerFilesInfo(AType)) (this->*AChecks)();
  WriteCheckLog();
  return FNeedUpdate;
}

bool TmvUpdater::GetServerFilesInfo(const QString& AType) {
  FLastCheckFailed = true;
  FCheckURL = mvURL::BuildServiceURLWithType(UpdateCheckEndpoint(), FProductCode, ProductBuild, MavrelUserID,
                                             QString(), CommunicateInfo.AlternativeServer, AType);
  AddLog(QStringLiteral("--- Start Get Server Files Info ---"));
  TmvTransportResult reply = TmvDownloaderUtils::Get(FCheckURL, CommunicateInfo);
  const bool retried = !reply.Ok;
  if (retried) {
    AddLog(QStringLiteral("--- Exception Get Server Files Info ---: ") + reply.Error);
    reply = TmvDownloaderUtils::Get(FCheckURL, CommunicateInfo);
  }
  if (!reply.Ok) {
    // Two failed requests: the previous check's lists and reply stay unused.
    AddLog(QStringLiteral("--- Exception Get Server Files Info ---: ") + reply.Error);
    mvUtilsForUI::ShowMessageBox(QStringLiteral("Failed to update check - ") + FCheckURL, kErrorBox);
    return false;
  }
  const QString text = QString::fromUtf8(reply.Body);
  if (text.trimmed().isEmpty()) {
    // No result: the service had nothing to say.
    FLastCheckFailed = false;
    return false;
  }
  if (!ApplyReply(text)) {
    // Downloads come only from the maker's hosts: a list naming another host is
    // refused before anything is fetched, and said.
    if (!RefusedAddress().isEmpty())
      mvUtilsForUI::ShowMessageBox(QStringLiteral("The update list was refused and nothing is downloaded: ") +
                                       RefusedAddress() + QStringLiteral("."),
                                   kErrorBox);
    return false;
  }
  FLastCheckFailed = false;
  if (retried) {
    LogFiles(FServerFiles);
  } else {
    AddLog(QStringLiteral("Downgrade: ") + mvUpdateFileList::BoolText(FDowngrade));
    AddLog(QStringLiteral("Force Update: ") + mvUpdateFileList::BoolText(FForce_Update));
    AddLog(QStringLiteral("--- End Get Server Files Info ---"));
  }
  return true;
}
