// Opening and saving a workbook of 150 sheets, as the program does it: open is the
// version check, the decryption and read of every row, and the calculation of every
// sheet; save is the replace-all write of every row into the existing encrypted file.
// "First" runs pay the derivation of the file's page key from the passphrase, as the
// first opening of a file in a session does; later openings reuse the derived key.
// Baseline: one keyed open and close of the file, with and without that derivation.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "model/calc/tmTestSheetOriginData.h"
#include "model/calc/tmWorkBookCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"

namespace {

constexpr auto kCalculation = TtmeServiceVersionType::tmeSvtVersion_V3151;
constexpr int kSheets = 150;

// The built-in sample sheet under a new UID (7 port calls, 3 cargoes, charge and
// expense lines), calculated.
TtmrWorkBookData SampleWorkBook() {
  TtmrSheetData sample = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sample);
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(0, 1);
  for (int i = 0; i < kSheets; ++i) {
    TtmrSheetData sheet = sample;
    sheet.Status = tmDataUtility::NewStatus();
    sheet.Voyage = QStringLiteral("Voyage %1").arg(i);
    workbook.SheetList.push_back(std::move(sheet));
  }
  TtmWorkBookCalculation::CalculateData(&workbook, kCalculation);
  return workbook;
}

struct TtmBenchFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("bench.tmd3"));
  TtmrWorkBookData workbook = SampleWorkBook();
  bool ok = TtmSQLDBManagement::SaveData(path, &workbook, 3218);
};

TtmBenchFile& File() {
  static TtmBenchFile file;
  return file;
}

void BM_KeyedOpenBaseline(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File();
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  for (auto _ : state) {
    if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
    TtmSQLConnection connection;
    TtmSQLDBManagement::PrepareConnection(&connection, 18, false, file.path);
    connection.Connect();
    connection.Disconnect();
  }
}
BENCHMARK_CAPTURE(BM_KeyedOpenBaseline, First, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyedOpenBaseline, Again, false)->Unit(benchmark::kMillisecond);

void BM_OpenWorkBook150(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File();
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  for (auto _ : state) {
    if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
    TtmrWorkBookData workbook;
    const int version = TtmSQLDBManagement::GetFileVersion(file.path);
    if (!TtmSQLDBManagement::LoadData(&workbook, file.path, version) ||
        workbook.SheetList.size() != std::size_t(kSheets) ||
        !TtmWorkBookCalculation::CalculateData(&workbook, kCalculation))
      return state.SkipWithError("the workbook did not open");
    benchmark::DoNotOptimize(workbook.ResultData);
  }
}
BENCHMARK_CAPTURE(BM_OpenWorkBook150, First, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWorkBook150, Again, false)->Unit(benchmark::kMillisecond);

void BM_SaveWorkBook150(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File();
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  for (auto _ : state) {
    if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
    if (!TtmSQLDBManagement::SaveData(file.path, &file.workbook, 3218))
      return state.SkipWithError("the workbook was not saved");
  }
}
BENCHMARK_CAPTURE(BM_SaveWorkBook150, First, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveWorkBook150, Again, false)->Unit(benchmark::kMillisecond);

}  // namespace
