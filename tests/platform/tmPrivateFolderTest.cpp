// The folder of the single-instance lock and socket: the desktop's runtime folder
// when it is the user's alone, else one the program makes private, never one another
// user owns or can enter.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/tmPrivateFolder.h"

namespace {

using tmplatform::PrivateRuntimeFolder;

constexpr uid_t kNobody = 65534;

mode_t ModeOf(const QString& APath) {
  struct stat st {};
  return ::lstat(QFile::encodeName(APath).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir().mkpath(Path("tmp"));
    QDir().mkpath(Path("data"));
  }
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  QString Own() const { return Path("tmp/tallymar-%1").arg(::geteuid()); }
  // A folder with the rights given, owned by another user when AForeign (needs root).
  QString Folder(const QString& AName, mode_t AMode, bool AForeign = false) {
    const QString path = Path(AName);
    EXPECT_TRUE(QDir().mkpath(path));
    ::chmod(QFile::encodeName(path).constData(), AMode);
    if (AForeign) {
      EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    return path;
  }
  static bool CanGiveAway() { return ::geteuid() == 0; }
  QTemporaryDir dir_;
};

TEST_F(PrivateFolder, ThePrivateRuntimeFolderIsTaken) {
  const QString runtime = Folder("run", 0700);
  QString reason;
  EXPECT_EQ(PrivateRuntimeFolder(runtime, Path("tmp"), Path("data"), &reason), runtime);
  EXPECT_FALSE(QFileInfo::exists(Own()));
}

// A runtime folder missing, open to others or another user's: the program makes its
// own in the temporary folder, owner-only, and says nothing it need not.
TEST_F(PrivateFolder, AnUnfitRuntimeFolderGivesWayToAPrivateOne) {
  struct Case {
    const char* Name;
    QString Runtime;
    const char* Reason;
  };
  std::vector<Case> cases = {
      {"missing", QString(), ""},
      {"absent", Path("absent"), "cannot be examined"},
      {"open to others", Folder("open", 0777), "is open to other users (mode 0777)"},
  };
  if (CanGiveAway()) cases.push_back({"another user's", Folder("foreign", 0700, true), "belongs to another user"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QDir(Own()).removeRecursively();
    QString reason;
    EXPECT_EQ(PrivateRuntimeFolder(c.Runtime, Path("tmp"), Path("data"), &reason), Own());
    EXPECT_EQ(ModeOf(Own()), mode_t(0700));
  }
  // A folder of the program's name left open by someone is narrowed first.
  QDir(Own()).removeRecursively();
  Folder(QStringLiteral("tmp/tallymar-%1").arg(::geteuid()), 0755);
  EXPECT_EQ(PrivateRuntimeFolder(QString(), Path("tmp"), Path("data")), Own());
  EXPECT_EQ(ModeOf(Own()), mode_t(0700));
}

// The program's name in the temporary folder taken by another user, or a link put
// there: the data folder's "run" is used instead; when nothing can be had, every
// refusal is named.
TEST_F(PrivateFolder, ATakenNameIsNeverUsed) {
  ASSERT_TRUE(QFile::link(Folder("elsewhere", 0700), Own()));
  QString reason;
  EXPECT_EQ(PrivateRuntimeFolder(QString(), Path("tmp"), Path("data"), &reason), Path("data/run"));
  EXPECT_EQ(ModeOf(Path("data/run")), mode_t(0700));
  if (CanGiveAway()) {
    QFile::remove(Own());
    Folder(QStringLiteral("tmp/tallymar-%1").arg(::geteuid()), 0700, true);
    EXPECT_EQ(PrivateRuntimeFolder(QString(), Path("tmp"), Path("data"), &reason), Path("data/run"));
  }
  QFile blocker(Path("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  EXPECT_EQ(PrivateRuntimeFolder(Folder("open", 0777), Path("file/tmp"), Path("file/data"), &reason), QString());
  EXPECT_TRUE(reason.contains("is open to other users")) << reason.toStdString();
  EXPECT_TRUE(reason.contains(Path("file/tmp/tallymar-%1").arg(::geteuid()) + " cannot be made")) << reason.toStdString();
  EXPECT_TRUE(reason.contains(Path("file/data/run") + " cannot be made")) << reason.toStdString();
}

}  // namespace
