// The count of processes that may be this installation, through a process table put
// in place of /proc: a scratch program file of this installation and a file of the
// same name in another folder (both real files, for their device and inode), and
// processes whose executable link names one of them, a replaced file, or nothing.

#include "platform/tmShell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>

namespace {

struct TFakeProcess {
  QString link;        // empty: the executable cannot be read
  bool haveFile = false;
  quint64 device = 0;
  quint64 inode = 0;
  QString name;        // the name shown when the link cannot be read
};

class FakeProcessTable : public tmplatform::TmvProcessTable {
 public:
  QMap<qint64, TFakeProcess> processes;

  QList<qint64> Processes() const override { return processes.keys(); }
  QString ExecutableLink(qint64 pid) const override { return processes.value(pid).link; }
  bool ExecutableFile(qint64 pid, quint64& device, quint64& inode) const override {
    const TFakeProcess p = processes.value(pid);
    device = p.device;
    inode = p.inode;
    return p.haveFile;
  }
  QString ProcessName(qint64 pid) const override { return processes.value(pid).name; }
};

TFakeProcess Running(const QString& APath, const QString& ALink) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(APath).constData(), &info), 0) << APath.toStdString();
  return {ALink, true, quint64(info.st_dev), quint64(info.st_ino), QString()};
}

TEST(InstallationProcesses, OnlyWhatMayBeThisInstallationCounts) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkpath("program") && QDir(root.path()).mkpath("other"));
  const QString program = root.filePath("program/tallymar");
  const QString other = root.filePath("other/tallymar");
  for (const QString& path : {program, other}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(path.toUtf8());
  }
  const TFakeProcess ofOther = Running(other, other);
  const struct {
    const char* title;
    TFakeProcess process;
    int counted;
  } cases[] = {
      {"this installation's program", Running(program, program), 1},
      {"a file of the same name in another folder", ofOther, 0},
      // The file of this installation replaced since the process started: another inode.
      {"this installation's replaced program",
       {program + " (deleted)", true, ofOther.device, ofOther.inode + 1000000, QString()}, 1},
      {"another folder's replaced program", {other + " (deleted)", true, 1, 2, QString()}, 0},
      {"this installation's program, its file unreadable", {program, false, 0, 0, QString()}, 1},
      {"another program", Running(QStandardPaths::findExecutable("sh"), QStandardPaths::findExecutable("sh")), 0},
      // Another user's process: only its name can be read.
      {"an unreadable executable of the program's name", {QString(), false, 0, 0, "tallymar"}, 1},
      {"an unreadable executable of another name", {QString(), false, 0, 0, "tallymarx"}, 0},
  };
  FakeProcessTable all;
  int expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    FakeProcessTable one;
    one.processes.insert(100, c.process);
    EXPECT_EQ(tmplatform::CountInstallationProcesses(program, one), c.counted);
    all.processes.insert(100 + all.processes.size(), c.process);
    expected += c.counted;
  }
  // 1 + 0 + 1 + 0 + 1 + 0 + 1 + 0 = 4.
  ASSERT_EQ(expected, 4);
  EXPECT_EQ(tmplatform::CountInstallationProcesses(program, all), 4);
  EXPECT_EQ(tmplatform::CountInstallationProcesses(QString(), all), 0);
}

TEST(InstallationProcesses, TheSystemTableSeesARunningCopyAndItsReplacedFile) {
  QTemporaryDir root;
  const QString sleep = QStandardPaths::findExecutable("sleep");
  if (sleep.isEmpty()) GTEST_SKIP() << "no sleep program to copy";
  ASSERT_TRUE(QDir(root.path()).mkpath("program") && QDir(root.path()).mkpath("other"));
  const QString program = root.filePath("program/tm-installation-%1").arg(QCoreApplication::applicationPid());
  const QString other = root.filePath("other/tm-installation-%1").arg(QCoreApplication::applicationPid());
  for (const QString& path : {program, other}) {
    ASSERT_TRUE(QFile::copy(sleep, path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
  }
  QProcess mine, theirs;
  mine.start(program, {"30"});
  theirs.start(other, {"30"});
  ASSERT_TRUE(mine.waitForStarted() && theirs.waitForStarted());
  EXPECT_EQ(tmplatform::CountInstallationProcesses(program), 1);
  // The program file replaced as an update replaces it (rename over it).
  const QString staged = program + ".tmnew";
  ASSERT_TRUE(QFile::copy(sleep, staged));
  ASSERT_EQ(std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(program).constData()), 0);
  EXPECT_EQ(tmplatform::CountInstallationProcesses(program), 1);
  for (QProcess* p : {&mine, &theirs}) {
    p->kill();
    p->waitForFinished();
  }
  EXPECT_EQ(tmplatform::CountInstallationProcesses(program), 0);
}

}  // namespace
