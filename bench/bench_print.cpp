// The sheet print of the built-in sample sheet, offscreen, with the shipped
// sheet templates:
//   BM_SampleSheetToXlsx  the portrait template loaded and filled from the
//                         sheet, written as an Excel file (target 200 ms);
//   BM_SampleSheetToPdf   the landscape template loaded and filled, drawn into
//                         a PDF file (target 500 ms);
//   BM_SampleSheetXlsAgainstXlsx  the portrait sheet filled and written as an
//                         Excel 97-2003 file, paired with the same to .xlsx in
//                         each iteration: x_xlsx at most 2.
// The sheet is read from a new workbook's data module once (the PDF pair the
// mail command writes), then each round fills and writes again.

#include "print/template/SheetPrint.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmBenchGuiMain.h"
#include "tmBenchPairs.h"
#include "tmWorkbookModuleRig.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace {

struct PrintRig {
  PrintRig() {
    module = rig.CreateNew();
    if (!module || !module->SheetViewModel()->LoadSample()) return;
    form.View().Frame().PortraitTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
    form.View().Frame().LandscapeTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");
    // Nothing is opened on the desktop.
    form.View().Frame().SpreadSheet().ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    ready = form.ExportToPDFFiles(module.get(), folder.filePath("p.pdf"), nullptr, folder.filePath("l.pdf"));
  }

  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetPrintForm form;
  QTemporaryDir folder;
  bool ready = false;
};

PrintRig* gPrint = nullptr;

void ExportRounds(benchmark::State& state, TtmePrintViewMode AMode, bool AIsPDF) {
  if (!gPrint->ready) {
    state.SkipWithError("the sample sheet could not be read");
    return;
  }
  TtmSheetPrintView& view = gPrint->form.View();
  view.PrintOption().PrintMode = AMode;
  const QString path = gPrint->folder.filePath(AIsPDF ? "sheet.pdf" : "sheet.xlsx");
  for (auto _ : state) {
    const bool written = AIsPDF ? view.ExportToPDF(path) : view.ExportToExcel(path);
    if (!written) {
      state.SkipWithError("the sheet could not be written");
      return;
    }
  }
}

void BM_SampleSheetToXlsx(benchmark::State& state) { ExportRounds(state, TtmePrintViewMode::tmePmPortrait, false); }
BENCHMARK(BM_SampleSheetToXlsx)->Unit(benchmark::kMillisecond);

void BM_SampleSheetToPdf(benchmark::State& state) { ExportRounds(state, TtmePrintViewMode::tmePmLandscape, true); }
BENCHMARK(BM_SampleSheetToPdf)->Unit(benchmark::kMillisecond);

void BM_SampleSheetXlsAgainstXlsx(benchmark::State& state) {
  if (!gPrint->ready) {
    state.SkipWithError("the sample sheet could not be read");
    return;
  }
  TtmSheetPrintView& view = gPrint->form.View();
  view.PrintOption().PrintMode = TtmePrintViewMode::tmePmPortrait;
  const QString xls = gPrint->folder.filePath("sheet.xls");
  const QString xlsx = gPrint->folder.filePath("sheet.xlsx");
  tmbench::TtmPairedTimer pair(state, "xlsx");
  for (auto _ : state) {
    if (!pair.Run([&] { return view.ExportToExcel(xls); }, [&] { return view.ExportToExcel(xlsx); })) {
      state.SkipWithError("the sheet could not be written");
      return;
    }
  }
  pair.Report();
}
BENCHMARK(BM_SampleSheetXlsAgainstXlsx)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gPrint); }
