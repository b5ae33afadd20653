// The "Voyage Estimation Report" of the built-in sample sheet, as a print run
// prepares each sheet: BM_SheetReport/Portrait|Landscape fills the seven report
// tables from the sheet's print data and draws the sheet's pages (target 50 ms a
// sheet). The print data is loaded once from a new workbook's data module, as the
// report tests load it, with their port table naming the ports.

#include "common/runtime/tmCommonRuntime.h"
#include "print/report/tmSheetReport.h"
#include "print/report/tmSheetReportTables.h"
#include "tmSheetPrintDataLoader.h"
#include "tmWorkbookModuleRig.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

namespace {

const TtmrPrintPreviewData* gSample = nullptr;
tmprinttest::TPrintPortTable* gPorts = nullptr;

void BM_SheetReport(benchmark::State& state, TtmePrintViewMode AMode) {
  if (gSample == nullptr) return state.SkipWithError("the sample sheet could not be loaded");
  TtmSheetReportTables tables;
  std::size_t pages = 0;
  for (auto _ : state) {
    tables.FillTables(*gSample, AMode, gPorts);
    const std::vector<TtmReportPage> report = TtmSheetReport::Prepare(tables, AMode);
    pages = report.size();
    benchmark::DoNotOptimize(report.data());
  }
  state.counters["pages"] = double(pages);
}
BENCHMARK_CAPTURE(BM_SheetReport, Portrait, TtmePrintViewMode::tmePmPortrait)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetReport, Landscape, TtmePrintViewMode::tmePmLandscape)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir home;
  qputenv("TALLYMAR_HOME", home.path().toUtf8());
  QLocale::setDefault(QLocale::c());
  QGuiApplication app(argc, argv);  // the fonts the pages are measured with
  TtmCommonRuntime::Start();
  int status = 0;
  {
    tmprinttest::TPrintPortTable ports;
    tmtest::WorkbookModuleRig rig;
    rig.PortService.SetPTD(&ports);
    rig.Ports.SetService(&rig.PortService);
    std::unique_ptr<TtmDMWorkbook> module = rig.CreateNew();
    TtmrPrintPreviewData sample;
    if (module && module->SheetViewModel()->LoadSample() && tmprinttest::LoadSheetPrintData(*module, sample))
      gSample = &sample;
    gPorts = &ports;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      status = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    gSample = nullptr;
    gPorts = nullptr;
  }
  TtmCommonRuntime::Stop();
  return status;
}
