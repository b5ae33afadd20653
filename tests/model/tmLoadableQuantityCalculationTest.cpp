/*
 * Checks two ways of finding how much cargo a ship can load, both run by the same CalculateData
 * call on one record. The volume method divides the chosen hold capacity by the stowage factor.
 * The weight method takes the deductions from DWT, then limits the result by the draft at each
 * port and holds it between zero and DWT.
 */
#include "model/calc/tmLoadableQuantityCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

namespace {

using Q = TtmeQuantityType;

TEST(LoadableQuantityCalculation, VolumeMethod) {
  const struct {
    Q type;
    double stowage, expected;
  } cases[] = {
      {Q::tmeQtGrain, 1.25, 48'000},        // 60,000 m3 grain
      {Q::tmeQtBale, 1.25, 44'000},         // 55,000 m3 bale
      {Q::tmeQtDefaultQuantity, 1.25, 0},   // no capacity chosen
      {Q::tmeQtGrain, 0, 0},                // no stowage factor
  };
  for (const auto& c : cases) {
    TtmrLoadableQuantityData data;
    data.GrainBale.GrainBaleType = c.type;
    data.GrainBale.Grain.Value = 60'000;
    data.GrainBale.Bale.Value = 55'000;
    data.GrainBale.Stowage.Value = c.stowage;
    // The -1 is a stale value that must be replaced even when the result is 0, while the unit
    // stays as entered.
    data.GrainBale.Quantity = {-1, 50};
    ASSERT_TRUE(TtmLoadableQuantityCalculation_V3000::CalculateData(&data));
    EXPECT_DOUBLE_EQ(data.GrainBale.Quantity.Value, c.expected) << int(c.type);
    EXPECT_EQ(data.GrainBale.Quantity.UnitType, 50);
  }
}

TEST(LoadableQuantityCalculation, WeightMethodLimitedByDraft) {
  const struct {
    const char* name;
    double deductions, loadingDraft, dischargingDraft, consumingDay;
    // In the first row 58,000 - 2,000 leaves 56,000, and loading loses (12.8 - 12.0) x 6,000 =
    // 4,800. Discharging starts from the 56,000 again, not from the loaded 51,200: 56,000 + (30 +
    // 10) x 5 - 10,800 = 45,400.
    double quantity, loadingLoss, loading, consuming, dischargingLoss, discharging;
  } cases[] = {
      // summer draft 12.8 m, 6,000 t/m at both ports, 30 t fuel and 10 t water a day
      {"drafts limit", 2'000, 12.0, 11.0, 5, 56'000, 4'800, 51'200, 200, 10'800, 45'400},
      {"deeper ports", 2'000, 13.0, 12.8, 5, 56'000, 0, 56'000, 200, 0, 56'200},
      {"never above DWT", 0, 13.0, 13.0, 25, 58'000, 0, 58'000, 1'000, 0, 58'000},
      {"never negative", 60'000, 12.0, 11.0, 0, 0, 4'800, 0, 0, 10'800, 0},
  };
  for (const auto& c : cases) {
    TtmrLoadableQuantityData data;
    auto& mt = data.MT;
    mt.DWT = 58'000;
    mt.Bunker = c.deductions / 2;
    mt.Constant = c.deductions / 4;
    mt.Water = c.deductions / 4;
    mt.Draft.Value = 12.8;
    mt.Loading.Draft.Value = c.loadingDraft;
    mt.Loading.TPU.Value = 6'000;
    mt.Discharging.Draft.Value = c.dischargingDraft;
    mt.Discharging.TPU.Value = 6'000;
    mt.Consuming = {30, 10, c.consumingDay, 0};
    ASSERT_TRUE(TtmLoadableQuantityCalculation_V3000::CalculateData(&data));
    EXPECT_DOUBLE_EQ(mt.Loss, c.deductions) << c.name;
    EXPECT_DOUBLE_EQ(mt.Quantity, c.quantity) << c.name;
    // Draft differences such as 12.8 - 12.0 are not exact in binary floating point, hence the
    // tolerance.
    EXPECT_NEAR(mt.Loading.Loss, c.loadingLoss, 1e-6) << c.name;
    EXPECT_NEAR(mt.Loading.Quantity, c.loading, 1e-6) << c.name;
    EXPECT_DOUBLE_EQ(mt.Consuming.Quantity, c.consuming) << c.name;
    EXPECT_NEAR(mt.Discharging.Loss, c.dischargingLoss, 1e-6) << c.name;
    EXPECT_NEAR(mt.Discharging.Quantity, c.discharging, 1e-6) << c.name;
  }
  EXPECT_FALSE(TtmLoadableQuantityCalculation_V3000::CalculateData(nullptr));
}

}  // namespace
