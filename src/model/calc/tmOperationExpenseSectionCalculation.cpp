/*
 * Prices the fuel burnt on the rotation and builds the voyage's expense lines. The bunker step
 * copies the rotation's consumption, values it at the entered unit prices and leaves a section
 * total; the operation step reads that total together with the cargo and port totals. Both
 * therefore need the port rotation calculated first, and the operation step needs the bunker step
 * before it. An absent input section gives zero figures instead of a failure. The data versions
 * share one chain and differ in the length of the month used for CEV.
 */
#include "model/calc/tmOperationExpenseSectionCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/calc/tmCalculationFuel.h"
#include "model/tmModelDataType.h"

using tmSystemUtility::SafeDivide;

namespace {

// CEV months: a twelfth of the year up to data version 3100, 30 days from then on.
constexpr double kMonthDays_V3000 = 365.0 / 12.0;
// For a monthly CEV of 3,000 and 45 days, 30-day months give 4,500, while months of 365 / 12 days
// give about 4,438.
constexpr double kMonthDays_V3100 = 30.0;

}  // namespace

bool TtmBunkerExpenseSectionCalculation_V3000::CalculateData(
    TtmrBunkerExpenseSectionData* ABunkerExpenseSection, const TtmrPortSectionData* APortSection,
    const TtmrBunkerPriceSectionData* AFIFOBunkerPriceSection,
    const TtmrBunkerPriceSectionData* AAverageBunkerPriceSection) {
  if (ABunkerExpenseSection == nullptr) return false;
  using namespace tmCalculationFuel;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    TtmrExpense& expense = ABunkerExpenseSection->*BunkerExpenseFuels[fuel];
    // The average and FIFO prices are only recorded beside the entered one; they are set to 0
    // without their costing section, so no figure of an earlier run remains.
    expense.Price.Average = AAverageBunkerPriceSection != nullptr
                                ? (AAverageBunkerPriceSection->Consumption.*PriceSetFuels[fuel]).UnitPrice
                                : 0;
    expense.Price.FIFO = AFIFOBunkerPriceSection != nullptr
                             ? (AFIFOBunkerPriceSection->Consumption.*PriceSetFuels[fuel]).UnitPrice
                             : 0;
    expense.Consumption = APortSection != nullptr
                              ? APortSection->Total.Consumption.*ConsumptionFuels[fuel]
                              : TtmrLocation{};
    // The money follows the unit price the user entered, whatever the costing gives.
    const double price = expense.Price.Price;
    const TtmrLocation& consumption = expense.Consumption;
    TtmrLocation& money = expense.Expense;
    money.Ballast = consumption.Ballast * price;
    money.Laden = consumption.Laden * price;
    money.Sea = consumption.Sea * price;
    money.Idle = consumption.Idle * price;
    money.Work = consumption.Work * price;
    money.Port = consumption.Port * price;
    // Ballast and laden money is not added here, since the sea figure already covers it, and
    // diesel oils carry sea consumption with both parts at 0. For example, 283.5 at sea and 6 in
    // port at a price of 600 give 170,100 + 3,600 = 173,700.
    money.Total = money.Sea + money.Port;
  }
  // The four fuels are named one by one here, so a fuel added to the loop's tables must be added
  // to this sum as well.
  ABunkerExpenseSection->Total =
      ABunkerExpenseSection->FuelOil.Expense.Total + ABunkerExpenseSection->DieselOil.Expense.Total +
      ABunkerExpenseSection->LSFuelOil.Expense.Total +
      ABunkerExpenseSection->LSDieselOil.Expense.Total;
  return true;
}

bool TtmOtherExpenseCalculation_V3000::CalculateData(TtmrOtherExpenseData* AOtherExpenseData) {
  if (AOtherExpenseData == nullptr) return false;
  // Reset before adding, so that repeated runs do not accumulate and an empty list gives 0.
  AOtherExpenseData->Total = 0;
  // Unlike port charges, unnamed items count too.
  for (const TtmrItemData& item : AOtherExpenseData->List) AOtherExpenseData->Total += item.Cost;
  return true;
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculateData(
    TtmrOperationExpenseSectionData* AOperationExpenseSection,
    const TtmrCargoSectionData* ACargoSection,
    const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
    const TtmrPortSectionData* APortSection) {
  // The month length selects the protected five-argument overload, which holds the shared chain.
  return CalculateData(AOperationExpenseSection, ACargoSection, ABunkerExpenseSection,
                       APortSection, kMonthDays_V3000);
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculateData(
    TtmrOperationExpenseSectionData* AOperationExpenseSection,
    const TtmrCargoSectionData* ACargoSection,
    const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
    const TtmrPortSectionData* APortSection, double AMonthDays) {
  if (AOperationExpenseSection == nullptr) return false;
  TtmrOperationExpenseSectionData& data = *AOperationExpenseSection;
  // The four steps each return True and write separate expense lines, so one of them does not
  // depend on another's result.
  return CalculateCargo(data, ACargoSection) && CalculatePort(data, APortSection, AMonthDays) &&
         CalculateBunker(data, ABunkerExpenseSection) && CalculateOther(data);
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculateCargo(
    TtmrOperationExpenseSectionData& AData, const TtmrCargoSectionData* ACargoSection) {
  // Cleared up front so that a voyage without a cargo section shows zeros and not the lines of an
  // earlier run.
  AData.Address = 0;
  AData.Tax = 0;
  AData.Term = 0;
  double brokerage = 0;
  if (ACargoSection != nullptr) {
    const auto& total = ACargoSection->Total;
    // The rates are plain multipliers of the revenue: 0.025 on 1,000,000 gives 25,000. The term,
    // in contrast, is already an amount.
    AData.Address = total.Revenue * total.Address;
    AData.Tax = total.Revenue * total.Tax;
    brokerage = total.Revenue * total.Brokerage;
    AData.Term = total.Term;
  }
  const TtmrLumpSum& lumpSum = AData.BrokerageData.LumpSum;
  // The lump sum replaces the computed brokerage even when there is no cargo section; address and
  // tax have no such override.
  AData.Brokerage = lumpSum.IsLumpSum ? lumpSum.Value : brokerage;
  return true;
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculatePort(
    TtmrOperationExpenseSectionData& AData, const TtmrPortSectionData* APortSection,
    double AMonthDays) {
  AData.LayTimeMoney = 0;
  AData.Charge = 0;
  double cev = 0;
  if (APortSection != nullptr) {
    const auto& total = APortSection->Total;
    // Positive when despatch is paid, negative when demurrage is earned.
    AData.LayTimeMoney = total.Despatch - total.Demurrage;
    AData.Charge = total.Charge;
    // The monthly figure is turned into a daily one and multiplied by the whole duration, sea and
    // port. That duration comes from the finished rotation total, so margin days are charged too.
    cev = SafeDivide(AData.CEVData.Calculate, AMonthDays) * total.Duration.Total.Total;
  }
  const TtmrLumpSum& lumpSum = AData.CEVData.LumpSum;
  AData.CEV = lumpSum.IsLumpSum ? lumpSum.Value : cev;
  return true;
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculateBunker(
    TtmrOperationExpenseSectionData& AData,
    const TtmrBunkerExpenseSectionData* ABunkerExpenseSection) {
  // Takes the total as it stands, so the bunker section must have been calculated from the same
  // rotation beforehand.
  AData.Bunker = ABunkerExpenseSection != nullptr ? ABunkerExpenseSection->Total : 0;
  return true;
}

bool TtmOperationExpenseSectionCalculation_V3000::CalculateOther(
    TtmrOperationExpenseSectionData& AData) {
  AData.Other = 0;
  if (TtmOtherExpenseCalculation_V3000::CalculateData(&AData.OtherExpenseData)) {
    AData.Other = AData.OtherExpenseData.Total;
  }
  // A failed other-expense total leaves the line at 0 and does not stop the chain.
  return true;
}

bool TtmOperationExpenseSectionCalculation_V3100::CalculateData(
    TtmrOperationExpenseSectionData* AOperationExpenseSection,
    const TtmrCargoSectionData* ACargoSection,
    const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
    const TtmrPortSectionData* APortSection) {
  // The base name is needed because this class's own CalculateData hides the inherited overloads.
  return TtmOperationExpenseSectionCalculation_V3000::CalculateData(
      AOperationExpenseSection, ACargoSection, ABunkerExpenseSection, APortSection,
      kMonthDays_V3100);
}
