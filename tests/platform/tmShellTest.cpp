/*
 * Exercises deletion of files and folders, the trash and process counting against real files and
 * child processes below a folder of the test's own. Tests build their files there with Touch and
 * Link, make the call, then look at the disk again. Where a RecordingShell is in place, it takes
 * the question to the user and the move to the trash and notes them. The counting tests run a copy
 * of sleep under a fresh name, so that other processes can't disturb the numbers.
 */
#include "platform/tmShell.h"

#include "tmRecordingShell.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <unistd.h>

using namespace tmplatform;

namespace {

class ShellTest : public ::testing::Test {
 protected:
  // Makes the parent folders first, as opening a file for writing does not. A failed ASSERT leaves
  // only this helper, so the calling test goes on.
  void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  static void Link(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
  }

  tmtest::ScopedHome home_;
};

TEST_F(ShellTest, DeletePathRemovesTreesButNeverFollowsLinks) {
  const QString root = home_.Path();
  Touch(root + "/outside/keep.txt");
  Touch(root + "/updates/3218/setup.bin");
  Touch(root + "/updates/3218/sub/more.bin");
  // A delete that walked through this link would take keep.txt with it, which the last check of
  // this block would notice.
  Link(root + "/outside", root + "/updates/3218/link-to-outside");

  EXPECT_TRUE(ShellDeletePath(root + "/updates/3218"));
  EXPECT_FALSE(QFileInfo::exists(root + "/updates/3218"));
  EXPECT_TRUE(QFile::exists(root + "/outside/keep.txt"));

  // A link given itself, even with a trailing separator, goes alone.
  Link(root + "/outside", root + "/link");
  EXPECT_TRUE(ShellDeletePath(root + "/link/"));
  // Asks about the link itself, since exists() would answer for the folder it points to.
  EXPECT_FALSE(QFileInfo(root + "/link").isSymLink());
  EXPECT_TRUE(QFile::exists(root + "/outside/keep.txt"));

  Touch(root + "/single.txt");
  EXPECT_TRUE(ShellDeletePath(root + "/single.txt"));
  EXPECT_FALSE(QFile::exists(root + "/single.txt"));

  EXPECT_FALSE(ShellDeletePath(root + "/missing"));
  EXPECT_FALSE(ShellDeletePath(""));
}

TEST_F(ShellTest, DeleteFilesUsesTheTrashOnlyWhenAsked) {
  tmtest::RecordingShell shell;
  const QString file = home_.Path() + "/a.tmd";
  Touch(file);
  // The second argument skips the question, the third picks the trash over deleting for good.
  EXPECT_TRUE(ShellDeleteFiles(file, false, true));
  EXPECT_EQ(shell.Trashed, QStringList{file});
  EXPECT_TRUE(QFile::exists(file));  // the recording trash moved nothing

  EXPECT_TRUE(ShellDeleteFiles(file, true, false));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(shell.Trashed.size(), 1);
}

TEST_F(ShellTest, DeleteFilesAsksFirstUnlessToldNotTo) {
  tmtest::RecordingShell shell;
  const QString file = home_.Path() + "/Voyage 03.tmd3";
  Touch(file);

  // Declined: nothing moves, nothing is deleted.
  shell.ConfirmAnswer = false;
  EXPECT_FALSE(ShellDeleteFiles(file, false, true));
  EXPECT_FALSE(ShellDeleteFiles(file, false, false));
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(shell.Trashed.isEmpty());
  EXPECT_EQ(shell.Confirmations, (QStringList{"trash " + file, "delete " + file}));

  // Accepted: the file goes to the trash.
  shell.ConfirmAnswer = true;
  EXPECT_TRUE(ShellDeleteFiles(file, false, true));
  EXPECT_EQ(shell.Trashed, QStringList{file});

  // Without confirmation nobody is asked; a path that is not there is not asked about.
  shell.Confirmations.clear();
  EXPECT_TRUE(ShellDeleteFiles(file, true, false));
  EXPECT_FALSE(QFile::exists(file));
  // The question is switched on here, so the list staying empty shows that a missing path is
  // turned down before anyone is asked.
  EXPECT_FALSE(ShellDeleteFiles(home_.Path() + "/missing.tmd3", false, false));
  EXPECT_TRUE(shell.Confirmations.isEmpty());
}

TEST_F(ShellTest, DefaultTrashMovesTheFileIntoTheUsersTrash) {
  // The desktop's trash lives below HOME / XDG_DATA_HOME: point both at the
  // test's own folder so that the real trash is never touched.
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", home_.Path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home_.Path() + "/share").toLocal8Bit());
  QDir().mkpath(home_.Path() + "/share");

  const QString file = home_.Path() + "/doc/old.tmd";
  Touch(file);
  // Kept in a variable so that the environment is put back before anything is checked.
  const bool trashed = ShellDeleteFiles(file, false, true);

  qputenv("HOME", oldHome);
  // An unset variable was read as a null array; writing that back would leave it set but empty, so
  // it is removed instead.
  if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", oldData);

  EXPECT_TRUE(trashed);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(QFile::exists(home_.Path() + "/share/Trash/files/old.tmd"));
}

class ProcessCountTest : public ShellTest {
 protected:
  // A copy of sleep under a name no other process has.
  QString UniqueSleeper() {
    const QString sleep = QStandardPaths::findExecutable("sleep");
    if (sleep.isEmpty()) return {};
    // Gives 16 characters: the 8 of the prefix and 8 hex digits.
    const QString name = "tmsleep-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString copy = home_.Path() + "/" + name;
    if (!QFile::copy(sleep, copy)) return {};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return copy;
  }
  static void Stop(QProcess& process) {
    // Waiting after the kill lets QProcess collect the ended child, which could otherwise still be
    // listed when the caller counts again.
    process.kill();
    process.waitForFinished(5000);
  }
};

TEST_F(ProcessCountTest, CountsChildProcessesByExecutableName) {
  const QString program = UniqueSleeper();
  if (program.isEmpty()) GTEST_SKIP() << "no sleep program to copy";
  const QString name = QFileInfo(program).fileName();
  EXPECT_EQ(CountRunningProcesses(name), 0);

  QProcess first, second;
  first.start(program, {"30"});
  ASSERT_TRUE(first.waitForStarted(5000));
  EXPECT_EQ(CountRunningProcesses(name), 1);
  second.start(program, {"30"});
  ASSERT_TRUE(second.waitForStarted(5000));
  EXPECT_EQ(CountRunningProcesses(name), 2);
  // Cut to 15 characters, this is just what Linux keeps as a process's short name, so a count
  // going by that would find 2.
  EXPECT_EQ(CountRunningProcesses(name.left(name.size() - 1)), 0);  // whole names only

  // A program replaced on disk while it runs (as an update does) still counts.
  ASSERT_TRUE(QFile::remove(program));
  EXPECT_EQ(CountRunningProcesses(name), 2);

  Stop(first);
  EXPECT_EQ(CountRunningProcesses(name), 1);
  Stop(second);
  EXPECT_EQ(CountRunningProcesses(name), 0);
}

TEST_F(ProcessCountTest, CountsTheCallingProcessToo) {
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  // At least 1, as another run of the same test program may be going on.
  EXPECT_GE(CountRunningProcesses(self), 1);
  EXPECT_EQ(CountRunningProcesses(""), 0);
}

}  // namespace
