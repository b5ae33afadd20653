// The vessel manager window offscreen over lists of 1,000 and 10,000 vessels (per
// ten: six own, one linked with a grant that names no right, two shared for reading,
// one for writing; forty folders):
//   BM_ShowAll/N
//       every vessel shown again (the search panel's Clear, as a folder change or
//       Refresh does) to the repainted window. Target at 10,000: at most 100 ms.
//   BM_OpenToPaint/N
//       a new window made, configured and shown to the first paint of its grid (the
//       folder tree completed, every vessel shown). Target at 10,000: at most 300 ms.
//   BM_ShowAllGrowth, BM_OpenToPaintGrowth
//       the same at 10,000 paired inside each iteration with 1,000 (counter
//       x_1000): at most 12.
// Each window must show every vessel of its list, or the benchmark fails.

#include "tmBenchGuiMain.h"
#include "tmBenchPairs.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <memory>

namespace {

std::unique_ptr<TmvVLS> MakeList(int ACount) {
  auto list = std::make_unique<TmvVLS>();
  for (int i = 0; i < ACount; ++i) {
    TmvVesselData vessel;
    vessel.ID = i + 1;
    vessel.version = 2;
    vessel.MV = QStringLiteral("VESSEL %1").arg(i + 1);
    vessel.TreeListName = QStringLiteral("Folder %1").arg(i % 40);
    vessel.DWT = 30000 + i * 17.5;
    vessel.Draft = 12.5;
    vessel.Built = 2000 + i % 25;
    vessel.Flag = QStringLiteral("Panama");
    vessel.GRT = 31500;
    const int kind = i % 10;
    vessel.Linked = kind >= 6;
    vessel.Grant = kind == 6 ? QStringLiteral("X") : kind <= 5 ? QString() : kind <= 8 ? QStringLiteral("R")
                                                                                       : QStringLiteral("RW");
    vessel.UserID = vessel.Linked ? QStringLiteral("owner7") : QStringLiteral("hana");
    vessel.UserName = vessel.Linked ? QStringLiteral("Owner Seven") : QStringLiteral("Hana Kim");
    list->AddVessel(vessel);
  }
  return list;
}

struct Rig {
  Rig() : Small(MakeList(1000)), Large(MakeList(10000)) {}
  std::unique_ptr<TmvVLS> Small;
  std::unique_ptr<TmvVLS> Large;
};

Rig* gRig = nullptr;

TmvVLS& ListOf(int ACount) { return ACount == 1000 ? *gRig->Small : *gRig->Large; }

// Notes the first paint of a widget.
class PaintWatch : public QObject {
 public:
  bool Painted = false;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) Painted = true;
    return QObject::eventFilter(AWatched, AEvent);
  }
};

// Turns of the event loop until the widget has painted (False after 10 s).
bool WaitForPaint(PaintWatch& AWatch) {
  QElapsedTimer waited;
  waited.start();
  while (!AWatch.Painted && waited.elapsed() < 10000) QApplication::processEvents();
  return AWatch.Painted;
}

// A manager window over one list, shown and painted.
class Manager {
 public:
  // Opens the window; True when its grid painted and shows every vessel.
  bool Open(TmvVLS& AList) {
    FForm = std::make_unique<TVLSManagerForm>();
    FForm->SetVLS(&AList);
    FForm->SetIsSelectMode(false);
    PaintWatch watch;
    FForm->Grid()->viewport()->installEventFilter(&watch);
    FForm->show();
    const bool painted = WaitForPaint(watch);
    FForm->Grid()->viewport()->removeEventFilter(&watch);
    return painted && FForm->RowCount() == AList.VesselCount();
  }

  // Every vessel shown again, to the repainted window.
  bool ShowAll(int ACount) {
    FForm->ClearSearch();
    FForm->repaint();
    return FForm->RowCount() == ACount;
  }

  void Close() {
    if (!FForm) return;
    FForm->close();
    FForm.reset();
    QApplication::processEvents();
  }

  ~Manager() { Close(); }

 private:
  std::unique_ptr<TVLSManagerForm> FForm;
};

void BM_ShowAll(benchmark::State& state) {
  const int count = int(state.range(0));
  Manager manager;
  if (!manager.Open(ListOf(count))) return state.SkipWithError("the window did not open with every vessel");
  for (auto _ : state) {
    if (!manager.ShowAll(count)) return state.SkipWithError("the grid does not show every vessel");
  }
}
BENCHMARK(BM_ShowAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ShowAllGrowth(benchmark::State& state) {
  Manager large;
  Manager small;
  if (!large.Open(ListOf(10000)) || !small.Open(ListOf(1000)))
    return state.SkipWithError("the windows did not open with every vessel");
  tmbench::TtmPairedTimer pair(state, "1000");
  for (auto _ : state) {
    if (!pair.Run([&] { return large.ShowAll(10000); }, [&] { return small.ShowAll(1000); }))
      return state.SkipWithError("a grid does not show every vessel");
  }
  pair.Report();
}
BENCHMARK(BM_ShowAllGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

bool OpenAndClose(int ACount) {
  Manager manager;
  const bool ok = manager.Open(ListOf(ACount));
  manager.Close();
  return ok;
}

void BM_OpenToPaint(benchmark::State& state) {
  const int count = int(state.range(0));
  // The first window of the process loads what every later one shares (styles,
  // fonts, icons): opened once before the measured ones.
  if (!OpenAndClose(count)) return state.SkipWithError("the window did not open with every vessel");
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    Manager manager;
    const bool ok = manager.Open(ListOf(count));
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (!ok) return state.SkipWithError("the window did not open with every vessel");
  }
}
BENCHMARK(BM_OpenToPaint)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenToPaintGrowth(benchmark::State& state) {
  if (!OpenAndClose(1000)) return state.SkipWithError("the window did not open with every vessel");
  tmbench::TtmPairedTimer pair(state, "1000");
  for (auto _ : state) {
    Manager large;
    Manager small;
    if (!pair.Run([&] { return large.Open(ListOf(10000)); }, [&] { return small.Open(ListOf(1000)); }))
      return state.SkipWithError("a window did not open with every vessel");
  }
  pair.Report();
}
BENCHMARK(BM_OpenToPaintGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tmRunGuiBenchmarks(argc, argv, gRig); }
