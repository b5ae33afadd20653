#include "tmJourneyFixture.h"

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgram.h"
#include "shell/tmShellInterfaces.h"
#include "tmDoubleService.h"
#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"
#include "ui/pages/tmEmbeddedPageView.h"
#include "vessellist/mvVLS.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <exception>

namespace tmjourney {

namespace {

using tmBuiltInSettings::TtmeMakerAddress;

const QString kProductKey = QStringLiteral("Software\\Mavrel\\Tallymar");

void WriteAddress(TtmeMakerAddress AAddress, const QString& AValue) {
  mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                             tmBuiltInSettings::AddressValueName(AAddress), AValue);
}

// Where the toolkit's settings of the user (QSettings' user scope) are kept.
void UseSettingsFolder(const QString& AFolder) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, AFolder);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, AFolder);
}

// Closes whatever modal widget is still up (a journey that failed half-way
// leaves one), so that the event loops under it can return.
void CloseModalWidgets() {
  for (int i = 0; i < 20; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace

TRunningDouble::TRunningDouble(const QString& ACertFile, const QString& AKeyFile, int APort,
                               const QString& AStoreFile, const QString& AReleaseFolder, int AReleaseBuild) {
  tmservicedouble::TDoublePortTable table;
  QString error;
  if (!table.Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ports.ptd"), error)) {
    FError = error;
    return;
  }
  FService = std::make_unique<tmservicedouble::TServiceDouble>(std::move(table));
  if (!FService->Vessels().Open(AStoreFile, FError)) return;
  FService->SetRelease(AReleaseFolder, AReleaseBuild);
  FPort = FService->Listen(ACertFile, AKeyFile, APort, FError);
  if (FPort > 0) FThread = std::thread([this] { FService->Serve(); });
}

TRunningDouble::~TRunningDouble() {
  if (FService) FService->Stop();
  if (FThread.joinable()) FThread.join();
}

void JourneyTest::SetUp() {
  // Everything the program and its helpers keep for the user stays below the home.
  FHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tallymar-journey-XXXXXX"));
  ASSERT_TRUE(FHome->isValid());
  const QString home = FHome->path();
  QDir(home).mkpath(QStringLiteral("xdg/data"));
  QDir(home).mkpath(QStringLiteral("xdg/config"));
  QDir(home).mkpath(QStringLiteral("xdg/cache"));
  // The runtime folder is the user's alone (made so by QTemporaryDir) and short,
  // not below the home: the program's socket is named in it.
  FRuntime = std::make_unique<QTemporaryDir>(RuntimeRoot() + QStringLiteral("/tmr-XXXXXX"));
  ASSERT_TRUE(FRuntime->isValid()) << "no runtime folder in " << RuntimeRoot().toStdString();
  qputenv("TALLYMAR_HOME", home.toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/xdg/data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/xdg/config")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/xdg/cache")).toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", FRuntime->path().toLocal8Bit());
  // The toolkit's own settings (the file dialogs' last folder and view) go to
  // the home's config folder too: the toolkit reads where they go once per
  // process, so without this every later test would write into the first
  // test's home, after it was removed.
  UseSettingsFolder(home + QStringLiteral("/xdg/config"));
  // No desktop keyring: remembered secrets go to the home's own key file.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");

  // The double's certificate, and the home's host settings pointing at it, as
  // scripts/run leaves them.
  QDir(home).mkpath(QStringLiteral("ServiceDouble"));
  FCertFile = home + QStringLiteral("/ServiceDouble/service-double.crt");
  FKeyFile = home + QStringLiteral("/ServiceDouble/service-double.key");
  QString error;
  ASSERT_TRUE(tmservicedouble::MakeCertificate(FCertFile, FKeyFile, error)) << error.toStdString();
  StartDouble();
  ASSERT_GT(FPort, 0);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(FPort);
  WriteAddress(TtmeMakerAddress::maMainHost, host);
  WriteAddress(TtmeMakerAddress::maAlternativeHost, host);
  WriteAddress(TtmeMakerAddress::maServiceCertificates, FCertFile);
  WriteAddress(TtmeMakerAddress::maWebSite, QStringLiteral("https://") + host);
  WriteAddress(TtmeMakerAddress::maToolsServer, host);
}

void JourneyTest::TearDown() {
  FDouble.reset();
  // What the program's windows write as they go (a file dialog's settings) is
  // written before the home goes; later writes go to the process's own folder.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  UseSettingsFolder(tmtest::HomeDir() + QStringLiteral("/config"));
  FHome.reset();
  FRuntime.reset();
}

QString JourneyTest::RuntimeRoot() {
  const QString given = qEnvironmentVariable("TM_JOURNEY_RUNTIME_ROOT");
  return given.isEmpty() ? QStringLiteral("/tmp") : given;
}

void JourneyTest::StopDouble() { FDouble.reset(); }

void JourneyTest::StartDouble() {
  FDouble = std::make_unique<TRunningDouble>(FCertFile, FKeyFile, FPort,
                                             FHome->filePath(QStringLiteral("ServiceDouble/vessel-store.json")),
                                             FReleaseFolder, FReleaseBuild);
  ASSERT_GT(FDouble->Port(), 0) << FDouble->Error().toStdString();
  FPort = FDouble->Port();
}

void JourneyTest::ServeRelease(const QString& AFolder, int ABuild) {
  FReleaseFolder = AFolder;
  FReleaseBuild = ABuild;
  StopDouble();
  StartDouble();
}

int JourneyTest::StoreNumberedVessels(const QString& AUserID, int ACount) {
  QList<QPair<QString, QString>> vessels;
  for (int i = 1; i <= ACount; ++i) {
    TmvVesselData vessel;
    vessel.version = 2;
    vessel.TreeListName = TmvVLS::kRootFolderName;
    vessel.MV = QStringLiteral("VESSEL %1").arg(i);
    vessel.DWT = 30000 + i;
    vessel.Remark = QStringLiteral("Bulk carrier of the charterer's fleet, number %1").arg(i);
    vessels.append({vessel.MV, TmvVLS::VesselDataToXML(vessel)});
  }
  return ServiceDouble().Vessels().AddVessels(AUserID, vessels);
}

void JourneyTest::ReturningUser() {
  mvRegUtils::RegWriteBool(kProductKey, QStringLiteral("License Agreement"), true);
  mvRegUtils::RegWriteString(QStringLiteral("MavrelTallymar.tmd3"), QString(), QStringLiteral("Tallymar Workbook"),
                             mvRegUtils::TmvRootKey::ClassesRoot);
  // The personal information given at the first start (the author's name).
  mvRegUtils::RegWriteString(kProductKey + QStringLiteral("\\Option\\Status"), QStringLiteral("Author"),
                             QStringLiteral("Hana Weber"));
}

QString JourneyTest::DocumentsPath() const {
  const QString path = FHome->path() + QStringLiteral("/Workbooks");
  QDir().mkpath(path);
  return path;
}

bool JourneyTest::SignIn(TDriver& ADriver, const QString& AUserID, const QString& APassword) {
  if (!ADriver.WaitForModal(QStringLiteral("Sign In"), kStartWait)) return false;
  ADriver.ClickField(QStringLiteral("UserID"));
  ADriver.Type(AUserID);
  ADriver.Key(Qt::Key_Tab);
  ADriver.Type(APassword);
  return ADriver.Click(QStringLiteral("Sign In"));
}

bool JourneyTest::EnterOneCargoVoyage(TDriver& ADriver) {
  return ADriver.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam") &&
         ADriver.EnterCell({"PortRotationView", "PortName", 2}, "Santos") &&
         ADriver.EnterCell({"PortRotationView", "PortIdleDay", 1}, "10") &&
         ADriver.EnterCell({"CargoView", "Quantity", 0}, "10000") && ADriver.EnterCell({"CargoView", "Freight", 0}, "20");
}

std::unique_ptr<tmtest::FakePageViewFactory> JourneyTest::InstantPageViews() {
  auto views = std::make_unique<tmtest::FakePageViewFactory>();
  views->AutoStatus = 200;
  views->TitleFor = [](const QString& AURL) {
    const QString path = QUrl(AURL).path();
    for (const tmservicedouble::TDoublePage& page : tmservicedouble::WebPages())
      if (page.Path == path) return page.Title;
    return QString();
  };
  return views;
}

QString JourneyTest::FindWorkbook(const QString& AFolder, const QString& AName) {
  QDirIterator files(AFolder, {AName + QStringLiteral(".tmd3")}, QDir::Files, QDirIterator::Subdirectories);
  return files.hasNext() ? files.next() : QString();
}

bool JourneyTest::EnterVoyageWithLegs(TDriver& ADriver) {
  const auto notices = [&ADriver] {
    const QStringList shown = ADriver.ShownWindowTitles();
    return std::count_if(shown.begin(), shown.end(),
                         [](const QString& ATitle) { return ATitle.startsWith(QStringLiteral("Information")); });
  };
  const auto noticesBefore = notices();
  if (!ADriver.EnterCell({"PortRotationView", "PortName", 1}, "Singapore") ||
      !ADriver.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"))
    return false;
  ADriver.Key(Qt::Key_F9);
  // The route passes Suez: Get Distance ends with the canal notice (on by
  // default), after the distances are in, and the notice closes itself. Its
  // end is waited for, so that the next step does not meet it.
  return ADriver.Eventually([&] { return notices() > noticesBefore; }, 60000) && ADriver.WaitForNoModal() &&
         !ADriver.CellText({"PortRotationView", "Distance", 3}).isEmpty();
}

void JourneyTest::Run(const std::function<void(TDriver&)>& AScript, const QStringList& AArguments) {
  TtmProgram::SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  TtmProgram program(QStringList{QCoreApplication::applicationFilePath()} + AArguments);
  if (MakePageViews) program.SetPageViews(MakePageViews());
  // The program put the desktop's handlers in place; the journey's desktop
  // takes their place and opens nothing itself.
  TJourneyDesktop desktop;
  TShownWindows shown;
  // A box the program shows while it is made (before the script runs, so that
  // nothing would answer it) fails the journey with its text, and is closed.
  bool creating = true;
  QTimer createWatch;
  createWatch.setSingleShot(true);
  QObject::connect(&createWatch, &QTimer::timeout, [&creating] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!creating || !modal) return;
    ADD_FAILURE() << "the program's start showed the box \"" << modal->windowTitle().toStdString()
                  << "\": " << TextOf(modal).toStdString();
    CloseModalWidgets();
  });
  createWatch.start(kWait);
  const bool created = program.Create();
  creating = false;
  createWatch.stop();
  ASSERT_TRUE(created) << "the program did not start (another instance took the command line, or it could not)";
  if (!ProgramFolder.isEmpty()) program.MainForm().SetProgramDir(ProgramFolder);
  FProgram = &program;
  struct TForget {
    TtmProgram*& Program;
    ~TForget() { Program = nullptr; }
  } forget{FProgram};
  QEventLoop loop;
  FProgramEnded = false;
  std::atomic<bool> scriptEnded{false};
  program.OnEnd = [this, &loop, &scriptEnded] {
    if (!scriptEnded) FProgramEnded = true;
    loop.quit();
  };

  std::thread script([&] {
    TDriver driver;
    try {
      AScript(driver);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the journey stopped: " << e.what();
    }
    scriptEnded = true;
  });
  // The start runs inside the loop, so that the script can answer its boxes.
  QTimer::singleShot(0, &loop, [&program] { program.Start(); });
  // Once the script has ended, whatever box it left is closed and the loop ends;
  // the watch goes on closing boxes until the program has been ended below, so
  // that a box shown on the way out (from a step the script's end left
  // pending) cannot wait for an answer that nobody gives.
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
    if (!scriptEnded) return;
    CloseModalWidgets();
    loop.quit();
  });
  watch.start();
  loop.exec();
  // The program may have ended before the script looked at it for the last time.
  while (!scriptEnded) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  script.join();

  // The program still runs: it is ended without questions, as a killed session would.
  CloseModalWidgets();
  if (!program.IsFinished()) program.Application().Finish();
  TtmMainForm& mainForm = program.MainForm();
  for (int i = mainForm.GetWorkbookFormCount() - 1; i >= 0; --i) delete mainForm.GetWorkbookForm(i)->Widget();
  QCoreApplication::processEvents();
  watch.stop();
}

// The windows shown while a journey runs (see TShownWindows).
namespace {
std::mutex gShownMutex;
QStringList gShownTitles;
}  // namespace

TShownWindows::TShownWindows() {
  {
    std::lock_guard<std::mutex> lock(gShownMutex);
    gShownTitles.clear();
  }
  QCoreApplication::instance()->installEventFilter(this);
}

TShownWindows::~TShownWindows() { QCoreApplication::instance()->removeEventFilter(this); }

bool TShownWindows::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::Show && AWatched->isWidgetType()) {
    const auto* widget = static_cast<QWidget*>(AWatched);
    if (widget->isWindow()) {
      std::lock_guard<std::mutex> lock(gShownMutex);
      gShownTitles << widget->windowTitle();
    }
  }
  return false;
}

QStringList TShownWindows::Titles() {
  std::lock_guard<std::mutex> lock(gShownMutex);
  return gShownTitles;
}

}  // namespace tmjourney
