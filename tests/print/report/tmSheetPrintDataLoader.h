#pragma once

// One sheet's print data copied from a workbook's data module as the print run
// loads a sheet into its preview view: the sheet view model's sets of the sheet's
// speed mode, its cargo and port rows with their totals, the expense and result
// sets, the workbook's decimals and approvals, the author block, and the other
// expenses that are not empty (through the other-expense view model). Header
// only: the report tests and the report benchmark use it.

#include "print/report/tmPrintPreviewData.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

namespace tmprinttest {

// False when a bracket or the other-expense view model refuses; AData is then
// incomplete.
inline bool LoadSheetPrintData(TtmDMWorkbook& AModule, TtmrPrintPreviewData& AData) {
  TtmSheetViewModel& sheet = *AModule.SheetViewModel();
  if (!sheet.BeginUpdate()) return false;
  const TtmViewData speedMode = sheet.GetVesselSpeedMode();
  const TtmeSpeedType speedType = speedMode.GetSpeedType();
  AData.Clear();
  AData.DecimalPlace = AModule.WorkbookViewModel()->GetDecimalPlace();
  AData.ApprovalInfoSet = AModule.WorkbookViewModel()->GetApprovalInfo();
  AData.SheetDataSet = sheet.GetSheetViewSet();
  AData.AuthorDataSet = AModule.GetPersonalInfoViewSet();
  AData.VesselSpeedMode = speedMode;
  AData.VesselInfoDataSet = sheet.GetVesselInfoSet();
  sheet.GetVesselSpeedSet(speedType, AData.VesselSpeedDataSet);
  sheet.GetVesselFoConsSet(speedType, AData.VesselFoConsDataSet);
  sheet.GetVesselDoConsSet(speedType, AData.VesselDoConsDataSet);
  for (int i = 0; i < sheet.GetCargoItemCount(); ++i) {
    TtmrCargoViewItem item;
    sheet.GetCargoItem(i, item);
    AData.AddCargoItem(item);
  }
  AData.CargoDataSet = sheet.GetCargoDataSet();
  for (int i = 0; i < sheet.GetPortItemCount(); ++i) {
    TtmrPortViewItem item;
    sheet.GetPortItem(i, item);
    AData.AddPortItem(item);
  }
  AData.PortDataSet = sheet.GetPortDataSet();
  AData.OperationExpenseDataSet = sheet.GetOperationExpenseDataSet();
  AData.BunkerExpenseDataSet = sheet.GetBunkerExpenseDataSet();
  AData.ResultDataSet = sheet.GetResultDataSet();
  if (!sheet.EndUpdate(false)) return false;

  TtmOtherExpenseViewModel& others = *AModule.OtherExpenseViewModel();
  if (!others.Activate()) return false;
  if (others.BeginUpdate()) {
    for (int i = 0; i < others.GetOtherExpenseCount(); ++i) {
      TtmrOtherExpenseViewItem item;
      others.GetOtherExpenseItem(i, item);
      if (!item.IsEmpty()) AData.AddOtherItem(item);
    }
    others.EndUpdate(false);
  }
  return others.Deactivate(false);
}

}  // namespace tmprinttest
