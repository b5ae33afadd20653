/*
 * Checks the voyage result arithmetic on one hand-worked sheet, then the ratios drawn from it. The
 * fixture loads cargo, expense, port and hire inputs, and the section calculation writes hire,
 * operation, total and daily figures into the result record. The plus test needs that step first,
 * because the sheet data it builds takes hire and totals from the finished result. Missing inputs
 * and zero divisors must give zeros, while a null target gives false.
 */
#include "model/calc/tmResultSectionCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

namespace {

// Revenue 625,000, operation expenses 200,000, 25 voyage days, daily hire 12,000 with
// 3.75 % address commission.
struct ResultCalculation : ::testing::Test {
  ResultCalculation() {
    cargo.Total.Revenue = 625'000;
    cargo.Total.Quantity = 50'000;
    expense.LayTimeMoney = -15'000;
    expense.Address = 23'437.5;
    expense.Brokerage = 7'812.5;
    expense.Tax = 12'500;
    expense.Term = 40'000;
    expense.Charge = 7'500;
    expense.Bunker = 100'000;
    expense.CEV = 3'650;
    expense.ILOHC = 1'000;
    expense.Ballast = 5'000;
    expense.Service = 4'000;
    expense.Other = 10'100;  // the twelve lines sum to 200,000
    // Filled by position: 5 + 13 = 18, 3 + 4 = 7 and 18 + 7 = 25, the last being the day count
    // that multiplies hire and divides the daily figures.
    port.Total.Duration.Total = {5, 13, 18, 3, 4, 7, 25};
    result.Hire.Daily = 12'000;
    result.Hire.Address = 0.0375;
  }
  TtmrCargoSectionData cargo;
  TtmrOperationExpenseSectionData expense;
  TtmrPortSectionData port;
  TtmrResultSectionData result;
};

// Net hire is 12,000 x (1 - 0.0375) = 11,550 a day, or 288,750 for 25 days. Operation leaves hire
// out, so CBase is 425,000 / 25 = 17,000; Total adds hire to the 200,000 expense.
TEST_F(ResultCalculation, HireOperationTotalDailyAndCBase) {
  ASSERT_TRUE(TtmResultSectionCalculation_V3000::CalculateData(&result, &cargo, &expense, &port));
  EXPECT_DOUBLE_EQ(result.Hire.Net, 11'550);
  EXPECT_DOUBLE_EQ(result.Hire.Total, 288'750);
  EXPECT_DOUBLE_EQ(result.Operation.Revenue, 625'000);
  EXPECT_DOUBLE_EQ(result.Operation.Expense, 200'000);
  EXPECT_DOUBLE_EQ(result.Operation.Profit, 425'000);
  EXPECT_DOUBLE_EQ(result.CBase, 17'000);
  EXPECT_DOUBLE_EQ(result.Total.Revenue, 625'000);
  EXPECT_DOUBLE_EQ(result.Total.Expense, 488'750);
  EXPECT_DOUBLE_EQ(result.Total.Profit, 136'250);
  EXPECT_DOUBLE_EQ(result.Daily.Revenue, 25'000);
  EXPECT_DOUBLE_EQ(result.Daily.Expense, 19'550);
  EXPECT_DOUBLE_EQ(result.Daily.Profit, 5'450);
}

// Net hire needs no days and stays 11,550, but total hire becomes 0, so total profit equals the
// operation profit of 425,000.
TEST_F(ResultCalculation, WithoutVoyageDaysEveryDailyFigureIsZero) {
  ASSERT_TRUE(TtmResultSectionCalculation_V3000::CalculateData(&result, &cargo, &expense, nullptr));
  EXPECT_DOUBLE_EQ(result.Hire.Net, 11'550);
  EXPECT_EQ(result.Hire.Total, 0);
  EXPECT_EQ(result.Daily, TtmrResult{});
  EXPECT_EQ(result.CBase, 0);
  EXPECT_DOUBLE_EQ(result.Total.Profit, 425'000);

  // The record is reused, so the zeros also show that the previous run's figures are overwritten.
  ASSERT_TRUE(TtmResultSectionCalculation_V3000::CalculateData(&result, nullptr, nullptr, nullptr));
  EXPECT_EQ(result.Operation, TtmrResult{});
  EXPECT_FALSE(TtmResultSectionCalculation_V3000::CalculateData(nullptr, &cargo, &expense, &port));
}

TEST_F(ResultCalculation, ResultPlusOfOneSheet) {
  ASSERT_TRUE(TtmResultSectionCalculation_V3000::CalculateData(&result, &cargo, &expense, &port));
  TtmrWorkBookResultData data =
      TtmResultPlusCalculation_V3000::NewSheetResultData(&cargo, &port, &expense, &result);
  EXPECT_DOUBLE_EQ(data.Quantity, 50'000);
  EXPECT_DOUBLE_EQ(data.Charge, 7'500);
  EXPECT_DOUBLE_EQ(data.LayTimeMoney, -15'000);
  EXPECT_DOUBLE_EQ(data.Result.Bunker, 100'000);
  // 200,000 less laytime money, charges and bunkers
  EXPECT_DOUBLE_EQ(data.Other, 107'500);
  EXPECT_EQ(data.Result.Duration, port.Total.Duration.Total);
  // These two stay at zero although the source result holds 425,000 and 17,000.
  EXPECT_EQ(data.Result.Operation, TtmrResult{});
  EXPECT_EQ(data.Result.CBase, 0);

  ASSERT_TRUE(TtmResultPlusCalculation_V3000::CalculateData(&data));
  const auto& plus = data.Plus;
  // 136,250 / 625,000 = 0.218, and 136,250 / 50,000 = 2.725 per unit of cargo.
  EXPECT_DOUBLE_EQ(plus.General.ProfitRate, 0.218);
  EXPECT_DOUBLE_EQ(plus.General.UnitProfit, 2.725);
  EXPECT_DOUBLE_EQ(plus.General.Daily.Revenue, 25'000);
  EXPECT_DOUBLE_EQ(plus.General.Daily.Expense, 19'550);
  EXPECT_DOUBLE_EQ(plus.General.Daily.Profit, 5'450);
  EXPECT_DOUBLE_EQ(plus.ExpenseRate.Hire, 288'750.0 / 488'750);
  EXPECT_DOUBLE_EQ(plus.ExpenseRate.Bunker, 100'000.0 / 488'750);
  EXPECT_DOUBLE_EQ(plus.ExpenseRate.PortCharge, 7'500.0 / 488'750);
  EXPECT_DOUBLE_EQ(plus.ExpenseRate.LayTimeMoney, -15'000.0 / 488'750);
  EXPECT_DOUBLE_EQ(plus.ExpenseRate.Other, 107'500.0 / 488'750);
}

// The charge of 100 and the profit of 50 would give infinities if they were divided by the zero
// expense, revenue or days.
TEST(ResultPlusCalculation, ZeroExpenseRevenueAndDaysGiveZeroRates) {
  TtmrWorkBookResultData data;
  data.Charge = 100;
  data.Result.Total.Profit = 50;
  ASSERT_TRUE(TtmResultPlusCalculation_V3000::CalculateData(&data));
  EXPECT_EQ(data.Plus, TtmrResultPlusData{});
  EXPECT_FALSE(TtmResultPlusCalculation_V3000::CalculateData(nullptr));
}

}  // namespace
