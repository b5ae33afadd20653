#pragma once

// The library module: the product's registry component, port table, ECA polygons and
// vessel list (the program-side list over the vessel-list client, which it links to
// the session communicator, the sign-in component and the load progress window),
// the program updater (TtmUpdate over the network components' updater), the embedded
// browser with the notice pop-up (their windows' page views come from the factory the
// program hands in) and the user report. At start it loads the ECA polygon
// files and then the port table from the program's folder; the first failure is the
// fatal "Cannot load PGN file." or "Cannot load PTD file." (with the port table's
// path and reason); a damaged user copy of the port table replaced by the installed
// one is told in a warning. Its page openers fall back to a workbook window's action
// when the page does not open and nobody is signed on.

#include "online/geo/tmPGN.h"
#include "online/ptd/tmPTD.h"
#include "shell/modules/tmPortUpdateFeedback.h"
#include "shell/dialogs/tmAboutDialog.h"
#include "shell/dialogs/tmBugReport.h"
#include "shell/modules/tmShellInterfaces.h"
#include "shell/web/tmNoticePopup.h"
#include "tools/findport/tmFindPortAndInfo.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "vessellist/mvVLS.h"
#include "vessellist/tmVLS.h"
#include "vessellist/widgets/LoadProgressDig.h"

#include <QObject>
#include <QString>

#include <memory>

class ItmEmbeddedPageViewFactory;
class QAction;
class TdmNet;
class TtmDMNetwork;
class TtmDMSession;
class TtmOptionForm;
struct TtmrVesselInfoViewSet;

class TtmDMLibrary : public QObject {
 public:
  // AVLS: the program-side vessel list (the product's own when none).
  TtmDMLibrary(TdmNet& ANet, TtmDMNetwork& ANetwork, TtmDMSession& ASession,
               TtmOptionForm& AOptionForm, std::unique_ptr<TtmVLS> AVLS = nullptr,
               QObject* AOwner = nullptr);
  ~TtmDMLibrary() override;

  TtmRegistry& Registry() { return FRegistry; }
  TtmPTD& PTD() { return FPTD; }
  TtmPGN& PGN() { return FPGN; }
  TtmVLS& VLS() { return *FVLS; }
  // The vessel-list client the program-side list reaches.
  TmvVLS& VesselListClient() { return FVesselListClient; }
  ItmUpdate& Update() { return *FUpdate; }
  ItmBrowser& Browser() { return *FBrowser; }
  TtmNoticePopup& NoticePopup() { return FNoticePopup; }
  TtmBugReport& BugReport() { return FBugReport; }
  // The find-port dialog over the port table and the session communicator; its
  // port page takes the page views of SetPageViews.
  TtmFindPortAndInfo& FindPortAndInfo() { return FFindPortAndInfo; }
  // The about box over the communication, with the agreement of the program's folder.
  TtmAboutDialog& AboutDialog() { return FAboutDialog; }
  // Replace the stand-in updater and the program's browser (taken over).
  void SetUpdate(std::unique_ptr<ItmUpdate> AUpdate) { FUpdate = std::move(AUpdate); }
  void SetBrowser(std::unique_ptr<ItmBrowser> ABrowser);
  // The page views of the browser's and the notice's windows (none: no window
  // opens) and of the tool windows' page panels.
  ItmEmbeddedPageViewFactory* PageViews() const { return FPageViews; }
  void SetPageViews(ItmEmbeddedPageViewFactory* AFactory);

  // The folder of the program's data files (the ECA polygon files and the installed
  // port table) and of the updater's files; the program's own folder unless set.
  QString ProgramFolder() const;
  void SetProgramFolder(const QString& AFolder);

  bool Initialize();
  // A running update shows its progress; without the right to replace the program's
  // files only the basic files are updated (and, when asked, the permission warning
  // shown); a needed update starts (with automatic download as the network options
  // say); otherwise, when asked, "You already use latest version." unless the check
  // could not tell.
  void CheckForUpdates(bool AIsShowMessage);

  // The address of the canal-toll calculator page for the port and the vessel of
  // the vessel section, which the port charge window shows in its own page view:
  // True with AURL; False when it cannot be built, after the fallback rule.
  bool ShowCanalTollPage(QString& AURL, const QString& APortName, QAction* AFallback,
                         const TtmrVesselInfoViewSet& AVesselInfoViewSet);
  // The page openers: True when the page opened; otherwise the fallback rule.
  // Embedded pages take the client size of their window and the control it is
  // shown over.
  bool ShowBunkerPricePage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl);
  bool ShowPortInfoPage(const QString& APortName, int AWidth, int AHeight, QWidget* AControl, QAction* AFallback);
  bool ShowSECANoticePage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl);
  bool ShowWeatherPage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl);
  bool OpenAboutUsPage(QAction* AFallback);
  bool OpenFAQPage(QAction* AFallback);
  bool OpenSupportPage(QAction* AFallback);
  bool OpenSyncHelpPage(QAction* AFallback);
  bool OpenHomePage(QAction* AFallback);
  bool OpenMyAccountPage(QAction* AFallback);
  bool OpenQuickHelpPage(QAction* AFallback);

  // The SECA notice's "do not show again": the option goes off and is saved; option
  // observers are not told.
  void BrowserDoNotShowAgain();

 private:
  bool OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest, QAction* AFallback);
  // The fallback rule: nothing while signed on or without a fallback.
  void FallBack(QAction* AFallback);

  TdmNet& FNet;
  TtmDMNetwork& FNetwork;
  TtmDMSession& FSession;
  TtmOptionForm& FOptionForm;
  TtmRegistry FRegistry;
  // The port table's progress window and messages (made before the port table
  // component that reports to it).
  TtmPortUpdateFeedback FPortFeedback;
  TtmPTD FPTD;
  TtmPGN FPGN;
  TLoadProgressForm FLoadProgressForm;
  TmvVLS FVesselListClient;
  std::unique_ptr<TtmVLS> FVLS;
  std::unique_ptr<ItmUpdate> FUpdate;
  std::unique_ptr<ItmBrowser> FBrowser;
  ItmEmbeddedPageViewFactory* FPageViews = nullptr;
  TtmNoticePopup FNoticePopup;
  TtmBugReport FBugReport;
  TtmFindPortAndInfo FFindPortAndInfo;
  TtmAboutDialog FAboutDialog;
  QString FProgramFolder;
};
