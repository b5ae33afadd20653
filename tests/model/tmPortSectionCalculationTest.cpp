#include "model/calc/tmPortSectionCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

// Figures worked by hand in decimals: equal to well below a millionth. Other
// tests of this folder give the name a wider tolerance; in a unity batch they
// share this file's unit, so the name is this file's alone from here to its end.
#undef EXPECT_AMOUNT
#define EXPECT_AMOUNT(actual, expected) EXPECT_NEAR(actual, expected, 1e-9)

namespace {

using P = TtmePortType;
using TM = TtmePortItemTimeModifyType;
using V3000 = TtmPortSectionCalculation_V3000;
using V3100 = TtmPortSectionCalculation_V3100;
using V3151 = TtmPortSectionCalculation_V3151;
using Calculate = bool (*)(TtmrPortSectionData*, const TtmrVesselSectionData*,
                           const TtmrBunkerPriceSectionData*);

TtmrPortItemData Call(P AType, const char* AName, double ADistance = 0, double ASpeed = 0,
                      double AIdle = 0, double AWork = 0) {
  TtmrPortItemData item;
  item.PortType = AType;
  item.Port.Name = AName;
  item.Distance.Total.Modify = ADistance;
  item.Speed.Full = ASpeed;
  item.Duration.Total.Idle = AIdle;
  item.Duration.Total.Work = AWork;
  return item;
}

TtmrPortItemData Margin(double ASea, double AIdle, double AWork) {
  TtmrPortItemData item;
  item.PortType = P::tmePtMargin;
  item.Duration.Total.Sea = ASea;
  item.Duration.Total.Idle = AIdle;
  item.Duration.Total.Work = AWork;
  return item;
}

TtmrBunker Rates(double AIdle, double AWork, double ABallast, double ALaden) {
  TtmrBunker rate;
  rate.Idle = AIdle;
  rate.Work = AWork;
  rate.Ballast = ABallast;
  rate.Laden = ALaden;
  return rate;
}

// Full speed. Fuel oil 20 t/day in ballast, 25 laden; diesel oil 15 at sea; the
// low-sulphur grades burn other rates so that every figure shows where it comes from.
TtmrVesselSectionData Vessel() {
  TtmrVesselSectionData vessel;
  vessel.SpeedType = TtmeSpeedType::tmeStFull;
  auto& full = vessel.Bunker.Full;
  full.FuelOil = Rates(2, 3, 20, 25);
  full.DieselOil = Rates(1, 2, 15, 0);
  full.LSFuelOil = Rates(4, 6, 30, 35);
  full.LSDieselOil = Rates(1.5, 2.5, 10, 0);
  vessel.Bunker.Economic.FuelOil = Rates(0, 0, 100, 100);
  return vessel;
}

TtmrBunkerPriceSectionData StartOnBoard(double AFuelOil, double ADieselOil, double ALSFuelOil,
                                        double ALSDieselOil) {
  TtmrBunkerPriceSectionData prices;
  prices.Start.FuelOil.Quantity = AFuelOil;
  prices.Start.DieselOil.Quantity = ADieselOil;
  prices.Start.LSFuelOil.Quantity = ALSFuelOil;
  prices.Start.LSDieselOil.Quantity = ALSDieselOil;
  return prices;
}

TEST(PortSectionCalculation, SeaDaysOfALeg) {
  const struct {
    const char* name;
    P previousType;
    TtmeSpeedType speedType;
    double full, economic, weather;
    double ballast, laden, ecaBallast, ecaLaden;
  } cases[] = {
      // 3,000 nm (200 in ECA) at 12.5 kn with 5 % weather: 3,000 x 1.05 / 300
      {"from ballast port", P::tmePtBallast, TtmeSpeedType::tmeStFull, 12.5, 10, 0.05, 10.5, 0, 0.7, 0},
      {"from loading port", P::tmePtLoading, TtmeSpeedType::tmeStFull, 12.5, 10, 0.05, 0, 10.5, 0, 0.7},
      {"economic speed", P::tmePtDischarging, TtmeSpeedType::tmeStEconomic, 12.5, 10, 0, 0, 12.5, 0, 200.0 / 240},
      {"speed 0", P::tmePtBallast, TtmeSpeedType::tmeStFull, 0, 10, 0.05, 0, 0, 0, 0},
      {"no speed type", P::tmePtBallast, TtmeSpeedType::tmeStDefaultSpeed, 12.5, 10, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TtmrPortItemData previous = Call(c.previousType, "A");
    TtmrPortItemData item = Call(P::tmePtLoading, "B", 3'000, c.full);
    item.Speed.Economic = c.economic;
    item.Weather = c.weather;
    item.Distance.ECA.Modify = 200;
    item.Duration.Total.Ballast = item.Duration.Total.Laden = 99;  // recomputed
    ASSERT_TRUE(V3000::CalculatePortItem(&item, &previous, TtmrLocation{1, 1, 1, 1, 1, 1, 1},
                                         TtmrBunkerSet{}, c.speedType));
    EXPECT_AMOUNT(item.Duration.Total.Ballast, c.ballast) << c.name;
    EXPECT_AMOUNT(item.Duration.Total.Laden, c.laden) << c.name;
    EXPECT_AMOUNT(item.Duration.Total.Sea, c.ballast + c.laden) << c.name;
    EXPECT_AMOUNT(item.Duration.ECA.Ballast, c.ecaBallast) << c.name;
    EXPECT_AMOUNT(item.Duration.ECA.Laden, c.ecaLaden) << c.name;
    EXPECT_AMOUNT(item.Duration.ECA.Sea, c.ecaBallast + c.ecaLaden) << c.name;
  }

  // The first call has no leg: weather and speeds are cleared, no sea days.
  TtmrPortItemData first = Call(P::tmePtLoading, "A", 3'000, 12.5);
  first.Speed.Economic = 10;
  first.Weather = 0.05;
  ASSERT_TRUE(V3000::CalculatePortItem(&first, nullptr, TtmrLocation{1, 1, 1, 1, 1, 1, 1},
                                       TtmrBunkerSet{}, TtmeSpeedType::tmeStFull));
  EXPECT_EQ(first.Weather, 0);
  EXPECT_EQ(first.Speed.Full, 0);
  EXPECT_EQ(first.Speed.Economic, 0);
  EXPECT_EQ(first.Duration.Total.Sea, 0);
  EXPECT_FALSE(V3000::CalculatePortItem(nullptr, nullptr, TtmrLocation{}, TtmrBunkerSet{},
                                        TtmeSpeedType::tmeStFull));
}

// A ballast port outside ECA that bunkers 100 t of fuel oil at 450, then a loading port
// inside ECA reached over 3,000 nm (200 in ECA) at 12.5 kn with 5 % weather.
struct Rotation : ::testing::Test {
  Rotation() {
    TtmrPortItemData first = Call(P::tmePtBallast, "Santos", 0, 0, 1, 1);
    first.Supply.FuelOil = {100, 450, 0};
    TtmrPortItemData second = Call(P::tmePtLoading, "Rotterdam", 3'000, 12.5, 2, 3);
    second.Distance.ECA.Modify = 200;
    second.Weather = 0.05;
    second.IsECA = true;
    section.List = {first, second};
  }
  TtmrPortSectionData section;
  TtmrVesselSectionData vessel = Vessel();
  TtmrBunkerPriceSectionData prices = StartOnBoard(500, 100, 200, 50);
};

TEST_F(Rotation, FuelBurntByGradeInsideAndOutsideECA) {
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, &prices));
  const TtmrPortItemData& first = section.List[0];
  const TtmrPortItemData& second = section.List[1];

  // First call: port stay outside ECA, 1 idle and 1 working day.
  EXPECT_EQ(first.Consumption.FuelOil, (TtmrLocation{0, 0, 0, 2, 3, 5, 0}));
  EXPECT_EQ(first.Consumption.DieselOil, (TtmrLocation{0, 0, 0, 1, 2, 3, 0}));
  EXPECT_EQ(first.Consumption.LSFuelOil, TtmrLocation{});
  EXPECT_AMOUNT(first.Supply.FuelOil.Price, 45'000);

  // Second call: 10.5 ballast days of which 0.7 in ECA; the whole stay in ECA.
  EXPECT_EQ(second.Duration.ECA.Idle, 2);
  EXPECT_EQ(second.Duration.ECA.Work, 3);
  const TtmrConsumptionSet& burnt = second.Consumption;
  EXPECT_AMOUNT(burnt.FuelOil.Ballast, 20 * 9.8);
  EXPECT_AMOUNT(burnt.FuelOil.Sea, 196);
  EXPECT_EQ(burnt.FuelOil.Port, 0);
  EXPECT_AMOUNT(burnt.DieselOil.Sea, 15 * 9.8);
  EXPECT_EQ(burnt.DieselOil.Ballast, 0);
  EXPECT_AMOUNT(burnt.LSFuelOil.Ballast, 30 * 0.7);
  EXPECT_AMOUNT(burnt.LSDieselOil.Sea, 10 * 0.7);
  EXPECT_AMOUNT(burnt.LSFuelOil.Idle, 8);
  EXPECT_AMOUNT(burnt.LSFuelOil.Work, 18);
  EXPECT_AMOUNT(burnt.LSFuelOil.Port, 26);
  EXPECT_AMOUNT(burnt.LSDieselOil.Port, 3 + 7.5);

  // Remaining on board.
  EXPECT_EQ(first.ArrivalROB, (TtmrROB{500, 100, 200, 50}));
  EXPECT_AMOUNT(first.DepartureROB.FuelOil, 595);
  EXPECT_AMOUNT(second.ArrivalROB.FuelOil, 399);
  EXPECT_AMOUNT(second.ArrivalROB.DieselOil, 97 - 147);
  EXPECT_AMOUNT(second.ArrivalROB.LSFuelOil, 179);
  EXPECT_AMOUNT(second.DepartureROB.LSFuelOil, 153);
  EXPECT_AMOUNT(second.DepartureROB.LSDieselOil, 32.5);

  // The section's totals.
  const auto& total = section.Total;
  EXPECT_AMOUNT(total.Distance.Total, 3'000);
  EXPECT_AMOUNT(total.Distance.ECA, 200);
  EXPECT_AMOUNT(total.Duration.Total.Ballast, 10.5);
  EXPECT_AMOUNT(total.Duration.Total.Sea, 10.5);
  EXPECT_AMOUNT(total.Duration.Total.Port, 7);
  EXPECT_AMOUNT(total.Duration.Total.Total, 17.5);
  EXPECT_AMOUNT(total.Duration.ECA.Sea, 0.7);
  EXPECT_AMOUNT(total.Duration.ECA.Port, 5);
  EXPECT_AMOUNT(total.Duration.ECA.Total, 5.7);
  EXPECT_EQ(total.Supply.FuelOil, (TtmrPrice{100, 450, 45'000}));
  EXPECT_AMOUNT(total.Supply.Total, 45'000);
  EXPECT_AMOUNT(total.Consumption.FuelOil.Sea, 196);
  EXPECT_AMOUNT(total.Consumption.FuelOil.Port, 5);
  EXPECT_AMOUNT(total.Consumption.FuelOil.Total, 201);
  EXPECT_AMOUNT(total.Consumption.LSFuelOil.Total, 21 + 26);
  EXPECT_EQ(total.ArrivalROB, (TtmrROB{500, 100, 200, 50}));
  EXPECT_EQ(total.DepartureROB, second.DepartureROB);
}

TEST_F(Rotation, LowSulphurPortOptionCountsTheStayAsECA) {
  section.List[0].LSOption.IsPort = true;
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, &prices));
  EXPECT_EQ(section.List[0].Duration.ECA.Port, 2);
  EXPECT_EQ(section.List[0].Consumption.FuelOil.Port, 0);
  EXPECT_AMOUNT(section.List[0].Consumption.LSFuelOil.Port, 4 + 6);
}

TEST_F(Rotation, WithoutVesselOrStartFuelNothingIsBurnt) {
  ASSERT_TRUE(V3000::CalculateData(&section, nullptr, nullptr));
  EXPECT_EQ(section.Total.Consumption, TtmrConsumptionSet{});
  EXPECT_EQ(section.Total.Duration.Total.Sea, 0);  // no speed type: no speed
  EXPECT_AMOUNT(section.Total.DepartureROB.FuelOil, 100);  // the supply only
}

TEST(PortSectionCalculation, AnEmptyRotation) {
  TtmrPortSectionData section;
  section.Total.Charge = 5;
  section.Total.WayPoint = "kept";
  const TtmrBunkerPriceSectionData prices = StartOnBoard(500, 100, 200, 50);
  ASSERT_TRUE(V3151::CalculateData(&section, nullptr, &prices));
  EXPECT_EQ(section.Total.Charge, 0);
  EXPECT_EQ(section.Total.Duration, TtmrDurationSet{});
  EXPECT_EQ(section.Total.ArrivalROB, (TtmrROB{500, 100, 200, 50}));
  EXPECT_EQ(section.Total.DepartureROB, (TtmrROB{500, 100, 200, 50}));
  EXPECT_EQ(section.Total.WayPoint, "kept");
  EXPECT_FALSE(V3151::CalculateData(nullptr, nullptr, &prices));
}

TEST(PortSectionCalculation, LaytimeMoneySplitsIntoDemurrageAndDespatch) {
  TtmrPortSectionData section;
  section.List = {Call(P::tmePtLoading, "A"), Call(P::tmePtDischarging, "B"),
                  Call(P::tmePtDischarging, "C")};
  section.List[0].LayTimeMoney = -20'000;  // demurrage
  section.List[1].LayTimeMoney = 5'000;    // despatch
  section.List[2].PortChargeData.LumpSum = {true, 1'500};
  ASSERT_TRUE(V3000::CalculateData(&section, nullptr, nullptr));
  EXPECT_AMOUNT(section.Total.Demurrage, 20'000);
  EXPECT_AMOUNT(section.Total.Despatch, 5'000);
  EXPECT_AMOUNT(section.Total.Charge, 1'500);
}

TEST(PortSectionCalculation, TheLaytimeResultIsTakenOnce) {
  TtmrPortSectionData section;
  section.List = {Call(P::tmePtLoading, "A", 0, 0, 9, 9)};
  TtmrPortItemData& item = section.List[0];
  auto& laytime = item.LayTimeData;
  laytime.Charter.Quantity = 50'000;
  laytime.Charter.Demurrage = 10'000;
  laytime.Charter.Despatch = 5'000;
  laytime.LayTimeCalculator.Rate.Charter.Rate = 10'000;  // 5 days allowed
  laytime.LayTimeCalculator.Rate.Actual.Rate = 12'500;   // 4 days used
  laytime.LayTimeCalculator.IdleDay.Margin = 0.5;
  laytime.LayTimeCalculator.LayTimeMoney.IsApply = true;
  laytime.LayTimeCalculator.WorkDay.IsApply = true;
  laytime.LayTimeCalculator.IdleDay.IsApply = true;
  item.Modify.IsLayTimeData = true;
  ASSERT_TRUE(V3000::CalculateData(&section, nullptr, nullptr));
  EXPECT_AMOUNT(item.Rate, 12'500);
  EXPECT_AMOUNT(item.LayTimeMoney, 5'000);  // one day saved
  EXPECT_AMOUNT(item.Duration.Total.Work, 4);
  EXPECT_AMOUNT(item.Duration.Total.Idle, 0.5);
  EXPECT_AMOUNT(section.Total.Duration.Total.Port, 4.5);
  EXPECT_FALSE(item.Modify.IsLayTimeData);

  // Later calculations keep what was taken.
  laytime.LayTimeCalculator.Rate.Actual.Rate = 5'000;
  ASSERT_TRUE(V3000::CalculateData(&section, nullptr, nullptr));
  EXPECT_AMOUNT(item.Rate, 12'500);
  EXPECT_AMOUNT(item.Duration.Total.Work, 4);
  EXPECT_AMOUNT(laytime.LayTimeCalculator.Rate.Actual.Day, 10);

  // Only the applied figures are taken.
  laytime.LayTimeCalculator.WorkDay.IsApply = false;
  laytime.LayTimeCalculator.LayTimeMoney.IsApply = false;
  item.Modify.IsLayTimeData = true;
  ASSERT_TRUE(V3000::CalculateData(&section, nullptr, nullptr));
  EXPECT_AMOUNT(item.Rate, 5'000);
  EXPECT_AMOUNT(item.Duration.Total.Work, 4);
  EXPECT_AMOUNT(item.LayTimeMoney, 5'000);
}

constexpr TDateTime kJan10Noon = 41'284.5;  // 10 January 2013 12:00

TEST(PortSectionCalculation, TimesOfV3000) {
  // Ballast port departing 10 January 12:00 after 2 port days, then a port 1,200 nm
  // away at 10 kn (5 days) with 3 port days.
  TtmrPortSectionData section;
  section.List = {Call(P::tmePtBallast, "A", 0, 0, 1, 1),
                  Call(P::tmePtLoading, "B", 1'200, 10, 1, 2)};
  section.List[0].ArrivalTime = 1;  // replaced
  section.List[0].DepartureTime = kJan10Noon;
  section.List[1].ArrivalTime = 7;  // replaced
  TtmrVesselSectionData vessel = Vessel();
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));
  EXPECT_AMOUNT(section.List[0].ArrivalTime, kJan10Noon - 2);
  EXPECT_AMOUNT(section.List[0].DepartureTime, kJan10Noon);
  EXPECT_AMOUNT(section.List[1].ArrivalTime, kJan10Noon + 5);
  EXPECT_AMOUNT(section.List[1].DepartureTime, kJan10Noon + 8);
  EXPECT_AMOUNT(section.Total.ArrivalTime, kJan10Noon - 2);
  EXPECT_AMOUNT(section.Total.DepartureTime, kJan10Noon + 8);

  // Without a departure before it a ballast port keeps its own departure and arrives
  // its port days earlier; the next call follows from that departure.
  section.List = {Call(P::tmePtLoading, "A"), Call(P::tmePtBallast, "B", 1'200, 10, 1, 1),
                  Call(P::tmePtLoading, "C", 0, 0, 0, 0)};
  section.List[1].DepartureTime = kJan10Noon;
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));
  EXPECT_EQ(section.List[0].ArrivalTime, 0);
  EXPECT_EQ(section.List[0].DepartureTime, 0);
  EXPECT_AMOUNT(section.List[1].ArrivalTime, kJan10Noon - 2);
  EXPECT_AMOUNT(section.List[1].DepartureTime, kJan10Noon);
  EXPECT_AMOUNT(section.List[2].ArrivalTime, kJan10Noon);
  EXPECT_AMOUNT(section.List[2].DepartureTime, kJan10Noon);
  // The earliest arrival that is set, the departure of the last call.
  EXPECT_AMOUNT(section.Total.ArrivalTime, kJan10Noon - 2);
  EXPECT_AMOUNT(section.Total.DepartureTime, kJan10Noon);

  // A loading port after a call without departure keeps its stored arrival.
  section.List = {Call(P::tmePtLoading, "A"), Call(P::tmePtLoading, "B", 1'200, 10, 1, 0)};
  section.List[1].ArrivalTime = kJan10Noon;
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));
  EXPECT_AMOUNT(section.List[1].ArrivalTime, kJan10Noon);
  EXPECT_AMOUNT(section.List[1].DepartureTime, kJan10Noon + 1);
}

TEST(PortSectionCalculation, TimesOfV3100FollowTheEnteredTime) {
  TtmrVesselSectionData vessel = Vessel();
  for (Calculate calculate : {&V3100::CalculateData, &V3151::CalculateData}) {
    TtmrPortSectionData section;
    section.List = {Call(P::tmePtBallast, "A", 0, 0, 1, 1),
                    Call(P::tmePtLoading, "B", 1'200, 10, 1, 2),
                    Call(P::tmePtDischarging, "C", 2'400, 10, 0, 1)};
    // The first port keeps its stored arrival; its departure follows.
    section.List[0].ArrivalTime = kJan10Noon - 3;
    section.List[0].DepartureTime = kJan10Noon;
    ASSERT_TRUE(calculate(&section, &vessel, nullptr));
    EXPECT_AMOUNT(section.List[0].ArrivalTime, kJan10Noon - 3);
    EXPECT_AMOUNT(section.List[0].DepartureTime, kJan10Noon - 1);
    EXPECT_AMOUNT(section.List[1].ArrivalTime, kJan10Noon + 4);
    EXPECT_AMOUNT(section.List[2].ArrivalTime, kJan10Noon + 17);

    // A departure just entered: the arrival goes back by the port days.
    section.List[0].DepartureTime = kJan10Noon;
    section.List[0].Modify.TimeType = TM::tmePitmtDepartureTime;
    // An arrival entered at a middle port: its departure and the next arrival follow.
    section.List[1].ArrivalTime = kJan10Noon + 10;
    section.List[1].Modify.TimeType = TM::tmePitmtArrivalTime;
    ASSERT_TRUE(calculate(&section, &vessel, nullptr));
    EXPECT_AMOUNT(section.List[0].ArrivalTime, kJan10Noon - 2);
    EXPECT_AMOUNT(section.List[0].DepartureTime, kJan10Noon);
    EXPECT_AMOUNT(section.List[1].ArrivalTime, kJan10Noon + 10);
    EXPECT_AMOUNT(section.List[1].DepartureTime, kJan10Noon + 13);
    EXPECT_AMOUNT(section.List[2].ArrivalTime, kJan10Noon + 23);
    EXPECT_AMOUNT(section.List[2].DepartureTime, kJan10Noon + 24);
    for (const auto& item : section.List) EXPECT_EQ(item.Modify.TimeType, TM::tmePitmtDefaultModify);

    // A named call without departure clears the next arrival; an unnamed one does not.
    section.List[0].ArrivalTime = 0;
    section.List[0].DepartureTime = 0;
    section.List[1].Modify.TimeType = TM::tmePitmtDefaultModify;
    ASSERT_TRUE(calculate(&section, &vessel, nullptr));
    EXPECT_EQ(section.List[1].ArrivalTime, 0);
    EXPECT_EQ(section.List[1].DepartureTime, 0);
    section.List[1].Port.Name.clear();
    section.List[2].ArrivalTime = 50;
    ASSERT_TRUE(calculate(&section, &vessel, nullptr));
    EXPECT_AMOUNT(section.List[2].ArrivalTime, 50);
    EXPECT_AMOUNT(section.List[2].DepartureTime, 51);
  }
}

// Ballast port A, loading port B 3 days away (720 nm at 10 kn), discharging port C 5
// days further (1,200 nm): 8 sea days, 4 idle and 4 working days.
std::vector<TtmrPortItemData> ThreeCalls() {
  std::vector<TtmrPortItemData> calls = {Call(P::tmePtBallast, "A", 0, 0, 1, 0),
                                         Call(P::tmePtLoading, "B", 720, 10, 1, 2),
                                         Call(P::tmePtDischarging, "C", 1'200, 10, 2, 2)};
  calls[0].DepartureTime = 100;
  for (auto& call : calls) call.PortChargeData.LumpSum = {true, 100};
  return calls;
}

TEST(PortSectionCalculation, AMarginRowScalesTheCallsBeforeIt) {
  TtmrPortSectionData section;
  section.List = ThreeCalls();
  section.List.push_back(Margin(2, 1, 0));
  TtmrVesselSectionData vessel = Vessel();
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));

  // Sea days scaled by (8 + 2) / 8, idle days by (4 + 1) / 4, working days by 1.
  const auto& calls = section.List;
  EXPECT_AMOUNT(calls[1].Duration.Total.Ballast, 3);  // the items keep their own days
  EXPECT_AMOUNT(calls[1].Consumption.FuelOil.Ballast, 20 * 3 * 1.25);
  EXPECT_AMOUNT(calls[2].Consumption.FuelOil.Laden, 25 * 5 * 1.25);
  EXPECT_AMOUNT(calls[0].Consumption.FuelOil.Idle, 2 * 1.25);
  EXPECT_AMOUNT(calls[2].Consumption.FuelOil.Work, 3 * 2);
  EXPECT_AMOUNT(calls[0].ArrivalTime, 100 - 1.25);
  EXPECT_AMOUNT(calls[1].ArrivalTime, 103.75);
  EXPECT_AMOUNT(calls[1].DepartureTime, 107);
  EXPECT_AMOUNT(calls[2].ArrivalTime, 113.25);
  EXPECT_AMOUNT(calls[2].DepartureTime, 117.75);

  const auto& days = section.Total.Duration.Total;
  EXPECT_AMOUNT(days.Sea, 10);
  EXPECT_AMOUNT(days.Ballast + days.Laden, 8);
  EXPECT_AMOUNT(days.Idle, 5);
  EXPECT_AMOUNT(days.Work, 4);
  EXPECT_AMOUNT(days.Total, 19);
  EXPECT_AMOUNT(section.Total.Distance.Total, 1'920);
  EXPECT_AMOUNT(section.Total.Charge, 300);
  EXPECT_AMOUNT(section.Total.Consumption.FuelOil.Sea, 75 + 156.25);
  EXPECT_AMOUNT(section.Total.DepartureTime, 117.75);
}

TEST(PortSectionCalculation, CallsAfterAMarginRowCountOnce) {
  // A, B, margin, C: C is the last item and no margin row closes it.
  TtmrPortSectionData section;
  const auto calls = ThreeCalls();
  section.List = {calls[0], calls[1], Margin(2, 0, 0), calls[2]};
  TtmrVesselSectionData vessel = Vessel();
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));
  EXPECT_AMOUNT(section.Total.Distance.Total, 1'920);
  EXPECT_AMOUNT(section.Total.Charge, 300);
  EXPECT_AMOUNT(section.Total.Duration.Total.Sea, 3 + 2 + 5);
  EXPECT_AMOUNT(section.Total.Duration.Total.Idle, 4);
  // B's 3 ballast days carry the margin's 2 (factor 5 / 3); C is unscaled.
  EXPECT_AMOUNT(section.Total.Consumption.FuelOil.Sea, 20 * 5 + 25 * 5);
  EXPECT_AMOUNT(section.List[3].ArrivalTime, 100 + 5 + 3 + 5);

  // A second margin row spreads over its own segment, C alone: (5 + 1) / 5.
  section.List.push_back(Margin(1, 0, 0));
  ASSERT_TRUE(V3000::CalculateData(&section, &vessel, nullptr));
  EXPECT_AMOUNT(section.List[3].Consumption.FuelOil.Laden, 25 * 6);
  EXPECT_AMOUNT(section.Total.Distance.Total, 1'920);
  EXPECT_AMOUNT(section.Total.Charge, 300);
  EXPECT_AMOUNT(section.Total.Duration.Total.Sea, 3 + 2 + 5 + 1);
  EXPECT_AMOUNT(section.Total.Consumption.FuelOil.Sea, 20 * 5 + 25 * 6);
}

TEST(PortSectionCalculation, ShoreCranesBurnTheWholeStayAtTheIdleRate) {
  TtmrVesselSectionData vessel;
  vessel.SpeedType = TtmeSpeedType::tmeStFull;
  vessel.Bunker.Full.FuelOil = Rates(3, 5, 0, 0);
  const struct {
    Calculate calculate;
    bool shoreCrane;
    double idle, work;
  } cases[] = {
      {&V3151::CalculateData, true, 9, 0},
      {&V3151::CalculateData, false, 3, 10},
      {&V3100::CalculateData, true, 3, 10},
      {&V3000::CalculateData, true, 3, 10},
  };
  for (const auto& c : cases) {
    TtmrPortSectionData section;
    section.List = {Call(P::tmePtLoading, "A", 0, 0, 1, 2)};
    section.List[0].IsShoreCrane = c.shoreCrane;
    ASSERT_TRUE(c.calculate(&section, &vessel, nullptr));
    const TtmrLocation& burnt = section.List[0].Consumption.FuelOil;
    EXPECT_AMOUNT(burnt.Idle, c.idle);
    EXPECT_AMOUNT(burnt.Work, c.work);
    EXPECT_AMOUNT(burnt.Port, c.idle + c.work);
  }
}

}  // namespace

#undef EXPECT_AMOUNT
