// Every grid of the tool windows that takes a typed figure: a figure typed
// into its last editable cell and Enter leave no editor open in it, whether
// Enter walks on, leaves the grid or the frame focuses OK once the last
// figure is in. The windows are opened as the workbook window opens them,
// over the sample sheet with a route (so that the freight simulator opens).

#include "portcharge/tmPortChargeFakes.h"
#include "tmToolsFixture.h"

#include "model/tmDistanceObject.h"
#include "sheetview/tmOptionsIntf.h"
#include "tools/tmToolsOpener.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"

#include "tmFetchedRoute.h"
#include "tmGridEnterSweep.h"

#include <QPointer>

namespace tmtoolstest {
namespace {

class GeeSweepOptions : public ItmOptions {
 public:
  void GetOptionData(TtmrOption& AOption) const override { AOption = Option; }
  void SetOptionData(const TtmrOption& AOption) override { Option = AOption; }
  TtmrOption Option;
};

class ToolGridEnterTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    LoadSampleSheet();
  }
  void TearDown() override {
    TtmDistanceObject::SetFactory({});
    ToolsTest::TearDown();
  }
  // Enter in the last editable cell of each grid of the window; answers how
  // many grids took a figure.
  static int SweepGrids(QWidget& AWindow) {
    const QList<TtmControlledTableView*> grids = tmtest::EditableGrids(AWindow);
    for (TtmControlledTableView* grid : grids) {
      const tmtest::TtmrGridEnter enter = tmtest::EnterInLastEditableCell(*grid, QStringLiteral("1"), [] { Turn(); });
      SCOPED_TRACE(enter.Description.toStdString());
      EXPECT_TRUE(enter.IsTyped);
      EXPECT_FALSE(enter.IsEditorLeftOpen);
    }
    return int(grids.size());
  }

  tmportchargetest::CanalShell shell;
  tmportchargetest::FakePageViews pages;
};

TEST_F(ToolGridEnterTest, EnterInTheLastEditableCellOfEachToolGridLeavesNoEditorOpen) {
  TtmToolsOpener opener({nullptr, &pages, &shell});
  // The modal windows with grids; the analyzer's and the bunker expense
  // detail's grids show calculated figures only.
  const struct {
    TtmeWorkbookTool Kind;
    const char* Title;
    int Grids;  // grids that take a typed figure
  } windows[] = {
      {TtmeWorkbookTool::LinerTerm, "Liner Term Charge Calculator", 1},
      {TtmeWorkbookTool::PortCharge, "Port Charge", 1},
      {TtmeWorkbookTool::OtherExpense, "Other Expenses", 1},
      {TtmeWorkbookTool::FreightSimulator, "Freight Simulator", 1},
      {TtmeWorkbookTool::Analysis, "Estimation Analyzer", 0},
      {TtmeWorkbookTool::BunkerExpenseDetail, "Bunker Expense Detail", 0},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.Title);
    std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(w.Kind, owner.get());
    ASSERT_NE(tool, nullptr);
    QString title;
    int grids = -1;
    ThenShow([&](QDialog& ADialog) {
      Turn();
      title = ADialog.windowTitle();
      grids = SweepGrids(ADialog);
      ADialog.reject();
    });
    TtmrWorkbookToolArgs args;
    args.Workbook = module.get();
    args.Window = owner.get();
    vm->GetPortItem(1, args.PortItem);
    vm->GetCargoItem(0, args.CargoItem);
    args.Fallback = [] {};
    tool->ShowModal(args);
    EXPECT_EQ(title, w.Title) << modal.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grids, w.Grids);
    tool.reset();
    Turn();
  }

  // The bunker simulator, beside the workbook window: the speed and the two
  // consumption grids of its vessel part, the supply and the price grids (the
  // totals take the daily hire in an edit of their own).
  ASSERT_TRUE(module->BunkerSimulatorViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
  GeeSweepOptions options;
  TtmrWorkbookModelessArgs args;
  args.Workbook = module.get();
  args.Options = &options;
  const QPointer<QWidget> simulator = opener.ShowModeless(TtmeWorkbookModeless::BunkerSimulator, owner.get(), args);
  ASSERT_TRUE(simulator);
  QApplication::setActiveWindow(simulator);
  Turn();
  EXPECT_EQ(SweepGrids(*simulator), 5);
  simulator->close();
  Turn();
  if (module->BunkerSimulatorViewModel()->GetIsActivated()) module->BunkerSimulatorViewModel()->Deactivate(false);
}

}  // namespace
}  // namespace tmtoolstest
