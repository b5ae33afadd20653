/*
 * Wires the library components to the network, session and option objects it receives by
 * reference, which have to outlive it. The constructor makes the links, SetProgramFolder passes on
 * the data folder, and Initialize then loads the polygon files and the port table, so the folder
 * has to be set before that. Page openers go through OpenPage to the current browser, and a
 * failure ends in FallBack. The browser and the page-view factory may arrive in either order,
 * because each setter passes on what the other one stored.
 */
#include "shell/modules/DMLibrary.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "online/network/mvNetworkOptions.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/DMNetwork.h"
#include "shell/modules/DMSession.h"
#include "shell/modules/NetCommon.h"
#include "shell/web/tmBrowser.h"
#include "shell/update/tmUpdate.h"
#include "storage/option/tmOptionModel.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"
#include "common/widgets/mvURLMessages.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Recording the error stops nothing by itself: Initialize still has to return False after calling
// this.
void SetLaunchError(const QString& AReason) {
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal,
                             TtmUserMessage::MsgCannotLaunchApplication(AReason));
}

}  // namespace

bool TtmNoBrowser::OpenURL(const QString& AURL, bool AIsAddLoginQuery) {
  // No sign-in query can be built here: an address that needs it does not open.
  if (AIsAddLoginQuery) return false;
  return mvURL::OpenURLInBrowser(AURL);
}

TtmDMLibrary::TtmDMLibrary(TdmNet& ANet, TtmDMNetwork& ANetwork, TtmDMSession& ASession,
                           TtmOptionForm& AOptionForm, std::unique_ptr<TtmVLS> AVLS,
                           QObject* AOwner)
    : QObject(AOwner),
      FNet(ANet),
      FNetwork(ANetwork),
      FSession(ASession),
      FOptionForm(AOptionForm),
      FVLS(AVLS ? std::move(AVLS) : std::make_unique<TtmVLS>()) {
  FRegistry.SetSubKey(QLatin1String(TtmRegistry::kDefaultSubKey));
  FPTD.SetPTD(&FNet.PTDFile);
  FPTD.SetProgress(&FPortFeedback);
  FNet.PTDFile.SetUserInterface(&FPortFeedback);
  FPGN.SetECAPGN(&FNet.PGNFile);
  FVesselListClient.SetCommunicator(&FNet.SessionCommunicator);
  FVesselListClient.SetSignInModel(&FNetwork.SignIn());
  FVesselListClient.SetLoadProgressForm(&FLoadProgressForm);
  // FVLS and the browser below hold plain pointers to other members. Members are destroyed in
  // reverse order of declaration, so FBrowser goes before FVLS, and FVLS before FVesselListClient;
  // keep that order in the class.
  FVLS->SetVLS(&FVesselListClient);
  FVLS->SetCommunication(&FNetwork.Communication());
  FVLS->SetSession(&FSession.Session());
  auto browser = std::make_unique<TtmBrowser>();
  browser->SetSession(&FSession.Session());
  browser->SetCommunication(&FNetwork.Communication());
  browser->SetVLS(FVLS.get());
  // Goes through SetBrowser instead of a plain assignment, so this browser gets the same callback
  // and page views as one set later.
  SetBrowser(std::move(browser));
  FNoticePopup.NoticePopup = &FNet.NoticePopup;
  FNoticePopup.Communication = &FNetwork.Communication();
  FBugReport.Communication = &FNetwork.Communication();
  FFindPortAndInfo.SetPTD(&FPTD);
  FFindPortAndInfo.SetCommunication([this] { return FNetwork.Communication().SessionCommunicator(); });
  FAboutDialog.Communicator = &FNetwork.Communication();
  // A function instead of a value, so that a folder set later by SetProgramFolder is the one
  // found.
  FAboutDialog.ProgramFolder = [this] { return ProgramFolder(); };
  auto update = std::make_unique<TtmUpdate>();
  update->SetUpdater(&FNet.Updater);
  update->SetSession(&FSession.Session());
  update->SetCommunication(&FNetwork.Communication());
  FUpdate = std::move(update);
}

// FPortFeedback is a member and dies with this object, so the pointer to it is taken back here;
// the destructor body runs before the members are destroyed.
TtmDMLibrary::~TtmDMLibrary() {
  // The port table file outlives this module.
  FNet.PTDFile.SetUserInterface(nullptr);
}

// ABrowser must not be null, as it is used at once. The callback sits on the browser object, so it
// is set again for each new browser.
void TtmDMLibrary::SetBrowser(std::unique_ptr<ItmBrowser> ABrowser) {
  FBrowser = std::move(ABrowser);
  FBrowser->OnDoNotShowAgain = [this] { BrowserDoNotShowAgain(); };
  // Only a TmvBrowser takes page views; another ItmBrowser is accepted and simply goes without
  // them.
  if (auto* windows = dynamic_cast<TmvBrowser*>(FBrowser.get())) windows->SetPageViews(FPageViews);
}

void TtmDMLibrary::SetPageViews(ItmEmbeddedPageViewFactory* AFactory) {
  FPageViews = AFactory;
  if (auto* windows = dynamic_cast<TmvBrowser*>(FBrowser.get())) windows->SetPageViews(AFactory);
  FNet.NoticePopup.Browser().SetPageViews(AFactory);
  FFindPortAndInfo.SetPageViews(AFactory);
}

QString TtmDMLibrary::ProgramFolder() const {
  return FProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FProgramFolder;
}

void TtmDMLibrary::SetProgramFolder(const QString& AFolder) {
  FProgramFolder = AFolder;
  // ProgramFolder() is passed instead of AFolder, so that an empty AFolder reaches both receivers
  // as the application's own directory.
  FNet.PTDFile.SetInstalledFolder(ProgramFolder());
  FNet.Updater.SetFolders(TmvUpdateFolders::ForProgram(ProgramFolder()));
}

bool TtmDMLibrary::Initialize() {
  if (!FPGN.CreatePGNData(ProgramFolder())) {
    SetLaunchError(QStringLiteral("Cannot load PGN file."));
    return false;
  }
  if (!FPTD.CreatePTDData()) {
    // Named, with the reason: the user may replace or remove the file.
    const TmvPTDFile& file = FNet.PTDFile;
    const QString path = QDir::toNativeSeparators(file.UserFilePath());
    // The two-argument arg() fills both places in one pass, so a path that itself contains %2
    // stays intact. Without a recorded reason the second line is the path alone, with no colon
    // after it.
    SetLaunchError(QStringLiteral("Cannot load PTD file.\r\n%1").arg(
        file.LastError().isEmpty() ? path : QStringLiteral("%1: %2").arg(path, file.LastError())));
    return false;
  }
  // A damaged user copy was replaced by the installed one: the user is told where
  // it was kept.
  if (const QString notice = FNet.PTDFile.StartUpNotice(); !notice.isEmpty()) {
    TtmLog::Warn(notice, QStringLiteral("TtmDMLibrary"));
    TtmPopup::Msg(notice, TMsgDlgType::mtWarning);
  }
  TtmrOption option;
  FOptionForm.GetOptionData(option);
  FPTD.SetIsShowTimeZone(option.GeneralOption.IsShowTimeZoneOfPort);
  FPTD.SetIsShowFullCountryName(option.GeneralOption.IsShowFullCountryName);
  return true;
}

// The tests run in this order and one branch at most is taken. False for AIsShowMessage silences
// only the permission warning and the "latest" message. For example, the periodic session check
// passes False: without permission the basic files are still updated, and a needed update still
// starts.
void TtmDMLibrary::CheckForUpdates(bool AIsShowMessage) {
  if (FUpdate->IsUpdating()) {
    FUpdate->ShowUpdateProgress();
  } else if (!FUpdate->IsPermissionAllowed()) {
    FUpdate->UpdateBasicFiles();
    if (AIsShowMessage)
      TtmPopup::Msg(TtmUserMessage::MsgPermissionDeniedForUpdating(), TMsgDlgType::mtWarning);
  } else if (FUpdate->IsNeedUpdate()) {
    FUpdate->Update(FOptionForm.NetworkOptions()->AutoDownloadProduct());
  } else if (AIsShowMessage && !FUpdate->IsCheckFailed()) {
    // A check that could not tell is no news of the latest version.
    TtmPopup::Msg(TtmUserMessage::MsgLatestUpdate(), TMsgDlgType::mtInformation);
  }
}

bool TtmDMLibrary::OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest,
                            QAction* AFallback) {
  if (FBrowser->OpenPage(APage, ARequest)) return true;
  FallBack(AFallback);
  return false;
}

// Someone signed on gets no substitute action; the caller only sees the False of the opener.
void TtmDMLibrary::FallBack(QAction* AFallback) {
  if (!FSession.GetIsSignOn() && AFallback) TtmViewUtils::ExecuteAction(AFallback);
}

// Does not use OpenPage, because the page is not opened here: only its address is built, and the
// caller shows it.
bool TtmDMLibrary::ShowCanalTollPage(QString& AURL, const QString& APortName, QAction* AFallback,
                                     const TtmrVesselInfoViewSet& AVesselInfo) {
  if (FBrowser->BuildCanalTollURL(AURL, APortName, AVesselInfo)) return true;
  // Whatever a failed build left in AURL is dropped, so the caller never holds a partial address.
  AURL.clear();
  FallBack(AFallback);
  return false;
}

bool TtmDMLibrary::ShowBunkerPricePage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl) {
  return OpenPage(TtmeLibraryPage::tmeLpBunkerPrice, {QString(), {}, QSize(AWidth, AHeight), AControl}, AFallback);
}

// AControl comes before AFallback here, the reverse of the other sized openers. Mixed-up pointers
// of the two types do not compile, but nullptr fits either place, so check the order when passing
// it.
bool TtmDMLibrary::ShowPortInfoPage(const QString& APortName, int AWidth, int AHeight, QWidget* AControl,
                                    QAction* AFallback) {
  return OpenPage(TtmeLibraryPage::tmeLpPortInfo, {APortName, {}, QSize(AWidth, AHeight), AControl}, AFallback);
}

bool TtmDMLibrary::ShowSECANoticePage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl) {
  return OpenPage(TtmeLibraryPage::tmeLpSECANotice, {QString(), {}, QSize(AWidth, AHeight), AControl}, AFallback);
}

bool TtmDMLibrary::ShowWeatherPage(int AWidth, int AHeight, QAction* AFallback, QWidget* AControl) {
  return OpenPage(TtmeLibraryPage::tmeLpWeather, {QString(), {}, QSize(AWidth, AHeight), AControl}, AFallback);
}

// Each use below defines one member that opens its page with an empty request: no port name, size
// or control. A new page of this kind needs a line here and a declaration in the class.
#define TM_LIBRARY_PAGE(NAME, PAGE) \
  bool TtmDMLibrary::NAME(QAction* AFallback) { return OpenPage(TtmeLibraryPage::PAGE, {}, AFallback); }
TM_LIBRARY_PAGE(OpenAboutUsPage, tmeLpAboutUs)
TM_LIBRARY_PAGE(OpenFAQPage, tmeLpFAQ)
TM_LIBRARY_PAGE(OpenSupportPage, tmeLpSupport)
TM_LIBRARY_PAGE(OpenSyncHelpPage, tmeLpSyncHelp)
TM_LIBRARY_PAGE(OpenHomePage, tmeLpHomePage)
TM_LIBRARY_PAGE(OpenMyAccountPage, tmeLpMyAccount)
TM_LIBRARY_PAGE(OpenQuickHelpPage, tmeLpQuickHelp)
#undef TM_LIBRARY_PAGE

void TtmDMLibrary::BrowserDoNotShowAgain() {
  TtmrOption option;
  // The whole record is read first because SetData takes a whole record; without this the user's
  // other options would be overwritten by the defaults of a new TtmrOption.
  FOptionForm.GetOptionData(option);
  option.GeneralOption.IsShowSecaNotice = false;
  // Written and saved directly: the option observers are not told.
  FOptionForm.OptionModel()->SetData(option);
  FOptionForm.OptionModel()->SaveOptionData();
}
