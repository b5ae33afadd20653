#pragma once

// The analysis print form: made once when the program starts and never shown,
// it holds the analysis print view.
// Preview copies the workbook's decimal places, currency format and approval
// titles, the active sheet's voyage and vessel, the author (the sheet's
// author cells, each empty one from the personal options), the estimation
// analyzer's intervals and its freight, hire and quantity tables as they
// stand, shows the approval block and opens the modal preview of the page. It answers 1 when the preview was
// shown and closed, and 3 when the workbook could not be read or the page
// could not be filled (the reason stays in the error record for the caller to
// show; no preview shows then). Reading leaves the workbook's changed state
// as it was.

#include "print/template/tmAnalysisPrintView.h"
#include "ui/tmForm.h"

class TtmDMWorkbook;

class TtmAnalysisPrintForm : public TtmPrintForm {
  Q_OBJECT
 public:
  explicit TtmAnalysisPrintForm(QWidget* AParent = nullptr);
  ~TtmAnalysisPrintForm() override;

  TtmAnalysisPrintView& View() const { return *FView; }

  int Preview(TtmDMWorkbook* AWorkbook);

 private:
  void Load(TtmDMWorkbook& AWorkbook);

  TtmAnalysisPrintView* FView;
};
