// The print commands of the workbook window: the preview of the active sheet
// and the workbook print over the sheet chooser, through the sheet print link.
// Printing leaves the workbook's changed state exactly as it was.
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "viewmodel/workbook/DMWorkbook.h"

namespace {

// Sets the workbook's changed state back to what it was when made.
struct WorkbookChangeStateKeeper {
  explicit WorkbookChangeStateKeeper(TtmDMWorkbook& AModule) : Module(AModule), WasChanged(AModule.GetIsChanged()) {}
  ~WorkbookChangeStateKeeper() { Module.SetIsSaved(WasChanged); }
  WorkbookChangeStateKeeper(const WorkbookChangeStateKeeper&) = delete;
  WorkbookChangeStateKeeper& operator=(const WorkbookChangeStateKeeper&) = delete;
  TtmDMWorkbook& Module;
  bool WasChanged;
};

}  // namespace

void TtmWorkbookFormActions::PrintPreview(TtmePrintViewMode AMode) {
  ItmSheetPrintLink* print = FForm->FLinks.SheetPrint;
  TtmDMWorkbook* module = FForm->Workbook();
  if (!print || !module) return;
  WorkbookChangeStateKeeper keeper(*module);
  print->PrintPreview(module, QStringList{FForm->ActiveSheetUID()}, FForm, AMode);
}

void TtmWorkbookFormActions::PrintWorkbook(TtmePrintViewMode AMode) {
  ItmSheetPrintLink* print = FForm->FLinks.SheetPrint;
  TtmDMWorkbook* module = FForm->Workbook();
  if (!print || !module || FForm->IsPrinting()) return;
  FForm->SetIsPrinting(true);
  struct PrintingFlag {
    TtmWorkbookForm* Form;
    ~PrintingFlag() { Form->SetIsPrinting(false); }
  } printing{FForm};
  WorkbookChangeStateKeeper keeper(*module);
  QStringList uids;
  if (print->ChooseSheets(module, FForm->SheetTabView(), FForm, uids) == 1)
    print->PrintPreview(module, uids, FForm, AMode);
}
