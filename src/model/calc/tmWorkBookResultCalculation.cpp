/*
 * Builds a workbook's result record by summing its sheets and then deriving rates from the sums.
 * CalculateData clears the record and passes each sheet to AddSheet, which adds amounts and days
 * to the shared record; the divisions follow when the last sheet is in. The result-plus step comes
 * last, so it is handed a record whose sums and rates are already complete.
 */
#include "model/calc/tmWorkBookResultCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/calc/tmResultSectionCalculation.h"
#include "model/tmModelDataType.h"

using tmSystemUtility::SafeDivide;

bool TtmWorkBookResultCalculation_V3000::CalculateData(
    TtmrWorkBookResultData* AData, const std::vector<TtmrSheetData>* ASheetList) {
  if (AData == nullptr) return false;
  *AData = TtmrWorkBookResultData{};
  if (ASheetList != nullptr) {
    for (const TtmrSheetData& sheet : *ASheetList) {
      if (!AddSheet(*AData, sheet)) return false;
    }
  }
  auto& result = AData->Result;
  // Divided once from the sums, not averaged over the sheets: hires of 100 over 10 days and 300
  // over 20 days give 400 / 30 = 13.33, not 12.5, the mean of 10 and 15.
  result.Hire.Net = SafeDivide(result.Hire.Total, result.Duration.Total);
  result.CBase = SafeDivide(result.Operation.Profit, result.Duration.Total);
  return TtmResultPlusCalculation_V3000::CalculateData(AData);
}

bool TtmWorkBookResultCalculation_V3000::AddSheet(TtmrWorkBookResultData& AData,
                                                  const TtmrSheetData& ASheet) {
  if (!ASheet.IsUse) return true;
  auto& result = AData.Result;
  result.Voyage += 1;
  AData.Quantity += ASheet.CargoSectionData.Total.Quantity;
  // Vessel and voyage of the first sheet in use with a vessel name.
  if (AData.MV.isEmpty()) {
    // While no vessel name has been found this runs for each sheet in use, so Voyage can come from
    // a nameless sheet until a named one replaces both.
    AData.MV = ASheet.MV;
    AData.Voyage = ASheet.Voyage;
  }

  // The days are re-added from ballast, laden, idle and work, so a margin's extra sea
  // days are not part of them, its port days are.
  const TtmrPortSectionData& port = ASheet.PortSectionData;
  const TtmrLocation& days = port.Total.Duration.Total;
  TtmrLocation& duration = result.Duration;
  duration.Ballast += days.Ballast;
  duration.Laden += days.Laden;
  duration.Idle += days.Idle;
  duration.Work += days.Work;
  // Set, not added, because the parts are already running sums: with ballast 3, laden 5, idle 1
  // and work 4 so far, Sea is 8, Port 5 and Total 13.
  duration.Sea = duration.Ballast + duration.Laden;
  duration.Port = duration.Idle + duration.Work;
  duration.Total = duration.Sea + duration.Port;
  for (const TtmrPortItemData& item : port.List) {
    if (!item.Port.Name.isEmpty()) result.Port += 1;
  }

  const TtmrOperationExpenseSectionData& expense = ASheet.OperationExpenseSectionData;
  AData.LayTimeMoney += expense.LayTimeMoney;
  AData.Charge += expense.Charge;
  AData.Other += tmResultSectionCalculation::OtherExpense(expense);
  result.Bunker += expense.Bunker;

  const TtmrResultSectionData& sheetResult = ASheet.ResultSectionData;
  result.Hire.Total += sheetResult.Hire.Total;
  result.Operation.Revenue += sheetResult.Operation.Revenue;
  result.Operation.Expense += sheetResult.Operation.Expense;
  result.Operation.Profit += sheetResult.Operation.Profit;
  result.Total.Revenue += sheetResult.Total.Revenue;
  result.Total.Expense += sheetResult.Total.Expense;
  result.Total.Profit += sheetResult.Total.Profit;
  return true;
}
