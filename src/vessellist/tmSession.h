#pragma once

// The session component: binds the sign-in component (remembered credentials, the
// sign-in dialog, the connected flag and the session id) to the communication
// component, signs in and out through them and tells its owner through OnSignIn,
// OnSignOut and OnNetworkOptionClick. Neither component is owned. Missing components
// make every operation answer False (0 for ShowModal) without a message.

#include "model/service/tmOnlineInterfaces.h"
#include "common/types/tmDateTime.h"
#include "common/types/tmmvType.h"

#include <QObject>
#include <QString>

#include <functional>

class ItmSessionCommunication;
class TmvCommunicator;
class TmvSignIn;

class TtmSession : public QObject, public ItmSession {
 public:
  using TNotifyEvent = std::function<void(TtmSession* ASender)>;

  explicit TtmSession(QObject* AOwner = nullptr);

  TmvSignIn* GetSignInModel() const { return FSignInModel; }
  void SetSignInModel(TmvSignIn* AValue);
  ItmSessionCommunication* GetCommunication() const { return FCommunication; }
  void SetCommunication(ItmSessionCommunication* AValue);

  const TNotifyEvent& OnNetworkOptionClick() const { return FOnNetworkOptionClick; }
  void SetOnNetworkOptionClick(const TNotifyEvent& AValue);
  const TNotifyEvent& OnSignIn() const { return FOnSignIn; }
  void SetOnSignIn(const TNotifyEvent& AValue) { FOnSignIn = AValue; }
  const TNotifyEvent& OnSignOut() const { return FOnSignOut; }
  void SetOnSignOut(const TNotifyEvent& AValue) { FOnSignOut = AValue; }

  // ItmSession
  bool IsSignOn() const override { return GetIsSignOn(); }
  TtmrSession SessionData() const override { return GetSessionData(); }

  bool GetIsSignOn() const;
  bool GetIsAutoSignIn() const;
  TtmrSession GetSessionData() const;
  // The local time of the last sign-in; 0 while signed out.
  TDateTime GetSignInTime() const { return FSignInTime; }

  // Shows the sign-in dialog and answers its result; 0 without a sign-in component.
  int ShowModal();
  // Sets the sign-in component's product key and switches it active (loading the
  // remembered settings); False without a sign-in component.
  bool SetSessionRegistry(const QString& ARegistryPath);
  bool SignIn(bool ASilent);
  // Always signs out (and raises OnSignOut) when a sign-in component is set.
  bool SignOut();

 private:
  bool UpdateSignInModel();
  static bool SetCommunicatorSignInModel(TmvCommunicator* ACommunicator, TmvSignIn* ASignIn);
  void SignInModelSignIn();
  void SignInModelSignOut();

  TmvSignIn* FSignInModel = nullptr;
  ItmSessionCommunication* FCommunication = nullptr;
  TNotifyEvent FOnNetworkOptionClick;
  TNotifyEvent FOnSignIn;
  TNotifyEvent FOnSignOut;
  TDateTime FSignInTime = 0;
};
