/*
 * Measures how far memory use rises while a callable runs. With the sanitizer hooks present, they
 * keep a running byte balance and its highest value in shared atomics, which count only while a
 * flag is set. Otherwise the kernel's resident-size figures from /proc are compared before and
 * after. Since the counters are process-wide, two measurements must not overlap.
 */
#include "tmHeapPeak.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstddef>

// The sanitizer runtime's allocation hooks; absent (null) in a build without it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*))
    __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));
}

namespace tmtest {

namespace {

std::atomic<bool> gCounting{false};
std::atomic<qint64> gCurrent{0};
std::atomic<qint64> gPeak{0};

// A failed exchange reloads peak, so the loop ends once this thread's value is stored or another
// thread has recorded one at least as high.
void OnAllocate(const volatile void*, std::size_t ASize) {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  const qint64 now = gCurrent.fetch_add(qint64(ASize)) + qint64(ASize);
  qint64 peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}

// Releasing a block older than the measurement takes the balance below zero: 100 bytes freed, then
// 60 allocated, gives -40 and leaves the peak at 0.
void OnRelease(const volatile void* APointer) {
  if (!gCounting.load(std::memory_order_relaxed) || !APointer) return;
  gCurrent.fetch_sub(qint64(__sanitizer_get_allocated_size(APointer)));
}

bool HooksInstalled() {
  // The weak symbols are tested before the call, and the static makes the installation happen
  // once; a second one could count each block twice.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                __sanitizer_get_allocated_size &&
                                __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnRelease) != 0;
  return installed;
}

// "VmHWM:  12345 kB" of /proc/self/status, in bytes; -1 when it cannot be read.
qint64 PeakResident() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmHWM:")) continue;
    // For "VmHWM:  12345 kB" the first field left is 12345, giving 12641280 bytes.
    return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return -1;
}

qint64 Resident() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

}  // namespace

qint64 PeakHeapDuring(const std::function<void()>& ACall) {
  if (HooksInstalled()) {
    gCurrent = 0;
    gPeak = 0;
    gCounting = true;
    ACall();
    gCounting = false;
    return gPeak.load();
  }
  // Writing 5 to clear_refs resets the peak resident size of the process.
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  const qint64 before = Resident();
  if (before < 0 || !reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) return -1;
  reset.close();
  ACall();
  const qint64 peak = PeakResident();
  return peak < 0 ? -1 : std::max<qint64>(0, peak - before);
}

}  // namespace tmtest
