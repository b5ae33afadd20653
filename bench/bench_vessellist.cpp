// The vessel-list cache of a large list: 2,000 vessels written (XML, zlib level 9,
// RC4, owner-only side file renamed over the old one) and read back (decipher,
// inflate, parse, one record per vessel). Target: under 1 s each in a release build.

#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVessels = 2000;

void FillList(TmvVLS& AList) {
  for (int i = 0; i < kVessels; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i + 1);
    vessel.MV = QStringLiteral("Vessel %1").arg(i + 1);
    vessel.TreeListName = QStringLiteral("Folder %1").arg(i % 40);
    vessel.DWT = 30000 + i * 17.5;
    AList.AddVessel(vessel);
  }
}

}  // namespace

static void BM_WriteVesselCache(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.vl1"));
  TmvVLS list;
  FillList(list);
  for (auto _ : state) {
    if (!list.SaveToVesselFileToLocal(path)) state.SkipWithError("the cache is not written");
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WriteVesselCache)->Unit(benchmark::kMillisecond);

static void BM_ReadVesselCache(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.vl1"));
  {
    TmvVLS list;
    FillList(list);
    if (!list.SaveToVesselFileToLocal(path)) {
      state.SkipWithError("the cache is not written");
      return;
    }
  }
  TmvVLS list;
  for (auto _ : state) {
    if (!list.LoadFromVesselFile(path) || list.VesselCount() != kVessels)
      state.SkipWithError("the cache is not read back");
  }
}
BENCHMARK(BM_ReadVesselCache)->Unit(benchmark::kMillisecond);
