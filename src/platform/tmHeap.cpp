/*
 * Sets two malloc thresholds by hand, which also switches off glibc's own adjustment of them at
 * run time.
 */
#include "platform/tmHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tmHeap {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  constexpr int kKeptFreeBytes = 64 * 1024 * 1024;
  constexpr int kLargestHeapBlock = 16 * 1024 * 1024;
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
#endif
}

}  // namespace tmHeap
