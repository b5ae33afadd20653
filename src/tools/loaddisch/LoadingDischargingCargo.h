#pragma once

// The loading and discharging cargo dialog "Loading / Discharging Cargo": from
// a loading or discharging port line of the rotation, the cargo handled there
// with its quantity and revenue, and the port at the other end of that cargo's
// voyage (tmLoadingDischargingCargoView.h shows it). It only shows; nothing
// is written back, and there is no tool view model: the sheet view model is
// read once when the dialog opens. Client area 746 x 153, centred over the
// workbook window.
//
// A port line without a cargo of its own (the cargo whose loading port, for a
// loading line, or discharging port, for a discharging line, is that line)
// gives Abort (3) without showing anything. "OK", Escape and the close box
// close it with Cancel (2). "Port Informations" opens the port-information
// page of the line's port in a browser window of 700 x 500 over the dialog,
// only for a port of the port table (not for coordinates, a typed name or a
// malformed one); a page that does not open changes nothing.

#include "tools/frame/tmToolFrame.h"
#include "ui/viewitems/core/tmPortViewType.h"

class ItmPageOpener;
class ItmToolShell;
class TtmDMWorkbook;
class TtmLoadingDischargingCargoView;

class TtmLoadingDischargingCargoForm : public TtmToolForm {
  Q_OBJECT
 public:
  // The shell gives the port table of the names, the page opener the port
  // information page; either may be none.
  TtmLoadingDischargingCargoForm(QWidget* AOwner, ItmToolShell* AShell = nullptr, ItmPageOpener* APages = nullptr);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm, const TtmrPortViewItem& APortItem);
  using TtmToolForm::ShowModal;

  TtmLoadingDischargingCargoView* tmLoadingDischargingCargoView;

 private:
  void tmLoadingDischargingCargoViewPortInfoClick();

  ItmPageOpener* FPages;
  TtmrPortViewItem FPortItem;
};
