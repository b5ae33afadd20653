#include "model/calc/tmBunkerPriceSectionCalculation.h"
#include "model/calc/tmPortSectionCalculation.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

#define EXPECT_AMOUNT(actual, expected) EXPECT_NEAR(actual, expected, 1e-6)

namespace {

using PT = TtmePriceType;
using BunkerV3000 = TtmBunkerPriceSectionCalculation_V3000;
using BunkerV3100 = TtmBunkerPriceSectionCalculation_V3100;

// Fuel oil: 500 t on board at 400, 1,000 t bought at 450, the given consumption over
// the rotation. The rotation's totals are set directly.
struct BunkerPrice {
  explicit BunkerPrice(double AConsumption, PT AType) {
    port.Total.ArrivalROB.FuelOil = 500;
    port.Total.Supply.FuelOil = {1'000, 450, 450'000};
    port.Total.Supply.Total = 450'000;
    port.Total.Consumption.FuelOil.Total = AConsumption;
    prices.PriceType = AType;
    prices.Start.FuelOil.UnitPrice = 400;
  }
  TtmrPortSectionData port;
  TtmrBunkerPriceSectionData prices;
};

TEST(BunkerPriceCalculation, AverageAndFIFOByVersion) {
  using Calculate = bool (*)(TtmrBunkerPriceSectionData*, const TtmrPortSectionData*);
  const struct {
    const char* name;
    Calculate calculate;
    PT type;
    double consumption;
    double money, remainQuantity, remainMoney;
    bool shortage;
  } cases[] = {
      // V3000 average charges everything available to the consumption.
      {"V3000 average", &BunkerV3000::CalculateData, PT::tmePtAverage, 1'200, 650'000, 300, 0, false},
      // 650,000 / 1,500 x 1,200
      {"V3000 FIFO", &BunkerV3000::CalculateData, PT::tmePtFIFO, 1'200, 520'000, 300, 130'000, false},
      {"V3100 average", &BunkerV3100::CalculateData, PT::tmePtAverage, 1'200, 520'000, 300, 130'000, false},
      // 650,000 + 500 t short at the start price 400
      {"V3000 FIFO short", &BunkerV3000::CalculateData, PT::tmePtFIFO, 2'000, 850'000, -500, -200'000, false},
      {"V3100 average short", &BunkerV3100::CalculateData, PT::tmePtAverage, 2'000, 850'000, -500, -200'000, true},
  };
  for (const auto& c : cases) {
    BunkerPrice data(c.consumption, c.type);
    data.prices.Start.FuelOil.Quantity = 500;  // V3000 takes it from the rotation
    ASSERT_TRUE(c.calculate(&data.prices, &data.port)) << c.name;
    const auto& p = data.prices;
    EXPECT_EQ(p.Start.FuelOil, (TtmrPrice{500, 400, 200'000})) << c.name;
    EXPECT_DOUBLE_EQ(p.Start.Total, 200'000) << c.name;
    EXPECT_EQ(p.Supply, data.port.Total.Supply) << c.name;
    EXPECT_DOUBLE_EQ(p.Consumption.FuelOil.Quantity, c.consumption) << c.name;
    EXPECT_AMOUNT(p.Consumption.FuelOil.Price, c.money) << c.name;
    EXPECT_AMOUNT(p.Consumption.FuelOil.UnitPrice, c.money / c.consumption) << c.name;
    EXPECT_AMOUNT(p.Consumption.Total, c.money) << c.name;
    EXPECT_AMOUNT(p.Remain.FuelOil.Quantity, c.remainQuantity) << c.name;
    EXPECT_AMOUNT(p.Remain.FuelOil.Price, c.remainMoney) << c.name;
    EXPECT_AMOUNT(p.Remain.FuelOil.UnitPrice, c.remainMoney / c.remainQuantity) << c.name;
    EXPECT_AMOUNT(p.Remain.Total, c.remainMoney) << c.name;
    EXPECT_EQ(p.Shortage.IsFuelOil, c.shortage) << c.name;
  }
}

TEST(BunkerPriceCalculation, StartQuantitiesByVersion) {
  // V3000 takes the fuel on board from the rotation, V3100 keeps the entered one.
  BunkerPrice data(0, PT::tmePtAverage);
  data.prices.Start.FuelOil.Quantity = 80;
  ASSERT_TRUE(BunkerV3100::CalculateData(&data.prices, &data.port));
  EXPECT_DOUBLE_EQ(data.prices.Start.FuelOil.Quantity, 80);
  ASSERT_TRUE(BunkerV3000::CalculateData(&data.prices, &data.port));
  EXPECT_DOUBLE_EQ(data.prices.Start.FuelOil.Quantity, 500);
  // Without a rotation: nothing supplied, V3000 starts empty, consumption as stored.
  data.prices.Consumption.FuelOil.Quantity = 30;
  ASSERT_TRUE(BunkerV3000::CalculateData(&data.prices, nullptr));
  EXPECT_EQ(data.prices.Start.FuelOil.Quantity, 0);
  EXPECT_EQ(data.prices.Supply, TtmrPriceSet{});
  EXPECT_DOUBLE_EQ(data.prices.Consumption.FuelOil.Quantity, 30);
  EXPECT_DOUBLE_EQ(data.prices.Consumption.FuelOil.Price, 0);
}

TEST(BunkerPriceCalculation, WithoutCostingMethodOnlyStartAndSupplyAreWritten) {
  for (auto calculate : {&BunkerV3000::CalculateData, &BunkerV3100::CalculateData}) {
    BunkerPrice data(1'200, PT::tmePtDefaultPrice);
    data.prices.Start.FuelOil.Quantity = 500;
    data.prices.Consumption.FuelOil.Price = 7;
    data.prices.Remain.FuelOil.Quantity = 9;
    EXPECT_FALSE(calculate(&data.prices, &data.port));
    EXPECT_DOUBLE_EQ(data.prices.Start.FuelOil.Price, 200'000);
    EXPECT_DOUBLE_EQ(data.prices.Supply.FuelOil.Quantity, 1'000);
    EXPECT_DOUBLE_EQ(data.prices.Consumption.FuelOil.Price, 7);
    EXPECT_DOUBLE_EQ(data.prices.Remain.FuelOil.Quantity, 9);
    EXPECT_FALSE(calculate(nullptr, &data.port));
  }
}

// Calls 0, 1 and 2 with fuel-oil consumption at sea (leg into the call) and in port,
// and what each call bought. Start: 500 t at 400.
TtmrPortSectionData Calls(double ASea1, double APort1, double ASea2, double ASupply1 = 1'000) {
  TtmrPortSectionData port;
  port.List.resize(3);
  for (int i = 0; i < 3; ++i) port.List[i].Port.Name = QString("Port %1").arg(i);
  port.List[1].Supply.FuelOil = {ASupply1, 450, ASupply1 * 450};
  port.List[1].Consumption.FuelOil.Sea = ASea1;
  port.List[1].Consumption.FuelOil.Port = APort1;
  port.List[2].Consumption.FuelOil.Sea = ASea2;
  port.Total.Consumption.FuelOil.Total = ASea1 + APort1 + ASea2;
  port.Total.Supply.FuelOil = port.List[1].Supply.FuelOil;
  return port;
}

TEST(BunkerPriceCalculation, FIFOWalksTheParcelsInPortOrder) {
  const struct {
    const char* name;
    TtmrPortSectionData port;
    double money;
    bool shortage;
  } cases[] = {
      // 300 + 100 + 100 from the start parcel, then 300 of call 1's supply: 335,000
      {"within the parcels", Calls(300, 100, 400), 500 * 400 + 300 * 450, false},
      // the leg into call 1 cannot reach call 1's supply: 100 t priced at 400 as
      // missing, while call 1's stay draws on its own supply
      {"leg beyond the start fuel", Calls(600, 100, 0), 500 * 400 + 100 * 450 + 100 * 400, true},
      // more than everything bought
      {"runs out", Calls(300, 100, 1'500), 500 * 400 + 1'000 * 450 + 400 * 400, true},
  };
  for (const auto& c : cases) {
    TtmrBunkerPriceSectionData prices;
    prices.PriceType = PT::tmePtFIFO;
    prices.Start.FuelOil = {500, 400, 0};
    ASSERT_TRUE(BunkerV3100::CalculateData(&prices, &c.port)) << c.name;
    EXPECT_AMOUNT(prices.Consumption.FuelOil.Price, c.money) << c.name;
    EXPECT_EQ(prices.Shortage.IsFuelOil, c.shortage) << c.name;
    EXPECT_FALSE(prices.Shortage.IsDieselOil) << c.name;
  }
}

TEST(BunkerPriceCalculation, FIFOSkipsMarginRowsAndUnnamedCalls) {
  TtmrPortSectionData port = Calls(300, 100, 400);
  // An unnamed call neither burns nor sells fuel to the walk.
  TtmrPortItemData unnamed;
  unnamed.Supply.FuelOil = {1'000, 1};
  unnamed.Consumption.FuelOil.Sea = 50;
  TtmrPortItemData margin = unnamed;
  margin.Port.Name = "margin";
  margin.PortType = TtmePortType::tmePtMargin;
  port.List.insert(port.List.begin() + 1, unnamed);
  port.List.push_back(margin);
  TtmrBunkerPriceSectionData prices;
  prices.PriceType = PT::tmePtFIFO;
  prices.Start.FuelOil = {500, 400, 0};
  ASSERT_TRUE(BunkerV3100::CalculateData(&prices, &port));
  EXPECT_AMOUNT(prices.Consumption.FuelOil.Price, 500 * 400 + 300 * 450);
}

// 20 t on board at 800; the first call buys 150 t at 700; the leg after it burns 50 t
// (2 laden days at 25 t a day). The rotation feeds both costings.
TEST(BunkerPriceCalculation, FIFOAgainstAverageOverARotation) {
  TtmrVesselSectionData vessel;
  vessel.SpeedType = TtmeSpeedType::tmeStFull;
  vessel.Bunker.Full.FuelOil.Laden = 25;
  TtmrPortSectionData port;
  port.List.resize(2);
  port.List[0].PortType = TtmePortType::tmePtLoading;
  port.List[0].Port.Name = "Tubarao";
  port.List[0].Supply.FuelOil = {150, 700, 0};
  port.List[1].PortType = TtmePortType::tmePtDischarging;
  port.List[1].Port.Name = "Qingdao";
  port.List[1].Distance.Total.Modify = 480;
  port.List[1].Speed.Full = 10;
  TtmrBunkerPriceSectionData prices;
  prices.Start.FuelOil = {20, 800, 0};
  ASSERT_TRUE(TtmPortSectionCalculation_V3151::CalculateData(&port, &vessel, &prices));
  ASSERT_DOUBLE_EQ(port.Total.Consumption.FuelOil.Total, 50);

  TtmrBunkerPriceSectionData fifo = prices;
  fifo.PriceType = PT::tmePtFIFO;
  ASSERT_TRUE(BunkerV3100::CalculateData(&fifo, &port));
  EXPECT_AMOUNT(fifo.Consumption.FuelOil.Price, 20 * 800 + 30 * 700);  // 37,000
  EXPECT_FALSE(fifo.Shortage.IsFuelOil);
  EXPECT_AMOUNT(fifo.Remain.FuelOil.Quantity, 120);
  EXPECT_AMOUNT(fifo.Remain.FuelOil.Price, 16'000 + 105'000 - 37'000);

  TtmrBunkerPriceSectionData average = prices;
  average.PriceType = PT::tmePtAverage;
  ASSERT_TRUE(BunkerV3100::CalculateData(&average, &port));
  EXPECT_NEAR(average.Consumption.FuelOil.Price, 35'588.24, 0.005);  // 121,000 / 170 x 50
  EXPECT_NEAR(average.Consumption.FuelOil.UnitPrice, 711.76, 0.005);
}

}  // namespace
