/*
 * Runs the servers that the communication tests talk to and wires the client side to them. Each
 * double registers its handlers, starts its server and publishes the resulting host, which the
 * fixture writes into the settings the client reads. Requests are handled on the server's threads,
 * so scripts, counters and records are touched under a mutex there, and the accessors return
 * copies taken under the same mutex. A listener request is unwrapped, answered by method name and
 * sent back encrypted.
 */
#include "commTestFixture.h"

#include "common/crypto/mvAES256.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "tmDoubleRoutes.h"

#include <httplib.h>

#include <QDomDocument>

namespace commtest {

namespace {

using tmBuiltInSettings::TtmeMakerAddress;

QString HostOf(const QString& ABase) { return ABase.mid(QStringLiteral("https://").size()); }

void Setting(TtmeMakerAddress AAddress, const QString& AValue) {
  mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey, tmBuiltInSettings::AddressValueName(AAddress), AValue);
}

// AAttributes must bring its own leading space, as in the sessionId reply. Both texts go into one
// arg call, so a percent sign in the first is not taken for a placeholder of the second.
QString Reply(int ACode, const QString& AAttributes = {}, const QString& ABody = {}) {
  return QStringLiteral("<reply code=\"%1\" message=\"\"%2>%3</reply>").arg(ACode).arg(AAttributes, ABody);
}

// The port table of the distance replies.
const tmservicedouble::TDoublePortTable& Ports() {
  // Built once, on first use; the language makes this initialisation thread-safe, which matters as
  // several listeners may ask at the same time.
  static const tmservicedouble::TDoublePortTable table = [] {
    tmservicedouble::TDoublePortTable t;
    t.Add({"ROTTERDAM", 1, 51.9, 4.483333});
    t.Add({"SINGAPORE", 2, 1.266667, 103.833333});
    t.Add({"SUEZ CANAL (RP)", 3, 30.583333, 32.316667});
    return t;
  }();
  return table;
}

}  // namespace

ListenerDouble::ListenerDouble(const tmonlinetest::TestCertificate& ACert) : FServer(&ACert) {
  FServer.Server().Get("/MLSystem/connection_test.jsp", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(FMutex);
    // Counted before the Down check, so fetches answered with 503 are included.
    ++FTestPageFetches;
    if (Down) {
      res.status = 503;
      return;
    }
    res.set_content(TestPage.toStdString(), "text/plain");
  });
  FServer.Server().Post("/MLSystem/Listener", [this](const httplib::Request& req, httplib::Response& res) {
    QString plain;
    // A request that cannot be unwrapped becomes an empty text, which fails to parse in Answer and
    // is replied to with code 210.
    if (!TmvCommunicator::UnwrapReply(QByteArray::fromStdString(req.get_param_value("request")), plain)) plain.clear();
    QString answer;
    {
      std::lock_guard<std::mutex> lock(FMutex);
      // A listener that is down leaves no trace in Methods or Requests, unlike the test page
      // counter.
      if (Down) {
        res.status = 503;
        return;
      }
      answer = Answer(plain);
    }
    // Null, as opposed to empty, is Answer's sign for a request to be left unanswered.
    if (answer.isNull()) {
      res.status = 503;
      return;
    }
    res.set_content(TmvAES256().Encrypt_AES256(answer, true).toStdString(), "text/plain");
  });
  Host = HostOf(FServer.Start());
}

// Runs with FMutex held by the caller. The mutex is not recursive, so calling Methods or Requests
// from here would deadlock.
QString ListenerDouble::Answer(const QString& ARequest) {
  QDomDocument document;
  if (!document.setContent(ARequest)) return Reply(210);
  const QDomElement root = document.documentElement();
  const QString method = root.attribute(QStringLiteral("method"));
  // Recorded before the reply is chosen, so refused, unknown and unanswered methods show up too.
  FMethods << method;
  FRequests << ARequest;
  if (method == QLatin1String("CheckNetwork")) return Reply(CheckNetworkCode);
  if (method == QLatin1String("LOGIN")) {
    if (LoginCode != 100) return Reply(LoginCode);
    // Only successful logins use up a number: the first gets S-1, the next S-2.
    return Reply(100, QStringLiteral(" sessionId=\"S-%1\"").arg(++FSessions));
  }
  if (method == QLatin1String("GETSSOID")) {
    QString id = QStringLiteral("SSO-1");
    if (!SSOIDs.empty()) {
      id = SSOIDs.front();
      SSOIDs.pop_front();
    }
    return Reply(100, QStringLiteral(" ssoId=\"%1\"").arg(id));
  }
  if (method == QLatin1String("GETDIST")) {
    // Each request takes one code from the front. With kUnanswered and 210 queued, the first
    // request gets a 503, the second code 210 and the third a distance reply; a queued 100 also
    // leads to the distance reply.
    if (!DistanceCodes.empty()) {
      const int code = DistanceCodes.front();
      DistanceCodes.pop_front();
      if (code == kUnanswered) return QString();
      if (code != 100) return Reply(code);
    }
    return tmservicedouble::DistanceReply(Ports(), root);
  }
  return Reply(200);
}

QStringList ListenerDouble::Methods() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FMethods;
}

QStringList ListenerDouble::Requests() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FRequests;
}

int ListenerDouble::TestPageFetches() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FTestPageFetches;
}

CheckServerDouble::CheckServerDouble(const tmonlinetest::TestCertificate& ACert) : FServer(&ACert) {
  FServer.Server().Get("/checkserver.php", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(FMutex);
    ++FFetches;
    // Put together again from the parsed parameters, so order and escaping may differ from what
    // was sent.
    FLastQuery = QString::fromStdString(httplib::detail::params_to_query_str(req.params));
    // Reply is the member here; it hides the function of that name above.
    res.set_content(Reply.toStdString(), "text/xml");
  });
  Host = HostOf(FServer.Start());
}

int CheckServerDouble::Fetches() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FFetches;
}

QString CheckServerDouble::LastQuery() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FLastQuery;
}

// The certificate has to exist before the doubles, which are handed its address, and the doubles
// must be running before their hosts can be written to the settings. Temporary's host goes into no
// setting; a test has to name it in the check reply.
CommFixture::CommFixture() {
  Cert = tmonlinetest::MakeCertificate(Dir.path(), "comm");
  Main = std::make_unique<ListenerDouble>(Cert);
  Alternative = std::make_unique<ListenerDouble>(Cert);
  Temporary = std::make_unique<ListenerDouble>(Cert);
  Check = std::make_unique<CheckServerDouble>(Cert);
  Check->Reply = QStringLiteral("<check><server>off</server></check>");
  Setting(TtmeMakerAddress::maMainHost, Main->Host);
  Setting(TtmeMakerAddress::maAlternativeHost, Alternative->Host);
  Setting(TtmeMakerAddress::maWebServiceHost, Check->Host);
  Setting(TtmeMakerAddress::maServiceCertificates, Cert.CertFile);

  Options.SetREG_KEY_Product(QString::fromLatin1(TtmCommunication::kProductKey));
  Options.SetActive(true);
  SignIn.SetNetworkOptions(&Options);
  SignIn.SetUserID("ann");
  SignIn.SetPassword("secret");
  // One sign-in model serves all three communicators, so they share the same user.
  for (TmvCommunicator* comm : {&SessionComm, &SSOComm, &TestComm}) comm->SignInModel = &SignIn;
  Checker.NetworkOptions = &Options;
  // Reads the flag at each call, so a test can take the Internet away midway.
  Checker.InternetCheck = [this] { return InternetUp; };

  TtmrSystemInfo info;
  info.CUID = "C-1";
  info.SubCUID = "SC-1";
  info.ProductCode = "TY";
  info.VersionInfo.FileVersion = "3218";
  info.VersionInfo.ProductName = "Tallymar";
  Communication.SetConnectionTest(&Checker);
  Communication.SetSessionCommunicator(&SessionComm);
  Communication.SetSSOIDCommunicator(&SSOComm);
  Communication.SetTestCommunicator(&TestComm);
  Communication.SetSystemInfo(info);
  Communication.OnNetworkError = [this](TtmCommunication*) { ++NetworkErrors; };
  Communication.OnCommunicateDistanceError = [this](TtmCommunication*, int ACode) { DistanceErrors << ACode; };
}

CommFixture::~CommFixture() = default;

// Replaces the setting only; the check double keeps running, and its Fetches can show that nothing
// reached it.
void CommFixture::CheckServerUnreachable() { Setting(TtmeMakerAddress::maWebServiceHost, "127.0.0.1:1"); }

// A stored -1 would look the same as a missing value; ExpiryDateExists tells them apart.
double CommFixture::ExpiryDate() const {
  return mvRegUtils::RegReadFloat(TtmCommunication::kProductKey, "Alternative Server Expired Date", -1);
}

bool CommFixture::ExpiryDateExists() const {
  return mvRegUtils::RegValueExists(TtmCommunication::kProductKey, "Alternative Server Expired Date");
}

}  // namespace commtest
