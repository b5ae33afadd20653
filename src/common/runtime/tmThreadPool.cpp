#include "common/runtime/tmThreadPool.h"

#include "platform/tmThreadName.h"

#include <exception>

// --- TtmTaskQueue ---

void TtmTaskQueue::Enqueue(TtmrThreadTask task) {
  std::lock_guard lock(FMutex);
  FList.push_back(std::move(task));
  FCondition.notify_all();
}

bool TtmTaskQueue::Dequeue(TtmrThreadTask& task) {
  std::lock_guard lock(FMutex);
  if (FList.empty()) return false;
  task = std::move(FList.front());
  FList.pop_front();
  return true;
}

void TtmTaskQueue::NotifyAll() {
  std::lock_guard lock(FMutex);
  FCondition.notify_all();
}

void TtmTaskQueue::Clear() {
  // The clear tasks run outside the lock, so one that queues or counts tasks
  // cannot dead-lock; a task queued meanwhile is discarded in the same pass.
  TtmrThreadTask task;
  while (Dequeue(task)) {
    if (task.ClearTask) {
      try {
        task.ClearTask(task.Param);
      } catch (...) {
        // A failing clear task must not stop the others.
      }
    }
  }
}

int TtmTaskQueue::Count() const {
  std::lock_guard lock(FMutex);
  return static_cast<int>(FList.size());
}

// --- TtmThread ---

TtmThread::TtmThread(TtmTaskQueue& queue, const QString& name) : FTaskQueue(queue), FName(name) {}

TtmThread::~TtmThread() {
  AskToTerminate();
  FTaskQueue.NotifyAll();
  WaitFor();
}

void TtmThread::Start() {
  if (!FThread.joinable()) FThread = std::thread([this] { Execute(); });
}

void TtmThread::WaitFor() {
  if (FThread.joinable()) FThread.join();
}

void TtmThread::Execute() {
  tmplatform::SetCurrentThreadName(FName);
  while (!FIsTerminating.load()) {
    try {
      TtmrThreadTask task;
      bool taken = false;
      {
        // Testing for work and for termination and starting to wait happen
        // under the lock that AddTask and Terminate notify under, so no
        // wake-up is lost.
        std::unique_lock lock(FTaskQueue.FMutex);
        while (!FIsTerminating.load() && FTaskQueue.FList.empty()) {
          FTaskQueue.FCondition.wait(lock);
        }
        if (!FIsTerminating.load()) {
          task = std::move(FTaskQueue.FList.front());
          FTaskQueue.FList.pop_front();
          taken = true;
        }
        FIsBusy.store(taken);
      }
      if (taken) {
        try {
          if (task.ThreadTask) task.ThreadTask(task.Param);
        } catch (...) {
          // A failing task does not stop the worker; the next one runs.
        }
        FIsBusy.store(false);
      }
    } catch (...) {
      // Nothing in taking a task may end the worker either.
    }
  }
}

// --- TtmThreadPool ---

TtmThreadPool::TtmThreadPool(QObject* owner) : QObject(owner) {}

TtmThreadPool::~TtmThreadPool() {
  Terminate();
  // Free the workers from the last to the first.
  while (!FThreadList.empty()) FThreadList.pop_back();
}

void TtmThreadPool::Start() {
  if (FIsStarted || FIsTerminated) return;
  FIsStarted = true;
  for (int i = 1; i <= FThreadPoolCount; ++i) {
    FThreadList.push_back(
        std::make_unique<TtmThread>(FTaskQueue, QStringLiteral("%1 - %2").arg(FThreadName).arg(i)));
  }
  for (auto& thread : FThreadList) thread->Start();
}

void TtmThreadPool::AddTask(const TtmThreadTask& task, const QVariant& param,
                            const TtmThreadTask& clearTask) {
  FTaskQueue.Enqueue(TtmrThreadTask{task, param, clearTask});
}

bool TtmThreadPool::IsBusy() const {
  // A worker marks itself busy under the same lock under which it takes the
  // task out, so a task is always seen either queued or running.
  std::lock_guard lock(FTaskQueue.FMutex);
  for (const auto& thread : FThreadList) {
    if (thread->IsBusy()) return true;
  }
  return !FTaskQueue.FList.empty();
}

int TtmThreadPool::TaskCount() const { return FTaskQueue.Count(); }

void TtmThreadPool::Terminate() {
  if (FIsTerminated) return;
  FIsTerminated = true;
  for (auto& thread : FThreadList) thread->AskToTerminate();
  FTaskQueue.NotifyAll();
  for (auto& thread : FThreadList) thread->WaitFor();
  FTaskQueue.Clear();
}
