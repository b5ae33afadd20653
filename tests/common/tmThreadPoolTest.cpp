/*
 * Feeds lambdas to a TtmThreadPool and checks how its workers take, run and drop them. Name and
 * thread count are set before Start; AddTask takes the task, its parameter and, if wanted, a clear
 * routine that is called in place of a task that does not get to run. The tasks report through
 * atomics, latches and containers under a mutex, all declared ahead of the pool so that they
 * outlive its workers.
 */
#include "common/runtime/tmThreadPool.h"

#include "platform/tmThreadName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits until the condition holds or five seconds have passed.
template <class Condition>
bool WaitUntil(Condition condition) {
  // The steady clock is not moved by changes of the system time. The limit turns a condition that
  // is not met into a failed check instead of a hanging test.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(ThreadPool, OneThreadRunsTasksInQueueOrderOneAtATime) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<QString> names;
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  std::latch finished(3);

  TtmThreadPool pool;
  pool.SetThreadName("Saver");
  pool.SetThreadPoolCount(1);
  pool.Start();
  for (int i = 0; i < 3; ++i) {
    pool.AddTask(
        [&](const QVariant& param) {
          const int now = ++running;
          int seen = maxRunning.load();
          // Raises the maximum without a lock. A failed exchange reloads seen, and the loop ends
          // once the stored value is at least as large as now, so a higher value from another
          // thread is not overwritten.
          while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
          }
          // Gives a second worker, if there were one, time to overlap and push the maximum to 2.
          std::this_thread::sleep_for(10ms);
          {
            std::lock_guard lock(mutex);
            order.push_back(param.toInt());
            names.push_back(tmplatform::CurrentThreadName());
          }
          --running;
          // Comes last, because the test reads the containers without the mutex once the latch is
          // open.
          finished.count_down();
        },
        i);
  }
  finished.wait();

  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(maxRunning.load(), 1);
  EXPECT_EQ(names, (std::vector<QString>{"Saver - 1", "Saver - 1", "Saver - 1"}));
}

TEST(ThreadPool, WorkersAreNamedAndRunSideBySide) {
  // Three tasks that can only finish together prove three workers.
  std::barrier together(3);
  std::mutex mutex;
  std::set<QString> names;
  std::latch finished(3);

  TtmThreadPool pool;
  pool.SetThreadPoolCount(3);
  pool.Start();
  for (int i = 0; i < 3; ++i) {
    pool.AddTask(
        [&](const QVariant&) {
          // Each task waits here for the other two, so with fewer than three workers the test
          // would block instead of failing.
          together.arrive_and_wait();
          {
            std::lock_guard lock(mutex);
            names.insert(tmplatform::CurrentThreadName());
          }
          finished.count_down();
        },
        i);
  }
  finished.wait();
  // These are the names when SetThreadName is not called; the numbers start at 1.
  EXPECT_EQ(names, (std::set<QString>{"ThreadPool - 1", "ThreadPool - 2", "ThreadPool - 3"}));
}

TEST(ThreadPool, TerminateWaitsForTheRunningTaskAndClearsTheQueuedOnes) {
  std::atomic<bool> started{false};
  std::atomic<bool> longTaskDone{false};
  std::atomic<int> laterRuns{0};
  std::mutex mutex;
  std::vector<int> cleared;
  const auto clear = [&](const QVariant& param) {
    std::lock_guard lock(mutex);
    cleared.push_back(param.toInt());
  };

  TtmThreadPool pool;
  pool.SetThreadPoolCount(1);
  pool.Start();
  pool.AddTask(
      [&](const QVariant&) {
        started = true;
        std::this_thread::sleep_for(100ms);
        longTaskDone = true;
      },
      1, clear);
  // The worker must hold task 1 before the others are queued, or Terminate could find task 1 in
  // the queue and clear it too.
  ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
  pool.AddTask([&](const QVariant&) { ++laterRuns; }, 2, clear);
  pool.AddTask([&](const QVariant&) { ++laterRuns; }, 3, clear);
  pool.AddTask([&](const QVariant&) { ++laterRuns; }, 4);  // no clear routine

  pool.Terminate();
  EXPECT_TRUE(longTaskDone.load());
  EXPECT_EQ(laterRuns.load(), 0);
  // Task 1 has run, so its clear routine is not called; task 4 has none and is dropped without a
  // trace.
  EXPECT_EQ(cleared, (std::vector<int>{2, 3}));
  EXPECT_EQ(pool.TaskCount(), 0);

  // A second Terminate, and the one of the destructor, do nothing.
  pool.Terminate();
  EXPECT_EQ(cleared, (std::vector<int>{2, 3}));
}

TEST(ThreadPool, AFailingTaskDoesNotStopItsWorker) {
  std::latch finished(1);
  TtmThreadPool pool;
  pool.SetThreadPoolCount(1);
  pool.Start();
  pool.AddTask([](const QVariant&) { throw std::runtime_error("task failed"); }, 0);
  pool.AddTask([](const QVariant&) { throw 42; }, 0);
  // The pool has one worker, so this task is reached only if that worker got past both throws, the
  // second of which is not a std::exception.
  pool.AddTask([&](const QVariant&) { finished.count_down(); }, 0);
  // Polls with a limit, because waiting on the latch would block for good if the worker had died.
  EXPECT_TRUE(WaitUntil([&] { return finished.try_wait(); }));
}

TEST(ThreadPool, IsBusyLastsUntilTheLastTaskHasFinished) {
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  TtmThreadPool pool;
  pool.SetThreadPoolCount(1);
  EXPECT_FALSE(pool.IsBusy());
  pool.Start();
  pool.AddTask(
      [&](const QVariant&) {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
      },
      0);
  ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
  // The running task has left the queue and no longer counts, so IsBusy has to look at more than
  // TaskCount.
  EXPECT_EQ(pool.TaskCount(), 0);
  EXPECT_TRUE(pool.IsBusy());
  release = true;
  EXPECT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
}

TEST(ThreadPool, DestroyingAPoolThatNeverStartedClearsEveryTask) {
  std::atomic<int> runs{0};
  std::atomic<int> clears{0};
  {
    // The inner block destroys the pool before the counters are read.
    TtmThreadPool pool;
    for (int i = 0; i < 3; ++i) {
      pool.AddTask([&](const QVariant&) { ++runs; }, i, [&](const QVariant&) { ++clears; });
    }
    EXPECT_EQ(pool.TaskCount(), 3);
    // Queued tasks make the pool busy even though no worker has been started.
    EXPECT_TRUE(pool.IsBusy());
  }
  EXPECT_EQ(runs.load(), 0);
  EXPECT_EQ(clears.load(), 3);
}

TEST(ThreadPool, TasksMayBeAddedFromManyThreads) {
  std::atomic<int> runs{0};
  TtmThreadPool pool;
  pool.SetThreadPoolCount(2);
  pool.Start();
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) pool.AddTask([&](const QVariant&) { ++runs; }, i);
    });
  }
  // After the joins all 200 tasks (4 threads with 50 each) have been handed over, so the counter
  // can only rise to 200.
  for (auto& producer : producers) producer.join();
  EXPECT_TRUE(WaitUntil([&] { return runs.load() == 200; }));
  // The counter reaches 200 inside the last task, a moment before its worker is done with it, so
  // the idle state is waited for and not checked at once.
  EXPECT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
}

}  // namespace
