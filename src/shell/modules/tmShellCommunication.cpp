/*
 * Forwards the data modules' calls to one TtmCommunication and hands it the connection test at
 * construction. The communicators come later through SetCommunicators, so that call belongs before
 * the first request that needs them.
 */
#include "shell/modules/tmShellCommunication.h"

#include "common/types/tmmvType.h"
#include "online/comm/mvConnectionTest.h"

TtmShellCommunication::TtmShellCommunication(TmvConnectionTest& AConnectionTest)
    : FConnectionTest(AConnectionTest) {
  // Only the address is handed over, so the connection test must outlive this object.
  FCommunication.SetConnectionTest(&FConnectionTest);
}

bool TtmShellCommunication::CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                                                TtmeRouteType ARouteType, bool AIsDoverTSS,
                                                const TtmrCanal& APassCanal, bool AIsRhumbLine,
                                                double AVeerInterval) {
  return FCommunication.CommunicateDistance(ADistance, APortList, ARouteType, AIsDoverTSS, APassCanal,
                                            AIsRhumbLine, AVeerInterval);
}

void TtmShellCommunication::SetConnectionTestNetworkOptions(TmvNetworkOptions* AOptions) {
  FConnectionTest.NetworkOptions = AOptions;
}

bool TtmShellCommunication::CommunicateSession(const TtmrSession& ASession, bool ASilent) {
  // The interface promises not to change the caller's session, so the request works on a copy.
  TtmrSession session = ASession;
  return FCommunication.CommunicateSession(session, ASilent);
}

void TtmShellCommunication::SetCommunicators(TmvCommunicator* ASession, TmvCommunicator* ASSOID,
                                             TmvCommunicator* ATest) {
  FCommunication.SetSessionCommunicator(ASession);
  FCommunication.SetSSOIDCommunicator(ASSOID);
  FCommunication.SetTestCommunicator(ATest);
}

void TtmShellCommunication::SetOnNetworkError(const std::function<void()>& AHandler) {
  // The handler is captured by value and the sender dropped. An empty handler is skipped, since
  // calling an empty std::function throws.
  FCommunication.OnNetworkError = [AHandler](TtmCommunication*) {
    if (AHandler) AHandler();
  };
}
