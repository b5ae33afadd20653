// One port row edit through the sheet view model on a sheet at its limits (22 port
// rows, 20 cargoes), committed with the recalculation of the whole sheet, followed by
// the reads of one window refresh: every cargo and port row, both totals lines and
// the section sets, inside one bracket closed without commit (as the window does).

#include "common/runtime/tmCommonRuntime.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tmWorkBookModel.h"
#include "storage/option/tmOptionModel.h"
#include "ui/viewitems/sheet/tmBunkerExpenseDetailViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"
#include "tmBenchSheets.h"
#include "tmToolSet.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstring>

namespace {

// Every named port is a table port.
class TablePorts : public ItmPortService {
 public:
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  // Builds the record from the name alone, so any name the sheet asks for is found without a port
  // table file.
  _PTD_PORT GetPort(const QString& AName) override {
    // Zeroed first because the copy below brings no terminator: PortItemFromPort reads Name back
    // as a C string and relies on the zero after it.
    _PTD_PORT port{};
    // The cut bounds the copy: a name of 60 characters is stored as its first 49.
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    // An empty name keeps NameType at zero, so a row without a port does not pass for a table
    // port.
    if (!AName.isEmpty()) port.NameType = 'P';
    return port;
  }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }
  QString GetDisplayPortName(const TtmrPortItem& A, bool, bool) override { return A.Name; }
  bool IsPortInECA(const TtmrPortItem&, const TtmrECA&) override { return false; }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
};

class NoVessels : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

// The view models are declared after the models and services whose addresses they are given, so
// they are destroyed before them; keep that order when adding a member.
struct Rig {
  Rig() {
    // Set before the runtime starts, so that whatever looks up this variable from here on finds
    // the temporary folder and not the user's own.
    qputenv("TALLYMAR_HOME", home.path().toUtf8());
    TtmCommonRuntime::Start();
    sheet.SetService(&sheetService);
    tools.AttachTo(sheet);
    workbook.SetService(&workbookService);
    workbook.SetSheet(&sheet);
    workbook.SetOption(&options);
    workbook.CreateData();
    ports.SetService(&portService);
    workbookViewModel.SetWorkbookModel(&workbook);
    workbookViewModel.SetVesselModel(&vessels);
    workbookViewModel.SetPortModel(&ports);
    workbookViewModel.SetOptionModel(&options);
    vm.SetWorkbookViewModel(&workbookViewModel);
    vm.SetSheetModel(&sheet);
    vm.SetVLS(&list);
  }
  ~Rig() { TtmCommonRuntime::Stop(); }

  // 22 port rows (a ballast port, 20 called ports, the margin row) and 20 cargoes.
  bool Fill() {
    QStringList ports;
    // PORT0 to PORT20 are 21 different names, one for the ballast port and 20 for the calls; the
    // margin row needs none, which makes the 22 rows.
    for (int i = 0; i < 21; ++i) ports << QStringLiteral("PORT%1").arg(i);
    // The steps run in this order and stop at the first failure: the sheet must exist and be
    // active before it can be filled.
    return workbookViewModel.New(1) && vm.Activate() && tmbench::FillToLimits(vm, sheet, ports);
  }

  QTemporaryDir home;
  TtmSheetService sheetService;
  TtmWorkBookService workbookService;
  tmtest::ToolSet tools;
  TtmSheetModel sheet;
  TtmWorkBookModel workbook;
  TtmVesselModel vessels;
  TablePorts portService;
  TtmPortModel ports;
  TtmOptionModel options;
  TtmWorkbookViewModel workbookViewModel;
  NoVessels list;
  TtmSheetViewModel vm;
};

void RefreshReads(TtmSheetViewModel& AViewModel) {
  AViewModel.BeginUpdate();
  for (int i = 0; i < AViewModel.GetCargoItemCount(); ++i) {
    // A fresh item for each row, so no value is carried over from the row before.
    TtmrCargoViewItem row;
    AViewModel.GetCargoItem(i, row);
    benchmark::DoNotOptimize(row);
  }
  for (int i = 0; i < AViewModel.GetPortItemCount(); ++i) {
    TtmrPortViewItem row;
    AViewModel.GetPortItem(i, row);
    benchmark::DoNotOptimize(row);
  }
  benchmark::DoNotOptimize(AViewModel.GetCargoDataSet());
  benchmark::DoNotOptimize(AViewModel.GetPortDataSet());
  benchmark::DoNotOptimize(AViewModel.GetSheetViewSet());
  benchmark::DoNotOptimize(AViewModel.GetOperationExpenseDataSet());
  benchmark::DoNotOptimize(AViewModel.GetBunkerExpenseDataSet());
  benchmark::DoNotOptimize(AViewModel.GetBunkerExpenseDetailDataSet());
  benchmark::DoNotOptimize(AViewModel.GetResultDataSet());
  benchmark::DoNotOptimize(AViewModel.GetLoadableQuantity());
  // The reads changed nothing, so there is nothing to commit and no recalculation to add to the
  // measured time.
  AViewModel.EndUpdate(false);
}

void BM_SetPortItemAndRefresh(benchmark::State& state) {
  // Built and filled ahead of the loop, so the set-up is not part of the timing.
  Rig rig;
  if (!rig.Fill()) {
    state.SkipWithError("the sheet at its limits could not be made");
    return;
  }
  // The first pass writes 6000, the second 5000 and so on; the variable keeps the last figure
  // written for the check after the loop.
  double rate = 5000;
  for (auto _ : state) {
    // A real change each time: the L/D rate of port row 5 moves between two figures.
    rate = rate == 5000 ? 6000 : 5000;
    TtmrPortViewItem row;
    // The whole row is read first and written back with one cell altered, so the other cells keep
    // their present values. This read is timed too.
    rig.vm.GetPortItem(5, row);
    row.LDRate.SetFloat(rate);
    row.LDRate.IsChanged = true;
    rig.vm.SetPortItem(5, row);
    RefreshReads(rig.vm);
  }
  // Asks the sheet model, not the view model, so an edit that never got through fails the run.
  // Exact comparison works because both figures are whole numbers that a double holds exactly.
  if (rig.sheet.GetPortItemData(5).Rate != rate) state.SkipWithError("the edit was not taken");
}
BENCHMARK(BM_SetPortItemAndRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
