// Opening the program's own files only when they are regular files, and the lock
// file that never waits: what stands at the path (a file, a link to one, a FIFO, a
// socket, a folder, a device, a link to a FIFO, a socket or a device, a dangling link,
// a link loop), which of them is ever in use, a FIFO swapped in after a
// look at the path, stale locks of every kind taken over, live holders (of this lock
// and of QLockFile) respected, and many takers at once never holding it together.

#include "platform/tmFileAttributes.h"
#include "platform/tmLockFile.h"
#include "platform/tmRegularFile.h"
#include "tmFifoWatchdog.h"
#include "tmOtherUser.h"
#include "tmSocketEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteText(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(ABytes), ABytes.size());
}

void MakeFifo(const QString& APath) { ASSERT_EQ(::mkfifo(QFile::encodeName(APath).constData(), 0600), 0); }

// What stands at the path, not following a link.
QString Entry(const QString& APath) {
  struct stat info {};
  if (::lstat(QFile::encodeName(APath).constData(), &info) != 0) return "nothing";
  if (S_ISREG(info.st_mode)) return "file";
  if (S_ISFIFO(info.st_mode)) return "fifo";
  if (S_ISDIR(info.st_mode)) return "folder";
  if (S_ISLNK(info.st_mode)) return "link";
  return "other";
}

class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString P(const QString& AName) const { return dir_.filePath(AName); }
  QTemporaryDir dir_;
};

TEST_F(RegularFile, OnlyARegularFileOrALinkToOneIsOpenedAndNothingWaits) {
  WriteText(P("file"), "content");
  ASSERT_TRUE(QFile::link(P("file"), P("link to file")));
  MakeFifo(P("fifo"));
  ASSERT_TRUE(QDir().mkdir(P("folder")));
  ASSERT_TRUE(QFile::link(P("fifo"), P("link to fifo")));
  ASSERT_TRUE(QFile::link(P("nowhere"), P("dangling")));
  ASSERT_TRUE(QFile::link(P("loop"), P("loop")));
  ASSERT_EQ(tmtest::MakeSocketAt(P("socket")), "");
  ASSERT_TRUE(QFile::link(P("socket"), P("link to socket")));
  ASSERT_TRUE(QFile::link("/dev/zero", P("link to zero")));
  const struct {
    QString path;
    bool opened;
    QString why;  // the start of the reason
  } cases[] = {
      // A socket does not open at all: the reason is what it is, not the system's
      // words for the failed open.
      {P("socket"), false, "it is not a regular file"},
      {P("link to socket"), false, "it is not a regular file"},
      {P("link to zero"), false, "it is not a regular file"},
      {P("loop"), false, "Too many levels of symbolic links"},
      {P("file"), true, ""},
      {P("link to file"), true, ""},
      {P("fifo"), false, "it is not a regular file"},
      {P("link to fifo"), false, "it is not a regular file"},
      {P("folder"), false, "it is a folder, not a file"},
      {"/dev/null", false, "it is not a regular file"},
      {P("missing"), false, "No such file"},
      {P("dangling"), false, "No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray bytes;
    QString why;
    bool read = false;
    EXPECT_TRUE(tmtest::ReturnsAtOnce({P("fifo")}, [&] { read = tmplatform::ReadRegularFile(c.path, bytes, &why); }));
    EXPECT_EQ(read, c.opened);
    EXPECT_EQ(bytes, c.opened ? QByteArray("content") : QByteArray());
    EXPECT_TRUE(c.opened ? why.isEmpty() : why.startsWith(c.why)) << why.toStdString();
    EXPECT_EQ(tmplatform::IsRegularFile(c.path), c.opened);
    QFile file(c.path);
    EXPECT_EQ(tmplatform::OpenRegularFile(file), c.opened);
    EXPECT_EQ(file.isOpen(), c.opened);
    if (c.opened) {
      EXPECT_EQ(file.readAll(), "content");
    }
  }
}

// Only a regular file (or a link to one) is ever in use: one another open file holds
// a lock on, or one this user may not open for reading and writing. Nothing else in a
// file's place is waited for as if it were held, and nothing waits at it.
TEST_F(RegularFile, OnlyARegularFileIsEverInUse) {
  WriteText(P("free"), "content");
  WriteText(P("held"), "content");
  ASSERT_TRUE(QFile::link(P("held"), P("link to held")));
  WriteText(P("read only"), "content");
  ASSERT_TRUE(QFile::setPermissions(P("read only"), QFile::ReadOwner));
  MakeFifo(P("fifo"));
  ASSERT_EQ(tmtest::MakeSocketAt(P("socket")), "");
  ASSERT_TRUE(QFile::link(P("socket"), P("link to socket")));
  ASSERT_TRUE(QDir().mkdir(P("folder")));
  ASSERT_TRUE(QFile::link("/dev/zero", P("link to zero")));
  ASSERT_TRUE(QFile::link(P("nowhere"), P("dangling")));
  ASSERT_TRUE(QFile::link(P("loop"), P("loop")));
  const int holder = ::open(QFile::encodeName(P("held")).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const bool root = ::geteuid() == 0;  // root opens any file
  const struct {
    const char* name;
    bool inUse;
  } cases[] = {{"free", false},          {"held", true},         {"link to held", true},   {"read only", !root},
               {"fifo", false},          {"socket", false},      {"link to socket", false}, {"folder", false},
               {"link to zero", false},  {"dangling", false},    {"loop", false},           {"missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool inUse = !c.inUse;
    EXPECT_TRUE(tmtest::ReturnsAtOnce({P("fifo")}, [&] { inUse = tmplatform::IsFileLockedOrDenied(P(c.name)); }));
    EXPECT_EQ(inUse, c.inUse);
  }
  ::close(holder);
  EXPECT_FALSE(tmplatform::IsFileLockedOrDenied(P("held")));
}

TEST_F(RegularFile, AFifoSwappedInAfterALookAtThePathIsRefusedWithoutWaiting) {
  // What a reader that looked first and opened afterwards would meet.
  WriteText(P("journal"), "content");
  ASSERT_TRUE(tmplatform::IsRegularFile(P("journal")));
  ASSERT_TRUE(QFile::remove(P("journal")));
  MakeFifo(P("journal"));
  QFile file(P("journal"));
  bool opened = true;
  EXPECT_TRUE(tmtest::ReturnsAtOnce({P("journal")}, [&] { opened = tmplatform::OpenRegularFile(file); }));
  EXPECT_FALSE(opened);
}

// A copy reads its source by the same rule (QFile::copy would wait at a FIFO) and
// makes a new file with the source's rights; a file opened to be written is taken
// only when it is a regular file, or made as one.
TEST_F(RegularFile, CopiesAndWritesTakeOnlyARegularFileAndNothingWaits) {
  WriteText(P("file"), "content");
  ASSERT_TRUE(QFile::setPermissions(P("file"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(P("file"), P("link to file")));
  MakeFifo(P("fifo"));
  ASSERT_TRUE(QFile::link(P("fifo"), P("link to fifo")));
  ASSERT_TRUE(QDir().mkdir(P("folder")));
  const struct {
    const char* source;
    bool copied;
  } copies[] = {{"file", true},          {"link to file", true}, {"fifo", false},
                {"link to fifo", false}, {"folder", false},      {"missing", false}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.source);
    const QString copy = P(QStringLiteral("copy of %1").arg(QLatin1String(c.source)));
    bool copied = !c.copied;
    EXPECT_TRUE(tmtest::ReturnsAtOnce({P("fifo")}, [&] { copied = tmplatform::CopyRegularFile(P(c.source), copy); }));
    EXPECT_EQ(copied, c.copied);
    EXPECT_EQ(Entry(copy), c.copied ? "file" : "nothing");
    if (c.copied) {
      QFile file(copy);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), "content");
      EXPECT_EQ(QFile::permissions(copy), QFile::permissions(P("file")));
    }
  }
  // Nothing is copied over a file that stands at the destination.
  WriteText(P("taken"), "mine");
  QString why;
  EXPECT_FALSE(tmplatform::CopyRegularFile(P("file"), P("taken"), &why));
  EXPECT_FALSE(why.isEmpty());
  QFile taken(P("taken"));
  ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(taken.readAll(), "mine");

  // A file is made where a link that leads nowhere points, as every write through a
  // link goes where it leads.
  ASSERT_TRUE(QFile::link(P("nowhere"), P("dangling")));
  ASSERT_TRUE(QFile::link(P("loop"), P("loop")));
  ASSERT_EQ(tmtest::MakeSocketAt(P("socket")), "");
  const struct {
    const char* name;
    bool opened;
    QString after;
  } writes[] = {{"file", true, "file"},     {"missing", true, "file"}, {"fifo", false, "fifo"},
                {"folder", false, "folder"}, {"socket", false, "other"}, {"dangling", true, "link"},
                {"loop", false, "link"},     {"link to file", true, "link"}};
  for (const auto& c : writes) {
    SCOPED_TRACE(c.name);
    QFile file(P(c.name));
    bool opened = !c.opened;
    EXPECT_TRUE(tmtest::ReturnsAtOnce(
        {P("fifo")}, [&] { opened = tmplatform::OpenRegularFile(file, QIODevice::ReadWrite, nullptr); }));
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(Entry(P(c.name)), c.after);
    if (c.opened) {
      EXPECT_TRUE(file.seek(file.size()));
      EXPECT_EQ(file.write("+"), 1);
    }
  }
  EXPECT_EQ(Entry(P("nowhere")), "file");
}

TEST_F(RegularFile, SpecialFilesGoWhereAFileWouldStandAndEverythingElseStays) {
  WriteText(P("file"), "content");
  MakeFifo(P("fifo"));
  MakeFifo(P("fifo2"));
  ASSERT_TRUE(QFile::link(P("fifo2"), P("link to fifo")));
  ASSERT_TRUE(QFile::link(P("file"), P("link to file")));
  ASSERT_TRUE(QFile::link(P("nowhere"), P("dangling")));
  ASSERT_TRUE(QDir().mkdir(P("folder")));
  const struct {
    const char* name;
    QString after;
  } cases[] = {{"fifo", "nothing"},      {"link to fifo", "nothing"}, {"file", "file"},
               {"link to file", "link"}, {"dangling", "link"},        {"folder", "folder"},
               {"missing", "nothing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(tmplatform::RemoveSpecialFile(P(c.name)));
    EXPECT_EQ(Entry(P(c.name)), c.after);
  }
}

using tmplatform::TmvLockFile;

TEST_F(RegularFile, ALockPathThatHoldsNoLiveLockIsTakenOverAtOnce) {
  const QString lock = P("app.lock");
  const struct {
    const char* title;
    void (*prepare)(const QString& ALock, const QString& AFolder);
    QString aside;  // where what stood there went (empty: removed)
  } cases[] = {
      {"nothing", [](const QString&, const QString&) {}, ""},
      // Its holder ended: no process holds its flock.
      {"a lock file of a holder that ended", [](const QString& ALock, const QString&) { WriteText(ALock, "4711\nx\n"); },
       ""},
      {"an empty file", [](const QString& ALock, const QString&) { WriteText(ALock, ""); }, ""},
      {"a FIFO", [](const QString& ALock, const QString&) { MakeFifo(ALock); }, ""},
      {"a folder", [](const QString& ALock, const QString&) { ASSERT_TRUE(QDir().mkdir(ALock)); }, ""},
      // Its content is kept, under another name.
      {"a folder holding a file",
       [](const QString& ALock, const QString&) {
         ASSERT_TRUE(QDir().mkdir(ALock));
         WriteText(ALock + "/kept", "kept");
       },
       "app.lock.stale"},
      {"a folder holding a file, with that name taken",
       [](const QString& ALock, const QString& AFolder) {
         ASSERT_TRUE(QDir().mkpath(AFolder + "/app.lock.stale/taken"));
         ASSERT_TRUE(QDir().mkdir(ALock));
         WriteText(ALock + "/kept", "kept");
       },
       "app.lock.stale-2"},
      {"a dangling link", [](const QString& ALock, const QString& AFolder) {
         ASSERT_TRUE(QFile::link(AFolder + "/nowhere", ALock));
       }, ""},
      // Only the link goes, never what it leads to.
      {"a link to a file", [](const QString& ALock, const QString& AFolder) {
         WriteText(AFolder + "/target", "target");
         ASSERT_TRUE(QFile::link(AFolder + "/target", ALock));
       }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(QDir(dir_.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(dir_.path()));
    c.prepare(lock, dir_.path());
    TmvLockFile file(lock);
    bool taken = false;
    EXPECT_TRUE(tmtest::ReturnsAtOnce({lock}, [&] { taken = file.TryLock(); }));
    ASSERT_TRUE(taken) << file.ErrorText().toStdString();
    EXPECT_TRUE(file.IsLocked());
    EXPECT_EQ(Entry(lock), "file");
    if (!QString(c.aside).isEmpty()) {
      QFile kept(P(c.aside + "/kept"));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), "kept");
    }
    if (QFileInfo::exists(P("target"))) {
      QFile target(P("target"));
      ASSERT_TRUE(target.open(QIODevice::ReadOnly));
      EXPECT_EQ(target.readAll(), "target");
    }
    file.Unlock();
    EXPECT_EQ(Entry(lock), "nothing");
  }
}

TEST_F(RegularFile, ALiveHolderKeepsTheLockAndQLockFileSeesOurs) {
  const QString lock = P("app.lock");
  {
    TmvLockFile first(lock);
    ASSERT_TRUE(first.TryLock());
    TmvLockFile second(lock);
    EXPECT_FALSE(second.TryLock());
    EXPECT_EQ(second.Error(), TmvLockFile::TError::Held);
    // QLockFile reads the holder and finds it alive.
    QLockFile qt(lock);
    qt.setStaleLockTime(0);
    EXPECT_FALSE(qt.tryLock(0));
    EXPECT_EQ(qt.error(), QLockFile::LockFailedError);
    qint64 pid = 0;
    QString host, program;
    ASSERT_TRUE(qt.getLockInfo(&pid, &host, &program));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    // Released: the next one takes it.
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
  }
  // A QLockFile holder is a live holder too.
  QLockFile qt(lock);
  qt.setStaleLockTime(0);
  ASSERT_TRUE(qt.tryLock(0));
  TmvLockFile mine(lock);
  EXPECT_FALSE(mine.TryLock());
  EXPECT_EQ(mine.Error(), TmvLockFile::TError::Held);
  qt.unlock();
  EXPECT_TRUE(mine.TryLock());
}

const char* LockAnswer(const QString& APath) {
  TmvLockFile lock(APath);
  if (lock.TryLock()) return "taken";
  switch (lock.Error()) {
    case TmvLockFile::TError::Held: return "held";
    case TmvLockFile::TError::Permission: return "permission";
    default: return "other";
  }
}

TEST_F(RegularFile, ALockInAFolderThisUserMayNotWriteSaysSo) {
  // A folder others may enter and read, but nobody but its owner (root, or this user)
  // may write; this user, or another one where the tests run as root, tries the lock.
  QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/tm-lock-XXXXXX"));
  ASSERT_TRUE(shared.isValid());
  const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                    QFile::ReadOther | QFile::ExeOther;
  const auto closed = open & ~QFileDevice::Permissions(QFile::WriteOwner);
  ASSERT_TRUE(QFile::setPermissions(shared.path(), open));
  const QString folder = shared.filePath(QStringLiteral("closed"));
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(QFile::setPermissions(folder, ::geteuid() == 0 ? open : closed));
  const QString lock = folder + QStringLiteral("/app.lock");
  if (::geteuid() != 0) {
    EXPECT_STREQ(LockAnswer(lock), "permission");
  } else {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("TM_PROBE_LOCK"), lock);
    const auto run = tmtest::RunAsOtherUser(QStringLiteral("RegularFileProbe.Lock"), QStringLiteral("lock"), environment);
    if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
    EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
    EXPECT_TRUE(run->Output.contains("lock: permission\n")) << run->Output.constData();
  }
  EXPECT_FALSE(QFileInfo::exists(lock));
  QFile::setPermissions(folder, open);
}

// Started only by the test above, as another user: what the lock answers.
TEST(RegularFileProbe, Lock) {
  if (tmtest::OtherUserRole() != QLatin1String("lock")) GTEST_SKIP() << "started only by the test above";
  std::printf("lock: %s\n", LockAnswer(qEnvironmentVariable("TM_PROBE_LOCK")));
}

// Takers race over a stale FIFO and over each other's locks: at no moment do two hold
// the lock.
TEST_F(RegularFile, TakersAtOnceNeverHoldTheLockTogether) {
  const QString lock = P("app.lock");
  MakeFifo(lock);
  std::atomic<int> holders{0};
  std::atomic<int> most{0};
  std::atomic<int> takes{0};
  std::vector<std::thread> takers;
  for (int t = 0; t < 6; ++t) {
    takers.emplace_back([&] {
      for (int round = 0; round < 300; ++round) {
        TmvLockFile file(lock);
        if (!file.TryLock()) continue;
        const int now = ++holders;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        ++takes;
        std::this_thread::yield();
        --holders;
        file.Unlock();
        // Now and then a stale entry again, as a killed holder or a stray FIFO leaves it.
        if (round % 50 == 0) ::mkfifo(QFile::encodeName(lock).constData(), 0600);
      }
    });
  }
  for (std::thread& taker : takers) taker.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_GT(takes.load(), 0);
}

}  // namespace
