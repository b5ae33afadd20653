/*
 * Turns the sums of the cargo, expense and port sections into the voyage's money result, then into
 * ratios of that result. The first calculation runs hire, operation, total and daily figures in
 * that order, each step reading what earlier ones stored in the same result section. The second
 * works on a separate result record, which NewSheetResultData fills from a sheet's sections before
 * CalculateData derives its Plus figures. The section totals read here must therefore be up to
 * date beforehand.
 */
#include "model/calc/tmResultSectionCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmModelDataType.h"

using tmSystemUtility::SafeDivide;

// Both the operation expense and the record's Other group use this sum, so an expense line added
// here reaches both alike.
double tmResultSectionCalculation::OtherExpense(const TtmrOperationExpenseSectionData& AData) {
  return AData.Address + AData.Brokerage + AData.Tax + AData.Term + AData.CEV + AData.ILOHC +
         AData.Ballast + AData.Service + AData.Other;
}

bool TtmResultSectionCalculation_V3000::CalculateData(
    TtmrResultSectionData* AResultSection, const TtmrCargoSectionData* ACargoSection,
    const TtmrOperationExpenseSectionData* AOperationExpenseSection,
    const TtmrPortSectionData* APortSection) {
  if (AResultSection == nullptr) return false;
  TtmrResultSectionData& data = *AResultSection;
  const double days = APortSection != nullptr ? APortSection->Total.Duration.Total.Total : 0;
  // The order matters: the total needs Hire.Total and the operation figures, and the daily figures
  // need the total.
  const bool result = CalculateHire(data, days) &&
                      CalculateOperation(data, ACargoSection, AOperationExpenseSection) &&
                      CalculateTotal(data) && CalculateDaily(data, days);
  // The time-charter equivalent: operation profit per voyage day.
  data.CBase = SafeDivide(data.Operation.Profit, days);
  return result;
}

bool TtmResultSectionCalculation_V3000::CalculateHire(TtmrResultSectionData& AData,
                                                      double ADays) {
  // Address is a fraction, not a percentage: 0.05 on a Daily of 10000 gives a Net of 9500, and 20
  // days make a Total of 190000.
  AData.Hire.Net = (1 - AData.Hire.Address) * AData.Hire.Daily;
  AData.Hire.Total = ADays * AData.Hire.Net;
  return true;
}

bool TtmResultSectionCalculation_V3000::CalculateOperation(
    TtmrResultSectionData& AData, const TtmrCargoSectionData* ACargoSection,
    const TtmrOperationExpenseSectionData* AOperationExpenseSection) {
  AData.Operation.Revenue = ACargoSection != nullptr ? ACargoSection->Total.Revenue : 0;
  double expense = 0;
  if (AOperationExpenseSection != nullptr) {
    const TtmrOperationExpenseSectionData& lines = *AOperationExpenseSection;
    expense = lines.LayTimeMoney + lines.Charge + lines.Bunker +
              tmResultSectionCalculation::OtherExpense(lines);
  }
  AData.Operation.Expense = expense;
  AData.Operation.Profit = AData.Operation.Revenue - AData.Operation.Expense;
  return true;
}

bool TtmResultSectionCalculation_V3000::CalculateTotal(TtmrResultSectionData& AData) {
  AData.Total.Revenue = AData.Operation.Revenue;
  // Hire enters only here, so CBase, taken from the operation profit, stays before hire. With an
  // operation profit of 300000, hire of 190000 and 20 days, CBase is 15000 while Daily.Profit is
  // 5500.
  AData.Total.Expense = AData.Operation.Expense + AData.Hire.Total;
  AData.Total.Profit = AData.Total.Revenue - AData.Total.Expense;
  return true;
}

bool TtmResultSectionCalculation_V3000::CalculateDaily(TtmrResultSectionData& AData,
                                                       double ADays) {
  AData.Daily.Revenue = SafeDivide(AData.Total.Revenue, ADays);
  AData.Daily.Expense = SafeDivide(AData.Total.Expense, ADays);
  AData.Daily.Profit = SafeDivide(AData.Total.Profit, ADays);
  return true;
}

bool TtmResultPlusCalculation_V3000::CalculateData(TtmrWorkBookResultData* AData) {
  if (AData == nullptr) return false;
  const auto& result = AData->Result;
  const double days = result.Duration.Total;
  const double expense = result.Total.Expense;
  auto& general = AData->Plus.General;
  general.ProfitRate = SafeDivide(result.Total.Profit, result.Total.Revenue);
  general.UnitProfit = SafeDivide(result.Total.Profit, AData->Quantity);
  general.Daily.Revenue = SafeDivide(result.Total.Revenue, days);
  general.Daily.Expense = SafeDivide(expense, days);
  general.Daily.Profit = SafeDivide(result.Total.Profit, days);
  // The five groups are the parts that make up Total.Expense, so for a record taken from one
  // consistently calculated sheet the shares add up to 1, apart from rounding, when the expense is
  // not zero.
  auto& rate = AData->Plus.ExpenseRate;
  rate.Bunker = SafeDivide(result.Bunker, expense);
  rate.PortCharge = SafeDivide(AData->Charge, expense);
  rate.LayTimeMoney = SafeDivide(AData->LayTimeMoney, expense);
  rate.Hire = SafeDivide(result.Hire.Total, expense);
  rate.Other = SafeDivide(AData->Other, expense);
  return true;
}

// Plus is not filled here; CalculateData has to run on the returned record. Fields of an absent
// section keep the record's initial values.
TtmrWorkBookResultData TtmResultPlusCalculation_V3000::NewSheetResultData(
    const TtmrCargoSectionData* ACargoSection, const TtmrPortSectionData* APortSection,
    const TtmrOperationExpenseSectionData* AOperationExpenseSection,
    const TtmrResultSectionData* AResultSection) {
  TtmrWorkBookResultData data;
  if (ACargoSection != nullptr) data.Quantity = ACargoSection->Total.Quantity;
  if (APortSection != nullptr) data.Result.Duration = APortSection->Total.Duration.Total;
  if (AOperationExpenseSection != nullptr) {
    data.LayTimeMoney = AOperationExpenseSection->LayTimeMoney;
    data.Charge = AOperationExpenseSection->Charge;
    data.Result.Bunker = AOperationExpenseSection->Bunker;
    data.Other = tmResultSectionCalculation::OtherExpense(*AOperationExpenseSection);
  }
  if (AResultSection != nullptr) {
    // Hire and Total are copied, not recalculated, so the result section must be calculated first.
    data.Result.Hire = AResultSection->Hire;
    data.Result.Total = AResultSection->Total;
  }
  return data;
}
