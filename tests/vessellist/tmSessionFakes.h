#pragma once

// A communication component for session tests: three real communicators (any may be
// left out), a recorded connection test and a scripted sign-in at the service.

#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "vessellist/tmSessionCommunication.h"

#include <memory>
#include <vector>

namespace tmsessiontest {

class FakeCommunication : public ItmSessionCommunication {
 public:
  explicit FakeCommunication(bool AWithTestCommunicator = true)
      : Session(std::make_unique<TmvCommunicator>()),
        SSOID(std::make_unique<TmvCommunicator>()),
        Test(AWithTestCommunicator ? std::make_unique<TmvCommunicator>() : nullptr) {}

  TtmrSystemInfo GetSystemInfo() const override { return Info; }
  void SetSystemInfo(const TtmrSystemInfo& AInfo) override { Info = AInfo; }
  void SetConnectionTestNetworkOptions(TmvNetworkOptions* AOptions) override {
    ConnectionTestOptions = AOptions;
  }
  TmvCommunicator* SessionCommunicator() const override { return Session.get(); }
  TmvCommunicator* SSOIDCommunicator() const override { return SSOID.get(); }
  TmvCommunicator* TestCommunicator() const override { return Test.get(); }
  // Accepts "user"/"pw" only; a success stores "S-1" as the session id.
  bool CommunicateSession(const TtmrSession& ASession, bool ASilent) override {
    Calls.push_back({ASession, ASilent});
    const bool ok = ASession.ID == QLatin1String("user") && ASession.Password == QLatin1String("pw");
    if (ok && SignIn) SignIn->SetSessionID(QStringLiteral("S-1"));
    return ok;
  }

  struct Call {
    TtmrSession Session;
    bool Silent;
  };
  TtmrSystemInfo Info;
  TmvNetworkOptions* ConnectionTestOptions = nullptr;
  std::unique_ptr<TmvCommunicator> Session, SSOID, Test;
  TmvSignIn* SignIn = nullptr;
  std::vector<Call> Calls;
};

}  // namespace tmsessiontest
