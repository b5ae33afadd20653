// The tool windows on the real per-workbook data module, offscreen:
//   BM_SupplyEditToRepaintedSimulator
//       one supply-quantity edit in the bunker simulator over a voyage of 20 called
//       ports (the sheet at its limits: a ballast port, 20 calls, the margin row),
//       set through the supply grid's table model as the grid's delegate does, to
//       the repainted window: the simulator's commit and recalculation, the deferred
//       notification, the window's refresh of its four views and a grab of the
//       window (target 16 ms). Paired inside each iteration with the same edit on a
//       simulator over the built-in sample sheet (five ports; counter x_sample).
// The edited cell is the F.O supply quantity of the middle port. Each window must
// show its last edit at the end, or the benchmark fails.

#include "model/tmDistanceObject.h"
#include "tools/bunker/tmBunkerSimulatorForm.h"
#include "tools/bunker/tmBunkerSupplyView.h"
#include "ui/grid/tmControlledTableView.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmBenchGuiMain.h"
#include "tmBenchPairs.h"
#include "tmBenchSheets.h"
#include "tmFetchedRoute.h"
#include "tmWorkbookModuleRig.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QPointer>

#include <memory>

namespace {

struct Rig {
  Rig() {
    // Every sheet holds a route, as after Get Distance: the simulator opens on it.
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    owner.setGeometry(0, 0, 1400, 900);
    owner.show();
  }
  ~Rig() { TtmDistanceObject::SetFactory({}); }

  tmtest::WorkbookModuleRig modules;
  QWidget owner;
};

Rig* gRig = nullptr;

enum class TtmeBenchVoyage { Sample, TwentyPorts };

// A shown simulator over a one-sheet workbook whose sheet is filled as asked.
class Simulator {
 public:
  bool Make(TtmeBenchVoyage AVoyage) {
    FModule = gRig->modules.CreateNew();
    if (!FModule) return false;
    TtmSheetViewModel* vm = FModule->SheetViewModel();
    bool filled = false;
    if (AVoyage == TtmeBenchVoyage::Sample) {
      filled = vm->LoadSample();
    } else {
      QStringList ports;
      for (int i = 0; i < 21; ++i) ports << QStringLiteral("PORT %1").arg(i + 1);
      filled = tmbench::FillToLimits(*vm, *vm->GetSheetModel(), ports);
    }
    QApplication::processEvents();
    if (!filled || !FModule->BunkerSimulatorViewModel()->Activate()) return false;
    FForm = new TtmBunkerSimulatorForm(&gRig->owner, {});
    FForm->Show(FModule.get(), &gRig->owner);
    QApplication::processEvents();  // the first fill
    TtmBunkerSupplyFrame* frame = FForm->SupplyView->Frame();
    // The F.O record of the middle port (four records a port).
    FRecord = 4 * (FForm->SupplyView->ItemCount() / 2);
    FCell = frame->Grid()->model()->index(FRecord, TtmBunkerSupplyFrame::kSupplyQuantityColumn);
    return FForm->SupplyView->ItemCount() >= (AVoyage == TtmeBenchVoyage::Sample ? 5 : 21) &&
           frame->Controller().TryFocus(FRecord, TtmBunkerSupplyFrame::kSupplyQuantityColumn);
  }

  // One edit to the repainted window.
  bool Edit() {
    if (!FForm) return false;
    TtmBunkerSupplyFrame* frame = FForm->SupplyView->Frame();
    if (!frame->Grid()->model()->setData(FCell, QString::number(++FValue), Qt::EditRole)) return false;
    QApplication::processEvents();  // the deferred notification and the refresh
    const QPixmap picture = FForm->grab();
    benchmark::DoNotOptimize(picture);
    // The refresh placed the focus again; the next edit goes to the same cell.
    return frame->Controller().FocusedRecordIndex() == FRecord ||
           frame->Controller().TryFocus(FRecord, TtmBunkerSupplyFrame::kSupplyQuantityColumn);
  }

  bool ShowsLastEdit() const {
    const TtmrBunkerSimulatorBunkerSupplyViewItem* row = FForm ? FForm->SupplyView->ItemAt(FRecord / 4) : nullptr;
    return row && row->FoSupplyDataSet.SupplyQuantity.GetFloat() == FValue;
  }

  ~Simulator() {
    if (FForm) {
      FForm->close();
      QApplication::processEvents();
    }
    if (FModule && FModule->BunkerSimulatorViewModel()->GetIsActivated()) {
      FModule->BunkerSimulatorViewModel()->Deactivate(false);
    }
    FModule.reset();
  }

 private:
  std::unique_ptr<TtmDMWorkbook> FModule;
  QPointer<TtmBunkerSimulatorForm> FForm;
  QModelIndex FCell;
  int FRecord = 0;
  int FValue = 100;
};

void BM_SupplyEditToRepaintedSimulator(benchmark::State& state) {
  Simulator twenty;
  Simulator sample;
  if (!twenty.Make(TtmeBenchVoyage::TwentyPorts) || !sample.Make(TtmeBenchVoyage::Sample)) {
    return state.SkipWithError("the simulators could not be opened");
  }
  tmbench::TtmPairedTimer pair(state, "sample");
  for (auto _ : state) {
    if (!pair.Run([&] { return twenty.Edit(); }, [&] { return sample.Edit(); })) {
      return state.SkipWithError("an edit was refused");
    }
  }
  if (!twenty.ShowsLastEdit() || !sample.ShowsLastEdit()) {
    return state.SkipWithError("the simulator does not show the last edit");
  }
  pair.Report();
}
BENCHMARK(BM_SupplyEditToRepaintedSimulator)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gRig); }
