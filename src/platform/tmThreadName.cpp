/*
 * Keeps the whole name in a thread-local text and gives the system its own copy, shortened on
 * Linux and macOS.
 */
#include "tmThreadName.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace tmplatform {

namespace {
thread_local QString tCurrentName;
}  // namespace

void SetCurrentThreadName(const QString& name) {
  tCurrentName = name;
#if defined(Q_OS_WIN)
  SetThreadDescription(GetCurrentThread(), reinterpret_cast<PCWSTR>(name.utf16()));
#elif defined(Q_OS_LINUX)
  // The kernel keeps at most 15 bytes and a terminating zero.
  QString cut = name;
  while (cut.toUtf8().size() > 15) cut.chop(1);
  // Cutting by characters while measuring UTF-8 bytes turns ten "é" (20 bytes) into seven (14
  // bytes).
  pthread_setname_np(pthread_self(), cut.toUtf8().constData());
#elif defined(Q_OS_MACOS)
  pthread_setname_np(name.toUtf8().left(63).constData());
#endif
}

QString CurrentThreadName() { return tCurrentName; }

}  // namespace tmplatform
