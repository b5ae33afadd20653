// The row operations of the sheet view model, the port row read and write, the
// queries that pair cargo ports with port rows, and the synchronised mode.

#include "common/runtime/tmError.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheet/sync/tmSheetSyncHandler.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheetvm/tmSheetUpdater.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

// Cargo rows -------------------------------------------------------------------------

bool TtmSheetViewModel::AppendCargoItem() {
  Log(QStringLiteral("AppendCargoItem"));
  return OperationBracket(true, [this] { return FCargoHandler->AppendItem(); });
}

bool TtmSheetViewModel::InsertCargoItem(int AIndex) {
  Log(QStringLiteral("InsertCargoItem [%1]").arg(AIndex));
  return OperationBracket(true, [&] { return FCargoHandler->InsertItem(AIndex); });
}

bool TtmSheetViewModel::ClearCargoItem(int AIndex) {
  Log(QStringLiteral("ClearCargoItem [%1]").arg(AIndex));
  return OperationBracket(true, [&] {
    // The port rows are compacted only once the cargo row is cleared, and a false from either step
    // becomes the result of the whole operation.
    return FCargoHandler->ClearItem(AIndex) && FPortHandler->CompactItems(true);
  });
}

bool TtmSheetViewModel::DeleteCargoItem(int AIndex) {
  Log(QStringLiteral("DeleteCargoItem [%1]").arg(AIndex));
  return OperationBracket(true, [&] {
    // Same pairing as in ClearCargoItem: a failed delete leaves the port rows uncompacted.
    return FCargoHandler->DeleteItem(AIndex) && FPortHandler->CompactItems(true);
  });
}

bool TtmSheetViewModel::MoveCargoItem(int AIndex1, int AIndex2) {
  Log(QStringLiteral("MoveCargoItem [%1] to [%2]").arg(AIndex1).arg(AIndex2));
  return OperationBracket(true, [&] { return FCargoHandler->MoveItem(AIndex1, AIndex2); });
}

bool TtmSheetViewModel::ClearCargoItems() {
  Log(QStringLiteral("ClearCargoItems"));
  return OperationBracket(true, [this] {
    // The count is taken once because compaction waits until the loop is over. Closing gaps inside
    // the loop would shift the rows under the index: after clearing row 0, row 1 would move to 0
    // and i = 1 would skip it.
    const int count = FCargoHandler->ItemCount();
    for (int i = 0; i < count; ++i) {
      // The first row that cannot be cleared ends the operation with false. The rows cleared
      // before it are in the same bracket, so they share its outcome.
      if (!FCargoHandler->ClearItem(i)) return false;
    }
    return FCargoHandler->CompactItems(true) && FPortHandler->CompactItems(true);
  });
}

// Port rows --------------------------------------------------------------------------

bool TtmSheetViewModel::AppendPortItem() {
  // With 5 rows the new one goes in at index 4 and the margin row moves on to 5.
  Log(QStringLiteral("AppendPortItem"));
  // Before the last row: the margin row stays last.
  return OperationBracket(
      true, [this] { return FPortHandler->InsertItem(FPortHandler->ItemCount() - 1, false); });
}

bool TtmSheetViewModel::InsertPortItem(int AIndex) {
  Log(QStringLiteral("InsertPortItem [%1]").arg(AIndex));
  return OperationBracket(true, [&] { return FPortHandler->InsertItem(AIndex, false); });
}

bool TtmSheetViewModel::ClearPortItem(int AIndex) {
  Log(QStringLiteral("ClearPortItem [%1]").arg(AIndex));
  // Unlike ClearCargoItem, no compaction follows here, neither of the port rows nor of the cargo
  // rows.
  return OperationBracket(true, [&] { return FPortHandler->ClearItem(AIndex); });
}

bool TtmSheetViewModel::DeletePortItem(int AIndex) {
  Log(QStringLiteral("DeletePortItem [%1]").arg(AIndex));
  return OperationBracket(true, [&] { return FPortHandler->DeleteItem(AIndex); });
}

bool TtmSheetViewModel::MovePortItem(int AIndex1, int AIndex2) {
  Log(QStringLiteral("MovePortItem [%1] to [%2]").arg(AIndex1).arg(AIndex2));
  return OperationBracket(true, [&] { return FPortHandler->MoveItem(AIndex1, AIndex2); });
}

bool TtmSheetViewModel::ClearPortItems() {
  Log(QStringLiteral("ClearPortItems"));
  return OperationBracket(true, [this] {
    // The row count is asked for again on each pass, so the loop follows any change that clearing
    // a row makes to it.
    for (int i = 0; i < FPortHandler->ItemCount(); ++i) {
      if (!FPortHandler->ClearItem(i)) return false;
    }
    // Ports are compacted before cargoes, the reverse of ClearCargoItems, and both calls get false
    // where the other row commands pass true.
    return FPortHandler->CompactItems(false) && FCargoHandler->CompactItems(false);
  });
}

bool TtmSheetViewModel::Compact() {
  Log(QStringLiteral("CompactSheet"));
  return OperationBracket(
      true, [this] { return FPortHandler->CompactItems(true) && FCargoHandler->CompactItems(true); });
}

bool TtmSheetViewModel::Full() {
  Log(QStringLiteral("FullSheet"));
  return OperationBracket(true,
                          [this] { return FPortHandler->FullItems() && FCargoHandler->FullItems(); });
}

void TtmSheetViewModel::GetPortItem(int AIndex, TtmrPortViewItem& AItem) {
  // The caller's own item serves as the fallback, so it comes back unchanged when nothing can be
  // read. The lambda fills a fresh row, which keeps old cell values from mixing with the new ones.
  AItem = ReadBracket<TtmrPortViewItem>(AItem, [&] {
    TtmrPortViewItem item;
    FPortHandler->GetItem(AIndex, item);
    return item;
  });
}

void TtmSheetViewModel::SetPortItem(int AIndex, const TtmrPortViewItem& AItem) {
  Log(QStringLiteral("SetPortItem: %1").arg(AItem.ToString()));
  // This method drives the updater itself instead of using a bracket. When BeginUpdater refuses,
  // nothing has been opened, so the method leaves without a write and without EndUpdater.
  if (!FSheetModel || !FSheetUpdater->BeginUpdater()) return;
  // A plain row write is kept; only a failed distance calculation turns this to false.
  bool commit = true;
  try {
    // The row is written before the calculation so that the distances are worked out with the new
    // port values.
    FPortHandler->SetItem(AIndex, AItem);
    // The (S)ECA kind of a port changes the legs' ECA distances.
    if (AItem.PortLsType.IsChanged && FSheetModel->IsExistDistanceData()) {
      // A false here gives up the whole edit, the row write included, so a new kind is not kept
      // beside distances of the old one.
      commit = FSheetModel->CalculateDistance();
    }
  } catch (...) {
    // The update is closed without a commit before the exception travels on; otherwise the updater
    // would stay open.
    FSheetUpdater->EndUpdater(false, true, true);
    throw;
  }
  // This call stands outside the try block, so an exception thrown by it cannot lead to a second
  // EndUpdater. Each successful BeginUpdater is matched by one call, here or in the handler above.
  FSheetUpdater->EndUpdater(commit, true, true);
}

TtmrPortResultViewSet TtmSheetViewModel::GetPortDataSet() {
  TtmrPortResultViewSet empty;
  empty.Init();
  return ReadBracket<TtmrPortResultViewSet>(empty, [this] {
    // The totals come with the rows: reading a row brings them up to date.
    TtmrPortViewItem row;
    // Only the side effect of this read is wanted; the result set returned next depends on it.
    FPortHandler->GetItem(0, row);
    return FPortHandler->ResultSet();
  });
}

void TtmSheetViewModel::SetPortDataSet(const TtmrPortResultViewSet& AValue) {
  Log(QStringLiteral("SetPortDataSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] { FPortHandler->SetResultSet(AValue); });
}

// Pairing queries ----------------------------------------------------------------------

bool TtmSheetViewModel::GetSyncCargoItemIndex(const TtmrPortViewItem& APortItem,
                                              int& ACargoIndex) {
  // The search works on a copy that starts with the caller's index. ACargoIndex is overwritten
  // only after a hit, whatever the handler writes to the copy during a failed search.
  int index = ACargoIndex;
  const bool found = ReadBracket<bool>(false, [&] {
    return FCargoHandler->GetCargoIndex(APortItem.PortUID.GetItemUID(),
                                        APortItem.PortType.GetPortType(),
                                        APortItem.Port.Data.GetName(), index);
  });
  if (found) ACargoIndex = index;
  return found;
}

bool TtmSheetViewModel::GetSyncLoadingPortItemIndex(const TtmrCargoViewItem& ACargoItem,
                                                    int& APortIndex) {
  int index = APortIndex;
  const bool found = ReadBracket<bool>(false, [&] {
    // A cargo row names two ports, so the port type is fixed here to match the UID and name taken
    // from the loading side.
    return FPortHandler->GetPortIndex(ACargoItem.LoadingPortUID.GetItemUID(),
                                      TtmePortType::tmePtLoading,
                                      ACargoItem.LoadingPort.Data.GetName(), index);
  });
  if (found) APortIndex = index;
  return found;
}

bool TtmSheetViewModel::GetSyncDischargingPortItemIndex(const TtmrCargoViewItem& ACargoItem,
                                                        int& APortIndex) {
  int index = APortIndex;
  const bool found = ReadBracket<bool>(false, [&] {
    // The mirror of the loading query: UID, name and port type all come from the discharging side
    // and must be changed together.
    return FPortHandler->GetPortIndex(ACargoItem.DischargingPortUID.GetItemUID(),
                                      TtmePortType::tmePtDischarging,
                                      ACargoItem.DischargingPort.Data.GetName(), index);
  });
  if (found) APortIndex = index;
  return found;
}

bool TtmSheetViewModel::IsCanChangeDischargingPort(int ACargoIndex) {
  // The loading port is a condition only in synchronised mode. The model is tested here because
  // the rows below are read without a bracket.
  if (!FSheetModel || !FSheetModel->Data().IsSync) return true;
  int index = ACargoIndex;
  // Walks back from the given cargo until a loading port is found. If row 4 has none and the
  // previous valid loading row is 2, index becomes 2, row 2 is read, and its loading port gives
  // true.
  for (;;) {
    TtmrCargoViewItem item;
    FCargoHandler->GetItem(index, item);
    if (!item.LoadingPort.Data.IsNone()) return true;
    // The index is both the start and the result of the step, so the loop ends only because each
    // step leads to an earlier row or reports false.
    if (!FCargoHandler->GetPrevValidLoadingCargoIndex(index, index)) break;
  }
  GlobalError = ErrLoadingPortRequired;
  return false;
}

// Synchronised mode ----------------------------------------------------------------------

TtmrSyncTryDataSet TtmSheetViewModel::TrySynchonize() {
  Log(QStringLiteral("TrySynchronize"));
  TtmrSyncTryDataSet empty;
  empty.Init();
  // The trial runs in a reading bracket, and its result has the type that ExecuteSyncPortAndCargo
  // takes as input.
  return ReadBracket<TtmrSyncTryDataSet>(empty, [this] { return FSyncHandler->TrySynchronize(); });
}

bool TtmSheetViewModel::ExecuteSyncPortAndCargo(const TtmrSyncTryDataSet& ASyncTrySet) {
  Log(QStringLiteral("Execute SyncPortAndCargo"));
  return OperationBracket(true, [&] {
    // The flag is set only after the pairing has succeeded, so a failed attempt does not mark the
    // sheet as synchronised.
    if (!FSyncHandler->Synchronize(ASyncTrySet)) return false;
    // The data is fetched after Synchronize, so writing it back does not undo what that call may
    // have changed. Only IsSync differs from what was read.
    TtmrSheetData data = FSheetModel->Data();
    data.IsSync = true;
    FSheetModel->SetData(data);
    return true;
  });
}

bool TtmSheetViewModel::ExecuteASyncPortAndCargo() {
  Log(QStringLiteral("Execute ASyncPortAndCargo"));
  EditBracket(true, [this] {
    TtmrSheetData data = FSheetModel->Data();
    data.IsSync = false;
    FSheetModel->SetData(data);
  });
  // EditBracket gives no result to pass on, so true says only that there was a sheet model to work
  // on.
  return FSheetModel != nullptr;
}
