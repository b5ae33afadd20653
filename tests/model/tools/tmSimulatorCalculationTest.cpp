/*
 * Tests the arithmetic of the three solvers that work backwards from a wanted result: the freight
 * simulator from a profit, the C/Base simulator from a daily figure, and the interaction simulator
 * from any three of freight, quantity, hire and profit. The first two write freights into the
 * sheet's cargoes, whereas the third takes a const sheet and changes only its own record. Many
 * tests feed in the sheet's present result and expect its present figures back, which checks the
 * inverse without a second formula.
 */
#include "model/tools/tmCBaseSimulatorCalculation.h"
#include "model/tools/tmFreightSimulatorCalculation.h"
#include "model/tools/tmInteractionSimulatorCalculation.h"

#include "tmToolTestSheet.h"

#include <gtest/gtest.h>

namespace {

using tmToolTest::kCBase;
using tmToolTest::kEps;
using tmToolTest::kFreight;
using tmToolTest::kProfit;

using Modify = TtmeCargoItemModifyType;

// Net revenue of the cargoes after their commissions (all at 6 % here).
double NetRevenue(const TtmrSheetData& AData) {
  // On the unchanged sheet this is 94 % of 5,000,000, or 4,700,000.
  double net = 0;
  for (const auto& item : AData.CargoSectionData.List) {
    net += (1 - item.Address - item.Brokerage - item.Tax) * item.Revenue;
  }
  return net;
}

// ---------------------------------------------------------------------------------
// Freight simulator

TtmrFreightSimulatorData ExpectTotal(double ATotal, TtmeFreightType ARateType) {
  // The daily flag is left unset, so the total given here is the target and the daily figure is
  // derived from it.
  TtmrFreightSimulatorData data;
  data.Profit.Expect.Total = ATotal;
  data.RateType = ARateType;
  return data;
}

TEST(FreightSimulatorCalculation, ExpectedProfitPerDayOrPerVoyage) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // The 20 days are used before the sheet is recalculated: 1000 a day gives a target of 20,000.
  // Recalculation then restores the real 117 days, which is why the current daily profit is
  // divided by 117.
  sheet.PortSectionData.Total.Duration.Total.Total = 20;
  TtmrFreightSimulatorData data;
  data.Modify.IsDaily = true;
  data.Profit.Expect.Daily = 1000;
  data.RateType = TtmeFreightType::tmeFtNormal;
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Profit.Expect.Total, 20000);
  EXPECT_FALSE(data.Modify.IsDaily);
  EXPECT_NEAR(data.Profit.Current.Total, kProfit, kEps);
  EXPECT_NEAR(data.Profit.Current.Daily, kProfit / 117, kEps);

  // The first call cleared the daily flag, so the total now leads and the daily figure is total
  // over days. With 0 days the division is skipped and the result is 0.
  sheet.PortSectionData.Total.Duration.Total.Total = 0;
  data.Profit.Expect = {5, 20000};
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Profit.Expect.Daily, 0);
}

TEST(FreightSimulatorCalculation, CurrentProfitGivesBackTheCurrentFreights) {
  // Every cargo simulated at one rate: the average freight, and the same revenue.
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // Profit 1,446,870 plus expense 3,553,130 less commissions 300,000 is 4,700,000 net. Over 0.94
  // that is a revenue of 5,000,000, and over 30,000 t a freight of about 166.67.
  TtmrFreightSimulatorData data = ExpectTotal(kProfit, TtmeFreightType::tmeFtNormal);
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  const auto& list = sheet.CargoSectionData.List;
  EXPECT_NEAR(list[0].Freight, kFreight, kEps);
  EXPECT_NEAR(list[1].Freight, kFreight, kEps);
  EXPECT_EQ(list[2].Freight, 0);  // no quantity, no freight
  EXPECT_NEAR(sheet.CargoSectionData.Total.Revenue, 5000000, 1e-5);

  // The first cargo fixed: the second gets back its own freight of 200.
  sheet = tmToolTest::NewCargoSheet();
  // The fixed cargo's 1,000,000 is taken off the needed revenue first, and the remaining 4,000,000
  // falls on the 20,000 t of the second cargo.
  sheet.CargoSectionData.List[0].IsFix = true;
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(sheet.CargoSectionData.List[0].Freight, 100);
  EXPECT_EQ(sheet.CargoSectionData.List[0].Revenue, 1000000);
  EXPECT_NEAR(sheet.CargoSectionData.List[1].Freight, 200, kEps);
  EXPECT_NEAR(sheet.CargoSectionData.Total.Revenue, 5000000, 1e-5);
}

TEST(FreightSimulatorCalculation, DistanceRateSharesByDistanceSailed) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrFreightSimulatorData data = ExpectTotal(2000000, TtmeFreightType::tmeFtDistance);
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  const auto& list = sheet.CargoSectionData.List;
  // Cargo 1 sails 9,360 + 10,080 miles, cargo 2 10,080 + 1,080.
  EXPECT_NEAR(list[0].Freight / list[1].Freight, 19440.0 / 11160.0, kEps);
  // The net revenue covers expected profit plus expenses other than commissions.
  EXPECT_NEAR(NetRevenue(sheet), 2000000 + 3553130 - 300000, 1e-5);

  // A discharging port before the loading port: no distance, no freight.
  sheet = tmToolTest::NewCargoSheet();
  std::swap(sheet.CargoSectionData.List[1].LoadingPort, sheet.CargoSectionData.List[1].DischargingPort);
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(sheet.CargoSectionData.List[1].Freight, 0);
  // The first cargo now carries the whole amount, so the target is still met although the second
  // earns nothing.
  EXPECT_NEAR(NetRevenue(sheet), 2000000 + 3553130 - 300000, 1e-5);
}

TEST(FreightSimulatorCalculation, TypedFiguresAreFixedAndTypesReset) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // The reference stays valid because the sheet is changed in place and not assigned again in this
  // test.
  auto& list = sheet.CargoSectionData.List;
  list[0].Revenue = 1200000;  // typed revenue
  list[0].Modify.CalculationType = Modify::tmeCimtRevenue;
  list[1].Freight = 150;  // typed freight, revenue follows
  list[1].Modify.CalculationType = Modify::tmeCimtFreight;
  TtmrFreightSimulatorData data = ExpectTotal(kProfit, TtmeFreightType::tmeFtNormal);
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(list[0].Revenue, 1200000);
  // A typed revenue leads and the freight follows: 1,200,000 over 10,000 t is 120.
  EXPECT_EQ(list[0].Freight, 120);
  EXPECT_EQ(list[1].Revenue, 3000000);
  EXPECT_EQ(list[2].Freight, 0);
  // 1,200,000 plus 150 times 20,000 is 4,200,000. Both cargoes with quantity are held by their
  // typed figures, so the expected profit has nothing left to adjust and is not reached.
  EXPECT_EQ(sheet.CargoSectionData.Total.Revenue, 4200000);
  // The modify types are used up by the calculation; left in place, they would hold the same
  // cargoes again on the next run.
  for (const auto& item : list) EXPECT_EQ(item.Modify.CalculationType, Modify::tmeCimtDefaultModify);
}

TEST(FreightSimulatorCalculation, AllFixedChangesNothingAndNoRateTypeFails) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  for (auto& item : sheet.CargoSectionData.List) item.IsFix = true;
  const auto before = sheet.CargoSectionData.List;
  // The target is far out of reach on purpose: with every cargo fixed the call still succeeds and
  // leaves the list as it was.
  TtmrFreightSimulatorData data = ExpectTotal(9e9, TtmeFreightType::tmeFtNormal);
  ASSERT_TRUE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(sheet.CargoSectionData.List, before);

  data = ExpectTotal(100, TtmeFreightType::tmeFtDefaultFreight);
  // The call fails for want of a rate type, but only after the profit figures have been filled in,
  // so a false return does not mean an untouched record. The cargoes are not changed.
  EXPECT_FALSE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_NEAR(data.Profit.Current.Total, kProfit, kEps);
  EXPECT_NEAR(data.Profit.Expect.Daily, 100.0 / 117, kEps);
  EXPECT_EQ(sheet.CargoSectionData.List, before);

  EXPECT_FALSE(TtmFreightSimulatorCalculation_V3000::CalculateData(&sheet, nullptr));
  EXPECT_FALSE(TtmFreightSimulatorCalculation::CalculateData(
      &sheet, &data, TtmeServiceVersionType::tmeSvtDefaultVersion));
}

// ---------------------------------------------------------------------------------
// C/Base simulator

TEST(CBaseSimulatorCalculation, SheetCBaseGivesTheAverageFreight) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrCBaseSimulatorData data{kCBase, 0};
  TtmCBaseSimulatorService service;
  ASSERT_TRUE(service.CalculateData(&sheet, &data, 3151));
  // The C/Base times 117 days gives 1,562,700. Adding the operation expense less commissions,
  // 3,137,300, makes 4,700,000, and dividing by 28,200, which is 94 % of 30,000 t, gives about
  // 166.67.
  EXPECT_NEAR(data.Freight, kFreight, kEps);
  const auto& list = sheet.CargoSectionData.List;
  EXPECT_NEAR(list[0].Freight, kFreight, kEps);
  EXPECT_NEAR(list[1].Revenue, 20000 * kFreight, 1e-5);
  EXPECT_EQ(list[2].Freight, 0);
  EXPECT_EQ(list[2].Revenue, 0);
  // The totals are left to the sheet's own recalculation.
  EXPECT_EQ(sheet.CargoSectionData.Total.Revenue, 5000000);
}

TEST(CBaseSimulatorCalculation, BreakEvenAndZeroDivisors) {
  // C/Base 0, or no voyage days: operation expense less commissions over 94 % of 30,000.
  const double breakEven = (3437300.0 - 300000.0) / 28200.0;
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrCBaseSimulatorData data{0, 0};
  ASSERT_TRUE(TtmCBaseSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_NEAR(data.Freight, breakEven, kEps);
  // With 0 days even a C/Base of 20,000 adds nothing, so the break-even freight comes out again.
  sheet.PortSectionData.Total.Duration.Total.Total = 0;
  data.CBase = 20000;
  ASSERT_TRUE(TtmCBaseSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_NEAR(data.Freight, breakEven, kEps);

  // Without quantity the divisor is 0; the freight is set to 0 and the call still counts as a
  // success.
  for (auto& item : sheet.CargoSectionData.List) item.Quantity.Value = 0;
  ASSERT_TRUE(TtmCBaseSimulatorCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Freight, 0);

  // The 7 is a marker: a call without a sheet returns false but also resets the freight to 0.
  data.Freight = 7;
  EXPECT_FALSE(TtmCBaseSimulatorCalculation_V3000::CalculateData(nullptr, &data));
  EXPECT_EQ(data.Freight, 0);
}

// ---------------------------------------------------------------------------------
// Interaction simulator

TtmrInteractionSimulatorData ResetData(const TtmrSheetData& ASheet) {
  TtmrInteractionSimulatorData data;
  data.Modify.IsReset = true;
  // A non-fatal check is used because the ASSERT macros return without a value and so cannot stand
  // in a function that returns a record.
  EXPECT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&ASheet, &data));
  return data;
}

TEST(InteractionSimulatorCalculation, ResetThenSolveGivesBackTheSheet) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrInteractionSimulatorData data = ResetData(sheet);
  EXPECT_FALSE(data.Modify.IsReset);
  // The reset writes the same four figures into every row. Each row is later solved for the figure
  // it is named after, using its other three.
  for (const auto* row : {&data.Freight, &data.Quantity, &data.Hire, &data.Profit}) {
    EXPECT_NEAR(row->Freight, kFreight, kEps);
    EXPECT_EQ(row->Quantity, 30000);
    EXPECT_EQ(row->Hire, 1000);
    EXPECT_NEAR(row->Profit, kProfit, kEps);
  }
  // The flag is now cleared, so the same call solves where it filled the record before.
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  EXPECT_NEAR(data.Freight.Freight, kFreight, kEps);
  EXPECT_NEAR(data.Quantity.Quantity, 30000, kEps);
  EXPECT_NEAR(data.Hire.Hire, 1000, kEps);
  EXPECT_NEAR(data.Profit.Profit, kProfit, 1e-5);
}

TEST(InteractionSimulatorCalculation, EachRowSolvesItsFigure) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrInteractionSimulatorData data = ResetData(sheet);
  // 300 t more earns 37,000 (see the quantity rows of the analysis).
  data.Quantity.Profit = kProfit + 37000;
  // One more per tonne on 30,000 t earns 28,200 after commissions.
  data.Freight.Profit = kProfit + 28200;
  // 115,830 less profit pays 1,000 a day more hire (990 net over 117 days).
  data.Hire.Profit = kProfit - 115830;
  // Hire of 2,000 a day costs 115,830 more; 10 % more freight earns 470,000.
  data.Profit.Hire = 2000;
  data.Profit.Freight = kFreight * 1.1;
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  // The rows are solved independently: the profit set in one row does not reach the others, so
  // four different questions can be put in one call.
  EXPECT_NEAR(data.Quantity.Quantity, 30300, kEps);
  EXPECT_NEAR(data.Freight.Freight, kFreight + 1, kEps);
  EXPECT_NEAR(data.Hire.Hire, 2000, kEps);
  // 1,446,870 less 115,830 plus 470,000 is 1,801,040.
  EXPECT_NEAR(data.Profit.Profit, kProfit - 115830 + 470000, 1e-5);
  // The given figures stay as set.
  EXPECT_EQ(data.Profit.Hire, 2000);
  // Only the profit row was given a hire of 2000; this row keeps the 1000 from the reset.
  EXPECT_EQ(data.Quantity.Hire, 1000);
}

TEST(InteractionSimulatorCalculation, DegenerateRowsGiveZero) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrInteractionSimulatorData data = ResetData(sheet);
  data.Freight.Quantity = 0;  // every cargo scaled to nothing
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Freight.Freight, 0);

  // A share of 1 leaves nothing of the hire after deduction. No hire rate could then account for
  // the profit, and the zero divisor gives 0.
  sheet.ResultSectionData.Hire.Address = 1;
  // The record has to be reset after every change to the sheet, otherwise its rows would still
  // hold the figures of the earlier one.
  data = ResetData(sheet);
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Hire.Hire, 0);

  // A first cargo without quantity: no quantity ratios.
  sheet = tmToolTest::NewCargoSheet();
  // The other cargoes are scaled in proportion to the first, so a first quantity of 0 leaves no
  // base for the ratios and the solved quantity is 0.
  sheet.CargoSectionData.List[0].Quantity.Value = 0;
  data = ResetData(sheet);
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  EXPECT_EQ(data.Quantity.Quantity, 0);
}

TEST(InteractionSimulatorCalculation, FirstCargoWithoutFreightSolvesPerTotalQuantity) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // The same rule applies to freights: the first cargo's freight is the base of the ratios, and 0
  // sends the calculation down another path.
  sheet.CargoSectionData.List[0].Freight = 0;
  TtmrInteractionSimulatorData data = ResetData(sheet);
  ASSERT_TRUE(TtmInteractionSimulatorCalculation_V3100::CalculateData(&sheet, &data));
  // The revenue stays (its type was not set): (profit + total expense - commissions)
  // is 5,000,000 less 300,000, spread over the total quantity.
  EXPECT_NEAR(data.Freight.Freight, 4700000.0 / 30000.0, kEps);
}

TEST(InteractionSimulatorCalculation, V3000HasNoInteraction) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrInteractionSimulatorData data;
  data.Modify.IsReset = true;
  // An arbitrary value that neither a reset nor a solution would leave in place, so the comparison
  // can detect either.
  data.Hire.Hire = 5;
  const TtmrInteractionSimulatorData before = data;
  TtmInteractionSimulatorService service;
  EXPECT_FALSE(service.CalculateData(&sheet, &data, 3000));
  // The reset flag is part of the comparison, so a refused version leaves a pending reset pending.
  EXPECT_EQ(data, before);
  EXPECT_FALSE(TtmInteractionSimulatorCalculation::CalculateData(
      &sheet, &data, TtmeServiceVersionType::tmeSvtDefaultVersion));
  EXPECT_EQ(data, before);
  // No sheet: the reset fills zeros and fails.
  EXPECT_FALSE(service.CalculateData(nullptr, &data, 3100));
  // Unlike the refused versions above, this failure does change the record: the hire of 5 and the
  // reset flag are both gone.
  EXPECT_EQ(data, TtmrInteractionSimulatorData{});
}

}  // namespace
