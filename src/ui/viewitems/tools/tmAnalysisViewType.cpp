/*
 * Clears an analyzer result row to null values and resets the step set with its break-even flags
 * off.
 */
#include "ui/viewitems/tools/tmAnalysisViewType.h"

void TtmrAnalysisViewItem::Init() {
  for (TtmViewData* value : {&Freight, &Quantity, &Revenue, &DailyHire, &TotalHire, &CBase,
                             &OperationExpense, &ProfitLoss}) {
    value->SetNull();
  }
}

void TtmrAnalysisViewSet::Init() {
  IsFreightBreakEvenPoint = false;
  IsHireBreakEvenPoint = false;
  IsQuantityBreakEvenPoint = false;
  // Cell 0 is reset along with the three steps.
  for (TtmrViewSet& cell : Interval) cell.Init();
}
