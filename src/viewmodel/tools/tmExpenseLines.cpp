/*
 * Converts a named cost line to and from its two view cells, with a flag in the line's
 * ViewProperty text telling an entered zero from a cost never given.
 */
#include "viewmodel/tools/tmExpenseLines.h"

#include "model/records/tmSheetRecords.h"
#include "viewmodel/tmViewModelUtils.h"

namespace {
const QString kExistCost = QStringLiteral("ExistCost");
}  // namespace

TtmExistCostViewDB::TtmExistCostViewDB(const QString& AElement, QObject* AOwner)
    : TtmItemViewDB<bool>(AOwner), FElement(AElement) {}

bool TtmExistCostViewDB::IsExistCost(const QString& AViewProperty) {
  bool exist = false;
  GetItem(AViewProperty, false, exist);
  return exist;
}

// The text is taken by reference because the flag is stored in it; pass the line's own
// ViewProperty, not a copy.
void TtmExistCostViewDB::SetExistCost(QString& AViewProperty, bool AValue) {
  SetItem(AViewProperty, AValue);
}

void TtmExistCostViewDB::LoadItem(const TtmViewDBDictionary& ADictionary, bool& AItem) {
  AItem = false;
  ADictionary.GetAsBoolean(FElement, kExistCost, AItem);
}

void TtmExistCostViewDB::SaveItem(TtmViewDBDictionary& ADictionary, const bool& AItem) {
  ADictionary.SetAsBoolean(FElement, kExistCost, AItem);
}

namespace tmExpenseLines {

void ReadLine(TtmExistCostViewDB& AViewDB, const TtmrItemData& ALine, TtmrViewSet& AItem,
              TtmrViewSet& ACost) {
  AItem.SetString(ALine.Name);
  TtmViewModelUtils::GetViewData(AViewDB.IsExistCost(ALine.ViewProperty), ACost.Data, ALine.Cost);
}

void WriteLine(TtmExistCostViewDB& AViewDB, TtmrItemData& ALine, const TtmrViewSet& AItem,
               const TtmrViewSet& ACost) {
  if (AItem.IsChanged) ALine.Name = AItem.GetString();
  if (ACost.IsChanged) {
    ALine.Cost = ACost.GetFloat();
    // Entering 0 stores the flag as true, so ReadLine shows 0; clearing the cell stores false.
    AViewDB.SetExistCost(ALine.ViewProperty, !ACost.IsEmpty());
  }
}

bool IsEmptyLine(TtmExistCostViewDB& AViewDB, const TtmrItemData& ALine) {
  TtmrViewSet item;
  TtmrViewSet cost;
  item.Init();
  cost.Init();
  // Emptiness is judged on the cells as ReadLine fills them, so a nameless line with an entered
  // cost of 0 is not empty.
  ReadLine(AViewDB, ALine, item, cost);
  return item.IsEmpty() && cost.IsEmpty();
}

}  // namespace tmExpenseLines
