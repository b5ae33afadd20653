#pragma once

// The communication service and the connection test wired as the network data module
// wires them, against listener doubles over loopback HTTPS: a main and an alternative
// listener, a temporary server and the web service's check page. The doubles answer
// the test page, "CheckNetwork", LOGIN, GETSSOID and GETDIST by script and record what
// arrives; the certificates are trusted through the run home's setting, and the
// Internet check is answered by the test.

#include "../tmLoopbackHttps.h"
#include "../tmOnlineTestSupport.h"
#include "tmTestSupport.h"

#include "common/types/tmType.h"
#include "online/comm/mvConnectionTest.h"
#include "online/comm/tmCommunication.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvSignIn.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace commtest {

// One listener host: the test page and the listener.
class ListenerDouble {
 public:
  explicit ListenerDouble(const tmonlinetest::TestCertificate& ACert);
  QString Host;  // "127.0.0.1:port"

  // Script (set before the requests).
  bool Down = false;                  // every request answered 503
  QString TestPage = QStringLiteral("OK");
  int CheckNetworkCode = 100;
  std::deque<int> DistanceCodes;      // codes for the next GETDIST replies (then 100)
  static constexpr int kUnanswered = -1;  // a DistanceCodes entry: the listener answers 503
  std::deque<QString> SSOIDs;         // ssoId of the next GETSSOID replies (then "SSO-1")
  int LoginCode = 100;

  // What arrived.
  QStringList Methods();                // methods of the listener requests, in order
  QStringList Requests();               // their plain texts
  int TestPageFetches();

 private:
  QString Answer(const QString& ARequest);
  tmonlinetest::LoopbackServer FServer;
  std::mutex FMutex;
  QStringList FMethods, FRequests;
  int FTestPageFetches = 0;
  int FSessions = 0;
};

// The web service's temporary-server check.
class CheckServerDouble {
 public:
  explicit CheckServerDouble(const tmonlinetest::TestCertificate& ACert);
  QString Host;
  QString Reply;  // the text of every answer
  int Fetches();
  QString LastQuery();

 private:
  tmonlinetest::LoopbackServer FServer;
  std::mutex FMutex;
  int FFetches = 0;
  QString FLastQuery;
};

// Records messages; the sign-in dialog runs the hook (which may sign in again).
class DialogUI : public tmonlinetest::RecordingOnlineUI {
 public:
  std::function<int(TmvSignIn&)> OnDialog;
  int BusyDepth = 0;
  int BusyCalls = 0;
  int ShowSignInDialog(TmvSignIn& ASignIn) override {
    tmonlinetest::RecordingOnlineUI::ShowSignInDialog(ASignIn);
    return OnDialog ? OnDialog(ASignIn) : TmvSignIn::kCancel;
  }
  void SetBusyCursor(bool ABusy) override {
    BusyDepth += ABusy ? 1 : -1;
    if (ABusy) ++BusyCalls;
  }
  QStringList Texts() const {
    QStringList texts;
    for (const Message& m : Messages) texts << m.Text;
    return texts;
  }
};

class CommFixture {
 public:
  CommFixture();
  ~CommFixture();

  // The check-server host set to a port where nothing listens.
  void CheckServerUnreachable();
  // "Alternative Server Expired Date" as a day number; -1 when missing.
  double ExpiryDate() const;
  bool ExpiryDateExists() const;

  tmtest::ScopedHome Home;
  QTemporaryDir Dir;
  tmonlinetest::TestCertificate Cert;
  std::unique_ptr<ListenerDouble> Main, Alternative, Temporary;
  std::unique_ptr<CheckServerDouble> Check;
  DialogUI UI;
  bool InternetUp = true;

  TmvNetworkOptions Options;
  TmvSignIn SignIn;
  TmvCommunicator SessionComm, SSOComm, TestComm;
  TmvConnectionTest Checker;
  TtmCommunication Communication;
  int NetworkErrors = 0;
  QList<int> DistanceErrors;
};

}  // namespace commtest
