#pragma once

// Paired measurement. Inside every iteration the subject and its baseline run one
// after the other, each timed on its own, their order alternating from iteration to
// iteration, so that both see the same state of the machine. The iteration's time is
// the subject's (register the benchmark with UseManualTime). Report adds three
// counters: "<baseline>_ms", the baseline's mean time; "x_<baseline>", the subject's
// total time divided by the baseline's: the ratio to read; and "x_<baseline>_cpu", the
// same ratio of the processor time both took, which a busy machine disturbs less (it
// leaves out the time spent waiting for a processor).

#include "tmBenchTimes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

namespace tmbench {

class TtmPairedTimer {
 public:
  TtmPairedTimer(benchmark::State& AState, std::string ABaseline)
      : FState(AState), FBaseline(std::move(ABaseline)) {}

  // Runs both once and sets the iteration's time; False (and nothing counted) when
  // either answers False.
  template <typename TSubject, typename TBaseline>
  bool Run(TSubject&& ASubject, TBaseline&& ABaseline) {
    TtmrTimes subject;
    TtmrTimes baseline;
    const bool ok = SubjectFirst() ? Time(ASubject, subject) && Time(ABaseline, baseline)
                                   : Time(ABaseline, baseline) && Time(ASubject, subject);
    if (ok) Add(subject, baseline);
    return ok;
  }

  // For times measured elsewhere (in another process): whether this iteration runs
  // the subject first, and the two measurements once both ran.
  bool SubjectFirst() const { return FRuns % 2 == 0; }
  void Add(const TtmrTimes& ASubject, const TtmrTimes& ABaseline) {
    ++FRuns;
    FSubject.Wall += ASubject.Wall;
    FSubject.Cpu += ASubject.Cpu;
    FBaselineSum.Wall += ABaseline.Wall;
    FBaselineSum.Cpu += ABaseline.Cpu;
    FState.SetIterationTime(ASubject.Wall);
  }

  void Report() {
    if (FRuns == 0 || FBaselineSum.Wall <= 0) return;
    FState.counters[FBaseline + "_ms"] = benchmark::Counter(FBaselineSum.Wall * 1e3 / double(FRuns));
    FState.counters["x_" + FBaseline] = benchmark::Counter(FSubject.Wall / FBaselineSum.Wall);
    if (FBaselineSum.Cpu > 0) {
      FState.counters["x_" + FBaseline + "_cpu"] = benchmark::Counter(FSubject.Cpu / FBaselineSum.Cpu);
    }
  }

 private:
  template <typename TStep>
  static bool Time(TStep& AStep, TtmrTimes& ATimes) {
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = AStep();
    ATimes.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ATimes.Cpu = ProcessCpuSeconds() - cpu;
    return ok;
  }

  benchmark::State& FState;
  std::string FBaseline;
  long FRuns = 0;
  TtmrTimes FSubject;
  TtmrTimes FBaselineSum;
};

}  // namespace tmbench
