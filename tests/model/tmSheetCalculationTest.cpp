/*
 * Checks the sheet and workbook calculations against figures worked by hand, mostly on one sample
 * voyage. Case1 fills a fresh sheet with inputs and stored results, and recalculating it in each
 * version must reproduce them, apart from the known version differences. Port days and cargo
 * totals feed bunker and operation expense, which feed hire, profit and ratios, so an early error
 * shows up in many later checks. The workbook tests then sum the sheets in use and work out daily
 * figures and rates from those sums.
 */
#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/calc/tmWorkBookCalculation.h"
#include "model/calc/tmWorkBookResultCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

// The tolerance is absolute and absorbs the rounding of sums and quotients. Dates here count in
// days, so 1e-6 is less than a tenth of a second.
#define EXPECT_AMOUNT(actual, expected) EXPECT_NEAR(actual, expected, 1e-6)

namespace {

using S = TtmeServiceVersionType;

TtmrSheetData SampleSheet() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sheet);
  return sheet;
}

// The list is taken by value, so a caller can pass a copy of a sample it wants to keep; the
// calculation then changes only the workbook's own sheets.
TtmrWorkBookData WorkBookOf(std::vector<TtmrSheetData> ASheets) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData();
  workbook.SheetList = std::move(ASheets);
  return workbook;
}

// The sample's check values, worked by hand from its inputs.
void ExpectSampleFigures(const TtmrSheetData& ASheet, const char* AVersion,
                         double AAveragePrice = 950) {
  const auto& calls = ASheet.PortSectionData.List;
  // Stops before the indexing below if calls are missing. An ASSERT macro leaves only the current
  // function, which must return void, so the calling test goes on after a failure here.
  ASSERT_EQ(calls.size(), 7u) << AVersion;
  // Sea days: distance / (speed x 24) without weather margin.
  EXPECT_AMOUNT(calls[1].Duration.Total.Sea, 5) << AVersion;   // 2,400 at 20 kn, in ballast
  EXPECT_AMOUNT(calls[2].Duration.Total.Sea, 26) << AVersion;  // 9,360 at 15 kn
  EXPECT_AMOUNT(calls[3].Duration.Total.Sea, 28) << AVersion;  // 10,080 at 15 kn
  EXPECT_AMOUNT(calls[4].Duration.Total.Sea, 3) << AVersion;   // 1,080 at 15 kn
  EXPECT_AMOUNT(calls[1].Duration.Total.Ballast, 5) << AVersion;

  const auto& total = ASheet.PortSectionData.Total;
  // Sea days are 5 + 26 + 28 + 3 = 62. Port days are 3 at the first call and 7, 11, 15 and 19 at
  // the next four, 55 in all.
  EXPECT_AMOUNT(total.Duration.Total.Total, 117) << AVersion;
  EXPECT_AMOUNT(total.Duration.Total.Sea, 62) << AVersion;
  EXPECT_AMOUNT(total.Duration.Total.Port, 55) << AVersion;
  EXPECT_AMOUNT(total.Distance.Total, 22'920) << AVersion;
  EXPECT_AMOUNT(total.Distance.ECA, 2'280) << AVersion;
  EXPECT_AMOUNT(total.Charge, 7'500) << AVersion;
  // Laytime money: despatch 2,000 + 4,000 against demurrage 1,000 + 3,000 + 5,000.
  EXPECT_AMOUNT(total.Despatch, 6'000) << AVersion;
  EXPECT_AMOUNT(total.Demurrage, 9'000) << AVersion;

  // The stored dates follow from the first departure, the sea and the port days.
  EXPECT_AMOUNT(calls[0].ArrivalTime, calls[0].DepartureTime - 3) << AVersion;
  // Each entry is the sea days to a call plus the days in port there. Call 5 has no port, so its
  // zero repeats the departure of call 4. Entry 0 is not read, and the margin call at index 6 has
  // no date to follow.
  const double days[] = {0, 5 + 7, 26 + 11, 28 + 15, 3 + 19, 0};
  double departure = calls[0].DepartureTime;
  for (int i = 1; i < 6; ++i) {
    departure += days[i];
    EXPECT_AMOUNT(calls[std::size_t(i)].DepartureTime, departure) << AVersion << " call " << i;
  }

  EXPECT_AMOUNT(ASheet.CargoSectionData.Total.Revenue, 5'000'000) << AVersion;
  EXPECT_AMOUNT(ASheet.CargoSectionData.Total.Term, 1'000'000) << AVersion;

  // Fuel burnt (t) at the entered prices: outside ECA 4 ballast and 52 laden sea days,
  // 8 idle and 10 working days; inside 1 ballast, 5 laden, 17 idle and 20 working.
  const auto& bunker = ASheet.BunkerExpenseSectionData;
  // The terms are 4 days at 20 t, 52 at 25 t, 8 at 2 t and 10 at 3 t, together 1,426 t.
  EXPECT_AMOUNT(bunker.FuelOil.Consumption.Total, 80 + 1'300 + 16 + 30) << AVersion;
  EXPECT_AMOUNT(bunker.FuelOil.Expense.Total, 1'426 * 600) << AVersion;
  EXPECT_AMOUNT(bunker.DieselOil.Expense.Total, 868 * 900) << AVersion;
  EXPECT_AMOUNT(bunker.LSFuelOil.Expense.Total, 239 * 650) << AVersion;
  EXPECT_AMOUNT(bunker.LSDieselOil.Expense.Total, 147 * 950) << AVersion;
  // 855,600 + 781,200 + 155,350 + 139,650 from the four fuels above.
  EXPECT_AMOUNT(bunker.Total, 1'931'800) << AVersion;
  // Nothing on board and nothing bought: FIFO prices the shortage at the start price;
  // the average does too from V3100 on, while V3000 charges only the fuel available.
  EXPECT_AMOUNT(bunker.FuelOil.Price.FIFO, 600) << AVersion;
  EXPECT_AMOUNT(bunker.LSDieselOil.Price.Average, AAveragePrice) << AVersion;

  const auto& expense = ASheet.OperationExpenseSectionData;
  // Despatch less demurrage, 6,000 - 9,000. Net demurrage earned lowers the expense and is not
  // added to revenue, which stays at 5,000,000.
  EXPECT_AMOUNT(expense.LayTimeMoney, -3'000) << AVersion;
  EXPECT_AMOUNT(expense.Address, 50'000) << AVersion;
  EXPECT_AMOUNT(expense.Brokerage, 100'000) << AVersion;
  EXPECT_AMOUNT(expense.Tax, 150'000) << AVersion;
  EXPECT_AMOUNT(expense.Charge, 7'500) << AVersion;
  EXPECT_AMOUNT(expense.Bunker, 1'931'800) << AVersion;
  EXPECT_AMOUNT(expense.CEV, 200'000) << AVersion;

  const auto& result = ASheet.ResultSectionData;
  EXPECT_AMOUNT(result.Hire.Net, 990) << AVersion;
  // 990 a day for all 117 days, port days included.
  EXPECT_AMOUNT(result.Hire.Total, 115'830) << AVersion;
  EXPECT_AMOUNT(result.Total.Revenue, 5'000'000) << AVersion;
  // The expenses checked above come to 2,436,300. The liner term cost of 1,000,000 and ILOHC of
  // 1,000 make 3,437,300, and hire of 115,830 brings the total to 3,553,130.
  EXPECT_AMOUNT(result.Total.Expense, 3'553'130) << AVersion;
  EXPECT_AMOUNT(result.Total.Profit, 1'446'870) << AVersion;
  EXPECT_AMOUNT(result.Operation.Profit, 1'446'870 + 115'830) << AVersion;
  // Hire is added back to the profit before dividing by the days: 1,562,700 / 117 is about
  // 13,356.41.
  EXPECT_AMOUNT(result.CBase, (1'446'870.0 + 115'830) / 117) << AVersion;
  EXPECT_AMOUNT(ASheet.ResultPlusData.General.ProfitRate, 1'446'870.0 / 5'000'000) << AVersion;
  EXPECT_AMOUNT(ASheet.ResultPlusData.General.UnitProfit, 1'446'870.0 / 30'000) << AVersion;

  // Summary.
  EXPECT_EQ(ASheet.MV, "MavrelJ") << AVersion;
  EXPECT_EQ(ASheet.Department, "Dev1") << AVersion;
  EXPECT_EQ(ASheet.Name, ASheet.PropertyData.Author) << AVersion;
  EXPECT_TRUE(ASheet.IsUse) << AVersion;
  EXPECT_EQ(ASheet.Quantity, (TtmrUnit{0, 50})) << AVersion;
}

TEST(SampleSheet, ReproducesItsCheckValuesInEveryVersion) {
  const TtmrSheetData sample = SampleSheet();
  // The stored results are checked before any recalculation, so a failure with this label points
  // to the sample data and not to one of the calculations.
  ExpectSampleFigures(sample, "stored");
  const struct {
    const char* name;
    bool (*calculate)(TtmrSheetData*);
    double averagePrice;
  } versions[] = {{"V3151", &TtmSheetCalculation_V3151::CalculateData, 950},
                  {"V3100", &TtmSheetCalculation_V3100::CalculateData, 950},
                  {"V3000", &TtmSheetCalculation_V3000::CalculateData, 0}};
  for (const auto& version : versions) {
    // Each version starts from its own copy, so results left by one cannot hide an error in the
    // next.
    TtmrSheetData sheet = sample;
    ASSERT_TRUE(version.calculate(&sheet)) << version.name;
    ExpectSampleFigures(sheet, version.name, version.averagePrice);
    // The sheet's own bunker-price section is left as it was.
    EXPECT_EQ(sheet.BunkerPriceSectionData, sample.BunkerPriceSectionData) << version.name;
  }
}

TEST(SampleSheet, HoldsExactlyTheListedContent) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  // The sheet is given a foreign voyage name and cargo first. The checks below then show that
  // clearing and refilling leaves no trace of them: the voyage reads Test and there are three
  // cargoes, not four.
  sheet.Voyage = "Other";
  sheet.CargoSectionData.List.push_back(TtmCargoItemDataUtility::NewData());
  sheet.CargoSectionData.List[0].Name = "old cargo";
  TtmSheetDataUtility::ClearData(sheet);
  TtmTestSheetOriginData::Case1(&sheet);

  EXPECT_EQ(sheet.Voyage, "Test");
  EXPECT_TRUE(sheet.IsSync);
  EXPECT_EQ(sheet.RouteType, TtmeRouteType::tmeRtShortest);
  EXPECT_EQ(sheet.VesselSectionData.ID, 159283);
  EXPECT_EQ(sheet.VesselSectionData.Draft, (TtmrUnit{10, 18}));
  EXPECT_EQ(sheet.VesselSectionData.Bunker.Full.FuelOil.BunkerType, 8);
  EXPECT_EQ(sheet.VesselSectionData.Bunker.Economic.LSDieselOil.BunkerType, 21);
  EXPECT_EQ(sheet.VesselSectionData.Bunker.Economic.FuelOil.Laden, 20);

  const auto& cargoes = sheet.CargoSectionData.List;
  ASSERT_EQ(cargoes.size(), 3u);
  EXPECT_EQ(cargoes[0].Name, "bbb");
  EXPECT_EQ(cargoes[1].LoadingPort.UID, "{34997408-FF52-4A20-A62A-98288BFB1351}");
  EXPECT_EQ(cargoes[1].Quantity, (TtmrUnit{20'000, 66}));
  // The rate and its amount must agree: 20 on a quantity of 20,000 is 400,000.
  EXPECT_EQ(cargoes[1].LinerTermData.Loading, (TtmrTerm{20, 400'000}));
  EXPECT_EQ(cargoes[1].Revenue, 4'000'000);
  // The third cargo is a blank row, so it adds nothing to the totals of 30,000 in quantity and
  // 5,000,000 in revenue.
  EXPECT_TRUE(cargoes[2].Account.isEmpty() && cargoes[2].Name.isEmpty());
  EXPECT_EQ(cargoes[2].Quantity.Value, 0);
  EXPECT_EQ(cargoes[2].LinerTerm, 0);
  // The thumb repeats the first cargo. Its 10,000 and the second cargo's 20,000 make the 30,000
  // that divides the unit profit.
  EXPECT_EQ(sheet.CargoSectionData.Thumb.Account, "aaa");
  EXPECT_EQ(sheet.CargoSectionData.Thumb.Name, "bbb");
  EXPECT_EQ(sheet.CargoSectionData.Thumb.Quantity, 10'000);

  const auto& calls = sheet.PortSectionData.List;
  ASSERT_EQ(calls.size(), 7u);
  // The cargo's discharging port and the port call share one key. Changing it on one side only
  // would break the link between them.
  EXPECT_EQ(calls[3].Port.UID, cargoes[0].DischargingPort.UID);
  EXPECT_EQ(calls[5].PortType, TtmePortType::tmePtDefaultPort);
  EXPECT_TRUE(calls[5].Port.Name.isEmpty());
  EXPECT_EQ(calls[6].PortType, TtmePortType::tmePtMargin);
  // The margin entry closes the list with no date or days of its own, so it leaves the 117 days
  // unchanged.
  EXPECT_EQ(calls[6].ArrivalTime, 0);
  EXPECT_EQ(calls[6].Duration.Total, TtmrLocation{});
  ASSERT_EQ(calls[2].PortChargeData.List.size(), 5u);
  EXPECT_EQ(calls[2].PortChargeData.List[3].Name, "Agency Fee");
  EXPECT_EQ(calls[2].PortChargeData.List[3].Cost, 300);
  EXPECT_EQ(calls[4].LayTimeData.Charter.Quantity, 20'000);
  EXPECT_TRUE(calls[4].LayTimeData.Charter.IsDHD);
  for (const auto& call : calls) {
    // Port references hold names (and link keys) only, never coordinates.
    EXPECT_EQ(call.Port.Latitude, 0);
    EXPECT_EQ(call.Port.Longitude, 0);
  }
  EXPECT_TRUE(sheet.PortSectionData.Option.PassCanal.IsSuez);
  EXPECT_FALSE(sheet.PortSectionData.Option.PassCanal.IsKiel);

  EXPECT_EQ(sheet.OperationExpenseSectionData.OtherExpenseData.List.size(), 12u);
  EXPECT_EQ(sheet.OperationExpenseSectionData.ILOHC, 1'000);
  EXPECT_TRUE(sheet.BunkerPriceSectionData.Shortage.IsLSDieselOil);
  EXPECT_EQ(sheet.BunkerPriceSectionData.PriceType, TtmePriceType::tmePtAverage);
  EXPECT_EQ(sheet.BunkerPriceSectionData.Start.LSFuelOil.UnitPrice, 650);
  EXPECT_EQ(sheet.LoadableQuantityData.MT.Discharging.TPU, (TtmrUnit{100, 257}));
  EXPECT_EQ(sheet.LoadableQuantityData.MT.Loading.Quantity, 100'000);
  EXPECT_EQ(sheet.NavigationData.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);
  EXPECT_EQ(sheet.PropertyData.Title, "Test");

  // A missing record is left alone.
  TtmTestSheetOriginData::Case1(nullptr);
}

TEST(SheetCalculation, VersionsDifferInCEVMonthAndShoreCranes) {
  TtmrSheetData sample = SampleSheet();
  // The sample uses a lump sum of 200,000, which would hide the version difference. As a monthly
  // amount, V3000 takes twelve months over 365 days, about 115,397 for 117 days, while the later
  // versions take a month of 30 days, which gives 117,000.
  sample.OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum = false;  // 30,000 a month
  // Only V3151 reacts to this flag. The call normally burns 3 x 2 + 4 x 3 = 18 t; with shore
  // cranes it burns 7 x 2 = 14 t, so the port total falls from 46 to 42 t.
  sample.PortSectionData.List[1].IsShoreCrane = true;  // 3 idle, 4 working days outside ECA
  const struct {
    S version;
    double cev, fuelOilPort;
  } cases[] = {
      {S::tmeSvtVersion_V3000, 30'000.0 * 12 / 365 * 117, 16 + 30},
      {S::tmeSvtVersion_V3100, 30'000.0 / 30 * 117, 16 + 30},
      // with shore cranes the 7 days at New Amsterdam burn 2 t a day instead of 2 and 3
      {S::tmeSvtVersion_V3151, 30'000.0 / 30 * 117, 16 + 30 - (6 + 12) + 14},
  };
  for (const auto& c : cases) {
    TtmrWorkBookData workbook = WorkBookOf({sample});
    ASSERT_TRUE(TtmWorkBookCalculation::CalculateData(&workbook, c.version));
    const TtmrSheetData& sheet = workbook.SheetList[0];
    EXPECT_AMOUNT(sheet.OperationExpenseSectionData.CEV, c.cev) << int(c.version);
    EXPECT_AMOUNT(sheet.PortSectionData.Total.Consumption.FuelOil.Port, c.fuelOilPort)
        << int(c.version);
  }

  TtmrWorkBookData workbook = WorkBookOf({sample});
  // The copy proves that a rejected version leaves the whole workbook as it was, not merely that
  // the call returns false.
  const TtmrWorkBookData before = workbook;
  EXPECT_FALSE(TtmWorkBookCalculation::CalculateData(&workbook, S::tmeSvtDefaultVersion));
  EXPECT_EQ(workbook, before);
  EXPECT_FALSE(TtmWorkBookCalculation::CalculateData(nullptr, S::tmeSvtVersion_V3151));
  EXPECT_FALSE(TtmSheetCalculation_V3151::CalculateData(nullptr));
}

TEST(SheetCalculation, SummaryQuantityAndUse) {
  using Q = TtmeQuantityType;
  // MT gives 50,000 - 5,000 = 45,000. Grain is a choice inside the grain and bale data, so as the
  // sheet's own quantity type it gives zero, as the default type does. Both sets of inputs are
  // filled in every case, so the type alone decides which is used.
  const struct {
    Q type;
    TtmrUnit expected;
  } quantities[] = {
      {Q::tmeQtGrainBale, {48'000, 51}},  // 60,000 / 1.25, shown in cubic feet
      {Q::tmeQtMT, {45'000, 66}},
      {Q::tmeQtGrain, {0, 0}},
      {Q::tmeQtDefaultQuantity, {0, 0}},
  };
  for (const auto& c : quantities) {
    TtmrSheetData sheet = TtmSheetDataUtility::NewData();
    auto& loadable = sheet.LoadableQuantityData;
    loadable.QuantityType = c.type;
    loadable.GrainBale.GrainBaleType = Q::tmeQtGrain;
    loadable.GrainBale.Grain.Value = 60'000;
    loadable.GrainBale.Stowage.Value = 1.25;
    loadable.GrainBale.Quantity.UnitType = 51;
    loadable.MT.DWT = 50'000;
    loadable.MT.Other = 5'000;
    ASSERT_TRUE(TtmSheetCalculation_V3151::CalculateData(&sheet));
    EXPECT_EQ(sheet.Quantity, c.expected) << int(c.type);
  }

  // Only a vessel name, a cargo account or name, or a real port name makes a sheet used.
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.PortSectionData.List = {TtmPortItemDataUtility::NewData(),
                                TtmPortItemDataUtility::NewData()};
  // Prompt text counts as no name. The department and author set below do not make the sheet used
  // either, though they are still copied to the summary.
  sheet.PortSectionData.List[1].Port.Name = "input PORT name here";
  sheet.CargoSectionData.List = {TtmCargoItemDataUtility::NewData()};
  sheet.PropertyData.Department = "Chartering";
  sheet.PropertyData.Author = "A. Broker";
  ASSERT_TRUE(TtmSheetCalculation_V3000::CalculateData(&sheet));
  EXPECT_FALSE(sheet.IsUse);
  EXPECT_EQ(sheet.Department, "Chartering");
  EXPECT_EQ(sheet.Name, "A. Broker");
  sheet.PortSectionData.List[1].Port.Name = "Kobe";
  ASSERT_TRUE(TtmSheetCalculation_V3000::CalculateData(&sheet));
  EXPECT_TRUE(sheet.IsUse);
  // The previous trigger is cleared before the next one is set, so each of the three is shown to
  // be enough by itself.
  sheet.PortSectionData.List[1].Port.Name.clear();
  sheet.CargoSectionData.List[0].Account = "Charterer";
  ASSERT_TRUE(TtmSheetCalculation_V3000::CalculateData(&sheet));
  EXPECT_TRUE(sheet.IsUse);
  sheet.CargoSectionData.List[0].Account.clear();
  sheet.VesselSectionData.MV = "Ocean Star";
  ASSERT_TRUE(TtmSheetCalculation_V3000::CalculateData(&sheet));
  EXPECT_TRUE(sheet.IsUse);
  EXPECT_EQ(sheet.MV, "Ocean Star");
}

TEST(WorkBookResultCalculation, AOneSheetWorkbookShowsTheSheetsFigures) {
  TtmrWorkBookData workbook = WorkBookOf({SampleSheet()});
  ASSERT_TRUE(TtmWorkBookCalculation::CalculateData(&workbook, S::tmeSvtVersion_V3151));
  const TtmrSheetData& sheet = workbook.SheetList[0];
  const TtmrWorkBookResultData& result = workbook.ResultData;
  // Voyage in the result is a count of the sheets in use, whereas the Voyage checked below is the
  // sheet's text.
  EXPECT_EQ(result.Result.Voyage, 1);
  EXPECT_EQ(result.Result.Port, 5);  // the five named calls
  EXPECT_EQ(result.MV, "MavrelJ");
  EXPECT_EQ(result.Voyage, "Test");
  EXPECT_AMOUNT(result.Quantity, 30'000);
  EXPECT_AMOUNT(result.Result.Duration.Total, 117);
  EXPECT_AMOUNT(result.Charge, 7'500);
  EXPECT_AMOUNT(result.LayTimeMoney, -3'000);
  EXPECT_AMOUNT(result.Result.Bunker, 1'931'800);
  EXPECT_AMOUNT(result.Result.Hire.Total, 115'830);
  EXPECT_AMOUNT(result.Result.Hire.Net, 990);
  EXPECT_EQ(result.Result.Total, sheet.ResultSectionData.Total);
  EXPECT_EQ(result.Result.Operation, sheet.ResultSectionData.Operation);
  EXPECT_AMOUNT(result.Result.CBase, sheet.ResultSectionData.CBase);
  // The workbook works out its ratios from its own sums; with one sheet they must equal the
  // sheet's exactly, as no tolerance is allowed here.
  EXPECT_EQ(result.Plus, sheet.ResultPlusData);
}

// Builds a sheet with its results already filled in, since the workbook sum reads stored figures
// and does not recalculate sheets. Hire of 1,000 turns the operation expense of 500 into a total
// of 1,500, and lowers the profit by the same amount.
TtmrSheetData UsedSheet(const char* AMV, double ASeaDays, double APortDays, double AProfit) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.IsUse = true;
  sheet.MV = AMV;
  sheet.Voyage = QString("V-%1").arg(AMV);
  sheet.CargoSectionData.Total.Quantity = 1'000;
  auto& days = sheet.PortSectionData.Total.Duration.Total;
  days.Laden = ASeaDays;
  days.Sea = ASeaDays + 4;  // margin sea days, not counted by the workbook
  // Port is left unset, so the port days expected later must come from the work days and not from
  // a stored port total.
  days.Work = APortDays;
  days.Total = days.Sea + days.Work;
  // Charge and CEV do not add up to the expense of 500. The sum expected for Other, 3 x 10 = 30,
  // therefore shows that it is gathered from the single expense lines and is not the remainder of
  // the expense.
  sheet.OperationExpenseSectionData.Charge = 100;
  sheet.OperationExpenseSectionData.CEV = 10;
  sheet.ResultSectionData.Hire.Total = 1'000;
  sheet.ResultSectionData.Operation = {AProfit + 500, 500, AProfit};
  sheet.ResultSectionData.Total = {AProfit + 500, 1'500, AProfit - 1'000};
  return sheet;
}

TEST(WorkBookResultCalculation, SumsTheSheetsInUse) {
  // The figures of 99 would show up in any sum that failed to skip a sheet not in use.
  TtmrSheetData unused = UsedSheet("Unused", 99, 99, 99);
  unused.IsUse = false;
  // This sheet is in use, so it counts as a voyage and adds its quantity and costs. Its vessel
  // name is empty, so the workbook's name and voyage text come from the next sheet that has one.
  TtmrSheetData noName = UsedSheet("", 0, 0, 0);
  TtmrSheetData first = UsedSheet("First", 12, 8, 300'000);
  // Four calls but only three names: the unnamed call must not be counted as a port.
  first.PortSectionData.List.resize(4);
  for (int i = 0; i < 3; ++i) first.PortSectionData.List[std::size_t(i)].Port.Name = "Port";
  TtmrSheetData second = UsedSheet("Second", 20, 10, 450'000);
  std::vector<TtmrSheetData> sheets = {unused, noName, first, second};

  TtmrWorkBookResultData result;
  result.Other = 12;  // cleared first
  ASSERT_TRUE(TtmWorkBookResultCalculation_V3000::CalculateData(&result, &sheets));
  EXPECT_EQ(result.Result.Voyage, 3);
  EXPECT_EQ(result.MV, "First");
  EXPECT_EQ(result.Voyage, "V-First");
  EXPECT_EQ(result.Result.Port, 3);
  EXPECT_AMOUNT(result.Quantity, 3'000);
  // Laden days only, 12 + 20 = 32. The stored sea totals would give 44 with the 4 margin days of
  // each sheet. Port days are 8 + 10, so the workbook divides by 50 days.
  EXPECT_AMOUNT(result.Result.Duration.Sea, 32);
  EXPECT_AMOUNT(result.Result.Duration.Port, 18);
  EXPECT_AMOUNT(result.Result.Duration.Total, 50);
  EXPECT_AMOUNT(result.Charge, 300);
  EXPECT_AMOUNT(result.Other, 30);
  EXPECT_AMOUNT(result.Result.Operation.Profit, 750'000);
  // 750,000 / 50 days; the sum is divided once, and the sheets' own values are not averaged.
  EXPECT_AMOUNT(result.Result.CBase, 15'000);
  EXPECT_AMOUNT(result.Result.Hire.Total, 3'000);
  // Net hire is worked back from the total, 3,000 / 50 = 60. The daily rate before commission
  // stays zero.
  EXPECT_AMOUNT(result.Result.Hire.Net, 60);
  EXPECT_EQ(result.Result.Hire.Daily, 0);
  EXPECT_AMOUNT(result.Result.Total.Expense, 4'500);
  EXPECT_AMOUNT(result.Plus.General.Daily.Expense, 90);
  EXPECT_AMOUNT(result.Plus.ExpenseRate.Hire, 3'000.0 / 4'500);

  // An empty or missing sheet list gives zeros.
  const std::vector<TtmrSheetData> none;
  // The result still holds the sums from above, so equality with a default record shows that it is
  // cleared first. It also shows that zero days and zero expense give zeros, because a NaN would
  // not compare equal.
  ASSERT_TRUE(TtmWorkBookResultCalculation_V3000::CalculateData(&result, &none));
  EXPECT_EQ(result, TtmrWorkBookResultData{});
  ASSERT_TRUE(TtmWorkBookResultCalculation_V3000::CalculateData(&result, nullptr));
  EXPECT_EQ(result, TtmrWorkBookResultData{});
  EXPECT_FALSE(TtmWorkBookResultCalculation_V3000::CalculateData(nullptr, &sheets));
}

}  // namespace
