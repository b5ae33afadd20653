/*
 * Answers four what-if questions about a voyage: each row of the record holds freight, quantity,
 * hire and profit, and one of them is worked out from the other three. A reset fills all rows from
 * the sheet instead. Every calculation scales a private copy of the sheet to the row's figures and
 * recalculates it; quantity, freight and hire are then solved in closed form, while profit is read
 * off the copy. The sheet itself is not changed. The rows do not feed each other, but they run in
 * a chain that stops at the first failure.
 */
#include "model/tools/tmInteractionSimulatorCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tools/tmToolCalculation.h"

#include <cmath>

using tmSystemUtility::IsSameValue;
using tmSystemUtility::SafeDivide;
using namespace tmToolCalculation;

namespace {

// The row's total against the sheet's: 55000 over 50000 gives 1.1, which ScaleCargo then applies
// to each cargo.
double QuantityRatio(const TtmrSheetData& AData, const TtmrInteraction& ARow) {
  return SafeDivide(ARow.Quantity, AData.CargoSectionData.Total.Quantity);
}

double FreightRatio(const TtmrSheetData& AData, const TtmrInteraction& ARow) {
  return SafeDivide(ARow.Freight, AData.CargoSectionData.Total.Freight);
}

}  // namespace

bool TtmInteractionSimulatorCalculation_V3100::CalculateData(
    const TtmrSheetData* AData, TtmrInteractionSimulatorData* AInteractionSimulatorData) {
  if (AInteractionSimulatorData == nullptr) return false;
  TtmrInteractionSimulatorData& record = *AInteractionSimulatorData;
  bool result = false;
  if (record.Modify.IsReset) {
    result = CalculateReset(AData, record);
  } else if (AData != nullptr) {
    result = CalculateQuantity(*AData, record.Quantity) &&
             CalculateFreight(*AData, record.Freight) && CalculateHire(*AData, record.Hire) &&
             CalculateProfit(*AData, record.Profit);
  }
  // Cleared on both paths, also after a failure, so a reset is asked for once per run.
  record.Modify.IsReset = false;
  return result;
}

// Wipes the whole record, then gives the four rows the same starting figures. Without a sheet the
// rows are blank and the result is False.
bool TtmInteractionSimulatorCalculation_V3100::CalculateReset(
    const TtmrSheetData* AData, TtmrInteractionSimulatorData& ARecord) {
  ARecord = {};
  TtmrInteraction row;
  if (AData != nullptr) {
    row.Freight = AData->CargoSectionData.Total.Freight;
    row.Quantity = AData->CargoSectionData.Total.Quantity;
    row.Hire = AData->ResultSectionData.Hire.Daily;
    row.Profit = AData->ResultSectionData.Total.Profit;
  }
  ARecord.Freight = row;
  ARecord.Quantity = row;
  ARecord.Hire = row;
  ARecord.Profit = row;
  return AData != nullptr;
}

// One ratio for all cargoes keeps their proportions: 30000 and 20000 at 1.1 become 33000 and
// 22000. AIsFreightType marks the freight as the typed figure, the same mark from which the
// freight simulator derives revenue as quantity times freight.
void TtmInteractionSimulatorCalculation_V3100::ScaleCargo(TtmrSheetData& ACopy,
                                                          double AQuantityRatio,
                                                          double AFreightRatio,
                                                          bool AIsFreightType) {
  for (TtmrCargoItemData& item : ACopy.CargoSectionData.List) {
    item.Quantity.Value *= AQuantityRatio;
    item.Freight *= AFreightRatio;
    if (AIsFreightType) item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
  }
}

// Expresses every cargo as a multiple of the first, so one unknown remains. Quantities 30000 and
// 20000 give ratios 1 and 2/3, sum 5/3. If 400000 must be earned and each unit leaves 10, the
// total is 400000 x 5/3 / (50/3) = 40000.
bool TtmInteractionSimulatorCalculation_V3100::CalculateQuantity(const TtmrSheetData& AData,
                                                                 TtmrInteraction& ARow) {
  // Zeroed first, so a failed recalculation leaves 0 rather than an old answer.
  ARow.Quantity = 0;
  TtmrSheetData copy = AData;
  copy.ResultSectionData.Hire.Daily = ARow.Hire;
  ScaleCargo(copy, 1, FreightRatio(AData, ARow), false);
  if (!RecalculateCopy(copy)) return false;

  const auto& cargoList = copy.CargoSectionData.List;
  const auto& operationExpense = copy.OperationExpenseSectionData;
  // Liner terms that do not follow the quantity stay in the fixed costs.
  double fixedTerm = operationExpense.Term;
  double ratioSum = 0;
  double netMargin = 0;
  for (const TtmrCargoItemData& item : cargoList) {
    // front() is reached inside the loop only, so an empty cargo list is no problem here.
    const double ratio = SafeDivide(item.Quantity.Value, cargoList.front().Quantity.Value);
    double termRate = 0;
    if (item.LinerTermData.LumpSum.IsLumpSum) {
      // Subtracting a lump sum here keeps it among the costs, because the formula below takes
      // fixedTerm out of the expense. What is taken out returns as termRate per unit.
      fixedTerm -= item.LinerTerm;
    } else {
      termRate = item.LinerTermData.Loading.Rate + item.LinerTermData.Discharging.Rate;
    }
    ratioSum += ratio;
    netMargin +=
        ratio * ((1 - ItemCommissionRate(item, operationExpense)) * item.Freight - termRate);
  }
  ARow.Quantity = SafeDivide((ARow.Profit + copy.ResultSectionData.Total.Expense -
                              CommissionAmount(operationExpense) - fixedTerm) *
                                 ratioSum,
                             netMargin);
  return true;
}

// Solves for the average freight while the cargoes keep their freight proportions. Freights 10 and
// 20 on 30000 and 20000 units give ratios 1 and 2 and a weighted sum of 70000. Without commission,
// 700000 to earn gives 700000 x 70000 / (50000 x 70000) = 14.
bool TtmInteractionSimulatorCalculation_V3100::CalculateFreight(const TtmrSheetData& AData,
                                                                TtmrInteraction& ARow) {
  ARow.Freight = 0;
  TtmrSheetData copy = AData;
  copy.ResultSectionData.Hire.Daily = ARow.Hire;
  ScaleCargo(copy, QuantityRatio(AData, ARow), 1, false);
  if (!RecalculateCopy(copy)) return false;

  const auto& cargoList = copy.CargoSectionData.List;
  const auto& operationExpense = copy.OperationExpenseSectionData;
  const double totalQuantity = copy.CargoSectionData.Total.Quantity;
  double absoluteRatios = 0;
  double weighted = 0;
  double netWeighted = 0;
  for (const TtmrCargoItemData& item : cargoList) {
    const double ratio = SafeDivide(item.Freight, cargoList.front().Freight);
    // Absolute values keep ratios of opposite sign from cancelling out. A sum of 0 means there are
    // no proportions to keep, and the amount is then spread over the total quantity without regard
    // to commission.
    absoluteRatios += std::fabs(ratio);
    weighted += ratio * item.Quantity.Value;
    netWeighted +=
        ratio * (1 - ItemCommissionRate(item, operationExpense)) * item.Quantity.Value;
  }
  // Average freight per unit of the net revenue needed.
  const double factor = IsSameValue(absoluteRatios, 0)
                            ? SafeDivide(1, totalQuantity)
                            : SafeDivide(weighted, totalQuantity * netWeighted);
  ARow.Freight = (ARow.Profit + copy.ResultSectionData.Total.Expense -
                  CommissionAmount(operationExpense)) *
                 factor;
  return true;
}

bool TtmInteractionSimulatorCalculation_V3100::CalculateHire(const TtmrSheetData& AData,
                                                             TtmrInteraction& ARow) {
  ARow.Hire = 0;
  TtmrSheetData copy = AData;
  ScaleCargo(copy, QuantityRatio(AData, ARow), FreightRatio(AData, ARow), true);
  if (!RecalculateCopy(copy)) return false;

  const auto& result = copy.ResultSectionData;
  // What operation profit leaves above the wanted profit pays the hire, net of the address share.
  // With 480000 against 100000, 20 days and a share of 0.05, the daily hire is 380000 / 19 =
  // 20000.
  ARow.Hire = SafeDivide(result.Operation.Profit - ARow.Profit,
                         Days(copy) * (1 - result.Hire.Address));
  return true;
}

// Runs forwards: the copy takes the row's hire, quantity and freight, and its recalculated total
// profit is the answer.
bool TtmInteractionSimulatorCalculation_V3100::CalculateProfit(const TtmrSheetData& AData,
                                                               TtmrInteraction& ARow) {
  ARow.Profit = 0;
  TtmrSheetData copy = AData;
  copy.ResultSectionData.Hire.Daily = ARow.Hire;
  ScaleCargo(copy, QuantityRatio(AData, ARow), FreightRatio(AData, ARow), true);
  const bool result = RecalculateCopy(copy);
  // The profit is taken whatever the recalculation gave.
  ARow.Profit = copy.ResultSectionData.Total.Profit;
  return result;
}

bool TtmInteractionSimulatorCalculation::CalculateData(
    const TtmrSheetData* AData, TtmrInteractionSimulatorData* AInteractionSimulatorData,
    TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmInteractionSimulatorCalculation_V3100::CalculateData(AData,
                                                                     AInteractionSimulatorData);
    // V3000 has no such calculation, so it ends in False like the default version, with the record
    // and its reset flag untouched.
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  return false;
}

bool TtmInteractionSimulatorService::CalculateData(
    const TtmrSheetData* AData, TtmrInteractionSimulatorData* AInteractionSimulatorData,
    int AVersion) const {
  return TtmInteractionSimulatorCalculation::CalculateData(
      AData, AInteractionSimulatorData, tmVersionMap::GetServiceVersionType(AVersion));
}
