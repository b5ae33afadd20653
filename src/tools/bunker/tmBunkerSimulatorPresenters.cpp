/*
 * Carries data between the bunker simulator view model and the window's four views through narrow
 * interfaces. A refresh runs one way: the formats first, then the sets read from the view model,
 * and the view's own Refresh last, after everything it draws from has been handed over. An edit
 * runs the other way as one setter call with the whole edited set; no presenter touches its view
 * then, and the new figures arrive with the next refresh. The presenters keep no figures of their
 * own.
 */
#include "tools/bunker/tmBunkerSimulatorPresenters.h"

#include "sheetview/vessel/tmVesselParticularViewIntf.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/tmViewModel.h"

// Read anew at each call, so an edit lands in the set of the speed selected at that moment. A
// stored copy would go stale as soon as ChangeSpeedMode runs.
TtmeSpeedType TtmBunkerSimulatorPresenterBase::SpeedType() const {
  return FViewModel->GetVesselSpeedMode().GetSpeedType();
}

// Returns false with all three outputs untouched while no sheet or workbook view model is there;
// SetFormats then skips the view instead of handing it empty formats.
bool TtmBunkerSimulatorPresenterBase::ReadFormats(QString& ACurrency, QString& AEdit, int& ADecimals) const {
  const TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  const TtmWorkbookCustomViewModel* workbook = sheet ? sheet->GetWorkbookViewModel() : nullptr;
  if (!workbook) return false;
  ACurrency = workbook->GetCurrencyFormat();
  // Figures are shown at the workbook's decimals but typed with up to four, as
  // the sheet keeps them: a unit price of 76.4375 stays 76.4375.
  AEdit = kBunkerSimulatorEditFormat;
  ADecimals = workbook->GetDecimalPlace();
  return true;
}

// --- Vessel particular ------------------------------------------------------------

void TtmBunkerSimulatorVesselParticularPresenter::Refresh() {
  SetFormats(FView);
  TtmrVesselInfoViewSet info;
  FViewModel->GetVesselInfoSet(info);
  FView->SetInfoDataSet(info);
  // One mode value decides both the selector and the sets read below, so the speed, FO and DO
  // figures shown together belong to the same speed.
  const TtmViewData mode = FViewModel->GetVesselSpeedMode();
  FView->SetSpeedMode(mode);
  const TtmeSpeedType type = mode.GetSpeedType();
  TtmrVesselSpeedViewSet speed;
  FViewModel->GetVesselSpeedSet(type, speed);
  FView->SetSpeedViewSet(speed);
  TtmrVesselFoConsViewSet fo;
  FViewModel->GetVesselFoConsSet(type, fo);
  FView->SetFoDataSet(fo);
  TtmrVesselDoConsViewSet dos;
  FViewModel->GetVesselDoConsSet(type, dos);
  FView->SetDoDataSet(dos);
  FView->Refresh();
}

void TtmBunkerSimulatorVesselParticularPresenter::ChangeSpeedMode(const TtmViewData& ACell) {
  FViewModel->SetVesselSpeedMode(ACell);
}

void TtmBunkerSimulatorVesselParticularPresenter::ChangeSpeedViewSet(const TtmrVesselSpeedViewSet& ASet) {
  FViewModel->SetVesselSpeedSet(SpeedType(), ASet);
}

void TtmBunkerSimulatorVesselParticularPresenter::ChangeFoViewSet(const TtmrVesselFoConsViewSet& ASet) {
  FViewModel->SetVesselFoConsSet(SpeedType(), ASet);
}

void TtmBunkerSimulatorVesselParticularPresenter::ChangeDoViewSet(const TtmrVesselDoConsViewSet& ASet) {
  FViewModel->SetVesselDoConsSet(SpeedType(), ASet);
}

// --- Supply -----------------------------------------------------------------------

void TtmBunkerSimulatorBunkerSupplyPresenter::Refresh(bool AIsExceptPort) {
  SetFormats(FView);
  const TtmeSpeedType type = SpeedType();
  // The list is rebuilt from empty because the rows are handed over one at a time.
  FView->ClearItems();
  const int count = FViewModel->GetBunkerSupplyItemCount(type);
  for (int i = 0; i < count; ++i) {
    TtmrBunkerSimulatorBunkerSupplyViewItem item;
    FViewModel->GetBunkerSupplyItem(type, i, item);
    FView->AddItem(item);
  }
  TtmrBunkerSimulatorBunkerSupplyTotalViewSet total;
  FViewModel->GetBunkerSupplyTotalSet(type, total);
  FView->SetTotalSet(total);
  FView->SetFilterTypes(FViewModel->GetFilterTypes());
  FView->Refresh(AIsExceptPort);
}

void TtmBunkerSimulatorBunkerSupplyPresenter::ChangeItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& ARow) {
  // The row is addressed by its own item ID, not by its position in the view.
  FViewModel->SetBunkerSupplyItem(SpeedType(), ARow.ItemID.GetItemID(), ARow);
}

void TtmBunkerSimulatorBunkerSupplyPresenter::ChangeFilter(const TtmeBunkerSimulatorBunkerViewTypes& AFuels) {
  // No speed type goes along: one filter serves both speeds, and the price presenter reads the
  // same one back.
  FViewModel->SetFilterTypes(AFuels);
}

// --- Price ------------------------------------------------------------------------

void TtmBunkerSimulatorBunkerPricePresenter::Refresh() {
  SetFormats(FView);
  TtmrBunkerSimulatorBunkerPriceViewItemSet set;
  FViewModel->GetBunkerPriceSet(SpeedType(), set);
  FView->SetItemSet(set);
  FView->SetFilterTypes(FViewModel->GetFilterTypes());
  FView->Refresh();
}

void TtmBunkerSimulatorBunkerPricePresenter::ChangeItemSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) {
  FViewModel->SetBunkerPriceSet(SpeedType(), ASet);
}

bool TtmBunkerSimulatorBunkerPricePresenter::ImportBunkerUnitPrice() { return FViewModel->ImportBunkerUnitPrice(); }

// --- Total ------------------------------------------------------------------------

void TtmBunkerSimulatorTotalPresenter::Refresh() {
  SetFormats(FView);
  TtmrBunkerSimulatorTotalViewItemSet set;
  // The totals, too, are read and written without a speed type.
  FViewModel->GetTotalSet(set);
  FView->SetItemSet(set);
  FView->Refresh();
}

void TtmBunkerSimulatorTotalPresenter::ChangeItemSet(const TtmrBunkerSimulatorTotalViewItemSet& ASet) {
  FViewModel->SetTotalSet(ASet);
}
