#pragma once

// The C.E.V dialog of the operation expense section: a C.E.V lump sum, or an
// amount per 30 days ("Calculate"). Caption "C.E.V", client area 168 x 166.
// Opened at the clicked button's screen point, its bottom-left corner there.
// See tmLumpsumChoiceForm.h for what it does.

#include "tools/expense/tmLumpsumChoiceForm.h"

class QLabel;
class TtmDMWorkbook;

class TtmCEVForm : public TtmLumpsumChoiceForm {
  Q_OBJECT
 public:
  explicit TtmCEVForm(QWidget* AOwner);

  // OK (1) or Cancel (2); on OK the sheet has the choice.
  int ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint);
  using TtmLumpsumChoiceForm::ShowModal;

  TtmcxRadioButton* cxrCalculate;
  TtmToolCurrencyEdit* mvcxceCalculate;
  QLabel* lblPer30Days;
};
