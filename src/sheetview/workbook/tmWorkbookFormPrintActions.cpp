// The print commands of the workbook window: the preview of the active sheet
// and the workbook print over the sheet chooser, through the sheet print link.
// Printing leaves the workbook's changed state exactly as it was.
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "viewmodel/workbook/DMWorkbook.h"

namespace {

// Sets the workbook's changed state back to what it was when made, and shows
// it. The run activates the sheets it prints, which counts as an update, and
// the window refreshes its status bar from that while the preview is up: its
// "Modified" panel would otherwise keep the run's state.
struct WorkbookChangeStateKeeper {
  explicit WorkbookChangeStateKeeper(TtmWorkbookForm& AForm)
      : Form(AForm), WasChanged(AForm.Workbook() && AForm.Workbook()->GetIsChanged()) {}
  ~WorkbookChangeStateKeeper() { Form.RestoreChangeState(WasChanged); }
  WorkbookChangeStateKeeper(const WorkbookChangeStateKeeper&) = delete;
  WorkbookChangeStateKeeper& operator=(const WorkbookChangeStateKeeper&) = delete;
  TtmWorkbookForm& Form;
  bool WasChanged;
};

}  // namespace

void TtmWorkbookFormActions::PrintPreview(TtmePrintViewMode AMode) {
  ItmSheetPrintLink* print = FForm->FLinks.SheetPrint;
  TtmDMWorkbook* module = FForm->Workbook();
  if (!print || !module) return;
  WorkbookChangeStateKeeper keeper(*FForm);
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
  WorkbookChangeStateKeeper keeper(*FForm);
  QStringList uids;
  if (print->ChooseSheets(module, FForm->SheetTabView(), FForm, uids) == 1)
    print->PrintPreview(module, uids, FForm, AMode);
}
