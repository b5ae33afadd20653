/*
 * Checks the laytime figures of a port call, from charter terms through rates, days and holidays
 * to the demurrage or despatch money, and the port charges beside them. CalculateLayTime works in
 * place on one record: a rate and its days, or under DHD demurrage and despatch, are derived from
 * each other, and a Modify flag says which side was entered. The run clears that flag, so a test
 * sets it again whenever it enters the side that is normally derived. Uncounted work and holidays
 * then adjust the days that are turned into money.
 */
#include "model/calc/tmLayTimeCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

namespace {

using T = TtmeLayTimeTermType;
using Laytime = TtmLayTimeCalculation_V3000;

TEST(LayTimeCalculation, DespatchHalfDemurrageFollowsTheEnteredFigure) {
  TtmrLayTimeData data;
  data.Charter.IsDHD = true;
  data.Charter.Demurrage = 20'000;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.Charter.Despatch, 10'000);

  data.Charter.Despatch = 7'500;
  // With the flag set, demurrage is derived from despatch, 7,500 x 2 = 15,000. Left clear, the run
  // would take demurrage as the entered side and put despatch back to 10,000.
  data.Modify.IsDespatch = true;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.Charter.Demurrage, 15'000);
  EXPECT_DOUBLE_EQ(data.Charter.Despatch, 7'500);
  EXPECT_FALSE(data.Modify.IsDespatch);

  // Without DHD both stay as entered.
  data.Charter = {};
  data.Charter.Demurrage = 20'000;
  data.Charter.Despatch = 4'000;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.Charter.Despatch, 4'000);
}

TEST(LayTimeCalculation, RateAndDaysDeriveEachOther) {
  TtmrLayTimeData data;
  data.Charter.Quantity = 60'000;
  data.LayTimeCalculator.Rate.Charter.Rate = 10'000;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.Rate.Charter.Day, 6);

  data.LayTimeCalculator.Rate.Charter.Day = 5;
  // Charter and actual each have their own flag, and the shared quantity turns days into rates:
  // 60,000 / 5 = 12,000 and 60,000 / 4 = 15,000.
  data.Modify.IsDayChater = true;
  data.LayTimeCalculator.Rate.Actual.Day = 4;
  data.Modify.IsDayActual = true;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.Rate.Charter.Rate, 12'000);
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.Rate.Actual.Rate, 15'000);
  EXPECT_FALSE(data.Modify.IsDayChater);
  EXPECT_FALSE(data.Modify.IsDayActual);

  // The next run derives the days from the rates again.
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.Rate.Charter.Day, 5);

  // A zero rate or quantity gives zero, not a fault.
  TtmrRate rate{0, 3};
  // The second argument picks the side to derive: false gives Day from Rate, true gives Rate from
  // Day. The old values 3, 7 and 2 must be overwritten with 0.
  EXPECT_TRUE(Laytime::CalculateRateDay(rate, false, 60'000));
  EXPECT_EQ(rate.Day, 0);
  rate = {7, 0};
  EXPECT_TRUE(Laytime::CalculateRateDay(rate, true, 60'000));
  EXPECT_EQ(rate.Rate, 0);
  rate = {7, 2};
  EXPECT_TRUE(Laytime::CalculateRateDay(rate, false, 0));
  EXPECT_EQ(rate.Day, 0);
}

TEST(LayTimeCalculation, HolidaysByTerm) {
  // Holidays 2, worked holidays 3 (cut to 2), count rate 0.25, idle margin 0.5,
  // uncounted work 1 stored, NotCountWork 9 stored.
  const struct {
    // The term decides how much of the 2 worked holidays counts: none, half, all or the 0.25 rate.
    // Under the HEX and HINC terms NotCountWork becomes the stored uncounted work plus worked
    // holidays less the counted part, while the default and Other terms leave the entered 9 alone.
    T term;
    double countWork, idleDay, notCountWork;
  } cases[] = {
      {T::tmeLtttDefaultTerm, 0, 0.5, 9},
      {T::tmeLtttHEX_EIU, 0, 0.5, 1 + 2 - 0},
      {T::tmeLtttHEX_UU_HD, 1, 0.5, 1 + 2 - 1},
      {T::tmeLtttHEX_UU_FD, 2, 0.5, 1 + 2 - 2},
      {T::tmeLtttHEX_UU_Other, 0.5, 0.5, 1 + 2 - 0.5},
      {T::tmeLtttHINC, 2, 0.5, 1 + 2 - 2},
      {T::tmeLtttOther, 0, 0.5, 9},
  };
  for (const auto& c : cases) {
    TtmrLayTimeData data;
    data.Charter.TermType = c.term;
    auto& calculator = data.LayTimeCalculator;
    calculator.HoliDay.Day = 2;
    calculator.HoliDay.Work = 3;
    calculator.HoliDay.CountWorkRate = 0.25;
    calculator.IdleDay.Margin = 0.5;
    calculator.WorkDay.NotCount = 1;
    calculator.PortDay.NotCountWork = 9;
    calculator.Rate.Actual.Day = 4;
    // No quantity is set, so without this flag the 4 days would be derived from a zero rate and
    // lost. With it they survive and reach PortDay.Day as 0.5 + 4.
    data.Modify.IsDayActual = true;
    ASSERT_TRUE(Laytime::CalculateLayTime(data));
    const int term = int(c.term);
    EXPECT_DOUBLE_EQ(calculator.HoliDay.Work, 2) << term;
    EXPECT_DOUBLE_EQ(calculator.HoliDay.CountWork, c.countWork) << term;
    // Holidays less worked holidays add nothing here: 2 - 2.
    EXPECT_DOUBLE_EQ(calculator.IdleDay.Day, c.idleDay) << term;
    EXPECT_DOUBLE_EQ(calculator.PortDay.NotCountWork, c.notCountWork) << term;
    EXPECT_DOUBLE_EQ(calculator.PortDay.Day, c.idleDay + 4) << term;
  }

  // Unworked holidays add idle days under the holiday terms only.
  TtmrLayTimeData data;
  data.Charter.TermType = T::tmeLtttHEX_EIU;
  data.LayTimeCalculator.HoliDay.Day = 3;
  data.LayTimeCalculator.HoliDay.Work = 1;
  data.LayTimeCalculator.IdleDay.Margin = 0.5;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  // The margin plus the unworked holidays, 0.5 + (3 - 1). The next run gives 0.5 on the same
  // record, so idle days are rebuilt from the margin and not accumulated.
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.IdleDay.Day, 2.5);
  data.Charter.TermType = T::tmeLtttOther;
  ASSERT_TRUE(Laytime::CalculateLayTime(data));
  EXPECT_DOUBLE_EQ(data.LayTimeCalculator.IdleDay.Day, 0.5);
}

TEST(LayTimeCalculation, DemurrageIsNegativeMoneyAndDespatchPositive) {
  const struct {
    T term;
    double actualDay, notCount, holiday, workedHoliday;
    // The day figure is actual days less charter days less uncounted work, plus unworked holidays
    // under HINC, and a positive result is time lost. Its sign picks the demurrage or the despatch
    // rate, and the money takes the opposite sign.
    double expectedDay, expectedMoney;
  } cases[] = {
      // actual 7, charter 6: one day lost at demurrage 20,000
      {T::tmeLtttDefaultTerm, 7, 0, 0, 0, 1, -20'000},
      // actual 5: one day saved at despatch 10,000
      {T::tmeLtttDefaultTerm, 5, 0, 0, 0, -1, 10'000},
      // exactly on time: the demurrage rate applies to 0 days
      {T::tmeLtttDefaultTerm, 6, 0, 0, 0, 0, 0},
      // uncounted work 1 under "Other" (kept as entered): 7 - 6 - 1
      {T::tmeLtttOther, 7, 1, 0, 0, 0, 0},
      // SHINC counts the holidays not worked: 7 - 6 - (0 + 1 - 1) + (2 - 1)
      {T::tmeLtttHINC, 7, 0, 2, 1, 2, -40'000},
  };
  for (const auto& c : cases) {
    TtmrLayTimeData data;
    data.Charter.TermType = c.term;
    data.Charter.Quantity = 60'000;
    data.Charter.Demurrage = 20'000;
    data.Charter.Despatch = 10'000;
    auto& calculator = data.LayTimeCalculator;
    calculator.Rate.Charter.Rate = 10'000;
    calculator.Rate.Actual.Day = c.actualDay;
    data.Modify.IsDayActual = true;
    calculator.PortDay.NotCountWork = c.notCount;
    calculator.HoliDay.Day = c.holiday;
    calculator.HoliDay.Work = c.workedHoliday;
    ASSERT_TRUE(Laytime::CalculateLayTime(data));
    EXPECT_DOUBLE_EQ(calculator.LayTimeMoney.Day, c.expectedDay) << c.actualDay;
    EXPECT_DOUBLE_EQ(calculator.LayTimeMoney.Money, c.expectedMoney) << c.actualDay;
  }
}

TEST(LayTimeCalculation, PortItemStepsNeedAnItem) {
  EXPECT_FALSE(Laytime::CalculateData(nullptr));
  EXPECT_FALSE(TtmPortChargeCalculation_V3000::CalculateData(nullptr));
}

TEST(PortChargeCalculation, NamedItemsOrTheLumpSum) {
  TtmrPortItemData item;
  auto charge = [](const char* AName, double ACost) {
    TtmrItemData data;
    data.Name = AName;
    data.Cost = ACost;
    return data;
  };
  // The unnamed 500 is skipped, so the total is 1,000 + 250 = 1,250.
  item.PortChargeData.List = {charge("Pilotage", 1'000), charge("", 500), charge("Agency", 250)};
  ASSERT_TRUE(TtmPortChargeCalculation_V3000::CalculateData(&item));
  EXPECT_DOUBLE_EQ(item.PortChargeData.Total, 1'250);
  EXPECT_DOUBLE_EQ(item.Charge, 1'250);

  // The lump sum replaces only Charge; Total keeps the sum of the named items.
  item.PortChargeData.LumpSum = {true, 3'000};
  ASSERT_TRUE(TtmPortChargeCalculation_V3000::CalculateData(&item));
  EXPECT_DOUBLE_EQ(item.PortChargeData.Total, 1'250);
  EXPECT_DOUBLE_EQ(item.Charge, 3'000);
}

}  // namespace
