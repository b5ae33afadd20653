// The workbook window's Bunker Simulator command: it activates the bunker
// simulator view model and opens the window through the opener, focuses an
// open one without activating again, shows the refusal, and activates nothing
// when the opener has no simulator.

#include "tmWorkbookFormActionsFixture.h"

#include "model/tmDistanceObject.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmFetchedRoute.h"

#include <QLabel>
#include <QTest>

#include <optional>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

class WorkbookFormSimulatorTest : public WorkbookFormActionsTest {
 protected:
  void SetUp() override {
    WorkbookFormActionsTest::SetUp();
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
  }
  void TearDown() override {
    if (form && form->BunkerSimulatorWindow()) form->BunkerSimulatorWindow()->close();
    if (form && form->Workbook()) {
      TtmBunkerSimulatorViewModel* simulator = form->Workbook()->BunkerSimulatorViewModel();
      if (simulator->GetIsActivated()) simulator->Deactivate(false);
    }
    TtmDistanceObject::SetFactory({});
    WorkbookFormActionsTest::TearDown();
  }
  TtmBunkerSimulatorViewModel* Simulator() const { return form->Workbook()->BunkerSimulatorViewModel(); }
};

TEST_F(WorkbookFormSimulatorTest, TheCommandOpensOneSimulatorAndFocusesItAfterwards) {
  MakeActionWindow();
  ShowActive();
  opener.HasSimulator = true;
  ASSERT_TRUE(vm->LoadSample());
  RenameVoyage(QStringLiteral("V1"));
  EXPECT_TRUE(Action(Id::BunkerSimulator)->isEnabled());

  modal.Shown.clear();
  Run(Id::BunkerSimulator);
  Turn();
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();
  ASSERT_TRUE(form->IsBunkerSimulatorOpen());
  QWidget* window = form->BunkerSimulatorWindow();
  EXPECT_EQ(opener.SimulatorsShown, 1);
  EXPECT_TRUE(Simulator()->GetIsActivated());

  // Again: the same window, no second activation (which would fail: active).
  GlobalError.Clear();
  Run(Id::BunkerSimulator);
  Turn();
  EXPECT_EQ(opener.SimulatorsShown, 1);
  EXPECT_EQ(form->BunkerSimulatorWindow(), window);
  EXPECT_TRUE(modal.Shown.isEmpty());

  // Its close callback clears the slot.
  window->close();
  Turn();
  EXPECT_FALSE(form->IsBunkerSimulatorOpen());
}

// What the simulator applies at closing goes the window's one way of a change
// made outside its grids (the simulator writes into the sheet model, past the
// sheet view model): a changed supply is counted, "Modified" and Undo follow,
// and one undo takes it back, one redo brings it again; a close without a
// change leaves the mark, the undo history and the sheet as they were.
TEST_F(WorkbookFormSimulatorTest, WhatTheSimulatorAppliesAtClosingCountsAsAChange) {
  MakeActionWindow();
  ShowActive();
  opener.HasSimulator = true;
  ASSERT_TRUE(vm->LoadSample());
  ASSERT_TRUE(vm->ClearUndoPoints());
  form->Workbook()->SetIsSaved(false);
  Turn();
  const TtmSheetModel& sheet = *form->Workbook()->tmSheetModel();
  const double supply = sheet.GetPortItemData(1).Supply.FuelOil.Quantity;
  ASSERT_NE(supply, 3000);

  struct Case {
    const char* Name;
    std::optional<double> Supply;  // typed into the simulator's second row; none: nothing
    bool Applies;                  // the window applies at closing (it was changed)
  };
  const Case cases[] = {
      {"closed without a change", std::nullopt, false},
      {"applied with a new supply", 3000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Run(Id::BunkerSimulator);
    Turn();
    ASSERT_TRUE(form->IsBunkerSimulatorOpen());
    ASSERT_TRUE(opener.LastModelessArgs.ChangeSheet);
    if (c.Supply) {
      TtmrBunkerSimulatorBunkerSupplyViewItem row;
      Simulator()->GetBunkerSupplyItem(TtmeSpeedType::tmeStFull, 1, row);
      row.FoSupplyDataSet.SupplyQuantity.SetFloat(*c.Supply);
      row.FoSupplyDataSet.SupplyQuantity.IsChanged = true;
      Simulator()->SetBunkerSupplyItem(TtmeSpeedType::tmeStFull, 1, row);
    }
    // The window's close: the point labelled with its caption and the apply.
    if (c.Applies) {
      opener.LastModelessArgs.ChangeSheet([this] {
        vm->PushUndoPoint(QStringLiteral("[V] Bunker Simulator"));
        ASSERT_TRUE(Simulator()->Deactivate(true));
      });
    } else {
      ASSERT_TRUE(Simulator()->Deactivate(false));
    }
    form->BunkerSimulatorWindow()->close();
    Turn();
    const bool changed = c.Supply.has_value();
    EXPECT_EQ(sheet.GetPortItemData(1).Supply.FuelOil.Quantity, changed ? *c.Supply : supply);
    EXPECT_EQ(form->Workbook()->GetIsChanged(), changed);
    EXPECT_EQ(form->StatusPanel(1)->text(), changed ? QStringLiteral("Modified") : QString());
    EXPECT_EQ(sheet.UndoStorageCount(), changed ? 1 : 0);
    EXPECT_EQ(Action(Id::Undo)->isEnabled(), changed);
    // The same command again only after its interval.
    QTest::qWait(350);
  }
  // One undo, named after the window, brings the supply back; redo the new one.
  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm->ExecuteUndo(item));
  EXPECT_EQ(item.UndoHint, "[V] Bunker Simulator");
  EXPECT_EQ(sheet.GetPortItemData(1).Supply.FuelOil.Quantity, supply);
  ASSERT_TRUE(vm->ExecuteRedo(item));
  EXPECT_EQ(sheet.GetPortItemData(1).Supply.FuelOil.Quantity, 3000);
}

TEST_F(WorkbookFormSimulatorTest, TooFewPortsShowTheRefusalOnceAndOpenNothing) {
  MakeActionWindow();
  ShowActive();
  opener.HasSimulator = true;
  modal.Shown.clear();
  Run(Id::BunkerSimulator);
  Turn();
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_EQ(modal.Shown[0], "Please input more than 2 ports.");
  EXPECT_EQ(opener.SimulatorsShown, 0);
  EXPECT_FALSE(form->IsBunkerSimulatorOpen());
  EXPECT_FALSE(Simulator()->GetIsActivated());
}

TEST_F(WorkbookFormSimulatorTest, OnePortLeftShowsTheRefusalOnceAndOpensNothing) {
  MakeActionWindow();
  ShowActive();
  opener.HasSimulator = true;
  ASSERT_TRUE(vm->LoadSample());
  // The sample's later ports deleted until one port is left.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(vm->DeletePortItem(1));
  Turn();
  modal.Shown.clear();
  Run(Id::BunkerSimulator);
  Turn();
  ASSERT_EQ(modal.Shown.size(), 1) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(modal.Shown[0], "Please input more than 2 ports.");
  EXPECT_EQ(opener.SimulatorsShown, 0);
  EXPECT_FALSE(form->IsBunkerSimulatorOpen());
  EXPECT_FALSE(Simulator()->GetIsActivated());
}

TEST_F(WorkbookFormSimulatorTest, WithoutASimulatorInTheOpenerNothingIsActivated) {
  MakeActionWindow();
  ShowActive();
  ASSERT_TRUE(vm->LoadSample());
  Turn();
  Run(Id::BunkerSimulator);
  Turn();
  EXPECT_FALSE(Simulator()->GetIsActivated());
  EXPECT_FALSE(form->IsBunkerSimulatorOpen());
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace

}  // namespace tmworkbooktest
