/*
 * Translates between the expense records in the sheet model and the view sets shown to the user.
 * Reading fills a fresh view set from the record; writing starts from the stored record, applies
 * the changed cells and stores the whole of it. Both handlers share two helpers for the lump sum
 * part.
 */
#include "viewmodel/sheet/speed/tmSheetExpenseLumpSumHandlers.h"

#include "model/tmSheetModel.h"
#include "viewmodel/tmViewModel.h"

namespace {

void ReadLumpSum(const TtmrLumpSum& ALumpSum, TtmrViewSet& AIsLumpSum, TtmrViewSet& AValue) {
  AIsLumpSum.SetBoolean(ALumpSum.IsLumpSum);
  AValue.SetFloat(ALumpSum.Value);
}

// The switch and the amount are independent: typing an amount does not turn the lump sum on.
void WriteLumpSum(const TtmrViewSet& AIsLumpSum, const TtmrViewSet& AValue, TtmrLumpSum& ALumpSum) {
  if (AIsLumpSum.IsChanged) ALumpSum.IsLumpSum = AIsLumpSum.GetBoolean();
  if (AValue.IsChanged) ALumpSum.Value = AValue.GetFloat();
}

}  // namespace

TtmrBrokerageViewSet TtmSheetBrokerageHandler::DataSet() const {
  TtmrBrokerageViewSet set;
  set.Init();
  ReadLumpSum(FViewModel->GetSheetModel()->OperationExpenseSectionBrokerageData().LumpSum,
              set.IsLumpsum, set.Lumpsum);
  return set;
}

void TtmSheetBrokerageHandler::SetDataSet(const TtmrBrokerageViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // Starting from the stored record keeps the fields whose cells were not changed.
  TtmrBrokerageData data = model->OperationExpenseSectionBrokerageData();
  WriteLumpSum(AValue.IsLumpsum, AValue.Lumpsum, data.LumpSum);
  model->SetOperationExpenseSectionBrokerageData(data);
}

TtmrCEVViewSet TtmSheetCevHandler::DataSet() const {
  TtmrCEVViewSet set;
  set.Init();
  const TtmrCEVData data = FViewModel->GetSheetModel()->OperationExpenseSectionCEVData();
  ReadLumpSum(data.LumpSum, set.IsLumpsum, set.Lumpsum);
  set.Calculate.SetFloat(data.Calculate);
  return set;
}

void TtmSheetCevHandler::SetDataSet(const TtmrCEVViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrCEVData data = model->OperationExpenseSectionCEVData();
  WriteLumpSum(AValue.IsLumpsum, AValue.Lumpsum, data.LumpSum);
  // Calculate lies outside the lump sum pair, so it needs its own check for a change.
  if (AValue.Calculate.IsChanged) data.Calculate = AValue.Calculate.GetFloat();
  model->SetOperationExpenseSectionCEVData(data);
}
