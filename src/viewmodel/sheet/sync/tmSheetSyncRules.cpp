#include "viewmodel/sheet/sync/tmSheetSyncHandler.h"

#include "common/runtime/tmError.h"
#include "common/system/tmSystemUtility.h"
#include "common/system/tmmvUtility.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelUtils.h"

namespace {

TtmePortType KindOf(bool ALoading) {
  return ALoading ? TtmePortType::tmePtLoading : TtmePortType::tmePtDischarging;
}

TtmrPortViewSet& PortCell(TtmrCargoViewItem& AItem, bool ALoading) {
  return ALoading ? AItem.LoadingPort : AItem.DischargingPort;
}

TtmViewItemUID& KeyCell(TtmrCargoViewItem& AItem, bool ALoading) {
  return ALoading ? AItem.LoadingPortUID : AItem.DischargingPortUID;
}

// The link key the cargo port will hold once AItem is written.
QString EffectiveKey(const TtmrCargoViewItem& AItem, const TtmrPortItem& AStored, bool ALoading) {
  const TtmViewItemUID& key = ALoading ? AItem.LoadingPortUID : AItem.DischargingPortUID;
  return key.GetIsChanged() ? key.GetItemUID() : AStored.UID;
}

}  // namespace

// Cargo rules, both modes -------------------------------------------------------------

bool TtmSheetCargoSyncHandlerForASync::LinkedRow(const TtmrPortItem& AStored, bool ALoading,
                                                 int& APortIndex) const {
  if (AStored.UID.isEmpty() || AStored.Name.isEmpty()) return false;
  return FPortHandler->GetPortIndex(AStored.UID, KindOf(ALoading), APortIndex);
}

bool TtmSheetCargoSyncHandlerForASync::ClearLinkedPort(TtmrCargoViewItem& AItem, bool ALoading) {
  const TtmrCargoItemData stored =
      FViewModel->GetSheetModel()->GetCargoItemData(AItem.ItemID.GetItemID());
  int row = -1;
  if (LinkedRow(ALoading ? stored.LoadingPort : stored.DischargingPort, ALoading, row) &&
      !FPortHandler->ClearItem(row)) {
    return false;
  }
  TtmrPortViewSet& cell = PortCell(AItem, ALoading);
  cell.Data.Init();
  cell.IsChanged = true;
  TtmViewItemUID& key = KeyCell(AItem, ALoading);
  key.SetItemUID(QString());
  key.SetIsChanged(true);
  return true;
}

bool TtmSheetCargoSyncHandlerForASync::MakeRoom() {
  if (FPortHandler->ItemCount() <= TtmSheetPortRotationHandler::kMaximumPortCount - 1) return true;
  for (int i = FPortHandler->GetLastMovablePortIndex(); i >= FPortHandler->GetFirstMovablePortIndex();
       --i) {
    if (FPortHandler->IsValidPort(i)) continue;
    return FPortHandler->DeleteItem(i);
  }
  GlobalError = ErrMaxPort;
  return false;
}

int TtmSheetCargoSyncHandlerForASync::LinkedPosition(int ACargoIndex, bool ALoading) const {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const auto linkedRowOf = [&](int ACargo, int& ARow) {
    const TtmrCargoItemData cargo = model->GetCargoItemData(ACargo);
    const TtmrPortItem& port = ALoading ? cargo.LoadingPort : cargo.DischargingPort;
    return FPortHandler->GetPortIndex(port.UID, KindOf(ALoading), port.Name, ARow);
  };
  // Behind the linked row of the nearest cargo above with a port of this kind.
  int cargo = ACargoIndex;
  int row = -1;
  while (ALoading ? FCargoHandler->GetPrevValidLoadingCargoIndex(cargo, cargo)
                  : FCargoHandler->GetPrevValidDischargingCargoIndex(cargo, cargo)) {
    if (linkedRowOf(cargo, row)) return row + 1;
  }
  // Else at the linked row of the nearest cargo below.
  cargo = ACargoIndex;
  while (ALoading ? FCargoHandler->GetNextValidLoadingCargoIndex(cargo, cargo)
                  : FCargoHandler->GetNextValidDischargingCargoIndex(cargo, cargo)) {
    if (linkedRowOf(cargo, row)) return row;
  }
  // A discharging port goes behind the last port of the voyage.
  if (!ALoading && FPortHandler->GetLastValidPortIndex(row, FPortHandler->GetLastMovablePortIndex())) {
    return row + 1;
  }
  return FPortHandler->GetFirstMovablePortIndex();
}

bool TtmSheetCargoSyncHandlerForASync::SetLinkedPort(TtmrCargoViewItem& AItem, bool ALoading) {
  const int cargoIndex = AItem.ItemID.GetItemID();
  const TtmrCargoItemData stored = FViewModel->GetSheetModel()->GetCargoItemData(cargoIndex);
  int row = -1;
  if (!LinkedRow(ALoading ? stored.LoadingPort : stored.DischargingPort, ALoading, row)) {
    if (!MakeRoom()) return false;
    row = LinkedPosition(cargoIndex, ALoading);
    if (!FPortHandler->IsAvailablePortIndex(row, false)) {
      GlobalError = ErrIndexOutOfBound;
      return false;
    }
    if (FPortHandler->IsValidPort(row) || row >= FPortHandler->GetLastMovablePortIndex()) {
      if (!FPortHandler->InsertItem(row, false)) {
        if (FPortHandler->IsMaximumPortCount()) GlobalError = ErrMaxPort;
        return false;
      }
    }
  }
  const QString key = tmmvUtility::NewGUIDText();
  TtmViewItemUID& keyCell = KeyCell(AItem, ALoading);
  keyCell.SetItemUID(key);
  keyCell.SetIsChanged(true);

  TtmrPortViewItem port;
  FPortHandler->GetItem(row, port);
  port.PortType.Data.SetPortType(KindOf(ALoading));
  port.PortType.IsChanged = true;
  port.Port.Data = PortCell(AItem, ALoading).Data;
  port.Port.IsChanged = true;
  port.PortUID.SetItemUID(key);
  port.PortUID.SetIsChanged(true);
  FPortHandler->SetItem(row, port);
  return true;
}

void TtmSheetCargoSyncHandlerForASync::CopyQuantity(const TtmrCargoViewItem& AItem) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrCargoItemData stored = model->GetCargoItemData(AItem.ItemID.GetItemID());
  for (const bool loading : {true, false}) {
    const QString key =
        EffectiveKey(AItem, loading ? stored.LoadingPort : stored.DischargingPort, loading);
    int row = -1;
    if (!FPortHandler->GetPortIndex(key, KindOf(loading), row)) continue;
    TtmrPortItemData port = model->GetPortItemData(row);
    port.LayTimeData.Charter.Quantity = AItem.Quantity.GetFloat();
    port.Modify.IsLayTimeData = !tmSystemUtility::IsSameValue(port.Rate, 0);
    model->SetPortItemData(row, port);
  }
}

void TtmSheetCargoSyncHandlerForASync::ProcessCargoItemChange(TtmrCargoViewItem& AItem,
                                                              bool& CanChange) {
  // The steps run in order and the first refusal ends the edit: a later step that
  // succeeds must not let a cargo be written whose port found no row.
  for (const bool loading : {true, false}) {
    const TtmrPortViewSet& cell = PortCell(AItem, loading);
    if (!cell.IsChanged) continue;
    CanChange = cell.Data.IsNone() ? ClearLinkedPort(AItem, loading) : SetLinkedPort(AItem, loading);
    if (!CanChange) return;
  }
  if (AItem.Quantity.IsChanged) CopyQuantity(AItem);
}

void TtmSheetCargoSyncHandlerForASync::ProcessCargoItemClear(int ACargoIndex, bool& CanClear) {
  const TtmrCargoItemData stored = FViewModel->GetSheetModel()->GetCargoItemData(ACargoIndex);
  int row = -1;
  CanClear = !LinkedRow(stored.LoadingPort, true, row) || FPortHandler->ClearItem(row);
  if (CanClear && LinkedRow(stored.DischargingPort, false, row)) {
    CanClear = FPortHandler->ClearItem(row);
  }
}

// Cargo rules, synchronised mode ----------------------------------------------------

void TtmSheetCargoSyncHandlerForSync::ProcessCargoItemChange(TtmrCargoViewItem& AItem,
                                                             bool& CanChange) {
  if (AItem.LoadingPort.IsChanged && AItem.LoadingPort.Data.IsNone()) {
    AItem.DischargingPort.Data.Init();
    AItem.DischargingPort.IsChanged = true;
  }
  if (AItem.DischargingPort.IsChanged && !AItem.DischargingPort.Data.IsNone()) {
    const int cargoIndex = AItem.ItemID.GetItemID();
    const TtmrCargoItemData stored = FViewModel->GetSheetModel()->GetCargoItemData(cargoIndex);
    const int required =
        int(stored.LoadingPort.UID.isEmpty()) + int(stored.DischargingPort.UID.isEmpty());
    if (!FPortHandler->IsSufficientPortItemCapacity(required)) {
      GlobalError = ErrMaxPort;
      CanChange = false;
      return;
    }
    if (stored.LoadingPort.UID.isEmpty()) {
      int previous = -1;
      if (!FCargoHandler->GetPrevValidLoadingCargoIndex(cargoIndex, previous)) {
        GlobalError = ErrLoadingPortRequired;
        CanChange = false;
        return;
      }
      TtmrCargoViewItem above;
      FCargoHandler->GetItem(previous, above);
      AItem.LoadingPort.Data = above.LoadingPort.Data;
      AItem.LoadingPort.IsChanged = true;
    }
  }
  TtmSheetCargoSyncHandlerForASync::ProcessCargoItemChange(AItem, CanChange);
}

// Port rules ------------------------------------------------------------------------

bool TtmSheetPortSyncHandlerForSync::LinkedCargo(int APortIndex, int& ACargoIndex,
                                                 bool& AIsLoading) const {
  const TtmrPortItemData stored = FViewModel->GetSheetModel()->GetPortItemData(APortIndex);
  AIsLoading = stored.PortType == TtmePortType::tmePtLoading;
  return FCargoHandler->GetCargoIndex(stored.Port.UID, stored.PortType, stored.Port.Name,
                                      ACargoIndex);
}

void TtmSheetPortSyncHandlerForSync::SetExpectedPortType(TtmrPortViewItem& AItem) {
  if (AItem.PortType.IsChanged) return;
  const int index = AItem.ItemID.GetItemID();
  if (FViewModel->GetSheetModel()->GetPortItemData(index).PortType !=
      TtmePortType::tmePtDefaultPort) {
    return;
  }
  AItem.PortType.Data.SetPortType(
      FPortHandler->GetExpectedPortType(index, AItem.Port.Data.GetPortName()));
  AItem.PortType.IsChanged = true;
}

void TtmSheetPortSyncHandlerForSync::ProcessPortItemChange(TtmrPortViewItem& AItem, bool&) {
  if (!AItem.Port.IsChanged || AItem.Port.Data.IsNone()) return;
  int cargoIndex = -1;
  bool loading = false;
  if (LinkedCargo(AItem.ItemID.GetItemID(), cargoIndex, loading)) {
    TtmrCargoViewItem cargo;
    FCargoHandler->GetItem(cargoIndex, cargo);
    TtmrPortViewSet& cell = loading ? cargo.LoadingPort : cargo.DischargingPort;
    cell.Data = AItem.Port.Data;
    cell.IsChanged = true;
    FCargoHandler->SetItem(cargoIndex, cargo);
  }
  SetExpectedPortType(AItem);
}

void TtmSheetPortSyncHandlerForSync::ProcessPortItemClear(int APortIndex, bool&) {
  int cargoIndex = -1;
  bool loading = false;
  if (!LinkedCargo(APortIndex, cargoIndex, loading)) return;
  TtmrCargoViewItem cargo;
  FCargoHandler->GetItem(cargoIndex, cargo);
  TtmrPortViewSet& cell = loading ? cargo.LoadingPort : cargo.DischargingPort;
  cell.Data.Init();
  cell.IsChanged = true;
  FCargoHandler->SetItem(cargoIndex, cargo);
}

void TtmSheetPortSyncHandlerForSync::ProcessPortItemMove(int APortIndex1, int APortIndex2,
                                                         bool& CanMove) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const int upper = std::min(APortIndex1, APortIndex2);
  const int lower = std::max(APortIndex1, APortIndex2);
  const TtmrPortItemData upperItem = model->GetPortItemData(upper);
  const TtmrPortItemData lowerItem = model->GetPortItemData(lower);
  if (upperItem.Port.Name.isEmpty() || lowerItem.Port.Name.isEmpty()) return;
  int cargo = -1;
  if (FCargoHandler->GetCargoIndex(upperItem.Port.UID, TtmePortType::tmePtLoading,
                                   upperItem.Port.Name, cargo) &&
      upperItem.PortType == TtmePortType::tmePtLoading &&
      lowerItem.PortType == TtmePortType::tmePtDischarging &&
      FCargoHandler->GetCargoIndex(lowerItem.Port.UID, TtmePortType::tmePtDischarging,
                                   lowerItem.Port.Name, cargo)) {
    GlobalError = ErrNotExchangePort;
    CanMove = false;
  }
}

void TtmSheetPortSyncHandlerForASync::ProcessPortItemChange(TtmrPortViewItem& AItem, bool&) {
  if (!AItem.Port.IsChanged || AItem.Port.Data.IsNone()) return;
  SetExpectedPortType(AItem);
}
