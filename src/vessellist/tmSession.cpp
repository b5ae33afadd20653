/*
 * Carries sign-in and sign-out between the sign-in component and the communication component.
 * Setting either one runs the same wiring step, which does its work only once both are present, so
 * they may be set in any order. The sign-in component's callbacks lead into the same SignIn and
 * SignOut that callers use directly. SignIn repeats the wiring, calls the service, and only on
 * success marks the component connected and tells the owner.
 */
#include "vessellist/tmSession.h"

#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "vessellist/tmSessionCommunication.h"

TtmSession::TtmSession(QObject* AOwner) : QObject(AOwner) {}

void TtmSession::SetSignInModel(TmvSignIn* AValue) {
  FSignInModel = AValue;
  UpdateSignInModel();
  if (!FSignInModel) return;
  FSignInModel->OnSignIn = [this] { SignInModelSignIn(); };
  FSignInModel->OnSignOut = [this] { SignInModelSignOut(); };
  // Applied again here because the click handler may have been stored while there was no sign-in
  // component to receive it.
  SetOnNetworkOptionClick(FOnNetworkOptionClick);
}

void TtmSession::SetCommunication(ItmSessionCommunication* AValue) {
  FCommunication = AValue;
  UpdateSignInModel();
}

void TtmSession::SetOnNetworkOptionClick(const TNotifyEvent& AValue) {
  FOnNetworkOptionClick = AValue;
  if (!FSignInModel) return;
  // The sign-in dialog's network-settings button reaches the session's owner.
  if (FOnNetworkOptionClick) {
    FSignInModel->OnNetworkSettingsChanged = [this] {
      if (FOnNetworkOptionClick) FOnNetworkOptionClick(this);
    };
  } else {
    FSignInModel->OnNetworkSettingsChanged = nullptr;
  }
}

bool TtmSession::GetIsSignOn() const { return FSignInModel && FSignInModel->Connected(); }

bool TtmSession::GetIsAutoSignIn() const { return FSignInModel && FSignInModel->SignInAuto(); }

TtmrSession TtmSession::GetSessionData() const {
  TtmrSession session;
  if (FSignInModel) {
    session.ID = FSignInModel->UserID();
    session.Password = FSignInModel->Password();
    session.SessionID = FSignInModel->SessionID();
  }
  return session;
}

int TtmSession::ShowModal() { return FSignInModel ? FSignInModel->ShowModal() : 0; }

bool TtmSession::SetSessionRegistry(const QString& ARegistryPath) {
  if (!FSignInModel) return false;
  FSignInModel->SetREG_KEY_Product(ARegistryPath);
  FSignInModel->SetActive(true);
  return true;
}

bool TtmSession::SetCommunicatorSignInModel(TmvCommunicator* ACommunicator, TmvSignIn* ASignIn) {
  if (!ACommunicator) return false;
  ACommunicator->SignInModel = ASignIn;
  return true;
}

// The system info is read, changed in two fields and written back, so its other fields keep their
// values. The && chain stops at the first missing communicator: without the SSOID one, the test
// one is not given the component either. The False that results makes SignIn give up before it
// calls the service.
bool TtmSession::UpdateSignInModel() {
  if (!FSignInModel || !FCommunication) return false;
  TtmrSystemInfo info = FCommunication->GetSystemInfo();
  info.ProductCode = FSignInModel->ProductCode();
  info.VersionInfo.FileVersion = FSignInModel->PRODUCT_BUILD();
  FCommunication->SetSystemInfo(info);
  FCommunication->SetConnectionTestNetworkOptions(FSignInModel->NetworkOptions());
  return SetCommunicatorSignInModel(FCommunication->SessionCommunicator(), FSignInModel) &&
         SetCommunicatorSignInModel(FCommunication->SSOIDCommunicator(), FSignInModel) &&
         SetCommunicatorSignInModel(FCommunication->TestCommunicator(), FSignInModel);
}

bool TtmSession::SignIn(bool ASilent) {
  if (!FSignInModel || !FCommunication || !UpdateSignInModel()) return false;
  if (!FCommunication->CommunicateSession(GetSessionData(), ASilent)) return false;
  // Marked before OnSignIn is raised, so the owner's handler runs with the component already
  // connected.
  FSignInModel->SetConnected(true);
  if (FOnSignIn) FOnSignIn(this);
  FSignInTime = tmDateTime::Now();
  return true;
}

bool TtmSession::SignOut() {
  if (!FSignInModel) return false;
  FSignInModel->ResetSession();
  if (FOnSignOut) FOnSignOut(this);
  FSignInTime = 0;
  return true;
}

void TtmSession::SignInModelSignIn() {
  if (SignIn(false)) return;
  // The dialog stays (or comes back) for another try.
  if (FSignInModel) FSignInModel->Connect(true);
}

void TtmSession::SignInModelSignOut() { SignOut(); }
