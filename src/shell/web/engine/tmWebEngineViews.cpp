// The module's page views over Qt WebEngine (see tmWebEngineModule.h). The
// module links the engine and nothing of the program: it knows the program only
// through the page-view and web-policy interfaces, so that no second copy of the
// program's state (its log, its settings) lives in it. The program has made the
// engine's shared drawing context and set the sandbox before it loads the module.

#include "shell/web/engine/tmWebEngineModule.h"
#include "shell/web/tmWebPolicy.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QAuthenticator>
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

#include <type_traits>

namespace {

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
    // The engine starts with the first view. Off the record: nothing of the
    // pages is kept on disk.
    if (!FProfile) FProfile = new QWebEngineProfile();
    return std::make_unique<TtmWebEnginePageView>(AParent, FProfile, FPolicy);
  }

 private:
  ItmWebPolicy& FPolicy;
  QWebEngineProfile* FProfile = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT ItmEmbeddedPageViewFactory* tmWebEngineCreatePageViews(ItmWebPolicy* APolicy) {
  // The entry's type is the one the program calls through.
  static_assert(std::is_same_v<decltype(&tmWebEngineCreatePageViews), tmWebEngineModule::TEntry>);
  return APolicy ? new TtmWebEnginePageViews(*APolicy) : nullptr;
}
