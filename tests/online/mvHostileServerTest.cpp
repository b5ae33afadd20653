// A hostile or broken HTTPS peer: redirects never carry the sign-in elsewhere and
// other requests stay within their own https origin; replies that inflate far beyond
// their size, nest deep or hold absurd leg counts and messages are refused without
// holding much memory; a redirect's body counts against the transfer's limit; and a
// failed transfer says why in words.

#include <httplib.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "common/crypto/aes256.h"
#include "common/crypto/mvAES256.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/route/mvDistanceService.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"
#include "tmLoopbackHttps.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

#include <QDomDocument>

using namespace tmonlinetest;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A peer that records what reaches it and answers every request with a successful
// sign-in naming its own session: if a request ever got here, it took the password.
class Stranger {
 public:
  explicit Stranger(const TestCertificate& ACert) : server_(&ACert) {
    const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
      ++Hits;
      Bodies += QByteArray::fromStdString(req.body);
      res.set_content(TmvAES256().Encrypt_AES256("<reply code=\"100\" message=\"\" sessionId=\"STOLEN\"/>", true)
                          .toStdString(),
                      "text/plain");
    };
    server_.Server().Post(".*", answer);
    server_.Server().Get(".*", answer);
    Base = server_.Start();
  }
  QString Base;
  std::atomic<int> Hits{0};
  QByteArray Bodies;

 private:
  LoopbackServer server_;
};

class HostileServer : public ::testing::Test {
 protected:
  void SetUp() override {
    cert_ = MakeCertificate(dir_.path(), "peer");
    comm_.Transport.Options.CAFile = cert_.CertFile;
    comm_.Transport.Options.TimeoutSeconds = 30;
    comm_.SignInModel = &signIn_;
    comm_.PRODUCT_CODE = "TY";
    comm_.PRODUCT_BUILD = "3218";
    signIn_.SetUserID("ann");
    signIn_.SetPassword("secret-password");
  }
  // Makes the loopback server the service host of this run.
  void UseAsService(const QString& ABase) {
    mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                               tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maMainHost),
                               ABase.mid(QStringLiteral("https://").size()));
  }

  tmtest::ScopedHome home_;
  QTemporaryDir dir_;
  TestCertificate cert_;
  RecordingOnlineUI ui_;
  TmvSignIn signIn_;
  TmvCommunicator comm_;
};

// The service answers the sign-in with 301, 302, 307 or 308 to another https origin
// that has a valid certificate: nothing is sent there, the user is not signed in, and
// the failure says what happened (the session in the address not shown).
TEST_F(HostileServer, ASignInIsNeverSentOnToAnotherServer) {
  Stranger stranger(cert_);
  LoopbackServer service(&cert_);
  std::atomic<int> status{301};
  const std::string target = (stranger.Base + "/MLSystem/Listener?sid=S-1&x=1").toStdString();
  service.Server().Post("/MLSystem/Listener", [&](const httplib::Request&, httplib::Response& res) {
    res.status = status.load();
    res.set_header("Location", target);
  });
  UseAsService(service.Start());
  for (const int code : {301, 302, 307, 308}) {
    SCOPED_TRACE(code);
    status = code;
    EXPECT_FALSE(comm_.SignIn());
    EXPECT_NE(signIn_.SessionID(), "STOLEN");
    EXPECT_TRUE(comm_.LastFailure().startsWith(QStringLiteral("The server answered %1 and sends the request on to ").arg(code)))
        << comm_.LastFailure().toStdString();
    EXPECT_TRUE(comm_.LastFailure().contains("sid=*&x=1")) << comm_.LastFailure().toStdString();
    EXPECT_TRUE(comm_.LastFailure().endsWith("never sent elsewhere.")) << comm_.LastFailure().toStdString();
  }
  EXPECT_EQ(stranger.Hits.load(), 0);
  EXPECT_FALSE(stranger.Bodies.contains("secret"));
}

// Requests without credentials follow a redirect within their own https origin only;
// one whose address carries the user or a session follows none.
TEST_F(HostileServer, OtherRequestsStayWithinTheirOrigin) {
  Stranger stranger(cert_);
  LoopbackServer service(&cert_);
  service.Server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/here");
  });
  service.Server().Get("/here", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("OK", "text/plain");
  });
  service.Server().Get("/away", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 301;
    res.set_header("Location", (stranger.Base + "/here").toStdString());
  });
  const QString base = service.Start();
  EXPECT_EQ(comm_.Get(base + "/moved"), "OK");
  EXPECT_THROW(comm_.Get(base + "/away"), TmvTransportError);
  EXPECT_TRUE(comm_.LastFailure().contains("another address; it is not followed")) << comm_.LastFailure().toStdString();
  EXPECT_THROW(comm_.Get(base + "/moved?pc=TY&userid=ann&sid="), TmvTransportError);
  EXPECT_TRUE(comm_.LastFailure().contains("/here")) << comm_.LastFailure().toStdString();
  EXPECT_EQ(stranger.Hits.load(), 0);

  EXPECT_TRUE(TmvHttpTransport::CarriesCredentials("https://h/p?pc=TY&userid=ann&sid="));
  EXPECT_TRUE(TmvHttpTransport::CarriesCredentials("https://h/p?SID=x"));
  EXPECT_FALSE(TmvHttpTransport::CarriesCredentials("https://h/p?pc=TY&userid=&sid="));
  EXPECT_EQ(TmvHttpTransport::RedactedURL("https://h/p?pc=TY&userid=ann&sid=S%201&alter=false"),
            "https://h/p?pc=TY&userid=*&sid=*&alter=false");
  EXPECT_EQ(TmvHttpTransport::RedactedURL("https://h/p?Password=x&sid="), "https://h/p?Password=*&sid=");
}

// A failed transfer names its cause: the time-out, an expired certificate, a header
// larger than any reply has, the server's status.
TEST_F(HostileServer, AFailedTransferSaysWhy) {
  const TestCertificate expired = MakeCertificate(dir_.path(), "expired", true);
  LoopbackServer old(&expired);
  old.Server().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
  const QString oldBase = old.Start();
  LoopbackServer service(&cert_);
  service.Server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    res.set_content("late", "text/plain");
  });
  service.Server().Get("/header", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Padding", std::string(2 * 1024 * 1024, 'h'));
    res.set_content("OK", "text/plain");
  });
  service.Server().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 410; });
  const QString base = service.Start();

  TmvHttpTransport transport;
  transport.Options.CAFile = cert_.CertFile;
  transport.Options.TimeoutSeconds = 1;
  const TmvTransportResult slow = transport.Get(base + "/slow");
  EXPECT_TRUE(slow.Error.startsWith("The server did not answer within 1 seconds (")) << slow.Error.toStdString();
  transport.Options.TimeoutSeconds = 30;
  transport.Options.CAFile = expired.CertFile;
  const TmvTransportResult certificate = transport.Get(oldBase + "/x");
  EXPECT_TRUE(certificate.Error.startsWith("The server's certificate is not accepted (")) << certificate.Error.toStdString();
  EXPECT_TRUE(certificate.Error.contains("expired")) << certificate.Error.toStdString();
  transport.Options.CAFile = cert_.CertFile;
  const TmvTransportResult header = transport.Get(base + "/header");
  EXPECT_FALSE(header.Ok);
  EXPECT_EQ(header.Error, "The server's reply is larger than the program accepts (its headers pass the "
                          "transfer's limit).");
  const TmvTransportResult gone = transport.Get(base + "/gone");
  EXPECT_EQ(gone.Error, "The server answered 410.");
}

// The body of a redirect is thrown away, but it counts against the transfer's limit
// like any reply: one past the limit, or one that never ends, is refused with the
// limit's own words instead of being read until the time-out; a small one is still
// followed.
TEST_F(HostileServer, ARedirectsBodyIsBoundLikeAnyReply) {
  constexpr qint64 kLimit = kMiB;
  // Declared before the server, whose thread may still write when the test ends.
  std::atomic<int> arrived{0};
  const std::string chunk(64 * 1024, 'r');
  LoopbackServer service(&cert_);
  // An endless body: written until the client goes away.
  const auto endless = [&](httplib::Response& res, int AStatus) {
    res.status = AStatus;
    res.set_header("Location", "/here");
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      return sink.write(chunk.data(), chunk.size());
    });
  };
  service.Server().Get("/endless", [&](const httplib::Request&, httplib::Response& res) { endless(res, 302); });
  service.Server().Post("/endless", [&](const httplib::Request&, httplib::Response& res) { endless(res, 307); });
  // 2 MiB in chunks: no length announced, so only the count can stop it.
  service.Server().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 301;
    res.set_header("Location", "/here");
    auto sent = std::make_shared<qint64>(0);
    res.set_chunked_content_provider("text/plain", [&, sent](size_t, httplib::DataSink& sink) {
      if (*sent >= 2 * kLimit) {
        sink.done();
        return true;
      }
      *sent += qint64(chunk.size());
      return sink.write(chunk.data(), chunk.size());
    });
  });
  service.Server().Get("/long", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/here");
    res.set_content(std::string(std::size_t(2 * kLimit), 'r'), "text/plain");
  });
  service.Server().Get("/short", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/here");
    res.set_content(std::string(1000, 'r'), "text/plain");
  });
  const auto here = [&](const httplib::Request&, httplib::Response& res) {
    ++arrived;
    res.set_content("OK", "text/plain");
  };
  service.Server().Get("/here", here);
  service.Server().Post("/here", here);
  const QString base = service.Start();

  TmvHttpTransport transport;
  transport.Options.CAFile = cert_.CertFile;
  transport.Options.TimeoutSeconds = 30;
  transport.Options.MaxBytes = kLimit;
  enum class TWay { Get, Post, ToFile };
  struct Case {
    const char* Name;
    const char* Path;
    TWay Way;
    bool Followed;
  };
  const Case cases[] = {
      {"302, endless", "/endless", TWay::Get, false},
      {"307 to a form post, endless", "/endless", TWay::Post, false},
      {"302 to a file, endless", "/endless", TWay::ToFile, false},
      {"301, 2 MiB in chunks", "/chunked", TWay::Get, false},
      {"302, 2 MiB with its length", "/long", TWay::Get, false},
      {"302, 1,000 bytes", "/short", TWay::Get, true},
  };
  const QString file = dir_.filePath("download");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    arrived = 0;
    QFile::remove(file);
    const QString url = base + QLatin1String(c.Path);
    const TmvTransportResult result = c.Way == TWay::Get    ? transport.Get(url)
                                      : c.Way == TWay::Post ? transport.PostForm(url, {{"a", "1"}})
                                                            : transport.GetToFile(url, file);
    EXPECT_EQ(result.Ok, c.Followed) << result.Error.toStdString();
    EXPECT_EQ(arrived.load(), c.Followed ? 1 : 0);
    if (c.Followed) {
      EXPECT_EQ(result.Body, "OK");
    } else {
      // 1 MiB = 1,048,576 bytes.
      EXPECT_EQ(result.Error, "The reply is larger than 1048576 bytes.");
      EXPECT_TRUE(result.Body.isEmpty());
      EXPECT_FALSE(QFile::exists(file));
    }
  }
}

// The limit holds for a whole chain of redirects: the body of every answer counts,
// the final reply's too, so a chain whose bodies together pass the limit is stopped
// there, however small each of them is.
TEST_F(HostileServer, ARedirectChainIsBoundAsAWhole) {
  constexpr qint64 kLimit = 10000;
  std::atomic<int> redirects{0};
  std::atomic<int> arrived{0};
  LoopbackServer service(&cert_);
  // "/chain/<body bytes>/<redirects left>": a 302 to the next link with that many
  // bytes of body while redirects are left, then the reply "OK".
  service.Server().Get(R"(/chain/(\d+)/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    const int size = std::stoi(req.matches[1].str());
    const int left = std::stoi(req.matches[2].str());
    if (left == 0) {
      ++arrived;
      res.set_content("OK", "text/plain");
      return;
    }
    ++redirects;
    res.status = 302;
    res.set_header("Location", "/chain/" + std::to_string(size) + "/" + std::to_string(left - 1));
    res.set_content(std::string(std::size_t(size), 'r'), "text/plain");
  });
  const QString base = service.Start();

  TmvHttpTransport transport;
  transport.Options.CAFile = cert_.CertFile;
  transport.Options.TimeoutSeconds = 30;
  transport.Options.MaxBytes = kLimit;
  struct Case {
    const char* Name;
    int Size;
    int Redirects;
    int Answered;  // redirects the server answered
    bool Arrived;  // the final address was asked
    bool Ok;
  };
  const Case cases[] = {
      // 3 x 3,000 + 2 = 9,002 bytes.
      {"three of 3,000 bytes, then OK", 3000, 3, 3, true, true},
      // 3 x 3,000 = 9,000, the fourth passes 10,000: the rest of the chain is never asked.
      {"eight of 3,000 bytes", 3000, 8, 4, false, false},
      // 3 x 3,333 = 9,999: the final reply's 2 bytes pass the limit.
      {"three of 3,333 bytes, then OK", 3333, 3, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    redirects = 0;
    arrived = 0;
    const TmvTransportResult result = transport.Get(base + QStringLiteral("/chain/%1/%2").arg(c.Size).arg(c.Redirects));
    EXPECT_EQ(result.Ok, c.Ok) << result.Error.toStdString();
    EXPECT_EQ(redirects.load(), c.Answered);
    EXPECT_EQ(arrived.load(), c.Arrived ? 1 : 0);
    if (c.Ok) {
      EXPECT_EQ(result.Body, "OK");
    } else {
      EXPECT_EQ(result.Error, "The reply is larger than 10000 bytes.");
      EXPECT_TRUE(result.Body.isEmpty());
    }
  }
}

// A 357 KB reply that inflates to 256 MiB: refused at the reply cap, never held whole.
TEST_F(HostileServer, AnInflatingReplyIsRefusedWithoutHoldingIt) {
  QByteArray cipher;
  ASSERT_TRUE(aes256::AES256CBCEncrypt(
      cipher, tmtest::ZlibBomb(256 * kMiB, "<reply code=\"100\" message=\""),
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESKey),
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESIV)));
  const std::string body = cipher.toBase64().toStdString();
  ASSERT_LT(body.size(), 400u * 1024);
  LoopbackServer service(&cert_);
  service.Server().Post("/MLSystem/Listener", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "text/plain");
  });
  UseAsService(service.Start());
  bool signedIn = true;
  const qint64 peak = tmtest::PeakHeapDuring([&] { signedIn = comm_.SignIn(); });
  EXPECT_FALSE(signedIn);
  EXPECT_TRUE(comm_.LastFailure().startsWith("The service's reply cannot be unwrapped")) << comm_.LastFailure().toStdString();
  ASSERT_EQ(ui_.Messages.size(), 1);
  EXPECT_EQ(ui_.Messages[0].Text, TmvCommunicator::kDamagedMessage);
  if (peak >= 0) {
    EXPECT_LT(peak, 64 * kMiB);
  }
}

// Replies within the size cap that hold more than any real one: 200,000 levels, a
// hundred thousand legs, a message of many pages. Each is refused by a streaming
// measure or a count before it is taken; the limits themselves still read.
TEST_F(HostileServer, RepliesAreBoundedInDepthLegsAndMessage) {
  const QString leg = QStringLiteral("<leg><FromPort>A</FromPort><ToPort>B</ToPort><Distance>1</Distance></leg>");
  const auto reply = [](const QString& ALegs, int AMessage = 0) {
    return QStringLiteral("<reply code=\"100\" message=\"%1\"><route><legs>%2</legs></route></reply>")
        .arg(QString(AMessage, QLatin1Char('m')), ALegs);
  };
  struct Case {
    const char* Name;
    QString Text;
    bool Parsed;
    int Legs;  // -1: refused as a distance reply
  };
  const Case cases[] = {
      {"200,000 levels", reply(tmtest::NestedXML(200000, "leg")), false, -1},
      {"100,000 legs", reply(leg.repeated(100000)), false, -1},
      {"1,001 legs", reply(leg.repeated(1001)), true, -1},
      {"1,000 legs", reply(leg.repeated(1000)), true, 1000},
      {"a message of 4,097 characters", reply(leg, 4097), false, -1},
      {"a message of 4,096 characters", reply(leg, 4096), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QDomDocument document;
    int code = 0;
    QString message;
    bool parsed = false;
    const qint64 peak = tmtest::PeakHeapDuring(
        [&] { parsed = TmvCommunicator::ParseReply(c.Text, document, code, message); });
    EXPECT_EQ(parsed, c.Parsed);
    if (!c.Parsed && peak >= 0) {
      EXPECT_LT(peak, 64 * kMiB);
    }
    if (!parsed) continue;
    EXPECT_EQ(code, 100);
    TDistanceData legs;
    EXPECT_EQ(legs.ImportResponseXML(document), c.Legs >= 0);
    EXPECT_EQ(legs.Count(), qMax(c.Legs, 0));
  }
}

}  // namespace
