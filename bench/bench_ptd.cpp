// Loading the generated port table (about 3,600 records): decipher, inflate,
// read, build the look-up lists and the sorted display list. Target: under
// 100 ms per load. The second benchmark is the sorted-list rebuild alone, the
// part a change of the country-name setting repeats.

#include "online/ptd/mvPTDFile.h"

#include <benchmark/benchmark.h>

static void BM_LoadGeneratedPortTable(benchmark::State& state) {
  TmvPTDFile file;
  for (auto _ : state) {
    const bool loaded = file.LoadFromFile(QStringLiteral(TM_PORTS_PTD), false);
    if (!loaded) state.SkipWithError("the generated port table does not load");
    benchmark::DoNotOptimize(file.PortCount());
  }
  state.counters["records"] = file.RecordCount();
}
BENCHMARK(BM_LoadGeneratedPortTable)->Unit(benchmark::kMillisecond);

static void BM_RebuildSortedPortList(benchmark::State& state) {
  TmvPTDFile file;
  if (!file.LoadFromFile(QStringLiteral(TM_PORTS_PTD), false)) {
    state.SkipWithError("the generated port table does not load");
    return;
  }
  bool full = false;
  for (auto _ : state) {
    full = !full;
    file.SetShowFullCountryName(full);
    benchmark::DoNotOptimize(file.SortedPortList().size());
  }
}
BENCHMARK(BM_RebuildSortedPortList)->Unit(benchmark::kMillisecond);
