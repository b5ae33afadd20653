// The connection test against listener doubles: the three attempts and what is said
// after them, the temporary server named by the web service's check (only a host and
// port taken, reached over https), the test page's answer and address, "CheckNetwork",
// the scheme search and the network page's test with unsaved values.

#include "commTestFixture.h"

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/network/tmOnlineCall.h"

#include <gtest/gtest.h>

using namespace commtest;

namespace {

class ConnectionTestTest : public ::testing::Test, public CommFixture {
 protected:
  bool ServerCheck(QString& AError) {
    bool passed = false;
    tmOnlineCall::RunWaiting([&] { passed = Checker.ConnectionTestForMavrelServer(AError); });
    return passed;
  }
};

// A network page that shows fixed values.
class FixedPage : public ItmNetworkOptionsPage {
 public:
  TmvNetworkPageValues ValuesShown;
  TmvNetworkPageValues Values() const override { return ValuesShown; }
  void SetValues(const TmvNetworkPageValues& AValues) override { ValuesShown = AValues; }
  void SetAppliedScheme(int) override {}
  void ShowAuthSchemesOnAdmin(bool) override {}
};

}  // namespace

TEST_F(ConnectionTestTest, AfterThreeFailedAttempts) {
  Main->Down = true;
  const struct {
    const char* What;
    bool Unreachable;
    const char* Reply;
    bool TempServer;
    const char* Address;
    QString Error;
  } cases[] = {
      {"check server unreachable", true, "", true, "", TmvConnectionTest::FirewallAdvice()},
      {"server off, an address", false, "<check><server>off</server><alter> 127.0.0.1:9 </alter></check>", false,
       "127.0.0.1:9", TmvConnectionTest::FirewallAdvice()},
      {"server off, no address", false, "<check><server>off</server></check>", false, "",
       TmvConnectionTest::kMaintenanceMessage},
      {"an address with scheme and path", false,
       "<check><server>off</server><alter>http://x/y?z</alter></check>", false, "",
       TmvConnectionTest::kMaintenanceMessage},
      {"a reply that is no XML", false, "<check", true, "", TmvConnectionTest::FirewallAdvice()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Options.SetTempServerConn(false);
    Options.SetTempServerIPOrDomain("");
    tmBuiltInSettings::TtmeMakerAddress web = tmBuiltInSettings::TtmeMakerAddress::maWebServiceHost;
    mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey, tmBuiltInSettings::AddressValueName(web),
                               c.Unreachable ? QStringLiteral("127.0.0.1:1") : Check->Host);
    Check->Reply = c.Reply;
    const int pagesBefore = Main->TestPageFetches();
    QString error;
    EXPECT_FALSE(ServerCheck(error));
    // The transport's reason of the last attempt stands under the text.
    EXPECT_EQ(error, c.Error + "\r\n\r\nReason: The server answered 503.");
    EXPECT_EQ(Options.TempServerConn(), c.TempServer);
    EXPECT_EQ(Options.TempServerIPOrDomain(), c.Address);
    EXPECT_EQ(Main->TestPageFetches() - pagesBefore, 3);
    EXPECT_FALSE(Checker.isBusy());
  }
  // The check's query: product, build, user, no session, the server choice.
  EXPECT_EQ(Check->LastQuery(), "alter=false&build=3218&pc=TY&sid=&userid=ann");
  // Saved at once.
  EXPECT_TRUE(mvRegUtils::RegReadBool(TmvNetworkOptions::kNetworkKey, "TempServerConn", false));
}

TEST_F(ConnectionTestTest, AnAddressKnownButNotInUseEndsTheCheckAtOnce) {
  Options.SetTempServerIPOrDomain("127.0.0.1:9");
  Check->Reply = "<check><server>off</server></check>";
  QString error;
  EXPECT_FALSE(ServerCheck(error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Main->TestPageFetches(), 0);
  EXPECT_EQ(Check->Fetches(), 1);
}

TEST_F(ConnectionTestTest, NoInternetConnection) {
  InternetUp = false;
  QString error;
  EXPECT_FALSE(ServerCheck(error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Main->TestPageFetches(), 0);
}

TEST_F(ConnectionTestTest, TemporaryServerTakesTheNextSignIn) {
  Options.SetConnectionServerType(TmvConnectionServerType::mvcstMainServer);
  Main->CheckNetworkCode = 200;
  Check->Reply = QStringLiteral("<check><server>on</server><alter>%1</alter></check>").arg(Temporary->Host);
  TtmrSession session;
  ASSERT_TRUE(Communication.CommunicateSession(session, false));
  EXPECT_EQ(Options.TempServerIPOrDomain(), Temporary->Host);
  EXPECT_TRUE(Options.TempServerConn());
  // The main listener failed CheckNetwork once; the next attempt and the sign-in went
  // to the temporary server over https.
  EXPECT_EQ(Main->Methods(), QStringList{"CheckNetwork"});
  EXPECT_EQ(Temporary->Methods(), (QStringList{"CheckNetwork", "LOGIN"}));
  EXPECT_EQ(session.SessionID, "S-1");
  EXPECT_EQ(SessionComm.GetServiceURLStr(), "https://" + Temporary->Host + "/MLSystem/Listener");
  // The main listener's 200 was shown with its catalogue text.
  ASSERT_FALSE(UI.Messages.isEmpty());
  EXPECT_EQ(UI.Messages[0].Text, "Mavrel server has an error. Please try again after minutes.");
}

TEST_F(ConnectionTestTest, TestPageAndCheckNetwork) {
  const struct {
    const char* Page;
    int Code;
    bool Passes;
    int Shown;
  } cases[] = {{"ok", 100, true, 0}, {"OK", 100, true, 0}, {"OK ", 100, false, 0}, {"NO", 100, false, 0},
               {"OK", 200, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    Main->TestPage = c.Page;
    Main->CheckNetworkCode = c.Code;
    UI.Messages.clear();
    const int checks = int(Main->Methods().size());
    EXPECT_EQ(Checker.ConnectionTest(), c.Passes);
    EXPECT_EQ(int(UI.Messages.size()), c.Shown);
    // "CheckNetwork" only after the page passed.
    EXPECT_EQ(int(Main->Methods().size()) - checks, QString(c.Page).toUpper() == "OK" ? 1 : 0);
    EXPECT_EQ(Checker.ResponseCode(), c.Code);
  }
  EXPECT_EQ(UI.BusyDepth, 0);
}

TEST_F(ConnectionTestTest, TestPageAddress) {
  EXPECT_EQ(Checker.TestPageAddress(), "https://" + Main->Host + "/MLSystem/connection_test.jsp");
  Options.SetAlternativeServer(true);
  EXPECT_EQ(Checker.TestPageAddress(), "https://" + Alternative->Host + "/MLSystem/connection_test.jsp");
  Options.SetServiceServer(TmvNetworkType::mvNetTypeUserDefineServer);
  Options.SetUserDefineIP("https://10.0.0.5:8443/MLSystem/Listener");
  EXPECT_EQ(Checker.TestPageAddress(), "https://10.0.0.5:8443/MLSystem/connection_test.jsp");
  Options.SetServiceServer(TmvNetworkType::mvNetTypeTestServer4);
  EXPECT_EQ(Checker.TestPageAddress(), "http://test.mavrel.example/MLSystem/connection_test.jsp");
  Options.SetServiceServer(TmvNetworkType::mvNetTypeTestServer1);
  EXPECT_EQ(Checker.TestPageAddress(), "http://test1.mavrel.example:80/MLSystem/connection_test.jsp");
}

TEST_F(ConnectionTestTest, ServerAddressesTheCheckMayName) {
  for (const char* good : {"127.0.0.1", "127.0.0.1:8443", "alt.example.com", "a-b.example:443", "[::1]:443", "[2001:db8::1]"})
    EXPECT_TRUE(TmvConnectionTest::IsServerAddress(good)) << good;
  for (const char* bad : {"", "http://x/y?z", "x/y", "127.0.0.1:0", "127.0.0.1:70000", "host:", "a b", "-a.example",
                          "user@host", "[nothex]", "host:80/path", "host?q"})
    EXPECT_FALSE(TmvConnectionTest::IsServerAddress(bad)) << bad;
}

TEST_F(ConnectionTestTest, SchemeSearchReachesTheTestPageBeforeAnyTest) {
  // A saved scheme that works: the applied scheme becomes Basic.
  Options.SetAuthSchemesReal(1);
  Checker.ConnectTestForProxyCheckWebPage();
  EXPECT_EQ(Main->TestPageFetches(), 1);
  EXPECT_EQ(Options.AuthSchemesReal(), 0);
  // No scheme gets "OK": one try with the saved one and seven more, nothing saved.
  Options.SetAuthSchemesReal(4);
  Main->TestPage = "denied";
  Checker.ConnectTestForProxyCheckWebPage();
  EXPECT_EQ(Main->TestPageFetches(), 1 + 8);
  EXPECT_EQ(Options.AuthSchemesReal(), 4);
}

TEST_F(ConnectionTestTest, NetworkPageTestUsesTheValuesOnThePage) {
  FixedPage page;
  Options.SetPage(&page);
  Options.SetActive(true);  // fills the page with the saved values
  page.ValuesShown.AlternativeServer = true;  // shown, not saved
  ASSERT_TRUE(Communication.NetworkTest());
  EXPECT_FALSE(Options.AlternativeServer());
  EXPECT_EQ(Alternative->Methods(), QStringList{"CheckNetwork"});
  EXPECT_EQ(Main->TestPageFetches(), 0);
  ASSERT_EQ(UI.Messages.size(), 1);
  EXPECT_EQ(UI.Messages[0].Text, "Success.");
  EXPECT_EQ(UI.Messages[0].Kind, ItmOnlineUI::kInformation);
  // A failing test: the firewall advice as a warning.
  Alternative->Down = true;
  UI.Messages.clear();
  ASSERT_TRUE(Communication.NetworkTest());
  ASSERT_EQ(UI.Messages.size(), 1);
  EXPECT_EQ(UI.Messages[0].Text, TmvConnectionTest::FirewallAdvice() + "\r\n\r\nReason: The server answered 503.");
  EXPECT_EQ(UI.Messages[0].Kind, ItmOnlineUI::kWarning);
  // The next identity push puts the saved settings back.
  Communication.SetSystemInfo(Communication.SystemInfo());
  EXPECT_EQ(TestComm.CommunicateInfo, &Options.CommunicateInfo());
  Options.SetPage(nullptr);
}
