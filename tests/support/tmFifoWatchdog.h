#pragma once

// Runs a step that must not wait at a FIFO standing where a file is expected. A step
// that has not returned within its deadline counts as blocked: the watchdog then
// opens the FIFOs' writing ends, again and again, so that an open() or read() waiting
// there returns and the test fails instead of hanging; a step that still has not
// returned a while later (one that retries for ever) ends the test process with a
// message.

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tmtest {

// True when AStep returned within ADeadline; otherwise False, once the watchdog got
// it to return.
inline bool ReturnsAtOnce(const QStringList& AFifos, const std::function<void()>& AStep,
                          std::chrono::milliseconds ADeadline = std::chrono::seconds(10)) {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool blocked = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (finished.wait_for(lock, ADeadline, [&] { return done; })) return;
    blocked = true;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) {
      if (std::chrono::steady_clock::now() > giveUp) {
        std::fprintf(stderr, "A step still waits at a FIFO (%s) after every FIFO was opened: the test ends.\n",
                     qPrintable(AFifos.join(QStringLiteral(", "))));
        std::_Exit(3);
      }
      // A reader waiting in open() or read() meets a writer that leaves at once: it
      // reads the end of the file.
      for (const QString& fifo : AFifos) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    }
  });
  AStep();
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_all();
  watchdog.join();
  return !blocked;
}

}  // namespace tmtest
