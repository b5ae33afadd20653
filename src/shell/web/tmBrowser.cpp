/*
 * Builds addresses on the maker's web site and sends them to a browser window or to the desktop's
 * browser. Both routes take their address from PageAddress, which has BuildLoginQuery ask for the
 * single-sign-on id under a modal wait; if that fails, nothing is opened. ShowPage continues
 * through LoadURL into the inherited ShowURL, OpenSitePage through OpenURL to the desktop, and
 * OpenPage maps the library's page values onto these. The session and communication links must be
 * set before a sign-in query can be built, and the vessel list link as well for the canal toll
 * address.
 */
#include "shell/web/tmBrowser.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/types/mvTypesForGEO.h"
#include "common/widgets/mvURLMessages.h"
#include "common/widgets/tmModalProcessor.h"
#include "online/comm/tmCommunication.h"
#include "online/network/mvCommunicator.h"

#include <QScopeGuard>

namespace {

const QString kTtmBrowserSource = QStringLiteral("TtmBrowser");
constexpr double kFootInMetres = 0.3048;
constexpr int kModalOk = 1;
constexpr int kModalAbort = 3;

// A figure as the default float-to-text conversion writes it, always with ".".
QString FigureText(double AValue) { return QString::number(AValue, 'g', 15); }

// Only the type "F", in either case, is taken as feet: 100 with "f" becomes 30.48. Every other
// type, an empty one included, leaves the figure as it is, as metres.
double Metres(double AValue, const QString& AType) {
  return AType.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ? AValue * kFootInMetres : AValue;
}

}  // namespace

// --- TtmSSOIDReceiver -------------------------------------------------------------

TtmSSOIDReceiver::TtmSSOIDReceiver(QWidget* AWinControl, ItmCommunication* ACommunication)
    : FOwner(AWinControl), FCommunication(ACommunication) {}

// The wait yields only a result code, so the callback leaves the id in FSSOID and it is copied out
// after the wait has ended with kModalOk. On failure ASSOID keeps what the caller had in it.
bool TtmSSOIDReceiver::ReceiveSSOID(QString& ASSOID) {
  if (!FCommunication) return false;
  const int result = TtmModalProcessor::ProcessModal(
      [this](int& AResult, const QVariant&, QWidget*, QWidget*) {
        const QString answer = FCommunication->GetSSOID();
        if (answer == QLatin1String(TtmCommunication::kNoLogin)) {
          AResult = kModalAbort;
          return;
        }
        FSSOID = answer;
        AResult = kModalOk;
      },
      QVariant(), FOwner);
  if (result != kModalOk) return false;
  ASSOID = FSSOID;
  return true;
}

// --- TtmBrowser ----------------------------------------------------------------

TtmBrowser::TtmBrowser(QObject* AOwner) : TmvBrowser(AOwner) {
  // Both base classes have a member of this name, hence the qualification. The window component's
  // event carries a sender and an address, the interface's takes neither. The interface's handler
  // is looked up when the event comes, so it may be set after construction.
  TmvBrowser::OnDoNotShowAgain = [this](QObject*, const QString&) {
    if (ItmBrowser::OnDoNotShowAgain) ItmBrowser::OnDoNotShowAgain();
  };
}

// The id is fetched before anything else is put together, and AQuery is written only in the last
// step, so a refused sign-in leaves it unchanged.
bool TtmBrowser::BuildLoginQuery(QString& AQuery, QWidget* AOwnerControl) {
  if (!FSession || !FCommunication) return false;
  QString ssoid;
  if (!TtmSSOIDReceiver(AOwnerControl, FCommunication).ReceiveSSOID(ssoid)) return false;
  const TtmrSystemInfo info = FCommunication->GetSystemInfo();
  const TmvCommunicator* communicator = FCommunication->SessionCommunicator();
  // Without a communicator or its CommunicateInfo the query is built as for the normal server.
  const bool alternative = communicator && communicator->CommunicateInfo && communicator->CommunicateInfo->AlternativeServer;
  // The id is encoded here and once more by the builder, as the web site expects.
  AQuery = mvURL::BuildServiceURL(QString(), info.ProductCode, info.VersionInfo.FileVersion, FSession->SessionData().ID,
                                  mvUtils::URLEncode(ssoid), alternative);
  return true;
}

// AExtra follows a query that already starts with "?", so it must be empty or begin with "&":
// "/support/index.php" with "&p=12" gives "/support/index.php?pc=..&p=12". AURL is written only
// when the query could be built.
bool TtmBrowser::PageAddress(const QString& APath, const QString& AExtra, QWidget* AOwnerControl, QString& AURL) {
  QString query;
  if (!BuildLoginQuery(query, AOwnerControl)) return false;
  AURL = mvURL::WebSiteSecureBase() + APath + query + AExtra;
  return true;
}

bool TtmBrowser::ShowPage(const QString& APath, const QString& AExtra, int AWidth, int AHeight,
                          QWidget* AOwnerControl) {
  // Without a browser window to show it in, the id is not even asked for.
  if (!HasPageViews()) return false;
  QString url;
  return PageAddress(APath, AExtra, AOwnerControl, url) && LoadURL(url, AWidth, AHeight, AOwnerControl);
}

bool TtmBrowser::OpenSitePage(const QString& APath, const QString& AExtra) {
  QString url;
  // PageAddress has already put the sign-in query in, so OpenURL is told not to add it; true would
  // ask for the id again and append a second query.
  return PageAddress(APath, AExtra, nullptr, url) && OpenURL(url, false);
}

bool TtmBrowser::ShowBunkerPricePage(int AWidth, int AHeight, QWidget* AOwnerControl) {
  return ShowPage(QStringLiteral("/bunker/bunkerprice.php"), QString(), AWidth, AHeight, AOwnerControl);
}

bool TtmBrowser::ShowPortInfoPage(const QString& APortName, int AWidth, int AHeight, QWidget* AOwnerControl) {
  // The port name is free text: unencoded, a blank or "&" in it would break up the query.
  return ShowPage(QStringLiteral("/portinfo/index.php"), QStringLiteral("&pname=") + mvUtils::URLEncode(APortName),
                  AWidth, AHeight, AOwnerControl);
}

bool TtmBrowser::ShowSECAListPage(int AWidth, int AHeight, QWidget* AOwnerControl) {
  // The guard runs on every way out, a failed sign-in included, so a do-not-show-again option set
  // for this window does not carry over to the next one.
  const auto reset = qScopeGuard([this] { DoNotShowAgainOption = TDoNotShowAgainOption(); });
  return ShowPage(QStringLiteral("/extension/tallymar/information/seca_list.php"), QString(), AWidth, AHeight,
                  AOwnerControl);
}

bool TtmBrowser::ShowSECANoticePage(int AWidth, int AHeight, QWidget* AOwnerControl) {
  const auto reset = qScopeGuard([this] { DoNotShowAgainOption = TDoNotShowAgainOption(); });
  // The option is a member shared by all windows of this component. It is set before ShowPage
  // because the form is created inside that call, and the guard clears it only afterwards.
  DoNotShowAgainOption.Enabled = true;
  DoNotShowAgainOption.SetCaption(QLatin1String(kSECANoticeCaption));
  return ShowPage(QStringLiteral("/extension/tallymar/information/When_u_pass_the_SECA.php"), QString(), AWidth,
                  AHeight, AOwnerControl);
}

bool TtmBrowser::ShowWeatherPage(int AWidth, int AHeight, QWidget* AOwnerControl) {
  return ShowPage(QStringLiteral("/extension/tallymar/weather/weather.php"), QString(), AWidth, AHeight,
                  AOwnerControl);
}

bool TtmBrowser::OpenAboutUsPage() { return OpenSitePage(QStringLiteral("/pages/aboutus.php"), QString()); }
bool TtmBrowser::OpenFAQPage() { return OpenSitePage(QStringLiteral("/support/product_FAQ.php"), QString()); }
bool TtmBrowser::OpenSupportPage() { return OpenSitePage(QStringLiteral("/support/index.php"), QString()); }
bool TtmBrowser::OpenAnalysisHelpPage() {
  return OpenSitePage(QStringLiteral("/support/index.php"), QStringLiteral("&p=12"));
}
bool TtmBrowser::OpenSyncHelpPage() {
  return OpenSitePage(QStringLiteral("/support/index.php"), QStringLiteral("&p=17"));
}
bool TtmBrowser::OpenQuickHelpPage() {
  return OpenSitePage(QStringLiteral("/support/index.php"), QStringLiteral("&p=0"));
}
bool TtmBrowser::OpenHomePage() { return OpenSitePage(QStringLiteral("/index.php"), QString()); }
bool TtmBrowser::OpenMyAccountPage() { return OpenSitePage(QStringLiteral("/myaccount/myaccount.php"), QString()); }

// Size and control matter only to the pages shown in browser windows; the pages for the desktop's
// browser ignore them. The canal toll address comes complete with its sign-in query, so it goes
// straight to LoadURL.
bool TtmBrowser::OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest) {
  const int w = ARequest.Size.width();
  const int h = ARequest.Size.height();
  QWidget* control = ARequest.Control;
  switch (APage) {
    case TtmeLibraryPage::tmeLpCanalToll: {
      QString url;
      return BuildCanalTollURL(url, ARequest.PortName, ARequest.VesselInfo) && LoadURL(url, w, h, control);
    }
    case TtmeLibraryPage::tmeLpBunkerPrice: return ShowBunkerPricePage(w, h, control);
    case TtmeLibraryPage::tmeLpPortInfo: return ShowPortInfoPage(ARequest.PortName, w, h, control);
    case TtmeLibraryPage::tmeLpSECAList: return ShowSECAListPage(w, h, control);
    case TtmeLibraryPage::tmeLpSECANotice: return ShowSECANoticePage(w, h, control);
    case TtmeLibraryPage::tmeLpWeather: return ShowWeatherPage(w, h, control);
    case TtmeLibraryPage::tmeLpAboutUs: return OpenAboutUsPage();
    case TtmeLibraryPage::tmeLpFAQ: return OpenFAQPage();
    case TtmeLibraryPage::tmeLpSupport: return OpenSupportPage();
    case TtmeLibraryPage::tmeLpAnalysisHelp: return OpenAnalysisHelpPage();
    case TtmeLibraryPage::tmeLpSyncHelp: return OpenSyncHelpPage();
    case TtmeLibraryPage::tmeLpHomePage: return OpenHomePage();
    case TtmeLibraryPage::tmeLpMyAccount: return OpenMyAccountPage();
    case TtmeLibraryPage::tmeLpQuickHelp: return OpenQuickHelpPage();
  }
  // Reached only by a value that is none of the cases above; it counts as a page that did not
  // open.
  return false;
}

bool TtmBrowser::OpenURL(const QString& AURL, bool AIsAddLoginQuery) {
  // Who the user is and the sign-on id stay out of the log.
  TtmLog::Info(QStringLiteral("OpenURL [%1]").arg(mvURL::WithoutSignInItems(AURL)), kTtmBrowserSource);
  QString url = AURL;
  if (AIsAddLoginQuery) {
    QString query;
    if (!BuildLoginQuery(query, nullptr)) return false;
    // An address that has a query already continues it.
    if (url.contains(u'?')) query[0] = u'&';
    url += query;
  }
  return mvURL::OpenURLInBrowser(url);
}

bool TtmBrowser::LoadURL(const QString& AURL, int AWidth, int AHeight, QWidget* AOwnerControl) {
  TtmLog::Info(QStringLiteral("LoadURL [%1]").arg(mvURL::WithoutSignInItems(AURL)), kTtmBrowserSource);
  // ShowURL takes the size of the new form from these inherited members, so they are set before
  // the call. They keep their values for later windows too. An address outside the maker's pages
  // makes no use of them, as ShowURL passes it to the desktop's browser.
  Width = AWidth;
  Height = AHeight;
  return ShowURL(AURL, AOwnerControl);
}

// The address is gathered in a local string and handed out at the end, so a missing vessel list or
// a failed sign-in leaves AURL as it was. The draft comes from the view set passed in, the other
// figures from the vessel list's record.
bool TtmBrowser::BuildCanalTollURL(QString& AURL, const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfo) {
  if (!FVLS) return false;
  const TmvVesselData vessel = FVLS->GetVessel(AVesselInfo.VesselID.GetInteger(), true);
  QString url;
  if (!PageAddress(QStringLiteral("/extension/portinfo/canalTollForApply.php"), QString(), nullptr, url)) return false;
  const double draft = AVesselInfo.VesselDraft.GetLength(AVesselInfo.VesselDraftUnit.GetUnitType());
  const double beam = Metres(vessel.Beam, vessel.BeamType);
  // A canal tonnage of 0 counts as not given and the general one takes its place: SCNT 0 with GRT
  // 52000 sends scnt=52000, and NRT stands in for PCUMSNT in the same way. The beam goes out
  // twice, as beam and as breadth, both times converted by Metres.
  url += QStringLiteral("&pname=") + mvUtils::URLEncode(APortName) +
         QStringLiteral("&scnt=") + FigureText(vessel.SCNT != 0 ? vessel.SCNT : vessel.GRT) +
         QStringLiteral("&draft=") + FigureText(draft) + QStringLiteral("&beam=") + FigureText(beam) +
         QStringLiteral("&shipstatus=laden&militarycargo=false") + QStringLiteral("&pcumsnt=") +
         FigureText(vessel.PCUMSNT != 0 ? vessel.PCUMSNT : vessel.NRT) + QStringLiteral("&gt=") +
         FigureText(vessel.GRT) + QStringLiteral("&length=") + FigureText(Metres(vessel.LOA, vessel.LOAType)) +
         QStringLiteral("&breadth=") + FigureText(beam) + QStringLiteral("&dwt=") + FigureText(vessel.DWT) +
         QStringLiteral("&currency=usd");
  AURL = url;
  return true;
}
