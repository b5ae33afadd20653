// The communicator against a loopback double of the service listener: the envelope
// and request forms, sign-in with its reply codes, distance requests, damaged replies,
// the service URL table and the transfer limits of test mode.

#include <httplib.h>

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "common/crypto/aes256.h"
#include "common/crypto/mvAES256.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/network/mvUtilsForCommunicator.h"
#include "online/route/mvDistanceService.h"
#include "tmHostileInput.h"
#include "tmLoggedWarnings.h"
#include "tmLoopbackHttps.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

using namespace tmonlinetest;

namespace {

// The listener double: decodes form and envelope, records each request and answers
// with the scripted reply text (enveloped), or raw bytes when set.
class ServiceDouble {
 public:
  // Routes are registered before Start, because requests can arrive as soon as the server listens.
  // The base address is known only after Start, so the setting that points the communicator here
  // is written last, and a communicator used before this constructor ends would not find the
  // double.
  explicit ServiceDouble(const TestCertificate& ACert) : server_(&ACert) {
    // The 2,000,000 bytes lie between the two transfer limits, above 1,024,000 and below
    // 7,168,000, so the same download fails in test mode and passes outside it.
    server_.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2000000, 'x'), "application/octet-stream");
    });
    server_.Server().Post("/MLSystem/Listener", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the wait and before the lock, so a test can see that a request has come in
      // while its answer is still held back.
      ++Arrived;
      // The wait stands outside the lock. A promise hands out its future only once, so one double
      // can hold back one request; a test that needs two held requests needs another promise.
      if (Hold) Release.get_future().wait();
      std::lock_guard<std::mutex> lock(mutex_);
      RawRequest = QByteArray::fromStdString(req.get_param_value("request"));
      PCode = QString::fromStdString(req.get_param_value("pcode"));
      Version = QString::fromStdString(req.get_param_value("version"));
      bool ok = false;
      Requests << TmvAES256().Decrypt_AES256(RawRequest, true, &ok);
      // Raw bytes win over Reply. An empty RawReply means "not set", so an empty answer is
      // scripted by emptying both, which sends an empty text in a valid envelope.
      if (!RawReply.isEmpty()) {
        res.set_content(RawReply.toStdString(), "text/plain");
      } else {
        res.set_content(TmvAES256().Encrypt_AES256(Reply, true).toStdString(), "text/plain");
      }
    });
    Base = server_.Start();
    // The service host of this run: the double.
    mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                               tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maMainHost),
                               Base.mid(QStringLiteral("https://").size()));
  }
  // Needs at least one recorded request, since last() must not be called on an empty list. The
  // element stays usable after the local document is gone, because Qt's DOM handles keep the nodes
  // they refer to alive.
  QDomElement LastRoot() const {
    QDomDocument doc;
    doc.setContent(Requests.last());
    return doc.documentElement();
  }

  QString Base;
  // While set, each request waits for Release before it is answered.
  std::atomic<bool> Hold{false};
  // Atomic because the server's thread raises it while the test thread polls it without the mutex.
  std::atomic<int> Arrived{0};
  std::promise<void> Release;
  // Success without a session id; a test that looks at the session has to script its own reply.
  QString Reply = QStringLiteral("<reply code=\"100\" message=\"\"/>");
  QByteArray RawReply;
  // Deciphered request texts in order of arrival. The list only grows, so a test that wants to
  // prove that nothing was sent compares its size before and after.
  QStringList Requests;
  // The last request field as it came, still enveloped, for checks on the Base64 line form that
  // the deciphered text no longer shows.
  QByteArray RawRequest;
  QString PCode, Version;

 private:
  LoopbackServer server_;
  // Guards the recorded fields and the scripted reply among handler threads. Tests touch these
  // without it, which works as long as they do so before a request starts or after its call has
  // returned.
  std::mutex mutex_;
};

// Gives each test a fresh home, certificate, double and communicator, so limits, modes and
// recorded requests do not carry over from one test to the next.
class Communicator : public ::testing::Test {
 protected:
  // The order matters: the home exists before the double, whose constructor writes the host
  // setting, and the certificate exists before the server that presents it.
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    cert_ = MakeCertificate(dir_.path(), "service");
    double_ = std::make_unique<ServiceDouble>(cert_);
    // The certificate is made anew for each test, so the transport must be given it as its CA file
    // for the https connection to the double to be accepted.
    comm_.Transport.Options.CAFile = cert_.CertFile;
    // A plain pointer to the fixture's own model. signIn_ is declared before comm_, so it is
    // destroyed after it.
    comm_.SignInModel = &signIn_;
    comm_.PRODUCT_CODE = "TY";
    comm_.PRODUCT_BUILD = "3218";
    comm_.PRODUCT_NAME = "Tallymar";
    comm_.CUID = "CU1";
    comm_.SUBCUID = "SUB1";
  }
  // Reverse of the set-up: the server goes down while the home it was set up in still exists.
  void TearDown() override {
    double_.reset();
    home_.reset();
  }
  std::unique_ptr<tmtest::ScopedHome> home_;
  QTemporaryDir dir_;
  TestCertificate cert_;
  std::unique_ptr<ServiceDouble> double_;
  RecordingOnlineUI ui_;
  TmvSignIn signIn_;
  TmvCommunicator comm_;
};

TEST_F(Communicator, LoginRequestFormAndSession) {
  // The omega must arrive as "?", while the umlauts of the password, which windows-1252 does have,
  // must arrive unharmed. Together they show that text is narrowed to that code page and then sent
  // as UTF-8.
  signIn_.SetUserID(QString::fromUtf8("user\u03A9"));  // "Ω" is not in windows-1252
  signIn_.SetPassword(QString::fromUtf8("pässwörd"));
  double_->Reply = "<reply code=\"100\" message=\"\" sessionId=\"S-42\"/>";
  ASSERT_TRUE(comm_.SignIn());
  EXPECT_EQ(signIn_.SessionID(), "S-42");
  EXPECT_EQ(double_->PCode, "TY");
  EXPECT_EQ(double_->Version, "3218");

  const QString text = double_->Requests.last();
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\r\n"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("passwd=\"pässwörd\"")));  // arrived as UTF-8
  EXPECT_TRUE(text.contains("userId=\"user?\""));
  // The attributes in their order.
  const QStringList order = {"method", "cuid", "subcuid", "pcode", "version", "userId", "winUserName",
                             "hostName", "winSessionId", "terminal", "citrix", "rhumbline",
                             "veerInterval", "bypassSECA", "checkBypassSECA", "sessionId", "passwd"};
  // Each search starts where the previous name was found, so a name that is missing or out of
  // order gives -1 and fails. The space in front of the name keeps "cuid" from being found inside
  // "subcuid".
  qsizetype at = 0;
  for (const QString& name : order) {
    const qsizetype next = text.indexOf(" " + name + "=\"", at);
    EXPECT_GT(next, at - 1) << name.toStdString();
    at = next;
  }
  const QDomElement root = double_->LastRoot();
  EXPECT_EQ(root.attribute("method"), "LOGIN");
  EXPECT_EQ(root.attribute("rhumbline"), "false");
  EXPECT_EQ(root.attribute("veerInterval"), "0");
  const QDomElement info = root.firstChildElement("SystemInfo");
  ASSERT_FALSE(info.isNull());
  EXPECT_EQ(info.childNodes().size(), 7);
  EXPECT_EQ(info.firstChildElement().tagName(), "CPUInfo");
  EXPECT_EQ(info.lastChildElement().tagName(), "IEVersion");
  // Base64 lines of 76 characters.
  const QList<QByteArray> lines = double_->RawRequest.split('\n');
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 77);  // 76 and the CR
  EXPECT_TRUE(lines[0].endsWith('\r'));
}

TEST_F(Communicator, ReplyCodes) {
  // 220: the catalogue text as an error, False.
  double_->Reply = "<reply code=\"220\" message=\"server text\"/>";
  EXPECT_FALSE(comm_.SignIn());
  ASSERT_EQ(ui_.Messages.size(), 1);
  // The expected text comes from the same catalogue function, so this checks that its result
  // reaches the user, not how it is worded.
  EXPECT_EQ(ui_.Messages[0].Text, mvURL::ResponseMessage(220, "server text").Text);
  EXPECT_EQ(ui_.Messages[0].Kind, ItmOnlineUI::kError);

  // 224: the session is lost and the dialog offered; silent mode offers nothing.
  double_->Reply = "<reply code=\"224\" message=\"\"/>";
  // Set to connected first, as otherwise the loss of the session could not be seen. The 224 clears
  // it, so it is set again before the silent round.
  signIn_.SetConnected(true);
  EXPECT_FALSE(comm_.SignIn());
  EXPECT_FALSE(signIn_.Connected());
  EXPECT_EQ(ui_.SignInDialogs, 1);
  signIn_.SetConnected(true);
  comm_.SilentMode = true;
  ui_.Messages.clear();
  EXPECT_FALSE(comm_.SignIn());
  EXPECT_FALSE(signIn_.Connected());
  EXPECT_EQ(ui_.SignInDialogs, 1);
  EXPECT_TRUE(ui_.Messages.isEmpty());
}

TEST_F(Communicator, DamagedAndEmptyReplies) {
  const QString damaged = "Bad internet connection. Transferred files have been damaged.";
  double_->RawReply = "bm90IGFuIGVudmVsb3Bl";  // Base64, but no envelope
  EXPECT_EQ(comm_.SendData("<Request/>"), "");
  ASSERT_EQ(ui_.Messages.size(), 1);
  EXPECT_EQ(ui_.Messages[0].Text, damaged);
  comm_.SilentMode = true;
  EXPECT_EQ(comm_.SendData("<Request/>"), "");
  EXPECT_EQ(ui_.Messages.size(), 1);  // none when silent
  comm_.SilentMode = false;

  // "hello" in a valid envelope: no XML, a failure.
  double_->RawReply.clear();
  double_->Reply = "hello";
  EXPECT_FALSE(comm_.SignIn());

  // An empty reply leaves the caller's code and message as they were.
  double_->RawReply = "";
  double_->Reply = "";
  // Marker values that no scripted reply contains; they show that GetDistance leaves its output
  // arguments alone when there is no reply to read.
  int code = 7;
  QString message = "before";
  TDistanceData data;
  EXPECT_FALSE(comm_.GetDistance({"A", "B"}, data, "", 0, 2, code, message, false, "NONE", false,
                                 false, 0, false, false));
  EXPECT_EQ(code, 7);
  EXPECT_EQ(message, "before");
}

// A reply that cannot be used shows the one damaged-transfer message; the log keeps
// that message with the reason beside it, so that support can tell the cases apart.
TEST_F(Communicator, AnUnusableReplyLogsItsReasonBesideTheMessage) {
  const QString damaged = "Bad internet connection. Transferred files have been damaged.";
  QByteArray bomb;
  // Enciphered with the service's own key and IV, so the reply passes deciphering and fails only
  // at the size cap while it is inflated.
  ASSERT_TRUE(aes256::AES256CBCEncrypt(
      bomb, tmtest::ZlibBomb(17 * 1024 * 1024, "<reply code=\"100\" message=\""),
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESKey),
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESIV)));
  struct Case {
    const char* Name;
    QByteArray RawReply;  // sent as it is; empty: Reply in a valid envelope
    QString Reply;
    // A fragment that must turn up both in the logged warning and in LastFailure.
    QString Reason;
  };
  // Two cases sit just one past their limit, 257 levels against 256 and 4,097 characters against
  // 4,096, so a limit that is off by one in the lax direction shows up here.
  const Case cases[] = {
      // "not an envelope" is 15 bytes: no whole 16-byte block.
      {"no envelope", "bm90IGFuIGVudmVsb3Bl", {}, "cannot be deciphered: 15 bytes"},
      // 17 MiB of reply past the cap of 16 MiB.
      {"past the size cap", bomb.toBase64(), {}, "inflates to more than 16 MiB"},
      {"257 levels", {}, tmtest::NestedXML(257), "nests deeper than 256 levels"},
      {"a message of 4,097 characters", {},
       QStringLiteral("<reply code=\"100\" message=\"%1\"/>").arg(QString(4097, QLatin1Char('m'))),
       "message is longer than 4096 characters"},
      {"no XML", {}, "hello", "cannot be read (it is no XML"},
  };
  // Silence may suppress the message box only; the warning and LastFailure must be the same in
  // both rounds.
  for (const bool silent : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << (silent ? ", silent" : ""));
      ui_.Messages.clear();
      double_->RawReply = c.RawReply;
      double_->Reply = c.Reply;
      comm_.SilentMode = silent;
      const QStringList warnings = tmtest::LoggedWarnings([&] { EXPECT_FALSE(comm_.SignIn()); });
      ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
      EXPECT_TRUE(warnings[0].contains("] " + damaged + " The service's reply")) << warnings[0].toStdString();
      EXPECT_TRUE(warnings[0].contains(c.Reason)) << warnings[0].toStdString();
      EXPECT_TRUE(comm_.LastFailure().contains(c.Reason)) << comm_.LastFailure().toStdString();
      if (silent) {
        EXPECT_TRUE(ui_.Messages.isEmpty());
      } else {
        ASSERT_EQ(ui_.Messages.size(), 1);
        EXPECT_EQ(ui_.Messages[0].Text, damaged);
        EXPECT_EQ(ui_.Messages[0].Kind, ItmOnlineUI::kError);
      }
    }
  }
  comm_.SilentMode = false;
}

TEST_F(Communicator, DistanceRequestAndLegNames) {
  double_->Reply =
      "<reply code=\"100\" message=\"ok\"><route crossSECA=\"true\"><legs totalDistance=\"10\">"
      "<leg><FromPort>HAMBURG</FromPort><ToPort>X</ToPort><WPList>"
      "<wp wpid=\"1\" name=\"HAMBURG (DE)\" lat=\"53.5\" lon=\"9.9\"/>"
      "<wp wpid=\"2\" name=\"\" lat=\"54\" lon=\"8\"/></WPList></leg>"
      "<leg><FromPort>P</FromPort><ToPort>Q</ToPort></leg>"
      "</legs></route></reply>";
  int code = 0;
  QString message;
  TDistanceData data;
  // Five entries make four routing points: "VIA:KIEL" becomes a child of HAMBURG before it, which
  // is why 4 is passed as the count. "DEC:12.5 -45.25" is latitude then longitude and turns into
  // "12.5N 45.25W"; zero counts as south and west, giving "0S 0W".
  ASSERT_TRUE(comm_.GetDistance({"HAMBURG", "VIA:KIEL", "DEC:12.5 -45.25", "DEC:0 0", "ROTTERDAM"}, data,
                                "T1", 2, 4, code, message, true, "SUEZ", true, true, 100, true, false));
  EXPECT_EQ(code, 100);
  EXPECT_EQ(message, "ok");
  const QDomElement root = double_->LastRoot();
  EXPECT_EQ(root.attribute("method"), "GETDIST");
  EXPECT_EQ(root.attribute("reqCoord"), "DEC");
  EXPECT_EQ(root.attribute("piracy"), "2");
  EXPECT_EQ(root.attribute("rpCount"), "4");
  EXPECT_EQ(root.attribute("rhumbline"), "true");
  EXPECT_EQ(root.attribute("veerInterval"), "100");
  const QDomElement points = root.firstChildElement("RoutingPoints");
  EXPECT_EQ(points.attribute("canalBlock"), "SUEZ");
  EXPECT_EQ(points.attribute("kielAllowed"), "true");
  QStringList names;
  for (QDomElement p = points.firstChildElement("RoutingPoint"); !p.isNull();
       p = p.nextSiblingElement("RoutingPoint"))
    names << p.attribute("name");
  EXPECT_EQ(names, (QStringList{"HAMBURG", "12.5N 45.25W", "0S 0W", "ROTTERDAM"}));
  EXPECT_EQ(points.firstChildElement("RoutingPoint").firstChildElement("Via").attribute("name"), "KIEL");
  // Legs named after their end waypoints; an unnamed end keeps the service's name, a
  // leg without waypoints stays as it came.
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.GetItem(0).FromPort, "HAMBURG (DE)");
  EXPECT_EQ(data.GetItem(0).ToPort, "X");
  EXPECT_EQ(data.GetItem(1).FromPort, "P");

  // "VIA:" first is an ordinary routing point; a "DEC:" that is no number fails.
  ASSERT_TRUE(comm_.GetDistance({"VIA:KIEL", "B"}, data, "", 0, 2, code, message, false, "NONE",
                                false, false, 0, false, false));
  EXPECT_EQ(double_->LastRoot().firstChildElement("RoutingPoints").firstChildElement("RoutingPoint")
                .attribute("name"),
            "VIA:KIEL");
  const int requests = double_->Requests.size();
  EXPECT_FALSE(comm_.GetDistance({"DEC:x y", "B"}, data, "", 0, 2, code, message, false, "NONE",
                                 false, false, 0, false, false));
  EXPECT_EQ(double_->Requests.size(), requests);  // nothing sent
  // Both separators are read.
  QString name;
  ASSERT_TRUE(TmvCommunicator::DecimalPositionName("DEC:12,5 -45,25", name));
  EXPECT_EQ(name, "12.5N 45.25W");
}

// A second request while the communicator waits for a reply is not sent.
TEST_F(Communicator, NothingIsSentWhileWaiting) {
  double_->Hold = true;
  QString first;
  // The first call has to block on its own thread. Polling Arrived makes sure that it has reached
  // the double before the second call is tried.
  std::thread worker([&] { first = comm_.SendData("<Request method=\"one\"/>"); });
  while (double_->Arrived.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(comm_.SendData("<Request method=\"two\"/>"), "");
  // Must come before join, since the worker returns only once its reply has been released.
  double_->Release.set_value();
  worker.join();
  EXPECT_EQ(first, double_->Reply);
  EXPECT_EQ(double_->Arrived.load(), 1);
}

// Test mode: at most 1,024,000 bytes; otherwise 7,168,000.
TEST_F(Communicator, TransferLimitOfTestMode) {
  comm_.SetforTest(true);
  EXPECT_FALSE(comm_.Transport.Get(double_->Base + "/big").Ok);
  comm_.SetforTest(false);
  const TmvTransportResult big = comm_.Transport.Get(double_->Base + "/big");
  ASSERT_TRUE(big.Ok) << big.Error.toStdString();
  EXPECT_EQ(big.Body.size(), 2000000);
}

TEST(ServiceURL, Table) {
  using tmBuiltInSettings::Address;
  using A = tmBuiltInSettings::TtmeMakerAddress;
  const QString main = "https://" + Address(A::maMainHost) + "/MLSystem/Listener";
  const QString alternative = "https://" + Address(A::maAlternativeHost) + "/MLSystem/Listener";
  const QString test1 = "http://" + Address(A::maTestEndpoint1) + ":80/MLSystem/Listener";
  const QString test3 = "http://" + Address(A::maTestEndpoint3) + ":80/MLSystem/Listener";
  struct Case {
    const char* name;
    bool admin, ipFirst;
    TmvNetworkType server;
    bool alternative;
    const char* temp;
    QString expected;
  };
  using N = TmvNetworkType;
  // A user-defined address or test endpoint counts only with admin and IP First both set. The
  // alternative server then overrides the third endpoint but not the first, and a user-defined
  // address is taken whole, without the listener path.
  const Case cases[] = {
      {"plain", false, false, N::mvNetTypeServiceServer, false, "", main},
      {"admin without IP First ignores 5", true, false, N::mvNetTypeTestServer4, false, "", main},
      {"user defined, whole", true, true, N::mvNetTypeUserDefineServer, false, "", "https://u.example/x"},
      {"first endpoint stays with the alternative", true, true, N::mvNetTypeTestServer1, true, "", test1},
      {"third endpoint goes to the alternative", true, true, N::mvNetTypeTestServer3, true, "", alternative},
      {"third endpoint", true, true, N::mvNetTypeTestServer3, false, "", test3},
      {"alternative", false, false, N::mvNetTypeServiceServer, true, "", alternative},
      {"temporary server over https", false, false, N::mvNetTypeServiceServer, false, "127.0.0.1:8443",
       "https://127.0.0.1:8443/MLSystem/Listener"},
  };
  for (const Case& c : cases) {
    TmvCommunicateInfo info;
    info.AdminMode = c.admin;
    info.IPFirst = c.ipFirst;
    info.ServiceServer = c.server;
    info.UserDefineIP = "https://u.example/x";
    info.AlternativeServer = c.alternative;
    // True when the text has a first character, so an empty address in a row also leaves the flag
    // off.
    info.TempServerConnection = *c.temp != 0;
    info.TempServerIPOrDomain = c.temp;
    EXPECT_EQ(mvUtilsForCommunicator::GetServiceURLStr(info, "TY", "Listener"), c.expected) << c.name;
  }
  // A temporary-server flag without an address leaves the normal URL.
  TmvCommunicateInfo empty;
  empty.TempServerConnection = true;
  EXPECT_EQ(mvUtilsForCommunicator::GetServiceURLStr(empty, "TY", "Listener"), main);
}

TEST(CommunicatorEnvelope, DeclarationAndLineEnds) {
  bool ok = false;
  const QString withOut = TmvAES256().Decrypt_AES256(TmvCommunicator::EnvelopeRequest("<a/>"), true, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(withOut, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>\r\n");
  // A declaration already present is kept and no line break is put after it; only the closing CR
  // LF is added.
  const QString with = TmvAES256().Decrypt_AES256(
      TmvCommunicator::EnvelopeRequest("<?xml version=\"1.0\"?><a/>"), true, &ok);
  EXPECT_EQ(with, "<?xml version=\"1.0\"?><a/>\r\n");
}

}  // namespace
