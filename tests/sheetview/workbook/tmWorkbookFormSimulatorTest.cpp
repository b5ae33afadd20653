// The workbook window's Bunker Simulator command: it activates the bunker
// simulator view model and opens the window through the opener, focuses an
// open one without activating again, shows the refusal, and activates nothing
// when the opener has no simulator.

#include "tmWorkbookFormActionsFixture.h"

#include "model/tmDistanceObject.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmFetchedRoute.h"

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
