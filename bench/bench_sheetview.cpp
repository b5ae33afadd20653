// The workbook window on the real per-workbook data module, offscreen:
//   BM_CreateWindowToFirstRefresh  a new workbook's data module and its window,
//                                  shown until its first full refresh (target
//                                  300 ms);
//   BM_EditToRepaintedGrid         one committed edit, set through a section
//                                  grid's table model as the grid's delegate
//                                  does, to the repainted grid: the deferred
//                                  notification, the window's refresh of the six
//                                  sections and a grab of the grid (target 16 ms).
// The edited cell is the result section's Hire / Day: it takes a figure on a
// new sheet (a distance needs the line's port first).

#include "common/text/tmFormatFloat.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "storage/option/tmOptionModel.h"
#include "ui/tmViewMessage.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmBenchGuiMain.h"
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

void BM_EditToRepaintedGrid(benchmark::State& state) {
  std::unique_ptr<TtmWorkbookForm> form(gRig->MakeWindow());
  if (!form) {
    state.SkipWithError("the new workbook could not be made");
    return;
  }
  // The first-show steps attach the window to the sheet view model.
  QElapsedTimer wait;
  wait.start();
  while (!form->IsFirstShowDone() && wait.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  auto* result = static_cast<TtmResultView*>(form->Sections().Result->View());
  TtmSectionGrid* grid = result->Frame()->Grid1();
  const QModelIndex hire = grid->Model()->index(0, 0);
  int value = 10000;
  for (auto _ : state) {
    grid->Model()->setData(hire, QString::number(++value), Qt::EditRole);
    QApplication::processEvents();  // the deferred notification and the refresh
    const QPixmap picture = grid->Grid()->grab();
    benchmark::DoNotOptimize(picture);
  }
  if (grid->Model()->index(0, 0).data().toString() != tmFormatFloat(QStringLiteral(",0.00"), value)) {
    state.SkipWithError("the grid does not show the last edit");
  }
  form.reset();
  TtmViewMessage::Process(true);
}
BENCHMARK(BM_EditToRepaintedGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gRig); }
