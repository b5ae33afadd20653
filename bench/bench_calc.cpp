// A full sheet recalculation, as it runs after every committed edit: the built-in
// sample sheet, and a sheet at the limits of the sheet view (22 port lines, 20 cargo
// lines, every fuel grade burnt and bought).

#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"

#include <benchmark/benchmark.h>

namespace {

// Starts from an empty sheet and lets Case1 fill it in. LimitSheet() builds on the same result, so
// both benchmark sheets share their base data.
TtmrSheetData SampleSheet() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sheet);
  return sheet;
}

// Stretches the sample sheet instead of building one from nothing, so whatever is not overwritten
// here keeps its sample value. It relies on the sample having at least one cargo line and seven
// port rows, because rows 0, 1, 3 and 6 are reused.
TtmrSheetData LimitSheet() {
  TtmrSheetData sheet = SampleSheet();
  auto& cargoes = sheet.CargoSectionData.List;
  // Lines added up to 20 are copies of the first cargo. The loop then gives every line its own
  // figures: quantities run from 5,000 to 9,750 and freights from 20 to 39.
  cargoes.resize(20, cargoes[0]);
  for (std::size_t i = 0; i < cargoes.size(); ++i) {
    auto& cargo = cargoes[i];
    cargo.Quantity.Value = 5'000 + 250.0 * double(i);
    cargo.Freight = 20 + double(i);
    cargo.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
    cargo.LinerTermData.LumpSum.IsLumpSum = i % 3 == 0;
    cargo.LinerTermData.LumpSum.Value = 10'000;
  }

  // 21 calls and a closing margin row; calls alternate loading and discharging after a
  // ballast start, every third lies in an ECA and every fourth bunkers all grades.
  auto& calls = sheet.PortSectionData.List;
  // The template rows are copied by value before the list is cut to its first row; references into
  // the list would not survive that.
  const TtmrPortItemData loading = calls[1];
  const TtmrPortItemData discharging = calls[3];
  TtmrPortItemData margin = calls[6];
  margin.Duration.Total.Sea = 2;
  margin.Duration.Total.Idle = 1;
  margin.Duration.Total.Work = 1;
  calls.resize(1);
  // Odd rows are loading calls and even rows discharging calls, ten of each. With the kept start
  // row that makes 21, and the margin row pushed last makes 22.
  for (int i = 1; i < 21; ++i) {
    TtmrPortItemData call = i % 2 != 0 ? loading : discharging;
    call.Port.Name = QStringLiteral("Port %1").arg(i);
    call.Distance.Total.Modify = 800 + 40.0 * i;
    // The ECA distance stays below the total: row 3 has 200 of 920, row 18 has 200 of 1,520.
    call.Distance.ECA.Modify = i % 3 == 0 ? 200 : 0;
    call.IsECA = i % 3 == 0;
    call.Weather = 0.05;
    call.Modify.IsLayTimeData = true;
    call.LayTimeData.LayTimeCalculator.Rate.Charter.Rate = 8'000;
    call.LayTimeData.LayTimeCalculator.Rate.Actual.Rate = 7'000;
    call.LayTimeData.LayTimeCalculator.LayTimeMoney.IsApply = true;
    // Rows 4, 8, 12, 16 and 20 bunker; the other rows keep the supply of their template.
    if (i % 4 == 0) {
      call.Supply.FuelOil = {300, 600, 0};
      call.Supply.DieselOil = {100, 900, 0};
      call.Supply.LSFuelOil = {150, 650, 0};
      call.Supply.LSDieselOil = {50, 950, 0};
    }
    calls.push_back(call);
  }
  calls.push_back(margin);

  auto& start = sheet.BunkerPriceSectionData.Start;
  start.FuelOil.Quantity = 1'500;
  start.DieselOil.Quantity = 400;
  start.LSFuelOil.Quantity = 300;
  start.LSDieselOil.Quantity = 100;
  sheet.OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum = false;
  sheet.OperationExpenseSectionData.BrokerageData.LumpSum.IsLumpSum = false;
  return sheet;
}

using TCalculate = bool (*)(TtmrSheetData*);

// The sheet is taken by value because the calculation writes its results into it. The untimed
// first call proves that the sheet calculates and yields a positive duration, so a calculation
// that gives up early is reported as an error instead of a fast time. The timed loop therefore
// always recalculates an already calculated sheet.
void BM_Recalculate(benchmark::State& state, TCalculate ACalculate, TtmrSheetData ASheet) {
  if (!ACalculate(&ASheet) || ASheet.PortSectionData.Total.Duration.Total.Total <= 0) {
    state.SkipWithError("the sheet does not calculate");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ACalculate(&ASheet));
    benchmark::ClobberMemory();
  }
}

}  // namespace

// The captured arguments are evaluated at each call of the benchmark function, so every run gets a
// newly built sheet, outside the timed loop.
BENCHMARK_CAPTURE(BM_Recalculate, SampleSheet_V3151, &TtmSheetCalculation_V3151::CalculateData,
                  SampleSheet())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Recalculate, SampleSheet_V3000, &TtmSheetCalculation_V3000::CalculateData,
                  SampleSheet())
    ->Unit(benchmark::kMicrosecond);
// Same function and unit as the sample pair, so the ratio to it shows how the time grows with the
// number of lines.
BENCHMARK_CAPTURE(BM_Recalculate, LimitSheet_V3151, &TtmSheetCalculation_V3151::CalculateData,
                  LimitSheet())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Recalculate, LimitSheet_V3000, &TtmSheetCalculation_V3000::CalculateData,
                  LimitSheet())
    ->Unit(benchmark::kMicrosecond);
