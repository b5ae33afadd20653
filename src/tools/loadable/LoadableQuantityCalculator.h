#pragma once

// The loadable quantity calculator: the modal window in which the user works
// out how much cargo the sheet's vessel can load, by volume or by weight and
// the drafts (tmLoadableQuantityCalculatorView.h shows it). A modal tool of
// the tool window frame over the loadable quantity view model, on the sheet
// as a whole: a refused activation gives None (0) with nothing shown; every
// keystroke is recalculated in the view model's working copy and shown by the
// observer; OK pushes one undo point "Loadable Quantity Calculator" and
// applies the calculator to the sheet, any other result drops it; a failed
// finish gives Abort (3) with nothing shown. The vessel button asks "Current
// vessel data will be applied to this calculator. Do you agree?" and on Yes
// copies the sheet's vessel into the calculator.
//
// Caption "Loadable Quantity Calculator", client area 731 x 480, centred over
// the workbook window; the first editor of the chosen method has the focus.

#include "tools/frame/tmToolFrame.h"

class TtmDMWorkbook;
class TtmLoadableQuantityCalculatorView;

class TtmLoadableQuantityCalculatorForm : public TtmToolForm {
  Q_OBJECT
 public:
  explicit TtmLoadableQuantityCalculatorForm(QWidget* AOwner);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm);
  using TtmToolForm::ShowModal;

  // The observer: the calculator's set into the view, then the view's refresh.
  void RefreshView();

  TtmLoadableQuantityCalculatorView* tmLoadableQuantityCalculatorView;

 protected:
  void InitFocus() override;

 private:
  void VesselSyncClick();

  TtmDMWorkbook* FWorkbook = nullptr;
};
