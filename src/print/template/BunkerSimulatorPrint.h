#pragma once

// The bunker simulator print form: the simulator window makes one for each
// print, with itself as owner, and frees it afterwards; the form is never
// shown, the preview is the window the user sees.
// Preview keeps the print mode, takes the simulator's fuel filter, shows the
// approval block, reads the workbook's decimal places and approval titles,
// the active sheet's voyage, the author, the simulator's vessel, both speeds'
// speeds, consumptions, supply rows, day totals and price tables and the
// speed comparison totals, and opens the modal preview. True once the preview
// was shown and closed; False when the workbook could not be read or the page
// could not be filled (the reason stays in the error record for the caller
// to show or log; no preview shows then). Reading leaves the workbook's
// changed state as it was.

#include "print/template/tmBunkerSimulatorPrintView.h"
#include "ui/tmForm.h"

class ItmPortViewTable;
class TtmBunkerSimulatorViewModel;
class TtmDMWorkbook;

class TtmBunkerSimulatorPrintForm : public TtmPrintForm {
  Q_OBJECT
 public:
  // APTD: the program's port table, naming the printed ports.
  explicit TtmBunkerSimulatorPrintForm(ItmPortViewTable* APTD, QWidget* AOwner = nullptr);
  ~TtmBunkerSimulatorPrintForm() override;

  TtmBunkerSimulatorPrintView& View() const { return *FView; }

  bool Preview(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode);

 private:
  void Load(TtmDMWorkbook& AWorkbook);
  void LoadSpeedType(TtmBunkerSimulatorViewModel& AViewModel, TtmeSpeedType ASpeedType);

  TtmBunkerSimulatorPrintView* FView;
};
