/*
 * Drives the sign-in life cycle around the session component. Callbacks set in the constructor
 * lead from that component to SessionSignIn and SessionSignOut, which load or save the vessel
 * list, start or stop the check timer and notify observers. SetLibrary has to be called before the
 * first sign-in: without a library the vessel list counts as not loaded.
 */
#include "shell/modules/DMSession.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "platform/tmRegistry.h"
#include "shell/modules/DMLibrary.h"
#include "shell/modules/DMNetwork.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"
#include "vessellist/tmVLS.h"

#include <exception>

namespace {
const QString kSessionSource = QStringLiteral("DMSession");
}

TtmDMSession::TtmDMSession(TtmDMNetwork& ANetwork, TtmCurrentWindowProvider ACurrentWindow,
                           QObject* AOwner)
    : QObject(AOwner),
      FNetwork(ANetwork),
      FCurrentWindow(std::move(ACurrentWindow)) {
  // Only the interval is set here; the timer first starts after a sign-in whose vessel list
  // loaded.
  FSessionCheckTimer.setInterval(kSessionCheckInterval);
  connect(&FSessionCheckTimer, &QTimer::timeout, this, &TtmDMSession::SessionCheckTimerTimer);
  FSession.SetOnNetworkOptionClick([this](TtmSession*) { FNetwork.ShowNetworkOptions(); });
  FSession.SetOnSignIn([this](TtmSession*) { SessionSignIn(); });
  FSession.SetOnSignOut([this](TtmSession*) { SessionSignOut(); });
  FSession.SetCommunication(&FNetwork.Communication());
  FSession.SetSignInModel(&FNetwork.SignIn());
}

bool TtmDMSession::Initialize() {
  // A hive that cannot be read or written would keep nothing of the session (the
  // agreement, the personal information, the sign-in) unseen: the session registry
  // cannot be set up, and the file is named.
  QString why;
  // Stops at the first hive that fails, with the reason in why. If LocalMachine fails, for
  // example, ClassesRoot is not tried and the session registry below is not set up either.
  for (const auto root : {tmplatform::TmvRootKey::CurrentUser, tmplatform::TmvRootKey::LocalMachine,
                          tmplatform::TmvRootKey::ClassesRoot})
    if (!tmplatform::TmvRegistry::CanKeepHive(root, &why)) break;
  if (why.isEmpty() && FSession.SetSessionRegistry(QLatin1String(kRegistryPath))) return true;
  if (!why.isEmpty()) TtmLog::Warn(why, kSessionSource);
  const QString reason = QStringLiteral("Cannot load session.");
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal,
                             TtmUserMessage::MsgCannotLaunchApplication(why.isEmpty() ? reason : reason + "\r\n" + why));
  return false;
}

bool TtmDMSession::AutoSignIn() {
  if (!FSession.GetIsAutoSignIn()) return false;
  QString why;
  if (!FNetwork.SignIn().CanSignInAutomatically(&why)) {
    TtmLog::Warn(why + QStringLiteral(" Automatic sign-in is not used; the Sign In window asks for the user id and "
                                      "password."),
                 kSessionSource);
    return false;
  }
  return FSession.SignIn(true);
}

bool TtmDMSession::ShowSignIn(QWidget* AWindow) {
  Q_UNUSED(AWindow);  // the sign-in dialog centres itself over the active window
  // A call made while the dialog is open returns at once with the present state, which does not
  // tell how that dialog will end.
  if (FIsShowingSignIn) return GetIsSignOn();
  FIsShowingSignIn = true;
  // Clears the flag on every way out, also by an exception; a flag left set would block the dialog
  // for good.
  struct Clear {
    bool& Flag;
    ~Clear() { Flag = false; }
  } clear{FIsShowingSignIn};
  FSession.ShowModal();
  return GetIsSignOn();
}

bool TtmDMSession::SignOut() { return GetIsSignOn() && FSession.SignOut(); }

void TtmDMSession::SessionSignIn() {
  TtmVLS* vls = FLibrary ? &FLibrary->VLS() : nullptr;
  if (vls && vls->LoadVLSData()) {
    FSessionCheckTimer.start();
    NotifyObservers();
    return;
  }
  // An error the user sees once, on the next turn; the program goes on.
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                             QStringLiteral("Cannot load VLS file."));
  TtmViewMessage::Notify(this, &TtmDMSession::ShowPendingError);
}

// The error is tested again because it may have been dealt with between the notification and this
// call.
void TtmDMSession::ShowPendingError(const QVariant&) {
  if (GlobalError.IsError()) TtmPopup::MsgError(GlobalError, true);
}

void TtmDMSession::SessionSignOut() {
  TtmLog::Info(QStringLiteral("SignOut"), kSessionSource);
  try {
    // A failed write must not leave the timer running or the observers uninformed, so the
    // exception ends here as a warning.
    if (FLibrary) FLibrary->VLS().SaveVLSData();
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Cannot write the vessel-list cache: %1").arg(QString::fromUtf8(e.what())),
                 kSessionSource);
  }
  FSessionCheckTimer.stop();
  NotifyObservers();
}

// Stopped during the check so that a slow one cannot be entered again by its own timer. The guard
// restarts it on leaving, so the full 6 x 60 x 60 x 1000 = 21600000 ms count from the end of the
// check, not from its start.
void TtmDMSession::SessionCheckTimerTimer() {
  FSessionCheckTimer.stop();
  struct Restart {
    QTimer& Timer;
    ~Restart() { Timer.start(); }
  } restart{FSessionCheckTimer};
  // The service is asked only while signed on, as the second test is skipped otherwise.
  if (GetIsSignOn() && FNetwork.Communication().GetSSOID() == QLatin1String("Error: No Login")) {
    if (ItmShellWindow* window = FCurrentWindow ? FCurrentWindow() : nullptr) window->AcExitBySystem();
  }
  // Runs whether or not anyone is signed on.
  if (FLibrary) FLibrary->CheckForUpdates(false);
}
