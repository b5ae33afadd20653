// The HTTPS transport against loopback peers with a certificate made at test time:
// form posts and gets, the size limit, certificates outside the trusted CA, redirects
// down to plain http; and the proxy the network settings give a transfer.

#include <httplib.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <curl/curl.h>

#include <atomic>

#include "online/network/IEProxyInfo.h"
#include "online/network/mvHttpTransport.h"
#include "online/network/mvUtilsForCommunicator.h"
#include "tmLoopbackHttps.h"
#include "tmOnlineTestSupport.h"

using namespace tmonlinetest;

namespace {

// Each request test starts one or more loopback servers, sends a request through the shared
// transport and compares the returned result with what the handlers captured or counted.
// GoogleTest builds a new fixture for each test, so an option changed in one, such as a lowered
// size limit, does not reach the next.
class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    cert_ = MakeCertificate(dir_.path(), "peer");
    // The peer's own certificate serves as the CA file: a server started with cert_ is accepted,
    // while one with a certificate made separately is not.
    transport_.Options.CAFile = cert_.CertFile;
    transport_.Options.TimeoutSeconds = 30;
  }
  QTemporaryDir dir_;
  TestCertificate cert_;
  TmvHttpTransport transport_;
};

TEST_F(Transport, FormPostAndGet) {
  LoopbackServer server(&cert_);
  // The handler fills these while PostForm waits for its reply, so they are read only after that
  // call has returned.
  std::string pcode, request, agent;
  server.Server().Post("/MLSystem/Listener", [&](const httplib::Request& req, httplib::Response& res) {
    pcode = req.get_param_value("pcode");
    request = req.get_param_value("request");
    agent = req.get_header_value("User-Agent");
    res.set_content("reply", "text/plain");
  });
  server.Server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1000, 'x'), "application/octet-stream");
  });
  const QString base = server.Start();
  transport_.Options.UserAgent = "Tallymar test";
  // In a form body a bare "+" decodes to a space and "=" parts a name from its value, so this
  // request only survives if the transport escapes each value.
  const TmvTransportResult post = transport_.PostForm(
      base + "/MLSystem/Listener", {{"pcode", "TY"}, {"version", "3218"}, {"request", "a+b/c=\r\n"}});
  ASSERT_TRUE(post.Ok) << post.Error.toStdString();
  EXPECT_EQ(post.Body, "reply");
  EXPECT_EQ(pcode, "TY");
  EXPECT_EQ(request, "a+b/c=\r\n");  // "+", "/", "=" and the line break arrive intact
  EXPECT_EQ(agent, "Tallymar test");

  const TmvTransportResult get = transport_.Get(base + "/file");
  ASSERT_TRUE(get.Ok);
  EXPECT_EQ(get.Body.size(), 1000);
  // No handler matches this path, so the server answers 404. The result is not Ok, but it still
  // carries the status for the caller to tell why.
  const TmvTransportResult missing = transport_.Get(base + "/missing");
  EXPECT_FALSE(missing.Ok);
  EXPECT_EQ(missing.HttpStatus, 404);

  // Above the limit the transfer fails and hands back nothing.
  transport_.Options.MaxBytes = 999;
  // The same 1,000-byte file that passed above is now one byte over the limit of 999.
  const TmvTransportResult big = transport_.Get(base + "/file");
  EXPECT_FALSE(big.Ok);
  EXPECT_TRUE(big.Body.isEmpty());
}

TEST_F(Transport, UntrustedCertificateIsRefused) {
  const TestCertificate stranger = MakeCertificate(dir_.path(), "stranger");
  LoopbackServer server(&stranger);
  std::atomic<int> hits{0};
  server.Server().Get("/x", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("secret", "text/plain");
  });
  const QString base = server.Start();
  const TmvTransportResult result = transport_.Get(base + "/x");  // trusts only "peer"
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.Body.isEmpty());
  // No hit means the connection ended at the certificate check, before the request was sent. An
  // empty body alone would not show that, since a reply could also be dropped after it came.
  EXPECT_EQ(hits.load(), 0);
}

TEST_F(Transport, RedirectsNeverGoDownToPlainHttp) {
  LoopbackServer plain(nullptr);
  std::atomic<int> plainHits{0};
  // The plain peer has a working handler for the exact address, so a followed redirect would
  // succeed and be counted. Zero hits therefore comes from the refusal, not from a missing route.
  plain.Server().Post("/MLSystem/Listener", [&](const httplib::Request&, httplib::Response& res) {
    ++plainHits;
    res.set_content("plain", "text/plain");
  });
  const QString plainBase = plain.Start();
  LoopbackServer secure(&cert_);
  secure.Server().Post("/old", [&](const httplib::Request&, httplib::Response& res) {
    // A 307 asks the client to repeat the same method and body, so following it would post the
    // form again, here over plain http.
    res.status = 307;
    res.set_header("Location", (plainBase + "/MLSystem/Listener").toStdString());
  });
  secure.Server().Post("/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 307;
    // A relative Location resolves against the request's own address, so this redirect stays on
    // the same https server.
    res.set_header("Location", "/new");
  });
  secure.Server().Post("/new", [&](const httplib::Request& req, httplib::Response& res) {
    // Echoing the field proves that the form itself was sent again: "a" = "1" comes back as "new
    // 1".
    res.set_content("new " + req.get_param_value("a"), "text/plain");
  });
  const QString base = secure.Start();
  const TmvTransportResult down = transport_.PostForm(base + "/old", {{"a", "1"}});
  EXPECT_FALSE(down.Ok);
  EXPECT_EQ(plainHits.load(), 0);
  // A redirect within https is followed, the form posted again.
  const TmvTransportResult same = transport_.PostForm(base + "/moved", {{"a", "1"}});
  ASSERT_TRUE(same.Ok) << same.Error.toStdString();
  EXPECT_EQ(same.Body, "new 1");
}

TEST(TransportProxy, SettingsMapToTheTransfer) {
  using K = TmvTransportProxy::TKind;
  // The two entries name different hosts, so the result shows which was picked: an https transfer
  // gets sysB:8443, a plain http one sysA:8080.
  const TProxySettingInfo system("http=sysA:8080 https=sysB:8443", "", true);
  const TProxySettingInfo noSystem("", "", false);
  struct Case {
    const char* name;
    bool tcp;
    const char* protocol;
    bool ssl;
    int scheme;
    const TProxySettingInfo* system;
    bool https;
    TmvTransportProxy expected;
  };
  // With tcp false the system list and the IE credentials apply; with tcp true the protocol,
  // address and credentials set by hand do, and the system list is ignored. An expected {} is a
  // default record, meaning no proxy. Schemes without a curl counterpart, and SOCKS4, drop the
  // user and password as well as the auth bits.
  const Case cases[] = {
      {"system, https", false, "", false, 0, &system, true,
       {K::HTTP, "sysB", "8443", "ieuser", "iepass", false, CURLAUTH_BASIC}},
      {"system, http, digest", false, "", false, 1, &system, false,
       {K::HTTP, "sysA", "8080", "ieuser", "iepass", false, CURLAUTH_DIGEST}},
      {"system without a proxy", false, "", false, 0, &noSystem, true, {}},
      {"system, scheme None", false, "", false, 3, &system, true, {K::HTTP, "sysB", "8443", "", "", false, 0}},
      {"HTTP proxy", true, "HTTP Proxy", false, 4, &system, true,
       {K::HTTP, "fw", "3128", "tcpuser", "tcppass", false, CURLAUTH_NTLM}},
      {"HTTP proxy with SSL", true, "HTTP Proxy", true, 0, &system, false,
       {K::HTTP, "fw", "3128", "tcpuser", "tcppass", true, CURLAUTH_BASIC}},
      {"SOCKS4: no credentials", true, "SOCKS4", false, 0, &system, true, {K::SOCKS4, "fw", "3128", "", "", false, 0}},
      {"SOCKS5", true, "SOCKS5", false, 0, &system, true,
       {K::SOCKS5, "fw", "3128", "tcpuser", "tcppass", false, CURLAUTH_BASIC}},
      {"OAuth: no counterpart", true, "SOCKS5", false, 6, &system, true, {K::SOCKS5, "fw", "3128", "", "", false, 0}},
      {"no protocol", true, "", false, 0, &system, true, {}},
  };
  for (const Case& c : cases) {
    TmvCommunicateInfo info;
    // Both sets of credentials and the manual address are filled in for every row, so a value
    // taken from the wrong set shows up as a mismatch.
    info.ProxyInfo.UseATCPConn = c.tcp;
    info.ProxyInfo.TCPProtocol = c.protocol;
    info.ProxyInfo.SSLUse = c.ssl;
    info.ProxyInfo.AuthSchemes = c.scheme;
    info.ProxyInfo.IEUser = "ieuser";
    info.ProxyInfo.IEPass = "iepass";
    info.ProxyInfo.TCPAddr = "fw";
    info.ProxyInfo.TCPPort = "3128";
    info.ProxyInfo.TCPUser = "tcpuser";
    info.ProxyInfo.TCPPass = "tcppass";
    EXPECT_EQ(mvUtilsForCommunicator::ProxyFor(info, *c.system, c.https), c.expected) << c.name;
  }
}

}  // namespace
