#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of named worker threads that take one-shot tasks from one shared
// first-in-first-out queue. With one worker the tasks of a pool run strictly in
// the order they were queued.

// The work of a task; it receives the task's parameter.
using TtmThreadTask = std::function<void(const QVariant&)>;

// One queued task. ClearTask may be empty; it is called with the parameter when
// the task is discarded without having run.
struct TtmrThreadTask {
  TtmThreadTask ThreadTask;
  QVariant Param;
  TtmThreadTask ClearTask;
};

// The shared queue. Its lock is also the monitor on which the workers wait.
class TtmTaskQueue {
 public:
  // Appends the task and wakes every waiting worker.
  void Enqueue(TtmrThreadTask task);
  // Takes the first task out; false when the queue is empty.
  bool Dequeue(TtmrThreadTask& task);
  // Wakes every waiting worker.
  void NotifyAll();
  // Takes out every queued task, first to last, and calls its clear task.
  // Errors raised by clear tasks are dropped.
  void Clear();
  int Count() const;

 private:
  friend class TtmThread;
  friend class TtmThreadPool;

  mutable std::mutex FMutex;
  std::condition_variable FCondition;
  std::deque<TtmrThreadTask> FList;
};

// One worker. It is created idle and started by its pool.
class TtmThread {
 public:
  TtmThread(TtmTaskQueue& queue, const QString& name);
  // Waits for the thread when it still runs.
  ~TtmThread();
  TtmThread(const TtmThread&) = delete;
  TtmThread& operator=(const TtmThread&) = delete;

  void Start();
  bool IsBusy() const { return FIsBusy.load(); }
  // Asks the worker to end once the task in hand (if any) is done.
  void AskToTerminate() { FIsTerminating.store(true); }
  // Waits until the worker has ended.
  void WaitFor();

 private:
  void Execute();

  TtmTaskQueue& FTaskQueue;
  QString FName;
  std::thread FThread;
  std::atomic<bool> FIsBusy{false};
  std::atomic<bool> FIsTerminating{false};
};

class TtmThreadPool : public QObject {
 public:
  explicit TtmThreadPool(QObject* owner = nullptr);
  // Terminates the pool first (see Terminate).
  ~TtmThreadPool() override;

  int ThreadPoolCount() const { return FThreadPoolCount; }
  void SetThreadPoolCount(int count) { FThreadPoolCount = count; }
  QString ThreadName() const { return FThreadName; }
  void SetThreadName(const QString& name) { FThreadName = name; }

  // Creates ThreadPoolCount workers named "<name> - <n>" (n from 1, the
  // name the system and debuggers show) and starts them. A pool is started once; later calls do nothing.
  void Start();
  // Queues a task; callable from any thread.
  void AddTask(const TtmThreadTask& task, const QVariant& param,
               const TtmThreadTask& clearTask = {});
  // True while a worker runs a task or tasks are queued.
  bool IsBusy() const;
  // The number of queued tasks, not counting the ones being run.
  int TaskCount() const;
  // Lets every worker finish the task in hand, waits for all of them, then
  // discards the queued tasks through their clear tasks. Acts once.
  void Terminate();
  bool IsTerminated() const { return FIsTerminated; }

 private:
  TtmTaskQueue FTaskQueue;
  std::vector<std::unique_ptr<TtmThread>> FThreadList;
  int FThreadPoolCount = 5;
  QString FThreadName = QStringLiteral("ThreadPool");
  bool FIsStarted = false;
  bool FIsTerminated = false;
};
