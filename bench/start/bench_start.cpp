// From process start to the first workbook window, as a process: the helper beside
// tallymar runs the program's entry under a prepared home (agreement accepted,
// file type registered, signed out, offscreen) and ends once the first window
// shows. Baseline: a bare Qt Widgets application showing one empty window.
// Target: under 1 s.

#include "tmBenchProgram.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void RunProcess(benchmark::State& AState, const QString& AProgram) {
  QTemporaryDir home;
  if (!home.isValid() || !tmbench::PrepareHome(home.path())) {
    AState.SkipWithError("cannot prepare the home");
    return;
  }
  const QProcessEnvironment env = tmbench::ProgramEnvironment(home.path());
  for (auto _ : AState) {
    if (!tmbench::RunProgram(AProgram, env)) {
      AState.SkipWithError("the program did not end normally");
      return;
    }
  }
}

void BM_BareApplication(benchmark::State& AState) {
  RunProcess(AState, QStringLiteral(TM_PROGRAM_DIR "/bench_bare_application"));
}
BENCHMARK(BM_BareApplication)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_StartToFirstWindow(benchmark::State& AState) {
  RunProcess(AState, QStringLiteral(TM_PROGRAM_DIR "/tallymar_firstwindow"));
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) { return tmbench::RunProcessBenchmarks(argc, argv); }
