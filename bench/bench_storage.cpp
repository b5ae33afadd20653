// Opening and saving a workbook as the program does it, for 1 to 500 sheets, each paired
// with the raw SQLCipher work on the same rows inside the same iteration (see
// tmBenchPairs.h: the counter x_raw is the program's time over the raw time). Open is the
// version check, the decryption and read of every row, and the calculation of every
// sheet; save is the replace-all write of every row of an existing encrypted workbook
// (a new file beside it under its key, flushed and renamed over it). The heap is set
// as the program sets it at its start.
// "First" runs pay the derivation of the file's page key from the passphrase, as the
// first opening of a file in a session does, on both sides of the pair; "Again" runs
// reuse the derived key, as later openings do.
//
// Raw baselines, for the ratio of the program's cost to the database's own: the same
// rows through the SQLCipher C API alone, with no conversion into records.
// - raw read: one keyed open of the file, the SELECT of every table prepared and stepped
//   and every column fetched by its stored type, close.
// - raw write: a new encrypted file beside the target (a copy of an empty one holding the
//   same tables under the same key), every row inserted with one prepared statement per
//   table in one transaction, the file flushed and renamed over the target: what any safe
//   save has to do at the least.
// Both open the file through the storage's connection (the cached page key, the same
// page cache), so that they differ from the program only in what lies above the C API.
// - ReplacementCopy: the copy of the whole target, which a save starts from where a
//   new file under the target's key cannot take the target's other content.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tmHeap.h"
#include "storage/file/tmSafeFile.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "storage/sqldb/v3100/tmSQLDBQueryGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "tmBenchPairs.h"
#include "tmBenchWorkbooks.h"

namespace {

using tmSQLDBTables_V3100::TtmeTableNameType;

const bool kHeapAsInTheProgram = (tmHeap::KeepFreedMemoryForReuse(), true);

using tmbench::kFileVersion;
constexpr int kSubVersion = tmSQLDBTables_V3100::kSubVersion3210;

// One stored value as SQLite hands it out.
struct TtmRawValue {
  int Type = SQLITE_NULL;
  sqlite3_int64 Integer = 0;
  double Float = 0;
  std::string Bytes;
};

// The rows of one table of the workbook group, as the file holds them.
struct TtmRawTable {
  TtmeTableNameType Table{};
  QByteArray Select;
  QByteArray Insert;
  std::vector<std::vector<TtmRawValue>> Rows;
};

std::vector<TtmeTableNameType> WorkBookTables() {
  std::vector<TtmeTableNameType> tables;
  TtmeTableNameType first{}, last{};
  tmSQLDBTables_V3100::GroupRange(tmSQLDBTables_V3100::kGroupWorkBook, first, last);
  for (int t = int(first); t <= int(last); ++t) tables.push_back(TtmeTableNameType(t));
  return tables;
}

bool OpenKeyed(TtmSQLConnection& AConnection, const QString& APath, bool ACreate) {
  if (!TtmSQLDBManagement::PrepareConnection(&AConnection, 18, ACreate, APath)) return false;
  try {
    AConnection.Connect();
    return true;
  } catch (const TtmSQLException&) {
    return false;
  }
}

// Reads every row of every table of the group once, as the raw write baseline binds them.
bool CaptureRows(const QString& APath, std::vector<TtmRawTable>& ATables) {
  TtmSQLConnection connection;
  if (!OpenKeyed(connection, APath, false)) return false;
  sqlite3* db = connection.Handle();
  for (TtmeTableNameType table : WorkBookTables()) {
    TtmRawTable raw;
    raw.Table = table;
    raw.Select = TtmSQLDBQueryGeneration_V3100::GetSelectTableQuery(table, kSubVersion).toUtf8();
    raw.Insert = TtmSQLDBQueryGeneration_V3100::GetInsertRecordQuery(table, kSubVersion).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, raw.Select.constData(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<TtmRawValue> row(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        TtmRawValue& v = row[std::size_t(c)];
        v.Type = sqlite3_column_type(stmt, c);
        if (v.Type == SQLITE_INTEGER) v.Integer = sqlite3_column_int64(stmt, c);
        if (v.Type == SQLITE_FLOAT) v.Float = sqlite3_column_double(stmt, c);
        if (v.Type == SQLITE_TEXT || v.Type == SQLITE_BLOB)
          v.Bytes.assign(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                         std::size_t(sqlite3_column_bytes(stmt, c)));
      }
      raw.Rows.push_back(std::move(row));
    }
    // The INSERT names the columns in the SELECT's order: rows bind by position.
    sqlite3_stmt* insert = nullptr;
    bool same = sqlite3_prepare_v2(db, raw.Insert.constData(), -1, &insert, nullptr) == SQLITE_OK &&
                sqlite3_bind_parameter_count(insert) == columns;
    for (int c = 0; same && c < columns; ++c)
      same = QByteArray(sqlite3_bind_parameter_name(insert, c + 1)) ==
             QByteArray(":") + sqlite3_column_name(stmt, c);
    sqlite3_finalize(insert);
    sqlite3_finalize(stmt);
    if (!same) return false;
    ATables.push_back(std::move(raw));
  }
  connection.Disconnect();
  return true;
}

struct TtmBenchFile;
bool MakeTemplate(const TtmBenchFile& AFile);

struct TtmBenchFile {
  explicit TtmBenchFile(int ASheets) : workbook(tmbench::SampleWorkBook(ASheets)) {
    ok = TtmSQLDBManagement::SaveData(path, &workbook, kFileVersion) && CaptureRows(path, rows) &&
         MakeTemplate(*this);
  }
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("bench.tmd3"));
  QString rawPath = dir.filePath(QStringLiteral("raw.tmd3"));
  QString templatePath = dir.filePath(QStringLiteral("template.tmd3"));
  TtmrWorkBookData workbook;
  std::vector<TtmRawTable> rows;
  bool ok = false;
};

TtmBenchFile& File(int ASheets) {
  static std::map<int, std::unique_ptr<TtmBenchFile>> files;
  auto& file = files[ASheets];
  if (!file) file = std::make_unique<TtmBenchFile>(ASheets);
  return *file;
}

void SheetCounts(benchmark::internal::Benchmark* ABenchmark) {
  for (int sheets : {1, 10, 50, 150, 500}) ABenchmark->Arg(sheets);
  ABenchmark->Unit(benchmark::kMillisecond);
}

void PairedRuns(benchmark::internal::Benchmark* ABenchmark) {
  ABenchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

void Report(benchmark::State& AState, const TtmBenchFile& AFile) {
  AState.counters["sheets"] = double(AFile.workbook.SheetList.size());
  AState.counters["per_sheet"] = benchmark::Counter(
      double(AFile.workbook.SheetList.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_KeyedOpenBaseline(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File(150);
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

// One raw read of every row of the file.
bool RawRead(const TtmBenchFile& AFile) {
  TtmSQLConnection connection;
  if (!OpenKeyed(connection, AFile.path, false)) return false;
  sqlite3* db = connection.Handle();
  std::int64_t sum = 0;
  for (const TtmRawTable& table : AFile.rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, table.Select.constData(), -1, &stmt, nullptr) != SQLITE_OK)
      return false;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
          case SQLITE_FLOAT: sum += std::int64_t(sqlite3_column_double(stmt, c)); break;
          case SQLITE_TEXT:
          case SQLITE_BLOB:
            benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
            sum += sqlite3_column_bytes(stmt, c);
            break;
          default: break;
        }
      }
    }
    sqlite3_finalize(stmt);
  }
  connection.Disconnect();
  benchmark::DoNotOptimize(sum);
  return true;
}

void BM_OpenWorkBook(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File(int(state.range(0)));
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  tmbench::TtmPairedTimer pair(state, "raw");
  for (auto _ : state) {
    // The workbook opened is freed outside the measurement, as the program keeps it.
    TtmrWorkBookData opened;
    const bool ok = pair.Run(
        [&] {
          if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
          return tmbench::StorageOpen(file.path, file.workbook.SheetList.size(), opened);
        },
        [&] {
          if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
          return RawRead(file);
        });
    if (!ok) return state.SkipWithError("the workbook did not open");
  }
  pair.Report();
  Report(state, file);
}
BENCHMARK_CAPTURE(BM_OpenWorkBook, First, true)->Arg(150)->Apply(PairedRuns);
BENCHMARK_CAPTURE(BM_OpenWorkBook, Again, false)->Apply(SheetCounts)->Apply(PairedRuns);

bool BindRow(sqlite3_stmt* AStatement, const std::vector<TtmRawValue>& ARow) {
  for (std::size_t c = 0; c < ARow.size(); ++c) {
    const TtmRawValue& v = ARow[c];
    const int i = int(c) + 1;
    int rc = SQLITE_OK;
    switch (v.Type) {
      case SQLITE_INTEGER: rc = sqlite3_bind_int64(AStatement, i, v.Integer); break;
      case SQLITE_FLOAT: rc = sqlite3_bind_double(AStatement, i, v.Float); break;
      case SQLITE_TEXT:
        rc = sqlite3_bind_text(AStatement, i, v.Bytes.data(), int(v.Bytes.size()), SQLITE_STATIC);
        break;
      case SQLITE_BLOB:
        rc = sqlite3_bind_blob(AStatement, i, v.Bytes.data(), int(v.Bytes.size()), SQLITE_STATIC);
        break;
      default: rc = sqlite3_bind_null(AStatement, i); break;
    }
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

// An empty encrypted database holding the group's tables, made once per file: each raw
// write starts from a copy of it, so that it pays no new key derivation (a new file gets a
// new salt and so a new key) and no schema step, only the rows.
bool MakeTemplate(const TtmBenchFile& AFile) {
  QFile::remove(AFile.templatePath);
  QFile empty(AFile.templatePath);
  if (!empty.open(QIODevice::WriteOnly)) return false;
  empty.close();
  TtmSQLConnection connection;
  if (!OpenKeyed(connection, AFile.templatePath, true)) return false;
  QString create;
  for (const TtmRawTable& table : AFile.rows)
    create += TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(table.Table, kSubVersion) +
              QLatin1Char('\n');
  const bool ok =
      sqlite3_exec(connection.Handle(), create.toUtf8().constData(), nullptr, nullptr, nullptr) ==
      SQLITE_OK;
  connection.Disconnect();
  return ok;
}

bool RawWrite(const TtmBenchFile& AFile) {
  TtmReplacement replacement;
  if (!replacement.Begin(AFile.rawPath, false)) return false;
  QFile::remove(replacement.TempPath());
  if (!QFile::copy(AFile.templatePath, replacement.TempPath())) return false;
  {
    TtmSQLConnection connection;
    connection.SetIsDeferredSync(true);
    if (!OpenKeyed(connection, replacement.TempPath(), false)) return false;
    sqlite3* db = connection.Handle();
    if (sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const TtmRawTable& table : AFile.rows) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, table.Insert.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
      bool ok = true;
      for (const auto& row : table.Rows) {
        ok = BindRow(stmt, row) && sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        if (!ok) break;
      }
      sqlite3_finalize(stmt);
      if (!ok) return false;
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    connection.Disconnect();
  }
  return replacement.Commit();
}

void BM_SaveWorkBook(benchmark::State& state, bool AFirst) {
  TtmBenchFile& file = File(int(state.range(0)));
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  tmbench::TtmPairedTimer pair(state, "raw");
  for (auto _ : state) {
    const bool ok = pair.Run(
        [&] {
          if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
          return TtmSQLDBManagement::SaveData(file.path, &file.workbook, kFileVersion);
        },
        [&] {
          if (AFirst) TtmSQLConnection::ForgetDerivedKeys();
          return RawWrite(file);
        });
    if (!ok) return state.SkipWithError("the workbook was not saved");
  }
  pair.Report();
  Report(state, file);
}
BENCHMARK_CAPTURE(BM_SaveWorkBook, First, true)->Arg(150)->Apply(PairedRuns);
BENCHMARK_CAPTURE(BM_SaveWorkBook, Again, false)->Apply(SheetCounts)->Apply(PairedRuns);

void BM_ReplacementCopy(benchmark::State& state) {
  TtmBenchFile& file = File(int(state.range(0)));
  if (!file.ok) return state.SkipWithError("the workbook was not saved");
  for (auto _ : state) {
    TtmReplacement replacement;
    if (!replacement.Begin(file.path, true)) return state.SkipWithError("no copy");
  }
  Report(state, file);
}
BENCHMARK(BM_ReplacementCopy)->Apply(SheetCounts);

}  // namespace
