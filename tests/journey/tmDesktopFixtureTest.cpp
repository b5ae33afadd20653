// The desktop journeys' fixture as ctest runs it. A desktop entry passes only
// when its run on the virtual display passed: everything that run says (its
// notes too) is in the entry's output also when it passes, and the folders it
// used are gone afterwards; openbox runs with the journey's home as its home.
// On a machine without one of the desktop tools (xdotool hidden from the PATH
// here) the entry is reported skipped, not passed, and under CI=true it fails
// naming the tool.

#include "tmDesktopFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>

namespace tmjourney {
namespace {

// The note the run on the desktop writes: its home and temporary folder.
const char kFixtureNote[] = "[ NOTE     ] desktop run in ";

// A desktop journey that looks at its own stage.
using DesktopFixtureJourney = DesktopJourneyTest;

TEST_F(DesktopFixtureJourney, TheRunOnTheDesktopKeepsToTheJourneysFolders) {
  TM_ON_DESKTOP();
  // The temporary folder is one the outer test removes after the run.
  const QString temporary = QDir::tempPath();
  EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(QStringLiteral("tmj-"))) << temporary.toStdString();
  EXPECT_TRUE(HomePath().startsWith(temporary + QLatin1Char('/'))) << HomePath().toStdString();
  // openbox keeps what it keeps for its user below the journey's home.
  const qint64 openbox = WindowManagerProcessId();
  ASSERT_GT(openbox, 0);
  QFile environ(QStringLiteral("/proc/%1/environ").arg(openbox));
  ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
  const QList<QByteArray> variables = environ.readAll().split('\0');
  EXPECT_TRUE(variables.contains("HOME=" + HomePath().toLocal8Bit())) << HomePath().toStdString();
  EXPECT_TRUE(variables.contains("XDG_CACHE_HOME=" + HomePath().toLocal8Bit() + "/xdg/cache"));
  EXPECT_TRUE(variables.contains("XDG_CONFIG_HOME=" + HomePath().toLocal8Bit() + "/xdg/config"));
  std::cout << kFixtureNote << temporary.toStdString() << std::endl;
}

// Runs ctest on one entry of the journeys with the environment given, from a
// folder of its own (ctest writes the log of its run there, not over the build
// tree's log of the run in progress). Answers ctest's exit code (-1 when it did
// not end) and its output.
int RunEntry(const QString& AEntry, const QProcessEnvironment& AEnvironment, QByteArray& AOutput) {
  QTemporaryDir folder;
  if (!folder.isValid()) return -1;
  QFile tests(folder.filePath(QStringLiteral("CTestTestfile.cmake")));
  if (!tests.open(QIODevice::WriteOnly)) return -1;
  tests.write("subdirs(\"" TM_JOURNEY_BINARY_DIR "\")\n");
  tests.close();
  QProcess ctest;
  ctest.setWorkingDirectory(folder.path());
  ctest.setProcessEnvironment(AEnvironment);
  ctest.setProcessChannelMode(QProcess::MergedChannels);
  ctest.start(QStringLiteral(TM_CTEST),
              {QStringLiteral("-V"), QStringLiteral("-R"), QLatin1Char('^') + AEntry + QLatin1Char('$')});
  const bool ended = ctest.waitForFinished(900000);
  if (!ended) {
    ctest.kill();
    ctest.waitForFinished();
  }
  AOutput = ctest.readAll();
  return ended && ctest.exitStatus() == QProcess::NormalExit ? ctest.exitCode() : -1;
}

const QString kFixtureEntry = QStringLiteral("journey:DesktopFixtureJourney");

TEST(DesktopFixtureTest, ADesktopEntryThatPassedKeepsTheRunsNotesAndLeavesNoFolder) {
  if (!QFile::exists(QStringLiteral(TM_JOURNEY_BINARY_DIR "/CTestTestfile.cmake")))
    GTEST_SKIP() << "no ctest files in " << TM_JOURNEY_BINARY_DIR;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("CI"));
  QByteArray output;
  const int code = RunEntry(kFixtureEntry, environment, output);
  // On a machine without the desktop tools the entry skips: nothing to look at.
  if (code == 0 && output.contains("Skipped")) GTEST_SKIP() << "the desktop tools are missing here";
  ASSERT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.contains("Passed")) << output.toStdString();
  // The note of the passing run, with the temporary folder it used, which is gone.
  const qsizetype note = output.indexOf(kFixtureNote);
  ASSERT_GE(note, 0) << output.toStdString();
  const QByteArray rest = output.mid(note + qsizetype(qstrlen(kFixtureNote)));
  const QString temporary = QString::fromLocal8Bit(rest.left(rest.indexOf('\n')).trimmed());
  EXPECT_FALSE(temporary.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(temporary)) << temporary.toStdString() << " is left behind";
}

// A PATH with the desktop tools of this machine but xdotool.
class TToolsWithoutXdotool {
 public:
  TToolsWithoutXdotool() {
    for (const char* tool : {"xvfb-run", "Xvfb", "openbox", "xprop", "xwininfo"}) {
      const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
      if (!path.isEmpty()) QFile::link(path, FFolder.filePath(QString::fromLatin1(tool)));
    }
  }
  QString Path() const { return FFolder.path(); }

 private:
  QTemporaryDir FFolder;
};

TEST(DesktopFixtureTest, ADesktopEntryWithoutXdotoolIsSkippedAndFailsUnderCI) {
  if (!QFile::exists(QStringLiteral(TM_JOURNEY_BINARY_DIR "/CTestTestfile.cmake")))
    GTEST_SKIP() << "no ctest files in " << TM_JOURNEY_BINARY_DIR;
  const TToolsWithoutXdotool tools;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"), tools.Path());
  environment.remove(QStringLiteral("CI"));
  QByteArray output;
  // Skipped, named as skipped: not passed, and not a failure of the run.
  EXPECT_EQ(RunEntry(kFixtureEntry, environment, output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("***Skipped")) << output.toStdString();
  EXPECT_TRUE(output.contains("(Skipped)")) << output.toStdString();
  EXPECT_FALSE(output.contains(" Passed ")) << output.toStdString();
  EXPECT_TRUE(output.contains("needs xdotool")) << output.toStdString();

  // On CI, where every test is meant to run, the missing tool fails the entry.
  environment.insert(QStringLiteral("CI"), QStringLiteral("true"));
  EXPECT_NE(RunEntry(kFixtureEntry, environment, output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("***Failed")) << output.toStdString();
  EXPECT_TRUE(output.contains("missing on this machine: xdotool")) << output.toStdString();
}

}  // namespace
}  // namespace tmjourney
