/*
 * Takes the process from its start checks to its end. DataModuleCreate fills the system model and
 * tries the single-instance lock; without the lock it returns False and the caller must not go on
 * to Start. Start fires OnStart before it delivers this process's own arguments, so a receiver set
 * up there is already listening. Finish sets finished_, which stops further deliveries, then gives
 * up the socket and the lock.
 */
#include "shell/tmDMApplication.h"

#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "platform/tmRegistry.h"
#include "shell/tmHandOver.h"
#include "storage/option/tmSystemModel.h"
#include "storage/option/tmSystemService.h"
#include "ui/tmPopup.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString kDMApplicationSource = QStringLiteral("TtmDMApplication");
const QString kProductKey = QStringLiteral("\\Software\\Mavrel\\Tallymar");
}  // namespace

TtmDMApplication::TtmDMApplication(const QStringList& arguments, QObject* parent)
    : QObject(parent),
      arguments_(arguments),
      systemService_(new TtmSystemService(this)),
      systemModel_(new TtmSystemModel(this)),
      instance_(new TtmSingleInstance(this)) {
  systemModel_->SetService(systemService_);
}

// The service, the model and the instance are children of this object, so QObject deletes them.
TtmDMApplication::~TtmDMApplication() = default;

QString TtmDMApplication::ApplicationTitle() const {
  const TtmrVersionInfo version = systemModel_->Data().VersionInfo;
  return QStringLiteral("%1 %2 (Build %3)")
      .arg(version.ProductName, version.ProductVersion, version.FileVersion);
}

bool TtmDMApplication::DataModuleCreate() {
  // Both callbacks are cleared here, so they have to be assigned after this call.
  OnStart = nullptr;
  OnFinish = nullptr;
  // Must come first: ApplicationTitle and SaveInstallInfo read the version data from the model.
  systemModel_->GenerateData();
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  TtmLog::EnableLogging(TtmeLogTypes::All(), false);
  TtmLog::Info(QStringLiteral("Tallymar StartUp"), kDMApplicationSource);
  for (int i = 0; i < arguments_.size(); ++i)
    TtmLog::Info(QStringLiteral("Param[%1]: [%2]").arg(i).arg(arguments_.at(i)), kDMApplicationSource);
  if (qApp) QCoreApplication::setApplicationName(ApplicationTitle());
  if (!instance_->TryLock()) {
    // An empty LockError after a failed TryLock means that another instance holds the lock, and
    // exitCode_ then stays 0.
    if (!instance_->LockError().isEmpty()) {
      // No second instance runs: the program cannot start, and says why.
      exitCode_ = 1;
      TtmLog::Warn(QStringLiteral("Cannot take the single-instance lock: %1").arg(instance_->LockError()),
                   kDMApplicationSource);
      TtmPopup::Msg(TtmUserMessage::MsgCannotLaunchApplication(instance_->LockError()), TMsgDlgType::mtError);
      return false;
    }
    SendCommandLine();
    return false;
  }
  SaveInstallInfo();
  return true;
}

void TtmDMApplication::Start() {
  if (OnStart) OnStart();
  // OnStart may itself have run Finish; nothing is delivered then.
  if (!finished_) SendCommandLine();
}

bool TtmDMApplication::SendCommandLine() {
  const auto frames = tmHandOver::FramesForArguments(arguments_.mid(1));
  if (!instance_->IsLocked())
    return tmHandOver::SendFrames(instance_->Names().ServerName, frames);
  bool delivered = false;
  // A receiver may finish the program while it handles a frame, so finished_ is tested before each
  // one. Deliver stands left of the || so that it still runs after an earlier frame was taken.
  for (const TtmrHandOverFrame& frame : frames) {
    if (finished_) break;
    delivered = instance_->Deliver(frame) || delivered;
  }
  return delivered;
}

bool TtmDMApplication::SaveInstallInfo() {
  tmplatform::TmvRegistry registry(tmplatform::TmvRootKey::CurrentUser);
  bool result = false;
  try {
    if (registry.OpenKey(kProductKey, true)) {
      result = registry.WriteString(QStringLiteral("ProductBuild"),
                                    systemModel_->Data().VersionInfo.FileVersion);
      // InstallDir is written only once ProductBuild has been.
      if (result)
        result = registry.WriteString(QStringLiteral("InstallDir"),
                                      QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
      registry.CloseKey();
    }
  } catch (const tmplatform::TmvRegistryError&) {
    result = false;
  }
  return result;
}

void TtmDMApplication::Finish() {
  TtmLog::Info(QStringLiteral("Tallymar Finish"), kDMApplicationSource);
  try {
    if (OnFinish) {
      TtmLog::Debug(QStringLiteral("Terminate Process: Call OnFinish"), kDMApplicationSource);
      OnFinish();
    }
  } catch (...) {
    // The lock is released and the application ends whatever the shutdown did.
  }
  finished_ = true;
  // The socket closes while the lock is still held. Once the lock is free a new start may listen
  // at the same path, and closing late could remove its socket file.
  instance_->Close();
  if (instance_->IsLocked()) {
    TtmLog::Debug(QStringLiteral("Terminate Process: Release Mutex"), kDMApplicationSource);
    instance_->ReleaseLock();
  }
  TtmLog::Debug(QStringLiteral("Terminate Process: Application Terminate"), kDMApplicationSource);
  if (OnEndLoop) OnEndLoop();
}
