#pragma once

// The liner term calculator: the liner-term charges of one cargo line
// (tmLinerTermView.h), a modal tool of the tool window frame over the liner
// term view model, centred over the workbook window. Caption "Liner Term
// Charge Calculator" (also the label of the undo point its OK pushes), client
// area 691 x 218.
//
// A refused activation (no valid cargo line) gives None (0) without a word
// and shows nothing. OK pushes one undo point and applies the charges to the
// cargo; any other result drops them; a failed finish gives Abort (3) without
// a word.

#include "tools/frame/tmToolFrame.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

class ItmToolShell;
class TtmDMWorkbook;
class TtmLinerTermView;
class TtmLinerTermViewModel;

class TtmLinerTermForm : public TtmToolForm {
  Q_OBJECT
 public:
  // AShell: the port table the ports' names are shown with (may be none).
  explicit TtmLinerTermForm(QWidget* AOwner, ItmToolShell* AShell = nullptr);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm, const TtmrCargoViewItem& ACargoItem);
  using TtmToolForm::ShowModal;

  // The observer of the view model: the set, then the view's refresh.
  void RefreshView();

  TtmLinerTermView* tmLinerTermView;

 protected:
  void InitFocus() override;

 private:
  TtmLinerTermViewModel* FViewModel = nullptr;
};
