/*
 * Carries port lines from the active sheet to the view and carries user edits back. UpdateView is
 * the reading path: it pushes formats, rows, totals and the distance flag into the view and then
 * refreshes it. Adding, inserting, moving, clearing and deleting go through Change, which sets the
 * undo point and reports the outcome in IsSuccess, while edits of a line or of the totals use
 * TtmChangeAfterUndoPoint. No method calls UpdateView after an edit, so redrawing is up to the
 * caller.
 */
#include "sheetview/port/tmPortRotationPresenter.h"

#include "common/runtime/tmError.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmSectionPresenter.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

namespace {
// The history kind of an edited cargo.
constexpr std::uint8_t kHistoryCargo = 1;
}  // namespace

TtmPortRotationPresenter::TtmPortRotationPresenter(ItmPortRotationView* AView, TtmDMWorkbook* AWorkbook,
                                                   ItmOptions* AOptions, ItmPortViewTable* APTD)
    : FView(AView), FWorkbook(AWorkbook), FOptions(AOptions), FPTD(APTD) {}

// Asked for anew on each use and not kept in a field, so a workbook that switches its view model
// is followed. The result can be null, and callers must check it.
TtmSheetViewModel* TtmPortRotationPresenter::ViewModel() const {
  return FWorkbook ? FWorkbook->SheetViewModel() : nullptr;
}

void TtmPortRotationPresenter::UpdateView() {
  TtmSheetViewModel* vm = ViewModel();
  if (!FView || !vm) return;
  if (const TtmWorkbookCustomViewModel* workbook = vm->GetWorkbookViewModel()) {
    FView->SetFormats(workbook->GetCurrencyFormat(), workbook->GetEditFormat(), workbook->GetDecimalPlace());
  }
  // The view's rows are replaced as a whole: without this clear, AddItem would append the sheet's
  // lines after the old ones. Refresh comes last so that it works on the complete set.
  FView->ClearItems();
  const int count = vm->GetPortItemCount();
  for (int i = 0; i < count; ++i) {
    TtmrPortViewItem item;
    item.Init();
    vm->GetPortItem(i, item);
    FView->AddItem(item);
  }
  FView->SetDataSet(vm->GetPortDataSet());
  // Asks for distances only when there are enough ports to compute one and the present distances
  // are not valid; with too few ports the flag stays off.
  FView->SetIsRequiredGetDistance(vm->GetIsEnoughPortForGetDistance() && !vm->GetIsValidPortDistance());
  FView->Refresh();
}

template <typename F>
void TtmPortRotationPresenter::Change(bool& IsSuccess, F AOperation) {
  // Set before the null check, so a caller's old true value cannot survive a missing view model.
  IsSuccess = false;
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return;
  vm->PushUndoPoint(QString());
  try {
    IsSuccess = AOperation(vm);
  } catch (...) {
    // When the operation throws, the assignment above has not happened and IsSuccess is still
    // false. The point is therefore taken back before the exception goes on to the caller.
    if (!IsSuccess) vm->PopUndoPoint();
    throw;
  }
  if (!IsSuccess) vm->PopUndoPoint();
}

void TtmPortRotationPresenter::AddItem(bool& IsSuccess) {
  Change(IsSuccess, [](TtmSheetViewModel* vm) { return vm->AppendPortItem(); });
}

void TtmPortRotationPresenter::InsertItem(int ARecordIndex, bool& IsSuccess) {
  Change(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->InsertPortItem(ARecordIndex); });
}

void TtmPortRotationPresenter::ClearItem(int ARecordIndex, bool& IsSuccess) {
  // Cleared here as well as in Change, because a refused question returns before Change is
  // reached.
  IsSuccess = false;
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return;
  TtmrPortViewItem item;
  item.Init();
  vm->GetPortItem(ARecordIndex, item);
  // The question comes before the undo point is pushed, so answering no leaves the undo history
  // alone.
  if (!IsRemovableItem(item)) return;
  Change(IsSuccess, [ARecordIndex](TtmSheetViewModel* m) { return m->ClearPortItem(ARecordIndex); });
}

void TtmPortRotationPresenter::DeleteItem(int ARecordIndex, bool& IsSuccess) {
  IsSuccess = false;
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return;
  TtmrPortViewItem item;
  item.Init();
  vm->GetPortItem(ARecordIndex, item);
  if (!IsRemovableItem(item)) return;
  Change(IsSuccess, [ARecordIndex](TtmSheetViewModel* m) { return m->DeletePortItem(ARecordIndex); });
}

void TtmPortRotationPresenter::ClearItems(bool& IsSuccess) {
  Change(IsSuccess, [](TtmSheetViewModel* vm) { return vm->ClearPortItems(); });
}

void TtmPortRotationPresenter::MoveDownItem(int ARecordIndex, bool& IsSuccess) {
  // Row 2 becomes MovePortItem(2, 3). The target is not range-checked here: the last row asks for
  // an index equal to the row count, and a false result takes the undo point back. MoveUpItem
  // likewise asks for -1 from row 0.
  Change(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->MovePortItem(ARecordIndex, ARecordIndex + 1); });
}

void TtmPortRotationPresenter::MoveUpItem(int ARecordIndex, bool& IsSuccess) {
  Change(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->MovePortItem(ARecordIndex, ARecordIndex - 1); });
}

void TtmPortRotationPresenter::ChangeItem(const TtmrPortViewItem& AItem) {
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return;
  // The line is addressed by its item ID, not by its row index as in the insert, delete and move
  // calls.
  TtmChangeAfterUndoPoint(vm, [&] { vm->SetPortItem(AItem.ItemID.GetItemID(), AItem); });
  // A port picked in a synchronised line edits its cargo: the cargo counts as
  // edited when the workbook is saved. A partly refused edit keeps its undo
  // point; the window shows the error.
  const QString cargo = AItem.CargoItemUID.GetItemUID();
  // The error state is read after SetPortItem has run, so an edit that ended in an error is not
  // recorded in the cargo history.
  if (AItem.Port.IsChanged && vm->GetIsSyncPortAndCargo() && !cargo.isEmpty() && !GlobalError.IsError() &&
      FWorkbook->WorkbookHistory()) {
    FWorkbook->WorkbookHistory()->Add(kHistoryCargo, cargo);
  }
}

void TtmPortRotationPresenter::ChangeDataSet(const TtmrPortResultViewSet& ADataSet) {
  if (ADataSet.TimeUnit.IsChanged) {
    if (!FOptions) return;
    // The whole option record is read, changed in one field and written back, which keeps the
    // other options as they were. The return below means other changes in the same data set are
    // not written to the sheet.
    TtmrOption option;
    FOptions->GetOptionData(option);
    option.GeneralOption.DefaultTimeType = ADataSet.TimeUnit.Data.GetTimeType();
    FOptions->SetOptionData(option);
    return;
  }
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return;
  TtmChangeAfterUndoPoint(vm, [&] { vm->SetPortDataSet(ADataSet); });
}

bool TtmPortRotationPresenter::IsExistSecaDistance() {
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return false;
  const int count = vm->GetPortItemCount();
  for (int i = 0; i < count; ++i) {
    TtmrPortViewItem item;
    item.Init();
    vm->GetPortItem(i, item);
    if (item.DistanceInSeca.GetFloat() > 0) return true;
  }
  return false;
}

QString TtmPortRotationPresenter::DisplayName(const TtmrPortViewData& APort) const {
  return APort.GetDisplayName(FPTD, false);
}

bool TtmPortRotationPresenter::AskPort(const TtmrPortViewItem& AItem) {
  if (AItem.Port.Data.IsNone()) return true;
  return TtmPopup::AskPortDelete(DisplayName(AItem.Port.Data), false);
}

bool TtmPortRotationPresenter::IsRemovableItem(const TtmrPortViewItem& AItem) {
  if (AItem.IsEmpty()) return true;
  TtmSheetViewModel* vm = ViewModel();
  if (!vm) return false;
  // The cargo question applies only to a movable line that is synchronised while the sheet's
  // synchronisation is on. Everything else gets the plain port question.
  if (AItem.IsFixedItem || !AItem.IsSynchronized || !vm->GetIsSyncPortAndCargo()) return AskPort(AItem);
  if (AItem.Port.Data.IsNone()) return true;
  int cargoIndex = -1;
  // Without a matching cargo there are no cargo port names to show, so the plain question is used.
  if (!vm->GetSyncCargoItemIndex(AItem, cargoIndex)) return AskPort(AItem);
  TtmrCargoViewItem cargo;
  cargo.Init();
  vm->GetCargoItem(cargoIndex, cargo);
  const QString loading = DisplayName(cargo.LoadingPort.Data);
  const QString discharging = DisplayName(cargo.DischargingPort.Data);
  // A loading line names both ports of the cargo, a line of another type only the discharging
  // port. The names are read from the cargo, not from the line itself.
  if (AItem.PortType.GetPortType() == TtmePortType::tmePtLoading) {
    return TtmPopup::AskCargoPortDelete(loading, discharging);
  }
  return TtmPopup::AskCargoPortDelete(discharging);
}
