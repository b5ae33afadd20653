// The geography of a distance recalculation: the length of a 20-leg route of about
// 12,000 NM and its part inside the ECAs of the polygon files the build writes.
// Targets: the ECA part under 25 ms, the length under 1 ms.

#include "common/types/tmmvType.h"
#include "online/geo/mvGlobeCalcUtil.h"
#include "online/geo/mvPGNFile.h"
#include "online/geo/tmPGN.h"

#include <benchmark/benchmark.h>

namespace {

// Gulf of Mexico, Florida, the US East Coast, across to the Channel, the North Sea and
// the Baltic and back, Gibraltar, the Caribbean and Panama.
TmvWayPoints Route() {
  const double points[][2] = {
      {29.3, -94.7}, {24.4, -83.5}, {25.5, -79.9}, {32.0, -78.0}, {40.3, -73.5}, {49.5, -10.0},
      {50.0, -2.0},  {51.8, 3.5},   {57.8, 8.5},   {57.9, 11.0},  {55.3, 14.0},  {59.5, 23.0},
      {55.3, 14.0},  {57.9, 11.0},  {57.8, 8.5},   {50.0, -2.0},  {36.0, -6.0},  {36.5, -30.0},
      {18.5, -66.0}, {12.0, -72.0}, {9.4, -79.9}};
  TmvWayPoints route;
  for (const auto& p : points) {
    _WAYPOINT w;
    w.Latitude = p[0];
    w.Longitude = p[1];
    route.push_back(w);
  }
  return route;
}

void BM_RouteLength(benchmark::State& state) {
  const TmvWayPoints route = Route();
  double length = 0;
  for (auto _ : state) {
    length = mvGlobeCalcUtil::CalcWayPointsDistance(route, false, 0, 2);
    benchmark::DoNotOptimize(length);
  }
  state.counters["legs"] = double(route.size() - 1);
  state.counters["NM"] = length;
}
BENCHMARK(BM_RouteLength)->Unit(benchmark::kMicrosecond);

void BM_ECAPart(benchmark::State& state) {
  TmvPGNFile file;
  TtmPGN pgn;
  pgn.SetECAPGN(&file);
  if (!pgn.CreatePGNData(TM_PROGRAM_DIR)) {
    state.SkipWithError("the ECA polygon files are missing");
    return;
  }
  const auto& list = *static_cast<const TtmECAPolygons*>(pgn.GetECAList(TtmrECA{true, false, false}));
  const TmvWayPoints route = Route();
  double eca = 0;
  for (auto _ : state) {
    eca = mvGlobeCalcUtil::CalcWayPointsECADistance(route, list, {}, 0, false);
    benchmark::DoNotOptimize(eca);
  }
  state.counters["ECA NM"] = eca;
  state.counters["polygons"] = double(list.Items.size());
}
BENCHMARK(BM_ECAPart)->Unit(benchmark::kMillisecond);

}  // namespace
