// The browser engine's probe, built beside the program and started by the
// WebEngineModule tests (the engine cannot run inside a sanitized test process:
// it trips the sanitizers in its own code). It writes what it saw to its standard
// output, one "key: value" line each, and ends with exit code 0.
//
//   tm_webengine_probe program URL
//     Runs the program's entry as the program does. Once the first workbook
//     window has painted: "start-libraries" (the engine's libraries mapped into
//     the process, "-" for none) and "start-print-support" (the system's
//     print-support plugins mapped, "-" for none); then it shows URL in a browser window of the
//     program's own (its page views, web policy and window) and waits until the
//     window shows the page or its failure: "shown", "failure", "title" and
//     "page-libraries"; then the program finishes.
//
//   tm_webengine_probe views
//     Page views of the module under a web policy whose proxy credentials are
//     "ahab" / "white-whale", with the application's proxy an HTTP proxy of the
//     probe's own that asks for credentials. The first page sends its main frame
//     to a refused address and then to an allowed one, which asks for two windows
//     of their own: one at a refused address and one at an allowed one; the view's
//     navigation handler refuses every address with "refused" in it. Reports
//     "asked" (the paths the handler was asked about, in order), "fetched" (the
//     paths the proxy served, favicons left out), "challenged" (requests answered
//     407), "proxy-authorization" (the credentials the proxy got), "statuses"
//     (the main frame's load-end statuses) and "title".

#include "shell/tmDMApplication.h"
#include "shell/tmEntry.h"
#include "shell/tmMainForm.h"
#include "shell/web/BrowserForm.h"
#include "shell/web/engine/tmWebEngine.h"
#include "shell/web/engine/tmWebEngineModule.h"
#include "shell/web/mvBrowser.h"
#include "shell/web/tmWebPolicy.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void Report(const char* AKey, const QString& AValue) {
  std::printf("%s: %s\n", AKey, qPrintable(AValue));
  std::fflush(stdout);
}

// The file names of the engine's libraries (Qt WebEngine, Qt Quick and Qml, the
// module) mapped into this process, sorted; "-" for none.
QString EngineLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
  QSet<QString> found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    const QString name = path.section(QLatin1Char('/'), -1);
    if (line.indexOf('/') < 0) continue;
    if (name.startsWith(QLatin1String("libQt6WebEngine")) || name.startsWith(QLatin1String("libQt6Quick")) ||
        name.startsWith(QLatin1String("libQt6Qml")) || name == QLatin1String(tmWebEngineModule::kFileName))
      found.insert(name.section(QLatin1String(".so"), 0, 0) + QLatin1String(".so"));
  }
  QStringList names = found.values();
  names.sort();
  return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// The system's print-support plugins mapped into this process (Qt loads them
// with the first printer), sorted; "-" for none.
QString PrintSupportPlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
  QSet<QString> found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString path = QString::fromLocal8Bit(line.mid(slash));
    if (path.contains(QLatin1String("/plugins/printsupport/"))) found.insert(path.section(QLatin1Char('/'), -1));
  }
  QStringList names = found.values();
  names.sort();
  return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// Runs the event loop until the condition holds or 240 s passed (the engine
// starts slowly on a loaded machine, beside the other suites).
template <typename TCondition>
bool WaitFor(const TCondition& ACondition) {
  QElapsedTimer wait;
  wait.start();
  while (!ACondition()) {
    if (wait.elapsed() > 240000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// ---- program ----------------------------------------------------------------

class FirstPaint : public QObject {
 public:
  FirstPaint(TtmMainForm& AForm, std::function<void()> AThen) : FForm(AForm), FThen(std::move(AThen)) {}
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (!FDone && AEvent->type() == QEvent::Paint && AObject->isWidgetType() && FForm.GetWorkbookFormCount() > 0 &&
        static_cast<QWidget*>(AObject)->window() == FForm.GetWorkbookForm(0)->Widget()) {
      FDone = true;
      QTimer::singleShot(0, this, FThen);
    }
    return false;
  }

 private:
  TtmMainForm& FForm;
  std::function<void()> FThen;
  bool FDone = false;
};

// The page of the program run: its browser component, and the steps that wait
// for the page, each on a timer that polls its condition.
class PageSteps : public QObject {
 public:
  void Then(std::function<bool()> ACondition, std::function<void()> AStep) {
    auto* poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [poll, condition = std::move(ACondition), step = std::move(AStep)] {
      if (!condition()) return;
      poll->stop();
      poll->deleteLater();
      step();
    });
    poll->start();
  }
  // Made with the first page, gone (with its windows) before the program ends.
  std::unique_ptr<TmvBrowser> Browser;
};

int RunProgram(int argc, char** argv, const QString& AURL) {
  ItmEmbeddedPageViewFactory* views = nullptr;
  std::unique_ptr<FirstPaint> watch;
  PageSteps page;
  TtmrEntryHooks hooks;
  tmWebEngine::Install(hooks);
  const auto make = hooks.PageViews;
  hooks.PageViews = [&views, make](ItmWebPolicy& APolicy) {
    auto factory = make(APolicy);
    views = factory.get();
    return factory;
  };
  hooks.OnMainForm = [&](TtmMainForm& AForm) {
    // A start that never gets to its window (a box waiting for an answer) is
    // reported with the windows on screen.
    QTimer::singleShot(240000, [] {
      QStringList shown;
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
          QStringList texts{window->windowTitle()};
          for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
          shown << texts.join(QLatin1Char('/'));
        }
      Report("stuck", shown.join(QLatin1Char(',')));
      std::_Exit(3);
    });
    watch = std::make_unique<FirstPaint>(AForm, [&views, &AForm, &page, AURL] {
      Report("start-libraries", EngineLibraries());
      Report("start-print-support", PrintSupportPlugins());
      page.Browser = std::make_unique<TmvBrowser>();
      page.Browser->Width = 400;
      page.Browser->Height = 300;
      page.Browser->SetPageViews(views);
      const bool shown = page.Browser->ShowURL(AURL, nullptr);
      Report("shown", shown ? QStringLiteral("true") : QStringLiteral("false"));
      QPointer<TBrowserForm> form = page.Browser->Windows().value(0);
      // Each step waits on a timer of its own, not in a loop of its own: the
      // program's sign-in dialog comes up modally while the page loads, and the
      // steps go on inside its loop.
      page.Then(
          [form] { return !form || form->IsFailureShown() || (form->View() && form->View()->Widget()->isVisible()); },
          [&page, &AForm, form] {
            Report("failure", !form ? QStringLiteral("no window")
                                    : form->IsFailureShown() ? QStringLiteral("true") : QStringLiteral("false"));
            // The title follows the load's end on a later turn.
            page.Then([form] { return !form || form->windowTitle() != QLatin1String("Notice"); },
                      [&page, &AForm, form] {
                        Report("title", form ? form->windowTitle() : QString());
                        Report("page-libraries", EngineLibraries());
                        page.Browser.reset();
                        AForm.Application().Finish();
                      });
          });
    });
    QCoreApplication::instance()->installEventFilter(watch.get());
  };
  return TallymarMain(argc, argv, hooks);
}

// ---- views ------------------------------------------------------------------

class CredentialsPolicy : public ItmWebPolicy {
 public:
  bool IsTrustedCertificate(const QUrl&, const QList<QByteArray>&) override { return false; }
  TtmrProxyCredentials ProxyCredentials() override {
    return {QStringLiteral("ahab"), QStringLiteral("white-whale")};
  }
};

// An HTTP proxy for the pages of "pages.tallymar.test": a request without
// credentials gets 407, one with them the page of its path.
class PageProxy : public QObject {
 public:
  PageProxy() {
    FServer.listen(QHostAddress::LocalHost);
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  quint16 Port() const { return FServer.serverPort(); }

  QStringList Fetched;
  QString Authorization;
  int Challenged = 0;

 private:
  static QByteArray Page(const QString& APath) {
    const char* script = "";
    if (APath == QLatin1String("/first")) {
      script =
          "setTimeout(function() { location.href = 'http://pages.tallymar.test/refused';"
          " setTimeout(function() { location.href = 'http://pages.tallymar.test/second'; }, 300); }, 100);";
    } else if (APath == QLatin1String("/second")) {
      script =
          "setTimeout(function() { window.open('http://pages.tallymar.test/refused-window');"
          " setTimeout(function() { window.open('http://pages.tallymar.test/popup'); }, 300); }, 100);";
    }
    const QString title = APath.mid(1);
    return QStringLiteral("<html><head><title>%1</title><script>%2</script></head><body>%1</body></html>")
        .arg(title, QString::fromLatin1(script))
        .toUtf8();
  }

  void Read(QTcpSocket* ASocket) {
    QByteArray& request = FPending[ASocket];
    request += ASocket->readAll();
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = request.left(end).split('\n');
    request.clear();
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    QByteArray authorization;
    for (const QByteArray& line : lines)
      if (line.toLower().startsWith("proxy-authorization:")) authorization = line.mid(20).trimmed();
    QByteArray answer;
    if (authorization.isEmpty()) {
      ++Challenged;
      answer =
          "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"probe\"\r\n"
          "Content-Length: 0\r\n\r\n";
    } else {
      Authorization = QString::fromLatin1(authorization);
      const QString path = QUrl(QString::fromLatin1(first.value(1))).path();
      if (path != QLatin1String("/favicon.ico")) Fetched << path;
      const QByteArray body = path == QLatin1String("/favicon.ico") ? QByteArray() : Page(path);
      answer = (body.isEmpty() ? QByteArray("HTTP/1.1 404 Not Found\r\n") : QByteArray("HTTP/1.1 200 OK\r\n")) +
               "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    ASocket->write(answer);
  }

  QTcpServer FServer;
  QHash<QTcpSocket*, QByteArray> FPending;
};

int RunViews(int argc, char** argv) {
  QApplication app(argc, argv);
  PageProxy proxy;
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.Port()));
  CredentialsPolicy policy;
  std::unique_ptr<ItmEmbeddedPageViewFactory> views = tmWebEngine::CreatePageViews(policy);
  QWidget window;
  window.resize(400, 300);
  std::unique_ptr<ItmEmbeddedPageView> view = views->CreatePageView(&window);
  if (!view) {
    Report("view", QStringLiteral("none"));
    return 1;
  }
  view->Widget()->resize(400, 300);
  QStringList asked;
  QStringList statuses;
  QString title;
  view->OnNavigate = [&asked](const QString& AURL) {
    asked << QUrl(AURL).path();
    return !AURL.contains(QLatin1String("refused"));
  };
  view->OnLoadEnd = [&statuses](bool AIsMainFrame, int AStatus) {
    if (AIsMainFrame) statuses << QString::number(AStatus);
  };
  view->OnTitleChange = [&title](const QString& ATitle) { title = ATitle; };
  window.show();
  view->Load(QStringLiteral("http://pages.tallymar.test/first"));
  WaitFor([&] { return title == QLatin1String("popup"); });
  // Time for a refused window or navigation to show itself, were it let through.
  QElapsedTimer settle;
  settle.start();
  WaitFor([&] { return settle.elapsed() > 500; });
  Report("asked", asked.join(QLatin1Char(',')));
  Report("fetched", proxy.Fetched.join(QLatin1Char(',')));
  Report("challenged", QString::number(proxy.Challenged));
  Report("proxy-authorization", proxy.Authorization);
  Report("statuses", statuses.join(QLatin1Char(',')));
  Report("title", title);
  view.reset();
  views.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("program") && argc > 2) {
    const QString url = QString::fromLocal8Bit(argv[2]);
    // The program's entry takes no arguments here: a URL is not a file to open.
    int programArgc = 1;
    return RunProgram(programArgc, argv, url);
  }
  if (mode == QLatin1String("views")) return RunViews(argc, argv);
  std::fprintf(stderr, "usage: tm_webengine_probe program URL | views\n");
  return 2;
}
