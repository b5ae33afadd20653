// What the user who runs the program may do with a file now: read and write it, only
// read it, not even read it, or wait because another process holds it. The permission
// cases hold only for a user who is not the super-user (who may read and write any
// file); run as the super-user, they run again as another user.

#include "platform/tmFileAttributes.h"
#include "tmOtherUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using tmplatform::TmvFileUse;

namespace {

const char* Name(TmvFileUse AUse) {
  switch (AUse) {
    case TmvFileUse::NotThere: return "not there";
    case TmvFileUse::ReadWrite: return "read and write";
    case TmvFileUse::ReadOnly: return "read only";
    case TmvFileUse::Unreadable: return "unreadable";
    case TmvFileUse::Held: return "held";
  }
  return "?";
}

// Every kind of entry, made by the user who runs this: a file of each permission, one
// held by a lock of another open (as another process's lock holds it), and entries
// that are no files. AMayNotBypass: permissions bind this user.
void ExpectFileUses(bool AMayNotBypass) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto path = [&dir](const char* AName) { return dir.filePath(QLatin1String(AName)); };
  const auto make = [&](const char* AName, QFile::Permissions APermissions) {
    QFile file(path(AName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("table");
    file.close();
    ASSERT_TRUE(file.setPermissions(APermissions));
  };
  make("free", QFile::ReadOwner | QFile::WriteOwner);
  make("read only", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);  // chmod 444
  make("unreadable", {});                                                     // chmod 000
  make("held read only", QFile::ReadOwner);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  // A lock taken through another open of the file conflicts as another process's does.
  const int holder = ::open(QFile::encodeName(path("held read only")).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  const TmvFileUse denied = AMayNotBypass ? TmvFileUse::ReadOnly : TmvFileUse::ReadWrite;
  const TmvFileUse unreadable = AMayNotBypass ? TmvFileUse::Unreadable : TmvFileUse::ReadWrite;
  const struct {
    const char* Entry;
    TmvFileUse Use;
    bool LockedOrDenied;
  } cases[] = {
      {"free", TmvFileUse::ReadWrite, false},
      {"read only", denied, AMayNotBypass},
      {"unreadable", unreadable, AMayNotBypass},
      {"held read only", TmvFileUse::Held, true},
      {"folder", TmvFileUse::NotThere, false},
      {"fifo", TmvFileUse::NotThere, false},
      {"missing", TmvFileUse::NotThere, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Entry);
    EXPECT_STREQ(Name(tmplatform::FileUseOf(path(c.Entry))), Name(c.Use));
    // The older question asks the same: a refused write counts as denied.
    EXPECT_EQ(tmplatform::IsFileLockedOrDenied(path(c.Entry)), c.LockedOrDenied);
  }
  ::close(holder);
  EXPECT_STREQ(Name(tmplatform::FileUseOf(path("held read only"))), Name(denied));
  QFile::setPermissions(path("unreadable"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST(FileUse, EveryKindOfEntryForThisUser) { ExpectFileUses(::geteuid() != 0); }

// The permission cases as a user who is not the super-user: this user where the tests
// run as one; else another user the test executable is started as.
TEST(FileUseOfAnotherUser, PermissionsBindAUserWhoIsNotTheSuperUser) {
  if (::geteuid() != 0) {
    ExpectFileUses(true);
    return;
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
  const auto run = tmtest::RunAsOtherUser(QStringLiteral("FileUseProbe.*"), QStringLiteral("file-use"), environment);
  if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
  EXPECT_TRUE(run->Output.contains("[  PASSED  ] 1 test.")) << run->Output.constData();
}

// Started only by the test above, as another user.
TEST(FileUseProbe, AsTheOtherUser) {
  if (tmtest::OtherUserRole() != QLatin1String("file-use")) GTEST_SKIP() << "started only by the test above";
  ExpectFileUses(true);
}

}  // namespace
