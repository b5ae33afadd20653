/*
 * Fills a sheet with one complete sample voyage: two cargoes, five named port calls, a vessel,
 * prices and expenses. The sheet's Case1 first lets each section's Case1 write its inputs, then
 * runs the V3151 sheet calculation over them, and last sets the summary fields. Section cases call
 * smaller cases for nested records such as lay time, liner terms and port charges, some of them
 * through function pointers held in local tables. The figures depend on each other across
 * sections, for instance speeds, dates, cargo quantities and bunker prices, so a change in one
 * table usually needs a matching change in another.
 */
#include "model/calc/tmTestSheetOriginData.h"

#include "common/types/tmDateTime.h"
#include "model/calc/tmSheetCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"

#include <QDate>

#include <array>

namespace {

// Unit codes and fuel-grade codes of the sample.
constexpr std::uint16_t kUnitM = 18;
constexpr std::uint16_t kUnitCBM = 50;
constexpr std::uint16_t kUnitTPC = 257;
constexpr std::uint8_t kGrade380 = 8;
constexpr std::uint8_t kGradeMGO = 21;

const QString kMV = QStringLiteral("MavrelJ");
const QString kDepartment = QStringLiteral("Dev1");

// Link keys pairing the cargoes' ports with the port calls.
const QString kNewAmsterdamUID = QStringLiteral("{DFAD8863-1076-4457-B861-AF49A9E1CF66}");
const QString kNewBedfordUID = QStringLiteral("{503A471E-2616-44BF-80A7-EA202E791EE2}");
const QString kNewCastleUID = QStringLiteral("{34997408-FF52-4A20-A62A-98288BFB1351}");
const QString kNewGlasgowUID = QStringLiteral("{3069F292-EDD4-492C-8E91-2622E84E54F8}");

// 05:00 on a day of 2013.
TDateTime At5(int AMonth, int ADay) {
  // A TDateTime counts days, so five hours are the fraction 5 / 24, about 0.2083.
  return tmDateTime::FromDate(QDate(2013, AMonth, ADay)) + 5.0 / 24.0;
}

// Sets only the link key and the name; other fields keep their defaults. An empty key, as for New
// York, matches none of the cargo ports.
TtmrPortItem PortRef(const QString& AUID, const char* AName) {
  TtmrPortItem port;
  port.UID = AUID;
  port.Name = QString::fromLatin1(AName);
  return port;
}

// The third figure goes to Ballast for every grade. The diesel records give 15 there and 0 for
// Laden, while the fuel oil records give one figure for each.
TtmrBunker Consumption(std::uint8_t AGrade, double AIdle, double AWork, double ABallastOrSea,
                       double ALaden) {
  TtmrBunker bunker;
  bunker.BunkerType = AGrade;
  bunker.Idle = AIdle;
  bunker.Work = AWork;
  bunker.Ballast = ABallastOrSea;
  bunker.Laden = ALaden;
  return bunker;
}

TtmrBunkerSet ConsumptionSet(double AFuelOilBallast, double AFuelOilLaden) {
  TtmrBunkerSet set;
  set.FuelOil = Consumption(kGrade380, 2, 3, AFuelOilBallast, AFuelOilLaden);
  // Copies the whole record, grade code included, so both fuel oils carry kGrade380 and differ
  // only in the field that holds them. The diesel pair below works the same way.
  set.LSFuelOil = set.FuelOil;
  set.DieselOil = Consumption(kGradeMGO, 1, 2, 15, 0);
  set.LSDieselOil = set.DieselOil;
  return set;
}

// Gives loading and discharging the same rate. The amounts start at 0, because the quantity is not
// known here; the cargo case multiplies them out afterwards.
void LinerTermRates(TtmrLinerTermData* AData, double ARate) {
  if (AData == nullptr) return;
  AData->LumpSum = TtmrLumpSum{};
  AData->Loading = TtmrTerm{ARate, 0};
  AData->Discharging = TtmrTerm{ARate, 0};
}

void LayTimeQuantity(TtmrLayTimeData* AData, double AQuantity) {
  if (AData == nullptr) return;
  // Case1 has to come first: it resets the whole Charter record and would wipe a quantity set
  // before it.
  TtmTestLayTimeOriginData::Case1(AData);
  AData->Charter.Quantity = AQuantity;
}

// The five named charges, each of the same cost.
void PortCharges(TtmrPortChargeData* AData, double ACost) {
  if (AData == nullptr) return;
  static constexpr std::array<const char*, 5> kNames = {"Pilotage", "Tuggage", "Port Charge",
                                                        "Agency Fee", "Other"};
  AData->LumpSum = TtmrLumpSum{};
  // Emptying the list keeps a second call from adding five more charges.
  AData->List.clear();
  for (const char* name : kNames) {
    TtmrItemData item = TtmItemDataUtility::NewData();
    item.Name = QString::fromLatin1(name);
    item.Cost = ACost;
    AData->List.push_back(item);
  }
  // The factor 5 is the length of kNames and must change with it. A cost of 200 gives a total of
  // 1,000.
  AData->Total = 5 * ACost;
}

// Grows a list to the needed number of items with new empty ones.
template <typename T, typename TNew>
void GrowList(std::vector<T>& AList, std::size_t ACount, TNew ANewItem) {
  while (AList.size() < ACount) AList.push_back(ANewItem());
}

}  // namespace

void TtmTestSheetOriginData::Case1(TtmrSheetData* AData) {
  if (AData == nullptr) return;
  AData->Voyage = QStringLiteral("Test");
  AData->IsSync = true;
  AData->RouteType = TtmeRouteType::tmeRtShortest;
  AData->IsSyncState = false;
  AData->Remark.clear();

  TtmTestVesselSectionOriginData::Case1(&AData->VesselSectionData);
  TtmTestCargoSectionOriginData::Case1(&AData->CargoSectionData);
  TtmTestPortSectionOriginData::Case1(&AData->PortSectionData);
  TtmTestOperationExpenseSectionOriginData::Case1(&AData->OperationExpenseSectionData);
  TtmTestBunkerExpenseSectionOriginData::Case1(&AData->BunkerExpenseSectionData);
  TtmTestResultSectionOriginData::Case1(&AData->ResultSectionData);
  TtmTestBunkerPriceSectionOriginData::Case1(&AData->BunkerPriceSectionData);
  TtmTestResultPlusOriginData::Case1(&AData->ResultPlusData);
  TtmTestLoadableQuantityOriginData::Case1(&AData->LoadableQuantityData);
  TtmTestNavigationOriginData::Case1(&AData->NavigationData);
  TtmTestPropertyOriginData::Case1(&AData->PropertyData);

  // The derived figures (sea days, totals, consumptions, fuel on board, expenses,
  // result) are those the calculation gives for these inputs.
  TtmSheetCalculation_V3151::CalculateData(AData);

  // These fields are set after the calculation because its summary step writes the same ones. Most
  // come out equal, but Quantity is forced to 0 here whatever the summary derived from the
  // loadable quantity. The author is read from the property section, which has to be filled by
  // then.
  AData->MV = kMV;
  AData->Department = kDepartment;
  AData->Name = AData->PropertyData.Author;
  AData->IsUse = true;
  AData->Quantity = TtmrUnit{0, kUnitCBM};
}

void TtmTestVesselSectionOriginData::Case1(TtmrVesselSectionData* AData) {
  if (AData == nullptr) return;
  AData->ID = 159283;
  AData->MV = kMV;
  AData->VesselType = TtmeVesselType::tmeVtOwned;
  AData->DWT = 100'000;
  AData->Draft = TtmrUnit{10, kUnitM};
  AData->SpeedType = TtmeSpeedType::tmeStFull;
  // Each pair holds the ballast figure and then the laden one. The port calls repeat them: the leg
  // to New Amsterdam uses 20 and 15, the first figures of full and economic, and the later legs
  // use 15 and 10, the second ones.
  AData->Speed.Full = TtmrSpeed{20, 15};
  AData->Speed.Economic = TtmrSpeed{15, 10};
  AData->Bunker.Full = ConsumptionSet(20, 25);
  AData->Bunker.Economic = ConsumptionSet(15, 20);
}

void TtmTestCargoSectionOriginData::Case1(TtmrCargoSectionData* AData) {
  if (AData == nullptr) return;
  // Makes List[0] to List[2] valid for the code below. The list is never shortened, so items
  // beyond the third stay, and existing items keep the fields not set here.
  GrowList(AData->List, 3, [] { return TtmCargoItemDataUtility::NewData(); });

  struct TCargo {
    const char* account;
    const char* name;
    TtmrPortItem loading;
    TtmrPortItem discharging;
    double quantity;
    double freight;
    void (*linerTerm)(TtmrLinerTermData*);
  };
  const std::array<TCargo, 2> cargoes = {{
      {"aaa", "bbb", PortRef(kNewAmsterdamUID, "New Amsterdam"),
       PortRef(kNewBedfordUID, "New Bedford"), 10'000, 100, &TtmTestLinerTermOriginData::Case2},
      {"aaa", "ccc", PortRef(kNewCastleUID, "New Castle (AU)"),
       PortRef(kNewGlasgowUID, "New Glasgow"), 20'000, 200, &TtmTestLinerTermOriginData::Case3},
  }};
  for (std::size_t i = 0; i < cargoes.size(); ++i) {
    const TCargo& cargo = cargoes[i];
    TtmrCargoItemData& item = AData->List[i];
    item.Account = QString::fromLatin1(cargo.account);
    item.Name = QString::fromLatin1(cargo.name);
    item.LoadingPort = cargo.loading;
    item.DischargingPort = cargo.discharging;
    item.Quantity = TtmrUnit{cargo.quantity, kSheetUnitMT};
    item.Freight = cargo.freight;
    // For the first cargo 10,000 x 100 gives 1,000,000, for the second 20,000 x 200 gives
    // 4,000,000.
    item.Revenue = cargo.quantity * cargo.freight;
    item.TermType = TtmeLinerTermType::tmeLttFIO;
    item.Address = 0.01;
    item.Brokerage = 0.02;
    item.Tax = 0.03;
    // Must run before the amounts are worked out, since it overwrites both rates and amounts. The
    // first cargo has rate 10, so each end costs 10,000 x 10 = 100,000 and LinerTerm is 200,000;
    // the second has rate 20, giving 400,000 per end and 800,000 together.
    cargo.linerTerm(&item.LinerTermData);
    TtmrLinerTermData& term = item.LinerTermData;
    term.Loading.Term = cargo.quantity * term.Loading.Rate;
    term.Discharging.Term = cargo.quantity * term.Discharging.Rate;
    item.LinerTerm = term.Loading.Term + term.Discharging.Term;
  }
  // The third cargo line gets no cargo, only liner terms with zero rates.
  TtmTestLinerTermOriginData::Case1(&AData->List[2].LinerTermData);

  // Repeats account, name and quantity of the first cargo by hand; change them together.
  AData->Thumb.Account = QStringLiteral("aaa");
  AData->Thumb.Name = QStringLiteral("bbb");
  AData->Thumb.Quantity = 10'000;
}

void TtmTestLinerTermOriginData::Case1(TtmrLinerTermData* AData) { LinerTermRates(AData, 0); }
void TtmTestLinerTermOriginData::Case2(TtmrLinerTermData* AData) { LinerTermRates(AData, 10); }
void TtmTestLinerTermOriginData::Case3(TtmrLinerTermData* AData) { LinerTermRates(AData, 20); }

void TtmTestPortSectionOriginData::Case1(TtmrPortSectionData* AData) {
  if (AData == nullptr) return;
  AData->Option.TimeType = TtmeTimeType::tmeTtDAYS;
  AData->Option.ZoneType = TtmeZoneType::tmeZtUTC_Time;
  AData->Option.PassCanal = TtmrCanal{true, true, false};
  GrowList(AData->List, 7, [] { return TtmPortItemDataUtility::NewData(); });

  using P = TtmePortType;
  // The table below fills these fields by position, so their order must match its rows.
  struct TCall {
    P type;
    TtmrPortItem port;
    bool isECA;
    double distance, ecaDistance;
    double full, economic;
    double idle, work;
    void (*layTime)(TtmrLayTimeData*);
    double layTimeMoney;
    void (*portCharge)(TtmrPortChargeData*);
    TDateTime arrival, departure;
  };
  // Dates, distances, speeds and port days agree with each other. New York takes 1 idle and 2 work
  // days, July 1 to 4; then 2,400 miles at 20 knots take 120 hours, or 5 days, so the ship arrives
  // on July 9. The next leg, 9,360 miles at 15 knots, takes 26 days, July 16 to August 11. Lay
  // time cases follow the cargo: Case2 (10,000) at New Amsterdam and New Bedford, Case3 (20,000)
  // at New Castle and New Glasgow. The default port arrives and departs at the last departure.
  const std::array<TCall, 7> calls = {{
      {P::tmePtBallast, PortRef(QString(), "New York"), true, 0, 0, 0, 0, 1, 2,
       &TtmTestLayTimeOriginData::Case1, -1'000, &TtmTestPortChargeOriginData::Case2, At5(7, 1),
       At5(7, 4)},
      {P::tmePtLoading, PortRef(kNewAmsterdamUID, "New Amsterdam"), false, 2'400, 480, 20, 15, 3,
       4, &TtmTestLayTimeOriginData::Case2, 2'000, &TtmTestPortChargeOriginData::Case3,
       At5(7, 9), At5(7, 16)},
      {P::tmePtLoading, PortRef(kNewCastleUID, "New Castle (AU)"), false, 9'360, 0, 15, 10, 5, 6,
       &TtmTestLayTimeOriginData::Case3, -3'000, &TtmTestPortChargeOriginData::Case4,
       At5(8, 11), At5(8, 22)},
      {P::tmePtDischarging, PortRef(kNewBedfordUID, "New Bedford"), true, 10'080, 720, 15, 10, 7,
       8, &TtmTestLayTimeOriginData::Case2, 4'000, &TtmTestPortChargeOriginData::Case5,
       At5(9, 19), At5(10, 4)},
      {P::tmePtDischarging, PortRef(kNewGlasgowUID, "New Glasgow"), true, 1'080, 1'080, 15, 10, 9,
       10, &TtmTestLayTimeOriginData::Case3, -5'000, &TtmTestPortChargeOriginData::Case6,
       At5(10, 7), At5(10, 26)},
      {P::tmePtDefaultPort, TtmrPortItem{}, false, 0, 0, 0, 0, 0, 0,
       &TtmTestLayTimeOriginData::Case1, 0, &TtmTestPortChargeOriginData::Case1, At5(10, 26),
       At5(10, 26)},
      {P::tmePtMargin, TtmrPortItem{}, false, 0, 0, 0, 0, 0, 0, &TtmTestLayTimeOriginData::Case1,
       0, &TtmTestPortChargeOriginData::Case1, 0, 0},
  }};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const TCall& call = calls[i];
    TtmrPortItemData& item = AData->List[i];
    item.PortType = call.type;
    item.Port = call.port;
    item.IsECA = call.isECA;
    // Only the Modify figures of the distances are written; the other distance fields are left as
    // they are.
    item.Distance.Total.Modify = call.distance;
    item.Distance.ECA.Modify = call.ecaDistance;
    item.Speed.Full = call.full;
    item.Speed.Economic = call.economic;
    item.Duration.Total.Idle = call.idle;
    item.Duration.Total.Work = call.work;
    call.layTime(&item.LayTimeData);
    item.LayTimeMoney = call.layTimeMoney;
    call.portCharge(&item.PortChargeData);
    // Reads the total that the port charge case has just written, so it must follow that call.
    item.Charge = item.PortChargeData.Total;
    item.ArrivalTime = call.arrival;
    item.DepartureTime = call.departure;
  }
}

// Base for the other lay time cases. Modify, Charter and LayTimeCalculator are reset whole before
// single fields are set, so no earlier value survives in them.
void TtmTestLayTimeOriginData::Case1(TtmrLayTimeData* AData) {
  if (AData == nullptr) return;
  AData->Remark.clear();
  AData->Modify = {};
  AData->Charter = {};
  AData->Charter.IsDHD = true;
  AData->Charter.TermType = TtmeLayTimeTermType::tmeLtttHEX_EIU;
  AData->LayTimeCalculator = {};
  AData->LayTimeCalculator.TimeType = TtmeTimeType::tmeTtDAYS;
  AData->LayTimeCalculator.WorkDay.IsApply = true;
}

void TtmTestLayTimeOriginData::Case2(TtmrLayTimeData* AData) { LayTimeQuantity(AData, 10'000); }
void TtmTestLayTimeOriginData::Case3(TtmrLayTimeData* AData) { LayTimeQuantity(AData, 20'000); }

void TtmTestPortChargeOriginData::Case1(TtmrPortChargeData* AData) { PortCharges(AData, 0); }
void TtmTestPortChargeOriginData::Case2(TtmrPortChargeData* AData) { PortCharges(AData, 100); }
void TtmTestPortChargeOriginData::Case3(TtmrPortChargeData* AData) { PortCharges(AData, 200); }
void TtmTestPortChargeOriginData::Case4(TtmrPortChargeData* AData) { PortCharges(AData, 300); }
void TtmTestPortChargeOriginData::Case5(TtmrPortChargeData* AData) { PortCharges(AData, 400); }
void TtmTestPortChargeOriginData::Case6(TtmrPortChargeData* AData) { PortCharges(AData, 500); }

void TtmTestOperationExpenseSectionOriginData::Case1(TtmrOperationExpenseSectionData* AData) {
  if (AData == nullptr) return;
  TtmTestBrokerageOriginData::Case1(&AData->BrokerageData);
  TtmTestCEVOriginData::Case1(&AData->CEVData);
  TtmTestOtherExpenseOriginData::Case1(&AData->OtherExpenseData);
  AData->ILOHC = 1'000;
}

void TtmTestBrokerageOriginData::Case1(TtmrBrokerageData* AData) {
  if (AData == nullptr) return;
  AData->LumpSum = TtmrLumpSum{};
}

void TtmTestCEVOriginData::Case1(TtmrCEVData* AData) {
  if (AData == nullptr) return;
  // Unlike brokerage, liner terms and port charges, whose lump sum is reset to its default, this
  // record gets one of 200,000, with a different Calculate figure beside it.
  AData->LumpSum = TtmrLumpSum{true, 200'000};
  AData->Calculate = 30'000;
}

void TtmTestOtherExpenseOriginData::Case1(TtmrOtherExpenseData* AData) {
  if (AData == nullptr) return;
  // Replaces the list instead of adding to it, so repeated calls give the same result.
  AData->List = TtmItemListUtility::NewItemList(12);
  AData->Total = 0;
}

void TtmTestBunkerExpenseSectionOriginData::Case1(TtmrBunkerExpenseSectionData* AData) {
  if (AData == nullptr) return;
  // The pairs hold pointers into the record, so the loop writes straight to its fields. The same
  // four prices stand in the bunker-price case as start prices; keep both in step.
  const std::array<std::pair<TtmrExpense*, double>, 4> prices = {{{&AData->FuelOil, 600},
                                                                  {&AData->DieselOil, 900},
                                                                  {&AData->LSFuelOil, 650},
                                                                  {&AData->LSDieselOil, 950}}};
  for (const auto& [expense, price] : prices) {
    expense->Price.Price = price;
    expense->Price.FIFO = price;
  }
}

void TtmTestResultSectionOriginData::Case1(TtmrResultSectionData* AData) {
  if (AData == nullptr) return;
  AData->Hire.Daily = 1'000;
  AData->Hire.Address = 0.01;
}

void TtmTestBunkerPriceSectionOriginData::Case1(TtmrBunkerPriceSectionData* AData) {
  if (AData == nullptr) return;
  AData->Shortage = TtmrBunkerState{true, true, true, true};
  // Does not decide the costing of the bunker expense, which sets average and FIFO itself on two
  // copies of this section.
  AData->PriceType = TtmePriceType::tmePtAverage;
  AData->Start.FuelOil.UnitPrice = 600;
  AData->Start.DieselOil.UnitPrice = 900;
  AData->Start.LSFuelOil.UnitPrice = 650;
  AData->Start.LSDieselOil.UnitPrice = 950;
}

void TtmTestResultPlusOriginData::Case1(TtmrResultPlusData* AData) {
  // Every figure is derived.
  if (AData != nullptr) *AData = TtmrResultPlusData{};
}

void TtmTestLoadableQuantityOriginData::Case1(TtmrLoadableQuantityData* AData) {
  if (AData == nullptr) return;
  // Makes the summary step take GrainBale.Quantity. The MT figures below are filled as well,
  // though this type does not select them.
  AData->QuantityType = TtmeQuantityType::tmeQtGrainBale;
  auto& grainBale = AData->GrainBale;
  grainBale.GrainBaleType = TtmeQuantityType::tmeQtGrain;
  grainBale.Grain = TtmrUnit{100'000, kUnitCBM};
  grainBale.Bale = TtmrUnit{100'000, kUnitCBM};
  grainBale.Stowage = TtmrUnit{0, kUnitCBM};
  grainBale.Quantity = TtmrUnit{0, kUnitCBM};
  auto& mt = AData->MT;
  mt.DWT = 100'000;
  mt.Quantity = 100'000;
  // Loops over addresses, so both drafts inside the record are changed and not copies.
  for (TtmrDraft* port : {&mt.Loading, &mt.Discharging}) {
    port->Draft = TtmrUnit{10, kUnitM};
    port->TPU = TtmrUnit{100, kUnitTPC};
    port->Quantity = 100'000;
  }
  mt.Draft = TtmrUnit{10, kUnitM};
}

void TtmTestNavigationOriginData::Case1(TtmrNavigationData* AData) {
  if (AData == nullptr) return;
  AData->NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  AData->Point = 0;
}

void TtmTestPropertyOriginData::Case1(TtmrPropertyData* AData) {
  if (AData == nullptr) return;
  // The summary step copies Department and Author into the sheet's Department and Name.
  AData->Department = kDepartment;
  AData->Title = QStringLiteral("Test");
  AData->Author = QStringLiteral("Alex Sample");
  AData->Company = QStringLiteral("Sample Shipping Ltd.");
  AData->Phone = QStringLiteral("+1 555 0100");
  AData->EMail = QStringLiteral("alex.sample@example.com");
}
