#include "procguard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The library as a script loads it: by file name, both operations by name.
struct ProcGuard {
  ProcGuard() {
    handle = dlopen(PROCGUARD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle) {
      isRunExe = reinterpret_cast<TProcGuardFunc>(dlsym(handle, "IsRunExe"));
      terminate = reinterpret_cast<TProcGuardFunc>(dlsym(handle, "TerminateProcess"));
    }
  }
  ~ProcGuard() {
    if (handle) dlclose(handle);
  }
  ProcGuard(const ProcGuard&) = delete;
  ProcGuard& operator=(const ProcGuard&) = delete;
  bool Loaded() const { return isRunExe && terminate; }

  void* handle = nullptr;
  TProcGuardFunc isRunExe = nullptr;
  TProcGuardFunc terminate = nullptr;
};

// A started copy of the probe program; one still running when the test ends
// is killed and reaped.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t Pid() const { return pid_; }

  bool Running() const {
    siginfo_t info{};
    return ::waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  // Waits until the process has ended, without reaping it yet, and answers
  // whether SIGKILL ended it.
  bool WaitKilled() const {
    siginfo_t info{};
    if (::waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) != 0) return false;
    return info.si_code == CLD_KILLED && info.si_status == SIGKILL;
  }

 private:
  pid_t pid_;
};

std::unique_ptr<Child> Start(const QString& program) {
  const QByteArray file = QFile::encodeName(program);
  char* argv[] = {const_cast<char*>(file.constData()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, file.constData(), nullptr, nullptr, argv, environ) != 0) return nullptr;
  return std::make_unique<Child>(pid);
}

// A copy of the probe program under another name.
QString CopyProbe(const QString& folder, const QString& name) {
  const QString path = folder + "/" + name;
  if (!QFile::copy(PROBE_PROGRAM, path)) return {};
  QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
  return path;
}

TEST(ProcGuardTest, ExportsExactlyTheTwoOperations) {
  ProcGuard lib;
  ASSERT_NE(lib.handle, nullptr) << dlerror();
  EXPECT_NE(lib.isRunExe, nullptr);
  EXPECT_NE(lib.terminate, nullptr);

  const QString nm = QStandardPaths::findExecutable("nm");
  if (nm.isEmpty()) GTEST_SKIP() << "nm is not installed";
  QProcess process;
  process.start(nm, {"-D", "--defined-only", PROCGUARD_LIBRARY});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0);
  std::set<std::string> symbols;
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 3) symbols.insert(fields[2].toStdString());
  }
  EXPECT_EQ(symbols, (std::set<std::string>{"IsRunExe", "TerminateProcess"}));
}

TEST(ProcGuardTest, FindsAndEndsEveryProcessOfTheName) {
  ProcGuard lib;
  ASSERT_TRUE(lib.Loaded());
  // Ending "probe" reaches every such process of the user, so test runs of
  // other build trees on this machine take turns here.
  QLockFile lock(QDir::tempPath() + "/tallymar-procguard-probe.lock");
  lock.setStaleLockTime(0);  // stale only when its holder is gone
  ASSERT_TRUE(lock.tryLock(120000));
  QTemporaryDir dir;
  const QString probe = CopyProbe(dir.path(), "probe");
  ASSERT_FALSE(probe.isEmpty());
  auto first = Start(probe);
  auto second = Start(probe);
  ASSERT_TRUE(first && second);

  const QByteArray fullPath = QFile::encodeName(probe);
  const QByteArray otherFolder = QFile::encodeName(QDir::tempPath() + "/elsewhere/probe");
  struct Case {
    const char* name;
    int32_t running;
  };
  const std::vector<Case> cases = {
      {"probe", 1}, {"PROBE.EXE", 1}, {"Probe.exe", 1},
      {"prob", 0}, {"probes", 0}, {"probe2.exe", 0}, {"", 0},
      {fullPath.constData(), 0},  // a folder part never matches
  };
  for (const Case& c : cases) EXPECT_EQ(lib.isRunExe(c.name), c.running) << c.name;
  EXPECT_EQ(lib.isRunExe(nullptr), 0);

  // Other names end nothing.
  for (const char* name : {"prob", "probe2.exe", "", otherFolder.constData()}) {
    EXPECT_EQ(lib.terminate(name), 0) << name;
  }
  EXPECT_EQ(lib.terminate(nullptr), 0);
  EXPECT_TRUE(first->Running());
  EXPECT_TRUE(second->Running());

  // The Windows file name ends both copies, not only the first.
  EXPECT_NE(lib.terminate("PROBE.EXE"), 0);
  EXPECT_TRUE(first->WaitKilled());
  EXPECT_TRUE(second->WaitKilled());
  // Ended processes are not running, even before their parent reaps them.
  EXPECT_EQ(lib.isRunExe("probe"), 0);
  EXPECT_EQ(lib.terminate("probe"), 0);
}

TEST(ProcGuardTest, DottedNamesAndFullPaths) {
  ProcGuard lib;
  ASSERT_TRUE(lib.Loaded());
  QTemporaryDir dir;
  const QString probe = CopyProbe(dir.path(), "dotted.ab.a");
  ASSERT_FALSE(probe.isEmpty());
  auto child = Start(probe);
  ASSERT_TRUE(child);

  // Only the last extension counts, on the running name and on the argument.
  for (const char* name : {"dotted.ab.a", "DOTTED.AB.EXE"}) EXPECT_EQ(lib.isRunExe(name), 1) << name;
  for (const char* name : {"dotted.ab", "dotted", "dottedb.a.x"}) EXPECT_EQ(lib.isRunExe(name), 0) << name;

  // Ending wants the whole file name or the whole path.
  const QByteArray fullPath = QFile::encodeName(probe);
  const QByteArray otherFolder = QFile::encodeName(QDir::tempPath() + "/elsewhere/dotted.ab.a");
  EXPECT_EQ(lib.terminate("dotted.ab"), 0);
  EXPECT_EQ(lib.terminate(otherFolder.constData()), 0);
  EXPECT_TRUE(child->Running());
  EXPECT_NE(lib.terminate(fullPath.toUpper().constData()), 0);
  EXPECT_TRUE(child->WaitKilled());
}

TEST(ProcGuardTest, LeavesProcessesOfOtherUsersAlone) {
  if (getuid() != 0) GTEST_SKIP() << "starting a process as another user needs root";
  ProcGuard lib;
  ASSERT_TRUE(lib.Loaded());
  QTemporaryDir dir;
  QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
  const QString probe = CopyProbe(dir.path(), "probe-other");
  ASSERT_FALSE(probe.isEmpty());

  const QByteArray file = QFile::encodeName(probe);
  constexpr uid_t kNobody = 65534;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    execl(file.constData(), file.constData(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Child child(pid);
  // Wait until the program runs under the other user.
  bool started = false;
  for (int i = 0; i < 500 && !started && child.Running(); ++i) {
    started = QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)) == probe;
    if (!started) QThread::msleep(10);
  }
  if (!started) GTEST_SKIP() << "this system does not let the test switch users";

  EXPECT_EQ(lib.isRunExe("probe-other"), 1);
  EXPECT_EQ(lib.terminate("probe-other"), 0);
  EXPECT_TRUE(child.Running());
}

}  // namespace
