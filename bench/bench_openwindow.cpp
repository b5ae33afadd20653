// From a workbook file to its painted workbook window, as the user waits for it: each
// measurement runs in a fresh program process (tallymar_openprobe, beside tallymar),
// once the program has shown its start-up window, so every opening meets the heap,
// caches and derived keys of a program that has just started.
//   BM_FileToWindow/First|Again/N  the program's open of an N-sheet workbook (the
//       built-in sample sheet N times) into a new window, until the window has painted
//       and its first-show steps have run. Paired with the storage's open of the same
//       file in another fresh process inside the same iteration: counter x_storage.
//       "First" derives the file's page key inside both measurements, "Again" before.
//   BM_FileToWindowGrowth  the 500-sheet open paired with the 150-sheet one: counter
//       x_window150 shows how the open grows with the sheets (linear is 3.3).
// Targets: 150 sheets at most 2 x the storage open; 500 sheets at most 3.5 x 150.

#include "storage/sqldb/tmSQLDBManagement.h"
#include "tmBenchPairs.h"
#include "tmBenchProgram.h"
#include "tmBenchWorkbooks.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

class TtmProbeRig {
 public:
  TtmProbeRig() { FOk = FHome.isValid() && FFiles.isValid() && tmbench::PrepareHome(FHome.path()); }

  // The file of an N-sheet workbook, saved on first use; empty when it cannot be.
  QString File(int ASheets) {
    auto found = FPaths.find(ASheets);
    if (found != FPaths.end()) return found->second;
    const QString path = FFiles.filePath(QStringLiteral("sheets%1.tmd3").arg(ASheets));
    const TtmrWorkBookData workbook = tmbench::SampleWorkBook(ASheets);
    const bool saved = FOk && TtmSQLDBManagement::SaveData(path, &workbook, tmbench::kFileVersion);
    return FPaths[ASheets] = saved ? path : QString();
  }

  // One probe run: its elapsed and processor seconds; a negative time when it failed.
  tmbench::TtmrTimes Probe(const char* AMode, int ASheets, bool AFirst) {
    const tmbench::TtmrTimes failed{-1, -1};
    const QString file = File(ASheets);
    if (file.isEmpty()) return failed;
    const QString result = FFiles.filePath(QStringLiteral("result.txt"));
    QFile::remove(result);
    const QProcessEnvironment env = tmbench::ProgramEnvironment(
        FHome.path(), {{"TM_PROBE", QString::fromLatin1(AMode)},
                       {"TM_PROBE_FILE", file},
                       {"TM_PROBE_SHEETS", QString::number(ASheets)},
                       {"TM_PROBE_KEY", AFirst ? QStringLiteral("first") : QStringLiteral("again")},
                       {"TM_PROBE_RESULT", result}});
    if (!tmbench::RunProgram(QStringLiteral(TM_PROGRAM_DIR "/tallymar_openprobe"), env)) return failed;
    QFile text(result);
    if (!text.open(QIODevice::ReadOnly)) return failed;
    // "<elapsed ms> <processor ms>"
    const QList<QByteArray> figures = text.readAll().simplified().split(' ');
    bool wall = false;
    bool cpu = false;
    const tmbench::TtmrTimes times{figures.value(0).toDouble(&wall) / 1e3,
                                                   figures.value(1).toDouble(&cpu) / 1e3};
    return wall && cpu && times.Wall > 0 ? times : failed;
  }

 private:
  QTemporaryDir FHome;
  QTemporaryDir FFiles;
  std::map<int, QString> FPaths;
  bool FOk = false;
};

TtmProbeRig& Rig() {
  static TtmProbeRig rig;
  return rig;
}

// One paired iteration of two probe runs, in alternating order.
bool ProbePair(tmbench::TtmPairedTimer& APair, const char* ASubjectMode, int ASubjectSheets,
               const char* ABaselineMode, int ABaselineSheets, bool AFirst) {
  tmbench::TtmrTimes subject;
  tmbench::TtmrTimes baseline;
  if (APair.SubjectFirst()) {
    subject = Rig().Probe(ASubjectMode, ASubjectSheets, AFirst);
    baseline = Rig().Probe(ABaselineMode, ABaselineSheets, AFirst);
  } else {
    baseline = Rig().Probe(ABaselineMode, ABaselineSheets, AFirst);
    subject = Rig().Probe(ASubjectMode, ASubjectSheets, AFirst);
  }
  if (subject.Wall <= 0 || baseline.Wall <= 0) return false;
  APair.Add(subject, baseline);
  return true;
}

void BM_FileToWindow(benchmark::State& state, bool AFirst) {
  const int sheets = int(state.range(0));
  tmbench::TtmPairedTimer pair(state, "storage");
  for (auto _ : state) {
    if (!ProbePair(pair, "window", sheets, "storage", sheets, AFirst)) {
      return state.SkipWithError("the workbook did not open into a painted window");
    }
  }
  pair.Report();
  state.counters["sheets"] = sheets;
}
BENCHMARK_CAPTURE(BM_FileToWindow, First, true)
    ->Arg(1)->Arg(150)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileToWindow, Again, false)
    ->Arg(1)->Arg(150)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FileToWindowGrowth(benchmark::State& state) {
  tmbench::TtmPairedTimer pair(state, "window150");
  for (auto _ : state) {
    if (!ProbePair(pair, "window", 500, "window", 150, false)) {
      return state.SkipWithError("the workbook did not open into a painted window");
    }
  }
  pair.Report();
}
BENCHMARK(BM_FileToWindowGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmbench::RunProcessBenchmarks(argc, argv); }
