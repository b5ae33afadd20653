/*
 * Finds the freight that brings the voyage to an expected profit. The profit block is settled
 * first, since its expected total is the target of the equation. One pass over the cargoes then
 * splits them into fixed net revenue and net quantity still to be priced, and a second pass writes
 * the figures back. Both passes rely on the calculation type of each cargo, which is reset at the
 * very end, so a typed freight or revenue holds a cargo fixed for one run, while IsFix holds it
 * until changed elsewhere.
 */
#include "model/tools/tmFreightSimulatorCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmDataUtility.h"
#include "model/tools/tmToolCalculation.h"

using tmSystemUtility::IsSameValue;
using tmSystemUtility::SafeDivide;
using namespace tmToolCalculation;

// Depends on the calculation type, so CalculateData must ask this before it resets the type of the
// cargo.
bool TtmFreightSimulatorCalculation_V3000::IsSimulated(const TtmrCargoItemData& AItem) {
  return !AItem.IsFix &&
         AItem.Modify.CalculationType == TtmeCargoItemModifyType::tmeCimtDefaultModify;
}

bool TtmFreightSimulatorCalculation_V3000::CalculateProfit(const TtmrSheetData* AData,
                                                           TtmrFreightSimulatorData& ARecord) {
  auto& profit = ARecord.Profit;
  profit.Current = {};
  double days = 0;
  if (AData) {
    profit.Current.Daily = AData->ResultSectionData.Daily.Profit;
    profit.Current.Total = AData->ResultSectionData.Total.Profit;
    days = Days(*AData);
  }
  // The figure typed last leads and the other follows: over 20 days a daily 5000 gives a total of
  // 100000. Clearing the flag afterwards makes the total lead in the next run unless the flag is
  // set again. Without a sheet days is 0, so a leading daily figure gives a total of 0.
  if (ARecord.Modify.IsDaily) {
    profit.Expect.Total = days * profit.Expect.Daily;
  } else {
    profit.Expect.Daily = SafeDivide(profit.Expect.Total, days);
  }
  ARecord.Modify.IsDaily = false;
  return true;
}

// Turns the distances into shares of their sum: cargoes carried 3000 and 1000 get 0.75 and 0.25.
// Entries stay aligned with the cargo list, so a skipped cargo keeps its place with 0.
std::vector<double> TtmFreightSimulatorCalculation_V3000::DistanceWeights(
    const TtmrSheetData& AData) {
  const auto& cargoList = AData.CargoSectionData.List;
  const auto& portList = AData.PortSectionData.List;
  std::vector<double> distances(cargoList.size(), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < cargoList.size(); ++i) {
    const TtmrCargoItemData& item = cargoList[i];
    if (!IsSimulated(item) || item.LoadingPort.UID.isEmpty() ||
        item.DischargingPort.UID.isEmpty()) {
      continue;
    }
    const int loading = TtmPortSectionDataUtility::IndexOfPortUID(portList, item.LoadingPort.UID);
    const int discharging =
        TtmPortSectionDataUtility::IndexOfPortUID(portList, item.DischargingPort.UID);
    // A port missing from the list, or a discharging port that does not come after the loading
    // port, leaves the cargo without a share.
    if (loading < 0 || discharging < 0 || loading >= discharging) continue;
    // The legs sailed from the loading port to the discharging port.
    for (int p = loading + 1; p <= discharging; ++p) {
      const TtmrPortItemData& port = portList[std::size_t(p)];
      // A port's distance belongs to the leg that arrives there, hence the start after the loading
      // port. Rows without a port name add nothing.
      if (!port.Port.Name.isEmpty()) distances[i] += port.Distance.Total.Modify;
    }
    sum += distances[i];
  }
  for (double& distance : distances) distance = SafeDivide(distance, sum);
  return distances;
}

bool TtmFreightSimulatorCalculation_V3000::CalculateData(TtmrSheetData* AData,
                                                         TtmrFreightSimulatorData* ASimulatorData) {
  if (ASimulatorData == nullptr) return false;
  CalculateProfit(AData, *ASimulatorData);
  if (AData == nullptr) return false;

  const TtmeFreightType rateType = ASimulatorData->RateType;
  // The profits are already refreshed at this point, but no cargo has been changed.
  if (rateType == TtmeFreightType::tmeFtDefaultFreight) return false;
  const bool isDistance = rateType == TtmeFreightType::tmeFtDistance;
  auto& cargoList = AData->CargoSectionData.List;
  const auto& operationExpense = AData->OperationExpenseSectionData;
  std::vector<double> weights =
      isDistance ? DistanceWeights(*AData) : std::vector<double>(cargoList.size(), 0.0);

  // Net revenue of the fixed cargoes and the net quantity that carries the freight.
  double fixedNet = 0;
  double denominator = 0;
  for (std::size_t i = 0; i < cargoList.size(); ++i) {
    TtmrCargoItemData& item = cargoList[i];
    const double net = 1 - ItemCommissionRate(item, operationExpense);
    if (IsSimulated(item)) {
      denominator += (isDistance ? weights[i] : 1.0) * net * item.Quantity.Value;
    } else {
      // A typed freight has not reached the revenue yet, and fixedNet needs the new one. A typed
      // revenue is used as it stands.
      if (item.Modify.CalculationType == TtmeCargoItemModifyType::tmeCimtFreight) {
        item.Revenue = item.Quantity.Value * item.Freight;
      }
      fixedNet += net * item.Revenue;
    }
  }
  // An expected profit of 100000, expenses of 400000 with 20000 commission and fixedNet of 100000
  // leave 380000 to earn. With 40000 units at 5% commission the denominator is 38000 and the unit
  // 10. By distance, unit is the rate at weight 1, and each cargo gets its share of it.
  const double unit = SafeDivide(ASimulatorData->Profit.Expect.Total +
                                     AData->ResultSectionData.Total.Expense -
                                     CommissionAmount(operationExpense) - fixedNet,
                                 denominator);

  auto& total = AData->CargoSectionData.Total;
  total.Revenue = 0;
  for (std::size_t i = 0; i < cargoList.size(); ++i) {
    TtmrCargoItemData& item = cargoList[i];
    if (IsSimulated(item)) {
      item.Freight = 0;
      if (!IsSameValue(item.Quantity.Value, 0)) item.Freight = unit;
      if (isDistance) item.Freight = weights[i] * unit;
    }
    // A typed revenue is kept and the freight follows from it, 500000 / 50000 = 10; in the other
    // cases the revenue follows the freight.
    if (item.Modify.CalculationType == TtmeCargoItemModifyType::tmeCimtRevenue) {
      item.Freight = SafeDivide(item.Revenue, item.Quantity.Value);
    } else {
      item.Revenue = item.Quantity.Value * item.Freight;
    }
    total.Revenue += item.Revenue;
    item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtDefaultModify;
  }
  return true;
}

bool TtmFreightSimulatorCalculation::CalculateData(TtmrSheetData* AData,
                                                   TtmrFreightSimulatorData* ASimulatorData,
                                                   TtmeServiceVersionType AVersion) {
  // This refusal comes before CalculateProfit, so the profits are not refreshed either.
  if (AVersion == TtmeServiceVersionType::tmeSvtDefaultVersion) return false;
  return TtmFreightSimulatorCalculation_V3000::CalculateData(AData, ASimulatorData);
}

bool TtmFreightSimulatorService::CalculateData(TtmrSheetData* AData,
                                               TtmrFreightSimulatorData* ASimulatorData,
                                               int AVersion) const {
  return TtmFreightSimulatorCalculation::CalculateData(
      AData, ASimulatorData, tmVersionMap::GetServiceVersionType(AVersion));
}
