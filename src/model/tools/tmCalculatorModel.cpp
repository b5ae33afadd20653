/*
 * Moves and empties items of the other expenses list through EditList, which commits once the
 * index checks pass.
 */
#include "model/tools/tmCalculatorModel.h"

bool TtmOtherExpenseModel::MoveItemData(int ACurrentIndex, int ANewIndex) {
  return EditList([&](std::vector<TtmrItemData>& AList) {
    if (!IsInList(ACurrentIndex, AList) || !IsInList(ANewIndex, AList)) return false;
    TtmrItemData item = std::move(AList[std::size_t(ACurrentIndex)]);
    AList.erase(AList.begin() + ACurrentIndex);
    // ANewIndex counts after the removal: moving 0 to 2 turns A, B, C into B, C, A.
    AList.insert(AList.begin() + ANewIndex, std::move(item));
    return true;
  });
}

bool TtmOtherExpenseModel::ClearItemData(int AIndex) {
  return EditList([&](std::vector<TtmrItemData>& AList) {
    if (!IsInList(AIndex, AList)) return false;
    TtmItemDataUtility::ClearData(AList[std::size_t(AIndex)]);
    return true;
  });
}
