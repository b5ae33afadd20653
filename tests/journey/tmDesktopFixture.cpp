#include "tmDesktopFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <iostream>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace tmjourney {

namespace {

const char kDesktopMark[] = "TM_JOURNEY_DESKTOP";
// The size of the virtual display's screen, "<width>x<height>", for the run on it.
const char kDesktopScreen[] = "TM_JOURNEY_DESKTOP_SCREEN";

std::unique_ptr<QProcess> GWindowManager;

// The programs a desktop journey needs on the machine.
const char* const kDesktopTools[] = {"xvfb-run", "Xvfb", "openbox", "xdotool", "xprop", "xwininfo"};

// How long a run on the virtual display may take (ms), and how long its
// processes are given to end once told to (ms).
constexpr int kDesktopRunMs = 600000;
constexpr int kDesktopEndMs = 10000;

QString Tool(const char* AName) { return QStandardPaths::findExecutable(QString::fromLatin1(AName)); }

// The desktop tools not found on the PATH, by name.
QStringList MissingDesktopTools() {
  QStringList missing;
  for (const char* tool : kDesktopTools) {
    if (Tool(tool).isEmpty()) missing << QString::fromLatin1(tool);
  }
  return missing;
}

// Sends the signal to every process of the group; False when none was left.
bool SignalGroup(pid_t AGroup, int ASignal) { return AGroup > 0 && ::kill(-AGroup, ASignal) == 0; }

// Ends every process of the group: told to end, then killed once the time has
// passed (xvfb-run, told, removes its files and ends its Xvfb itself).
void EndGroup(pid_t AGroup) {
  if (!SignalGroup(AGroup, SIGTERM)) return;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kDesktopEndMs && SignalGroup(AGroup, 0)) QThread::msleep(50);
  SignalGroup(AGroup, SIGKILL);
}

// What the processes of a run that did not end were doing: each one's state,
// and the stacks of the test's own process (where gdb is on the machine), so
// that a run that hung says where.
std::string DescribeHungGroup(pid_t AGroup) {
  std::string text;
  const QString test = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isNumber = false;
    const pid_t pid = pid_t(entry.toInt(&isNumber));
    if (!isNumber || ::getpgid(pid) != AGroup) continue;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QString name;
    QString state;
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Name:")) name = QString::fromUtf8(line.mid(5)).trimmed();
        if (line.startsWith("State:")) state = QString::fromUtf8(line.mid(6)).trimmed();
      }
    }
    text += "  " + std::to_string(pid) + " " + name.toStdString() + ": " + state.toStdString() + "\n";
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    if (exe != test || Tool("gdb").isEmpty()) continue;
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(Tool("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                            QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")});
    if (!gdb.waitForFinished(120000)) gdb.kill();
    gdb.waitForFinished();
    text += gdb.readAll().toStdString();
  }
  return text;
}

// Whether a window manager has taken the display (it names itself on the root window).
bool WindowManagerRuns() {
  QProcess xprop;
  xprop.start(Tool("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  if (!xprop.waitForFinished(5000)) return false;
  return xprop.exitCode() == 0 && xprop.readAllStandardOutput().contains("window id");
}

}  // namespace

bool DesktopJourneyTest::OnDesktop() {
  return qEnvironmentVariableIsSet(kDesktopMark) && QGuiApplication::platformName() == QLatin1String("xcb");
}

void DesktopJourneyTest::SetUpTestSuite() {}

void DesktopJourneyTest::TearDownTestSuite() { StopWindowManager(); }

void DesktopJourneyTest::StartWindowManager() {
  // Everything openbox keeps for its user (its cache) goes below the journey's
  // home, as the program's files do.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), HomePath());
  GWindowManager = std::make_unique<QProcess>();
  GWindowManager->setProcessEnvironment(environment);
  GWindowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  GWindowManager->start(Tool("openbox"), {});
  GWindowManager->waitForStarted();
  for (int i = 0; i < 100 && !WindowManagerRuns(); ++i) QThread::msleep(50);
}

void DesktopJourneyTest::StopWindowManager() {
  if (!GWindowManager) return;
  HoldWindowManager(false);
  GWindowManager->terminate();
  if (!GWindowManager->waitForFinished(5000)) GWindowManager->kill();
  GWindowManager->waitForFinished();
  GWindowManager.reset();
}

void DesktopJourneyTest::SetUp() {
  if (OnDesktop()) {
    JourneyTest::SetUp();
    if (HasFatalFailure()) return;
    StartWindowManager();
    ASSERT_TRUE(WindowManagerRuns()) << "openbox did not take the virtual display";
    return;
  }
  const QStringList missing = MissingDesktopTools();
  if (!missing.isEmpty()) {
    const std::string tools = missing.join(QStringLiteral(", ")).toStdString();
    // A machine meant to run every test (CI) that lacks a tool is at fault.
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
      FAIL() << "missing on this machine: " << tools << " (scripts/setup installs them)";
    GTEST_SKIP() << "needs " << tools << " (scripts/setup installs them)";
  }
  FRanElsewhere = true;
  RunOnDesktop();
}

QSize DesktopJourneyTest::DesktopScreen() {
  const QStringList size = qEnvironmentVariable(kDesktopScreen).split(QLatin1Char('x'));
  return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(kScreenWidth, kScreenHeight);
}

void DesktopJourneyTest::TearDown() {
  if (!OnDesktop()) return;
  StopWindowManager();
  JourneyTest::TearDown();
}

void DesktopJourneyTest::RunOnDesktop() { RunOnDesktopAt(ScreenSize()); }

void DesktopJourneyTest::RunOnDesktopAt(QSize AScreen, const QProcessEnvironment& AVariables) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                             .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(AVariables);
  environment.insert(QString::fromLatin1(kDesktopMark), QStringLiteral("1"));
  environment.insert(QString::fromLatin1(kDesktopScreen),
                     QStringLiteral("%1x%2").arg(AScreen.width()).arg(AScreen.height()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The X libraries keep what they allocate until the process ends; leaks are
  // looked for in the journeys without a display.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     QStringLiteral("detect_leaks=0:") + environment.value(QStringLiteral("ASAN_OPTIONS")));
  // What the run and its processes leave in the temporary folder (the journey's
  // home, xvfb-run's files) is removed with this folder, also after a run that
  // was ended.
  const QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tmj-XXXXXX"));
  if (temporary.isValid()) environment.insert(QStringLiteral("TMPDIR"), temporary.path());
  // The runtime folders of the run's journeys go below a short folder of their
  // own (the program's socket is named there), removed with it.
  const QTemporaryDir runtime(RuntimeRoot() + QStringLiteral("/tmj-XXXXXX"));
  if (runtime.isValid()) environment.insert(QStringLiteral("TM_JOURNEY_RUNTIME_ROOT"), runtime.path());
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // A process group of its own: xvfb-run, its Xvfb, this test's run and what
  // that starts (openbox, other programs) end together.
  run.setChildProcessModifier([] { ::setpgid(0, 0); });
  run.start(Tool("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                               QStringLiteral("-screen 0 %1x%2x24").arg(AScreen.width()).arg(AScreen.height()),
                               QCoreApplication::applicationFilePath(), filter});
  const pid_t group = pid_t(run.processId());
  const bool ended = run.waitForFinished(kDesktopRunMs);
  const std::string hung = ended ? std::string() : DescribeHungGroup(group);
  // Whatever of the group is still there (all of it after the time-out) is ended.
  EndGroup(group);
  run.waitForFinished();
  const QByteArray output = run.readAll();
  const std::string screen = std::to_string(AScreen.width()) + " x " + std::to_string(AScreen.height());
  // Everything the run said, also when it passed: its notes belong in this log.
  std::cout << "[ DESKTOP  ] the run on the virtual display (" << screen << "):\n"
            << output.toStdString() << "[ DESKTOP  ] end of the run on the virtual display (" << screen << ")\n"
            << std::flush;
  EXPECT_TRUE(ended) << "the run on the virtual display (" << screen << ") did not end within " << kDesktopRunMs / 1000
                     << " s: its processes were ended; they were:\n"
                     << hung;
  EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
      << "the run on the virtual display (" << screen << ") failed (its output is above)";
  // A test that skipped itself there is no pass.
  EXPECT_FALSE(output.contains("[  SKIPPED ]")) << "the test skipped itself on the virtual display (" << screen << ")";
}

qint64 DesktopJourneyTest::WindowManagerProcessId() {
  return GWindowManager && GWindowManager->state() == QProcess::Running ? GWindowManager->processId() : 0;
}

bool DesktopJourneyTest::HoldWindowManager(bool AHold) {
  if (!GWindowManager || GWindowManager->state() != QProcess::Running) return false;
  return ::kill(pid_t(GWindowManager->processId()), AHold ? SIGSTOP : SIGCONT) == 0;
}

std::string DesktopJourneyTest::Describe(const QRect& ARect) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(ARect.x())
      .arg(ARect.y())
      .arg(ARect.width())
      .arg(ARect.height())
      .toStdString();
}

bool DesktopJourneyTest::SignInPastTheNews(TDriver& ADriver) {
  if (!SignIn(ADriver) || !ADriver.WaitForNoModal() || !ADriver.WaitForWindow(QStringLiteral("News from Mavrel")))
    return false;
  ADriver.Key(Qt::Key_Escape);
  return ADriver.Eventually([&] { return !ADriver.HasWindow(QStringLiteral("News from Mavrel")); });
}

bool DesktopJourneyTest::GetDistanceThroughSuez(TDriver& ADriver) {
  if (!ADriver.EnterCell({"PortRotationView", "PortName", 1}, "Singapore") ||
      !ADriver.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"))
    return false;
  ADriver.Key(Qt::Key_F9);
  return true;
}

QStringList DesktopJourneyTest::StackingOrder() {
  QProcess xprop;
  xprop.start(Tool("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  xprop.waitForFinished(5000);
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x..."
  const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
  const QStringList ids = text.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
  return OnGui([ids] {
    QStringList titles;
    for (const QString& id : ids) {
      bool ok = false;
      const WId wid = id.trimmed().toULongLong(&ok, 16);
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (ok && w->isVisible() && w->windowHandle() && w->windowHandle()->winId() == wid)
          titles << (w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle());
      }
    }
    return titles;
  });
}

}  // namespace tmjourney
