/*
 * Solves for freight by running the C/Base formula backwards. The service maps the data version,
 * the dispatcher refuses the default one, and the V3000 class sums net quantity, divides the
 * needed revenue by it and writes the rate into the cargo list. Expenses and commissions are read
 * as the sheet holds them, so they must be current before the call.
 */
#include "model/tools/tmCBaseSimulatorCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tools/tmToolCalculation.h"

using tmSystemUtility::IsSameValue;
using tmSystemUtility::SafeDivide;
using namespace tmToolCalculation;

bool TtmCBaseSimulatorCalculation_V3000::CalculateData(TtmrSheetData* AData,
                                                       TtmrCBaseSimulatorData* ASimulatorData) {
  if (ASimulatorData == nullptr) return false;
  ASimulatorData->Freight = 0;
  if (AData == nullptr) return false;

  const auto& operationExpense = AData->OperationExpenseSectionData;
  auto& cargoList = AData->CargoSectionData.List;
  // Net quantity: the quantity that earns freight after the commissions on revenue.
  double netQuantity = 0;
  for (const TtmrCargoItemData& item : cargoList) {
    netQuantity += (1 - ItemCommissionRate(item, operationExpense)) * item.Quantity.Value;
  }
  // Commissions leave the expense because netQuantity already carries them. C/Base 10000 over 20
  // days, expense 300000 with 25000 commission, and 50000 units at 5% give 475000 / 47500 = 10.
  ASimulatorData->Freight =
      SafeDivide(ASimulatorData->CBase * Days(*AData) +
                     AData->ResultSectionData.Operation.Expense -
                     CommissionAmount(operationExpense),
                 netQuantity);

  for (TtmrCargoItemData& item : cargoList) {
    item.Freight = 0;
    if (!IsSameValue(item.Quantity.Value, 0)) item.Freight = ASimulatorData->Freight;
    item.Revenue = item.Quantity.Value * item.Freight;
  }
  return true;
}

bool TtmCBaseSimulatorCalculation::CalculateData(TtmrSheetData* AData,
                                                 TtmrCBaseSimulatorData* ASimulatorData,
                                                 TtmeServiceVersionType AVersion) {
  // Refused before the record is touched, so Freight keeps its earlier value here.
  if (AVersion == TtmeServiceVersionType::tmeSvtDefaultVersion) return false;
  return TtmCBaseSimulatorCalculation_V3000::CalculateData(AData, ASimulatorData);
}

bool TtmCBaseSimulatorService::CalculateData(TtmrSheetData* AData,
                                             TtmrCBaseSimulatorData* ASimulatorData,
                                             int AVersion) const {
  return TtmCBaseSimulatorCalculation::CalculateData(
      AData, ASimulatorData, tmVersionMap::GetServiceVersionType(AVersion));
}
