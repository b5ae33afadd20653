#pragma once

// What the session needs of the communication component: the system identity it
// sends, its connection test, its three service communicators and the sign-in call
// at the service. The communication component implements it; tests give a fake.

#include "common/types/tmType.h"
#include "common/types/tmmvType.h"

class TmvCommunicator;
class TmvNetworkOptions;

class ItmSessionCommunication {
 public:
  virtual ~ItmSessionCommunication() = default;

  virtual TtmrSystemInfo GetSystemInfo() const = 0;
  virtual void SetSystemInfo(const TtmrSystemInfo& AInfo) = 0;
  // Gives the connection test its network options; nothing without a connection test.
  virtual void SetConnectionTestNetworkOptions(TmvNetworkOptions* AOptions) = 0;
  // The communicators; each may be missing.
  virtual TmvCommunicator* SessionCommunicator() const = 0;
  virtual TmvCommunicator* SSOIDCommunicator() const = 0;
  virtual TmvCommunicator* TestCommunicator() const = 0;
  // Signs in at the service with the user id and password of ASession (no message
  // when silent) and stores the new session id in the sign-in component.
  virtual bool CommunicateSession(const TtmrSession& ASession, bool ASilent) = 0;
};
