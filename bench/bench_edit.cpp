// One committed edit of the sheet model as the view models make it: a bracket around
// one changed figure (the daily hire of the built-in sample sheet), calculated at the
// commit and handed on to the tool models. Beside it, in the same run, the sample
// sheet's recalculation alone and the same edit with no tool model attached, so the
// cost of the copies and of feeding the ten tools reads off the differences.

#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"
#include "model/tmSheetModel.h"
#include "tmSheetModelRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kVersion = 3151;

// Changes the daily hire between two figures, so that every commit is a real change.
bool CommitEdit(TtmSheetModel& AModel, double ADaily) {
  if (!AModel.BeginUpdate()) return false;
  TtmrResultSectionData result = AModel.ResultSectionData();
  result.Hire.Daily = ADaily;
  const bool edited = AModel.SetResultSectionData(result);
  const bool calculated = AModel.CalculateData();
  return AModel.EndUpdate(true) && edited && calculated;
}

void RunEdits(benchmark::State& state, TtmSheetModel& AModel) {
  double daily = 1'000;
  if (!CommitEdit(AModel, daily) || AModel.ResultSectionData().Total.Profit == 0) {
    state.SkipWithError("the edit does not commit");
    return;
  }
  for (auto _ : state) {
    daily = daily == 1'000 ? 1'001 : 1'000;
    benchmark::DoNotOptimize(CommitEdit(AModel, daily));
  }
}

void BM_CommittedEdit_TenTools(benchmark::State& state) {
  tmtest::SheetModelRig rig;
  if (!rig.ApplySample(kVersion)) {
    state.SkipWithError("the sample sheet is not taken");
    return;
  }
  RunEdits(state, rig.Sheet);
}

void BM_CommittedEdit_NoTools(benchmark::State& state) {
  // The sheet model alone: without tools attached every feeding fails, but the copies
  // and the calculation are the same.
  tmtest::CalculatingSheetService service;
  TtmSheetModel sheet;
  sheet.SetService(&service);
  TtmrSheetData sample = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sample);
  sheet.SetApplyData(&sample, kVersion);
  double daily = 1'000;
  for (auto _ : state) {
    daily = daily == 1'000 ? 1'001 : 1'000;
    CommitEdit(sheet, daily);
    benchmark::DoNotOptimize(sheet.UpdateCount());
  }
}

void BM_Recalculate_SampleSheet(benchmark::State& state) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sheet);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TtmSheetCalculation_V3151::CalculateData(&sheet));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Recalculate_SampleSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommittedEdit_NoTools)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommittedEdit_TenTools)->Unit(benchmark::kMicrosecond);
