#include "tmDesktopFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <signal.h>

namespace tmjourney {

namespace {

const char kDesktopMark[] = "TM_JOURNEY_DESKTOP";
// The size of the virtual display's screen, "<width>x<height>", for the run on it.
const char kDesktopScreen[] = "TM_JOURNEY_DESKTOP_SCREEN";

std::unique_ptr<QProcess> GWindowManager;

QString Tool(const char* AName) { return QStandardPaths::findExecutable(QString::fromLatin1(AName)); }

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

void DesktopJourneyTest::SetUpTestSuite() {
  if (!OnDesktop() || Tool("openbox").isEmpty()) return;
  GWindowManager = std::make_unique<QProcess>();
  GWindowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  GWindowManager->start(Tool("openbox"), {});
  for (int i = 0; i < 100 && !WindowManagerRuns(); ++i) QThread::msleep(50);
}

void DesktopJourneyTest::TearDownTestSuite() {
  if (!GWindowManager) return;
  GWindowManager->terminate();
  if (!GWindowManager->waitForFinished(5000)) GWindowManager->kill();
  GWindowManager.reset();
}

void DesktopJourneyTest::SetUp() {
  if (OnDesktop()) {
    ASSERT_TRUE(WindowManagerRuns()) << "openbox did not take the virtual display";
    JourneyTest::SetUp();
    return;
  }
  if (Tool("xvfb-run").isEmpty() || Tool("openbox").isEmpty() || Tool("xdotool").isEmpty() ||
      Tool("xprop").isEmpty())
    GTEST_SKIP() << "needs xvfb-run, openbox, xdotool and xprop (scripts/setup installs them)";
  FRanElsewhere = true;
  RunOnDesktop();
}

QSize DesktopJourneyTest::DesktopScreen() {
  const QStringList size = qEnvironmentVariable(kDesktopScreen).split(QLatin1Char('x'));
  return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(kScreenWidth, kScreenHeight);
}

void DesktopJourneyTest::TearDown() {
  if (OnDesktop()) JourneyTest::TearDown();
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
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(Tool("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                               QStringLiteral("-screen 0 %1x%2x24").arg(AScreen.width()).arg(AScreen.height()),
                               QCoreApplication::applicationFilePath(), filter});
  const bool ended = run.waitForFinished(600000);
  if (!ended) run.kill();
  run.waitForFinished();
  const QByteArray output = run.readAll();
  EXPECT_TRUE(ended) << "the run on the virtual display (" << AScreen.width() << " x " << AScreen.height()
                     << ") did not end";
  EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
      << "on the virtual display (" << AScreen.width() << " x " << AScreen.height() << "):\n"
      << output.toStdString();
  // A test that skipped itself there is no pass.
  EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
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
