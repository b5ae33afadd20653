/*
 * Checks that the calculator services, which take a plain version number, and the static
 * dispatchers behind them, which take a version enum, write their results into the record passed
 * in. The first test follows one laytime item through several versions and holiday settings. The
 * second gives each dispatcher the default version, which must return false, and then calculates
 * most of the same records through a valid route. Records are changed in place, so the order of
 * calls within a test matters.
 */
#include "model/tools/tmCalculatorService.h"

#include "model/tmDataUtility.h"

#include <gtest/gtest.h>

namespace {

// Actual laytime of 14 days (14,000 t at 1,000 t a day) with one holiday per week.
TtmrPortItemData FactorHolidayItem(double AFactor) {
  TtmrPortItemData item = TtmPortItemDataUtility::NewData();
  auto& laytime = item.LayTimeData;
  laytime.Charter.Quantity = 14000;
  laytime.Charter.TermType = TtmeLayTimeTermType::tmeLtttHEX_EIU;
  laytime.LayTimeCalculator.Rate.Actual.Rate = 1000;
  laytime.LayTimeCalculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtFactor;
  laytime.LayTimeCalculator.HoliDay.Factor = AFactor;
  // The derived results are 2 or 0, so a 5 found afterwards proves that the entered days were left
  // alone.
  laytime.LayTimeCalculator.HoliDay.Day = 5;  // as entered
  // Both flags start as true so that the test can see the calculation clear them.
  laytime.Modify.IsDespatch = true;
  laytime.Modify.IsDayChater = true;
  return item;
}

TEST(LayTimeV3100Calculation, HolidaysFromFactorOnlyFromV3100) {
  TtmLayTimeService service;
  TtmrPortItemData item = FactorHolidayItem(1);
  ASSERT_TRUE(service.CalculateData(&item, 3151));
  const auto& calculator = item.LayTimeData.LayTimeCalculator;
  EXPECT_DOUBLE_EQ(calculator.Rate.Actual.Day, 14);
  // 14 days are two weeks, and two weeks at a factor of 1 holiday give 2, which replaces the
  // entered 5.
  EXPECT_DOUBLE_EQ(calculator.HoliDay.Day, 2);
  // The holiday step ran after the factor: idle days take the holidays not worked.
  EXPECT_DOUBLE_EQ(calculator.IdleDay.Day, 2);
  EXPECT_FALSE(item.LayTimeData.Modify.IsDespatch);
  EXPECT_FALSE(item.LayTimeData.Modify.IsDayChater);

  // The item is rebuilt before each run because the previous calculation overwrote its holiday
  // days and flags.
  item = FactorHolidayItem(1);
  ASSERT_TRUE(service.CalculateData(&item, 3000));
  EXPECT_DOUBLE_EQ(item.LayTimeData.LayTimeCalculator.HoliDay.Day, 5);

  // A factor of 0 is still applied: two weeks times 0 gives 0 days, not a fallback to the entered
  // 5.
  item = FactorHolidayItem(0);
  ASSERT_TRUE(TtmLayTimeCalculation::CalculateData(&item,
                                                   TtmeServiceVersionType::tmeSvtVersion_V3100));
  EXPECT_EQ(item.LayTimeData.LayTimeCalculator.HoliDay.Day, 0);

  // Other holiday types keep the days as entered.
  item = FactorHolidayItem(1);
  item.LayTimeData.LayTimeCalculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtManual;
  ASSERT_TRUE(TtmLayTimeCalculation_V3100::CalculateData(&item));
  EXPECT_DOUBLE_EQ(item.LayTimeData.LayTimeCalculator.HoliDay.Day, 5);

  EXPECT_FALSE(TtmLayTimeCalculation_V3100::CalculateData(nullptr));
}

TEST(CalculatorDispatch, NoVersionCalculatesNothing) {
  const auto none = TtmeServiceVersionType::tmeSvtDefaultVersion;
  const auto v3151 = TtmeServiceVersionType::tmeSvtVersion_V3151;

  TtmrPortItemData item = FactorHolidayItem(1);
  item.PortChargeData.List = {{{}, {}, "Pilotage", 100}, {{}, {}, "", 50}};
  // Keeping the whole record lets the later comparison catch a partial write by either refused
  // call.
  const TtmrPortItemData before = item;
  EXPECT_FALSE(TtmLayTimeCalculation::CalculateData(&item, none));
  EXPECT_FALSE(TtmPortChargeCalculation::CalculateData(&item, none));
  EXPECT_EQ(item, before);
  ASSERT_TRUE(TtmPortChargeCalculation::CalculateData(&item, v3151));
  EXPECT_EQ(item.Charge, 100);  // unnamed charges do not count

  TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
  cargo.Quantity.Value = 1000;
  cargo.LinerTermData.Loading.Rate = 2;
  cargo.LinerTermData.Discharging.Rate = 3;
  EXPECT_FALSE(TtmLinerTermCalculation::CalculateData(&cargo, none));
  EXPECT_EQ(cargo.LinerTerm, 0);
  TtmLinerTermService linerTerm;
  ASSERT_TRUE(linerTerm.CalculateData(&cargo, 3100));
  // Both rates count: 1000 t times (2 + 3) is 5000.
  EXPECT_EQ(cargo.LinerTerm, 5000);

  TtmrOtherExpenseData other = TtmOtherExpenseDataUtility::NewData(2);
  other.List[0].Cost = 100;
  other.List[1].Cost = 20;
  EXPECT_FALSE(TtmOtherExpenseCalculation::CalculateData(&other, none));
  EXPECT_EQ(other.Total, 0);
  // The service accepts version number 0 and calculates, whereas the dispatcher above refuses the
  // default enum value.
  ASSERT_TRUE(TtmOtherExpenseService().CalculateData(&other, 0));
  EXPECT_EQ(other.Total, 120);

  TtmrLoadableQuantityData quantity = TtmLoadableQuantityDataUtility::NewData();
  EXPECT_FALSE(TtmLoadableQuantityCalculation::CalculateData(&quantity, none));
  EXPECT_FALSE(TtmLoadableQuantityService().CalculateData(nullptr, 3151));
}

}  // namespace
