#pragma once

// Copies the active sheet of a workbook's data module into a print target (the
// print-preview view or the sheet print view: anything with the print data's
// fields, Clear and the Add functions), as the sheet window shows it.
// - TmLoadSheetPrintSets, inside an update bracket of the sheet view model that
//   is closed without commit also when a read raises: the speed mode and its
//   type, Clear, the decimals and approvals of the workbook view model, the
//   sheet, author and vessel sets, the speed and consumption sets of that speed
//   type, the cargo and port rows with their totals, the expense and result
//   sets. A speed mode that is neither full nor economic raises (the
//   consumption reads refuse it).
// - TmLoadPrintOtherExpenses activates the other-expense view model, appends
//   every item that is not empty inside a bracket, and deactivates it without
//   saving (also when a read raises); False when it cannot be activated.

#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

// Closes an update bracket of a view model when a read ends, also by an
// exception, without committing.
struct TtmPrintReadBracket {
  explicit TtmPrintReadBracket(TtmViewModel& AViewModel) : ViewModel(AViewModel) { ViewModel.BeginUpdate(); }
  ~TtmPrintReadBracket() { ViewModel.EndUpdate(false); }
  TtmPrintReadBracket(const TtmPrintReadBracket&) = delete;
  TtmPrintReadBracket& operator=(const TtmPrintReadBracket&) = delete;
  TtmViewModel& ViewModel;
};

template <typename TTarget>
void TmLoadSheetPrintSets(TtmDMWorkbook& AModule, TTarget& ATarget) {
  TtmSheetViewModel& sheet = *AModule.SheetViewModel();
  TtmWorkbookViewModel& workbook = *AModule.WorkbookViewModel();
  TtmPrintReadBracket bracket(sheet);
  const TtmViewData speedMode = sheet.GetVesselSpeedMode();
  const TtmeSpeedType speedType = speedMode.GetSpeedType();
  ATarget.Clear();
  ATarget.DecimalPlace = workbook.GetDecimalPlace();
  ATarget.ApprovalInfoSet = workbook.GetApprovalInfo();
  ATarget.SheetDataSet = sheet.GetSheetViewSet();
  ATarget.AuthorDataSet = AModule.GetPersonalInfoViewSet();
  ATarget.VesselSpeedMode = speedMode;
  ATarget.VesselInfoDataSet = sheet.GetVesselInfoSet();
  sheet.GetVesselSpeedSet(speedType, ATarget.VesselSpeedDataSet);
  sheet.GetVesselFoConsSet(speedType, ATarget.VesselFoConsDataSet);
  sheet.GetVesselDoConsSet(speedType, ATarget.VesselDoConsDataSet);
  for (int i = 0; i < sheet.GetCargoItemCount(); ++i) {
    TtmrCargoViewItem item;
    sheet.GetCargoItem(i, item);
    ATarget.AddCargoItem(item);
  }
  ATarget.CargoDataSet = sheet.GetCargoDataSet();
  for (int i = 0; i < sheet.GetPortItemCount(); ++i) {
    TtmrPortViewItem item;
    sheet.GetPortItem(i, item);
    ATarget.AddPortItem(item);
  }
  ATarget.PortDataSet = sheet.GetPortDataSet();
  ATarget.OperationExpenseDataSet = sheet.GetOperationExpenseDataSet();
  ATarget.BunkerExpenseDataSet = sheet.GetBunkerExpenseDataSet();
  ATarget.ResultDataSet = sheet.GetResultDataSet();
}

template <typename TTarget>
bool TmLoadPrintOtherExpenses(TtmDMWorkbook& AModule, TTarget& ATarget) {
  TtmOtherExpenseViewModel& others = *AModule.OtherExpenseViewModel();
  if (!others.Activate()) return false;
  // The bracket closes before the view model is deactivated.
  struct Deactivate {
    TtmOtherExpenseViewModel& ViewModel;
    ~Deactivate() { ViewModel.Deactivate(false); }
  } deactivate{others};
  TtmPrintReadBracket bracket(others);
  for (int i = 0; i < others.GetOtherExpenseCount(); ++i) {
    TtmrOtherExpenseViewItem item;
    others.GetOtherExpenseItem(i, item);
    if (!item.IsEmpty()) ATarget.AddOtherItem(item);
  }
  return true;
}
