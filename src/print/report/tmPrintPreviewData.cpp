/*
 * Resets one sheet's print data to its empty state, so that the next sheet starts without
 * leftovers, and reads its other-expense items by index.
 */
#include "print/report/tmPrintPreviewData.h"

void TtmrPrintPreviewData::Clear() {
  DecimalPlace = 0;
  SheetDataSet.Init();
  AuthorDataSet.Init();
  ApprovalInfoSet.Init();
  VesselSpeedMode.SetNull();
  VesselInfoDataSet.Init();
  VesselSpeedDataSet.Init();
  VesselFoConsDataSet.Init();
  VesselDoConsDataSet.Init();
  CargoItems.clear();
  CargoDataSet.Init();
  PortItems.clear();
  PortDataSet.Init();
  OperationExpenseDataSet.Init();
  BunkerExpenseDataSet.Init();
  ResultDataSet.Init();
  OtherItems.clear();
}

// An index outside the list gives an initialised empty item, so callers need no range check.
TtmrOtherExpenseViewItem TtmrPrintPreviewData::GetOtherItem(int AIndex) const {
  if (AIndex >= 0 && AIndex < OtherItemCount()) return OtherItems[AIndex];
  TtmrOtherExpenseViewItem empty;
  empty.Init();
  return empty;
}
