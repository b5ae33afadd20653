// Network settings in the registry (test TALLYMAR_HOME), protected proxy passwords,
// the system proxy list and the settings records handed to the communicators.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "online/network/IEProxyInfo.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvNetworkRegistry.h"
#include "online/network/tmDataProtection.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

namespace R = mvNetworkRegistry;

namespace {

// The tests also read and write this key directly through R, to see what is really stored and not
// just what a component holds in memory.
const QString kNetwork = QLatin1String(TmvNetworkOptions::kNetworkKey);
const QString kProduct = QStringLiteral("Software\\Mavrel\\Tallymar\\");

// A page that holds the values it was given.
class FakePage : public ItmNetworkOptionsPage {
 public:
  TmvNetworkPageValues Values() const override { return values; }
  void SetValues(const TmvNetworkPageValues& AValues) override { values = AValues; }
  // The index goes into the same record that Values() returns, so a scheme set by the component is
  // also what it later reads from the page.
  void SetAppliedScheme(int AIndex) override { values.AuthSchemesReal = AIndex; }
  void ShowAuthSchemesOnAdmin(bool AShow) override { shown = AShow; }
  TmvNetworkPageValues values;
  bool shown = false;
};

// Every test gets its own registry home and its own password key file. Settings are written
// through a component from Make() and then checked through the raw registry, a fake page or a
// second component. A component starts inactive: SetActive(true) must come before any setter whose
// value should be stored, and after SetPage when the page is to show the loaded values.
class NetworkOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    // The key store is set for the whole process and passed as a raw pointer, so the earlier one
    // is kept here and put back in TearDown while store_ is still alive.
    previous_ = tmDataProtection::SetKeyStore(store_.get());
  }
  void TearDown() override {
    tmDataProtection::SetKeyStore(previous_);
    home_.reset();
  }
  static std::unique_ptr<TmvNetworkOptions> Make() {
    auto options = std::make_unique<TmvNetworkOptions>();
    options->SetREG_KEY_Product(kProduct);
    return options;
  }
  std::unique_ptr<tmtest::ScopedHome> home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
};

TEST_F(NetworkOptions, PropertiesReadBackInASecondComponent) {
  {
    // The inner scope destroys this component before the second one is made, so the second can
    // only get its values from the registry, and the reset of the temporary server has already
    // taken place.
    auto first = Make();
    first->SetActive(true);
    first->SetUseATCPConn(true);
    first->SetIEUser("ieuser");
    first->SetIEPass("ie-secret-1");
    first->SetTCPProtocol("SOCKS5");
    first->SetTCPAddr("proxy.example");
    first->SetTCPPort("1080");
    first->SetTCPUser("tcpuser");
    first->SetTCPPass("tcp-secret-2");
    first->SetSSLUse(true);
    first->SetAuthSchemes(2);
    // AuthSchemes and AuthSchemesReal get different values on purpose: the record for
    // communicators must later show 1, the real scheme, and not 2.
    first->SetAuthSchemesReal(1);
    first->SetConnectionServerType(TmvConnectionServerType::mvcstAlterServer);
    first->SetAlternativeServer(true);
    // False is the telling value here, because a missing entry reads as true.
    first->SetAutoDownloadProduct(false);
    first->SetUserDefineIP("https://admin.example/x");
    first->SetServiceServer(TmvNetworkType::mvNetTypeTestServer2);
    first->SetTempServerConn(true);
    first->SetTempServerIPOrDomain("127.0.0.1:8443");
    EXPECT_TRUE(R::ReadBool(kNetwork, "TempServerConn", false));
  }
  auto second = Make();
  second->SetActive(true);
  EXPECT_TRUE(second->UseATCPConn());
  EXPECT_EQ(second->IEUser(), "ieuser");
  EXPECT_EQ(second->IEPass(), "ie-secret-1");
  EXPECT_EQ(second->TCPProtocol(), "SOCKS5");
  EXPECT_EQ(second->TCPAddr(), "proxy.example");
  EXPECT_EQ(second->TCPPort(), "1080");
  EXPECT_EQ(second->TCPUser(), "tcpuser");
  EXPECT_EQ(second->TCPPass(), "tcp-secret-2");
  EXPECT_TRUE(second->SSLUse());
  EXPECT_EQ(second->AuthSchemes(), 2);
  EXPECT_EQ(second->AuthSchemesReal(), 1);
  EXPECT_EQ(second->ConnectionServerType(), TmvConnectionServerType::mvcstAlterServer);
  EXPECT_TRUE(second->AlternativeServer());
  EXPECT_FALSE(second->AutoDownloadProduct());
  EXPECT_EQ(second->UserDefineIP(), "https://admin.example/x");
  EXPECT_EQ(second->ServiceServer(), TmvNetworkType::mvNetTypeTestServer2);
  // The temporary server lives for one run: reset when the first component went.
  EXPECT_FALSE(R::ReadBool(kNetwork, "TempServerConn", true));
  EXPECT_EQ(R::ReadString(kNetwork, "TempServerIPOrDomain", "x"), "");

  // Passwords are binary values without the password's bytes.
  for (const char* name : {"IEPass", "TCPPass"}) {
    const std::optional<QByteArray> blob = R::ReadBinary(kNetwork, name);
    ASSERT_TRUE(blob.has_value()) << name;
    EXPECT_TRUE(tmDataProtection::IsProtected(*blob));
    // Both test passwords contain "secret", so one search covers the two of them.
    EXPECT_FALSE(blob->contains("secret")) << name;
  }

  // The record handed to communicators.
  R::WriteBool(kProduct, "IP First", true);
  // This call refreshes the record, which is how the "IP First" value written straight to the
  // registry just before gets into it.
  const TmvCommunicateInfo& info = second->CommunicateInfo();
  EXPECT_TRUE(info.IPFirst);  // read at every refresh
  EXPECT_EQ(info.ProxyInfo.AuthSchemes, 1);
  EXPECT_EQ(info.ProxyInfo.TCPPass, "tcp-secret-2");
  EXPECT_EQ(&info, &second->CommunicateInfo());  // the same record, refreshed in place
  second->SetTCPAddr("other.example");
  // CommunicateInfo() is not called again in between: the setter itself updates the record, so
  // whoever holds the reference sees the new address.
  EXPECT_EQ(info.ProxyInfo.TCPAddr, "other.example");
}

TEST_F(NetworkOptions, InactiveWritesChangeNothing) {
  auto options = Make();
  options->SetTCPAddr("before.example");
  // The inactive setter is dropped in memory as well as in the registry.
  EXPECT_EQ(options->TCPAddr(), "");
  EXPECT_FALSE(R::ReadStringValue(kNetwork, "TCPAddr").has_value());
  options->SetActive(false);  // reloads, still inactive
  options->SetTCPPass("x");
  EXPECT_FALSE(R::ReadBinary(kNetwork, "TCPPass").has_value());
  // Defaults of missing values.
  EXPECT_TRUE(options->AutoDownloadProduct());
  EXPECT_EQ(options->ConnectionServerType(), TmvConnectionServerType::mvcstAuto);
}

TEST_F(NetworkOptions, EarlierPlainPasswordsAndForeignBlobs) {
  // A string value stands for the unprotected form, where a protected password is a binary value.
  R::WriteString(kNetwork, "IEPass", "plain-old");
  FakePage page;
  auto options = Make();
  // The page is attached before activation, so that loading the settings also fills it.
  options->SetPage(&page);
  options->SetActive(true);
  EXPECT_EQ(options->IEPass(), "plain-old");
  EXPECT_EQ(page.values.IEPass, "plain-old");  // shown on the page
  options->SaveSettings();
  const std::optional<QByteArray> blob = R::ReadBinary(kNetwork, "IEPass");
  ASSERT_TRUE(blob.has_value());  // binary after the save
  EXPECT_FALSE(blob->contains("plain-old"));
  // The static reader goes to the registry, so this shows that the protected value can be turned
  // back into the password with the same key.
  EXPECT_EQ(TmvNetworkOptions::ReadPassword(kNetwork, "IEPass"), "plain-old");

  // Another user's key: the blob reads empty.
  tmDataProtection::TmvFileKeyStore other(keys_.filePath("b.key"));
  tmDataProtection::SetKeyStore(&other);
  EXPECT_EQ(TmvNetworkOptions::ReadPassword(kNetwork, "IEPass"), "");
  // The other store is a local object, so the fixture's store is put back before it is destroyed.
  tmDataProtection::SetKeyStore(store_.get());
}

TEST_F(NetworkOptions, SettingsForTheTestComeFromThePage) {
  FakePage page;
  auto options = Make();
  options->SetPage(&page);
  options->SetActive(true);
  // The page is edited directly, without any setter of the component, as when a user has typed
  // values but not saved them.
  page.values.UseATCPConn = true;
  page.values.TCPProtocol = "HTTP Proxy";
  page.values.TCPAddr = "page.example";
  page.values.AuthSchemesReal = 4;
  page.values.ServerType = 1;
  const TmvCommunicateInfo& test = options->CommunicateInfoforTest();
  EXPECT_TRUE(test.ProxyInfo.UseATCPConn);
  EXPECT_EQ(test.ProxyInfo.TCPAddr, "page.example");
  EXPECT_EQ(test.ProxyInfo.AuthSchemes, 4);
  // The page's server type is an index: 1 gives the main server.
  EXPECT_EQ(test.ConnectionServerType, TmvConnectionServerType::mvcstMainServer);
  // Nothing saved.
  EXPECT_EQ(options->CommunicateInfo().ProxyInfo.TCPAddr, "");
  options->SetShowAuthSchemesOnAdmin(true);
  EXPECT_TRUE(page.shown);
  // Setting the scheme on the component also passes it on to the attached page, replacing the 4
  // entered above.
  options->SetAuthSchemesReal(2);
  EXPECT_EQ(page.values.AuthSchemesReal, 2);
}

TEST(ProxyList, EntriesAndBypass) {
  const TProxySettingInfo info("http=hostA:8080 https=hostB:8443", "hostB:8443,local.example", true);
  EXPECT_EQ(info.ProxyCount(), 2);
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppHTTP),
            (TProxySetting{TProxySettingProtocol::ppHTTP, "hostA", "8080"}));
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppHTTPS).Host, "hostB");
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppFTP), TProxySetting{});
  // A bypass entry equal to a proxy's host and port is dropped.
  EXPECT_EQ(info.ProxyBypassList(), QStringList{"local.example"});

  // An entry without a protocol name serves every protocol asked for here; the answer carries the
  // requested protocol, FTP, and not a general one.
  const TProxySettingInfo any("hostC:3128", "", true);
  EXPECT_EQ(any.Setting(TProxySettingProtocol::ppFTP),
            (TProxySetting{TProxySettingProtocol::ppFTP, "hostC", "3128"}));
  // Without a port the entry is still valid, and the port stays empty instead of taking a default.
  EXPECT_EQ(TProxySettingInfo::ParseProxyEntry("http=hostD"),
            (TProxySetting{TProxySettingProtocol::ppHTTP, "hostD", ""}));
  // Protocol names match regardless of case, while a name outside the known ones gives ppUnknown.
  EXPECT_EQ(TProxySettingInfo::ParseProxyEntry("GOPHER=g:70").Protocol, TProxySettingProtocol::ppGOPHER);
  EXPECT_EQ(TProxySettingInfo::ParseProxyEntry("telnet=t:23").Protocol, TProxySettingProtocol::ppUnknown);
  // Not in use: nothing.
  EXPECT_EQ(TProxySettingInfo("hostC:3128", "", false).Setting(TProxySettingProtocol::ppHTTP),
            TProxySetting{});
}

TEST(ProxyList, FromTheEnvironment) {
  // Names in lower and upper case are both accepted. The second address also has a user, a
  // password and a trailing slash, which must not end up in the host.
  QProcessEnvironment env;
  env.insert("https_proxy", "http://hostE:3129");
  env.insert("HTTP_PROXY", "http://user:pw@hostF:8080/");
  env.insert("all_proxy", "socks5://hostG:1080");
  env.insert("no_proxy", "localhost,.example.org");
  QString proxy, bypass;
  // The variables are turned into the same two list strings that the constructor parses, so both
  // steps are checked together through Setting().
  TProxySettingInfo::FromEnvironment(env, proxy, bypass);
  const TProxySettingInfo info(proxy, bypass, !proxy.isEmpty());
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppHTTPS),
            (TProxySetting{TProxySettingProtocol::ppHTTPS, "hostE", "3129"}));
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppHTTP).Host, "hostF");  // no credentials kept
  EXPECT_FALSE(proxy.contains("pw"));
  // The socks5 address of all_proxy ends up as the SOCKS entry, and the http and https entries
  // keep their own hosts.
  EXPECT_EQ(info.Setting(TProxySettingProtocol::ppSOCKS).Port, "1080");
  EXPECT_EQ(info.ProxyBypassList(), (QStringList{"localhost", ".example.org"}));
  QString none, noBypass;
  // An empty environment gives an empty proxy list, which the expression used above turns into
  // "not in use".
  TProxySettingInfo::FromEnvironment(QProcessEnvironment(), none, noBypass);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
