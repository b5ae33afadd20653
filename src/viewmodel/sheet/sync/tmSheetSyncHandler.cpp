#include "viewmodel/sheet/sync/tmSheetSyncHandler.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmSheetModel.h"
#include "viewmodel/tmViewModel.h"

#include <algorithm>
#include <climits>
#include <vector>

TtmSheetSyncRule::TtmSheetSyncRule(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                                   TtmSheetCargoHandler* ACargoHandler,
                                   TtmSheetPortRotationHandler* APortHandler)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FCargoHandler(ACargoHandler),
      FPortHandler(APortHandler) {}

TtmSheetSyncHandler::TtmSheetSyncHandler(TtmSheetCustomViewModel* AViewModel,
                                         TtmSheetViewDB* AViewDB,
                                         TtmSheetCargoHandler* ACargoHandler,
                                         TtmSheetPortRotationHandler* APortHandler)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FCargoHandler(ACargoHandler),
      FPortHandler(APortHandler),
      FCargoSyncHandlerForAsync(
          new TtmSheetCargoSyncHandlerForASync(AViewModel, AViewDB, ACargoHandler, APortHandler)),
      FCargoSyncHandlerForSync(
          new TtmSheetCargoSyncHandlerForSync(AViewModel, AViewDB, ACargoHandler, APortHandler)),
      FPortSyncHandlerForSync(
          new TtmSheetPortSyncHandlerForSync(AViewModel, AViewDB, ACargoHandler, APortHandler)),
      FPortSyncHandlerForASync(
          new TtmSheetPortSyncHandlerForASync(AViewModel, AViewDB, ACargoHandler, APortHandler)) {}

bool TtmSheetSyncHandler::IsSync() const { return FViewModel->GetSheetModel()->Data().IsSync; }

namespace {

// A port counts as present in a cargo when it has both its link key and its name.
bool IsPresent(const TtmrPortItem& APort) { return !APort.UID.isEmpty() && !APort.Name.isEmpty(); }

struct TEntry {
  QString Name;
  int Row = -1;
};

// Matches the cargo entries (last to first) against the port entries of the same
// kind; with AByKey the row's port key must equal the cargo port's key too.
void Match(const TtmSheetModel* AModel, bool ALoading, bool AByKey, std::vector<TEntry>& ACargo,
           std::vector<TEntry>& APorts, TtmrSyncTryDataSet& AResult) {
  for (int c = int(ACargo.size()) - 1; c >= 0; --c) {
    const TtmrCargoItemData cargo = AModel->GetCargoItemData(ACargo[std::size_t(c)].Row);
    const TtmrPortItem& cargoPort = ALoading ? cargo.LoadingPort : cargo.DischargingPort;
    for (std::size_t p = 0; p < APorts.size(); ++p) {
      if (APorts[p].Name != ACargo[std::size_t(c)].Name) continue;
      const TtmrPortItemData port = AModel->GetPortItemData(APorts[p].Row);
      if (AByKey && port.Port.UID != cargoPort.UID) continue;
      TtmrSyncTryItem item;
      item.IsLoadingPort = ALoading;
      item.CargoIndex = ACargo[std::size_t(c)].Row;
      item.PortIndex = APorts[p].Row;
      item.IsRequiredSyncQuantity =
          !tmSystemUtility::IsSameValue(cargo.Quantity.Value, port.LayTimeData.Charter.Quantity);
      AResult.TryItems.push_back(item);
      ACargo.erase(ACargo.begin() + c);
      APorts.erase(APorts.begin() + std::ptrdiff_t(p));
      break;
    }
  }
}

}  // namespace

TtmrSyncTryDataSet TtmSheetSyncHandler::TrySynchronize() const {
  TtmrSyncTryDataSet result;
  result.Init();
  const TtmSheetModel* model = FViewModel->GetSheetModel();

  std::vector<TEntry> cargoLoading, cargoDischarging;
  for (int i = 0; i < model->CargoItemListCount(); ++i) {
    const TtmrCargoItemData cargo = model->GetCargoItemData(i);
    const bool loading = IsPresent(cargo.LoadingPort);
    const bool discharging = IsPresent(cargo.DischargingPort);
    if (!loading && !discharging) continue;
    if (!loading) return result;  // a discharging port without loading port
    cargoLoading.push_back({cargo.LoadingPort.Name, i});
    if (discharging) cargoDischarging.push_back({cargo.DischargingPort.Name, i});
  }
  if (cargoLoading.empty() && cargoDischarging.empty()) {
    result.TryResult = TtmeSyncTryResult::tmeStsAvailable;
    return result;
  }

  std::vector<TEntry> portLoading, portDischarging;
  for (int i = 0; i < model->PortItemListCount(); ++i) {
    const TtmrPortItemData port = model->GetPortItemData(i);
    if (port.Port.Name.isEmpty()) continue;
    if (port.PortType == TtmePortType::tmePtLoading) portLoading.push_back({port.Port.Name, i});
    if (port.PortType == TtmePortType::tmePtDischarging) {
      portDischarging.push_back({port.Port.Name, i});
    }
  }
  if (portLoading.size() < cargoLoading.size() ||
      portDischarging.size() < cargoDischarging.size()) {
    return result;
  }

  // First by name and link key, then by name alone for what is left.
  for (const bool byKey : {true, false}) {
    Match(model, true, byKey, cargoLoading, portLoading, result);
    Match(model, false, byKey, cargoDischarging, portDischarging, result);
  }
  if (!cargoLoading.empty() || !cargoDischarging.empty()) {
    result.TryItems.clear();
    return result;
  }

  // Every loading row must lie above every discharging row.
  int highestLoading = -1;
  int lowestDischarging = INT_MAX;
  for (const TtmrSyncTryItem& item : result.TryItems) {
    if (item.IsLoadingPort) {
      highestLoading = std::max(highestLoading, item.PortIndex);
    } else {
      lowestDischarging = std::min(lowestDischarging, item.PortIndex);
    }
  }
  if (highestLoading >= lowestDischarging) {
    result.TryItems.clear();
    return result;
  }

  result.TryResult = TtmeSyncTryResult::tmeStsAvailable;
  for (const TtmrSyncTryItem& item : result.TryItems) {
    if (item.IsRequiredSyncQuantity) result.IsRequiredSyncQuantity = true;
  }
  return result;
}

bool TtmSheetSyncHandler::Synchronize(const TtmrSyncTryDataSet& ASyncTrySet) {
  if (ASyncTrySet.TryResult != TtmeSyncTryResult::tmeStsAvailable) return false;
  TtmSheetModel* model = FViewModel->GetSheetModel();
  for (const TtmrSyncTryItem& item : ASyncTrySet.TryItems) {
    const TtmrCargoItemData cargo = model->GetCargoItemData(item.CargoIndex);
    TtmrPortItemData port = model->GetPortItemData(item.PortIndex);
    port.Port = item.IsLoadingPort ? cargo.LoadingPort : cargo.DischargingPort;
    if (item.IsRequiredSyncQuantity) {
      port.LayTimeData.Charter.Quantity = cargo.Quantity.Value;
      port.Modify.IsLayTimeData = !tmSystemUtility::IsSameValue(port.Rate, 0);
    }
    // Straight into the model: the row's own events do not run.
    model->SetPortItemData(item.PortIndex, port);
  }
  return true;
}

// Event entry points ----------------------------------------------------------------

namespace {

// Sets the flag for the duration of a rule; reset also when the rule throws.
struct TChanging {
  explicit TChanging(bool& AFlag) : Flag(AFlag) { Flag = true; }
  ~TChanging() { Flag = false; }
  bool& Flag;
};

}  // namespace

void TtmSheetSyncHandler::ProcessCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange) {
  if (FIsChanging) return;
  TChanging changing(FIsChanging);
  if (IsSync()) {
    FCargoSyncHandlerForSync->ProcessCargoItemChange(AItem, CanChange);
  } else {
    FCargoSyncHandlerForAsync->ProcessCargoItemChange(AItem, CanChange);
  }
}

void TtmSheetSyncHandler::ProcessCargoItemClear(int ACargoIndex, bool& CanClear) {
  if (FIsChanging) return;
  TChanging changing(FIsChanging);
  FCargoSyncHandlerForAsync->ProcessCargoItemClear(ACargoIndex, CanClear);
}

void TtmSheetSyncHandler::ProcessPortItemChange(TtmrPortViewItem& AItem, bool& CanChange) {
  if (FIsChanging) return;
  TChanging changing(FIsChanging);
  if (IsSync()) {
    FPortSyncHandlerForSync->ProcessPortItemChange(AItem, CanChange);
  } else {
    FPortSyncHandlerForASync->ProcessPortItemChange(AItem, CanChange);
  }
}

void TtmSheetSyncHandler::ProcessPortItemClear(int APortIndex, bool& CanClear) {
  // The flag is not set: the cargo change rules run for the emptied cargo port.
  if (FIsChanging || !IsSync()) return;
  FPortSyncHandlerForSync->ProcessPortItemClear(APortIndex, CanClear);
}

void TtmSheetSyncHandler::ProcessPortItemMove(int APortIndex1, int APortIndex2, bool& CanMove) {
  if (FIsChanging || !IsSync()) return;
  TChanging changing(FIsChanging);
  FPortSyncHandlerForSync->ProcessPortItemMove(APortIndex1, APortIndex2, CanMove);
}
