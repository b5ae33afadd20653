/*
 * Compares one voyage at full speed with the same voyage at economic speed. The service and the
 * dispatcher choose a version class, which passes its port and bunker price functions to the
 * shared CalculateWith. That method recalculates the caller's sheet and two copies through
 * CalculateSheet, condenses the copies with GetCBase and lets CalculateBalance subtract them. The
 * simulator record is written only after all three sheets have succeeded.
 */
#include "model/tools/tmBunkerSimulatorCalculation.h"

#include "model/calc/tmBunkerPriceSectionCalculation.h"
#include "model/calc/tmPortSectionCalculation.h"
#include "model/calc/tmResultSectionCalculation.h"

#include <cmath>

namespace {

// Whether any fuel has an economic consumption at sea (ballast or laden; the
// diesel oils keep theirs as ballast). Without one the economic voyage would
// be sailed free of bunkers, which is no voyage to compare with.
bool HasEconomicSeaConsumption(const TtmrVesselSectionData& AVessel) {
  const TtmrBunkerSet& economic = AVessel.Bunker.Economic;
  // The loop works on pointers to the vessel's own fuel records, so nothing is copied, and one
  // nonzero figure is enough to stop it.
  for (const TtmrBunker* fuel : {&economic.FuelOil, &economic.DieselOil, &economic.LSFuelOil,
                                 &economic.LSDieselOil}) {
    if (fuel->Ballast != 0 || fuel->Laden != 0) return true;
  }
  return false;
}

}  // namespace

bool TtmBunkerSimulatorCalculation_V3000::CalculateData(
    TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
    std::unique_ptr<TtmrSheetData>& AData_Economic, TtmrBunkerSimulatorData* ASimulatorData) {
  return CalculateWith(AData, AData_Full, AData_Economic, ASimulatorData,
                       &TtmPortSectionCalculation_V3000::CalculateData,
                       &TtmBunkerPriceSectionCalculation_V3000::CalculateData);
}

bool TtmBunkerSimulatorCalculation_V3100::CalculateData(
    TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
    std::unique_ptr<TtmrSheetData>& AData_Economic, TtmrBunkerSimulatorData* ASimulatorData) {
  return CalculateWith(AData, AData_Full, AData_Economic, ASimulatorData,
                       &TtmPortSectionCalculation_V3100::CalculateData,
                       &TtmBunkerPriceSectionCalculation_V3100::CalculateData);
}

bool TtmBunkerSimulatorCalculation_V3151::CalculateData(
    TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
    std::unique_ptr<TtmrSheetData>& AData_Economic, TtmrBunkerSimulatorData* ASimulatorData) {
  // Only the port step is specific to this version; the bunker price step is the V3100 one.
  return CalculateWith(AData, AData_Full, AData_Economic, ASimulatorData,
                       &TtmPortSectionCalculation_V3151::CalculateData,
                       &TtmBunkerPriceSectionCalculation_V3100::CalculateData);
}

bool TtmBunkerSimulatorCalculation_V3000::CalculateWith(
    TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
    std::unique_ptr<TtmrSheetData>& AData_Economic, TtmrBunkerSimulatorData* ASimulatorData,
    TPortStep APortStep, TBunkerPriceStep ABunkerPriceStep) {
  if (AData == nullptr || ASimulatorData == nullptr) return false;
  // Both copies are taken before the caller's sheet is recalculated, so all three calculations
  // start from the same input. Assigning the new copy also frees any sheet the pointer held
  // before.
  AData_Full = std::make_unique<TtmrSheetData>(*AData);
  AData_Full->VesselSectionData.SpeedType = TtmeSpeedType::tmeStFull;
  AData_Economic = std::make_unique<TtmrSheetData>(*AData);
  AData_Economic->VesselSectionData.SpeedType = TtmeSpeedType::tmeStEconomic;

  // The caller's sheet goes first and keeps its own speed type. Evaluation stops at the first
  // failure, so the sheets after it stay uncalculated.
  if (!CalculateSheet(*AData, APortStep, ABunkerPriceStep) ||
      !CalculateSheet(*AData_Full, APortStep, ABunkerPriceStep) ||
      !CalculateSheet(*AData_Economic, APortStep, ABunkerPriceStep)) {
    return false;
  }

  // Nothing in the simulator record changes before this point, so an earlier comparison survives a
  // failed run.
  ASimulatorData->Full = GetCBase(*AData_Full);
  ASimulatorData->IsEconomicCalculated = HasEconomicSeaConsumption(AData_Economic->VesselSectionData);
  if (ASimulatorData->IsEconomicCalculated) {
    ASimulatorData->Economic = GetCBase(*AData_Economic);
    CalculateBalance(*ASimulatorData);
  } else {
    // Clearing these blocks removes figures left by an earlier run that did have an economic
    // voyage to compare.
    ASimulatorData->Economic = {};
    ASimulatorData->Balance = {};
    ASimulatorData->Better = {};
  }
  return true;
}

bool TtmBunkerSimulatorCalculation_V3000::CalculateSheet(TtmrSheetData& AData,
                                                         TPortStep APortStep,
                                                         TBunkerPriceStep ABunkerPriceStep) {
  // The order matters: the port step fills the port section from the vessel and the bunker prices,
  // and the bunker price step then costs that port section.
  bool result = APortStep(&AData.PortSectionData, &AData.VesselSectionData,
                          &AData.BunkerPriceSectionData);
  if (result) result = ABunkerPriceStep(&AData.BunkerPriceSectionData, &AData.PortSectionData);
  // The bunker line of the expenses follows the costing of the rotation just sailed.
  AData.OperationExpenseSectionData.Bunker = AData.BunkerPriceSectionData.Consumption.Total;
  // The result comes last because it reads the cargo, expense and port sections, including the
  // Bunker figure just set. It is the V3000 result step for every version here.
  if (result) {
    result = TtmResultSectionCalculation_V3000::CalculateData(
        &AData.ResultSectionData, &AData.CargoSectionData, &AData.OperationExpenseSectionData,
        &AData.PortSectionData);
  }
  return result;
}

TtmrCBase TtmBunkerSimulatorCalculation_V3000::GetCBase(const TtmrSheetData& AData) {
  TtmrCBase cbase;
  const auto& total = AData.PortSectionData.Total;
  cbase.Duration = total.Duration.Total;
  // Adds the total quantities of the four fuels into one figure, regardless of their different
  // prices; the cost is kept apart in Price.
  cbase.Consumption = total.Consumption.FuelOil.Total + total.Consumption.DieselOil.Total +
                      total.Consumption.LSFuelOil.Total + total.Consumption.LSDieselOil.Total;
  const auto& result = AData.ResultSectionData;
  cbase.Hire = result.Hire.Total;
  cbase.Expense = result.Total.Expense;
  cbase.CBase = result.CBase;
  // Price holds the total bunker cost, the same figure CalculateSheet puts into the operation
  // expense, and not a price per unit.
  cbase.Price = AData.BunkerPriceSectionData.Consumption.Total;
  return cbase;
}

// Subtracts economic from full, so a negative figure means full speed has less of it. Ballast days
// of 10 against 12 and laden days of 12 against 15 give -2 and -3, and so a Sea balance of -5.
void TtmBunkerSimulatorCalculation_V3000::CalculateBalance(TtmrBunkerSimulatorData& AData) {
  const TtmrCBase& full = AData.Full;
  const TtmrCBase& economic = AData.Economic;
  TtmrCBase& balance = AData.Balance;
  balance = {};
  balance.Duration.Ballast = full.Duration.Ballast - economic.Duration.Ballast;
  balance.Duration.Laden = full.Duration.Laden - economic.Duration.Laden;
  balance.Duration.Idle = full.Duration.Idle - economic.Duration.Idle;
  balance.Duration.Work = full.Duration.Work - economic.Duration.Work;
  balance.Hire = full.Hire - economic.Hire;
  balance.Consumption = full.Consumption - economic.Consumption;
  balance.Price = full.Price - economic.Price;
  balance.Expense = full.Expense - economic.Expense;
  balance.CBase = full.CBase - economic.CBase;
  // The sums are rebuilt from the four state differences.
  balance.Duration.Sea = balance.Duration.Ballast + balance.Duration.Laden;
  balance.Duration.Port = balance.Duration.Idle + balance.Duration.Work;
  // Total reads Sea and Port, so both have to be rebuilt first.
  balance.Duration.Total = balance.Duration.Sea + balance.Duration.Port;

  // A higher CBase wins. Full 12,000 against economic 12,500 gives -500, so the economic speed is
  // better by 500; equal figures give the default speed, meaning neither is better.
  if (balance.CBase > 0) {
    AData.Better.SpeedType = TtmeSpeedType::tmeStFull;
  } else if (balance.CBase < 0) {
    AData.Better.SpeedType = TtmeSpeedType::tmeStEconomic;
  } else {
    AData.Better.SpeedType = TtmeSpeedType::tmeStDefaultSpeed;
  }
  // The sign is already expressed by SpeedType, so the advantage is stored as a positive amount.
  AData.Better.CBase = std::fabs(balance.CBase);
}

bool TtmBunkerSimulatorCalculation::CalculateData(TtmrSheetData* AData,
                                                  std::unique_ptr<TtmrSheetData>& AData_Full,
                                                  std::unique_ptr<TtmrSheetData>& AData_Economic,
                                                  TtmrBunkerSimulatorData* ASimulatorData,
                                                  TtmeServiceVersionType AVersion) {
  // Each version has a class of its own here, whereas the analysis dispatcher sends V3151 to the
  // V3100 class.
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmBunkerSimulatorCalculation_V3000::CalculateData(AData, AData_Full,
                                                                AData_Economic, ASimulatorData);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
      return TtmBunkerSimulatorCalculation_V3100::CalculateData(AData, AData_Full,
                                                                AData_Economic, ASimulatorData);
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmBunkerSimulatorCalculation_V3151::CalculateData(AData, AData_Full,
                                                                AData_Economic, ASimulatorData);
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  return false;
}

bool TtmBunkerSimulatorService::CalculateData(TtmrSheetData* AData,
                                              std::unique_ptr<TtmrSheetData>& AData_Full,
                                              std::unique_ptr<TtmrSheetData>& AData_Economic,
                                              TtmrBunkerSimulatorData* ASimulatorData,
                                              int AVersion) const {
  // The service keeps no state of its own: it translates the version number and passes the
  // caller's sheet, copies and record straight on.
  return TtmBunkerSimulatorCalculation::CalculateData(
      AData, AData_Full, AData_Economic, ASimulatorData,
      tmVersionMap::GetServiceVersionType(AVersion));
}
