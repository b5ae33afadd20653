#pragma once

// Paired measurement. Inside every iteration the subject and its baseline run one
// after the other, each timed on its own, their order alternating from iteration to
// iteration, so that both see the same state of the machine. The iteration's time is
// the subject's (register the benchmark with UseManualTime). Report adds two
// counters: "<baseline>_ms", the baseline's mean time, and "x_<baseline>", the
// subject's total time divided by the baseline's: the ratio to read.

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
    double subject = 0;
    double baseline = 0;
    const bool ok = SubjectFirst() ? Time(ASubject, subject) && Time(ABaseline, baseline)
                                   : Time(ABaseline, baseline) && Time(ASubject, subject);
    if (ok) Add(subject, baseline);
    return ok;
  }

  // For times measured elsewhere (in another process): whether this iteration runs
  // the subject first, and the two times in seconds once both ran.
  bool SubjectFirst() const { return FRuns % 2 == 0; }
  void Add(double ASubject, double ABaseline) {
    ++FRuns;
    FSubjectSum += ASubject;
    FBaselineSum += ABaseline;
    FState.SetIterationTime(ASubject);
  }

  void Report() {
    if (FRuns == 0 || FBaselineSum <= 0) return;
    FState.counters[FBaseline + "_ms"] = benchmark::Counter(FBaselineSum * 1e3 / FRuns);
    FState.counters["x_" + FBaseline] = benchmark::Counter(FSubjectSum / FBaselineSum);
  }

 private:
  template <typename TStep>
  static bool Time(TStep& AStep, double& ASeconds) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = AStep();
    ASeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok;
  }

  benchmark::State& FState;
  std::string FBaseline;
  long FRuns = 0;
  double FSubjectSum = 0;
  double FBaselineSum = 0;
};

}  // namespace tmbench
