#include "shell/web/engine/tmWebEngine.h"

#include "common/runtime/tmLog.h"
#include "shell/tmEntry.h"
#include "shell/web/engine/tmWebEngineModule.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

#include <unistd.h>

// Qt's setter of the application-wide shared context (what the application makes
// at its start when asked to share its contexts). The engine uses the same one
// when it is started after the application.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* AContext);
QT_END_NAMESPACE

namespace {

const QString kEngineSource = QStringLiteral("TtmWebEngine");

bool moduleLoaded = false;
QOpenGLContext* shareContext = nullptr;

void DeleteShareContext() {
  if (QOpenGLContext::globalShareContext() == shareContext) qt_gl_set_global_share_context(nullptr);
  delete shareContext;
  shareContext = nullptr;
}

// The shared drawing context the engine draws its pages with, unless the
// application has one already.
void MakeShareContext() {
  if (QOpenGLContext::globalShareContext() || shareContext) return;
  shareContext = new QOpenGLContext();
  if (!shareContext->create()) TtmLog::Warn(QStringLiteral("No shared drawing context for the browser engine"), kEngineSource);
  qt_gl_set_global_share_context(shareContext);
  qAddPostRoutine(DeleteShareContext);
  // Widgets that draw with contexts of their own look for the attribute.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

class TtmModulePageViews : public ItmEmbeddedPageViewFactory {
 public:
  TtmModulePageViews(ItmWebPolicy& APolicy, QString AModule) : FPolicy(APolicy), FModule(std::move(AModule)) {}

  std::unique_ptr<ItmEmbeddedPageView> CreatePageView(QWidget* AParent) override {
    if (!FViews && !FFailed) Load();
    return FViews ? FViews->CreatePageView(AParent) : nullptr;
  }

 private:
  void Load() {
    FFailed = true;
    // The engine's sandbox refuses to run for root; it is switched off for a
    // process of root alone.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
      TtmLog::Warn(QStringLiteral("Running as root: the browser engine runs without its sandbox"), kEngineSource);
    }
    // Before the module: the engine looks for the context as it is loaded.
    MakeShareContext();
    // Never unloaded: the engine's threads live until the process ends.
    QLibrary library(FModule);
    const auto entry = reinterpret_cast<tmWebEngineModule::TEntry>(library.resolve(tmWebEngineModule::kEntryName));
    if (!entry) {
      TtmLog::Warn(QStringLiteral("The browser engine cannot be loaded: %1").arg(library.errorString()), kEngineSource);
      return;
    }
    moduleLoaded = true;
    FViews.reset(entry(&FPolicy));
    FFailed = !FViews;
  }

  ItmWebPolicy& FPolicy;
  const QString FModule;
  std::unique_ptr<ItmEmbeddedPageViewFactory> FViews;
  bool FFailed = false;
};

}  // namespace

std::unique_ptr<ItmEmbeddedPageViewFactory> tmWebEngine::CreatePageViews(ItmWebPolicy& APolicy, const QString& AModule) {
  const QString module = AModule.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(tmWebEngineModule::kFileName))
                             : AModule;
  return std::make_unique<TtmModulePageViews>(APolicy, module);
}

void tmWebEngine::Install(TtmrEntryHooks& AHooks) {
  AHooks.PageViews = [](ItmWebPolicy& APolicy) { return CreatePageViews(APolicy); };
}

bool tmWebEngine::IsModuleLoaded() { return moduleLoaded; }
