// The elements of a format-2999 sheet and the record fields they fill.

#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBConversion_V2999_V2999.h"
#include "tmXMLTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

using namespace tmxmltest;

namespace {

// Unit codes expected in the UnitType fields. They are spelled out here as numbers, so a changed
// code in the model makes these tests fail. Lengths and drafts in metres use 18; the feet case
// below expects 17.
constexpr std::uint16_t kUnitM = 18;
constexpr std::uint16_t kUnitMT = 66;
constexpr std::uint16_t kUnitTPC = 257;
constexpr std::uint16_t kUnitTPI = 258;

// ASheet is replaced by a new record before the reader runs, so whatever it held is lost, even
// when the result is false. Fields the reader does not reach keep the values that NewData gives
// them, which the cases about stopped reading rely on.
bool ReadSheet(const QDomDocument& ADocument, TtmrSheetData& ASheet) {
  ASheet = TtmSheetDataUtility::NewData();
  return TtmXMLDBSheetReader_V2999::ReadSheet(ASheet, ADocument.documentElement(), 0);
}

QString Text(const char* AText) { return QString::fromUtf8(AText); }

TEST(Format2999MappingTest, DefaultSheetFillsEveryField) {
  TtmrSheetData sheet;
  // A fatal check, since the lines below index into lists that only a successful read fills.
  ASSERT_TRUE(ReadSheet(DefaultSheet(), sheet));

  EXPECT_EQ(sheet.Status.UID, QStringLiteral("0"));
  EXPECT_EQ(sheet.Voyage, QStringLiteral("V-01"));
  EXPECT_EQ(sheet.Remark, QStringLiteral("first voyage"));
  EXPECT_DOUBLE_EQ(sheet.ModifyState.ModifyTime, 45000.5);
  EXPECT_EQ(sheet.MV, QStringLiteral("OCEAN STAR"));
  // Fixed where the old format has nothing.
  EXPECT_EQ(sheet.RouteType, TtmeRouteType::tmeRtShortest);
  EXPECT_EQ(sheet.Bunker, (TtmrBunkerState{true, true, true, true}));
  EXPECT_EQ(sheet.NavigationData.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);
  EXPECT_TRUE(sheet.ECA.IsGlobal);
  EXPECT_FALSE(sheet.ECA.IsLocal);

  const TtmrVesselSectionData& vessel = sheet.VesselSectionData;
  EXPECT_EQ(vessel.MV, QStringLiteral("OCEAN STAR"));
  EXPECT_DOUBLE_EQ(vessel.DWT, 55000);
  EXPECT_EQ(vessel.SpeedType, TtmeSpeedType::tmeStEconomic);
  // The same pair, ballast 14.5 and laden 13, is expected in both the full and the economic
  // record, and the fuel and diesel consumptions below are doubled in the same way. SpeedType is
  // economic.
  EXPECT_EQ(vessel.Speed.Full, (TtmrSpeed{14.5, 13}));
  EXPECT_EQ(vessel.Speed.Economic, (TtmrSpeed{14.5, 13}));
  // "380" is fuel grade 8, "DMA" 17; Idle, Work, Ballast (= Sea), Laden.
  EXPECT_EQ(vessel.Bunker.Full.FuelOil, (TtmrBunker{8, 3, 4, 30, 32}));
  EXPECT_EQ(vessel.Bunker.Economic.FuelOil, (TtmrBunker{8, 3, 4, 30, 32}));
  EXPECT_EQ(vessel.Bunker.Full.DieselOil, (TtmrBunker{17, 1, 1.5, 0.2, 0.3}));
  EXPECT_EQ(vessel.Bunker.Economic.DieselOil, (TtmrBunker{17, 1, 1.5, 0.2, 0.3}));
  EXPECT_EQ(vessel.Draft, (TtmrUnit{12.5, kUnitM}));

  ASSERT_EQ(sheet.CargoSectionData.List.size(), 1u);
  const TtmrCargoItemData& cargo = sheet.CargoSectionData.List[0];
  EXPECT_EQ(cargo.Account, QStringLiteral("ACME"));
  EXPECT_EQ(cargo.Name, QStringLiteral("COAL"));
  // A UUID written without braces has 36 characters. The UIDs themselves are not compared with
  // fixed texts; the test checks that both ports have one and that the two differ.
  EXPECT_EQ(cargo.LoadingPort.UID.size(), 36);
  EXPECT_EQ(cargo.DischargingPort.UID.size(), 36);
  EXPECT_NE(cargo.LoadingPort.UID, cargo.DischargingPort.UID);
  EXPECT_EQ(cargo.LoadingPort.Name, QStringLiteral("NEWCASTLE"));
  EXPECT_EQ(cargo.DischargingPort.Name, QStringLiteral("QINGDAO"));
  EXPECT_EQ(cargo.Quantity, (TtmrUnit{50000, kUnitMT}));
  EXPECT_DOUBLE_EQ(cargo.Freight, 12.5);
  EXPECT_EQ(cargo.TermType, TtmeLinerTermType::tmeLttFILO);
  // Agrees with quantity times freight: 50000 × 12.5 = 625000.
  EXPECT_DOUBLE_EQ(cargo.Revenue, 625000);
  // "AddComm" 2.5 and "Brokerage" "1,25" are percentages: 0.025 and 0.0125; tax 4 %.
  EXPECT_DOUBLE_EQ(cargo.Address, 0.025);
  EXPECT_DOUBLE_EQ(cargo.Brokerage, 0.0125);
  EXPECT_DOUBLE_EQ(cargo.Tax, 0.04);
  EXPECT_EQ(cargo.LinerTermData.LumpSum, (TtmrLumpSum{false, 700}));  // "Use" true inverted
  EXPECT_DOUBLE_EQ(cargo.LinerTermData.Loading.Rate, 10000);
  EXPECT_DOUBLE_EQ(cargo.LinerTermData.Discharging.Rate, 8000);

  const TtmrPortSectionData& ports = sheet.PortSectionData;
  EXPECT_EQ(ports.Option.TimeType, TtmeTimeType::tmeTtDAYS);
  EXPECT_EQ(ports.Option.ZoneType, TtmeZoneType::tmeZtPC_Time);
  EXPECT_EQ(ports.Option.PassCanal, (TtmrCanal{true, true, false}));
  ASSERT_EQ(ports.List.size(), 1u);
  const TtmrPortItemData& port = ports.List[0];
  EXPECT_EQ(port.PortType, TtmePortType::tmePtLoading);
  EXPECT_EQ(port.Port.Name, QStringLiteral("NEWCASTLE"));
  EXPECT_EQ(port.Port.UID.size(), 36);
  // Both halves of the distance record get the same figure.
  EXPECT_EQ(port.Distance.Total, (TtmrModify{420, 420}));
  EXPECT_DOUBLE_EQ(port.Weather, 0.05);
  EXPECT_DOUBLE_EQ(port.Speed.Full, 13);
  EXPECT_DOUBLE_EQ(port.Speed.Economic, 13);
  EXPECT_DOUBLE_EQ(port.Duration.Total.Sea, 1.5);
  EXPECT_DOUBLE_EQ(port.Duration.Total.Idle, 1);
  EXPECT_DOUBLE_EQ(port.Duration.Total.Work, 5);
  EXPECT_DOUBLE_EQ(port.LayTimeMoney, -1500);  // "Des" 1000 − "Dem" 2500
  EXPECT_DOUBLE_EQ(port.ArrivalTime, 45001);
  // Times are counted in days. The stay of 45007 − 45001 = 6 days equals the idle day plus the
  // five working days checked above; the 1.5 days at sea lie before the arrival.
  EXPECT_DOUBLE_EQ(port.DepartureTime, 45007);
  EXPECT_EQ(port.PortChargeData.LumpSum, (TtmrLumpSum{true, 50000}));  // "Use" false inverted
  ASSERT_EQ(port.PortChargeData.List.size(), 2u);
  EXPECT_EQ(port.PortChargeData.List[1].Name, QStringLiteral("Agency Fee"));
  EXPECT_DOUBLE_EQ(port.PortChargeData.List[1].Cost, 1200);
  const TtmrLayTimeData& layTime = port.LayTimeData;
  EXPECT_EQ(layTime.Remark, QStringLiteral("laytime"));
  EXPECT_TRUE(layTime.LayTimeCalculator.LayTimeMoney.IsApply);
  EXPECT_DOUBLE_EQ(layTime.Charter.Quantity, 50000);
  EXPECT_DOUBLE_EQ(layTime.Charter.Demurrage, 20000);
  EXPECT_DOUBLE_EQ(layTime.Charter.Despatch, 10000);
  EXPECT_EQ(layTime.Charter.TermType, TtmeLayTimeTermType::tmeLtttHEX_EIU);
  const auto& calculator = layTime.LayTimeCalculator;
  EXPECT_DOUBLE_EQ(calculator.Rate.Charter.Rate, 11000);
  EXPECT_DOUBLE_EQ(calculator.Rate.Actual.Rate, 9000);
  EXPECT_DOUBLE_EQ(port.Rate, 9000);  // the actual rate
  EXPECT_EQ(calculator.HoliDay.HoliDayType, TtmeHoliDayType::tmeHtManual);
  EXPECT_DOUBLE_EQ(calculator.HoliDay.Day, 1);
  EXPECT_DOUBLE_EQ(calculator.HoliDay.Work, 0.5);
  EXPECT_DOUBLE_EQ(calculator.HoliDay.CountWorkRate, 0.25);
  EXPECT_DOUBLE_EQ(calculator.WorkDay.NotCount, 0.125);
  EXPECT_TRUE(calculator.WorkDay.IsApply);
  EXPECT_DOUBLE_EQ(calculator.IdleDay.Margin, 0.5);
  EXPECT_FALSE(calculator.IdleDay.IsApply);
  EXPECT_DOUBLE_EQ(calculator.PortDay.NotCountWork, 0.75);

  const TtmrOperationExpenseSectionData& expense = sheet.OperationExpenseSectionData;
  EXPECT_EQ(expense.BrokerageData.LumpSum, (TtmrLumpSum{false, 0}));
  EXPECT_EQ(expense.CEVData.LumpSum, (TtmrLumpSum{false, 1500}));
  // The monthly amount is not 0 here, which goes with IsLumpSum false, while the lump sum of 1500
  // is kept beside it. The brokerage case below sets CEVPerMonth to 0 and gets IsLumpSum true and
  // a Calculate of 0.
  EXPECT_DOUBLE_EQ(expense.CEVData.Calculate, 1000);
  ASSERT_EQ(expense.OtherExpenseData.List.size(), 1u);
  EXPECT_EQ(expense.OtherExpenseData.List[0].Name, QStringLiteral("Insurance"));
  EXPECT_DOUBLE_EQ(expense.OtherExpenseData.List[0].Cost, 800);

  EXPECT_DOUBLE_EQ(sheet.BunkerExpenseSectionData.FuelOil.Price.Price, 450);
  EXPECT_DOUBLE_EQ(sheet.BunkerExpenseSectionData.DieselOil.Price.Price, 700);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData.Hire.Daily, 12000);
  // Held as a fraction, as the cargo's commissions are: 0.0375 is 3.75 %.
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData.Hire.Address, 0.0375);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData.CBase, 15.5);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData.Total.Profit, 25000);

  const TtmrLoadableQuantityData& loadable = sheet.LoadableQuantityData;
  EXPECT_EQ(loadable.GrainBale.GrainBaleType, TtmeQuantityType::tmeQtGrain);
  EXPECT_EQ(loadable.GrainBale.Grain, (TtmrUnit{60000, kUnitM}));
  EXPECT_EQ(loadable.GrainBale.Bale, (TtmrUnit{58000, kUnitM}));
  EXPECT_EQ(loadable.GrainBale.Stowage, (TtmrUnit{1.3, kUnitM}));
  // Only the unit is checked here, not the amount.
  EXPECT_EQ(loadable.GrainBale.Quantity.UnitType, kUnitMT);
  EXPECT_EQ(loadable.QuantityType, TtmeQuantityType::tmeQtMT);
  EXPECT_DOUBLE_EQ(loadable.MT.DWT, 55000);
  EXPECT_DOUBLE_EQ(loadable.MT.Bunker, 1000);
  EXPECT_DOUBLE_EQ(loadable.MT.Ballast, 200);
  EXPECT_DOUBLE_EQ(loadable.MT.Water, 100);
  EXPECT_DOUBLE_EQ(loadable.MT.SAGHOG, 50);
  EXPECT_DOUBLE_EQ(loadable.MT.Constant, 300);
  EXPECT_DOUBLE_EQ(loadable.MT.Other, 25);
  EXPECT_EQ(loadable.MT.Loading.Draft, (TtmrUnit{12, kUnitM}));
  EXPECT_EQ(loadable.MT.Draft, (TtmrUnit{12.5, kUnitM}));
  // TPC: 0.6 t/cm is 60 t/m; 0.5 t/cm is 50 t/m.
  EXPECT_EQ(loadable.MT.Loading.TPU.UnitType, kUnitTPC);
  EXPECT_DOUBLE_EQ(loadable.MT.Loading.TPU.Value, 60);
  EXPECT_EQ(loadable.MT.Discharging.Draft, (TtmrUnit{11, kUnitM}));
  EXPECT_EQ(loadable.MT.Discharging.TPU.UnitType, kUnitTPC);
  EXPECT_DOUBLE_EQ(loadable.MT.Discharging.TPU.Value, 50);
  EXPECT_DOUBLE_EQ(loadable.MT.Consuming.Bunker, 30);
  EXPECT_DOUBLE_EQ(loadable.MT.Consuming.Water, 5);
  EXPECT_DOUBLE_EQ(loadable.MT.Consuming.Day, 10);

  const TtmrPropertyData& property = sheet.PropertyData;
  EXPECT_EQ(property.Department, QStringLiteral("Chartering"));
  EXPECT_EQ(property.Title, QStringLiteral("Broker"));
  EXPECT_EQ(property.Author, QStringLiteral("Ann"));
  EXPECT_EQ(property.Company, QStringLiteral("Mavrel"));
  EXPECT_EQ(property.Phone, QStringLiteral("+47 1"));
  EXPECT_EQ(property.EMail, QStringLiteral("ann@example.com"));
}

// One row of the table below. Change edits a default sheet in place, IsRead is the result expected
// from the reader, and Check looks at the filled record. Check is null where the sheet is dropped,
// as there is no record worth looking at.
struct MappingCase {
  const char* Name;
  std::function<void(QDomDocument&)> Change;
  bool IsRead;
  std::function<void(const TtmrSheetData&)> Check;
};

// Removes the default items first, so that the totals come from AItems alone. Each inner list
// alternates attribute names and values, for example Item, ILOHC, Cost, 100. The items are
// appended in the given order, which matters because reading can stop partway through the list.
void ReplaceExpenseItems(QDomDocument& ADocument, const QList<QStringList>& AItems) {
  Remove(ADocument, QStringLiteral("TYTExpenseItem"));
  for (const QStringList& item : AItems)
    Append(ADocument, QStringLiteral("TYTExpenseItemList"), QStringLiteral("TYTExpenseItem"), item);
}

const QString kItem = QStringLiteral("Item");
const QString kCost = QStringLiteral("Cost");

TEST(Format2999MappingTest, ChangedElementsMapAsTheFormatSays) {
  // The cases show how far a defect reaches. Some leave fields at their defaults, some leave out
  // one cargo or one port, and some make the whole sheet fail. The last group covers an empty DWT
  // and the missing privacy, bunker expense, draft part of the loadable quantity and expense item
  // list. When changing the reader, keep a defect at its level: a bad cargo must not cost the user
  // the sheet.
  const MappingCase cases[] = {
      {"liner-term list not in use gives a lump sum",
       [](QDomDocument& d) { SetAttribute(d, Text("TYTCargoBTList"), Text("Use"), Text("false")); },
       true,
       [](const TtmrSheetData& s) {
         // The flag is the reverse of "Use": the default sheet has true and gives no lump sum,
         // false gives one.
         EXPECT_TRUE(s.CargoSectionData.List[0].LinerTermData.LumpSum.IsLumpSum);
       }},
      {"draft limit in feet and TPI",
       [](QDomDocument& d) {
         const QString tag = Text("TYTLoadableQuantityLDraft");
         SetAttribute(d, tag, Text("DraftLimitUnit"), Text("F"));
         SetAttribute(d, tag, Text("DraftLimit"), Text("40"));
         SetAttribute(d, tag, Text("UseTPC"), Text("false"));
         SetAttribute(d, tag, Text("TPCTPI"), Text("0.254"));
       },
       true,
       [](const TtmrSheetData& s) {
         const TtmrDraft& loading = s.LoadableQuantityData.MT.Loading;
         // The unit records that the user worked in feet, but the value beside it is converted to
         // metres. Code that reads the value must not convert it again because of the unit.
         EXPECT_EQ(loading.Draft.UnitType, 17);
         EXPECT_DOUBLE_EQ(loading.Draft.Value, 12.192);  // 40 × 0.3048
         EXPECT_EQ(loading.TPU.UnitType, kUnitTPI);
         // Held per metre, as with TPC: an inch is 0.0254 m, so 0.254 t/in becomes 10 t/m, just as
         // 0.6 t/cm becomes 60 t/m.
         EXPECT_DOUBLE_EQ(loading.TPU.Value, 10);  // 0.254 / 0.0254
       }},
      {"two ILOHC items add up and stay out of the other expenses",
       [](QDomDocument& d) {
         ReplaceExpenseItems(d, {{kItem, Text("ILOHC"), kCost, Text("100")},
                                 {kItem, Text("ILOHC"), kCost, Text("50")}});
       },
       true,
       [](const TtmrSheetData& s) {
         // Items of the same name are summed, 100 + 50, instead of the last one winning.
         EXPECT_DOUBLE_EQ(s.OperationExpenseSectionData.ILOHC, 150);
         EXPECT_TRUE(s.OperationExpenseSectionData.OtherExpenseData.List.empty());
       }},
      {"bonus and routing totals; the first pass stops at a stranger",
       [](QDomDocument& d) {
         // Two names feed the same total: "B.Bonus" 10 and "Ballast Bonus" 5 give Ballast 15.
         // "Routing Service" gives Service 7.
         ReplaceExpenseItems(d, {{kItem, Text("B.Bonus"), kCost, Text("10")},
                                 {kItem, Text("Ballast Bonus"), kCost, Text("5")},
                                 {kItem, Text("Routing Service"), kCost, Text("7")},
                                 {kItem, Text("Input"), kCost, Text("30")}});
         // The order of these appends is the point of the case. The items are gone through twice:
         // the pass that sums the named items ends at the first element of another kind, while the
         // pass that fills the list goes on behind it. So the ILOHC item of 99 is in neither the
         // total nor the list, but "Survey" is listed.
         Append(d, Text("TYTExpenseItemList"), Text("Stranger"), {});
         Append(d, Text("TYTExpenseItemList"), Text("TYTExpenseItem"),
                {kItem, Text("ILOHC"), kCost, Text("99")});
         Append(d, Text("TYTExpenseItemList"), Text("TYTExpenseItem"),
                {kItem, Text("Survey"), kCost, Text("12,5")});
       },
       true,
       [](const TtmrSheetData& s) {
         const TtmrOperationExpenseSectionData& e = s.OperationExpenseSectionData;
         EXPECT_DOUBLE_EQ(e.Ballast, 15);
         EXPECT_DOUBLE_EQ(e.Service, 7);
         EXPECT_DOUBLE_EQ(e.ILOHC, 0);  // after the stranger
         // "Input" is an unnamed item; the stranger alone is left out of the list.
         ASSERT_EQ(e.OtherExpenseData.List.size(), 2u);
         EXPECT_EQ(e.OtherExpenseData.List[0].Name, QString());
         EXPECT_DOUBLE_EQ(e.OtherExpenseData.List[0].Cost, 30);
         EXPECT_EQ(e.OtherExpenseData.List[1].Name, QStringLiteral("Survey"));
         // The cost was written as "12,5"; a comma is accepted as the decimal separator.
         EXPECT_DOUBLE_EQ(e.OtherExpenseData.List[1].Cost, 12.5);
       }},
      {"brokerage lump sum when both texts agree and are not 0",
       [](QDomDocument& d) {
         // The flag depends on these two attributes together: they must hold the same text, and it
         // must not be 0. The default sheet, with an amount of 0, has no lump sum.
         SetAttribute(d, Text("TYTOperationExpense"), Text("Brokerage"), Text("500"));
         SetAttribute(d, Text("TYTOperationExpense"), Text("LumpSum"), Text("500"));
         SetAttribute(d, Text("TYTOperationExpense"), Text("CEVPerMonth"), Text("0"));
       },
       true,
       [](const TtmrSheetData& s) {
         const TtmrOperationExpenseSectionData& e = s.OperationExpenseSectionData;
         EXPECT_EQ(e.BrokerageData.LumpSum, (TtmrLumpSum{true, 500}));
         EXPECT_TRUE(e.CEVData.LumpSum.IsLumpSum);
         EXPECT_DOUBLE_EQ(e.CEVData.Calculate, 0);
       }},
      {"brokerage texts that differ give no lump sum",
       [](QDomDocument& d) {
         SetAttribute(d, Text("TYTOperationExpense"), Text("Brokerage"), Text("500"));
         // The same number as "500" but a different text. The comparison is made on the text, so
         // the flag stays false, while the amount of 500 is still taken over.
         SetAttribute(d, Text("TYTOperationExpense"), Text("LumpSum"), Text("500.0"));
       },
       true,
       [](const TtmrSheetData& s) {
         EXPECT_EQ(s.OperationExpenseSectionData.BrokerageData.LumpSum, (TtmrLumpSum{false, 500}));
       }},
      {"placeholder port keeps its figures but no port",
       [](QDomDocument& d) {
         SetAttribute(d, Text("TYTPort"), Text("PortName"), Text("Input port name here"));
       },
       true,
       [](const TtmrSheetData& s) {
         const TtmrPortItemData& p = s.PortSectionData.List[0];
         // Equal to a default-constructed item, so the port has no UID either, unlike the named
         // port of the default sheet. Distances and durations are still read, so the voyage
         // figures are not lost.
         EXPECT_EQ(p.Port, TtmrPortItem());
         EXPECT_EQ(p.Distance.Total, (TtmrModify{420, 420}));
         EXPECT_DOUBLE_EQ(p.Duration.Total.Work, 5);
       }},
      {"port without a charge list is left out",
       [](QDomDocument& d) { Remove(d, Text("TYTPortChargeList")); }, true,
       [](const TtmrSheetData& s) { EXPECT_TRUE(s.PortSectionData.List.empty()); }},
      {"laytime chain stops at a missing part, the port stays",
       [](QDomDocument& d) { Remove(d, Text("TYTDemDesCP")); }, true,
       [](const TtmrSheetData& s) {
         // The laytime parts are read one after another and the first missing one ends the
         // reading. The remark comes before TYTDemDesCP and is there; the rates come after it and
         // stay 0, and so does the port's own rate, which is taken from the actual rate.
         const TtmrPortItemData& p = s.PortSectionData.List[0];
         EXPECT_EQ(p.LayTimeData.Remark, QStringLiteral("laytime"));
         EXPECT_DOUBLE_EQ(p.LayTimeData.LayTimeCalculator.Rate.Actual.Rate, 0);
         EXPECT_DOUBLE_EQ(p.Rate, 0);
         // The charge list's "Use" is part of the stopped chain.
         EXPECT_FALSE(p.PortChargeData.LumpSum.IsLumpSum);
         // The charges themselves are read outside that chain, so both are there although the flag
         // of their list was not reached.
         EXPECT_EQ(p.PortChargeData.List.size(), 2u);
       }},
      {"cargo without its liner-term charge is left out",
       [](QDomDocument& d) { SetAttribute(d, Text("TYTCargo"), Text("BTCharge"), QString()); },
       true, [](const TtmrSheetData& s) { EXPECT_TRUE(s.CargoSectionData.List.empty()); }},
      {"cargo quantity that is no number leaves the cargo out",
       [](QDomDocument& d) { SetAttribute(d, Text("TYTCargo"), Text("Quantity"), Text("abc")); },
       true, [](const TtmrSheetData& s) { EXPECT_TRUE(s.CargoSectionData.List.empty()); }},
      {"vessel speed that is no number stops the consumptions only",
       [](QDomDocument& d) { SetAttribute(d, Text("TYTVesselSpeed"), Text("Laden"), QString()); },
       true,
       [](const TtmrSheetData& s) {
         // The ballast speed was fine, but one bad figure leaves the whole speed record at its
         // default and the consumptions are not read either. SpeedType and the draft do not depend
         // on them and are filled as usual.
         const TtmrVesselSectionData& v = s.VesselSectionData;
         EXPECT_EQ(v.SpeedType, TtmeSpeedType::tmeStEconomic);
         EXPECT_EQ(v.Speed.Full, TtmrSpeed());
         EXPECT_EQ(v.Bunker.Full.FuelOil, TtmrBunker());
         EXPECT_DOUBLE_EQ(v.Draft.Value, 12.5);
       }},
      {"empty DWT drops the sheet",
       [](QDomDocument& d) { SetAttribute(d, Text("TYTVessel"), Text("DWT"), QString()); }, false,
       nullptr},
      {"missing privacy drops the sheet", [](QDomDocument& d) { Remove(d, Text("TYTPrivacy")); },
       false, nullptr},
      {"missing bunker expense drops the sheet",
       [](QDomDocument& d) { Remove(d, Text("TYTBunkerExpense")); }, false, nullptr},
      {"a missing part of the loadable quantity drops the sheet",
       [](QDomDocument& d) { Remove(d, Text("TYTLoadableQuantityDDraft")); }, false, nullptr},
      {"missing expense item list drops the sheet",
       [](QDomDocument& d) { Remove(d, Text("TYTExpenseItemList")); }, false, nullptr},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case. Copies of a QDomDocument share their nodes, so with one common
    // document the edits of a case would show up in the cases after it.
    QDomDocument document = DefaultSheet();
    c.Change(document);
    TtmrSheetData sheet;
    // Ends the test at the first unexpected result, before Check can index into lists that may be
    // empty.
    ASSERT_EQ(ReadSheet(document, sheet), c.IsRead);
    // Calling an empty std::function throws, so the rows with a null Check must be skipped.
    if (c.Check) c.Check(sheet);
  }
}

TEST(Format2999MappingTest, LocaleNumbersFollowTheCurrentLocale) {
  const QLocale previous;
  // Has to be set before the sheet is built and read, because a QLocale made without arguments
  // takes the default of that moment.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QDomDocument document = DefaultSheet();
  // In German the dot groups thousands and the comma marks decimals, so this is 12345.5. Read as a
  // plain number, the text would not be valid at all.
  SetAttribute(document, Text("TYTVessel"), Text("DWT"), Text("12.345,5"));
  SetAttribute(document, Text("TYTVesselSpeed"), Text("Ballast"), Text("14,5"));
  TtmrSheetData sheet;
  // The result is kept and the locale put back before the assertion, so a failed read cannot leave
  // German set for the tests that follow.
  const bool isRead = ReadSheet(document, sheet);
  QLocale::setDefault(previous);
  ASSERT_TRUE(isRead);
  EXPECT_DOUBLE_EQ(sheet.VesselSectionData.DWT, 12345.5);
  EXPECT_DOUBLE_EQ(sheet.VesselSectionData.Speed.Full.Ballast, 14.5);
  // "13" reads the same in both locales; the other figures are plain numbers.
  EXPECT_DOUBLE_EQ(sheet.VesselSectionData.Speed.Full.Laden, 13);
  // The default sheet's "1,25" gives the same 1.25 % here as in the first test; this field accepts
  // the comma without help from the locale.
  EXPECT_DOUBLE_EQ(sheet.CargoSectionData.List[0].Brokerage, 0.0125);
}

}  // namespace
