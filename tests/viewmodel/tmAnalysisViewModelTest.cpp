// The analysis and interactive calculator view models over the sample sheet.

#include "ui/viewitems/tools/tmAnalysisViewType.h"
#include "ui/viewitems/tools/tmInteractiveCalculatorViewType.h"

#include "tmToolViewModelFixture.h"

namespace tmtest {
namespace {

constexpr TtmeAnalysisType kTypes[] = {TtmeAnalysisType::tmeAtFreight, TtmeAnalysisType::tmeAtHire,
                                       TtmeAnalysisType::tmeAtQuantity};

bool IsEmptyItem(const TtmrAnalysisViewItem& AItem) {
  for (const TtmViewData* value : {&AItem.Freight, &AItem.Quantity, &AItem.Revenue, &AItem.DailyHire,
                                   &AItem.TotalHire, &AItem.CBase, &AItem.OperationExpense,
                                   &AItem.ProfitLoss}) {
    if (!value->IsEmpty()) return false;
  }
  return true;
}

}  // namespace

TEST_F(ToolViewModelTest, AnalysisFirstActivationMakesFifteenRowsAndTheSteps) {
  SampleSheet();
  ASSERT_TRUE(analysis.Activate()) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(sheet.IsActiveAnalysis());
  for (TtmeAnalysisType type : kTypes) EXPECT_EQ(analysis.GetAnalysisItemCount(type), 15);
  EXPECT_EQ(analysis.GetAnalysisItemCount(TtmeAnalysisType::tmeAtDefaultAnalysis), -1);

  TtmrAnalysisViewSet set;
  analysis.GetDataSet(set);
  EXPECT_DOUBLE_EQ(set.Step(TtmeAnalysisType::tmeAtFreight).GetFloat(), 0.25);
  EXPECT_DOUBLE_EQ(set.Step(TtmeAnalysisType::tmeAtHire).GetFloat(), 50.0);
  EXPECT_DOUBLE_EQ(set.Step(TtmeAnalysisType::tmeAtQuantity).GetFloat(), 100.0);
  EXPECT_TRUE(set.Interval[0].IsEmpty());
  EXPECT_FALSE(set.IsFreightBreakEvenPoint);
  EXPECT_FALSE(set.IsHireBreakEvenPoint);
  EXPECT_FALSE(set.IsQuantityBreakEvenPoint);

  // Rows 0..14 hold figures; 15 is past the end and reads eight empty values.
  TtmrAnalysisViewItem item;
  analysis.GetAnalysisItem(TtmeAnalysisType::tmeAtHire, 14, item);
  EXPECT_FALSE(IsEmptyItem(item));
  const TtmrAnalysisItemData row = tools.Analysis.GetAnalysisItemData(14, TtmeAnalysisType::tmeAtHire);
  EXPECT_DOUBLE_EQ(item.DailyHire.GetFloat(), row.Hire.Daily);
  EXPECT_DOUBLE_EQ(item.TotalHire.GetFloat(), row.Hire.Total);
  EXPECT_DOUBLE_EQ(item.OperationExpense.GetFloat(), row.Expense);
  EXPECT_DOUBLE_EQ(item.ProfitLoss.GetFloat(), row.Profit);
  for (int index : {15, -1}) {
    analysis.GetAnalysisItem(TtmeAnalysisType::tmeAtFreight, index, item);
    EXPECT_TRUE(IsEmptyItem(item)) << index;
  }
}

TEST_F(ToolViewModelTest, AnalysisWithRowsKeepsItsData) {
  SampleSheet();
  ASSERT_TRUE(analysis.Activate());
  // Data that already has freight rows: the activation step changes nothing.
  TtmrAnalysisData data = tools.Analysis.AnalysisData();
  data.Interval = {1, 2, 3};
  tools.Analysis.SetAnalysisData(data);
  ASSERT_TRUE(tools.Analysis.AddAnalysisItemData(TtmeAnalysisType::tmeAtFreight));

  TtmAnalysisViewDB viewDB;
  TtmAnalysisUpdater updater(&analysis, &viewDB, [this] { return &tools.Analysis; });
  TtmAnalysisActivator activator(&updater, &analysis);
  ASSERT_TRUE(activator.DoActivate());
  EXPECT_EQ(tools.Analysis.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), 16);
  EXPECT_EQ(tools.Analysis.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtHire), 15);
  EXPECT_EQ(tools.Analysis.AnalysisData().Interval, data.Interval);
}

TEST_F(ToolViewModelTest, AnalysisTakesChangedStepsAndAlwaysTheBreakEvenFlags) {
  SampleSheet();
  ASSERT_TRUE(analysis.Activate());
  TtmrAnalysisViewSet set;
  analysis.GetDataSet(set);
  set.Step(TtmeAnalysisType::tmeAtHire).SetFloat(75);
  set.Step(TtmeAnalysisType::tmeAtHire).IsChanged = true;
  set.Step(TtmeAnalysisType::tmeAtFreight).SetFloat(9);  // not marked: ignored
  set.IsHireBreakEvenPoint = true;                       // plain flag: always taken
  analysis.SetDataSet(set);

  const TtmrAnalysisData data = tools.Analysis.AnalysisData();
  EXPECT_DOUBLE_EQ(data.Interval.Freight, 0.25);
  EXPECT_DOUBLE_EQ(data.Interval.Hire, 75.0);
  EXPECT_DOUBLE_EQ(data.Interval.Quantity, 100.0);
  EXPECT_FALSE(data.BreakEven.IsFreight);
  EXPECT_TRUE(data.BreakEven.IsHire);
  EXPECT_FALSE(data.BreakEven.IsQuantity);
  // The tables stay, recalculated on the new step.
  EXPECT_EQ(analysis.GetAnalysisItemCount(TtmeAnalysisType::tmeAtHire), 15);

  // Flags cleared in the set are cleared in the data although nothing is marked.
  analysis.GetDataSet(set);
  set.IsHireBreakEvenPoint = false;
  analysis.SetDataSet(set);
  EXPECT_FALSE(tools.Analysis.AnalysisData().BreakEven.IsHire);

  // Cancel: the sheet's own figures stay; the tool is inactive.
  const double profit = sheet.ResultSectionData().Total.Profit;
  EXPECT_TRUE(analysis.Deactivate(false));
  EXPECT_FALSE(sheet.IsActiveAnalysis());
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, profit);
}

// Interactive calculator --------------------------------------------------------------

TEST_F(ToolViewModelTest, CalculatorActivationResetsToTheSheetsFigures) {
  SampleSheet();
  ASSERT_FALSE(tools.InteractionSimulator.InteractionSimulatorData().Modify.IsReset);
  ASSERT_TRUE(calculator.Activate());
  // The reset filled every row with the sheet's freight, quantity, daily hire and
  // total profit.
  const double hire = sheet.ResultSectionData().Hire.Daily;
  const double profit = sheet.ResultSectionData().Total.Profit;
  TtmrInteractiveCalculatorViewSet set;
  calculator.GetDataSet(set);
  for (const TtmrInteractiveCalculatorViewItem* item :
       {&set.CalculatedFreight, &set.CalculatedQuantity, &set.CalculatedHire, &set.CalculatedProfit}) {
    EXPECT_NEAR(item->Hire.GetFloat(), hire, 1e-6);
    EXPECT_NEAR(item->Profit.GetFloat(), profit, 1e-3);
  }
}

TEST_F(ToolViewModelTest, CalculatorEditChangesOnlyItsPosition) {
  SampleSheet();
  ASSERT_TRUE(calculator.Activate());
  const TtmrInteractionSimulatorData before = tools.InteractionSimulator.InteractionSimulatorData();

  TtmrInteractiveCalculatorViewSet set;
  calculator.GetDataSet(set);
  // Position 15 of 16: the hire of the profit row, 1,000 a day more.
  set.CalculatedProfit.Hire.SetFloat(before.Profit.Hire + 1000);
  set.CalculatedProfit.Hire.IsChanged = true;
  set.CalculatedHire.Freight.SetFloat(1);  // not marked: ignored
  calculator.SetDataSet(set);

  const TtmrInteractionSimulatorData after = tools.InteractionSimulator.InteractionSimulatorData();
  EXPECT_EQ(after.Freight, before.Freight);
  EXPECT_EQ(after.Quantity, before.Quantity);
  EXPECT_EQ(after.Hire, before.Hire);
  EXPECT_DOUBLE_EQ(after.Profit.Freight, before.Profit.Freight);
  EXPECT_DOUBLE_EQ(after.Profit.Quantity, before.Profit.Quantity);
  EXPECT_DOUBLE_EQ(after.Profit.Hire, before.Profit.Hire + 1000);
  // The row's profit is what the model solves: more hire, less profit.
  EXPECT_LT(after.Profit.Profit, before.Profit.Profit);

  // Reset: back to the sheet's figures.
  calculator.SetIsReset(true);
  EXPECT_EQ(tools.InteractionSimulator.InteractionSimulatorData().Profit, before.Profit);
}

}  // namespace tmtest
