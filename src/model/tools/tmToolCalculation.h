#pragma once

// Figures that the estimation analysis and the simulators read from a sheet in the
// same way, and the short recalculation they run on their private sheet copies
// (cargo, operation expense, result: the port and bunker sections stay as they are).

struct TtmrCargoItemData;
struct TtmrOperationExpenseSectionData;
struct TtmrSheetData;

namespace tmToolCalculation {

// Voyage days: the port section's total duration.
double Days(const TtmrSheetData& AData);

// True when brokerage is charged on revenue, that is the operation-expense brokerage
// is not a lump sum.
bool IsBrokerageOnRevenue(const TtmrOperationExpenseSectionData& AData);

// The commissions and tax charged on revenue as money: Address + Tax, plus Brokerage
// unless the brokerage is a lump sum.
double CommissionAmount(const TtmrOperationExpenseSectionData& AData);

// The same as a rate of the cargo total: total Address + Tax, plus total Brokerage
// unless the brokerage is a lump sum.
double SheetCommissionRate(const TtmrSheetData& AData);

// The rate of one cargo: its Address + Tax, plus its Brokerage unless the brokerage
// is a lump sum.
double ItemCommissionRate(const TtmrCargoItemData& AItem,
                          const TtmrOperationExpenseSectionData& AOperationExpense);

// Cargo section, operation expense (the V3100 class) and result, stopping at the first
// failure.
bool RecalculateCopy(TtmrSheetData& AData);

}  // namespace tmToolCalculation
