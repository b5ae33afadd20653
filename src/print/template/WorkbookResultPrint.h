#pragma once

// The workbook result print form: made once when the program starts and never
// shown, it holds the workbook result print view.
// Preview puts the sheet shown into the workbook and recalculates it (the page
// shows the workbook as it is at the moment of printing, as the Workbook Result
// window does), then copies from the workbook's view model the decimal places, the
// currency format, the workbook result and the approval titles, takes the
// author from the personal options alone, shows the approval block and opens
// the modal preview of one page (the user prints or exports from there). It
// answers 1 when the preview was shown and closed, and 3 when the workbook
// could not be read or the page could not be filled (the reason stays in the
// error record for the caller to show; no preview shows then). Reading leaves
// the workbook's changed state as it was.

#include "print/template/tmWorkbookResultPrintView.h"
#include "ui/tmForm.h"

class TtmDMWorkbook;

class TtmWorkbookResultPrintForm : public TtmPrintForm {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultPrintForm(QWidget* AParent = nullptr);
  ~TtmWorkbookResultPrintForm() override;

  TtmWorkbookResultPrintView& View() const { return *FView; }

  int Preview(TtmDMWorkbook* AWorkbook);

 private:
  TtmWorkbookResultPrintView* FView;
};
