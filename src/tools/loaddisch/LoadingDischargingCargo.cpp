/*
 * Wires the dialog's view once in the constructor, then fills and runs it anew on each ShowModal
 * call. A call keeps the port line, looks up its cargo in the sheet view model, and hands formats,
 * port and cargo to the view before Refresh puts them on the frame. The kept port line also serves
 * the port-information click while the dialog is open.
 */
#include "tools/loaddisch/LoadingDischargingCargo.h"

#include "tools/frame/tmToolPages.h"
#include "tools/loaddisch/tmLoadingDischargingCargoView.h"
#include "tools/tmToolShell.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmLoadingDischargingCargoForm::TtmLoadingDischargingCargoForm(QWidget* AOwner, ItmToolShell* AShell,
                                                               ItmPageOpener* APages)
    : TtmToolForm(AOwner, QStringLiteral("Loading / Discharging Cargo"), QSize(746, 153), TBorder::Single),
      tmLoadingDischargingCargoView(new TtmLoadingDischargingCargoView(this)),
      FPages(APages) {
  FPortItem.Init();
  TtmLoadingDischargingCargoView* view = tmLoadingDischargingCargoView;
  view->setObjectName(QStringLiteral("tmLoadingDischargingCargoView"));
  view->setGeometry(rect());
  view->PTD = AShell ? AShell->PortViewTable() : nullptr;
  // The view covers the whole client area, so the frame's own surfaces have to serve as drag
  // handles.
  for (QWidget* surface : view->Frame()->DragSurfaces()) DragBy(surface);
  // Nothing was committed: OK closes as Escape does.
  view->OnOkClick = [this] { done(mrCancel); };
  view->OnPortInfoClick = [this] { tmLoadingDischargingCargoViewPortInfoClick(); };
}

int TtmLoadingDischargingCargoForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm,
                                              const TtmrPortViewItem& APortItem) {
  FPortItem = APortItem;
  TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr;
  if (!sheet) return mrAbort;
  TtmLoadingDischargingCargoView* view = tmLoadingDischargingCargoView;
  view->Formats = TtmrToolFormats::Of(AWorkbook);
  int cargoIndex = -1;
  // Both early returns come before the view's items are replaced, so a port line without a cargo
  // leaves the previous PortItem and CargoItem in the view.
  if (!sheet->GetSyncCargoItemIndex(FPortItem, cargoIndex)) return mrAbort;
  view->PortItem = FPortItem;
  TtmrCargoViewItem cargo;
  cargo.Init();
  sheet->GetCargoItem(cargoIndex, cargo);
  view->CargoItem = cargo;
  view->Refresh();
  CenterOver(AWorkbookForm);
  return TtmToolForm::ShowModal();
}

void TtmLoadingDischargingCargoForm::tmLoadingDischargingCargoViewPortInfoClick() {
  // Only a port of the port table has an information page.
  if (FPortItem.Port.Data.FDataType != TtmePortViewDataType::tmePvdtPort) return;
  TtmToolPages::OpenPortInfo(FPages, FPortItem.Port.Data.GetPortName(), this);
}
