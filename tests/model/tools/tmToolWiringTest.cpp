/*
 * Checks the traffic between a sheet model and its attached tools in both directions. Each test
 * starts from the calculated sample voyage; a commit of the sheet feeds the closed tools, while an
 * open tool keeps the copy it works on. In the other direction a tool's Apply writes its part into
 * the sheet as one commit, which the tests count through UpdateCount. Figures that depend on the
 * whole sheet are read after a further CalculateData.
 */
#include "model/tmSheetModel.h"

#include "tmSheetModelRig.h"

#include <gtest/gtest.h>

namespace {

class ToolWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The built-in sample voyage, calculated as V3151.
    ASSERT_TRUE(rig.ApplySample(3151));
  }

  // A user edit of the sheet: the daily hire, committed with calculation.
  void EditHire(double ADaily) {
    // ASSERT_TRUE leaves only this helper when it fails; the calling test runs on, with the
    // failure recorded.
    ASSERT_TRUE(sheetModel.BeginUpdate());
    // The section is read, changed in one field and set as a whole, so its other values survive
    // the edit.
    TtmrResultSectionData result = sheetModel.ResultSectionData();
    result.Hire.Daily = ADaily;
    sheetModel.SetResultSectionData(result);
    ASSERT_TRUE(sheetModel.CalculateData());
    ASSERT_TRUE(sheetModel.EndUpdate(true));
  }

  // Must stay ahead of the two references, which are bound to its members during construction.
  tmtest::SheetModelRig rig;
  TtmSheetModel& sheetModel = rig.Sheet;
  tmtest::ToolSet& tools = rig.Tools;
};

TEST_F(ToolWiringTest, AttachedToolsAreFedTheSheetAndItsVersion) {
  EXPECT_EQ(tools.Analysis.Version(), 3151);
  EXPECT_EQ(tools.FreightSimulator.CargoItemListCount(), 3);
  EXPECT_EQ(tools.OtherExpense.Version(), 3151);
  EXPECT_EQ(tools.BunkerSimulator.ResultSectionData().Hire.Daily, 1000);
  // The item calculators are fed only once opened on an item.
  EXPECT_EQ(tools.LayTime.Version(), 0);
  // Port indexes start at 0 with the port of departure, so 2 is the third call of the rotation.
  sheetModel.SetIsActiveLayTime(2, true);
  EXPECT_EQ(tools.LayTime.Data().Port.Name, "New Castle (AU)");
  EXPECT_EQ(tools.LayTime.Version(), 3151);
}

// Opens one tool and leaves the others closed, so that the same commit shows both behaviours.
TEST_F(ToolWiringTest, AnOpenToolIsNotRefreshedBySheetEdits) {
  sheetModel.SetIsActiveInteractionSimulator(true);
  TtmrInteractionSimulatorData data;
  data.Modify.IsReset = true;
  tools.InteractionSimulator.SetInteractionSimulatorData(data);
  ASSERT_TRUE(tools.InteractionSimulator.CalculateData());
  // The row exists only to be lost: its disappearance after the commit proves that the closed tool
  // was fed again.
  ASSERT_TRUE(tools.Analysis.AddAnalysisItemData(TtmeAnalysisType::tmeAtFreight));

  EditHire(2000);
  EXPECT_EQ(sheetModel.ResultSectionData().Hire.Total, 117 * 0.99 * 2000);
  // The closed tool follows the sheet and starts an empty record again.
  EXPECT_EQ(tools.Analysis.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), 0);
  // Equal status UIDs show that the tool holds the data of this very commit.
  EXPECT_EQ(tools.CBaseSimulator.Data().Status.UID, sheetModel.Data().Status.UID);
  EXPECT_DOUBLE_EQ(tools.FreightSimulator.FreightSimulatorData().Profit.Current.Total, 0);
  // The open one keeps its sheet copy and its rows.
  EXPECT_EQ(tools.InteractionSimulator.InteractionSimulatorData().Hire.Hire, 1000);
  ASSERT_TRUE(tools.InteractionSimulator.CalculateData());
  // The profit still rests on the old hire of 1,000 a day. With the new hire it would be 115,830
  // lower, 1,331,040.
  EXPECT_NEAR(tools.InteractionSimulator.InteractionSimulatorData().Profit.Profit, 1446870, 1e-6);

  // Closed again, the next commit refreshes it.
  sheetModel.SetIsActiveInteractionSimulator(false);
  // The hire is already 2,000, so this commit changes no input; the commit itself is what triggers
  // the feed.
  EditHire(2000);
  EXPECT_EQ(tools.InteractionSimulator.InteractionSimulatorData(), TtmrInteractionSimulatorData{});
}

TEST_F(ToolWiringTest, FreightSimulatorApplyWritesTheCargoSectionWithOneCommit) {
  sheetModel.SetIsActiveFreightSimulator(true);
  TtmrCargoItemData first = tools.FreightSimulator.FirstCargoItemData();
  // With cargo 1 fixed, the whole change of profit has to come from the freight of cargo 2.
  first.IsFix = true;
  tools.FreightSimulator.SetFirstCargoItemData(first);
  TtmrFreightSimulatorData data;
  data.RateType = TtmeFreightType::tmeFtNormal;
  // Commissions take 6 % of the added revenue, so 100,000 more leaves 94,000 as profit. Spread
  // over the 20,000 of cargo 2 that is 5 per unit, from 200 to 205.
  data.Profit.Expect.Total = 1446870 + 94000;  // 100,000 more revenue on cargo 2
  tools.FreightSimulator.SetFreightSimulatorData(data);
  ASSERT_TRUE(tools.FreightSimulator.CalculateData());
  EXPECT_NEAR(tools.FreightSimulator.GetCargoItemData(1).Freight, 205, 1e-9);

  // Taken after the simulator has calculated, so the difference below belongs to Apply alone.
  const int count = sheetModel.UpdateCount();
  ASSERT_TRUE(tools.FreightSimulator.Apply(true));
  EXPECT_EQ(sheetModel.UpdateCount(), count + 1);
  const TtmrCargoItemData applied = sheetModel.GetCargoItemData(1);
  EXPECT_NEAR(applied.Freight, 205, 1e-9);
  EXPECT_NEAR(applied.Revenue, 4100000, 1e-6);
  // The fix mark set in the simulator is a working aid there and does not reach the sheet.
  EXPECT_FALSE(sheetModel.GetCargoItemData(0).IsFix);
  EXPECT_EQ(sheetModel.GetCargoItemData(0).Freight, 100);

  // Discarding commits the sheet too, without taking anything.
  ASSERT_TRUE(tools.FreightSimulator.Apply(false));
  EXPECT_EQ(sheetModel.UpdateCount(), count + 2);
}

TEST_F(ToolWiringTest, ApplyOfAClosedToolSurvivesTheRefeedOfItself) {
  // The sheet model's commit feeds the tool that is applying, replacing its copies.
  const int count = sheetModel.UpdateCount();
  // None of these tools has been opened, so each commit also feeds the caller while its Apply is
  // still running. Five calls make five commits, the discarding one included.
  ASSERT_TRUE(tools.CBaseSimulator.Apply(true));
  ASSERT_TRUE(tools.FreightSimulator.Apply(true));
  ASSERT_TRUE(tools.BunkerSimulator.Apply(true));
  ASSERT_TRUE(tools.OtherExpense.Apply(true));
  ASSERT_TRUE(tools.LoadableQuantity.Apply(false));
  EXPECT_EQ(sheetModel.UpdateCount(), count + 5);
  EXPECT_EQ(sheetModel.CargoItemListCount(), 3);
}

TEST_F(ToolWiringTest, CalculatorsHandBackTheirItem) {
  sheetModel.SetIsActiveOtherExpense(true);
  ASSERT_TRUE(tools.OtherExpense.AddItemData());
  tools.OtherExpense.SetLastItemData({{}, {}, "Insurance", 5000});
  ASSERT_TRUE(tools.OtherExpense.CalculateData());
  ASSERT_TRUE(tools.OtherExpense.Apply(true));
  sheetModel.SetIsActiveOtherExpense(false);
  // Apply hands over the items; the expense total and the profit are read only after the sheet has
  // calculated with them.
  ASSERT_TRUE(sheetModel.CalculateData());
  EXPECT_EQ(sheetModel.OperationExpenseSectionData().Other, 5000);
  EXPECT_NEAR(sheetModel.ResultSectionData().Total.Profit, 1446870 - 5000, 1e-6);
}

TEST_F(ToolWiringTest, BunkerSimulatorApplyHandsBackRotationAndPrices) {
  sheetModel.SetIsActiveBunkerSimulator(true);
  auto& simulator = tools.BunkerSimulator;
  // The edit is made on the default-speed row, yet the results are read from the full and economic
  // rows: calculating carries the weather margin to both.
  TtmrPortItemData port = simulator.GetPortItemData(2, TtmeSpeedType::tmeStDefaultSpeed);
  port.Weather = 0.1;
  simulator.SetPortItemData(2, TtmeSpeedType::tmeStDefaultSpeed, port);
  TtmrBunkerPriceSectionData prices =
      simulator.GetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed);
  prices.Start.FuelOil.UnitPrice = 700;
  simulator.SetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed, prices);
  ASSERT_TRUE(simulator.CalculateData());
  // 10 % weather margin on the 9,360-mile leg: 26 sea days become 28.6.
  EXPECT_NEAR(simulator.GetPortItemData(2, TtmeSpeedType::tmeStFull).Duration.Total.Laden, 28.6,
              1e-9);
  // At economic speed the same leg takes 39 days, and 39 x 1.1 = 42.9.
  EXPECT_NEAR(simulator.GetPortItemData(2, TtmeSpeedType::tmeStEconomic).Duration.Total.Laden,
              42.9, 1e-9);

  const int count = sheetModel.UpdateCount();
  // Kept for comparison, because Apply must leave the vessel section as it was.
  const auto vessel = sheetModel.VesselSectionData();
  ASSERT_TRUE(simulator.Apply(true));
  EXPECT_EQ(sheetModel.UpdateCount(), count + 1);
  EXPECT_EQ(sheetModel.GetPortItemData(2).Weather, 0.1);
  // The call arrives with the full-speed duration, 28.6 and not 42.9.
  EXPECT_NEAR(sheetModel.GetPortItemData(2).Duration.Total.Laden, 28.6, 1e-9);
  EXPECT_EQ(sheetModel.PortSectionData().Total.Duration.Total.Total, 117);  // section kept
  EXPECT_EQ(sheetModel.Data().Status.UID, simulator.Data().Status.UID);
  EXPECT_EQ(sheetModel.VesselSectionData(), vessel);
  ASSERT_TRUE(sheetModel.CalculateData());
  // Only now does the section total take in the longer leg: 117 + 2.6 = 119.6.
  EXPECT_NEAR(sheetModel.PortSectionData().Total.Duration.Total.Total, 119.6, 1e-9);
  // The charge items came back with the calls.
  EXPECT_NEAR(sheetModel.PortSectionData().Total.Charge, 7500, 1e-9);
}

}  // namespace
