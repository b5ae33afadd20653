/*
 * Adapts one TtmCommunication, held by value, to the interfaces for distance requests, sessions
 * and shell set-up. The overrides forward to that member and keep no state of their own, except
 * that the connection test's options go straight to the test.
 */
#pragma once

// The program's communication component as the data modules bind it: the distance
// client's TtmCommunication with the connection test of the network components.

#include "online/comm/tmCommunication.h"
#include "shell/modules/tmShellInterfaces.h"

class TmvConnectionTest;

class TtmShellCommunication : public ItmShellCommunication {
 public:
  // AConnectionTest: the network components' connection test (not owned).
  explicit TtmShellCommunication(TmvConnectionTest& AConnectionTest);

  // The reference is to a member, so it is valid only as long as this object.
  TtmCommunication& Communication() { return FCommunication; }

  // ItmCommunication
  bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                           TtmeRouteType ARouteType, bool AIsDoverTSS, const TtmrCanal& APassCanal,
                           bool AIsRhumbLine, double AVeerInterval) override;
  QString GetSSOID() override { return FCommunication.GetSSOID(); }

  // ItmSessionCommunication
  TtmrSystemInfo GetSystemInfo() const override { return FCommunication.SystemInfo(); }
  void SetSystemInfo(const TtmrSystemInfo& AInfo) override { FCommunication.SetSystemInfo(AInfo); }
  void SetConnectionTestNetworkOptions(TmvNetworkOptions* AOptions) override;
  // The three getters read what FCommunication holds, so they follow each SetCommunicators call.
  TmvCommunicator* SessionCommunicator() const override { return FCommunication.SessionCommunicator(); }
  TmvCommunicator* SSOIDCommunicator() const override { return FCommunication.SSOIDCommunicator(); }
  TmvCommunicator* TestCommunicator() const override { return FCommunication.TestCommunicator(); }
  bool CommunicateSession(const TtmrSession& ASession, bool ASilent) override;

  // ItmShellCommunication
  void SetCommunicators(TmvCommunicator* ASession, TmvCommunicator* ASSOID,
                        TmvCommunicator* ATest) override;
  bool NetworkTest() override { return FCommunication.NetworkTest(); }
  void SetOnNetworkError(const std::function<void()>& AHandler) override;

 private:
  // Needed after construction too: SetConnectionTestNetworkOptions writes to it.
  TmvConnectionTest& FConnectionTest;
  // Declared after the reference it depends on; the constructor body gives it the test's address.
  TtmCommunication FCommunication;
};
