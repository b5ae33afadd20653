/*
 * Reads every cargo row through the view model and passes every change back to it, keeping no copy
 * of the rows between calls. The changes that append, insert, move, delete or clear rows all run
 * through Operation, which brackets them with an undo point; ChangeItem and the two sync switches
 * handle their own. Questions come first, so a No leaves the undo list as it was. The presenter
 * does not refresh the view after a change: Refresh is a separate call.
 */
#include "sheetview/cargo/tmCargoPresenter.h"

#include "common/runtime/tmError.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/tmSectionPresenter.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

// Neither pointer is deleted here, so the view and the workbook must both outlive the presenter.
TtmCargoPresenter::TtmCargoPresenter(ItmCargoView* AView, TtmDMWorkbook* AWorkbook)
    : FView(AView), FWorkbook(AWorkbook) {}

// Fetched anew for each operation rather than kept, so the presenter follows whatever sheet view
// model the workbook returns at that moment. The callers use the result without a null check.
TtmSheetViewModel* TtmCargoPresenter::ViewModel() const { return FWorkbook->SheetViewModel(); }

// Runs one change between pushing and, on refusal, popping an undo point. AOperation must return
// whether the sheet was changed; the incoming value of IsSuccess is not read.
template <typename F>
void TtmCargoPresenter::Operation(bool& IsSuccess, F AOperation) {
  TtmSheetViewModel* vm = ViewModel();
  // Must come before the change, since the point has to hold the state that an undo returns to.
  vm->PushUndoPoint(QString());
  IsSuccess = AOperation(vm);
  if (!IsSuccess) vm->PopUndoPoint();
}

void TtmCargoPresenter::Refresh() {
  TtmSheetViewModel* vm = ViewModel();
  // Without a workbook view model the view keeps the formats it already has.
  if (const TtmWorkbookCustomViewModel* workbook = vm->GetWorkbookViewModel()) {
    FView->SetFormats(workbook->GetCurrencyFormat(), workbook->GetEditFormat(), workbook->GetDecimalPlace());
  }
  FView->ClearItems();
  const int count = vm->GetCargoItemCount();
  for (int i = 0; i < count; ++i) {
    TtmrCargoViewItem item;
    // Each row starts from a freshly initialised item, so nothing of the previous row can carry
    // over.
    item.Init();
    vm->GetCargoItem(i, item);
    FView->AddItem(item);
  }
  FView->SetDataSet(vm->GetCargoDataSet());
  // Last, when formats, rows and totals are all in place, so that the view never draws a
  // half-filled section.
  FView->Refresh();
}

void TtmCargoPresenter::AddItem(bool& IsSuccess) {
  Operation(IsSuccess, [](TtmSheetViewModel* vm) { return vm->AppendCargoItem(); });
}

void TtmCargoPresenter::InsertItem(std::int32_t ARecordIndex, bool& IsSuccess) {
  Operation(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->InsertCargoItem(ARecordIndex); });
}

// The range is left to the view model: row 0 asks for a move to -1, and a False answer withdraws
// the undo point.
void TtmCargoPresenter::MoveUpItem(std::int32_t ARecordIndex, bool& IsSuccess) {
  Operation(IsSuccess,
            [ARecordIndex](TtmSheetViewModel* vm) { return vm->MoveCargoItem(ARecordIndex, ARecordIndex - 1); });
}

void TtmCargoPresenter::MoveDownItem(std::int32_t ARecordIndex, bool& IsSuccess) {
  Operation(IsSuccess,
            [ARecordIndex](TtmSheetViewModel* vm) { return vm->MoveCargoItem(ARecordIndex, ARecordIndex + 1); });
}

// IsSuccess first carries the answer to the question and then the result of the deletion, so False
// means either a No or a refusal.
void TtmCargoPresenter::DeleteItem(std::int32_t ARecordIndex, bool& IsSuccess) {
  IsSuccess = ConfirmItemDelete(ARecordIndex);
  if (!IsSuccess) return;
  Operation(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->DeleteCargoItem(ARecordIndex); });
}

void TtmCargoPresenter::ClearItem(std::int32_t ARecordIndex, bool& IsSuccess) {
  IsSuccess = ConfirmItemDelete(ARecordIndex);
  if (!IsSuccess) return;
  Operation(IsSuccess, [ARecordIndex](TtmSheetViewModel* vm) { return vm->ClearCargoItem(ARecordIndex); });
}

void TtmCargoPresenter::ClearItems(bool& IsSuccess) {
  // With a minimum of 2, a clean section of 3 rows goes on to the reset, while one of 2 rows ends
  // with False and no undo point.
  if (ViewModel()->IsCleanCargoSection()) {
    // Nothing to lose: a clean section is only reset when it has more rows
    // than its minimum, and without a question.
    IsSuccess = FView->ItemCount() > FView->GetMinItemCount();
  } else {
    IsSuccess = TtmPopup::AskCargoClear();
  }
  if (!IsSuccess) return;
  Operation(IsSuccess, [](TtmSheetViewModel* vm) { return vm->ClearCargoItems(); });
}

void TtmCargoPresenter::ChangeItem(const TtmrCargoViewItem& AItem) {
  // A port counts as deleted only when this edit emptied it; a port that was already empty and
  // untouched raises no question.
  const bool loadingDeleted = AItem.LoadingPort.IsChanged && AItem.LoadingPort.Data.IsNone();
  const bool dischargingDeleted = AItem.DischargingPort.IsChanged && AItem.DischargingPort.Data.IsNone();
  const int index = AItem.ItemID.GetItemID();
  if (!ConfirmPortDelete(index, loadingDeleted, dischargingDeleted)) return;
  TtmSheetViewModel* vm = ViewModel();
  TtmChangeAfterUndoPoint(vm, [&] { vm->SetCargoItem(index, AItem); });
  // The history only takes rows that were written without error; a workbook without a history
  // skips this step.
  if (!GlobalError.IsError()) {
    if (TtmWorkbookHistory* history = FWorkbook->WorkbookHistory()) history->Add(1, AItem.ItemUID.GetItemUID());
  }
}

bool TtmCargoPresenter::ConfirmItemDelete(std::int32_t ARecordIndex) {
  TtmSheetViewModel* vm = ViewModel();
  TtmrCargoViewItem item;
  item.Init();
  vm->GetCargoItem(ARecordIndex, item);
  if (item.IsEmpty()) return true;
  int port = -1;
  // Both ports must be found in the port rotation for the question that names them; if either is
  // missing, the plain cargo question is asked. The index written to port is not used.
  if (vm->GetSyncLoadingPortItemIndex(item, port) && vm->GetSyncDischargingPortItemIndex(item, port)) {
    return ConfirmPortDelete(ARecordIndex, true, true);
  }
  return TtmPopup::AskCargoDelete();
}

// Returns True when the deletion may go on. The row is read from the view model, so in ChangeItem,
// which asks before writing, the questions name the ports as they were before the edit.
bool TtmCargoPresenter::ConfirmPortDelete(std::int32_t ARecordIndex, bool AIsLoadingDeleted,
                                          bool AIsDischargingDeleted) {
  TtmSheetViewModel* vm = ViewModel();
  TtmrCargoViewItem item;
  item.Init();
  vm->GetCargoItem(ARecordIndex, item);
  // On a synchronised sheet the discharging port goes with its loading port;
  // an empty loading port takes nothing with it.
  if (AIsLoadingDeleted && !item.LoadingPort.Data.IsNone() && vm->GetIsSyncPortAndCargo()) {
    AIsDischargingDeleted = true;
  }
  const QString loading = item.LoadingPort.Data.GetDisplayName(PTD, false);
  const QString discharging = item.DischargingPort.Data.GetDisplayName(PTD, false);
  int port = -1;
  // Tested before the single-port cases, because the synchronised case above may have set the
  // second flag: deleting only the loading port of a synchronised sheet ends here with both names.
  if (AIsLoadingDeleted && AIsDischargingDeleted) return TtmPopup::AskCargoPortDelete(loading, discharging);
  if (AIsLoadingDeleted) {
    if (item.LoadingPort.Data.IsNone()) return true;
    // The second argument tells the question whether the port is also a line of the port rotation.
    return TtmPopup::AskPortDelete(loading, vm->GetSyncLoadingPortItemIndex(item, port));
  }
  if (AIsDischargingDeleted) {
    if (item.DischargingPort.Data.IsNone()) return true;
    return TtmPopup::AskPortDelete(discharging, vm->GetSyncDischargingPortItemIndex(item, port));
  }
  return true;
}

bool TtmCargoPresenter::SyncPortAndCargo() {
  TtmSheetViewModel* vm = ViewModel();
  const TtmrSyncTryDataSet set = vm->TrySynchonize();
  if (set.TryResult == TtmeSyncTryResult::tmeStsAvailable) {
    // Asked before the undo point is pushed, so a No returns without anything to withdraw.
    if (set.IsRequiredSyncQuantity && !TtmPopup::AskSynchronizeQuantity()) return false;
    vm->PushUndoPoint(QString());
    const bool result = vm->ExecuteSyncPortAndCargo(set);
    if (!result) vm->PopUndoPoint();
    return result;
  }
  // Only this result records an error here; the remaining ones return False without touching
  // GlobalError.
  if (set.TryResult == TtmeSyncTryResult::tmeStsImpossible) GlobalError = ErrCannotSyncPortAndCargo;
  return false;
}

bool TtmCargoPresenter::ASyncPortAndCargo() {
  TtmSheetViewModel* vm = ViewModel();
  vm->PushUndoPoint(QString());
  bool result = false;
  try {
    result = vm->ExecuteASyncPortAndCargo();
  } catch (...) {
    // The point of a failed switch is withdrawn; the failure goes on up.
    vm->PopUndoPoint();
    // A bare throw passes on the original exception object with its type intact.
    throw;
  }
  if (!result) vm->PopUndoPoint();
  return result;
}
