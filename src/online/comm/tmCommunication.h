#pragma once

// The program's single entry to the online service. It ties together three
// communicators (the session's, the single-sign-on one and the test one), the
// connection test and the network options behind it; keeps the program's identity in
// every communicator; checks the connection before every sign-in and distance request
// (switching between the main and the alternative server when the check fails); and
// offers the distance request, the sign-in, the single-sign-on id and the network
// page's test.
//
// Called on the GUI thread with a window open: each operation runs its network work
// on the thread pool while the caller's event loop turns (messages and the sign-in
// dialog are handed back to the GUI thread); the events are raised on the caller's
// thread once the work is done.

#include "common/types/mvCommunicateInfo.h"
#include "common/types/tmType.h"
#include "model/service/tmOnlineInterfaces.h"

#include <QString>

#include <functional>

class TmvCommunicator;
class TmvConnectionTest;
struct TtmrSession;

class TtmCommunication : public ItmCommunication {
 public:
  // The product's registry key, under which the alternative server's expiry lives.
  static constexpr char kProductKey[] = "Software\\Mavrel\\Tallymar";
  static constexpr char kNoLogin[] = "Error: No Login";

  TtmCommunication() = default;

  TmvCommunicator* SessionCommunicator() const { return FSessionCommunicator; }
  void SetSessionCommunicator(TmvCommunicator* AValue);
  TmvCommunicator* SSOIDCommunicator() const { return FSSOIDCommunicator; }
  void SetSSOIDCommunicator(TmvCommunicator* AValue);
  // Also puts the communicator in test mode.
  TmvCommunicator* TestCommunicator() const { return FTestCommunicator; }
  void SetTestCommunicator(TmvCommunicator* AValue);
  TmvConnectionTest* ConnectionTest() const { return FConnectionTest; }
  void SetConnectionTest(TmvConnectionTest* AValue);
  TtmrSystemInfo SystemInfo() const { return FSystemInfo; }
  void SetSystemInfo(const TtmrSystemInfo& AValue);
  // A copy of the session communicator's settings (empty without one); writing copies
  // the record into the settings the session communicator points at.
  TmvCommunicateInfo CommunicationData() const;
  void SetCommunicationData(const TmvCommunicateInfo& AValue);

  std::function<void(TtmCommunication* ASender)> OnNetworkError;
  std::function<void(TtmCommunication* ASender, int AResponseCode)> OnCommunicateDistanceError;

  // The route of the port list into ADistance (a route object that holds legs).
  bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                           TtmeRouteType ARouteType, bool AIsDoverTSS, const TtmrCanal& APassCanal,
                           bool AIsRhumbLine, double APoint) override;
  // Signs in; ASessionData.SessionID receives the sign-in component's session id
  // whatever the outcome.
  bool CommunicateSession(TtmrSession& ASessionData, bool ASilent);
  // The single-sign-on id; "Error: No Login" when nobody is signed in.
  QString GetSSOID() override;
  // The network page's test; False only without a connection test.
  bool NetworkTest();
  // The connection check before sign-in and distance requests.
  bool CommunicationTest();

 private:
  void PushIdentity(TmvCommunicator* ACommunicator);
  void ApplyConnectionTest();
  // The check without the event: shows the error text; worker-safe.
  bool CheckConnection();
  bool TestConnection(QString& AErrorText);
  void ShowError(const QString& AText) const;

  TmvCommunicator* FSessionCommunicator = nullptr;
  TmvCommunicator* FSSOIDCommunicator = nullptr;
  TmvCommunicator* FTestCommunicator = nullptr;
  TmvConnectionTest* FConnectionTest = nullptr;
  TtmrSystemInfo FSystemInfo;
  // A record to write CommunicationData into when the session communicator has none.
  TmvCommunicateInfo FOwnCommunicateInfo;
};
