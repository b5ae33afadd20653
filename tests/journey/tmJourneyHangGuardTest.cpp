// The journeys' guard against a program that does not answer: its verdict over
// looks worked by hand; over a real thread that runs and one that waits; and the
// stack report, read by gdb also when this process runs as a user who is not root.

#include "tmJourneyHangGuard.h"
#include "tmOtherUser.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using tmjourney::THangGuard;
using tmjourney::THangSample;
using tmjourney::THangVerdict;

// The guard of the journeys (a minute to answer, a window of 10 s in which the
// thread must have run 0.05 s, at most 300 s for a busy thread), one look a second.
TEST(JourneyHangGuard, TellsABusyThreadFromABlockedOne) {
  struct Case {
    const char* Name;
    // The thread's processor time at the look of each second, 0 s onwards; the
    // looks go on until the last entry.
    std::function<double(int)> CpuAt;
    int Looks;
    THangVerdict Last;
    int LastAt;  // the second of the verdict
  };
  const Case cases[] = {
      // Blocked from the start: judged once the minute has passed.
      {"blocked", [](int) { return 4.0; }, 120, THangVerdict::hvBlocked, 60},
      // Busy at 10 % of a processor (1 s in a window), to the bound.
      {"busy", [](int s) { return 0.1 * s; }, 400, THangVerdict::hvBusyTooLong, 300},
      // Busy for 90 s, then blocked: blocked once a window of standstill has passed
      // (at 100 s the last 10 s show none).
      {"busy, then blocked", [](int s) { return 0.5 * std::min(s, 90); }, 200, THangVerdict::hvBlocked, 100},
      // Busy, but with 0.04 s in the window (below 0.05): blocked.
      {"too little", [](int s) { return 0.004 * s; }, 100, THangVerdict::hvBlocked, 60},
      // Its processor time cannot be read: taken as blocked after the minute.
      {"unreadable", [](int) { return -1.0; }, 100, THangVerdict::hvBlocked, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    THangGuard guard;
    THangVerdict verdict = THangVerdict::hvWait;
    int at = 0;
    for (; at < c.Looks && verdict == THangVerdict::hvWait; ++at) verdict = guard.Look({double(at), c.CpuAt(at)});
    EXPECT_EQ(verdict, c.Last);
    EXPECT_EQ(at - 1, c.LastAt);
  }
  // Looks that come irregularly: the window reaches back to the last look at least
  // 10 s before. At 70 s the look of 55 s (0.5 s) is that one: 0.5 s in the window.
  THangGuard guard;
  for (const THangSample& sample : {THangSample{0, 0}, THangSample{30, 0.2}, THangSample{55, 0.5}, THangSample{66, 0.7}})
    EXPECT_EQ(guard.Look(sample), THangVerdict::hvWait);
  EXPECT_EQ(guard.Look({70, 1.0}), THangVerdict::hvWait);
  EXPECT_DOUBLE_EQ(guard.RecentCpuS(), 0.5);
  // At 80 s the look of 70 s is the window's start: nothing since, blocked.
  EXPECT_EQ(guard.Look({80, 1.0}), THangVerdict::hvBlocked);
}

// A thread that waits on a condition, and one that runs.
class TWorker {
 public:
  explicit TWorker(bool ARuns)
      : FThread([this, ARuns] {
          FId = tmjourney::CurrentThreadId();
          std::unique_lock<std::mutex> lock(FMutex);
          if (!ARuns) {
            FWake.wait(lock, [this] { return FStop; });
            return;
          }
          lock.unlock();
          volatile unsigned long spins = 0;
          while (!FStopRunning) spins = spins + 1;
        }) {
    while (FId == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TWorker() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    FStopRunning = true;
    FWake.notify_all();
    FThread.join();
  }
  pid_t Id() const { return FId; }

 private:
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStop = false;
  std::atomic<bool> FStopRunning{false};
  std::atomic<pid_t> FId{0};
  std::thread FThread;
};

// The guard over real threads, with short times: answer time and window 0.5 s, at
// least 0.02 s run in the window (two clock ticks), a bound of 1.5 s.
TEST(JourneyHangGuard, JudgesRealThreadsByTheirProcessorTime) {
  for (const bool runs : {true, false}) {
    SCOPED_TRACE(runs ? "running" : "waiting");
    const TWorker worker(runs);
    ASSERT_GE(tmjourney::ThreadCpuSeconds(worker.Id()), 0.0);
    THangGuard guard(0.5, 0.5, 0.02, 1.5);
    const auto start = std::chrono::steady_clock::now();
    THangVerdict verdict = THangVerdict::hvWait;
    double waited = 0;
    while (verdict == THangVerdict::hvWait && waited < 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      verdict = guard.Look({waited, tmjourney::ThreadCpuSeconds(worker.Id())});
    }
    EXPECT_EQ(verdict, runs ? THangVerdict::hvBusyTooLong : THangVerdict::hvBlocked) << waited << " s";
    EXPECT_GE(waited, runs ? 1.5 : 0.5);
  }
  // A thread that is not there cannot be read.
  EXPECT_LT(tmjourney::ThreadCpuSeconds(0), 0.0);
}

// The function a probe's thread waits in while its stacks are read.
std::mutex gReportMutex;
std::condition_variable gReportWake;
bool gReported = false;

[[gnu::noinline]] void WaitingForTheStackReport() {
  std::unique_lock<std::mutex> lock(gReportMutex);
  gReportWake.wait(lock, [] { return gReported; });
}

// The report names the function another thread of the process waits in, also when
// the process runs as a user who is not root (gdb is named as its tracer).
TEST(JourneyHangGuard, TheStackReportReadsEveryThreadAsAnotherUser) {
  if (std::system("command -v gdb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gdb here";
  const auto run = tmtest::RunAsOtherUser(QStringLiteral("JourneyHangGuardProbe.ReportsItsStacks"),
                                          QStringLiteral("stacks"));
  if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
  EXPECT_TRUE(run->Output.contains("WaitingForTheStackReport")) << run->Output.constData();
  EXPECT_FALSE(run->Output.contains("could not read the stacks")) << run->Output.constData();
}

// Started only by the test above, as another user.
TEST(JourneyHangGuardProbe, ReportsItsStacks) {
  if (tmtest::OtherUserRole() != QLatin1String("stacks")) GTEST_SKIP() << "started only by the test above";
  std::thread waiting(WaitingForTheStackReport);
  const bool reported = tmjourney::ReportStacks();
  {
    std::lock_guard<std::mutex> lock(gReportMutex);
    gReported = true;
  }
  gReportWake.notify_all();
  waiting.join();
  EXPECT_TRUE(reported);
}

}  // namespace
