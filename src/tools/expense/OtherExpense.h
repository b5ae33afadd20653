#pragma once

// The other expense dialog: the sheet's other expenses as named cost lines
// (tmOtherExpenseView.h), at least 12 and at most 100, whose total is part of
// the operation expenses. A modal tool of the tool window frame over the other
// expense view model, placed like a popup: caption "Other Expenses", client
// area 340 x 345, its bottom-left corner on the clicked button's screen point.
//
// Activation loads the names confirmed last ("OtherExpensesList") into a
// sheet without other expenses and pads the list to 12 lines; a refusal shows
// the error and gives Abort, with the view model never left active. Every
// edit and line operation goes to the view model's working copy; OK pushes
// one undo point "Other Expenses", drops the empty lines (padding back to 12)
// and applies the list while remembering its names; any other result drops
// every change. A failed finish shows the error and gives Abort.

#include "tools/frame/tmToolFrame.h"

class TtmDMWorkbook;
class TtmOtherExpenseCustomViewModel;
class TtmOtherExpenseView;
class TtmSheetCustomViewModel;
class TtmWorkbookCustomViewModel;

class TtmOtherExpenseForm : public TtmToolForm {
  Q_OBJECT
 public:
  explicit TtmOtherExpenseForm(QWidget* AOwner);

  int ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint);
  // The same on the given view models (the workbook's are read by the other).
  int ShowModal(TtmOtherExpenseCustomViewModel* AViewModel, TtmSheetCustomViewModel* ASheet,
                const TtmWorkbookCustomViewModel* AWorkbook, const QPoint& APoint);
  using TtmToolForm::ShowModal;

  // The observer of the view model: every line, the total, then the view's refresh.
  void LoadItems();

  TtmOtherExpenseView* tmOtherExpenseView;

 protected:
  void InitFocus() override;

 private:
  // On commit: the undo point, the empty lines dropped, the list applied with
  // its names remembered (also when one of the first two throws); else dropped.
  bool Finish(bool AIsCommit);

  TtmOtherExpenseCustomViewModel* FViewModel = nullptr;
  TtmSheetCustomViewModel* FSheet = nullptr;
};
