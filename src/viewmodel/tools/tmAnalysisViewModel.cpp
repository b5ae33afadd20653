/*
 * Carries the analysis record and its table rows between the tool model and the view's cells, and
 * seeds both when the freight table is empty. Reads run inside ReadBracket and edits inside
 * WriteBracket; an edit changes a copy of the record and hands it back whole through
 * SetAnalysisData. The activated flag lives on the sheet model, reached through the sheet view
 * model, while the rows and steps live on the analysis model. DoActivate uses the analysis model
 * without a null test, so it must be attached first.
 */
#include "viewmodel/tools/tmAnalysisViewModel.h"

#include "model/tmSheetModel.h"
#include "model/tools/tmAnalysisModel.h"
#include "ui/viewitems/tools/tmAnalysisViewType.h"

namespace {

// Gives null when either the sheet view model or its model is absent. The activator then reads as
// not activated, and setting the flag does nothing.
TtmSheetModel* SheetModelOf(const TtmAnalysisCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

}  // namespace

TtmAnalysisActivator::TtmAnalysisActivator(TtmAnalysisUpdater* AUpdater,
                                           TtmAnalysisCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

bool TtmAnalysisActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveAnalysis();
}

void TtmAnalysisActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveAnalysis(Value);
}

bool TtmAnalysisActivator::DoActivate() {
  TtmAnalysisModel* model = FViewModel->GetAnalysisModel();
  // The freight table stands for all three, because the loop below fills them together. Once it
  // has rows, the user's steps and break-even choices are left alone.
  if (model->GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight) != 0) return true;
  for (int i = 0; i < kInitialRowCount; ++i) {
    for (TtmeAnalysisType type : {TtmeAnalysisType::tmeAtFreight, TtmeAnalysisType::tmeAtHire,
                                  TtmeAnalysisType::tmeAtQuantity}) {
      // A refused row ends the activation with false before the steps are written.
      if (!model->AddAnalysisItemData(type)) return false;
    }
  }
  // Fetched after the rows are added, so the copy written back below starts from the record as it
  // stands then.
  TtmrAnalysisData data = model->AnalysisData();
  data.Interval.Freight = 0.25;
  data.Interval.Hire = 50;
  data.Interval.Quantity = 100;
  data.BreakEven = {};
  model->SetAnalysisData(data);
  return true;
}

TtmAnalysisViewModel::TtmAnalysisViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmAnalysisViewModel"), QStringLiteral("Analysis")) {
  auto* viewDB = new TtmAnalysisViewDB(this);
  // The lambda reads FModel at each call. It is still null during construction and is set later by
  // SetAnalysisModel.
  auto* updater = new TtmAnalysisUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmAnalysisActivator(updater, this));
}

bool TtmAnalysisViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("AnalysisModel is not attached."),
                                     FSheetViewModel);
}

int TtmAnalysisViewModel::GetAnalysisItemCount(TtmeAnalysisType AType) {
  int count = -1;
  ReadBracket([&] { count = FModel->GetAnalysisItemListCount(AType); });
  return count;
}

void TtmAnalysisViewModel::GetAnalysisItem(TtmeAnalysisType AType, int AIndex,
                                           TtmrAnalysisViewItem& AItem) {
  // Done before the bracket, so an index out of range yields freshly initialised cells and not the
  // previous row's figures.
  AItem.Init();
  ReadBracket([&] {
    if (AIndex < 0 || AIndex >= FModel->GetAnalysisItemListCount(AType)) return;
    const TtmrAnalysisItemData row = FModel->GetAnalysisItemData(AIndex, AType);
    AItem.Freight.SetFloat(row.Freight);
    AItem.Quantity.SetFloat(row.Quantity);
    AItem.Revenue.SetFloat(row.Revenue);
    AItem.DailyHire.SetFloat(row.Hire.Daily);
    AItem.TotalHire.SetFloat(row.Hire.Total);
    AItem.CBase.SetFloat(row.CBase);
    AItem.OperationExpense.SetFloat(row.Expense);
    AItem.ProfitLoss.SetFloat(row.Profit);
  });
}

void TtmAnalysisViewModel::GetDataSet(TtmrAnalysisViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] {
    const TtmrAnalysisData data = FModel->AnalysisData();
    AValue.Step(TtmeAnalysisType::tmeAtFreight).SetFloat(data.Interval.Freight);
    AValue.Step(TtmeAnalysisType::tmeAtHire).SetFloat(data.Interval.Hire);
    AValue.Step(TtmeAnalysisType::tmeAtQuantity).SetFloat(data.Interval.Quantity);
    AValue.IsFreightBreakEvenPoint = data.BreakEven.IsFreight;
    AValue.IsHireBreakEvenPoint = data.BreakEven.IsHire;
    AValue.IsQuantityBreakEvenPoint = data.BreakEven.IsQuantity;
  });
}

void TtmAnalysisViewModel::SetDataSet(const TtmrAnalysisViewSet& AValue) {
  WriteBracket([&] {
    // Starting from the current record keeps the steps whose cells are unchanged: with 0.25, 50
    // and 100 stored, a hire cell changed to 75 gives 0.25, 75 and 100.
    TtmrAnalysisData data = FModel->AnalysisData();
    const TtmrViewSet& freight = AValue.Step(TtmeAnalysisType::tmeAtFreight);
    const TtmrViewSet& hire = AValue.Step(TtmeAnalysisType::tmeAtHire);
    const TtmrViewSet& quantity = AValue.Step(TtmeAnalysisType::tmeAtQuantity);
    if (freight.IsChanged) data.Interval.Freight = freight.GetFloat();
    if (hire.IsChanged) data.Interval.Hire = hire.GetFloat();
    if (quantity.IsChanged) data.Interval.Quantity = quantity.GetFloat();
    // The break-even choices are plain Booleans of the set: always taken.
    data.BreakEven.IsFreight = AValue.IsFreightBreakEvenPoint;
    // A caller that edits only a step must still pass the current break-even flags, since these
    // overwrite the record regardless.
    data.BreakEven.IsHire = AValue.IsHireBreakEvenPoint;
    data.BreakEven.IsQuantity = AValue.IsQuantityBreakEvenPoint;
    FModel->SetAnalysisData(data);
    return true;
  });
}
