/*
 * Routes each small calculator from its service to the calculation class for the workbook's data
 * version. A service turns the version number into a version type, and its dispatcher either
 * refuses the default type or passes the record on, to be changed in place. The result flag
 * travels back unchanged. Laytime alone chooses between two classes; its V3100 variant reuses the
 * V3000 steps and slips one of its own between them.
 */
#include "model/tools/tmCalculatorService.h"

#include "model/calc/tmCargoSectionCalculation.h"
#include "model/calc/tmLayTimeCalculation.h"
#include "model/calc/tmLoadableQuantityCalculation.h"
#include "model/calc/tmOperationExpenseSectionCalculation.h"
#include "model/tmModelDataType.h"

using tmVersionMap::GetServiceVersionType;

namespace {

// Stands on the left of && in the dispatchers, so with the default version the calculation is not
// called and the record stays as it was.
bool IsVersion(TtmeServiceVersionType AVersion) {
  return AVersion != TtmeServiceVersionType::tmeSvtDefaultVersion;
}

// One seventh in full precision: the factor counts holidays per week of laytime.
constexpr double kOneSeventh = 1.0 / 7.0;

}  // namespace

// Fourteen actual laytime days with a factor of 1.5 give 14 x 1.5 / 7 = 3 holiday days. Other
// holiday types keep the day already stored. The result is always True so that the step fits into
// the && chain of CalculateData.
bool TtmLayTimeCalculation_V3100::CalculateHoliDayFactor(TtmrLayTimeData& AData) {
  auto& calculator = AData.LayTimeCalculator;
  if (calculator.HoliDay.HoliDayType == TtmeHoliDayType::tmeHtFactor) {
    calculator.HoliDay.Day = calculator.Rate.Actual.Day * calculator.HoliDay.Factor * kOneSeventh;
  }
  return true;
}

bool TtmLayTimeCalculation_V3100::CalculateData(TtmrPortItemData* APortItem) {
  if (APortItem == nullptr) return false;
  TtmrLayTimeData& data = APortItem->LayTimeData;
  using V3000 = TtmLayTimeCalculation_V3000;
  // The order matters: the factor step reads Rate.Actual.Day, so it follows the rate step, and it
  // writes HoliDay.Day ahead of the holiday step. The first step that fails ends the chain, and
  // what earlier steps wrote stays in the item.
  const bool result = V3000::CalculateDHD(data) && V3000::CalculateRate(data) &&
                      CalculateHoliDayFactor(data) && V3000::CalculateHoliDay(data) &&
                      V3000::CalculateIdleDay(data) && V3000::CalculatePortDay(data) &&
                      V3000::CalculateLayTimeMoney(data);
  // Kept outside the chain so that a failed step cannot leave an edit flag set for the next run.
  data.Modify.IsDespatch = false;
  data.Modify.IsDayChater = false;
  data.Modify.IsDayActual = false;
  return result;
}

bool TtmLoadableQuantityCalculation::CalculateData(TtmrLoadableQuantityData* AData,
                                                   TtmeServiceVersionType AVersion) {
  return IsVersion(AVersion) && TtmLoadableQuantityCalculation_V3000::CalculateData(AData);
}

bool TtmLinerTermCalculation::CalculateData(TtmrCargoItemData* AData,
                                            TtmeServiceVersionType AVersion) {
  return IsVersion(AVersion) && TtmLinerTermCalculation_V3000::CalculateData(AData);
}

bool TtmLayTimeCalculation::CalculateData(TtmrPortItemData* AData,
                                          TtmeServiceVersionType AVersion) {
  // Without a default label a compiler can warn when a new version type has no case here; until it
  // gets one, such a version ends in False.
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmLayTimeCalculation_V3000::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmLayTimeCalculation_V3100::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  return false;
}

bool TtmPortChargeCalculation::CalculateData(TtmrPortItemData* AData,
                                             TtmeServiceVersionType AVersion) {
  return IsVersion(AVersion) && TtmPortChargeCalculation_V3000::CalculateData(AData);
}

bool TtmOtherExpenseCalculation::CalculateData(TtmrOtherExpenseData* AData,
                                               TtmeServiceVersionType AVersion) {
  return IsVersion(AVersion) && TtmOtherExpenseCalculation_V3000::CalculateData(AData);
}

bool TtmLoadableQuantityService::CalculateData(TtmrLoadableQuantityData* AData,
                                               int AVersion) const {
  return TtmLoadableQuantityCalculation::CalculateData(AData, GetServiceVersionType(AVersion));
}

bool TtmLinerTermService::CalculateData(TtmrCargoItemData* AData, int AVersion) const {
  return TtmLinerTermCalculation::CalculateData(AData, GetServiceVersionType(AVersion));
}

bool TtmLayTimeService::CalculateData(TtmrPortItemData* AData, int AVersion) const {
  return TtmLayTimeCalculation::CalculateData(AData, GetServiceVersionType(AVersion));
}

bool TtmPortChargeService::CalculateData(TtmrPortItemData* AData, int AVersion) const {
  return TtmPortChargeCalculation::CalculateData(AData, GetServiceVersionType(AVersion));
}

bool TtmOtherExpenseService::CalculateData(TtmrOtherExpenseData* AData, int AVersion) const {
  return TtmOtherExpenseCalculation::CalculateData(AData, GetServiceVersionType(AVersion));
}
