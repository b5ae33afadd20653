/*
 * Turns the sheet's result figures into display cells and takes edits back. DataSet reads the
 * section and the derived figures from the sheet model on each call, and the view DB supplies the
 * flags for the two entered values. SetDataSet stores those values in the model and refreshes the
 * flags, which the next DataSet call picks up. Neither method tests the sheet model for null, so
 * it must be attached first.
 */
#include "viewmodel/sheet/tmSheetResultHandler.h"

#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetHandlerCells.h"
#include "viewmodel/sheet/tmSheetViewDB.h"

TtmSheetResultHandler::TtmSheetResultHandler(TtmSheetCustomViewModel* ASheetViewModel,
                                             TtmSheetViewDB* ASheetViewDB)
    : TtmViewModelHandler(ASheetViewModel),
      FSheetViewModel(ASheetViewModel),
      FSheetViewDB(ASheetViewDB) {}

TtmrResultViewSet TtmSheetResultHandler::DataSet() const {
  TtmrResultViewSet set;
  set.Init();
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  const bool use = model->Data().IsUse;
  const TtmrResultSectionData r = model->ResultSectionData();
  const TtmrResultPlusData p = model->ResultPlusData();
  // An entered flag makes this condition true even while IsUse is false, so the input does not
  // depend on the sheet being in use. The computed cells below go by IsUse alone.
  tmSetAmountCell(set.HireDay, r.Hire.Daily, FSheetViewDB->ExistHireDay() || use, true);
  tmSetRateCell(set.HireAddComm, r.Hire.Address, FSheetViewDB->ExistHireAddComm() || use, true);
  tmSetAmountCell(set.NetHire, r.Hire.Net, use, false);
  tmSetAmountCell(set.Cbase, r.CBase, use, false);
  tmSetAmountCell(set.TotalRevenue, r.Total.Revenue, use, false);
  tmSetAmountCell(set.OperationExpense, r.Operation.Expense, use, false);
  tmSetAmountCell(set.OperationProfit, r.Operation.Profit, use, false);
  tmSetAmountCell(set.TotalHire, r.Hire.Total, use, false);
  tmSetAmountCell(set.TotalExpense, r.Total.Expense, use, false);
  tmSetAmountCell(set.ProfitLoss, r.Total.Profit, use, false);
  tmSetRateCell(set.ProfitRate, p.General.ProfitRate, use, false);
  tmSetAmountCell(set.DailyRevenue, p.General.Daily.Revenue, use, false);
  tmSetAmountCell(set.DailyExpense, p.General.Daily.Expense, use, false);
  tmSetAmountCell(set.DailyProfitLoss, p.General.Daily.Profit, use, false);
  tmSetAmountCell(set.UnitProfit, p.General.UnitProfit, use, false);
  tmSetRateCell(set.BunkerExpenseRate, p.ExpenseRate.Bunker, use, false);
  tmSetRateCell(set.PortChargeRate, p.ExpenseRate.PortCharge, use, false);
  tmSetRateCell(set.DemDesRate, p.ExpenseRate.LayTimeMoney, use, false);
  tmSetRateCell(set.HireRate, p.ExpenseRate.Hire, use, false);
  tmSetRateCell(set.OthersRate, p.ExpenseRate.Other, use, false);
  return set;
}

void TtmSheetResultHandler::SetDataSet(const TtmrResultViewSet& AValue) {
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  // Works on a copy of the whole section, so the write at the end keeps the figures that are not
  // edited here.
  TtmrResultSectionData r = model->ResultSectionData();
  if (AValue.HireDay.IsChanged) {
    r.Hire.Daily = AValue.HireDay.GetFloat();
    // The number alone cannot tell a cleared cell from an entered 0, so the flag is stored beside
    // it.
    FSheetViewDB->SetExistHireDay(!AValue.HireDay.IsEmpty());
  }
  if (AValue.HireAddComm.IsChanged) {
    r.Hire.Address = AValue.HireAddComm.GetPercent();
    FSheetViewDB->SetExistHireAddComm(!AValue.HireAddComm.IsEmpty());
  }
  model->SetResultSectionData(r);
}
