#pragma once

// The laytime calculator: the modal window in which the user works out the
// laytime of one port line (tmLaytimeCalculatorView.h shows it). A modal tool
// of the tool window frame over the laytime view model: the port line is made
// the sheet's active port, the view model activated (a line no longer valid:
// "Port is not active." shown, Abort), every edit recalculated in the view
// model's working copy and shown by the observer; OK pushes one undo point
// labelled with the caption and applies the laytime to the port line, any
// other result (Cancel, Escape, the close box) drops it. A failed finish shows
// the error and gives Abort.
//
// Caption "Laytime Calculator - <port>" with the port's display name from the
// program's port table (full form), then ", <cargo account>" when the line has
// one; client area 638 x 493, centred over the workbook window, the first
// editor of the tab order focused. A click on a
// "Holidays" link opens the port-information page of the line's port name in
// a browser window of 700 x 500 over this window; when it does not open,
// nothing more happens.

#include "tools/frame/tmToolFrame.h"
#include "ui/viewitems/core/tmPortViewType.h"

class ItmPageOpener;
class ItmToolShell;
class TtmDMWorkbook;
class TtmLaytimeCalculatorView;

class TtmLaytimeCalculatorForm : public TtmToolForm {
  Q_OBJECT
 public:
  // The shell gives the port table of the caption, the page opener the
  // holiday link's page; either may be none.
  TtmLaytimeCalculatorForm(QWidget* AOwner, ItmToolShell* AShell = nullptr, ItmPageOpener* APages = nullptr);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm, const TtmrPortViewItem& APortItem);
  using TtmToolForm::ShowModal;

  // The observer: the laytime set into the view, then the view's refresh.
  void RefreshView();
  // The caption for the port line.
  QString CaptionFor(const TtmrPortViewItem& APortItem) const;

  TtmLaytimeCalculatorView* tmLaytimeCalculatorView;

 protected:
  // The first editor of the tab order: the cargo quantity, or the charter
  // party's rate while the quantity is the synchronised cargo's.
  void InitFocus() override;

 private:
  void HolidayClick();

  ItmToolShell* FShell;
  ItmPageOpener* FPages;
  TtmDMWorkbook* FWorkbook = nullptr;
  TtmrPortViewItem FPortItem;
};
