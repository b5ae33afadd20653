#include "model/tmDataUtility.h"

#include <benchmark/benchmark.h>

// A sheet at the limits the catalogue announces: 20 cargo lines, 21 port calls with
// five charge items each, a route text of a typical size.
static TtmrSheetData FullSheet() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.CargoSectionData.List = TtmCargoSectionDataUtility::NewItemList(20);
  sheet.PortSectionData.List = TtmPortSectionDataUtility::NewItemList(21);
  for (auto& port : sheet.PortSectionData.List) {
    port.PortChargeData.List = TtmItemListUtility::NewItemList(5);
  }
  sheet.PortSectionData.Distance->SetText(QString(20000, u'x'));
  return sheet;
}

// The calculations and the undo storage copy whole sheets; a copy must stay cheap.
static void BM_SheetDeepCopy(benchmark::State& state) {
  const TtmrSheetData sheet = FullSheet();
  for (auto _ : state) {
    TtmrSheetData copy = TtmSheetDataUtility::NewData(sheet);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SheetDeepCopy);

// Baseline: a new empty sheet (fourteen fresh UIDs).
static void BM_SheetNew(benchmark::State& state) {
  for (auto _ : state) {
    TtmrSheetData sheet = TtmSheetDataUtility::NewData();
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_SheetNew);
