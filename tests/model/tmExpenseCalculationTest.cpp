/*
 * Checks how the voyage expense lines are built from the cargo, port and bunker sections, and how
 * bunker consumption becomes money. The tests fill plain records by hand, pass them by pointer to
 * static CalculateData functions and compare the target record afterwards. Source sections are
 * optional: a null one makes the lines calculated from it 0 and the call still succeeds, while a
 * null target returns false. Several tests reuse one target across calls, so entered lump sums
 * carry over while calculated fields are overwritten.
 */
#include "model/calc/tmOperationExpenseSectionCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

namespace {

TEST(OperationExpenseCalculation, CargoLinesAndTheBrokerageLumpSum) {
  TtmrCargoSectionData cargo;
  cargo.Total.Revenue = 625'000;
  // Address, Brokerage and Tax are fractions of Revenue, so 0.0375 of 625,000 gives 23,437.5,
  // whereas Term is already an amount and is carried over unchanged.
  cargo.Total.Address = 0.0375;
  cargo.Total.Brokerage = 0.0125;
  cargo.Total.Tax = 0.02;
  cargo.Total.Term = 40'000;
  TtmrOperationExpenseSectionData data;
  ASSERT_TRUE(TtmOperationExpenseSectionCalculation_V3000::CalculateData(&data, &cargo, nullptr,
                                                                         nullptr));
  EXPECT_DOUBLE_EQ(data.Address, 23'437.5);
  EXPECT_DOUBLE_EQ(data.Brokerage, 7'812.5);
  EXPECT_DOUBLE_EQ(data.Tax, 12'500);
  EXPECT_DOUBLE_EQ(data.Term, 40'000);

  // The flag switches the brokerage line from the cargo fraction to the entered 5,000. It stays
  // set in data for the call without cargo further down.
  data.BrokerageData.LumpSum = {true, 5'000};
  ASSERT_TRUE(TtmOperationExpenseSectionCalculation_V3000::CalculateData(&data, &cargo, nullptr,
                                                                         nullptr));
  EXPECT_DOUBLE_EQ(data.Brokerage, 5'000);

  // Without a cargo section the lines are 0 (the lump sum still holds).
  ASSERT_TRUE(TtmOperationExpenseSectionCalculation_V3000::CalculateData(&data, nullptr, nullptr,
                                                                         nullptr));
  EXPECT_EQ(data.Address, 0);
  EXPECT_EQ(data.Tax, 0);
  EXPECT_EQ(data.Term, 0);
  EXPECT_DOUBLE_EQ(data.Brokerage, 5'000);
}

TEST(OperationExpenseCalculation, LaytimeMoneyChargesAndCEVMonthByVersion) {
  using Calculate = bool (*)(TtmrOperationExpenseSectionData*, const TtmrCargoSectionData*,
                             const TtmrBunkerExpenseSectionData*, const TtmrPortSectionData*);
  const struct {
    const char* version;
    Calculate calculate;
    double cev;
  } cases[] = {
      // 3,000 a month over 36.5 days: months of 365 / 12 days, then of 30 days
      {"V3000", &TtmOperationExpenseSectionCalculation_V3000::CalculateData, 3'600},
      {"V3100", &TtmOperationExpenseSectionCalculation_V3100::CalculateData, 3'650},
  };
  for (const auto& c : cases) {
    TtmrPortSectionData port;
    port.Total.Demurrage = 20'000;
    port.Total.Despatch = 5'000;
    port.Total.Charge = 7'500;
    // 36.5 days is 1.2 months of 365 / 12 days but about 1.217 months of 30, which separates 3,600
    // from 3,650.
    port.Total.Duration.Total.Total = 36.5;
    TtmrBunkerExpenseSectionData bunker;
    bunker.Total = 144'000;
    TtmrOperationExpenseSectionData data;
    data.CEVData.Calculate = 3'000;
    data.ILOHC = 1'000;  // entered, not touched
    ASSERT_TRUE(c.calculate(&data, nullptr, &bunker, &port));
    // Despatch less demurrage, 5,000 - 20,000, so a net demurrage appears as a negative expense.
    EXPECT_DOUBLE_EQ(data.LayTimeMoney, -15'000) << c.version;
    EXPECT_DOUBLE_EQ(data.Charge, 7'500) << c.version;
    EXPECT_DOUBLE_EQ(data.CEV, c.cev) << c.version;
    EXPECT_DOUBLE_EQ(data.Bunker, 144'000) << c.version;
    EXPECT_DOUBLE_EQ(data.ILOHC, 1'000) << c.version;

    // The lump sum replaces the monthly calculation although the port section still has its
    // duration. The null bunker section must also clear the 144,000 left by the previous call.
    data.CEVData.LumpSum = {true, 200'000};
    ASSERT_TRUE(c.calculate(&data, nullptr, nullptr, &port));
    EXPECT_DOUBLE_EQ(data.CEV, 200'000) << c.version;
    EXPECT_EQ(data.Bunker, 0) << c.version;

    // No port section: no laytime money, charges or calculated CEV.
    data.CEVData.LumpSum = {};
    ASSERT_TRUE(c.calculate(&data, nullptr, nullptr, nullptr));
    EXPECT_EQ(data.LayTimeMoney, 0) << c.version;
    EXPECT_EQ(data.Charge, 0) << c.version;
    EXPECT_EQ(data.CEV, 0) << c.version;

    EXPECT_FALSE(c.calculate(nullptr, nullptr, nullptr, &port)) << c.version;
  }
}

TEST(OperationExpenseCalculation, OtherExpensesCountUnnamedItems) {
  TtmrOperationExpenseSectionData data;
  TtmrItemData named;
  named.Name = "Insurance";
  named.Cost = 2'500;
  TtmrItemData unnamed;
  unnamed.Cost = 100;
  // Both items count, 2,500 + 100, unlike the port charges, whose total skips items without a
  // name. The stored Total of 1 is overwritten, not added to.
  data.OtherExpenseData.List = {named, unnamed};
  data.OtherExpenseData.Total = 1;
  ASSERT_TRUE(TtmOperationExpenseSectionCalculation_V3100::CalculateData(&data, nullptr, nullptr,
                                                                         nullptr));
  EXPECT_DOUBLE_EQ(data.OtherExpenseData.Total, 2'600);
  EXPECT_DOUBLE_EQ(data.Other, 2'600);
  EXPECT_FALSE(TtmOtherExpenseCalculation_V3000::CalculateData(nullptr));
}

TEST(BunkerExpenseCalculation, MoneyAtTheEnteredPriceBesideBothCostings) {
  TtmrPortSectionData port;
  TtmrLocation& fuelOil = port.Total.Consumption.FuelOil;
  // The order is ballast, laden, sea, idle, work, port, total. The money checks below multiply
  // each by the fuel price, for example 15 x 450 = 6,750 for work.
  fuelOil = {100, 200, 300, 5, 15, 20, 320};
  port.Total.Consumption.LSDieselOil = {0, 0, 10, 2, 0, 2, 12};
  TtmrBunkerPriceSectionData average;
  average.Consumption.FuelOil.UnitPrice = 441.5;
  TtmrBunkerPriceSectionData fifo;
  fifo.Consumption.FuelOil.UnitPrice = 430;

  TtmrBunkerExpenseSectionData data;
  data.FuelOil.Price.Price = 450;
  data.LSDieselOil.Price.Price = 900;
  // FIFO prices go before average ones, and both arguments have the same type, so a swap would
  // still compile. The expenses use the entered 450, not 441.5 or 430.
  ASSERT_TRUE(TtmBunkerExpenseSectionCalculation_V3000::CalculateData(&data, &port, &fifo, &average));
  EXPECT_DOUBLE_EQ(data.FuelOil.Price.Average, 441.5);
  EXPECT_DOUBLE_EQ(data.FuelOil.Price.FIFO, 430);
  EXPECT_EQ(data.FuelOil.Consumption, fuelOil);
  const TtmrLocation& money = data.FuelOil.Expense;
  EXPECT_DOUBLE_EQ(money.Ballast, 45'000);
  EXPECT_DOUBLE_EQ(money.Laden, 90'000);
  EXPECT_DOUBLE_EQ(money.Sea, 135'000);
  EXPECT_DOUBLE_EQ(money.Idle, 2'250);
  EXPECT_DOUBLE_EQ(money.Work, 6'750);
  EXPECT_DOUBLE_EQ(money.Port, 9'000);
  EXPECT_DOUBLE_EQ(money.Total, 144'000);
  EXPECT_DOUBLE_EQ(data.LSDieselOil.Expense.Total, 10'800);
  // 144,000 for FuelOil plus 12 x 900 = 10,800 for LSDieselOil.
  EXPECT_DOUBLE_EQ(data.Total, 154'800);

  // Without costing copies the comparison prices are 0; the money stays.
  ASSERT_TRUE(TtmBunkerExpenseSectionCalculation_V3000::CalculateData(&data, &port, nullptr, nullptr));
  EXPECT_EQ(data.FuelOil.Price.Average, 0);
  EXPECT_EQ(data.FuelOil.Price.FIFO, 0);
  EXPECT_DOUBLE_EQ(data.Total, 154'800);

  // Without a rotation nothing is burnt.
  ASSERT_TRUE(TtmBunkerExpenseSectionCalculation_V3000::CalculateData(&data, nullptr, nullptr, nullptr));
  EXPECT_EQ(data.Total, 0);
  EXPECT_FALSE(TtmBunkerExpenseSectionCalculation_V3000::CalculateData(nullptr, &port, nullptr, nullptr));
}

}  // namespace
