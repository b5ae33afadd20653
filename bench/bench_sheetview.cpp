// The workbook window on the real per-workbook data module, offscreen, with the
// program's port table:
//   BM_CreateWindowToFirstRefresh  a new workbook's data module and its window,
//                                  shown until its first full refresh (the window's
//                                  own part of an opening; bench_openwindow measures
//                                  a file to its painted window);
//   BM_EditToRepaintedGrid/Empty|Sample|Limit
//                                  one committed edit, set through a section grid's
//                                  table model as the grid's delegate does, to the
//                                  repainted grid: the deferred notification, the
//                                  window's refresh of the six sections and a grab of
//                                  the grid (target 16 ms; 8 ms on the limit sheet).
//                                  Sheets: a new one, the built-in sample sheet, and
//                                  one at its limits (22 port rows, 20 cargoes). Each
//                                  is paired with the same edit on a window of a new
//                                  sheet inside the same iteration (counter x_empty,
//                                  target 3 on the limit sheet).
// The edited cell is the result section's Hire / Day: it takes a figure on a
// new sheet (a distance needs the line's port first). Each window must show its last
// edit at the end, or the benchmark fails.

#include "common/text/tmFormatFloat.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "online/geo/mvPGNFile.h"
#include "online/geo/tmPGN.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "storage/option/tmOptionModel.h"
#include "ui/tmViewMessage.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmBenchGuiMain.h"
#include "tmBenchPairs.h"
#include "tmBenchSheets.h"
#include "tmToolSet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <memory>

namespace {

class NoVessels : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

struct Rig {
  Rig() {
    // The program's port table and ECA polygons, from beside the program.
    ptdFile.SetInstalledFolder(QStringLiteral(TM_PROGRAM_DIR));
    ptd.SetPTD(&ptdFile);
    pgn.SetECAPGN(&pgnFile);
    isPortTable = pgn.CreatePGNData(QStringLiteral(TM_PROGRAM_DIR)) && ptd.CreatePTDData();
    portService.SetPTD(&ptd);
    portService.SetPGN(&pgn);
    ports.SetService(&portService);
    ports.SetOption(&options);
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = 1;
    option.GeneralOption.DefaultDecimalPlace = 2;
    options.SetData(option);
    links.WorkBookService = &workbookService;
    links.SheetService = &sheetService;
    links.LoadableQuantityService = &tools.LoadableQuantityService;
    links.LinerTermService = &tools.LinerTermService;
    links.LayTimeService = &tools.LayTimeService;
    links.PortChargeService = &tools.PortChargeService;
    links.OtherExpenseService = &tools.OtherExpenseService;
    links.AnalysisService = &tools.AnalysisService;
    links.BunkerSimulatorService = &tools.BunkerSimulatorService;
    links.FreightSimulatorService = &tools.FreightSimulatorService;
    links.CBaseSimulatorService = &tools.CBaseSimulatorService;
    links.InteractionSimulatorService = &tools.InteractionSimulatorService;
    links.VesselModel = &vessels;
    links.PortModel = &ports;
    links.OptionModel = &options;
    links.VLS = &list;
  }

  // A window over a new workbook, shown; its first refresh ran in the show.
  TtmWorkbookForm* MakeWindow() {
    std::unique_ptr<TtmDMWorkbook> module;
    if (!TtmDMWorkbook::CreateNew(module, links)) return nullptr;
    TtmrWorkbookFormLinks formLinks;
    formLinks.Monitors = [] { return QList<tmworkbookform::TtmrMonitor>{{QRect(0, 0, 1920, 1080), true}}; };
    auto* form = new TtmWorkbookForm(nullptr, std::move(module), {}, formLinks);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    return form;
  }

  // 21 ports of the table, spread over it (a ballast port and 20 calls).
  QStringList LimitPorts() const {
    QStringList names;
    const int count = ptdFile.SortedPortList().size();
    for (int i = 0; i < 21 && count > 21; ++i) {
      if (PPTD_PORT port = ptdFile.GetSortedPort(i * (count / 21))) names << QString::fromLatin1(port->Name);
    }
    return names;
  }

  TmvPTDFile ptdFile;
  TmvPGNFile pgnFile;
  TtmPTD ptd;
  TtmPGN pgn;
  TtmPortService portService;
  bool isPortTable = false;
  TtmSheetService sheetService;
  TtmWorkBookService workbookService;
  tmtest::ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  NoVessels list;
  TtmrDMWorkbookLinks links;
};

Rig* gRig = nullptr;

void BM_CreateWindowToFirstRefresh(benchmark::State& state) {
  for (auto _ : state) {
    TtmWorkbookForm* form = gRig->MakeWindow();
    if (!form) {
      state.SkipWithError("the new workbook could not be made");
      return;
    }
    benchmark::DoNotOptimize(form);
    state.PauseTiming();
    delete form;
    TtmViewMessage::Process(true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateWindowToFirstRefresh)->Unit(benchmark::kMillisecond);

enum class TtmeBenchSheet { Empty, Sample, Limit };

// A shown window over a one-sheet workbook, its sheet filled as asked, and the edit of
// its result section's Hire / Day.
class EditedWindow {
 public:
  bool Make(TtmeBenchSheet ASheet) {
    FForm.reset(gRig->MakeWindow());
    if (!FForm) return false;
    // The first-show steps attach the window to the sheet view model.
    QElapsedTimer wait;
    wait.start();
    while (!FForm->IsFirstShowDone() && wait.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    auto* vm = static_cast<TtmSheetViewModel*>(FForm->SheetViewModel());
    bool filled = FForm->IsFirstShowDone() && vm;
    if (filled && ASheet == TtmeBenchSheet::Sample) filled = vm->LoadSample();
    if (filled && ASheet == TtmeBenchSheet::Limit) {
      filled = gRig->isPortTable && tmbench::FillToLimits(*vm, *vm->GetSheetModel(), gRig->LimitPorts());
    }
    QApplication::processEvents();
    auto* result = static_cast<TtmResultView*>(FForm->Sections().Result->View());
    FGrid = result->Frame()->Grid1();
    FHire = FGrid->Model()->index(0, 0);
    return filled;
  }

  // One edit to the repainted grid.
  bool Edit() {
    FGrid->Model()->setData(FHire, QString::number(++FValue), Qt::EditRole);
    QApplication::processEvents();  // the deferred notification and the refresh
    const QPixmap picture = FGrid->Grid()->grab();
    benchmark::DoNotOptimize(picture);
    return true;
  }

  bool ShowsLastEdit() const {
    return FGrid->Model()->index(0, 0).data().toString() == tmFormatFloat(QStringLiteral(",0.00"), FValue);
  }

  ~EditedWindow() {
    FForm.reset();
    TtmViewMessage::Process(true);
  }

 private:
  std::unique_ptr<TtmWorkbookForm> FForm;
  TtmSectionGrid* FGrid = nullptr;
  QModelIndex FHire;
  int FValue = 10000;
};

void BM_EditToRepaintedGrid(benchmark::State& state, TtmeBenchSheet ASheet) {
  EditedWindow edited;
  EditedWindow empty;
  if (!edited.Make(ASheet) || !empty.Make(TtmeBenchSheet::Empty)) {
    return state.SkipWithError("the windows could not be made");
  }
  tmbench::TtmPairedTimer pair(state, "empty");
  for (auto _ : state) {
    pair.Run([&] { return edited.Edit(); }, [&] { return empty.Edit(); });
  }
  if (!edited.ShowsLastEdit() || !empty.ShowsLastEdit()) {
    return state.SkipWithError("the grid does not show the last edit");
  }
  pair.Report();
}
BENCHMARK_CAPTURE(BM_EditToRepaintedGrid, Empty, TtmeBenchSheet::Empty)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditToRepaintedGrid, Sample, TtmeBenchSheet::Sample)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditToRepaintedGrid, Limit, TtmeBenchSheet::Limit)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gRig); }
