#pragma once

// The bunker expense detail dialog: how the sheet's bunker expense splits by
// fuel and voyage state (tmBunkerExpenseDetailView.h). Display only: nothing
// can be edited or written back, there is no OK or Cancel; Escape and the
// close box close it. A popup at a point of the tool window frame: caption
// "Bunker Expense Detail", client area 611 x 232, its bottom-left corner on
// the clicked button's screen point, moved by dragging its body.

#include "tools/frame/tmToolFrame.h"

class TtmBunkerExpenseDetailView;
class TtmDMWorkbook;

class TtmBunkerExpenseDetailForm : public TtmToolForm {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseDetailForm(QWidget* AOwner);

  // The modal result (Cancel when closed).
  int ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint);
  using TtmToolForm::ShowModal;

  TtmBunkerExpenseDetailView* tmBunkerExpenseDetailView;
};
