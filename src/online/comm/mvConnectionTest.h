#pragma once

// Whether the program reaches the online service with the current network settings:
// the service's test page must answer "OK" and a "CheckNetwork" request code 100.
// When that fails, the maker's web service is asked whether a temporary server is in
// use; its answer goes into the network options. Also finds an authentication scheme
// the user's proxy accepts, and runs the network page's "Test". Works through the
// test communicator (test mode, short time-outs); shows messages and the busy cursor
// through the online UI. The checks are synchronous: NetworkTestforOptions runs them
// on the thread pool while the page stays responsive.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class TmvCommunicator;
class TmvNetworkOptions;

class TmvConnectionTest {
 public:
  static constexpr char kTestPage[] = "connection_test.jsp";
  static constexpr char kMaintenanceMessage[] =
      "Sorry for inconvenience. Now, Mavrel servier is updating, please try again after few minutes.";
  static constexpr char kSuccessMessage[] = "Success.";

  TmvCommunicator* CommunicatorforTest = nullptr;  // not owned
  TmvNetworkOptions* NetworkOptions = nullptr;     // not owned
  bool isBusy() const { return FisBusy; }

  // Whether the machine has a connection; shows its warning when not. The system's
  // answer by default; tests put their own.
  std::function<bool()> InternetCheck;

  int ResponseCode() const { return FResponseCode; }
  const QString& ErrMsg() const { return FErrMsg; }
  const QString& ResponseString() const { return FResponseString; }
  const QString& URL_CONNECTION_TEST() const { return FURL_CONNECTION_TEST; }

  // The address of the test page for the current settings.
  QString TestPageAddress() const;
  // Why the last attempt failed, in words (the transport's reason, the test page's
  // answer, the service's code); empty after a passed attempt.
  const QString& LastReason() const { return FLastReason; }
  // The reason as the last paragraph of a box's text ("Reason: ..."); empty without one.
  QString ReasonParagraph() const;

  // The server check with the temporary server and three attempts; AErrorStr gets the
  // text to show on failure (possibly empty), with the reason of the last attempt
  // under it.
  bool ConnectionTestForMavrelServer(QString& AErrorStr);
  // One attempt: the test page, then "CheckNetwork".
  bool ConnectionTest();
  // Asks the web service whether a temporary server is in use.
  void ConnectTestTempServer();
  // Finds an authentication scheme that fetches the test page.
  void ConnectTestForProxyCheckWebPage();
  // The network page's "Test" with the values now on the page, with its message (on
  // failure the firewall advice with the reason under it).
  void NetworkTestforOptions();

  // The firewall advice shown when the service cannot be reached.
  static QString FirewallAdvice();
  // The child elements of the check-server reply's root, by name and trimmed text, in
  // document order; False when the text is no XML.
  static bool ReadCheckServerReply(const QString& AText, QList<QPair<QString, QString>>& AItems);
  // A temporary server's address as the check may name it: a host name or an IP
  // address, with an optional port; nothing else (no scheme, path or query).
  static bool IsServerAddress(const QString& AText);

 private:
  QString CheckServerAddress() const;

  QString FResponseString;
  int FResponseCode = 0;
  QString FErrMsg;
  bool FisBusy = false;
  QString FURL_CONNECTION_TEST;
  QString FLastReason;
};
