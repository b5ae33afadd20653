#include "sheetview/statistics/tmBunkerExpensePresenter.h"

#include "sheetview/tmSectionPresenter.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <array>
#include <utility>

namespace {

// The unit-price cells with their registry value names, in saving order.
std::array<std::pair<TtmrViewSet*, const char*>, 4> UnitPrices(TtmrBunkerExpenseViewSet& ASet) {
  return {{{&ASet.FoUnitPrice.UnitPrice, "FOUnitPriceValue"},
           {&ASet.LsfoUnitPrice.UnitPrice, "LSFOUnitPriceValue"},
           {&ASet.DoUnitPrice.UnitPrice, "DOUnitPriceValue"},
           {&ASet.LsdoUnitPrice.UnitPrice, "LSDOUnitPriceValue"}}};
}

}  // namespace

void TtmBunkerExpensePresenter::UpdateView() {
  TtmApplyWorkbookFormats(FView, FSheetViewModel);
  FView->SetDataSet(FSheetViewModel->GetBunkerExpenseDataSet());
  FView->Refresh();
}

void TtmBunkerExpensePresenter::ChangeDataSet(const TtmrBunkerExpenseViewSet& ASet) {
  TtmChangeAfterUndoPoint(FSheetViewModel, [&] { FSheetViewModel->SetBunkerExpenseDataSet(ASet); });
  SaveRecentBunkerPrice(ASet);
}

bool TtmBunkerExpensePresenter::SaveRecentBunkerPrice(const TtmrBunkerExpenseViewSet& ASet) {
  if (!Registry || !Registry->Open()) return false;
  TtmrBunkerExpenseViewSet set = ASet;
  bool result = true;
  for (const auto& [cell, name] : UnitPrices(set)) {
    if (!cell->IsChanged) continue;
    // An emptied price is remembered as 0.
    if (!Registry->SaveFloat(QString::fromLatin1(name), cell->IsEmpty() ? 0.0 : cell->GetFloat())) {
      result = false;
      break;
    }
  }
  Registry->Close();
  return result;
}

bool TtmBunkerExpensePresenter::LoadRecentBunkerPrice() {
  if (!Registry || !Registry->Open()) return false;
  TtmrBunkerExpenseViewSet set;
  set.Init();
  bool isAny = false;
  for (const auto& [cell, name] : UnitPrices(set)) {
    const double price = Registry->EnsureFloat(QString::fromLatin1(name), 0);
    // 0 is what the registry holds when no price was remembered: that grade
    // gets no price, and the sheet's own price (and its flag) stays.
    if (price == 0) continue;
    cell->SetFloat(price);
    cell->IsChanged = true;
    isAny = true;
  }
  if (isAny) {
    // Like every change handed to the sheet, the load gets its own undo point.
    FSheetViewModel->PushUndoPoint(QString());
    FSheetViewModel->SetBunkerExpenseDataSet(set);
  }
  Registry->Close();
  return true;
}

void TtmBunkerExpensePresenter::GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) {
  FSheetViewModel->GetMissingLsUnitPrices(AIsMissingLsfo, AIsMissingLsdo);
}

void TtmBunkerExpensePresenter::FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo) {
  FSheetViewModel->FillLsUnitPrices(AIsMissingLsfo, AIsMissingLsdo);
}
