// The product's page opener and its browser windows, with page views of the
// test's own: every page's address with the sign-in query, the canal-toll
// address, what the log keeps, the windows' size, place, caption, failure
// panels, focus and Escape, where a page's links go, the do-not-show-again box,
// and the web policy the engine asks.

#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "platform/tmNetworkState.h"
#include "shell/web/BrowserForm.h"
#include "shell/web/tmBrowser.h"
#include "shell/web/tmWebPolicy.h"
#include "tmFakePageView.h"
#include "tmRecordingShell.h"
#include "tmRenderCheck.h"
#include "tmTestSupport.h"
#include "tmWebTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSslCertificate>
#include <QTest>
#include <QUrl>

namespace {

const QString kQuery = QStringLiteral("?pc=TY&build=3.2.1.8&userid=u1&sid=SSO-1&alter=false");

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProbe_ = tmplatform::SetConnectionProbe([] { return true; });
    browser_.SetSession(&session_);
    browser_.SetCommunication(&comm_);
    browser_.SetVLS(&vessels_);
    browser_.SetPageViews(&views_);
  }
  void TearDown() override { tmplatform::SetConnectionProbe(previousProbe_); }

  QStringList Opened() const {
    QStringList urls;
    for (const QUrl& url : shell_.OpenedUrls) urls << url.toString(QUrl::FullyEncoded);
    return urls;
  }
  // The windows' deferred deletions run.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  tmtest::ScopedHome home_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
  tmtest::RecordingShell shell_;
  tmwebtest::WaitingBackend backend_;
  tmwebtest::WebCommunication comm_;
  tmwebtest::WebSession session_;
  tmwebtest::WebVesselList vessels_;
  tmtest::FakePageViewFactory views_;
  // Last, so that its windows go before the page views' factory.
  TtmBrowser browser_;
};

TEST_F(BrowserTest, EveryPageCarriesTheSignInQueryOnTheWebSiteOverHttps) {
  const QString site = QStringLiteral("https://www.mavrel.example");
  const struct {
    TtmeLibraryPage page;
    const char* path;
    const char* extra;
    bool embedded;
  } pages[] = {
      {TtmeLibraryPage::tmeLpBunkerPrice, "/bunker/bunkerprice.php", "", true},
      {TtmeLibraryPage::tmeLpPortInfo, "/portinfo/index.php", "&pname=A%20%26%20B", true},
      {TtmeLibraryPage::tmeLpSECAList, "/extension/tallymar/information/seca_list.php", "", true},
      {TtmeLibraryPage::tmeLpSECANotice, "/extension/tallymar/information/When_u_pass_the_SECA.php", "", true},
      {TtmeLibraryPage::tmeLpWeather, "/extension/tallymar/weather/weather.php", "", true},
      {TtmeLibraryPage::tmeLpAboutUs, "/pages/aboutus.php", "", false},
      {TtmeLibraryPage::tmeLpFAQ, "/support/product_FAQ.php", "", false},
      {TtmeLibraryPage::tmeLpSupport, "/support/index.php", "", false},
      {TtmeLibraryPage::tmeLpAnalysisHelp, "/support/index.php", "&p=12", false},
      {TtmeLibraryPage::tmeLpSyncHelp, "/support/index.php", "&p=17", false},
      {TtmeLibraryPage::tmeLpQuickHelp, "/support/index.php", "&p=0", false},
      {TtmeLibraryPage::tmeLpHomePage, "/index.php", "", false},
      {TtmeLibraryPage::tmeLpMyAccount, "/myaccount/myaccount.php", "", false},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.path);
    views_.Loads.clear();
    shell_.OpenedUrls.clear();
    TtmrLibraryPageRequest request;
    request.PortName = QStringLiteral("A & B");
    request.Size = QSize(660, 630);
    ASSERT_TRUE(browser_.OpenPage(p.page, request));
    const QString expected = site + QLatin1String(p.path) + kQuery + QLatin1String(p.extra);
    EXPECT_EQ(views_.Loads, p.embedded ? QStringList{expected} : QStringList());
    EXPECT_EQ(Opened(), p.embedded ? QStringList() : QStringList{expected});
  }
  // One wait for the id per page.
  EXPECT_EQ(comm_.SSOIDCalls, int(std::size(pages)));
  EXPECT_EQ(backend_.Waits, int(std::size(pages)));

  // The id is encoded, then encoded again with the query.
  comm_.SSOID = QStringLiteral("a+b");
  ASSERT_TRUE(browser_.ShowBunkerPricePage(660, 630, nullptr));
  EXPECT_TRUE(views_.Loads.last().contains(QStringLiteral("&sid=a%252Bb&alter=false"))) << views_.Loads.last().toStdString();
  // The alternative server's flag.
  comm_.Settings.AlternativeServer = true;
  ASSERT_TRUE(browser_.OpenHomePage());
  EXPECT_TRUE(Opened().last().endsWith(QStringLiteral("&alter=true"))) << Opened().last().toStdString();
}

TEST_F(BrowserTest, NoIdOrNoSessionOpensNothing) {
  comm_.SSOID = QStringLiteral("Error: No Login");
  for (int page = 0; page <= int(TtmeLibraryPage::tmeLpQuickHelp); ++page) {
    SCOPED_TRACE(page);
    TtmrLibraryPageRequest request;
    request.Size = QSize(660, 630);
    EXPECT_FALSE(browser_.OpenPage(TtmeLibraryPage(page), request));
  }
  EXPECT_FALSE(browser_.OpenURL(QStringLiteral("https://www.mavrel.example/x"), true));
  EXPECT_EQ(views_.Made, 0);
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();

  // Without a session or the communication component no id is even asked for.
  comm_.SSOID = QStringLiteral("SSO-1");
  const int asked = comm_.SSOIDCalls;
  browser_.SetSession(nullptr);
  EXPECT_FALSE(browser_.OpenFAQPage());
  browser_.SetSession(&session_);
  browser_.SetCommunication(nullptr);
  EXPECT_FALSE(browser_.OpenFAQPage());
  EXPECT_EQ(comm_.SSOIDCalls, asked);
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
  // Without page views no window can show a page: the id is not asked either.
  browser_.SetCommunication(&comm_);
  browser_.SetPageViews(nullptr);
  EXPECT_FALSE(browser_.ShowBunkerPricePage(660, 630, nullptr));
  EXPECT_EQ(comm_.SSOIDCalls, asked);
}

TEST_F(BrowserTest, TheLogKeepsTheAddressesWithoutTheUserAndTheId) {
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(browser_.ShowBunkerPricePage(660, 630, nullptr));
  ASSERT_TRUE(browser_.OpenFAQPage());
  ASSERT_TRUE(browser_.OpenURL(QStringLiteral("https://www.mavrel.example/file.zip"), true));
  const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  // The user id and the sign-on id stay out, with their names.
  EXPECT_TRUE(log.contains(
      QStringLiteral("LoadURL [https://www.mavrel.example/bunker/bunkerprice.php?pc=TY&build=3.2.1.8&alter=false]")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(
      QStringLiteral("OpenURL [https://www.mavrel.example/support/product_FAQ.php?pc=TY&build=3.2.1.8&alter=false]")))
      << log.toStdString();
  // The address asked for with the query is logged as given.
  EXPECT_TRUE(log.contains(QStringLiteral("OpenURL [https://www.mavrel.example/file.zip]")));
  EXPECT_FALSE(log.contains(QStringLiteral("SSO-1"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("sid="))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("userid"))) << log.toStdString();
  // The query went onto the address the system browser got.
  EXPECT_EQ(Opened().last(), QStringLiteral("https://www.mavrel.example/file.zip") + kQuery);
}

TEST_F(BrowserTest, TheCanalTollAddressCarriesTheVesselInMetresWrittenWithAPoint) {
  TmvVesselData& v = vessels_.Vessel;
  v.ID = 7;
  v.SCNT = 0;
  v.GRT = 30000;
  v.NRT = 18000;
  v.PCUMSNT = 0;
  v.DWT = 58000;
  v.Beam = 100;
  v.BeamType = QStringLiteral("F");
  v.LOA = 190;
  v.LOAType = QStringLiteral("M");
  TtmrVesselInfoViewSet info;
  info.VesselID.SetInteger(7);
  info.VesselDraftUnit.SetUnitType(17);  // feet
  info.VesselDraft.SetFloat(41);
  // SCNT 0 and PCUMSNT 0: GRT and NRT stand in; 41 ft = 12.4968 m, 100 ft = 30.48 m.
  const QString expected =
      QStringLiteral("https://www.mavrel.example/extension/portinfo/canalTollForApply.php") + kQuery +
      QStringLiteral("&pname=SUEZ%20CANAL&scnt=30000&draft=12.4968&beam=30.48&shipstatus=laden"
                     "&militarycargo=false&pcumsnt=18000&gt=30000&length=190&breadth=30.48&dwt=58000&currency=usd");
  QString url;
  ASSERT_TRUE(browser_.BuildCanalTollURL(url, QStringLiteral("SUEZ CANAL"), info));
  EXPECT_EQ(url, expected);
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  url.clear();
  ASSERT_TRUE(browser_.BuildCanalTollURL(url, QStringLiteral("SUEZ CANAL"), info));
  QLocale::setDefault(previous);
  EXPECT_EQ(url, expected);

  // Given SCNT and PCUMSNT go in as they are; a draft in metres stays.
  v.SCNT = 31000.5;
  v.PCUMSNT = 19000;
  info.VesselDraftUnit.SetUnitType(0);
  info.VesselDraft.SetFloat(12.5);
  ASSERT_TRUE(browser_.BuildCanalTollURL(url, QStringLiteral("SUEZ CANAL"), info));
  EXPECT_TRUE(url.contains(QStringLiteral("&scnt=31000.5&draft=12.5&")) && url.contains(QStringLiteral("&pcumsnt=19000&")))
      << url.toStdString();
  // Without an id no address.
  comm_.SSOID = QStringLiteral("Error: No Login");
  EXPECT_FALSE(browser_.BuildCanalTollURL(url, QStringLiteral("SUEZ CANAL"), info));
}

TEST_F(BrowserTest, EachRequestOpensItsOwnWindowCentredOverItsOwner) {
  QWidget owner;
  owner.setGeometry(100, 50, 1125, 780);
  ASSERT_TRUE(browser_.ShowBunkerPricePage(660, 630, &owner));
  ASSERT_TRUE(browser_.ShowBunkerPricePage(660, 630, &owner));
  const QList<TBrowserForm*> windows = browser_.Windows();
  ASSERT_EQ(windows.size(), 2);
  ASSERT_EQ(views_.Views.size(), 2);
  // 100 + 562 (562.5 to even) - 330 = 332; 50 + 390 - 315 = 125.
  for (TBrowserForm* w : windows) {
    EXPECT_EQ(w->pos(), QPoint(332, 125));
    EXPECT_EQ(w->size(), QSize(660, 630));
    EXPECT_EQ(w->windowTitle(), "Notice");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w->View()->Widget()->isVisible());
  }
  EXPECT_EQ(browser_.Title(), "Notice");
  // Halves go to the even neighbour: 0 + 50 (50.5) - 30 (30.5) = 20.
  EXPECT_EQ(TmvBrowser::CenterOver(QRect(0, 0, 101, 101), QSize(61, 61)), QPoint(20, 20));
  EXPECT_EQ(TmvBrowser::CenterOver(QRect(0, 0, 103, 103), QSize(63, 63)), QPoint(20, 20));

  // The page's title becomes the caption.
  views_.Views[1]->SetTitle(QStringLiteral("Bunker Prices"));
  EXPECT_EQ(windows[1]->windowTitle(), "Bunker Prices");
  EXPECT_EQ(browser_.Title(), "Bunker Prices");
  // No page: the failure panels in its place.
  views_.Views[0]->Finish(404);
  EXPECT_TRUE(windows[0]->IsFailureShown());
  EXPECT_TRUE(windows[0]->FailureText()->isVisible());
  EXPECT_EQ(windows[0]->FailureText()->text(), "Can not connect to Server");
  EXPECT_TRUE(windows[0]->FailureImage()->isVisible());
  EXPECT_FALSE(windows[0]->View()->Widget()->isVisible());
  // One pixel past the window on each side, the text 15 above the middle.
  EXPECT_EQ(windows[0]->FailureText()->geometry().left(), -1);
  EXPECT_EQ(windows[0]->FailureText()->width(), 662);
  const QRect text = windows[0]->FailureText()->geometry();
  EXPECT_EQ(text.top(), (630 - text.height()) / 2 - 15);
  EXPECT_EQ(windows[0]->FailureImage()->geometry().bottom() + 1, text.top());
  // A frame of the page that fails counts for nothing.
  views_.Views[1]->FinishFrame(404);
  EXPECT_FALSE(windows[1]->IsFailureShown());
  // The page came: it fills the window and takes the focus.
  views_.Views[1]->Finish(200);
  EXPECT_FALSE(windows[1]->IsFailureShown());
  EXPECT_TRUE(windows[1]->View()->Widget()->isVisible());
  EXPECT_EQ(windows[1]->View()->Widget()->geometry(), QRect(0, 0, 660, 630));
  EXPECT_EQ(views_.Views[1]->FocusTaken, 1);

  // Escape in the page closes its window, which goes; Escape in the window too.
  QPointer<TBrowserForm> second = windows[1];
  views_.Views[1]->PressEscape();
  Settle();
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(browser_.Windows().size(), 1);
  EXPECT_EQ(views_.Views.size(), 1);
  EXPECT_EQ(browser_.Title(), "Bunker Prices");
  QPointer<TBrowserForm> first = windows[0];
  QTest::keyClick(first.data(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(browser_.Windows().isEmpty());
  EXPECT_TRUE(views_.Views.isEmpty());
}

TEST_F(BrowserTest, OnlyTheMakersHttpsPagesShowInItsWindows) {
  QStringList raised;
  browser_.OnChromeEvent = [&](QObject*, const QString& AURL) { raised << AURL; };
  // Another site's address opens no window: the desktop's browser gets it as it is.
  EXPECT_TRUE(browser_.LoadURL(QStringLiteral("https://other.example/a"), 500, 400, nullptr));
  EXPECT_TRUE(browser_.LoadURL(QStringLiteral("http://www.mavrel.example/plain"), 500, 400, nullptr));
  EXPECT_EQ(views_.Made, 0);
  EXPECT_EQ(Opened(), (QStringList{"https://other.example/a", "http://www.mavrel.example/plain"}));
  EXPECT_EQ(comm_.SSOIDCalls, 0);

  ASSERT_TRUE(browser_.LoadURL(QStringLiteral("https://www.mavrel.example/page"), 500, 400, nullptr));
  ASSERT_EQ(views_.Views.size(), 1);
  tmtest::FakePageView* view = views_.Views[0];
  EXPECT_EQ(browser_.Windows()[0]->size(), QSize(500, 400));
  // A link to another page of the maker's goes on; its address is raised once.
  EXPECT_TRUE(view->Follow(QStringLiteral("https://www.mavrel.example/next")));
  EXPECT_EQ(raised, QStringList{"https://www.mavrel.example/next"});
  // A link elsewhere stays out of the window and goes to the desktop, without a query.
  shell_.OpenedUrls.clear();
  EXPECT_FALSE(view->Follow(QStringLiteral("https://other.example/b?x=1")));
  EXPECT_EQ(Opened(), QStringList{"https://other.example/b?x=1"});
  // A command link within the page: the address change is raised.
  view->ChangeAddress(QStringLiteral("https://www.mavrel.example/next#mls:YWR2aWNlUmVwb3J0W10=#"));
  EXPECT_EQ(raised.size(), 3);
  EXPECT_EQ(raised.last(), "https://www.mavrel.example/next#mls:YWR2aWNlUmVwb3J0W10=#");
}

TEST_F(BrowserTest, TheSECANoticeOffersItsBoxAndATickedCloseSaysSoOnce) {
  int told = 0;
  static_cast<ItmBrowser&>(browser_).OnDoNotShowAgain = [&] { ++told; };
  ASSERT_TRUE(browser_.ShowSECANoticePage(672, 672, nullptr));
  TBrowserForm* notice = browser_.Windows().last();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->size(), QSize(672, 672));
  EXPECT_TRUE(notice->DoNotShowAgainBox()->isVisible());
  EXPECT_EQ(notice->DoNotShowAgainBox()->text(), "I do not want to see this notice anymore.");
  // The option is back to its default once the page opened.
  EXPECT_FALSE(browser_.DoNotShowAgainOption.Enabled);
  EXPECT_EQ(browser_.DoNotShowAgainOption.Caption(), "Do not show again.");
  // The page leaves room for the box.
  views_.Views.last()->Finish(200);
  EXPECT_LE(notice->View()->Widget()->geometry().bottom(), notice->DoNotShowAgainBox()->geometry().top());

  // Other pages offer no box.
  ASSERT_TRUE(browser_.ShowSECAListPage(800, 700, nullptr));
  ASSERT_TRUE(browser_.ShowBunkerPricePage(660, 630, nullptr));
  for (TBrowserForm* w : browser_.Windows()) {
    if (w == notice) continue;
    EXPECT_FALSE(w->DoNotShowAgainBox()->isVisible());
  }
  // Closed unticked: nothing said.
  browser_.Windows()[1]->close();
  EXPECT_EQ(told, 0);
  notice->DoNotShowAgainBox()->click();
  notice->close();
  EXPECT_EQ(told, 1);
  Settle();
  // The bunker window closed afterwards says nothing.
  browser_.Windows().last()->close();
  EXPECT_EQ(told, 1);
}

TEST_F(BrowserTest, TheWindowRendersWithAPageWithTheFailurePanelsAndWithTheBox) {
  ASSERT_TRUE(browser_.LoadURL(QStringLiteral("https://www.mavrel.example/p"), TmvBrowser::kDefaultWidth,
                               TmvBrowser::kDefaultHeight, nullptr));
  ASSERT_TRUE(browser_.ShowSECANoticePage(TmvBrowser::kDefaultWidth, TmvBrowser::kDefaultHeight, nullptr));
  const QList<TBrowserForm*> windows = browser_.Windows();
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(windows[0]->size(), QSize(740, 630));
  views_.Views[0]->Finish(200);
  tmtest::ExpectCleanRender(*windows[0], QStringLiteral("browser_page"));
  views_.Views[0]->Finish(0);
  tmtest::ExpectCleanRender(*windows[0], QStringLiteral("browser_failure"));
  views_.Views[1]->Finish(200);
  tmtest::ExpectCleanRender(*windows[1], QStringLiteral("browser_box"));
  views_.Views[1]->Finish(404);
  tmtest::ExpectCleanRender(*windows[1], QStringLiteral("browser_box_failure"));
}

TEST(WebPolicy, AProxysChallengeGetsTheProxySettingsCredentials) {
  TmvProxyInfo proxy;
  proxy.IEUser = QStringLiteral("ie-user");
  proxy.IEPass = QStringLiteral("ie-pass");
  proxy.TCPUser = QStringLiteral("tcp-user");
  proxy.TCPPass = QStringLiteral("tcp-pass");
  const struct {
    bool tcp;
    const char* ieUser;
    const char* iePass;
    const char* tcpUser;
    const char* tcpPass;
    std::optional<QString> user;
    std::optional<QString> password;
  } cases[] = {
      {true, "ie-user", "ie-pass", "tcp-user", "tcp-pass", QString("tcp-user"), QString("tcp-pass")},
      {false, "ie-user", "ie-pass", "tcp-user", "tcp-pass", QString("ie-user"), QString("ie-pass")},
      {true, "ie-user", "ie-pass", "", "tcp-pass", std::nullopt, QString("tcp-pass")},
      {false, "ie-user", "", "tcp-user", "tcp-pass", QString("ie-user"), std::nullopt},
      {false, "", "", "tcp-user", "tcp-pass", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    proxy.UseATCPConn = c.tcp;
    proxy.IEUser = c.ieUser;
    proxy.IEPass = c.iePass;
    proxy.TCPUser = c.tcpUser;
    proxy.TCPPass = c.tcpPass;
    const TtmrProxyCredentials credentials = tmWebPolicy::CredentialsOf(proxy);
    EXPECT_EQ(credentials.User, c.user) << c.tcp << c.ieUser << c.tcpUser;
    EXPECT_EQ(credentials.Password, c.password) << c.tcp << c.iePass << c.tcpPass;
  }
  // The program's policy reads the settings as they are now.
  TtmWebPolicy policy;
  EXPECT_FALSE(policy.ProxyCredentials().User);
  TmvCommunicateInfo settings;
  settings.ProxyInfo.IEUser = QStringLiteral("now");
  policy.CommunicationData = [&] { return settings; };
  EXPECT_EQ(policy.ProxyCredentials().User, QString("now"));
}

TEST(WebPolicy, ARefusedCertificateIsTakenOnlyFromAMakerHostWithTheSettingsCertificate) {
  tmtest::ScopedHome home;
  QTemporaryDir dir;
  const QString cert = dir.filePath("service.crt");
  const QString other = dir.filePath("other.crt");
  QString error;
  ASSERT_TRUE(tmservicedouble::MakeCertificate(cert, dir.filePath("service.key"), error)) << error.toStdString();
  ASSERT_TRUE(tmservicedouble::MakeCertificate(other, dir.filePath("other.key"), error)) << error.toStdString();
  QFile file(cert);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll());
  ASSERT_EQ(certificates.size(), 1);
  const QList<QByteArray> chain{certificates.first().toDer()};

  // The chain verifies against its own file for its address, not for another
  // host, nor against another file or none.
  EXPECT_TRUE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.1", cert));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.2", cert));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted(chain, "www.mavrel.example", cert));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.1", other));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.1", dir.filePath("missing.crt")));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted({QByteArray("not a certificate")}, "127.0.0.1", cert));
  EXPECT_FALSE(tmWebPolicy::IsChainTrusted({}, "127.0.0.1", cert));

  TtmWebPolicy policy;
  const QUrl page(QStringLiteral("https://127.0.0.1:4443/bunker/bunkerprice.php"));
  // 127.0.0.1:4443 is no maker host yet.
  tmwebtest::PointMakerAt(5555, cert);
  EXPECT_FALSE(policy.IsTrustedCertificate(page, chain));
  tmwebtest::PointMakerAt(4443, cert);
  EXPECT_TRUE(policy.IsTrustedCertificate(page, chain));
  EXPECT_FALSE(policy.IsTrustedCertificate(QUrl(QStringLiteral("http://127.0.0.1:4443/")), chain));
  tmwebtest::PointMakerAt(4443, QString());
  EXPECT_FALSE(policy.IsTrustedCertificate(page, chain));
}

}  // namespace
