#pragma once

// One measurement as the benchmarks take it: the elapsed time and the processor time
// of the process, in seconds. The processor time leaves out the time spent waiting
// for a processor, which a busy machine adds to the elapsed time.

#include <ctime>

namespace tmbench {

struct TtmrTimes {
  double Wall = 0;
  double Cpu = 0;
};

inline double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace tmbench
