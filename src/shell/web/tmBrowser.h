#pragma once

// The product's page opener over the browser-window component: the maker's web
// pages with the sign-in query that identifies product, build, user and the
// single-sign-on id, in browser windows of their own (bunker prices, port
// information, the (S)ECA list and notice, weather) or in the desktop's browser
// (about us, FAQ, support and its help topics, home, account); any address as
// it is (a page's "windowOpen"); and the canal-toll calculator's address for a
// port and the sheet's vessel, for the port charge window's own page panel.
//
// Every page lies on the maker's web site over https (mvURL::WebSiteSecureBase).
// The sign-in query needs the session and the communication component; the
// single-sign-on id is asked under the modal processor's wait, and "Error: No
// Login" (nobody signed in at the service) makes the operation answer False
// with nothing opened. "LoadURL [..]" and "OpenURL [..]" are logged without the
// id. Canal-toll figures are written with "." whatever the user's locale.

#include "shell/modules/tmShellInterfaces.h"
#include "shell/web/mvBrowser.h"

class QWidget;
class ItmShellCommunication;

// Fetches the single-sign-on id while the interface waits as under a dialog.
class TtmSSOIDReceiver {
 public:
  // AWinControl: the control the wait is shown over (none: the screen).
  TtmSSOIDReceiver(QWidget* AWinControl, ItmCommunication* ACommunication);
  // True with the id when the service gave one other than "Error: No Login".
  bool ReceiveSSOID(QString& ASSOID);

 private:
  QWidget* FOwner;
  ItmCommunication* FCommunication;
  QString FSSOID;
};

class TtmBrowser : public TmvBrowser, public ItmBrowser {
 public:
  static constexpr char kSECANoticeCaption[] = "I do not want to see this notice anymore.";

  explicit TtmBrowser(QObject* AOwner = nullptr);

  ItmSession* Session() const { return FSession; }
  void SetSession(ItmSession* AValue) { FSession = AValue; }
  ItmShellCommunication* Communication() const { return FCommunication; }
  void SetCommunication(ItmShellCommunication* AValue) { FCommunication = AValue; }
  ItmVLS* VLS() const { return FVLS; }
  void SetVLS(ItmVLS* AValue) { FVLS = AValue; }

  // The sign-in query ("?pc=..&build=..&userid=..&sid=..&alter=.."); False
  // without a session or communication component, or when no id came.
  bool BuildLoginQuery(QString& AQuery, QWidget* AOwnerControl);

  // The pages in browser windows of the client size over the control.
  bool ShowBunkerPricePage(int AWidth, int AHeight, QWidget* AOwnerControl);
  bool ShowPortInfoPage(const QString& APortName, int AWidth, int AHeight, QWidget* AOwnerControl);
  bool ShowSECAListPage(int AWidth, int AHeight, QWidget* AOwnerControl);
  // Offers "I do not want to see this notice anymore." in its window.
  bool ShowSECANoticePage(int AWidth, int AHeight, QWidget* AOwnerControl);
  bool ShowWeatherPage(int AWidth, int AHeight, QWidget* AOwnerControl);
  // The pages in the desktop's browser.
  bool OpenAboutUsPage();
  bool OpenFAQPage();
  bool OpenSupportPage();
  bool OpenAnalysisHelpPage();
  bool OpenSyncHelpPage();
  bool OpenQuickHelpPage();
  bool OpenHomePage();
  bool OpenMyAccountPage();

  // ItmBrowser
  bool OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest) override;
  bool OpenURL(const QString& AURL, bool AIsAddLoginQuery) override;
  bool LoadURL(const QString& AURL, int AWidth, int AHeight, QWidget* AOwnerControl) override;
  bool BuildCanalTollURL(QString& AURL, const QString& APortName,
                         const TtmrVesselInfoViewSet& AVesselInfo) override;

 private:
  // The page's address on the web site with the sign-in query (and AExtra
  // after it); False when the query cannot be built.
  bool PageAddress(const QString& APath, const QString& AExtra, QWidget* AOwnerControl, QString& AURL);
  bool ShowPage(const QString& APath, const QString& AExtra, int AWidth, int AHeight, QWidget* AOwnerControl);
  bool OpenSitePage(const QString& APath, const QString& AExtra);

  ItmSession* FSession = nullptr;
  ItmShellCommunication* FCommunication = nullptr;
  ItmVLS* FVLS = nullptr;
};
