/*
 * Calculates a port rotation call by call: laytime and charges, days at sea and in port, times,
 * fuel burnt and fuel left on board, then the section totals. Each call builds on the departure
 * time and departure stock of the call before it, so the list is walked in order. A margin row
 * closes a segment, whose calls are then run a second time with the margin's days spread over
 * them. Stored durations stay unscaled; only times and consumption, and the stock that follows
 * from it, see the spread days. The data versions share this walk and pass in their own step
 * functions for times and port consumption.
 */
#include "model/calc/tmPortSectionCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/calc/tmCalculationFuel.h"
#include "model/calc/tmLayTimeCalculation.h"
#include "model/tmModelDataType.h"

#include <cstddef>

using tmSystemUtility::IsSameDateTime;
using tmSystemUtility::SafeDivide;

namespace {

using TRotationTotal = TtmrPortSectionData::TTotal;

// Margin rows carry only extra days: they are skipped as calls, are never a previous call, and end
// the current segment.
bool IsMargin(const TtmrPortItemData& AItem) {
  return AItem.PortType == TtmePortType::tmePtMargin;
}

// Factors of 1 leave the days unchanged; they serve the first run, before a segment's margin is
// known.
TtmrLocation UnitFactors() {
  TtmrLocation factors;
  factors.Ballast = factors.Laden = factors.Sea = 1;
  factors.Idle = factors.Work = factors.Port = factors.Total = 1;
  return factors;
}

// The margin's extra days spread over the segment's calls in proportion to their own
// sea, idle and working days; a zero base gives the factor 0.
TtmrLocation MarginFactors(const TtmrLocation& ASegment, const TtmrLocation& AMargin) {
  TtmrLocation factors = UnitFactors();
  const double sea = ASegment.Ballast + ASegment.Laden;
  // Ballast and laden share one factor, as the margin gives only sea days: 10 sea days with a
  // margin of 2 give 1.2, so 4 ballast and 6 laden days become 4.8 and 7.2.
  factors.Ballast = factors.Laden = SafeDivide(sea + AMargin.Sea, sea);
  factors.Idle = SafeDivide(ASegment.Idle + AMargin.Idle, ASegment.Idle);
  factors.Work = SafeDivide(ASegment.Work + AMargin.Work, ASegment.Work);
  return factors;
}

// Port and Total are left out on purpose: the callers derive them from the added parts. Sea is
// added on its own because it need not equal ballast plus laden, as with diesel oil consumption.
void AddDurationFigures(TtmrLocation& ATotal, const TtmrLocation& AAdded) {
  ATotal.Ballast += AAdded.Ballast;
  ATotal.Laden += AAdded.Laden;
  ATotal.Sea += AAdded.Sea;
  ATotal.Idle += AAdded.Idle;
  ATotal.Work += AAdded.Work;
}

// The earliest arrival that is set; the departure of the last one added, even 0.
void AddTimes(TRotationTotal& ATotal, TDateTime AArrival, TDateTime ADeparture) {
  if (!IsSameDateTime(AArrival, 0) &&
      (ATotal.ArrivalTime > AArrival || IsSameDateTime(ATotal.ArrivalTime, 0))) {
    // An arrival of 0 means not set, so it neither replaces a known arrival nor blocks the first
    // real one.
    ATotal.ArrivalTime = AArrival;
  }
  ATotal.DepartureTime = ADeparture;
}

void AddSupplyAndConsumption(TRotationTotal& ATotal, const TtmrPriceSet& ASupply,
                             const TtmrConsumptionSet& AConsumption) {
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    TtmrPrice& supply = ATotal.Supply.*PriceSetFuels[fuel];
    const TtmrPrice& added = ASupply.*PriceSetFuels[fuel];
    // Quantities and money are added up, but unit prices are not; SetSectionTotal derives the
    // average price from the sums.
    supply.Quantity += added.Quantity;
    supply.Price += added.Price;
    TtmrLocation& consumption = ATotal.Consumption.*ConsumptionFuels[fuel];
    AddDurationFigures(consumption, AConsumption.*ConsumptionFuels[fuel]);
    consumption.Port = consumption.Idle + consumption.Work;
  }
}

// Adds one call; margin rows carry no call figures.
void AddItem(TRotationTotal& ATotal, const TtmrPortItemData& AItem) {
  if (IsMargin(AItem)) return;
  ATotal.Charge += AItem.Charge;
  ATotal.Distance.Total += AItem.Distance.Total.Modify;
  ATotal.Distance.ECA += AItem.Distance.ECA.Modify;
  AddDurationFigures(ATotal.Duration.Total, AItem.Duration.Total);
  AddDurationFigures(ATotal.Duration.ECA, AItem.Duration.ECA);
  // The signed laytime money is split into two positive totals: 10,000 raises Despatch by 10,000,
  // and -5,000 raises Demurrage by 5,000. Zero changes neither.
  if (AItem.LayTimeMoney > 0) {
    ATotal.Despatch += AItem.LayTimeMoney;
  } else {
    ATotal.Demurrage -= AItem.LayTimeMoney;
  }
  AddTimes(ATotal, AItem.ArrivalTime, AItem.DepartureTime);
  AddSupplyAndConsumption(ATotal, AItem.Supply, AItem.Consumption);
}

// Joins a segment's total to the rotation's. Demurrage and despatch are already split here, so
// they are added without looking at the sign.
void AddTotal(TRotationTotal& ATotal, const TRotationTotal& AAdded) {
  ATotal.Charge += AAdded.Charge;
  ATotal.Distance.Total += AAdded.Distance.Total;
  ATotal.Distance.ECA += AAdded.Distance.ECA;
  AddDurationFigures(ATotal.Duration.Total, AAdded.Duration.Total);
  AddDurationFigures(ATotal.Duration.ECA, AAdded.Duration.ECA);
  ATotal.Demurrage += AAdded.Demurrage;
  ATotal.Despatch += AAdded.Despatch;
  AddTimes(ATotal, AAdded.ArrivalTime, AAdded.DepartureTime);
  AddSupplyAndConsumption(ATotal, AAdded.Supply, AAdded.Consumption);
}

// The opening stock is the quantity of each fuel in the price section's Start set; its prices play
// no part. Without that section the default-constructed stock is used.
TtmrROB StartROB(const TtmrBunkerPriceSectionData* ABunkerPriceSection) {
  TtmrROB rob;
  if (ABunkerPriceSection != nullptr) {
    using namespace tmCalculationFuel;
    for (int fuel = 0; fuel < kFuelCount; ++fuel) {
      rob.*ROBFuels[fuel] = (ABunkerPriceSection->Start.*PriceSetFuels[fuel]).Quantity;
    }
  }
  return rob;
}

// Sea must be final before this runs, because it is taken as it stands.
void FinishLocation(TtmrLocation& ALocation) {
  ALocation.Port = ALocation.Idle + ALocation.Work;
  ALocation.Total = ALocation.Sea + ALocation.Port;
}

// The rotation totals become the section's Total; the way-point text stays.
void SetSectionTotal(TtmrPortSectionData& APortSection, const TRotationTotal& ATotal) {
  // The assignment below overwrites the whole Total, so the text has to be saved first and put
  // back afterwards.
  const QString wayPoint = APortSection.Total.WayPoint;
  APortSection.Total = ATotal;
  APortSection.Total.WayPoint = wayPoint;
  TRotationTotal& total = APortSection.Total;
  // The sea days keep the margin's extra sea days: they are not re-added from
  // ballast and laden.
  FinishLocation(total.Duration.Total);
  FinishLocation(total.Duration.ECA);
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    TtmrPrice& supply = total.Supply.*PriceSetFuels[fuel];
    // This gives the average weighted by quantity: 100 at 500 and 300 at 600 cost 230,000
    // together, hence 575 per unit.
    supply.UnitPrice = SafeDivide(supply.Price, supply.Quantity);
    TtmrLocation& consumption = total.Consumption.*ConsumptionFuels[fuel];
    consumption.Total = consumption.Sea + consumption.Port;
  }
  total.Supply.Total = PriceSum(total.Supply);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Rotation

bool TtmPortSectionCalculation_V3000::CalculateData(
    TtmrPortSectionData* APortSection, const TtmrVesselSectionData* AVesselSection,
    const TtmrBunkerPriceSectionData* ABunkerPriceSection) {
  if (APortSection == nullptr) return false;
  // The version's call step is passed as a function pointer, because the methods are static and
  // the shared walk cannot pick an override by itself.
  return CalculateRotation(*APortSection, AVesselSection, ABunkerPriceSection,
                           &TtmPortSectionCalculation_V3000::CalculatePortItem);
}

// Runs each segment once unscaled to learn its own days, and again if a margin row closes it.
// Returns False at the first failing call; calls before it keep their new figures, while the
// section total and the time-entry marks stay as they were.
bool TtmPortSectionCalculation_V3000::CalculateRotation(
    TtmrPortSectionData& APortSection, const TtmrVesselSectionData* AVesselSection,
    const TtmrBunkerPriceSectionData* ABunkerPriceSection, TPortItemStep APortItemStep) {
  auto& list = APortSection.List;
  const TtmrROB startROB = StartROB(ABunkerPriceSection);

  // With any other speed type the table keeps its default state, and CalculateDuration likewise
  // starts from a speed of 0.
  TtmrBunkerSet table;
  TtmeSpeedType speedType = TtmeSpeedType::tmeStDefaultSpeed;
  if (AVesselSection != nullptr) {
    speedType = AVesselSection->SpeedType;
    if (speedType == TtmeSpeedType::tmeStFull) {
      table = AVesselSection->Bunker.Full;
    } else if (speedType == TtmeSpeedType::tmeStEconomic) {
      table = AVesselSection->Bunker.Economic;
    }
  }

  const TtmrLocation unitFactors = UnitFactors();
  TRotationTotal rotation;
  // The calls of the current segment, as calculated in the first run.
  TRotationTotal segment;
  // This points into the list, so the list must not grow or shrink during the walk. After a second
  // run the same pointer shows the scaled departure time and stock.
  const TtmrPortItemData* prevItem = nullptr;
  // The last call before the current segment, where the segment's re-run starts.
  const TtmrPortItemData* segmentPrevItem = nullptr;
  std::size_t segmentStart = 0;

  // Only the first real call gets the opening stock, even if margin rows precede it. CalculateROB
  // leaves this arrival alone as that call has no predecessor, so a second run starts from the
  // same figure.
  for (TtmrPortItemData& item : list) {
    if (!IsMargin(item)) {
      item.ArrivalROB = startROB;
      break;
    }
  }

  for (std::size_t i = 0; i < list.size(); ++i) {
    TtmrPortItemData& item = list[i];
    if (!APortItemStep(&item, prevItem, unitFactors, table, speedType)) return false;
    AddItem(segment, item);
    if (IsMargin(item)) {
      // Run the segment's calls again with the margin spread over them.
      const TtmrLocation& margin = item.Duration.Total;
      // The margin row was not added to the segment, so the base holds only the calls' own days.
      const TtmrLocation factors = MarginFactors(segment.Duration.Total, margin);
      TRotationTotal scaled;
      // The second run must start from the same predecessor as the first, otherwise the first call
      // of the segment would build on the segment's own last departure.
      const TtmrPortItemData* runPrevItem = segmentPrevItem;
      for (std::size_t j = segmentStart; j <= i; ++j) {
        TtmrPortItemData& call = list[j];
        if (!APortItemStep(&call, runPrevItem, factors, table, speedType)) return false;
        AddItem(scaled, call);
        if (!IsMargin(call)) runPrevItem = &call;
      }
      AddTotal(rotation, scaled);
      // AddItem summed the stored, unscaled days, so the margin is added here once. For 10 sea
      // days and a margin of 2, the consumption was already computed on 12 days and this line
      // brings the duration total to 12 as well.
      rotation.Duration.Total.Sea += margin.Sea;
      rotation.Duration.Total.Idle += margin.Idle;
      rotation.Duration.Total.Work += margin.Work;
      // The next segment starts afresh, so that each call is counted once and a later
      // margin spreads only over its own segment.
      segmentStart = i + 1;
      // prevItem is now the last real call up to this margin row; if there has been none, it is
      // still null and the next segment begins with the first call.
      segmentPrevItem = prevItem;
      segment = TRotationTotal{};
    } else if (i + 1 == list.size()) {
      // Calls after the last margin row count unscaled.
      AddTotal(rotation, segment);
    }
    // Set after the segment handling, so that the next call sees the last real call and not a
    // margin row.
    if (!IsMargin(item)) prevItem = &item;
  }

  rotation.ArrivalROB = startROB;
  // The closing stock is read from the last real call after its final run, so it includes the
  // margin's fuel. A rotation without calls ends with the stock it started with.
  rotation.DepartureROB = prevItem != nullptr ? prevItem->DepartureROB : startROB;
  // Reset only after the whole walk: the V3100 time step reads this mark in both runs, and
  // clearing it earlier would make the second run treat an entered time as a derived one.
  for (TtmrPortItemData& item : list) {
    item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDefaultModify;
  }
  SetSectionTotal(APortSection, rotation);
  return true;
}

// ---------------------------------------------------------------------------------
// One call

bool TtmPortSectionCalculation_V3000::CalculatePortItem(TtmrPortItemData* APortItem,
                                                        const TtmrPortItemData* APrevItem,
                                                        const TtmrLocation& AFactors,
                                                        const TtmrBunkerSet& ATable,
                                                        TtmeSpeedType ASpeedType) {
  // V3000 combines its own time rule with the plain port consumption; the later versions exchange
  // one or both of these steps.
  return CalculatePortItemWith(APortItem, APrevItem, AFactors, ATable, ASpeedType,
                               &TtmPortSectionCalculation_V3000::CalculateTime,
                               &TtmPortSectionCalculation_V3000::CalculatePortConsumption);
}

bool TtmPortSectionCalculation_V3000::CalculatePortItemWith(
    TtmrPortItemData* APortItem, const TtmrPortItemData* APrevItem, const TtmrLocation& AFactors,
    const TtmrBunkerSet& ATable, TtmeSpeedType ASpeedType, TTimeStep ATimeStep,
    TPortConsumptionStep APortConsumptionStep) {
  if (APortItem == nullptr) return false;
  TtmrPortItemData& item = *APortItem;
  bool result = true;
  // A margin row skips all steps, so its entered days stay as they are for the rotation to spread.
  if (!IsMargin(item)) {
    // Laytime comes first because it may set the working and idle days that CalculateDuration then
    // totals.
    result = CalculateLayTime(item) &&
             TtmPortChargeCalculation_V3000::CalculateData(&item) &&
             CalculateDuration(item, APrevItem, ASpeedType);
    if (result) {
      const TtmrDurationSet effective = EffectiveDuration(item.Duration, AFactors);
      // The stock comes last, as it needs both the supply and the consumption of this call. Supply
      // money and the stored durations do not depend on the factors.
      result = ATimeStep(item, APrevItem, effective) && CalculateSupply(item) &&
               CalculateConsumption(item, effective, ATable, APortConsumptionStep) &&
               CalculateROB(item, APrevItem);
    }
  }
  // The laytime result is taken once, by the first calculation after the change.
  item.Modify.IsLayTimeData = false;
  return result;
}

bool TtmPortSectionCalculation_V3000::CalculateLayTime(TtmrPortItemData& APortItem) {
  if (!TtmLayTimeCalculation_V3000::CalculateData(&APortItem)) return false;
  // The laytime is calculated on every run, but its result reaches the call only after a change in
  // the laytime data. Otherwise the days and money held by the call remain, including ones entered
  // there directly. The rate is taken without an apply option of its own, unlike the other three.
  if (APortItem.Modify.IsLayTimeData) {
    const auto& calculator = APortItem.LayTimeData.LayTimeCalculator;
    APortItem.Rate = calculator.Rate.Actual.Rate;
    if (calculator.LayTimeMoney.IsApply) APortItem.LayTimeMoney = calculator.LayTimeMoney.Money;
    if (calculator.WorkDay.IsApply) APortItem.Duration.Total.Work = calculator.Rate.Actual.Day;
    if (calculator.IdleDay.IsApply) APortItem.Duration.Total.Idle = calculator.IdleDay.Day;
  }
  return true;
}

bool TtmPortSectionCalculation_V3000::CalculateDuration(TtmrPortItemData& APortItem,
                                                        const TtmrPortItemData* APrevItem,
                                                        TtmeSpeedType ASpeedType) {
  TtmrLocation& total = APortItem.Duration.Total;
  TtmrLocation& eca = APortItem.Duration.ECA;
  // Only the sea parts are cleared, since they are derived below. Idle and working days are input
  // to this method and must survive it.
  total.Ballast = total.Laden = eca.Ballast = eca.Laden = 0;
  double speed = 0;
  if (ASpeedType == TtmeSpeedType::tmeStFull) {
    speed = APortItem.Speed.Full;
  } else if (ASpeedType == TtmeSpeedType::tmeStEconomic) {
    speed = APortItem.Speed.Economic;
  }
  if (APrevItem != nullptr) {
    // Days per mile, with the weather margin on the sea time.
    const double daysPerMile = SafeDivide(1 + APortItem.Weather, speed * 24);
    const double totalDays = APortItem.Distance.Total.Modify * daysPerMile;
    const double ecaDays = APortItem.Distance.ECA.Modify * daysPerMile;
    // The leg out of a ballast port is sailed in ballast.
    if (APrevItem->PortType == TtmePortType::tmePtBallast) {
      total.Ballast = totalDays;
      eca.Ballast = ecaDays;
    } else {
      total.Laden = totalDays;
      eca.Laden = ecaDays;
    }
  } else {
    // The first call has no leg into it.
    APortItem.Weather = 0;
    APortItem.Speed.Full = 0;
    APortItem.Speed.Economic = 0;
  }
  total.Sea = total.Ballast + total.Laden;
  eca.Sea = eca.Ballast + eca.Laden;

  // A port stay counts either wholly inside ECA or wholly outside. The low-sulphur port option has
  // the same effect on the days as a port lying in ECA.
  eca.Idle = eca.Work = 0;
  if (APortItem.IsECA || APortItem.LSOption.IsPort) {
    eca.Idle = total.Idle;
    eca.Work = total.Work;
  }
  FinishLocation(total);
  FinishLocation(eca);
  return true;
}

TtmrDurationSet TtmPortSectionCalculation_V3000::EffectiveDuration(
    const TtmrDurationSet& ADuration, const TtmrLocation& AFactors) {
  TtmrDurationSet effective = ADuration;
  // Both sets get the same factors, so the ECA share of each part is unchanged: 10.5 days with
  // 1.05 in ECA become 12.6 with 1.26 at a factor of 1.2. This works on a copy, because scaling
  // the stored days would make them grow with every run.
  for (TtmrLocation* location : {&effective.Total, &effective.ECA}) {
    location->Ballast *= AFactors.Ballast;
    location->Laden *= AFactors.Laden;
    location->Idle *= AFactors.Idle;
    location->Work *= AFactors.Work;
    location->Sea = location->Ballast + location->Laden;
    location->Port = location->Idle + location->Work;
  }
  return effective;
}

bool TtmPortSectionCalculation_V3000::CalculateTime(TtmrPortItemData& APortItem,
                                                    const TtmrPortItemData* APrevItem,
                                                    const TtmrDurationSet& AEffective) {
  const double seaDays = AEffective.Total.Sea;
  const double portDays = AEffective.Total.Port;
  const bool isBallast = APortItem.PortType == TtmePortType::tmePtBallast;
  const bool isBallastOrDefault =
      isBallast || APortItem.PortType == TtmePortType::tmePtDefaultPort;

  // The arrival of these two port types is always derived, so an old one is dropped. Other types
  // keep theirs as a starting point in case no previous departure is known.
  if (isBallastOrDefault) APortItem.ArrivalTime = 0;
  if (APrevItem != nullptr) {
    // A known previous departure decides for every port type: departure at day 100 with 10.5 sea
    // days gives arrival at 110.5, and 3 port days then give departure at 113.5.
    if (APrevItem->DepartureTime > 0) {
      APortItem.ArrivalTime = APrevItem->DepartureTime + seaDays;
    } else if (isBallast && APortItem.DepartureTime > 0) {
      APortItem.ArrivalTime = APortItem.DepartureTime - portDays;
    }
  } else if (isBallastOrDefault && APortItem.DepartureTime > 0) {
    // At the start of the rotation the entered departure leads: departure at day 120 after 3 port
    // days means arrival at 117.
    APortItem.ArrivalTime = APortItem.DepartureTime - portDays;
  }

  // A ballast port that no earlier departure fixes, and a first ballast or default
  // port, keep the departure the user entered.
  const bool keepDeparture = (isBallast && APrevItem != nullptr && !(APrevItem->DepartureTime > 0)) ||
                             (isBallastOrDefault && APrevItem == nullptr);
  // The departure is cleared before it is derived, so a call without any arrival ends with no
  // departure either and passes that on to the next call.
  if (!keepDeparture) {
    APortItem.DepartureTime = 0;
    if (!IsSameDateTime(APortItem.ArrivalTime, 0)) {
      APortItem.DepartureTime = APortItem.ArrivalTime + portDays;
    }
  }
  return true;
}

bool TtmPortSectionCalculation_V3000::CalculateSupply(TtmrPortItemData& APortItem) {
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    TtmrPrice& supply = APortItem.Supply.*PriceSetFuels[fuel];
    // Price is the money for the whole supply, not the rate; it is overwritten from quantity and
    // unit price on each run.
    supply.Price = supply.Quantity * supply.UnitPrice;
  }
  return true;
}

bool TtmPortSectionCalculation_V3000::CalculateConsumption(
    TtmrPortItemData& APortItem, const TtmrDurationSet& AEffective, const TtmrBunkerSet& ATable,
    TPortConsumptionStep APortConsumptionStep) {
  // Outside ECA: the effective days less their ECA part.
  TtmrLocation outside;
  // The difference splits each part without counting days twice: 10.5 laden days with 1.05 in ECA
  // leave 9.45 outside. At a laden rate of 30 for both grades, that is 283.5 of fuel oil and 31.5
  // of the low-sulphur grade.
  outside.Ballast = AEffective.Total.Ballast - AEffective.ECA.Ballast;
  outside.Laden = AEffective.Total.Laden - AEffective.ECA.Laden;
  outside.Idle = AEffective.Total.Idle - AEffective.ECA.Idle;
  outside.Work = AEffective.Total.Work - AEffective.ECA.Work;
  outside.Sea = outside.Ballast + outside.Laden;
  outside.Port = outside.Idle + outside.Work;
  const TtmrLocation& inside = AEffective.ECA;

  TtmrConsumptionSet& consumption = APortItem.Consumption;
  // Fuel oils at sea by ballast and laden rates, diesel oils by one sea rate.
  auto fuelOilAtSea = [](TtmrLocation& AResult, const TtmrBunker& ARate,
                         const TtmrLocation& ADays) {
    AResult.Ballast = ARate.Ballast * ADays.Ballast;
    AResult.Laden = ARate.Laden * ADays.Laden;
    AResult.Sea = AResult.Ballast + AResult.Laden;
  };
  auto dieselOilAtSea = [](TtmrLocation& AResult, const TtmrBunker& ARate,
                           const TtmrLocation& ADays) {
    // Diesel oils have no split by ballast and laden, so both are set to 0 and readers must use
    // Sea.
    AResult.Ballast = AResult.Laden = 0;
    AResult.Sea = ARate.Sea() * ADays.Sea;
  };
  fuelOilAtSea(consumption.FuelOil, ATable.FuelOil, outside);
  dieselOilAtSea(consumption.DieselOil, ATable.DieselOil, outside);
  fuelOilAtSea(consumption.LSFuelOil, ATable.LSFuelOil, inside);
  dieselOilAtSea(consumption.LSDieselOil, ATable.LSDieselOil, inside);
  // Only the port part differs between versions; this step fills the idle, working and port
  // figures and leaves the sea figures set above.
  return APortConsumptionStep(APortItem, outside, inside, ATable);
}

bool TtmPortSectionCalculation_V3000::CalculatePortConsumption(TtmrPortItemData& APortItem,
                                                               const TtmrLocation& AOutside,
                                                               const TtmrLocation& AInside,
                                                               const TtmrBunkerSet& ATable) {
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    // Fuel oil and diesel oil burn outside ECA, the low-sulphur grades inside.
    const TtmrLocation& days = fuel < 2 ? AOutside : AInside;
    const TtmrBunker& rate = ATable.*BunkerSetFuels[fuel];
    TtmrLocation& consumption = APortItem.Consumption.*ConsumptionFuels[fuel];
    consumption.Idle = rate.Idle * days.Idle;
    consumption.Work = rate.Work * days.Work;
    consumption.Port = consumption.Idle + consumption.Work;
  }
  return true;
}

bool TtmPortSectionCalculation_V3000::CalculateROB(TtmrPortItemData& APortItem,
                                                   const TtmrPortItemData* APrevItem) {
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    const TtmrLocation& consumption = APortItem.Consumption.*ConsumptionFuels[fuel];
    double& arrival = APortItem.ArrivalROB.*ROBFuels[fuel];
    // Without a previous call the arrival stays as the rotation set it.
    if (APrevItem != nullptr) arrival = APrevItem->DepartureROB.*ROBFuels[fuel] - consumption.Sea;
    // A previous departure stock of 500 less 283.5 at sea gives 216.5 on arrival; less 6 in port
    // and plus a supply of 300 gives 510.5 on departure. Nothing is cut off at 0, so a negative
    // stock shows a shortage.
    APortItem.DepartureROB.*ROBFuels[fuel] =
        arrival - consumption.Port + (APortItem.Supply.*PriceSetFuels[fuel]).Quantity;
  }
  return true;
}

// ---------------------------------------------------------------------------------
// V3100: times follow the time the user entered

bool TtmPortSectionCalculation_V3100::CalculateData(
    TtmrPortSectionData* APortSection, const TtmrVesselSectionData* AVesselSection,
    const TtmrBunkerPriceSectionData* ABunkerPriceSection) {
  if (APortSection == nullptr) return false;
  // The walk is shared with V3000; only the time rule behind the call step differs.
  return CalculateRotation(*APortSection, AVesselSection, ABunkerPriceSection,
                           &TtmPortSectionCalculation_V3100::CalculatePortItem);
}

bool TtmPortSectionCalculation_V3100::CalculatePortItem(TtmrPortItemData* APortItem,
                                                        const TtmrPortItemData* APrevItem,
                                                        const TtmrLocation& AFactors,
                                                        const TtmrBunkerSet& ATable,
                                                        TtmeSpeedType ASpeedType) {
  return CalculatePortItemWith(APortItem, APrevItem, AFactors, ATable, ASpeedType,
                               &TtmPortSectionCalculation_V3100::CalculateTime,
                               &TtmPortSectionCalculation_V3000::CalculatePortConsumption);
}

bool TtmPortSectionCalculation_V3100::CalculateTime(TtmrPortItemData& APortItem,
                                                    const TtmrPortItemData* APrevItem,
                                                    const TtmrDurationSet& AEffective) {
  const double seaDays = AEffective.Total.Sea;
  const double portDays = AEffective.Total.Port;
  // The mark tells which of the two times leads. Port type plays no part in this version.
  switch (APortItem.Modify.TimeType) {
    case TtmePortItemTimeModifyType::tmePitmtDepartureTime:
      // The departure was entered: the arrival follows back from it.
      APortItem.ArrivalTime = 0;
      if (APortItem.DepartureTime > 0) {
        // The previous call is ignored here: departure at day 120 with 3 port days gives arrival
        // at 117. Returning at once keeps the entered departure from being cleared below.
        APortItem.ArrivalTime = APortItem.DepartureTime - portDays;
      }
      return true;
    case TtmePortItemTimeModifyType::tmePitmtArrivalTime:
      // The entered arrival stands, even against the previous departure, and the departure is
      // derived from it below.
      break;
    case TtmePortItemTimeModifyType::tmePitmtDefaultModify:
      // The arrival follows from the previous departure; a named previous call
      // without departure clears it, otherwise it stays as stored.
      if (APrevItem != nullptr) {
        if (APrevItem->DepartureTime > 0) {
          APortItem.ArrivalTime = APrevItem->DepartureTime + seaDays;
        } else if (!APrevItem->Port.Name.isEmpty()) {
          APortItem.ArrivalTime = 0;
        }
      }
      break;
  }
  // Cleared first, so that a call without arrival does not keep a departure from an earlier run.
  APortItem.DepartureTime = 0;
  if (APortItem.ArrivalTime > 0) APortItem.DepartureTime = APortItem.ArrivalTime + portDays;
  return true;
}

// ---------------------------------------------------------------------------------
// V3151: shore cranes

bool TtmPortSectionCalculation_V3151::CalculateData(
    TtmrPortSectionData* APortSection, const TtmrVesselSectionData* AVesselSection,
    const TtmrBunkerPriceSectionData* ABunkerPriceSection) {
  if (APortSection == nullptr) return false;
  return CalculateRotation(*APortSection, AVesselSection, ABunkerPriceSection,
                           &TtmPortSectionCalculation_V3151::CalculatePortItem);
}

bool TtmPortSectionCalculation_V3151::CalculatePortItem(TtmrPortItemData* APortItem,
                                                        const TtmrPortItemData* APrevItem,
                                                        const TtmrLocation& AFactors,
                                                        const TtmrBunkerSet& ATable,
                                                        TtmeSpeedType ASpeedType) {
  // Keeps the V3100 time rule and exchanges only the port consumption.
  return CalculatePortItemWith(APortItem, APrevItem, AFactors, ATable, ASpeedType,
                               &TtmPortSectionCalculation_V3100::CalculateTime,
                               &TtmPortSectionCalculation_V3151::CalculatePortConsumption);
}

bool TtmPortSectionCalculation_V3151::CalculatePortConsumption(TtmrPortItemData& APortItem,
                                                               const TtmrLocation& AOutside,
                                                               const TtmrLocation& AInside,
                                                               const TtmrBunkerSet& ATable) {
  if (!APortItem.IsShoreCrane) {
    return TtmPortSectionCalculation_V3000::CalculatePortConsumption(APortItem, AOutside,
                                                                     AInside, ATable);
  }
  // The ship's own gear stands still: the whole port stay burns at the idle rate.
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    const TtmrLocation& days = fuel < 2 ? AOutside : AInside;
    const TtmrBunker& rate = ATable.*BunkerSetFuels[fuel];
    TtmrLocation& consumption = APortItem.Consumption.*ConsumptionFuels[fuel];
    // With 1 idle and 3 working days, an idle rate of 2 and a working rate of 5, the stay burns 8
    // in place of 2 + 15 = 17. The amount is booked under Idle.
    consumption.Idle = rate.Idle * days.Port;
    // Written explicitly, because the call may still hold a working consumption from a run without
    // shore cranes, and the totals add Idle and Work.
    consumption.Work = 0;
    consumption.Port = consumption.Idle + consumption.Work;
  }
  return true;
}
