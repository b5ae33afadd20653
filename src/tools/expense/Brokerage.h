#pragma once

// The brokerage dialog of the operation expense section: a brokerage lump
// sum, or the user brokerage rate (no lump sum). Caption "Brokerage", client
// area 157 x 147. Opened at the clicked button's screen point, its bottom-left
// corner there. See tmLumpsumChoiceForm.h for what it does.

#include "tools/expense/tmLumpsumChoiceForm.h"

class TtmDMWorkbook;

class TtmBrokerageForm : public TtmLumpsumChoiceForm {
  Q_OBJECT
 public:
  explicit TtmBrokerageForm(QWidget* AOwner);

  // OK (1) or Cancel (2); on OK the sheet has the choice.
  int ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint);
  using TtmLumpsumChoiceForm::ShowModal;

  TtmcxRadioButton* cxrUseBrokerageRate;
};
