/*
 * Builds three tables that show how a sheet's result reacts when the freight, the daily hire or
 * the cargo quantity moves in steps. The service turns a version number into a version type, the
 * dispatcher picks a calculation class, and that class runs the freight, hire and quantity tables
 * in this order. Each table works out a base value and gives CalculateItemList a callback that
 * fills one row. V3000 callbacks use formulas on the sheet's totals, while the V3100 freight and
 * quantity callbacks change and recalculate a copy. The sheet is read through const references, so
 * results land in the analysis record alone.
 */
#include "model/tools/tmAnalysisCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tools/tmToolCalculation.h"

using tmSystemUtility::SafeDivide;
using namespace tmToolCalculation;

namespace {

// The sheet a call without sheet computes its rows from.
const TtmrSheetData& ZeroSheet() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the caller.
  static const TtmrSheetData zero;
  return zero;
}

// Operation expense less the commissions charged on revenue.
double FixedOperationExpense(const TtmrSheetData& AData) {
  // The row formulas add commission again from the row's own revenue, so leaving the sheet's
  // amount in here would count it twice.
  return AData.ResultSectionData.Operation.Expense -
         CommissionAmount(AData.OperationExpenseSectionData);
}

// Total expense (hire included) less the commissions charged on revenue.
double FixedTotalExpense(const TtmrSheetData& AData) {
  return AData.ResultSectionData.Total.Expense -
         CommissionAmount(AData.OperationExpenseSectionData);
}

// Takes the row's figures from a recalculated sheet copy.
void SetRowFromSheet(const TtmrSheetData& ACopy, TtmrAnalysisItemData& ARow) {
  const auto& cargo = ACopy.CargoSectionData.Total;
  const auto& result = ACopy.ResultSectionData;
  ARow.Freight = cargo.Freight;
  ARow.Quantity = cargo.Quantity;
  ARow.Revenue = cargo.Revenue;
  ARow.Hire = result.Hire;
  ARow.CBase = result.CBase;
  // This is the operation expense, which leaves the hire out as the V3000 rows do, while the
  // profit below is the total one, after hire.
  ARow.Expense = result.Operation.Expense;
  ARow.Profit = result.Total.Profit;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Data utility

TtmrAnalysisData TtmAnalysisDataUtility::NewData(int AItemCount) {
  TtmrAnalysisData data;
  data.FreightList = NewItemList(AItemCount);
  data.HireList = NewItemList(AItemCount);
  data.QuantityList = NewItemList(AItemCount);
  return data;
}

std::vector<TtmrAnalysisItemData> TtmAnalysisDataUtility::NewItemList(int AItemCount) {
  // A negative count becomes zero before the cast, because std::size_t would turn it into a huge
  // length.
  return std::vector<TtmrAnalysisItemData>(std::size_t(AItemCount > 0 ? AItemCount : 0));
}

// ---------------------------------------------------------------------------------
// V3000

bool TtmAnalysisCalculation_V3000::CalculateData(const TtmrSheetData* AData,
                                                 TtmrAnalysisData* AAnalysisData) {
  if (AAnalysisData == nullptr) return false;
  const TtmrSheetData& sheet = AData ? *AData : ZeroSheet();
  // The null test stands last because && runs left to right: the tables are first filled from the
  // zero sheet and only then does the call report false.
  return CalculateFreight(sheet, *AAnalysisData) && CalculateHire(sheet, *AAnalysisData) &&
         CalculateQuantity(sheet, *AAnalysisData) && AData != nullptr;
}

// Works outward from the middle, index count / 2. With five rows, base 10 and interval 1 the rows
// hold 8, 9, 10, 11, 12; with four rows the middle is still index 2, so two rows lie below it and
// one above.
bool TtmAnalysisCalculation_V3000::CalculateItemList(std::vector<TtmrAnalysisItemData>& AItemList,
                                                     double ABase, double AInterval,
                                                     const TRowStep& ARowStep) {
  if (AItemList.empty()) return true;
  const int count = int(AItemList.size());
  const int middle = count / 2;
  AItemList[std::size_t(middle)] = {};
  // A failing middle row returns at once, and the other rows keep whatever they held before the
  // call.
  if (!ARowStep(ABase, true, AItemList[std::size_t(middle)])) return false;
  bool result = true;
  double value = ABase;
  for (int i = middle - 1; i >= 0; --i) {
    value -= AInterval;
    AItemList[std::size_t(i)] = {};
    // A failure ends only the downward walk. The upward walk still runs, and result carries the
    // failure to the return.
    if (!ARowStep(value, false, AItemList[std::size_t(i)])) {
      result = false;
      break;
    }
  }
  // The downward walk has left value at its lowest step, so it must go back to the base before
  // stepping up.
  value = ABase;
  for (int i = middle + 1; i < count; ++i) {
    value += AInterval;
    AItemList[std::size_t(i)] = {};
    if (!ARowStep(value, false, AItemList[std::size_t(i)])) {
      result = false;
      break;
    }
  }
  return result;
}

bool TtmAnalysisCalculation_V3000::CalculateRowResult(const TtmrSheetData& AData,
                                                      TtmrAnalysisItemData& ARow) {
  // Moving the freight or the quantity does not touch the hire, so the sheet's own block is taken
  // over whole.
  ARow.Hire = AData.ResultSectionData.Hire;
  // Expense has to be set before CBase and Profit, which both read it. With revenue 100,000, rate
  // 0.1, fixed expense 30,000, hire 60,000 and 10 days, the expense is 40,000, CBase 6,000 and the
  // profit 0.
  ARow.Expense = ARow.Revenue * SheetCommissionRate(AData) + FixedOperationExpense(AData);
  ARow.CBase = SafeDivide(ARow.Revenue - ARow.Expense, Days(AData));
  ARow.Profit = ARow.Revenue - ARow.Expense - ARow.Hire.Total;
  return true;
}

bool TtmAnalysisCalculation_V3000::CalculateFreight(const TtmrSheetData& AData,
                                                    TtmrAnalysisData& AAnalysisData) {
  const auto& cargo = AData.CargoSectionData.Total;
  double base = cargo.Freight;
  if (AAnalysisData.BreakEven.IsFreight) {
    // Solves revenue x (1 - rate) = hire + fixed expense for the freight. Hire 60,000, fixed
    // expense 30,000, rate 0.1 and quantity 10,000 give 90,000 / 9,000 = 10, and a row at that
    // freight has a profit of 0.
    base = SafeDivide(AData.ResultSectionData.Hire.Total + FixedOperationExpense(AData),
                      (1 - SheetCommissionRate(AData)) * cargo.Quantity);
  }
  return CalculateItemList(AAnalysisData.FreightList, base, AAnalysisData.Interval.Freight,
                           [&](double AValue, bool, TtmrAnalysisItemData& ARow) {
                             ARow.Freight = AValue;
                             ARow.Quantity = cargo.Quantity;
                             ARow.Revenue = ARow.Quantity * ARow.Freight;
                             return CalculateRowResult(AData, ARow);
                           });
}

bool TtmAnalysisCalculation_V3000::CalculateQuantity(const TtmrSheetData& AData,
                                                     TtmrAnalysisData& AAnalysisData) {
  const auto& cargo = AData.CargoSectionData.Total;
  double base = cargo.Quantity;
  if (AAnalysisData.BreakEven.IsQuantity) {
    // The same equation as for the freight, solved for the quantity, so the sheet's freight takes
    // the quantity's place in the divisor.
    base = SafeDivide(AData.ResultSectionData.Hire.Total + FixedOperationExpense(AData),
                      (1 - SheetCommissionRate(AData)) * cargo.Freight);
  }
  return CalculateItemList(AAnalysisData.QuantityList, base, AAnalysisData.Interval.Quantity,
                           [&](double AValue, bool, TtmrAnalysisItemData& ARow) {
                             ARow.Quantity = AValue;
                             ARow.Freight = cargo.Freight;
                             ARow.Revenue = ARow.Quantity * ARow.Freight;
                             return CalculateRowResult(AData, ARow);
                           });
}

bool TtmAnalysisCalculation_V3000::CalculateHire(const TtmrSheetData& AData,
                                                 TtmrAnalysisData& AAnalysisData) {
  const auto& result = AData.ResultSectionData;
  const double days = Days(AData);
  TtmrHire base = result.Hire;
  if (AAnalysisData.BreakEven.IsHire) {
    // The hire that takes the whole operation profit.
    base.Address = result.Hire.Address;
    // Worked backwards from total to net to daily. An operation profit of 95,000 over 10 days with
    // an address share of 0.05 gives a net of 9,500 and a daily hire of 10,000.
    base.Total = result.Operation.Profit;
    base.Net = SafeDivide(result.Operation.Profit, days);
    base.Daily = SafeDivide(base.Net, 1 - base.Address);
  }
  const auto& cargo = AData.CargoSectionData.Total;
  return CalculateItemList(
      AAnalysisData.HireList, base.Daily, AAnalysisData.Interval.Hire,
      [&](double AValue, bool AIsMiddle, TtmrAnalysisItemData& ARow) {
        if (AIsMiddle) {
          // The middle row takes the whole base block, so its Net and Total are the sheet's or the
          // break-even figures themselves and not values derived again from Daily.
          ARow.Hire = base;
        } else {
          ARow.Hire.Daily = AValue;
          ARow.Hire.Address = base.Address;
          // The forward direction of the break-even steps above. At a daily hire of 10,500,
          // address 0.05 and 10 days, the net is 9,975 and the total 99,750.
          ARow.Hire.Net = (1 - ARow.Hire.Address) * ARow.Hire.Daily;
          ARow.Hire.Total = ARow.Hire.Net * days;
        }
        ARow.Freight = cargo.Freight;
        ARow.Quantity = cargo.Quantity;
        ARow.Revenue = cargo.Revenue;
        // CBase and Expense are figures before hire, so they stay the same in every row and only
        // the hire block and the profit move.
        ARow.CBase = result.CBase;
        ARow.Expense = result.Operation.Expense;
        ARow.Profit = result.Operation.Profit - ARow.Hire.Total;
        return true;
      });
}

// ---------------------------------------------------------------------------------
// V3100

bool TtmAnalysisCalculation_V3100::CalculateData(const TtmrSheetData* AData,
                                                 TtmrAnalysisData* AAnalysisData) {
  if (AAnalysisData == nullptr) return false;
  // The body repeats the V3000 one because static methods are bound by class at compile time: the
  // inherited CalculateData would call the V3000 freight and quantity tables. CalculateHire is not
  // redeclared here, so its name finds the V3000 method.
  const TtmrSheetData& sheet = AData ? *AData : ZeroSheet();
  return CalculateFreight(sheet, *AAnalysisData) && CalculateHire(sheet, *AAnalysisData) &&
         CalculateQuantity(sheet, *AAnalysisData) && AData != nullptr;
}

bool TtmAnalysisCalculation_V3100::CalculateCopyRow(
    const TtmrSheetData& AData, const std::function<void(TtmrSheetData&)>& AChange,
    TtmrAnalysisItemData& ARow) {
  // Each row starts from a fresh copy of the caller's sheet, so changes made for one row never add
  // up in the next.
  TtmrSheetData copy = AData;
  AChange(copy);
  // On failure the row is not written and stays zeroed, as CalculateItemList left it.
  if (!RecalculateCopy(copy)) return false;
  SetRowFromSheet(copy, ARow);
  return true;
}

bool TtmAnalysisCalculation_V3100::CalculateFreight(const TtmrSheetData& AData,
                                                    TtmrAnalysisData& AAnalysisData) {
  const auto& cargoList = AData.CargoSectionData.List;
  const auto& operationExpense = AData.OperationExpenseSectionData;
  const double totalQuantity = AData.CargoSectionData.Total.Quantity;
  // Each cargo's freight as a multiple of the first cargo's.
  std::vector<double> ratios(cargoList.size(), 0.0);
  double weighted = 0;     // W = sum r_i x Q_i
  double netWeighted = 0;  // sum r_i x (1 - rate_i) x Q_i
  for (std::size_t i = 0; i < cargoList.size(); ++i) {
    // An empty cargo list skips the loop, so front() is only reached when a first cargo exists.
    ratios[i] = SafeDivide(cargoList[i].Freight, cargoList.front().Freight);
    weighted += ratios[i] * cargoList[i].Quantity.Value;
    netWeighted += ratios[i] * (1 - ItemCommissionRate(cargoList[i], operationExpense)) *
                   cargoList[i].Quantity.Value;
  }
  double base = AData.CargoSectionData.Total.Freight;
  if (AAnalysisData.BreakEven.IsFreight) {
    // The first cargo's break-even freight is fixed expense / netWeighted, and weighted /
    // totalQuantity turns it into the average. Freights 10 and 20, quantities 1,000 and 500, rate
    // 0.1 and fixed expense 27,000 give weighted 2,000 and netWeighted 1,800, so the first freight
    // is 15 and the base 20.
    base = SafeDivide(weighted * FixedTotalExpense(AData), totalQuantity * netWeighted);
  }
  return CalculateItemList(
      AAnalysisData.FreightList, base, AAnalysisData.Interval.Freight,
      [&](double AValue, bool, TtmrAnalysisItemData& ARow) {
        // The first cargo's freight that makes the average freight AValue while the
        // freights keep their proportions.
        const double firstFreight = SafeDivide(AValue * totalQuantity, weighted);
        return CalculateCopyRow(
            AData,
            [&](TtmrSheetData& ACopy) {
              auto& list = ACopy.CargoSectionData.List;
              for (std::size_t i = 0; i < list.size(); ++i) {
                // Scaling by the stored ratios keeps the proportions: with ratios 1 and 2 and a
                // first freight of 15, the cargoes get 15 and 30.
                list[i].Freight = ratios[i] * firstFreight;
                list[i].Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
              }
            },
            ARow);
      });
}

bool TtmAnalysisCalculation_V3100::CalculateQuantity(const TtmrSheetData& AData,
                                                     TtmrAnalysisData& AAnalysisData) {
  const auto& cargoList = AData.CargoSectionData.List;
  const auto& operationExpense = AData.OperationExpenseSectionData;
  // Each cargo's quantity as a multiple of the first cargo's.
  std::vector<double> ratios(cargoList.size(), 0.0);
  double ratioSum = 0;   // S
  double netMargin = 0;  // sum s_i x ((1 - rate_i) x F_i - t_i)
  double quantityTerm = 0;  // L: liner terms that follow the quantity
  for (std::size_t i = 0; i < cargoList.size(); ++i) {
    const TtmrCargoItemData& item = cargoList[i];
    ratios[i] = SafeDivide(item.Quantity.Value, cargoList.front().Quantity.Value);
    ratioSum += ratios[i];
    double termRate = 0;
    // A lump sum does not grow with the quantity, so it stays in the fixed expense. Other terms
    // enter the margin as a rate per unit and are gathered in quantityTerm.
    if (!item.LinerTermData.LumpSum.IsLumpSum) {
      termRate = item.LinerTermData.Loading.Rate + item.LinerTermData.Discharging.Rate;
      quantityTerm += item.LinerTerm;
    }
    netMargin +=
        ratios[i] * ((1 - ItemCommissionRate(item, operationExpense)) * item.Freight - termRate);
  }
  double base = AData.CargoSectionData.Total.Quantity;
  if (AAnalysisData.BreakEven.IsQuantity) {
    // Liner terms already counted in netMargin must leave the fixed expense, or they would be
    // charged twice. With ratioSum 1.5, fixed expense 35,000, quantityTerm 1,000 and netMargin 17,
    // the base is 1.5 x 34,000 / 17 = 3,000.
    base = SafeDivide(ratioSum * (FixedTotalExpense(AData) - quantityTerm), netMargin);
  }
  return CalculateItemList(
      AAnalysisData.QuantityList, base, AAnalysisData.Interval.Quantity,
      [&](double AValue, bool, TtmrAnalysisItemData& ARow) {
        // AValue is the quantity of all cargoes together. With ratios 1 and 0.5, a value of 3,000
        // gives the first cargo 2,000 and the second 1,000.
        const double firstQuantity = SafeDivide(AValue, ratioSum);
        return CalculateCopyRow(
            AData,
            [&](TtmrSheetData& ACopy) {
              auto& list = ACopy.CargoSectionData.List;
              for (std::size_t i = 0; i < list.size(); ++i) {
                list[i].Quantity.Value = ratios[i] * firstQuantity;
                list[i].Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
              }
            },
            ARow);
      });
}

// ---------------------------------------------------------------------------------
// Dispatcher and service

bool TtmAnalysisCalculation::CalculateData(const TtmrSheetData* AData,
                                           TtmrAnalysisData* AAnalysisData,
                                           TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmAnalysisCalculation_V3000::CalculateData(AData, AAnalysisData);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmAnalysisCalculation_V3100::CalculateData(AData, AAnalysisData);
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  // Reached without running a calculation, so the analysis record is untouched, unlike the false
  // for a missing sheet, which comes after the rows were filled.
  return false;
}

bool TtmAnalysisService::CalculateData(const TtmrSheetData* AData,
                                       TtmrAnalysisData* AAnalysisData, int AVersion) const {
  return TtmAnalysisCalculation::CalculateData(AData, AAnalysisData,
                                               tmVersionMap::GetServiceVersionType(AVersion));
}
