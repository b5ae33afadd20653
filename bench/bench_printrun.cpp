// The print run of the workbook print, offscreen: BM_PrintRun20Sheets turns a
// workbook of 20 sample sheets into the collected report pages of one preview,
// each sheet activated, loaded into the preview view and its pages appended,
// then the pages laid out in the preview (target 2 s). The preview window
// itself is answered at once by a modal backend that shows nothing.

#include "print/preview/PrintPreview.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmBenchGuiMain.h"
#include "tmScriptedModalBackend.h"
#include "tmWorkbookModuleRig.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPrintRunSheets = 20;

struct PrintRunRig {
  PrintRunRig() {
    TtmrOption option = rig.Options.Data();
    option.GeneralOption.DefaultSheetCount = kPrintRunSheets;
    rig.Options.SetData(option);
    module = rig.CreateNew();
    if (!module) return;
    TtmWorkbookViewModel& workbook = *module->WorkbookViewModel();
    TtmSheetViewModel& sheet = *module->SheetViewModel();
    if (sheet.GetIsActivated() && !sheet.Deactivate(true)) return;
    for (int i = 0; i < workbook.GetSheetCount(); ++i) {
      workbook.SetActiveSheetIndex(i);
      if (!sheet.Activate() || !sheet.LoadSample() || !sheet.Deactivate(true)) return;
      uids << workbook.GetSheetViewSet(i).ItemUID.GetItemUID();
    }
    workbook.SetActiveSheetIndex(0);
    ready = sheet.Activate() && uids.size() == kPrintRunSheets;
  }

  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  QStringList uids;
  TtmPrintPreviewForm form;
  bool ready = false;
};

PrintRunRig* gPrintRun = nullptr;

void BM_PrintRun20Sheets(benchmark::State& state) {
  if (!gPrintRun->ready) {
    state.SkipWithError("the sample sheets could not be made");
    return;
  }
  tmtest::ScriptedModalBackend closesAtOnce;
  std::size_t pages = 0;
  for (auto _ : state) {
    if (gPrintRun->form.ShowModal(gPrintRun->module.get(), gPrintRun->uids, nullptr,
                                  TtmePrintViewMode::tmePmPortrait) == 3) {
      state.SkipWithError("the run did not complete");
      return;
    }
    pages = gPrintRun->form.View().Frame().Pages().size();
  }
  state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintRun20Sheets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gPrintRun); }
