#include "viewmodel/sheet/tmSheetCargoHandler.h"

#include "common/runtime/tmError.h"
#include "common/text/tmUtils.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tmViewModelUtils.h"

#include <QScopeGuard>

namespace {

constexpr std::uint16_t kMetricTonUnit = 66;  // "MT"

TtmPortModel* PortModelOf(TtmSheetCustomViewModel* AViewModel) {
  TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  return workbook ? workbook->GetPortModel() : nullptr;
}

}  // namespace

TtmSheetCargoHandler::TtmSheetCargoHandler(TtmSheetCustomViewModel* AViewModel,
                                           TtmCargoItemViewDB* AViewDB,
                                           const TtmrCargoEvents& AEvents)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FViewDB(AViewDB),
      FEvents(AEvents) {}

int TtmSheetCargoHandler::ItemCount() const {
  return FViewModel->GetSheetModel()->CargoItemListCount();
}

TtmrCargoItemData TtmSheetCargoHandler::Item(int AIndex) const {
  return FViewModel->GetSheetModel()->GetCargoItemData(AIndex);
}

// Questions ------------------------------------------------------------------------

bool TtmSheetCargoHandler::IsAvailableCargoIndex(int AIndex, bool AIsForInsert) const {
  return TtmUtils::IsAvailableIndex(AIndex, ItemCount(), AIsForInsert);
}

bool TtmSheetCargoHandler::IsEmptyCargo(int ACargoIndex) const {
  if (!IsAvailableCargoIndex(ACargoIndex, false)) return true;
  // The fields a user fills; status, view flags and link keys are not looked at.
  const TtmrCargoItemData item = Item(ACargoIndex);
  return item.Account.isEmpty() && item.Name.isEmpty() && item.LoadingPort.Name.isEmpty() &&
         item.DischargingPort.Name.isEmpty() && item.Quantity == TtmrUnit{} &&
         item.Freight == 0 && item.TermType == TtmeLinerTermType{} && item.Revenue == 0 &&
         item.Address == 0 && item.Brokerage == 0 && item.Tax == 0 && item.LinerTerm == 0;
}

bool TtmSheetCargoHandler::IsAllCargoEmpty() const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsValidCargo(i)) return false;
  }
  return true;
}

bool TtmSheetCargoHandler::FindValidPortRow(int AFrom, int AStep, bool ALoading,
                                            int& AIndex) const {
  if (!IsAvailableCargoIndex(AFrom, false)) return false;
  for (int i = AFrom + AStep; i >= 0 && i < ItemCount(); i += AStep) {
    const TtmrCargoItemData item = Item(i);
    const QString& name = ALoading ? item.LoadingPort.Name : item.DischargingPort.Name;
    if (TtmViewModelUtils::IsValidPortName(name)) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetCargoHandler::GetPrevValidLoadingCargoIndex(int ACargoIndex, int& APrevIndex) const {
  return FindValidPortRow(ACargoIndex, -1, true, APrevIndex);
}

bool TtmSheetCargoHandler::GetNextValidLoadingCargoIndex(int ACargoIndex, int& ANextIndex) const {
  return FindValidPortRow(ACargoIndex, 1, true, ANextIndex);
}

bool TtmSheetCargoHandler::GetPrevValidDischargingCargoIndex(int ACargoIndex,
                                                             int& APrevIndex) const {
  return FindValidPortRow(ACargoIndex, -1, false, APrevIndex);
}

bool TtmSheetCargoHandler::GetNextValidDischargingCargoIndex(int ACargoIndex,
                                                             int& ANextIndex) const {
  return FindValidPortRow(ACargoIndex, 1, false, ANextIndex);
}

bool TtmSheetCargoHandler::GetCargoIndex(const QString& APortUID, TtmePortType APortType,
                                         const QString& APortName, int& AIndex) const {
  if (APortUID.isEmpty()) return false;
  if (APortType != TtmePortType::tmePtLoading && APortType != TtmePortType::tmePtDischarging) {
    return false;
  }
  const bool loading = APortType == TtmePortType::tmePtLoading;
  for (int i = 0; i < ItemCount(); ++i) {
    const TtmrCargoItemData item = Item(i);
    const TtmrPortItem& port = loading ? item.LoadingPort : item.DischargingPort;
    if (port.UID == APortUID && port.Name == APortName) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

// Row operations ---------------------------------------------------------------------

bool TtmSheetCargoHandler::AppendItem() {
  if (IsMaximumCargoCount()) {
    GlobalError = ErrMaxCargo;
    return false;
  }
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model->AddCargoItemData()) return false;
  if (FEvents.Generate) FEvents.Generate(model->LastCargoItemIndex());
  return true;
}

bool TtmSheetCargoHandler::InsertItem(int AIndex) {
  if (!IsAvailableCargoIndex(AIndex, true)) return false;
  if (IsMaximumCargoCount()) {
    GlobalError = ErrMaxCargo;
    return false;
  }
  if (!FViewModel->GetSheetModel()->InsertCargoItemData(AIndex)) return false;
  if (FEvents.Generate) FEvents.Generate(AIndex);
  return true;
}

bool TtmSheetCargoHandler::ClearItem(int AIndex) {
  if (!IsAvailableCargoIndex(AIndex, false)) {
    GlobalError = ErrIndexOutOfBound;
    return false;
  }
  // An empty row is cleared too, events included.
  bool canChange = true;
  if (FEvents.Clear) FEvents.Clear(AIndex, canChange);
  if (!canChange) return false;
  if (!FViewModel->GetSheetModel()->ClearCargoItemData(AIndex)) return false;
  if (FEvents.Cleared) FEvents.Cleared(AIndex);
  return true;
}

bool TtmSheetCargoHandler::DeleteItem(int AIndex) {
  if (!IsAvailableCargoIndex(AIndex, false)) {
    GlobalError = ErrIndexOutOfBound;
    return false;
  }
  const bool cleared = ClearItem(AIndex);
  if (!cleared || IsMinimumCargoCount()) return cleared;
  return FViewModel->GetSheetModel()->DeleteCargoItemData(AIndex);
}

bool TtmSheetCargoHandler::MoveItem(int AIndex1, int AIndex2) {
  if (!IsAvailableCargoIndex(AIndex1, false) || !IsAvailableCargoIndex(AIndex2, false)) {
    GlobalError = ErrIndexOutOfBound;
    return false;
  }
  return FViewModel->GetSheetModel()->MoveCargoItemData(AIndex1, AIndex2);
}

bool TtmSheetCargoHandler::FullItems() {
  bool result = true;
  while (result && ItemCount() < kMaximumCargoCount) result = AppendItem();
  return result;
}

bool TtmSheetCargoHandler::EnsureExtraItem() {
  if (IsMaximumCargoCount()) return true;
  if (!IsValidCargo(ItemCount() - 1)) return true;
  return AppendItem();
}

bool TtmSheetCargoHandler::CompactItems(bool AIsEnsureExtraItem) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  bool result = true;
  for (int i = ItemCount() - 1; i >= 0 && result; --i) {
    if (IsValidCargo(i)) continue;
    result = ClearItem(i) && model->DeleteCargoItemData(i);
  }
  while (result && ItemCount() < kMinimumCargoCount) result = AppendItem();
  if (result && AIsEnsureExtraItem) result = EnsureExtraItem();
  return result;
}

// Rows -------------------------------------------------------------------------------

bool TtmSheetCargoHandler::IsPairedInRotation(const TtmrCargoItemData& AItem,
                                              bool AIsSync) const {
  if (!AIsSync || !FPortHandler) return false;
  int loading = -1;
  int discharging = -1;
  return FPortHandler->GetPortIndex(AItem.LoadingPort.UID, TtmePortType::tmePtLoading,
                                    AItem.LoadingPort.Name, loading) &&
         FPortHandler->GetPortIndex(AItem.DischargingPort.UID, TtmePortType::tmePtDischarging,
                                    AItem.DischargingPort.Name, discharging);
}

void TtmSheetCargoHandler::BuildPortCell(const TtmrPortItem& APort, bool AIsPaired,
                                         TtmrPortViewSet& ACell) const {
  const TtmPortModel* ports = PortModelOf(FViewModel);
  const _PTD_PORT record = ports ? ports->GetPort(APort) : _PTD_PORT{};
  ACell.Data.Assign(record, false);
  if (AIsPaired) ACell.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  if (ACell.Data.FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
    ACell.Effects.Include(TtmeViewEffect::tmeVeFocus);
  }
  if (ACell.Data.IsMalformed()) ACell.Effects.Include(TtmeViewEffect::tmeVeInvalid);
}

void TtmSheetCargoHandler::BuildRow(int AIndex, bool AIsSync, TtmrCargoViewItem& ARow) {
  const TtmrCargoItemData item = Item(AIndex);
  TtmrCargoViewDBItem flags;
  FViewDB->GetItem(item.ViewProperty, false, flags);
  ARow.Init();
  ARow.ItemID.SetItemID(AIndex);
  ARow.ItemUID.SetItemUID(item.Status.UID);
  ARow.ItemNo.SetInteger(AIndex + 1);
  ARow.Account.SetString(item.Account);
  ARow.CargoName.SetString(item.Name);

  const bool paired = IsPairedInRotation(item, AIsSync);
  ARow.LoadingPortUID.SetItemUID(item.LoadingPort.UID);
  BuildPortCell(item.LoadingPort, paired, ARow.LoadingPort);
  ARow.DischargingPortUID.SetItemUID(item.DischargingPort.UID);
  BuildPortCell(item.DischargingPort, paired, ARow.DischargingPort);

  TtmViewModelUtils::GetViewData(flags.ExistQuantity, ARow.Quantity.Data, item.Quantity.Value);
  ARow.QuantityUnit.Data.SetUnitType(item.Quantity.UnitType);
  TtmViewModelUtils::GetViewData(flags.ExistFreight, ARow.Freight.Data, item.Freight);
  ARow.Term.Data.SetLinerTermType(item.TermType);
  TtmViewModelUtils::GetViewData(flags.ExistRevenue, ARow.Revenue.Data, item.Revenue);
  TtmViewModelUtils::GetViewDataFromRate(flags.ExistAddComm, ARow.AddComm.Data, item.Address);
  TtmViewModelUtils::GetViewDataFromRate(flags.ExistBrokerage, ARow.Brokerage.Data,
                                         item.Brokerage);
  TtmViewModelUtils::GetViewDataFromRate(flags.ExistFreightTax, ARow.FreightTax.Data, item.Tax);
  TtmViewModelUtils::GetViewData(flags.ExistLinerTerm, ARow.LinerTerm.Data, item.LinerTerm);
}

void TtmSheetCargoHandler::Update() {
  const bool isSync = FViewModel->GetSheetModel()->Data().IsSync;
  const int count = std::min(ItemCount(), kCachedRowCount);
  for (int i = 0; i < count; ++i) BuildRow(i, isSync, FViewItems[std::size_t(i)]);
}

void TtmSheetCargoHandler::GetItem(int AIndex, TtmrCargoViewItem& AItem) {
  // The rows are built again only when the sheet changed since (its change count
  // moves with every write, also inside a bracket, and when a bracket drops what
  // was written), so the reads of one refresh build them once.
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrRowSource source{model, model->ChangeCount(), PortModelOf(FViewModel)};
  if (!(source == FRowSource)) {
    // Taken also when a row throws: a broken row is not built again on every read.
    const auto take = qScopeGuard([&] { FRowSource = source; });
    Update();
  }
  if (IsAvailableCargoIndex(AIndex, false) && AIndex < kCachedRowCount) {
    AItem = FViewItems[std::size_t(AIndex)];
  } else {
    AItem.Init();
  }
}

TtmrCargoResultViewSet TtmSheetCargoHandler::ResultSet() const {
  TtmrCargoResultViewSet result;
  result.Init();
  if (IsAllCargoEmpty()) return result;
  const TtmrCargoSectionData::TTotal total = FViewModel->GetSheetModel()->CargoSectionData().Total;
  result.ResultOfQuantity.SetFloat(total.Quantity);
  result.ResultOfFreight.SetFloat(total.Freight);
  result.ResultOfRevenue.SetFloat(total.Revenue);
  result.ResultOfAddComm.SetPercent(total.Address);
  result.ResultOfBrokerage.SetPercent(total.Brokerage);
  result.ResultOfFreightTax.SetPercent(total.Tax);
  result.ResultOfLinerTerm.SetFloat(total.Term);
  return result;
}

bool TtmSheetCargoHandler::SetItem(int AIndex, TtmrCargoViewItem AItem) {
  tmViewModelAssert(AItem.ItemID.GetItemID() == AIndex,
                    QStringLiteral("The cargo row's ItemID does not match its index!"));
  if (!IsAvailableCargoIndex(AIndex, false)) return false;
  bool canChange = true;
  if (FEvents.Change) FEvents.Change(AItem, canChange);
  if (!canChange) return false;

  TtmrCargoItemData item = Item(AIndex);
  TtmrCargoViewDBItem flags;
  FViewDB->GetItem(item.ViewProperty, true, flags);
  const TtmPortModel* ports = PortModelOf(FViewModel);

  if (AItem.Account.IsChanged) item.Account = AItem.Account.GetString();
  if (AItem.CargoName.IsChanged) item.Name = AItem.CargoName.GetString();
  // The link key is copied first: the port item is rebuilt in place.
  if (AItem.LoadingPort.IsChanged) {
    const QString uid = item.LoadingPort.UID;
    TtmViewModelUtils::GetPortItem(AItem.LoadingPort.Data, ports, item.LoadingPort, uid);
  }
  if (AItem.LoadingPortUID.GetIsChanged()) item.LoadingPort.UID = AItem.LoadingPortUID.GetItemUID();
  if (AItem.DischargingPort.IsChanged) {
    const QString uid = item.DischargingPort.UID;
    TtmViewModelUtils::GetPortItem(AItem.DischargingPort.Data, ports, item.DischargingPort, uid);
  }
  if (AItem.DischargingPortUID.GetIsChanged()) {
    item.DischargingPort.UID = AItem.DischargingPortUID.GetItemUID();
  }
  if (AItem.Quantity.IsChanged) {
    item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
    item.Quantity.Value = AItem.Quantity.GetFloat();
    flags.ExistQuantity = !AItem.Quantity.IsEmpty();
    flags.ExistRevenue = false;
    // A first quantity brings the usual unit and term; the steps below store them.
    if (item.Quantity.UnitType == 0) {
      AItem.QuantityUnit.Data.SetUnitType(kMetricTonUnit);
      AItem.QuantityUnit.IsChanged = true;
    }
    if (item.TermType == TtmeLinerTermType::tmeLttDefaultTerm) {
      AItem.Term.Data.SetLinerTermType(TtmeLinerTermType::tmeLttFIO);
      AItem.Term.IsChanged = true;
    }
  }
  if (AItem.QuantityUnit.IsChanged) item.Quantity.UnitType = AItem.QuantityUnit.Data.GetUnitType();
  if (AItem.Freight.IsChanged) {
    item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
    item.Freight = AItem.Freight.GetFloat();
    flags.ExistFreight = !AItem.Freight.IsEmpty();
    flags.ExistRevenue = false;
  }
  if (AItem.Term.IsChanged) item.TermType = AItem.Term.Data.GetLinerTermType();
  if (AItem.Revenue.IsChanged) {
    item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtRevenue;
    item.Revenue = AItem.Revenue.GetFloat();
    flags.ExistRevenue = !AItem.Revenue.IsEmpty();
  }
  // Commissions and tax are entered as percentages and kept as ratios.
  if (AItem.AddComm.IsChanged) {
    item.Address = AItem.AddComm.GetFloat() * 0.01;
    flags.ExistAddComm = !AItem.AddComm.IsEmpty();
  }
  if (AItem.Brokerage.IsChanged) {
    item.Brokerage = AItem.Brokerage.GetFloat() * 0.01;
    flags.ExistBrokerage = !AItem.Brokerage.IsEmpty();
  }
  if (AItem.FreightTax.IsChanged) {
    item.Tax = AItem.FreightTax.GetFloat() * 0.01;
    flags.ExistFreightTax = !AItem.FreightTax.IsEmpty();
  }
  if (AItem.LinerTerm.IsChanged) {
    item.LinerTermData.LumpSum.IsLumpSum = true;
    item.LinerTermData.LumpSum.Value = AItem.LinerTerm.GetFloat();
    flags.ExistLinerTerm = !AItem.LinerTerm.IsEmpty();
  }

  FViewDB->SetItem(item.ViewProperty, flags);
  FViewModel->GetSheetModel()->SetCargoItemData(AIndex, item);
  if (FEvents.Changed) FEvents.Changed(AItem);
  return true;
}
