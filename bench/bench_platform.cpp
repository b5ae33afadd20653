#include "platform/tmRegistry.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

// One-call registry reads create an accessor, open a key, read and close: the
// pattern every option read at start-up follows.
static void BM_RegistryOpenReadClose(benchmark::State& state) {
  QTemporaryDir home;
  qputenv("TALLYMAR_HOME", home.path().toLocal8Bit());
  {
    tmplatform::TmvRegistry reg;
    reg.OpenKey("Software\\Mavrel\\Tallymar\\Option", true);
    for (int i = 0; i < 50; ++i) reg.WriteInteger(QString("Value%1").arg(i), i);
  }
  for (auto _ : state) {
    tmplatform::TmvRegistry reg;
    reg.OpenKeyReadOnly("Software\\Mavrel\\Tallymar\\Option");
    benchmark::DoNotOptimize(reg.ReadInteger("Value25"));
  }
}
BENCHMARK(BM_RegistryOpenReadClose);
