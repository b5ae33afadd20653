/*
 * Checks that a thread's name is kept whole for the program while the system gets a shortened one,
 * and that it belongs to the thread that set it.
 */
#include "platform/tmThreadName.h"

#include <gtest/gtest.h>

#include <thread>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {

TEST(ThreadName, TheWholeNameIsKeptAndTheSystemGetsWhatFits) {
  QString kept;
  QString system;
  std::thread worker([&] {
    tmplatform::SetCurrentThreadName("OpenWorkBookService Save Thread - 1");
    kept = tmplatform::CurrentThreadName();
#ifdef Q_OS_LINUX
    char buffer[64] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    system = QString::fromUtf8(buffer);
#endif
  });
  // Joining first ends the worker's writes to kept and system, which it holds by reference.
  worker.join();
  EXPECT_EQ(kept, "OpenWorkBookService Save Thread - 1");
#ifdef Q_OS_LINUX
  EXPECT_EQ(system, "OpenWorkBookSer");  // the first 15 bytes
#endif
  // Another thread has no name of ours.
  EXPECT_EQ(tmplatform::CurrentThreadName(), "");
}

}  // namespace
