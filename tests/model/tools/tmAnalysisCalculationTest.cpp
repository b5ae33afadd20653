#include "model/tools/tmAnalysisCalculation.h"

#include "tmToolTestSheet.h"

#include <gtest/gtest.h>

namespace {

using tmToolTest::kCBase;
using tmToolTest::kEps;
using tmToolTest::kFreight;
using tmToolTest::kProfit;
// Operation expense of the test sheet, worked out by hand.
constexpr double kOperationExpense = 3437300;

TtmrAnalysisData NewAnalysis(int ACount, double AFreight, double AHire, double AQuantity) {
  TtmrAnalysisData data = TtmAnalysisDataUtility::NewData(ACount);
  data.Interval = {AFreight, AHire, AQuantity};
  return data;
}

struct TAnalysisVersion {
  const char* Name;
  bool (*Calculate)(const TtmrSheetData*, TtmrAnalysisData*);
};

class AnalysisBothVersions : public ::testing::TestWithParam<TAnalysisVersion> {};

TEST_P(AnalysisBothVersions, CentreRowsReproduceTheSheet) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  ASSERT_NEAR(sheet.ResultSectionData.Total.Profit, kProfit, kEps);
  TtmrAnalysisData data = NewAnalysis(15, 0.25, 50, 100);
  ASSERT_TRUE(GetParam().Calculate(&sheet, &data));

  for (const auto* list : {&data.FreightList, &data.HireList, &data.QuantityList}) {
    ASSERT_EQ(list->size(), 15u);
    const TtmrAnalysisItemData& row = (*list)[7];
    EXPECT_NEAR(row.Freight, kFreight, kEps);
    EXPECT_NEAR(row.Quantity, 30000, kEps);
    EXPECT_NEAR(row.Revenue, 5000000, kEps);
    EXPECT_NEAR(row.Expense, kOperationExpense, kEps);
    EXPECT_NEAR(row.Profit, kProfit, kEps);
    EXPECT_NEAR(row.CBase, kCBase, kEps);
    EXPECT_NEAR(row.Hire.Daily, 1000, kEps);
    EXPECT_NEAR(row.Hire.Net, 990, kEps);
    EXPECT_NEAR(row.Hire.Total, 115830, kEps);
  }
  // Row i carries base + (i - 7) x interval.
  EXPECT_NEAR(data.FreightList[0].Freight, kFreight - 1.75, kEps);
  EXPECT_NEAR(data.FreightList[14].Freight, kFreight + 1.75, kEps);
  EXPECT_NEAR(data.QuantityList[0].Quantity, 30000 - 700, kEps);
  EXPECT_NEAR(data.HireList[14].Hire.Daily, 1350, kEps);
}

TEST_P(AnalysisBothVersions, FreightStepMovesProfitByTheNetRevenue) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 100);
  ASSERT_TRUE(GetParam().Calculate(&sheet, &data));
  // One more per tonne on 30,000 t is 30,000 revenue, 94 % of it after commissions.
  EXPECT_NEAR(data.FreightList[2].Revenue, 5030000, kEps);
  EXPECT_NEAR(data.FreightList[2].Profit, kProfit + 28200, kEps);
  EXPECT_NEAR(data.FreightList[0].Profit, kProfit - 28200, kEps);
  // The hire rows: daily 1,050 nets 1,039.50 a day over 117 days.
  EXPECT_NEAR(data.HireList[2].Hire.Net, 1039.5, kEps);
  EXPECT_NEAR(data.HireList[2].Hire.Total, 121621.5, kEps);
  EXPECT_NEAR(data.HireList[2].Profit, 1562700 - 121621.5, kEps);
  EXPECT_NEAR(data.HireList[2].Expense, kOperationExpense, kEps);
}

TEST_P(AnalysisBothVersions, BreakEvenMiddleRowsEarnNothing) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(5, 0.25, 50, 100);
  data.BreakEven = {true, true, true};
  ASSERT_TRUE(GetParam().Calculate(&sheet, &data));
  // (hire 115,830 + fixed 3,137,300) / (94 % of 30,000 t)
  EXPECT_NEAR(data.FreightList[2].Freight, 3253130.0 / 28200.0, kEps);
  EXPECT_NEAR(data.FreightList[2].Profit, 0, 1e-5);
  EXPECT_NEAR(data.HireList[2].Hire.Total, 1562700, kEps);
  EXPECT_NEAR(data.HireList[2].Hire.Daily, 1562700.0 / 117 / 0.99, kEps);
  EXPECT_NEAR(data.HireList[2].Profit, 0, kEps);
  EXPECT_NEAR(data.QuantityList[2].Profit, 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AnalysisBothVersions,
    ::testing::Values(TAnalysisVersion{"V3000", &TtmAnalysisCalculation_V3000::CalculateData},
                      TAnalysisVersion{"V3100", &TtmAnalysisCalculation_V3100::CalculateData}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(AnalysisCalculation, RowLayoutOfOddEvenAndEmptyTables) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(4, 0.5, 50, 100);
  data.HireList.clear();
  data.QuantityList.clear();
  ASSERT_TRUE(TtmAnalysisCalculation_V3000::CalculateData(&sheet, &data));
  ASSERT_EQ(data.FreightList.size(), 4u);
  EXPECT_NEAR(data.FreightList[0].Freight, kFreight - 1.0, kEps);
  EXPECT_NEAR(data.FreightList[1].Freight, kFreight - 0.5, kEps);
  EXPECT_NEAR(data.FreightList[2].Freight, kFreight, kEps);
  EXPECT_NEAR(data.FreightList[3].Freight, kFreight + 0.5, kEps);
  EXPECT_TRUE(data.HireList.empty());

  TtmrAnalysisData empty = TtmAnalysisDataUtility::NewData(0);
  EXPECT_TRUE(TtmAnalysisCalculation_V3100::CalculateData(&sheet, &empty));
}

TEST(AnalysisCalculation, V3000QuantityRowsKeepTheSheetsFixedCosts) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 100);
  data.BreakEven.IsQuantity = true;
  ASSERT_TRUE(TtmAnalysisCalculation_V3000::CalculateData(&sheet, &data));
  // Closed form: 3,253,130 / (94 % of the average freight).
  const double base = 3253130.0 / (0.94 * kFreight);
  EXPECT_NEAR(data.QuantityList[1].Quantity, base, kEps);
  EXPECT_NEAR(data.QuantityList[2].Quantity, base + 100, kEps);
  EXPECT_NEAR(data.QuantityList[2].Profit, 100 * kFreight * 0.94, 1e-5);
}

TEST(AnalysisCalculation, V3100QuantityRowsCarryTheLinerTerms) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 300);
  ASSERT_TRUE(TtmAnalysisCalculation_V3100::CalculateData(&sheet, &data));
  // 300 t more split 1 : 2 over the cargoes: 100 t at 100 and 200 t at 200 earn
  // 50,000, 47,000 after commissions, less 100 x 20 + 200 x 40 liner terms.
  EXPECT_NEAR(data.QuantityList[2].Quantity, 30300, kEps);
  EXPECT_NEAR(data.QuantityList[2].Revenue, 5050000, 1e-5);
  EXPECT_NEAR(data.QuantityList[2].Profit, kProfit + 37000, 1e-5);
  EXPECT_NEAR(data.QuantityList[2].Freight, 5050000.0 / 30300.0, kEps);

  data.BreakEven.IsQuantity = true;
  ASSERT_TRUE(TtmAnalysisCalculation_V3100::CalculateData(&sheet, &data));
  // 3 x (3,253,130 - 1,000,000) / (1 x (94 - 20) + 2 x (188 - 40))
  EXPECT_NEAR(data.QuantityList[1].Quantity, 3 * 2253130.0 / 370.0, kEps);
  EXPECT_NEAR(data.QuantityList[1].Profit, 0, 1e-5);
}

TEST(AnalysisCalculation, V3100WithoutFirstFreightShowsTheSheetWithoutRevenue) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  sheet.CargoSectionData.List[0].Freight = 0;
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 100);
  ASSERT_TRUE(TtmAnalysisCalculation_V3100::CalculateData(&sheet, &data));
  for (const auto& row : data.FreightList) {
    EXPECT_EQ(row.Revenue, 0);
    // Expense without commissions, then the hire.
    EXPECT_NEAR(row.Profit, -3137300 - 115830, kEps);
  }
}

TEST(AnalysisCalculation, ZeroDivisorsGiveZero) {
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  sheet.PortSectionData.Total.Duration.Total.Total = 0;
  sheet.CargoSectionData.Total.Quantity = 0;
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 100);
  data.BreakEven = {true, true, false};
  ASSERT_TRUE(TtmAnalysisCalculation_V3000::CalculateData(&sheet, &data));
  for (const auto& row : data.FreightList) {
    EXPECT_EQ(row.Quantity, 0);
    EXPECT_EQ(row.Revenue, 0);
    EXPECT_EQ(row.CBase, 0);
  }
  EXPECT_EQ(data.FreightList[1].Freight, 0);
  EXPECT_EQ(data.HireList[1].Hire.Net, 0);
  EXPECT_EQ(data.HireList[1].Hire.Daily, 0);
  EXPECT_NEAR(data.HireList[1].Hire.Total, 1562700, kEps);

  // Address commission of 100 %: no hire can be paid.
  sheet = tmToolTest::NewCargoSheet();
  sheet.ResultSectionData.Hire.Address = 1;
  ASSERT_TRUE(TtmAnalysisCalculation_V3000::CalculateData(&sheet, &data));
  EXPECT_EQ(data.HireList[1].Hire.Daily, 0);
}

TEST(AnalysisCalculation, DispatchAndMissingInput) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmrAnalysisData data = NewAnalysis(3, 1, 50, 100);
  data.FreightList[0].Profit = 42;
  EXPECT_FALSE(TtmAnalysisCalculation::CalculateData(
      &sheet, &data, TtmeServiceVersionType::tmeSvtDefaultVersion));
  EXPECT_EQ(data.FreightList[0].Profit, 42);
  EXPECT_FALSE(TtmAnalysisCalculation::CalculateData(
      &sheet, nullptr, TtmeServiceVersionType::tmeSvtVersion_V3151));

  // Without a sheet the rows are worked out from zeros and the call fails.
  EXPECT_FALSE(TtmAnalysisCalculation::CalculateData(
      nullptr, &data, TtmeServiceVersionType::tmeSvtVersion_V3000));
  EXPECT_EQ(data.FreightList[0].Profit, 0);
  EXPECT_EQ(data.FreightList[0].Freight, -1);

  // The service maps data version numbers: 3000 closed form, 3151 recalculation.
  // A first cargo without freight tells them apart.
  TtmrSheetData noFirst = sheet;
  noFirst.CargoSectionData.List[0].Freight = 0;
  TtmAnalysisService service;
  ASSERT_TRUE(service.CalculateData(&noFirst, &data, 3000));
  EXPECT_NEAR(data.FreightList[1].Revenue, 5000000, kEps);
  ASSERT_TRUE(service.CalculateData(&noFirst, &data, 3151));
  EXPECT_EQ(data.FreightList[1].Revenue, 0);
}

}  // namespace
