/*
 * Checks in stages whether the online service answers and turns a failure into text for the user.
 * ConnectionTest fetches a test page and, once that says OK, sends a CheckNetwork request; a
 * failed attempt asks a separate web address about a temporary server and stores the answer in
 * NetworkOptions. ConnectionTestForMavrelServer makes up to three such attempts and picks its
 * error text from those stored options, while NetworkTestforOptions makes a single attempt with
 * the settings under test. The attempts share FLastReason and FURL_CONNECTION_TEST, which each
 * attempt sets anew. CommunicatorforTest and NetworkOptions have to be set beforehand, or the
 * checks end early.
 */
#include "mvConnectionTest.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"
#include "online/tmOnlineUI.h"
#include "platform/tmNetworkState.h"

#include <QDomDocument>
#include <QHostAddress>
#include <QRegularExpression>

namespace {

using tmBuiltInSettings::Address;
using A = tmBuiltInSettings::TtmeMakerAddress;

// The busy cursor for the lifetime of the object.
struct TBusyCursor {
  TBusyCursor() { ItmOnlineUI::Current().SetBusyCursor(true); }
  ~TBusyCursor() { ItmOnlineUI::Current().SetBusyCursor(false); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Case is ignored but nothing is trimmed: "ok" passes, while "OK" followed by a line break does
// not.
bool IsOK(const QString& AText) { return AText.toUpper() == QLatin1String("OK"); }

}  // namespace

QString TmvConnectionTest::FirewallAdvice() {
  const QString domain = Address(A::maDomain);
  return QStringLiteral(
             "If you have a company firewall, ask your IT manager to open proper domain or IP.\r\n\r\n"
             "1. Open the domain %1 (every host of *.%1, or %1 and %2) for the ports 443 and 80, "
             "and try again.\r\n\r\n"
             "2. If your firewall cannot open domains, open the IP address %3 for the ports 443 and 80, "
             "and download and install the latest version from %4")
      .arg(domain, Address(A::maFirewallHosts), Address(A::maAlternativeServerIP), Address(A::maDownloadPage));
}

// Appends to AItems without clearing it, and leaves it untouched when the text cannot be parsed. A
// root holding a "server" element with the text " on " yields the pair ("server", "on"); a
// repeated element yields a repeated pair.
bool TmvConnectionTest::ReadCheckServerReply(const QString& AText, QList<QPair<QString, QString>>& AItems) {
  QDomDocument document;
  if (!mvUtils::TryLoadXMLDocumentFromText(AText, document)) return false;
  for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    AItems.append({e.tagName(), e.text().trimmed()});
  return true;
}

bool TmvConnectionTest::IsServerAddress(const QString& AText) {
  // Host or IPv4 address with an optional port, or a bracketed IPv6 address.
  static const QRegularExpression form(QStringLiteral(
      "^(?:([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
      "|\\[([0-9A-Fa-f:.]+)\\])(?::(\\d{1,5}))?$"));
  const QRegularExpressionMatch m = form.match(AText);
  if (!m.hasMatch() || AText.size() > 260) return false;
  if (!m.captured(2).isEmpty() &&
      QHostAddress(m.captured(2)).protocol() != QAbstractSocket::IPv6Protocol)
    return false;
  if (!m.captured(3).isEmpty()) {
    // Five digits can still spell 0 or 99999, hence the range test.
    const int port = m.captured(3).toInt();
    if (port < 1 || port > 65535) return false;
  }
  return true;
}

// The communicator's AlternativeServer flag picks the host for the standard address, which also
// serves when there are no network options. The other server types ignore that flag and build
// their address from their own setting.
QString TmvConnectionTest::TestPageAddress() const {
  const bool alternative = CommunicatorforTest && CommunicatorforTest->CommunicateInfo &&
                           CommunicatorforTest->CommunicateInfo->AlternativeServer;
  QString url = QStringLiteral("https://") + Address(alternative ? A::maAlternativeHost : A::maMainHost) +
                QStringLiteral("/MLSystem/") + QLatin1String(kTestPage);
  if (!NetworkOptions) return url;
  QString base;
  switch (NetworkOptions->ServiceServer()) {
    case TmvNetworkType::mvNetTypeServiceServer: return url;
    case TmvNetworkType::mvNetTypeUserDefineServer:
      // A user-defined address is expected to contain "Listener", which gives way to the test
      // page's name; an address without that word is used as it stands.
      return NetworkOptions->UserDefineIP().replace(QLatin1String("Listener"), QLatin1String(kTestPage));
    case TmvNetworkType::mvNetTypeTestServer1: base = QStringLiteral("http://") + Address(A::maTestEndpoint1) + ":80/MLSystem/"; break;
    case TmvNetworkType::mvNetTypeTestServer2: base = QStringLiteral("http://") + Address(A::maTestEndpoint2) + ":80/MLSystem/"; break;
    case TmvNetworkType::mvNetTypeTestServer3: base = QStringLiteral("http://") + Address(A::maTestEndpoint3) + ":80/MLSystem/"; break;
    case TmvNetworkType::mvNetTypeTestServer4: base = QStringLiteral("http://") + Address(A::maTestHost) + "/MLSystem/"; break;
  }
  return base.replace(QLatin1String("https"), QLatin1String("http")) + QLatin1String(kTestPage);
}

QString TmvConnectionTest::ReasonParagraph() const {
  return FLastReason.isEmpty() ? QString() : QStringLiteral("\r\n\r\nReason: ") + FLastReason;
}

// Returns true only when both stages pass. Without a communicator it returns false with an empty
// reason, and FResponseCode changes only if the second stage is reached.
bool TmvConnectionTest::ConnectionTest() {
  FURL_CONNECTION_TEST = TestPageAddress();
  FLastReason.clear();
  if (!CommunicatorforTest) return false;
  TBusyCursor busy;
  bool pagePassed = false;
  try {
    FResponseString = CommunicatorforTest->Get(FURL_CONNECTION_TEST);
    pagePassed = IsOK(FResponseString);
    // The answer may be a whole HTML page, so 80 characters are kept and line breaks collapse into
    // spaces.
    if (!pagePassed)
      FLastReason = QStringLiteral("The test page answered \"%1\" instead of \"OK\".")
                        .arg(FResponseString.left(80).simplified());
  } catch (const std::exception& e) {
    FLastReason = QString::fromUtf8(e.what());
    pagePassed = false;
  }
  bool checkPassed = false;
  // The service request is sent only after the page has passed, so a failed page keeps its own
  // reason.
  if (pagePassed) {
    TmvCommunicator& comm = *CommunicatorforTest;
    const QString reply =
        comm.SendData(comm.RequestText(QStringLiteral("CheckNetwork"), false, false, 0, false, false));
    QDomDocument document;
    if (TmvCommunicator::ParseReply(reply, document, FResponseCode, FErrMsg)) {
      const mvURL::TmvResponseMessage message = mvURL::ResponseMessage(FResponseCode, FErrMsg);
      if (message.Show) ItmOnlineUI::Current().ShowMessageBox(message.Text, message.Kind);
      checkPassed = FResponseCode == 100;
      if (!checkPassed) FLastReason = QStringLiteral("The service answered code %1.").arg(FResponseCode);
    } else {
      // The transport's reason is preferred; the general sentence covers a reply that arrived but
      // could not be parsed.
      FLastReason = !comm.LastFailure().isEmpty()
                        ? comm.LastFailure()
                        : QStringLiteral("The service's reply to the connection check cannot be read.");
    }
  }
  if (pagePassed && checkPassed) return true;
  // The temporary-server check below must not take the reason of this attempt.
  const QString reason = FLastReason;
  // Each failed attempt refreshes the temporary-server settings, so ConnectionTestForMavrelServer
  // judges by the latest answer when it chooses its text.
  ConnectTestTempServer();
  FLastReason = reason;
  return false;
}

// CommunicatorforTest is used unchecked here; ConnectTestTempServer tests it before calling. The
// user ID is left empty when there is no sign-in model.
QString TmvConnectionTest::CheckServerAddress() const {
  const TmvCommunicator& comm = *CommunicatorforTest;
  return mvURL::BuildServiceURL(
      QStringLiteral("https://") + Address(A::maWebServiceHost) + QStringLiteral("/checkserver.php"),
      comm.PRODUCT_CODE, comm.PRODUCT_BUILD, comm.SignInModel ? comm.SignInModel->UserID() : QString(), QString(),
      comm.CommunicateInfo && comm.CommunicateInfo->AlternativeServer);
}

// An empty reply leaves the options as they were. An unreadable reply or a failed fetch sets
// TempServerConn, which makes ConnectionTestForMavrelServer go on with its attempts and end with
// the firewall advice instead of the maintenance message.
void TmvConnectionTest::ConnectTestTempServer() {
  if (!CommunicatorforTest || !NetworkOptions) return;
  TBusyCursor busy;
  try {
    const QString text = CommunicatorforTest->Get(CheckServerAddress()).trimmed();
    if (text.isEmpty()) return;
    QList<QPair<QString, QString>> items;
    if (!ReadCheckServerReply(text, items)) {
      NetworkOptions->SetTempServerConn(true);
      return;
    }
    for (const auto& [name, value] : items) {
      if (name == QLatin1String("server")) {
        NetworkOptions->SetTempServerConn(value == QLatin1String("on"));
      } else if (name == QLatin1String("alter") && IsServerAddress(value)) {
        // Later requests, the sign-in included, go to this address: only a host
        // (and port) is taken, never a scheme or a path.
        NetworkOptions->SetTempServerIPOrDomain(value);
      }
    }
  } catch (const std::exception&) {
    NetworkOptions->SetTempServerConn(true);
  }
}

// FisBusy is cleared on every way out, exceptions included. False with an empty AErrorStr means
// there is no further text to show, as after the default internet check has shown its own box.
bool TmvConnectionTest::ConnectionTestForMavrelServer(QString& AErrorStr) {
  struct TBusy {
    bool& Flag;
    explicit TBusy(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~TBusy() { Flag = false; }
  } busy(FisBusy);
  AErrorStr.clear();
  if (!NetworkOptions) return false;
  // An address known while TempServerConn is off may be outdated, so the web service is asked
  // again; if the state is still the same, the attempts are skipped.
  if (!NetworkOptions->TempServerConn() && !NetworkOptions->TempServerIPOrDomain().trimmed().isEmpty()) {
    ConnectTestTempServer();
    if (!NetworkOptions->TempServerConn() && !NetworkOptions->TempServerIPOrDomain().trimmed().isEmpty())
      return false;
  }
  const bool online = InternetCheck ? InternetCheck() : [] {
    if (tmplatform::IsInternetConnected()) return true;
    ItmOnlineUI::Current().ShowMessageBox(mvURL::InternetProblemText(), ItmOnlineUI::kWarning);
    return false;
  }();
  if (!online) return false;
  for (int attempt = 0; attempt < 3; ++attempt)
    if (ConnectionTest()) return true;
  if (!NetworkOptions->TempServerConn() && NetworkOptions->TempServerIPOrDomain().trimmed().isEmpty()) {
    AErrorStr = QLatin1String(kMaintenanceMessage);
  } else {
    // A temporary server in use, or an address known but not in use: either way the
    // service was not reached.
    AErrorStr = FirewallAdvice();
  }
  // What the transport saw goes under the advice, so that the user (or the IT
  // manager) can tell an expired certificate from a blocked port.
  AErrorStr += ReasonParagraph();
  return false;
}

void TmvConnectionTest::ConnectTestForProxyCheckWebPage() {
  if (!CommunicatorforTest || !NetworkOptions) return;
  // The address of the current settings, also before the first test of the run.
  FURL_CONNECTION_TEST = TestPageAddress();
  TBusyCursor busy;
  // An exception counts as a scheme that does not work, so the search moves on to the next one.
  const auto fetches = [this](int AScheme) {
    try {
      return IsOK(CommunicatorforTest->Get(FURL_CONNECTION_TEST, AScheme));
    } catch (const std::exception&) {
      return false;
    }
  };
  if (fetches(NetworkOptions->AuthSchemesReal())) {
    NetworkOptions->SetAuthSchemesReal(0);
    return;
  }
  // Tries 0 to 6 in order and stores the first value that fetches the page; if none does, the
  // stored value stays as it was.
  for (int scheme = 0; scheme <= 6; ++scheme) {
    if (fetches(scheme)) {
      NetworkOptions->SetAuthSchemesReal(scheme);
      return;
    }
  }
}

void TmvConnectionTest::NetworkTestforOptions() {
  if (!CommunicatorforTest || !NetworkOptions) return;
  // The page is read here, on the calling thread; the checks run on the thread pool.
  const TmvCommunicateInfo& info = NetworkOptions->CommunicateInfoforTest();
  // The communicator keeps pointing at this record after the call.
  // TtmCommunication::ApplyConnectionTest points it back at the regular settings before the next
  // connection check.
  CommunicatorforTest->CommunicateInfo = &info;
  // The scheme search runs only when AuthSchemes is 0; another value is tested as set.
  const bool searchScheme = info.ProxyInfo.UseATCPConn && info.ProxyInfo.AuthSchemes == 0;
  bool passed = false;
  // The lambda writes to a local through a reference, so the call has to wait for the work to
  // finish before passed is read.
  tmOnlineCall::RunWaiting([&] {
    if (searchScheme) ConnectTestForProxyCheckWebPage();
    passed = ConnectionTest();
  });
  if (passed) {
    ItmOnlineUI::Current().ShowMessageBox(QLatin1String(kSuccessMessage), ItmOnlineUI::kInformation);
  } else {
    ItmOnlineUI::Current().ShowMessageBox(FirewallAdvice() + ReasonParagraph(), ItmOnlineUI::kWarning);
  }
}
