/*
 * Holds the sheet items in tab order, with room reserved up front, and reports progress as they
 * are read back.
 */
#include "sheetview/tabs/tmSheetTabCustomView.h"

TtmSheetTabCustomView::TtmSheetTabCustomView(QWidget* AParent) : TtmView(AParent) {
  FItemList.reserve(kItemCapacity);
}

bool TtmSheetTabCustomView::GetItem(int ATabIndex, TtmrSheetViewSet& AItem) {
  if (ATabIndex < 0 || ATabIndex >= ItemCount()) return false;
  AItem = FItemList[std::size_t(ATabIndex)];
  if (OnGetItemProgress) OnGetItemProgress(ATabIndex, ItemCount());
  return true;
}
