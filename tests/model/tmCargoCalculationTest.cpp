/*
 * Checks how the V3000 cargo calculation completes each cargo and then sums up the section. A
 * cargo's CalculationType marks whether freight or revenue was typed; the calculation derives the
 * other figure and resets the mark, so a test must set it again to get another derivation. The
 * completed cargoes feed Total, whose percentages are weighted by revenue, and Thumb, which shows
 * one chosen cargo. Liner terms are also tested by themselves, followed by empty and null input.
 */
#include "model/calc/tmCargoSectionCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

namespace {

using M = TtmeCargoItemModifyType;

// AType says which of AFreight and ARevenue is the typed figure; the calculation overwrites the
// other. With tmeCimtDefaultModify neither is derived.
TtmrCargoItemData Cargo(double AQuantity, double AFreight, double ARevenue, M AType) {
  TtmrCargoItemData item;
  item.Quantity.Value = AQuantity;
  item.Freight = AFreight;
  item.Revenue = ARevenue;
  item.Modify.CalculationType = AType;
  return item;
}

TEST(CargoCalculation, TheTypedFigureGivesTheOtherAndTheFlagIsConsumed) {
  TtmrCargoSectionData section;
  section.List.push_back(Cargo(50'000, 12.5, 0, M::tmeCimtFreight));
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  // 50,000 x 12.5.
  EXPECT_DOUBLE_EQ(section.List[0].Revenue, 625'000);
  EXPECT_EQ(section.List[0].Modify.CalculationType, M::tmeCimtDefaultModify);

  // Without a new entry a changed quantity leaves both figures alone.
  section.List[0].Quantity.Value = 40'000;
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  // Recalculating would give 40,000 x 12.5 = 500,000; the old 625,000 stays because the first run
  // already used up the mark.
  EXPECT_DOUBLE_EQ(section.List[0].Revenue, 625'000);
  EXPECT_DOUBLE_EQ(section.List[0].Freight, 12.5);

  // Revenue typed: the freight follows, 0 for a quantity of 0.
  section.List[0] = Cargo(40'000, 0, 500'000, M::tmeCimtRevenue);
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  // 500,000 / 40,000.
  EXPECT_DOUBLE_EQ(section.List[0].Freight, 12.5);
  section.List[0] = Cargo(0, 7, 300'000, M::tmeCimtRevenue);
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  // Dividing by the quantity is impossible here, so the 7 given as freight is replaced by 0 while
  // the typed revenue stays.
  EXPECT_EQ(section.List[0].Freight, 0);
  EXPECT_DOUBLE_EQ(section.List[0].Revenue, 300'000);
}

TEST(CargoCalculation, TotalsAreRevenueWeightedAndTheThumbIsTheFirstAccount) {
  TtmrCargoSectionData section;
  auto first = Cargo(10'000, 0, 100'000, M::tmeCimtRevenue);
  first.Name = "coal";  // no account
  first.Address = 0.0375;
  first.Brokerage = 0.01;
  first.Tax = 0.02;
  first.LinerTermData.Loading.Rate = 1;
  auto second = Cargo(20'000, 0, 300'000, M::tmeCimtRevenue);
  second.Account = "Charterer B";
  second.Name = "ore";
  second.Address = 0.0125;
  second.Brokerage = 0.03;
  second.LinerTermData.Discharging.Rate = 2;
  // Without revenue this cargo has no weight in the percentages, but its 5,000 still counts in the
  // total quantity.
  auto third = Cargo(5'000, 0, 0, M::tmeCimtDefaultModify);
  third.Account = "Charterer C";
  section.List = {first, second, third};

  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  const auto& total = section.Total;
  EXPECT_DOUBLE_EQ(total.Quantity, 35'000);
  EXPECT_DOUBLE_EQ(total.Revenue, 400'000);
  // Total revenue over total quantity, about 11.43, and not the mean of the cargoes' own freights.
  EXPECT_DOUBLE_EQ(total.Freight, 400'000.0 / 35'000);
  // (100,000 x 0.0375 + 300,000 x 0.0125) / 400,000
  EXPECT_DOUBLE_EQ(total.Address, 0.01875);
  // (1,000 + 9,000) / 400,000 and 2,000 / 400,000
  EXPECT_DOUBLE_EQ(total.Brokerage, 0.025);
  EXPECT_DOUBLE_EQ(total.Tax, 0.005);
  // 10,000 x 1 loading + 20,000 x 2 discharging
  EXPECT_DOUBLE_EQ(total.Term, 50'000);
  // The first cargo has no account and is passed over. The second and third both have one, and the
  // earlier of them is taken.
  EXPECT_EQ(section.Thumb.Account, "Charterer B");
  EXPECT_EQ(section.Thumb.Name, "ore");
  EXPECT_DOUBLE_EQ(section.Thumb.Quantity, 20'000);

  // Without any account the thumb is the last cargo.
  for (auto& item : section.List) item.Account.clear();
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  // The last cargo was never given a name, so the name is empty and the quantity of 5,000
  // identifies it.
  EXPECT_EQ(section.Thumb.Name, QString());
  EXPECT_DOUBLE_EQ(section.Thumb.Quantity, 5'000);
}

TEST(CargoCalculation, LinerTermsFromRatesOrLumpSum) {
  TtmrCargoItemData item = Cargo(10'000, 0, 0, M::tmeCimtDefaultModify);
  item.LinerTermData.Loading.Rate = 1.5;
  item.LinerTermData.Discharging.Rate = 2.5;
  ASSERT_TRUE(TtmLinerTermCalculation_V3000::CalculateData(&item));
  EXPECT_DOUBLE_EQ(item.LinerTermData.Loading.Term, 15'000);
  EXPECT_DOUBLE_EQ(item.LinerTermData.Discharging.Term, 25'000);
  EXPECT_DOUBLE_EQ(item.LinerTerm, 40'000);

  // The lump sum replaces the sum of 40,000 as the cargo's liner term, yet the loading and
  // discharging terms keep the amounts worked out from the rates.
  item.LinerTermData.LumpSum = {true, 20'000};
  ASSERT_TRUE(TtmLinerTermCalculation_V3000::CalculateData(&item));
  EXPECT_DOUBLE_EQ(item.LinerTerm, 20'000);
  EXPECT_DOUBLE_EQ(item.LinerTermData.Loading.Term, 15'000);
  EXPECT_DOUBLE_EQ(item.LinerTermData.Discharging.Term, 25'000);

  EXPECT_FALSE(TtmLinerTermCalculation_V3000::CalculateData(nullptr));
}

TEST(CargoCalculation, EmptyAndMissingSections) {
  TtmrCargoSectionData section;
  // Old values are planted so that the checks prove an empty list resets both Total and Thumb
  // instead of leaving them as they were.
  section.Total.Revenue = 99;
  section.Thumb.Account = "old";
  ASSERT_TRUE(TtmCargoSectionCalculation_V3000::CalculateData(&section, nullptr));
  EXPECT_EQ(section.Total, TtmrCargoSectionData::TTotal{});
  EXPECT_EQ(section.Thumb, TtmrCargoSectionData::TThumb{});

  // A null second argument was accepted in the calls above; a null section is what makes the
  // calculation fail.
  EXPECT_FALSE(TtmCargoSectionCalculation_V3000::CalculateData(nullptr, nullptr));
  TtmrVesselSectionData vessel;
  EXPECT_TRUE(TtmVesselSectionCalculation_V3000::CalculateData(&vessel));
  EXPECT_FALSE(TtmVesselSectionCalculation_V3000::CalculateData(nullptr));
}

}  // namespace
