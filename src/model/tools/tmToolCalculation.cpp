/*
 * Helpers for tool calculations: they read days and commissions from a sheet and recalculate a
 * changed copy. One test decides whether brokerage follows revenue, and the amount and both rates
 * use it, so they agree on what counts as commission.
 */
#include "model/tools/tmToolCalculation.h"

#include "model/calc/tmCargoSectionCalculation.h"
#include "model/calc/tmOperationExpenseSectionCalculation.h"
#include "model/calc/tmResultSectionCalculation.h"
#include "model/tmModelDataType.h"

namespace tmToolCalculation {

double Days(const TtmrSheetData& AData) {
  return AData.PortSectionData.Total.Duration.Total.Total;
}

bool IsBrokerageOnRevenue(const TtmrOperationExpenseSectionData& AData) {
  return !AData.BrokerageData.LumpSum.IsLumpSum;
}

double CommissionAmount(const TtmrOperationExpenseSectionData& AData) {
  // With address 100, tax 50 and brokerage 30 the amount is 180, or 150 when the brokerage is a
  // lump sum.
  double amount = AData.Address + AData.Tax;
  if (IsBrokerageOnRevenue(AData)) amount += AData.Brokerage;
  return amount;
}

double SheetCommissionRate(const TtmrSheetData& AData) {
  const auto& total = AData.CargoSectionData.Total;
  double rate = total.Address + total.Tax;
  if (IsBrokerageOnRevenue(AData.OperationExpenseSectionData)) rate += total.Brokerage;
  return rate;
}

double ItemCommissionRate(const TtmrCargoItemData& AItem,
                          const TtmrOperationExpenseSectionData& AOperationExpense) {
  double rate = AItem.Address + AItem.Tax;
  if (IsBrokerageOnRevenue(AOperationExpense)) rate += AItem.Brokerage;
  return rate;
}

bool RecalculateCopy(TtmrSheetData& AData) {
  // The order matters: expenses read the cargo section, and the result reads both. The first
  // failure stops the chain with earlier sections already overwritten, so a copy that returned
  // false is only partly recalculated.
  return TtmCargoSectionCalculation_V3000::CalculateData(&AData.CargoSectionData,
                                                         &AData.VesselSectionData) &&
         TtmOperationExpenseSectionCalculation_V3100::CalculateData(
             &AData.OperationExpenseSectionData, &AData.CargoSectionData,
             &AData.BunkerExpenseSectionData, &AData.PortSectionData) &&
         TtmResultSectionCalculation_V3000::CalculateData(
             &AData.ResultSectionData, &AData.CargoSectionData,
             &AData.OperationExpenseSectionData, &AData.PortSectionData);
}

}  // namespace tmToolCalculation
