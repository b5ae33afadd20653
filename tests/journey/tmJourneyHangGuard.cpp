#include "tmJourneyHangGuard.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tmjourney {

THangGuard::THangGuard(double AAnswerS, double AWindowS, double AMinCpuS, double ABoundS)
    : FAnswerS(AAnswerS), FWindowS(AWindowS), FMinCpuS(AMinCpuS), FBoundS(ABoundS) {}

THangVerdict THangGuard::Look(const THangSample& ASample) {
  FSamples.push_back(ASample);
  // The oldest look kept is the last one at least a window before this one.
  while (FSamples.size() > 1 && FSamples[1].WaitedS <= ASample.WaitedS - FWindowS) FSamples.pop_front();
  const THangSample& from = FSamples.front();
  const bool windowPassed = from.WaitedS <= ASample.WaitedS - FWindowS;
  FRecentCpuS = windowPassed ? ASample.CpuS - from.CpuS : 0;
  if (ASample.WaitedS < FAnswerS) return THangVerdict::hvWait;
  // A thread whose processor time cannot be read counts as blocked.
  if (ASample.CpuS < 0 || from.CpuS < 0) return THangVerdict::hvBlocked;
  if (windowPassed && FRecentCpuS < FMinCpuS) return THangVerdict::hvBlocked;
  if (ASample.WaitedS >= FBoundS) return THangVerdict::hvBusyTooLong;
  return THangVerdict::hvWait;
}

double ThreadCpuSeconds(pid_t AThreadId) {
  // /proc is read with read(): its files may end while they are read.
  const std::string path = "/proc/self/task/" + std::to_string(AThreadId) + "/stat";
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  char text[1024];
  const ssize_t length = ::read(file, text, sizeof(text) - 1);
  ::close(file);
  if (length <= 0) return -1;
  text[length] = '\0';
  // After the command name in parentheses (which may hold blanks): the state is
  // field 3; utime and stime are fields 14 and 15.
  const char* rest = std::strrchr(text, ')');
  if (!rest) return -1;
  unsigned long long ticks[2] = {0, 0};
  int field = 2;
  for (const char* p = rest + 1; *p && field < 15;) {
    while (*p == ' ') ++p;
    ++field;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(p, &end, 10);
    if (field == 14 || field == 15) {
      if (end == p) return -1;
      ticks[field - 14] = value;
    }
    while (*p && *p != ' ') ++p;
  }
  if (field < 15) return -1;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? double(ticks[0] + ticks[1]) / double(perSecond) : -1;
}

pid_t CurrentThreadId() { return pid_t(::syscall(SYS_gettid)); }

namespace {
std::atomic<pid_t> gGuiThread{0};
}  // namespace

pid_t GuiThreadId() {
  const pid_t noted = gGuiThread.load();
  return noted > 0 ? noted : ::getpid();
}

void NoteGuiThread() {
  if (gGuiThread.load() == 0) gGuiThread.store(CurrentThreadId());
}

bool ReportStacks() {
  if (std::system("command -v gdb >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "JOURNEY: no gdb here to read the stacks.\n");
    return false;
  }
  // gdb may read this process only when this process names it as its tracer where
  // a process may be read only by its ancestors (Yama's ptrace scope 1, the usual
  // setting for a user who is not root). Its shell waits at a gate until it is
  // named, then becomes gdb under the same process id.
  int gate[2];
  if (::pipe(gate) != 0) return false;
  const std::string script = "read gate; exec gdb -batch -nx -p " + std::to_string(::getpid()) +
                             " -ex 'thread apply all bt 40' 2>/dev/null </dev/null";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, gate[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, gate[1]);
  const char* arguments[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(gate[0]);
  if (spawned != 0) {
    ::close(gate[1]);
    std::fprintf(stderr, "JOURNEY: gdb cannot be started: %s\n", std::strerror(spawned));
    return false;
  }
  // Without Yama there is nothing to name (EINVAL); gdb may read its parent anyway.
  if (::prctl(PR_SET_PTRACER, static_cast<unsigned long>(child), 0, 0, 0) != 0 && errno != EINVAL)
    std::fprintf(stderr, "JOURNEY: gdb cannot be named as this process's tracer: %s\n", std::strerror(errno));
  const ssize_t opened = ::write(gate[1], "\n", 1);
  ::close(gate[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ::prctl(PR_SET_PTRACER, 0UL, 0, 0, 0);
  const bool read = opened == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!read) std::fprintf(stderr, "JOURNEY: gdb could not read the stacks.\n");
  return read;
}

[[noreturn]] void GuiHangs(const char* AWhat, const std::string& AWhy) {
  std::fprintf(stderr, "JOURNEY: the program did not answer %s: %s.\n", AWhat, AWhy.c_str());
  std::fflush(stderr);
  // Where the GUI thread waits or runs tells why: every thread's stack.
  ReportStacks();
  std::fflush(stderr);
  std::_Exit(3);
}

void AwaitGui(const std::function<bool(std::chrono::milliseconds)>& AAnswered, const char* AWhat) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  THangGuard guard;
  double toldAt = 0;
  for (;;) {
    if (AAnswered(std::chrono::milliseconds(1000))) return;
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    const THangVerdict verdict = guard.Look({waited, ThreadCpuSeconds(GuiThreadId())});
    char why[160];
    if (verdict == THangVerdict::hvBlocked) {
      std::snprintf(why, sizeof(why), "its GUI thread is blocked (no processor time in the last %.0f s of %.0f s)",
                    guard.WindowS(), waited);
      GuiHangs(AWhat, why);
    }
    if (verdict == THangVerdict::hvBusyTooLong) {
      std::snprintf(why, sizeof(why), "its GUI thread has been busy for %.0f s, past the %.0f s a call may wait",
                    waited, guard.BoundS());
      GuiHangs(AWhat, why);
    }
    if (waited >= guard.AnswerS() && waited - toldAt >= 30) {
      std::fprintf(stderr,
                   "JOURNEY: the program has not answered %s for %.0f s; its GUI thread is busy (%.1f s of "
                   "processor time in the last %.0f s): waiting up to %.0f s.\n",
                   AWhat, waited, guard.RecentCpuS(), guard.WindowS(), guard.BoundS());
      std::fflush(stderr);
      toldAt = waited;
    }
  }
}

}  // namespace tmjourney
