/*
 * Passes the program's update requests on to one updater object. Requests that need current
 * session data go through Configure first, which refills the updater's fields each time, so a
 * change of user or network settings reaches the next check. The two program-end callbacks are
 * kept here as well, because Configure writes them into the updater again on each call.
 */
#include "shell/update/tmUpdate.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "model/service/tmOnlineInterfaces.h"
#include "online/network/mvCommunicator.h"
#include "shell/update/mvUpdater.h"
#include "vessellist/tmSessionCommunication.h"

namespace {

const QString kUpdateSource = QStringLiteral("TtmUpdate");

}  // namespace

// The early returns come before the first assignment, so a False answer leaves the updater's
// fields as they were.
bool TtmUpdate::Configure() {
  if (!FUpdater || !FSession || !FCommunication) return false;
  const TmvCommunicator* communicator = FCommunication->SessionCommunicator();
  if (!communicator) return false;
  const TtmrSystemInfo info = FCommunication->GetSystemInfo();
  FUpdater->MavrelUserID = FSession->SessionData().ID;
  FUpdater->ProductBuild = info.VersionInfo.FileVersion;
  FUpdater->ProductName = info.VersionInfo.ProductName;
  FUpdater->SetProductCode(info.ProductCode);
  FUpdater->ExeFile = info.VersionInfo.OriginalFilename;
  FUpdater->ProductRegKey = QLatin1String(kProductRegKey);
  FUpdater->FullVersionLink =
      tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maFullVersionInstaller);
  FUpdater->ExeParameter = QStringLiteral("\\s");
  // A running update keeps the choice Update made for it: the windows ask about the
  // updater while it downloads.
  if (!FUpdater->IsUpdating()) {
    FUpdater->AutoUpdate = false;
    FUpdater->AutoUpdateAndShowInstall = false;
  }
  // Without network settings a default object is assigned, so those of an earlier call do not
  // linger.
  FUpdater->CommunicateInfo = communicator->CommunicateInfo ? *communicator->CommunicateInfo : TmvCommunicateInfo();
  FUpdater->CloseAllWindows = FCloseAllWindows;
  FUpdater->FinishProgram = FFinish;
  return true;
}

void TtmUpdate::Update(bool AIsAutoUpdate) {
  if (!Configure()) return;
  TtmLog::Info(QStringLiteral("Execute Update %1").arg(AIsAutoUpdate ? QStringLiteral("Silent") : QStringLiteral("Window")),
               kUpdateSource);
  // Must come after Configure, which clears AutoUpdate while no update runs, and before
  // UpdateCheck starts the run.
  FUpdater->AutoUpdate = AIsAutoUpdate;
  FUpdater->UpdateCheck(true);
}

bool TtmUpdate::IsNeedUpdate() {
  // Set before Configure, so that a False answer for lack of a session or communicator counts as a
  // failed check and not as "no update".
  FCheckFailed = true;
  if (!Configure()) return false;
  const bool need = FUpdater->UpdateCheck(false);
  FCheckFailed = FUpdater->LastCheckFailed();
  return need;
}

bool TtmUpdate::IsCheckFailed() { return FCheckFailed; }

void TtmUpdate::UpdateBasicFiles() {
  if (Configure()) FUpdater->UpdateCheckForBasicFiles();
}

bool TtmUpdate::IsUpdating() {
  if (!Configure()) return false;
  return FUpdater->IsUpdating() || FUpdater->IsUpdatingForBasicFile() || FUpdater->IsInstalling();
}

bool TtmUpdate::IsPermissionAllowed() {
  if (!Configure()) return false;
  return mvUpdateFolders::IsFolderWritable(FUpdater->Folders().ProgramDir);
}

void TtmUpdate::ShowUpdateProgress() {
  if (Configure()) FUpdater->UpdateCheck(false);
}

void TtmUpdate::HideUpdateForm() {
  if (FUpdater) FUpdater->UpdaterFormClose(true);
}

// Either order of calls works: an updater already set gets the callbacks at once, one set later
// gets them from Configure.
void TtmUpdate::SetProgramEnd(std::function<bool()> ACloseAllWindows, std::function<void()> AFinish) {
  FCloseAllWindows = std::move(ACloseAllWindows);
  FFinish = std::move(AFinish);
  if (FUpdater) {
    FUpdater->CloseAllWindows = FCloseAllWindows;
    FUpdater->FinishProgram = FFinish;
  }
}
