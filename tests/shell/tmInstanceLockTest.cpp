// The single-instance lock where the desktop's runtime folder is unfit: missing, or
// owned by another local user (who could otherwise keep the program from starting).
// The program then starts with a folder it makes private; when no folder at all can
// be had, it says why and ends with a failure code.

#include "common/types/tmUserMessage.h"
#include "shell/tmDMApplication.h"
#include "shell/tmHandOver.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for its lifetime ("" unsets it).
class ScopedVariable {
 public:
  ScopedVariable(const char* AName, const QString& AValue)
      : FName(AName), FHad(qEnvironmentVariableIsSet(AName)), FOld(qgetenv(AName)) {
    if (AValue.isEmpty()) {
      qunsetenv(AName);
    } else {
      qputenv(AName, QFile::encodeName(AValue));
    }
  }
  ~ScopedVariable() {
    if (FHad) {
      qputenv(FName, FOld);
    } else {
      qunsetenv(FName);
    }
  }

 private:
  const char* FName;
  bool FHad;
  QByteArray FOld;
};

TEST(InstanceLock, ARuntimeFolderOfAnotherUserStillStartsTheProgram) {
  tmtest::ScopedHome home;
  QTemporaryDir dir;
  const QString foreign = dir.filePath("runtime");
  ASSERT_TRUE(QDir().mkpath(foreign));
  // Another user's folder (root can give it away), else one open to everybody.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
  } else {
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0777), 0);
  }
  ASSERT_TRUE(QDir().mkpath(dir.filePath("tmp")));
  ScopedVariable runtime("XDG_RUNTIME_DIR", foreign);
  ScopedVariable temp("TMPDIR", dir.filePath("tmp"));

  const tmHandOver::TtmrInstanceNames names = tmHandOver::InstanceNames();
  ASSERT_TRUE(names.Error.isEmpty()) << names.Error.toStdString();
  const QString own = dir.filePath(QStringLiteral("tmp/tallymar-%1").arg(::geteuid()));
  EXPECT_EQ(QFileInfo(names.LockPath).path(), own);
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t(0700));

  tmtest::ScriptedModalBackend backend;
  TtmDMApplication application{QStringList{"tallymar"}};
  ASSERT_TRUE(application.DataModuleCreate());
  EXPECT_TRUE(application.Instance()->Listen([](const TtmrHandOverFrame&) {}));
  // A second start in the same home finds it and hands over instead.
  TtmSingleInstance second(tmHandOver::InstanceNames());
  EXPECT_FALSE(second.TryLock());
  EXPECT_TRUE(second.LockError().isEmpty());
  EXPECT_TRUE(backend.Shown.isEmpty());
  application.Instance()->Close();
  application.Instance()->ReleaseLock();
}

TEST(InstanceLock, AFailureToLockSaysWhy) {
  tmtest::ScopedHome home;
  QTemporaryDir dir;
  // No runtime folder, and neither fallback can be made: files hold their names.
  const QString own = dir.filePath(QStringLiteral("tallymar-%1").arg(::geteuid()));
  QFile blocker(own);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  ScopedVariable runtime("XDG_RUNTIME_DIR", QString());
  ScopedVariable temp("TMPDIR", dir.path());
  const QString data = home.Path() + "/AppData/Roaming/Mavrel/Tallymar";
  ASSERT_TRUE(QDir().mkpath(data));
  QFile run(data + "/run");
  ASSERT_TRUE(run.open(QIODevice::WriteOnly));

  tmtest::ScriptedModalBackend backend;
  TtmDMApplication application{QStringList{"tallymar"}};
  EXPECT_FALSE(application.DataModuleCreate());
  EXPECT_EQ(application.ExitCode(), 1);
  ASSERT_EQ(backend.Shown.size(), 1);
  const QString shown = backend.Shown[0];
  EXPECT_TRUE(shown.startsWith(TtmUserMessage::MsgCannotLaunchApplication(QString())));
  EXPECT_TRUE(shown.contains("No private folder for the program's lock: ")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(own + " is no folder.")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(data + "/run is no folder.")) << shown.toStdString();
}

}  // namespace
