#include "shell/web/engine/tmWebEngine.h"

#include "common/runtime/tmLog.h"
#include "shell/tmEntry.h"
#include "shell/web/tmWebPolicy.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QPointer>
#include <QShortcut>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

const QString kEngineSource = QStringLiteral("TtmWebEngine");

// The status the view reports for a finished load of the main frame; -1 for
// a load that did not finish (started, or stopped for another navigation).
int LoadStatus(const QWebEngineLoadingInfo& AInfo) {
  switch (AInfo.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      return AInfo.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && AInfo.errorCode() > 0
                 ? AInfo.errorCode()
                 : 200;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // An error answer of the server carries its status; anything else (no
      // connection, a refused certificate) got no answer at all.
      return AInfo.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? AInfo.errorCode() : 0;
    default:
      return -1;
  }
}

class TtmWebEnginePageView;

// The page: navigations of the main frame go to the view's handler.
class TtmWebEnginePage : public QWebEnginePage {
 public:
  TtmWebEnginePage(QWebEngineProfile* AProfile, TtmWebEnginePageView& AView, QObject* AParent)
      : QWebEnginePage(AProfile, AParent), FView(AView) {}

 protected:
  bool acceptNavigationRequest(const QUrl& AURL, NavigationType AType, bool AIsMainFrame) override;

 private:
  TtmWebEnginePageView& FView;
};

class TtmWebEnginePageView : public ItmEmbeddedPageView {
 public:
  TtmWebEnginePageView(QWidget* AParent, QWebEngineProfile* AProfile, ItmWebPolicy& APolicy)
      : FWidget(new QWebEngineView(AParent)), FPolicy(APolicy) {
    auto* page = new TtmWebEnginePage(AProfile, *this, FWidget);
    page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    FWidget->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, FWidget, [this](const QWebEngineLoadingInfo& AInfo) {
      const int status = LoadStatus(AInfo);
      if (status >= 0 && OnLoadEnd) OnLoadEnd(true, status);
    });
    QObject::connect(page, &QWebEnginePage::urlChanged, FWidget, [this](const QUrl& AURL) {
      if (OnAddressChange) OnAddressChange(AURL.toString());
    });
    QObject::connect(page, &QWebEnginePage::titleChanged, FWidget, [this](const QString& ATitle) {
      if (OnTitleChange) OnTitleChange(ATitle);
    });
    QObject::connect(page, &QWebEnginePage::newWindowRequested, FWidget, [this](QWebEngineNewWindowRequest& ARequest) {
      // No second window: a page of the maker's opens here, anything else
      // where the handler sends it.
      const QUrl url = ARequest.requestedUrl();
      if (Navigate(url)) FWidget->load(url);
    });
    QObject::connect(page, &QWebEnginePage::certificateError, FWidget, [this](const QWebEngineCertificateError& AError) {
      QList<QByteArray> chain;
      for (const QSslCertificate& certificate : AError.certificateChain()) chain << certificate.toDer();
      QWebEngineCertificateError error = AError;
      if (error.isOverridable() && FPolicy.IsTrustedCertificate(error.url(), chain))
        error.acceptCertificate();
      else
        error.rejectCertificate();
    });
    QObject::connect(page, &QWebEnginePage::proxyAuthenticationRequired, FWidget,
                     [this](const QUrl&, QAuthenticator* AAuthenticator, const QString&) {
                       const TtmrProxyCredentials credentials = FPolicy.ProxyCredentials();
                       if (credentials.User) AAuthenticator->setUser(*credentials.User);
                       if (credentials.Password) AAuthenticator->setPassword(*credentials.Password);
                     });
    // A web site's own challenge stays unanswered: the request is cancelled.
    QObject::connect(page, &QWebEnginePage::authenticationRequired, FWidget,
                     [](const QUrl&, QAuthenticator* AAuthenticator) { *AAuthenticator = QAuthenticator(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), FWidget);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, FWidget, [this] {
      if (OnEscape) OnEscape();
    });
  }

  ~TtmWebEnginePageView() override { delete FWidget.data(); }

  QWidget* Widget() override { return FWidget; }
  void Load(const QString& AURL) override { FWidget->load(QUrl(AURL)); }
  void TakeFocus() override { FWidget->setFocus(Qt::OtherFocusReason); }

  bool Navigate(const QUrl& AURL) { return OnNavigate ? OnNavigate(AURL.toString()) : true; }

 private:
  QPointer<QWebEngineView> FWidget;
  ItmWebPolicy& FPolicy;
};

bool TtmWebEnginePage::acceptNavigationRequest(const QUrl& AURL, NavigationType AType, bool AIsMainFrame) {
  (void)AType;
  if (!AIsMainFrame) return true;
  return FView.Navigate(AURL);
}

class TtmWebEnginePageViews : public ItmEmbeddedPageViewFactory {
 public:
  explicit TtmWebEnginePageViews(ItmWebPolicy& APolicy) : FPolicy(APolicy) {}
  ~TtmWebEnginePageViews() override { delete FProfile; }

  std::unique_ptr<ItmEmbeddedPageView> CreatePageView(QWidget* AParent) override {
    if (!FProfile) StartEngine();
    return std::make_unique<TtmWebEnginePageView>(AParent, FProfile, FPolicy);
  }

 private:
  void StartEngine() {
    // The engine's sandbox refuses to run for root; it is switched off for a
    // process of root alone.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
      TtmLog::Warn(QStringLiteral("Running as root: the browser engine runs without its sandbox"), kEngineSource);
    }
    // Off the record: nothing of the pages is kept on disk.
    FProfile = new QWebEngineProfile();
  }

  ItmWebPolicy& FPolicy;
  QWebEngineProfile* FProfile = nullptr;
};

}  // namespace

void tmWebEngine::PrepareApplication() {
  // The engine shares its drawing contexts with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

std::unique_ptr<ItmEmbeddedPageViewFactory> tmWebEngine::CreatePageViews(ItmWebPolicy& APolicy) {
  return std::make_unique<TtmWebEnginePageViews>(APolicy);
}

void tmWebEngine::Install(TtmrEntryHooks& AHooks) {
  PrepareApplication();
  AHooks.PageViews = [](ItmWebPolicy& APolicy) { return CreatePageViews(APolicy); };
}
