/*
 * Holds a sheet print's data between exports; items are only appended, so filling it again without
 * Clear would put the new sheet's rows behind the old ones.
 */
#include "print/template/tmSheetPrintCustomView.h"

TtmSheetPrintCustomView::TtmSheetPrintCustomView(QWidget* AParent) : TtmView(AParent) { Clear(); }

TtmrOtherExpenseViewItem TtmSheetPrintCustomView::GetOtherItem(int AIndex) const {
  // With three items, index 3 or -1 gets the blank one.
  if (AIndex >= 0 && AIndex < OtherItemCount()) return FOtherItems[std::size_t(AIndex)];
  TtmrOtherExpenseViewItem item;
  item.Init();
  return item;
}

void TtmSheetPrintCustomView::Clear() {
  DecimalPlace = 0;
  ApprovalInfoSet.Init();
  SheetDataSet.Init();
  AuthorDataSet.Init();
  VesselSpeedMode.SetNull();
  VesselInfoDataSet.Init();
  VesselSpeedDataSet.Init();
  VesselFoConsDataSet.Init();
  VesselDoConsDataSet.Init();
  CargoDataSet.Init();
  PortDataSet.Init();
  OperationExpenseDataSet.Init();
  BunkerExpenseDataSet.Init();
  ResultDataSet.Init();
  FCargoItems.clear();
  FPortItems.clear();
  FOtherItems.clear();
}
