// The page views over Qt WebEngine from their module, in the probe beside the
// program (tests/shell/probe): a start of the program's entry that shows no page
// maps none of the engine's libraries; the first page loads the module and opens
// in the program's browser window, through the engine, from an https peer the
// settings name as the maker's web site (its certificate accepted through the
// program's web policy); a proxy's challenge is answered with the policy's
// credentials; main-frame navigations and pages asking for windows of their own
// go to the view's navigation handler, which can refuse them.

#include "platform/tmRegistry.h"
#include "shell/web/engine/tmWebEngineModule.h"
#include "tmTestSupport.h"
#include "tmWebTestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>

namespace {

// One run of the probe: its "key: value" lines; empty when it did not end with 0.
QMap<QString, QString> RunProbe(const QStringList& AArguments) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The engine's own code trips the sanitizers (a sized delete of another size,
  // allocations it keeps to the end): the probe's are told to let it.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:new_delete_type_mismatch=0"));
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::SeparateChannels);
  probe.start(QStringLiteral(TM_PROGRAM_DIR "/tm_webengine_probe"), AArguments);
  QMap<QString, QString> report;
  if (!probe.waitForFinished(480000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
    probe.kill();
    probe.waitForFinished();
    ADD_FAILURE() << "the probe failed: " << probe.readAllStandardOutput().toStdString() << " | "
                  << probe.readAllStandardError().right(4000).toStdString();
    return report;
  }
  for (const QString& line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    if (colon > 0) report.insert(line.left(colon), line.mid(colon + 2));
  }
  return report;
}

// A home in which the program starts straight to its first window: the agreement
// accepted, the author given, the workbook file type registered. (The registry
// writes reach the file when the accessors go.)
bool PrepareHome() {
  tmplatform::TmvRegistry user;
  if (!user.OpenKey(QStringLiteral("\\Software\\Mavrel\\Tallymar"), true)) return false;
  user.WriteBool(QStringLiteral("License Agreement"), true);
  tmplatform::TmvRegistry status;
  if (!status.OpenKey(QStringLiteral("\\Software\\Mavrel\\Tallymar\\Option\\Status"), true)) return false;
  status.WriteString(QStringLiteral("Author"), QStringLiteral("Probe User"));
  tmplatform::TmvRegistry classes(tmplatform::TmvRootKey::ClassesRoot);
  if (!classes.OpenKey(QStringLiteral("\\MavrelTallymar.tmd3"), true)) return false;
  classes.WriteString(QString(), QStringLiteral("Tallymar Workbook"));
  return true;
}

// The program's sign-in dialog comes up modally while the page loads (the start
// is signed out): the probe's steps go on inside its loop.
TEST(WebEngineModule, AStartLoadsNoEngineAndTheFirstPageOpensInTheBrowserWindow) {
  tmtest::ScopedHome home;
  ASSERT_TRUE(PrepareHome());
  // The maker's web site: a peer over https with a certificate of its own,
  // trusted through the settings.
  tmwebtest::WebPeer peer;
  peer.DefaultBody = QStringLiteral("<html><head><title>Weather at the peer</title></head><body>sun</body></html>");
  const QString page = QStringLiteral("/extension/tallymar/weather/weather.php");

  const QMap<QString, QString> report = RunProbe({QStringLiteral("program"), peer.Base() + page});
  ASSERT_FALSE(report.isEmpty());
  // Nothing of the engine before the first page.
  EXPECT_EQ(report.value("start-libraries"), "-");
  // Nor of the system's print support: the printer comes with the first print.
  EXPECT_EQ(report.value("start-print-support"), "-");
  EXPECT_EQ(report.value("shown"), "true");
  EXPECT_EQ(report.value("failure"), "false");
  EXPECT_EQ(report.value("title"), "Weather at the peer");
  const QStringList loaded = report.value("page-libraries").split(QLatin1Char(','));
  EXPECT_TRUE(loaded.contains(QLatin1String(tmWebEngineModule::kFileName))) << loaded.join(' ').toStdString();
  EXPECT_TRUE(loaded.contains(QLatin1String("libQt6WebEngineCore.so"))) << loaded.join(' ').toStdString();
  QStringList targets;
  for (const tmwebtest::WebPeer::Request& request : peer.Requests()) targets << request.Target;
  EXPECT_TRUE(targets.contains(page)) << targets.join(' ').toStdString();
}

TEST(WebEngineModule, TheViewAnswersTheProxyAndPutsNavigationsToItsHandler) {
  const QMap<QString, QString> report = RunProbe({QStringLiteral("views")});
  ASSERT_FALSE(report.isEmpty());
  // The proxy got the policy's credentials: Basic and the Base64 of
  // "ahab:white-whale" (worked out with a Base64 table: "aha" -> YWhh, "b:w" ->
  // Yjp3, "hit" -> aGl0, "e-w" -> ZS13, "hal" -> aGFs, "e" -> ZQ==), after at
  // least one request it answered 407.
  EXPECT_EQ(report.value("proxy-authorization"), "Basic YWhhYjp3aGl0ZS13aGFsZQ==");
  EXPECT_GE(report.value("challenged").toInt(), 1);
  // The handler was asked about every main-frame address: the first load, the
  // refused address, the second page, the refused window, the allowed window
  // (asked as a window, then as the load into this view).
  EXPECT_EQ(report.value("asked"), "/first,/refused,/second,/refused-window,/popup,/popup");
  // Only what it allowed was fetched; the allowed window opened in the view.
  EXPECT_EQ(report.value("fetched"), "/first,/second,/popup");
  EXPECT_EQ(report.value("statuses"), "200,200,200");
  EXPECT_EQ(report.value("title"), "popup");
}

}  // namespace
