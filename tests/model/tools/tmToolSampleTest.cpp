// The tools on the built-in sample voyage (data version 3151): cargo 10,000 t at 100
// and 20,000 t at 200, 117 days (62 at sea, 55 in port), hire 1,000 a day less 1 %,
// bunkers 1,931,800, total expense 3,553,130, profit 1,446,870.

#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"
#include "model/tools/tmAnalysisCalculation.h"
#include "model/tools/tmBunkerSimulatorCalculation.h"
#include "model/tools/tmCBaseSimulatorCalculation.h"
#include "model/tools/tmFreightSimulatorCalculation.h"
#include "model/tools/tmInteractionSimulatorCalculation.h"

#include <gtest/gtest.h>

namespace {

constexpr int kVersion = 3151;
constexpr double kToolSampleEps = 1e-6;
constexpr double kToolSampleFreight = 5000000.0 / 30000.0;
constexpr double kToolSampleProfit = 1446870;
constexpr double kToolSampleCBase = (5000000.0 - 3437300.0) / 117.0;

TtmrSheetData ToolSampleSheet() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sheet);
  return sheet;
}

TEST(ToolsOnSample, SampleFigures) {
  const TtmrSheetData sheet = ToolSampleSheet();
  EXPECT_NEAR(sheet.ResultSectionData.Total.Profit, kToolSampleProfit, kToolSampleEps);
  EXPECT_NEAR(sheet.ResultSectionData.Operation.Expense, 3437300, kToolSampleEps);
  EXPECT_NEAR(sheet.OperationExpenseSectionData.Bunker, 1931800, kToolSampleEps);
}

TEST(ToolsOnSample, AnalysisCentreRowsAreTheSheet) {
  const TtmrSheetData sheet = ToolSampleSheet();
  TtmrAnalysisData data = TtmAnalysisDataUtility::NewData(15);
  data.Interval = {0.25, 50, 100};
  for (int version : {3000, kVersion}) {
    SCOPED_TRACE(version);
    ASSERT_TRUE(TtmAnalysisService().CalculateData(&sheet, &data, version));
    for (const auto* list : {&data.FreightList, &data.HireList, &data.QuantityList}) {
      const TtmrAnalysisItemData& row = (*list)[7];
      EXPECT_NEAR(row.Freight, kToolSampleFreight, kToolSampleEps);
      EXPECT_NEAR(row.Quantity, 30000, kToolSampleEps);
      EXPECT_NEAR(row.Revenue, 5000000, kToolSampleEps);
      EXPECT_NEAR(row.Expense, 3437300, kToolSampleEps);
      EXPECT_NEAR(row.CBase, kToolSampleCBase, kToolSampleEps);
      EXPECT_NEAR(row.Hire.Total, 115830, kToolSampleEps);
      EXPECT_NEAR(row.Profit, kToolSampleProfit, kToolSampleEps);
    }
  }
}

TEST(ToolsOnSample, InteractionResetAndSolveGiveBackTheSheet) {
  const TtmrSheetData sheet = ToolSampleSheet();
  TtmInteractionSimulatorService service;
  TtmrInteractionSimulatorData data;
  data.Modify.IsReset = true;
  ASSERT_TRUE(service.CalculateData(&sheet, &data, kVersion));
  ASSERT_TRUE(service.CalculateData(&sheet, &data, kVersion));
  EXPECT_NEAR(data.Freight.Freight, kToolSampleFreight, kToolSampleEps);
  EXPECT_NEAR(data.Quantity.Quantity, 30000, kToolSampleEps);
  EXPECT_NEAR(data.Hire.Hire, 1000, kToolSampleEps);
  EXPECT_NEAR(data.Profit.Profit, kToolSampleProfit, kToolSampleEps);
}

TEST(ToolsOnSample, CBaseOfTheSheetGivesTheAverageFreight) {
  TtmrSheetData sheet = ToolSampleSheet();
  TtmrCBaseSimulatorData data{sheet.ResultSectionData.CBase, 0};
  ASSERT_NEAR(data.CBase, kToolSampleCBase, kToolSampleEps);
  ASSERT_TRUE(TtmCBaseSimulatorService().CalculateData(&sheet, &data, kVersion));
  EXPECT_NEAR(data.Freight, kToolSampleFreight, kToolSampleEps);
  EXPECT_NEAR(sheet.CargoSectionData.List[0].Freight, kToolSampleFreight, kToolSampleEps);
  EXPECT_NEAR(sheet.CargoSectionData.List[1].Freight, kToolSampleFreight, kToolSampleEps);
}

TEST(ToolsOnSample, FreightSimulatorForTheCurrentProfit) {
  TtmFreightSimulatorService service;
  TtmrFreightSimulatorData data;
  data.Profit.Expect.Total = kToolSampleProfit;
  data.RateType = TtmeFreightType::tmeFtNormal;

  // One rate for both cargoes: the average freight, the same revenue.
  TtmrSheetData sheet = ToolSampleSheet();
  ASSERT_TRUE(service.CalculateData(&sheet, &data, kVersion));
  EXPECT_NEAR(sheet.CargoSectionData.List[0].Freight, kToolSampleFreight, kToolSampleEps);
  EXPECT_NEAR(sheet.CargoSectionData.List[1].Freight, kToolSampleFreight, kToolSampleEps);
  EXPECT_NEAR(sheet.CargoSectionData.Total.Revenue, 5000000, kToolSampleEps);

  // Either cargo fixed: the other gets back its own freight.
  sheet = ToolSampleSheet();
  sheet.CargoSectionData.List[0].IsFix = true;
  ASSERT_TRUE(service.CalculateData(&sheet, &data, kVersion));
  EXPECT_NEAR(sheet.CargoSectionData.List[1].Freight, 200, kToolSampleEps);
  sheet = ToolSampleSheet();
  sheet.CargoSectionData.List[1].IsFix = true;
  ASSERT_TRUE(service.CalculateData(&sheet, &data, kVersion));
  EXPECT_NEAR(sheet.CargoSectionData.List[0].Freight, 100, kToolSampleEps);
}

// Worked out by hand from the sample's legs (2,400, 9,360, 10,080 and 1,080 miles, of
// them 480, 0, 720 and 1,080 in ECA), speeds (20 then 15 knots full, 15 then 10
// economic) and consumptions (fuel oil 20 ballast / 25 laden full, 15 / 20 economic;
// diesel oil 15 at sea; in port fuel oil 2 idle / 3 working, diesel oil 1 / 2;
// 25 idle and 30 working days):
// - full: sea 5 ballast + 57 laden; fuel oil 1,426 t, low-sulphur fuel oil 239 t,
//   diesel oil 868 t, low-sulphur diesel oil 147 t: 2,680 t, 1,931,800 at 600, 650,
//   900 and 950 a tonne;
// - economic: sea 6 2/3 ballast + 85.5 laden; 1,686 + 264 + 1,278 + 189.5 = 3,417.5 t
//   costing 2,513,425; hire 147 1/6 days x 990 = 145,695.
TEST(ToolsOnSample, BunkerSimulatorFullAgainstEconomicSpeed) {
  TtmrSheetData sheet = ToolSampleSheet();
  const TtmrSheetData before = sheet;
  std::unique_ptr<TtmrSheetData> full;
  std::unique_ptr<TtmrSheetData> economic;
  TtmrBunkerSimulatorData data;
  ASSERT_TRUE(TtmBunkerSimulatorService().CalculateData(&sheet, full, economic, &data, kVersion));
  ASSERT_TRUE(full && economic);
  EXPECT_EQ(full->VesselSectionData.SpeedType, TtmeSpeedType::tmeStFull);
  EXPECT_EQ(economic->VesselSectionData.SpeedType, TtmeSpeedType::tmeStEconomic);
  // The sample sails at full speed: recalculating it changes none of its figures.
  EXPECT_EQ(sheet.PortSectionData.Total, before.PortSectionData.Total);
  EXPECT_EQ(sheet.ResultSectionData, before.ResultSectionData);

  const TtmrCBase& f = data.Full;
  EXPECT_EQ(f.Duration, before.PortSectionData.Total.Duration.Total);
  EXPECT_NEAR(f.Duration.Sea, 62, kToolSampleEps);
  EXPECT_NEAR(f.Duration.Port, 55, kToolSampleEps);
  EXPECT_NEAR(f.Consumption, 2680, kToolSampleEps);
  EXPECT_NEAR(f.Price, before.BunkerExpenseSectionData.Total, kToolSampleEps);
  EXPECT_NEAR(f.Price, 1931800, kToolSampleEps);
  EXPECT_NEAR(f.Hire, 115830, kToolSampleEps);
  EXPECT_NEAR(f.Expense, 3553130, kToolSampleEps);
  EXPECT_NEAR(f.CBase, kToolSampleCBase, kToolSampleEps);

  const TtmrCBase& e = data.Economic;
  EXPECT_NEAR(e.Duration.Ballast, 2400.0 / 360, kToolSampleEps);
  EXPECT_NEAR(e.Duration.Laden, 85.5, kToolSampleEps);
  EXPECT_NEAR(e.Duration.Sea, 92 + 1.0 / 6, kToolSampleEps);
  EXPECT_NEAR(e.Duration.Port, 55, kToolSampleEps);
  EXPECT_NEAR(e.Duration.Total, 147 + 1.0 / 6, kToolSampleEps);
  EXPECT_NEAR(e.Consumption, 3417.5, kToolSampleEps);
  EXPECT_NEAR(e.Price, 2513425, kToolSampleEps);
  EXPECT_NEAR(e.Hire, 145695, kToolSampleEps);
  EXPECT_NEAR(e.Expense, 3437300 + 581625 + 145695, kToolSampleEps);
  EXPECT_NEAR(e.CBase, (5000000.0 - 3437300 - 581625) / (147 + 1.0 / 6), kToolSampleEps);

  const TtmrCBase& b = data.Balance;
  EXPECT_NEAR(b.Duration.Sea, -(30 + 1.0 / 6), kToolSampleEps);
  EXPECT_NEAR(b.Duration.Total, -(30 + 1.0 / 6), kToolSampleEps);
  EXPECT_NEAR(b.Duration.Idle, 0, kToolSampleEps);
  EXPECT_NEAR(b.Consumption, -737.5, kToolSampleEps);
  EXPECT_NEAR(b.Price, -581625, kToolSampleEps);
  EXPECT_NEAR(b.Hire, -29865, kToolSampleEps);
  EXPECT_TRUE(data.IsEconomicCalculated);
  EXPECT_EQ(data.Better.SpeedType, TtmeSpeedType::tmeStFull);
  EXPECT_NEAR(data.Better.CBase, f.CBase - e.CBase, kToolSampleEps);

  // A second call replaces the copies.
  const TtmrSheetData* first = full.get();
  ASSERT_TRUE(TtmBunkerSimulatorService().CalculateData(&sheet, full, economic, &data, kVersion));
  EXPECT_NE(full.get(), first);
}

// A vessel without economic sea consumption has no economic voyage to compare:
// it would sail 147 1/6 days free of bunkers at sea. Any one economic sea figure
// of any fuel makes it one; port figures alone do not.
TEST(ToolsOnSample, BunkerSimulatorWithoutEconomicSeaConsumptionNamesNoBetterSpeed) {
  using Set = TtmrBunkerSet;
  struct Case {
    const char* Name;
    TtmrBunker Set::*Fuel;
    double TtmrBunker::*Figure;
    bool IsEconomic;
  };
  const Case cases[] = {
      {"no sea figure", nullptr, nullptr, false},
      {"FO ballast", &Set::FuelOil, &TtmrBunker::Ballast, true},
      {"FO laden", &Set::FuelOil, &TtmrBunker::Laden, true},
      {"DO at sea", &Set::DieselOil, &TtmrBunker::Ballast, true},
      {"LSFO laden", &Set::LSFuelOil, &TtmrBunker::Laden, true},
      {"LSDO at sea", &Set::LSDieselOil, &TtmrBunker::Ballast, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmrSheetData sheet = ToolSampleSheet();
    Set& economic = sheet.VesselSectionData.Bunker.Economic;
    for (TtmrBunker* fuel : {&economic.FuelOil, &economic.DieselOil, &economic.LSFuelOil, &economic.LSDieselOil}) {
      fuel->Ballast = 0;
      fuel->Laden = 0;
    }
    if (c.Fuel) economic.*c.Fuel.*c.Figure = 10;
    std::unique_ptr<TtmrSheetData> full;
    std::unique_ptr<TtmrSheetData> economicSheet;
    TtmrBunkerSimulatorData data;
    // A record of an earlier call: its figures do not stay.
    data.Economic.CBase = 1;
    data.Balance.CBase = 2;
    data.Better = {TtmeSpeedType::tmeStEconomic, 2};
    ASSERT_TRUE(TtmBunkerSimulatorService().CalculateData(&sheet, full, economicSheet, &data, kVersion));
    EXPECT_EQ(data.IsEconomicCalculated, c.IsEconomic);
    // The full voyage is the sheet's either way, and the economic copy is sailed.
    EXPECT_NEAR(data.Full.CBase, kToolSampleCBase, kToolSampleEps);
    ASSERT_TRUE(economicSheet);
    EXPECT_NEAR(economicSheet->PortSectionData.Total.Duration.Total.Total, 147 + 1.0 / 6, kToolSampleEps);
    if (c.IsEconomic) {
      EXPECT_NEAR(data.Economic.Duration.Total, 147 + 1.0 / 6, kToolSampleEps);
      EXPECT_NEAR(data.Balance.Duration.Total, -(30 + 1.0 / 6), kToolSampleEps);
      EXPECT_NE(data.Better.SpeedType, TtmeSpeedType::tmeStDefaultSpeed);
    } else {
      EXPECT_EQ(data.Economic, TtmrCBase{});
      EXPECT_EQ(data.Balance, TtmrCBase{});
      EXPECT_EQ(data.Better, TtmrBunkerSimulatorData::TBetter{});
    }
  }
}

TEST(ToolsOnSample, BunkerSimulatorEdgeCases) {
  // Equal speeds and consumptions: no difference, no better speed.
  TtmrSheetData sheet = ToolSampleSheet();
  sheet.VesselSectionData.Speed.Economic = sheet.VesselSectionData.Speed.Full;
  sheet.VesselSectionData.Bunker.Economic = sheet.VesselSectionData.Bunker.Full;
  for (auto& item : sheet.PortSectionData.List) item.Speed.Economic = item.Speed.Full;
  std::unique_ptr<TtmrSheetData> full;
  std::unique_ptr<TtmrSheetData> economic;
  TtmrBunkerSimulatorData data;
  ASSERT_TRUE(TtmBunkerSimulatorCalculation::CalculateData(
      &sheet, full, economic, &data, TtmeServiceVersionType::tmeSvtVersion_V3100));
  EXPECT_EQ(data.Balance, TtmrCBase{});
  EXPECT_EQ(data.Better.SpeedType, TtmeSpeedType::tmeStDefaultSpeed);
  EXPECT_EQ(data.Better.CBase, 0);

  // No version, or no sheet: nothing touched.
  const TtmrBunkerSimulatorData before = data;
  const TtmrSheetData* fullBefore = full.get();
  EXPECT_FALSE(TtmBunkerSimulatorCalculation::CalculateData(
      &sheet, full, economic, &data, TtmeServiceVersionType::tmeSvtDefaultVersion));
  EXPECT_FALSE(TtmBunkerSimulatorCalculation_V3151::CalculateData(nullptr, full, economic, &data));
  EXPECT_EQ(full.get(), fullBefore);
  EXPECT_EQ(data, before);
}

}  // namespace
