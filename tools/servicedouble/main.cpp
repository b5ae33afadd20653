// tallymar-servicedouble: a stand-in for the maker's distance and vessel-list service
// on this machine, so that the program can be signed in, asked for distances and keep
// its vessel list during development.
//
// It works on the run home named by TALLYMAR_HOME: makes a certificate for 127.0.0.1
// there, listens on 127.0.0.1 over HTTPS, and points the home's host settings (main and
// alternative host, the web site, the trusted certificates) at itself. When the home's settings name
// another service already, it leaves them alone and does not start. Any id and password
// sign in; distances are great-circle legs between the ports of the port table, which
// are not sea routes. The update check answers the file list of a release folder (one
// entry per file, in the program's folder, at the release build); without a release,
// a list without files. The vessel lists are kept per user in
// ServiceDouble/vessel-store.json of the home, so they survive a restart; the share
// link's page is served under /myaccount/linkvoyage. The maker's web pages the program
// opens are small pages of the double's (the notice with number 1, so each run home
// sees it once), and reports posted to it are taken and dropped. Stops on SIGINT or
// SIGTERM.
//
// Options: --ports FILE (the port table; default: the one the build writes)
//          --port N (the port to listen on; default: one the system picks)
//          --release DIR (the release the update check offers; default: none)
//          --release-build N (the build of its files; default 3219)
//          --web-site (accepted for older scripts: the web-site setting always points
//                      at the double now)

#include "tmDoubleService.h"

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

using tmBuiltInSettings::TtmeMakerAddress;

// Where the double records the host it wrote, so that a later start knows the
// settings as its own.
constexpr char kOwnKey[] = "Software\\Mavrel\\Tallymar\\ServiceDouble";
constexpr char kOwnValue[] = "MainHost";

void WriteSetting(TtmeMakerAddress AAddress, const QString& AValue) {
  mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                             tmBuiltInSettings::AddressValueName(AAddress), AValue);
}

int Fail(const QString& AText, int ACode = 1) {
  std::fprintf(stderr, "tallymar-servicedouble: %s\n", qPrintable(AText));
  return ACode;
}

}  // namespace

int main(int argc, char** argv) {
  // The stop signals are taken by a thread of their own (below).
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  QCoreApplication app(argc, argv);
  QString portsFile = QStringLiteral(TM_DEFAULT_PORTS_FILE);
  int listenPort = 0;
  QString releaseFolder;
  int releaseBuild = 3219;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == QLatin1String("--ports") && i + 1 < args.size()) {
      portsFile = args[++i];
    } else if (args[i] == QLatin1String("--port") && i + 1 < args.size()) {
      listenPort = args[++i].toInt();
    } else if (args[i] == QLatin1String("--release") && i + 1 < args.size()) {
      releaseFolder = args[++i];
    } else if (args[i] == QLatin1String("--release-build") && i + 1 < args.size()) {
      releaseBuild = args[++i].toInt(&ok);
    } else if (args[i] == QLatin1String("--web-site")) {
    } else {
      ok = false;
    }
    if (!ok)
      return Fail(QStringLiteral("usage: tallymar-servicedouble [--ports FILE] [--port N] [--release DIR] "
                                 "[--release-build N] [--web-site]"),
                  2);
  }
  if (!releaseFolder.isEmpty() && !QFileInfo(releaseFolder).isDir())
    return Fail(QStringLiteral("the release folder %1 does not exist").arg(releaseFolder), 2);
  const QString home = qEnvironmentVariable("TALLYMAR_HOME");
  if (home.isEmpty())
    return Fail(QStringLiteral("TALLYMAR_HOME must name the run home whose settings the double may change"), 2);

  // A service is configured when the main host is not the built-in default and not
  // what an earlier start of the double wrote.
  const QString configured = tmBuiltInSettings::Address(TtmeMakerAddress::maMainHost);
  const QString own = mvRegUtils::RegReadString(QString::fromLatin1(kOwnKey), QString::fromLatin1(kOwnValue), QString());
  if (configured != tmBuiltInSettings::DefaultAddress(TtmeMakerAddress::maMainHost) && configured != own)
    return Fail(QStringLiteral("the run home names a service already (MainHost %1); the double is not started")
                    .arg(configured),
                3);

  tmservicedouble::TDoublePortTable table;
  QString error;
  if (!table.Load(portsFile, error))
    return Fail(QStringLiteral("cannot read the port table %1: %2").arg(portsFile, error));

  const QDir folder(QDir(home).filePath(QStringLiteral("ServiceDouble")));
  if (!folder.mkpath(QStringLiteral(".")))
    return Fail(QStringLiteral("cannot make %1").arg(folder.path()));
  const QString certFile = folder.filePath(QStringLiteral("service-double.crt"));
  const QString keyFile = folder.filePath(QStringLiteral("service-double.key"));
  if (!tmservicedouble::MakeCertificate(certFile, keyFile, error)) return Fail(error);

  tmservicedouble::TServiceDouble service(std::move(table));
  service.SetRelease(releaseFolder, releaseBuild);
  const QString storeFile = folder.filePath(QStringLiteral("vessel-store.json"));
  if (!service.Vessels().Open(storeFile, error))
    std::fprintf(stderr, "tallymar-servicedouble: the vessel store %s cannot be read (%s); it starts empty\n",
                 qPrintable(storeFile), qPrintable(error));
  const int port = service.Listen(certFile, keyFile, listenPort, error);
  if (port <= 0) return Fail(error);

  const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
  WriteSetting(TtmeMakerAddress::maMainHost, host);
  WriteSetting(TtmeMakerAddress::maAlternativeHost, host);
  WriteSetting(TtmeMakerAddress::maServiceCertificates, certFile);
  WriteSetting(TtmeMakerAddress::maWebSite, QStringLiteral("https://%1").arg(host));
  WriteSetting(TtmeMakerAddress::maToolsServer, host);
  mvRegUtils::RegWriteString(QString::fromLatin1(kOwnKey), QString::fromLatin1(kOwnValue), host);

  // The address file tells a starting script that the double is ready.
  QSaveFile address(folder.filePath(QStringLiteral("address")));
  if (address.open(QIODevice::WriteOnly)) {
    address.write(QStringLiteral("https://%1\n").arg(host).toUtf8());
    address.commit();
  }
  std::printf("Service double on https://%s (port table %s). Its distances are great-circle legs, "
              "not sea routes.\n",
              qPrintable(host), qPrintable(portsFile));
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
  });
  service.Serve();
  QFile::remove(folder.filePath(QStringLiteral("address")));
  stopper.detach();
  return 0;
}
