/*
 * Checks whether the sheet can be simulated, seeds the expected profit on first use, and exchanges
 * the profit set and cargo rows with the simulator model. CanActivate goes from the sheet's ports
 * and distances to the cargoes, asking the item checker about each one; GetFreightItem uses the
 * same checker, so a row's hidden mark and the activation test agree. Edits change a copy of a
 * record and hand it back to the simulator model, together with a mark saying which figure the
 * user entered. The sheet model supplies the port rotation, the activated flag and the starting
 * profit.
 */
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"

#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/tools/tmFreightSimulatorViewType.h"

namespace {

TtmSheetModel* SheetModelOf(const TtmFreightSimulatorCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

}  // namespace

// Item checker ---------------------------------------------------------------------

TtmFreightSimulatorItemChecker::TtmFreightSimulatorItemChecker(
    TtmFreightSimulatorCustomViewModel* AViewModel)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel) {}

// Looks for the two ports separately over the whole rotation and does not compare their positions:
// a discharging call that comes before the loading call still counts.
bool TtmFreightSimulatorItemChecker::IsHiddenItem(const TtmrCargoItemData& ACargoItem) const {
  if (ACargoItem.LoadingPort.Name.isEmpty() || ACargoItem.DischargingPort.Name.isEmpty()) {
    return true;
  }
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  TtmSheetModel* model = SheetModelOf(FViewModel);
  // Without a sheet there is no rotation to match against, so the cargo counts as hidden.
  if (!sheet || !model) return true;

  bool hasLoading = false;
  bool hasDischarging = false;
  // The count comes from the sheet view model but the rows come from the sheet model, so both must
  // describe the same rotation.
  const int count = sheet->GetPortItemCount();
  for (int i = 0; i < count; ++i) {
    const TtmrPortItemData port = model->GetPortItemData(i);
    auto matches = [&](const TtmrPortItem& ACargoPort) {
      // UID and name must both agree; a call with the same UID under another name is no match.
      return port.Port.UID == ACargoPort.UID && port.Port.Name == ACargoPort.Name;
    };
    // The call type matters too: a cargo loading at a port that the rotation visits only to
    // discharge stays hidden.
    if (port.PortType == TtmePortType::tmePtLoading && matches(ACargoItem.LoadingPort)) {
      hasLoading = true;
    }
    if (port.PortType == TtmePortType::tmePtDischarging && matches(ACargoItem.DischargingPort)) {
      hasDischarging = true;
    }
  }
  return !(hasLoading && hasDischarging);
}

// Activator ------------------------------------------------------------------------

TtmFreightSimulatorActivator::TtmFreightSimulatorActivator(
    TtmFreightSimulatorUpdater* AUpdater, TtmFreightSimulatorCustomViewModel* AViewModel,
    TtmFreightSimulatorItemChecker* AItemChecker)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel), FItemChecker(AItemChecker) {}

bool TtmFreightSimulatorActivator::IsSynchronizable() const {
  // The simulation walks the cargoes along the port rotation: both must be able to
  // stand in step, whether or not the sheet keeps them so.
  return FViewModel->GetSheetViewModel()->TrySynchonize().TryResult ==
         TtmeSyncTryResult::tmeStsAvailable;
}

// The first failed test sets GlobalError and ends the check, so the user gets one message, for the
// earliest obstacle. The sheet view model is used without a null test and must be attached.
bool TtmFreightSimulatorActivator::CanActivate() {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  if (!sheet->GetIsEnoughPortForGetDistance()) {
    GlobalError = ErrFewValidPortCountForGetDistance;
    return false;
  }
  if (!sheet->GetIsValidPortDistance()) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgRequiredGetDistance());
    return false;
  }
  if (!IsSynchronizable()) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgMalformedCargoPort());
    return false;
  }
  TtmFreightSimulatorModel* model = FViewModel->GetFreightSimulatorModel();
  const int count = model->CargoItemListCount();
  // One visible cargo is enough. An empty list, or one with hidden cargoes only, falls through to
  // the error below.
  for (int i = 0; i < count; ++i) {
    if (!FItemChecker->IsHiddenItem(model->GetCargoItemData(i))) return true;
  }
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                       TtmUserMessage::MsgNoValidCargoItem());
  return false;
}

bool TtmFreightSimulatorActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveFreightSimulator();
}

void TtmFreightSimulatorActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveFreightSimulator(Value);
}

bool TtmFreightSimulatorActivator::DoActivate() {
  TtmFreightSimulatorModel* model = FViewModel->GetFreightSimulatorModel();
  TtmrFreightSimulatorData data = model->FreightSimulatorData();
  // The default rate type doubles as the mark of a record not yet set up. Giving it a real type
  // here is what makes later activations keep the user's expected profit.
  if (data.RateType == TtmeFreightType::tmeFtDefaultFreight) {
    // Never used on this sheet.
    data.RateType = TtmeFreightType::tmeFtDistance;
    // Daily mode goes off because the figure seeded next is a total.
    data.Modify.IsDaily = false;
    data.Profit.Expect.Total = SheetModelOf(FViewModel)->ResultSectionData().Total.Profit;
  }
  model->SetFreightSimulatorData(data);
  return true;
}

// View model -----------------------------------------------------------------------

TtmFreightSimulatorViewModel::TtmFreightSimulatorViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmFreightSimulatorViewModel"),
                       QStringLiteral("FreightSimulator")) {
  auto* viewDB = new TtmFreightSimulatorViewDB(this);
  // Must exist before the activator is built below, since the activator stores this pointer for
  // CanActivate.
  FItemChecker = new TtmFreightSimulatorItemChecker(this);
  auto* updater = new TtmFreightSimulatorUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmFreightSimulatorActivator(updater, this, FItemChecker));
}

bool TtmFreightSimulatorViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("FreightSimulatorModel is not attached."),
                                     FSheetViewModel);
}

int TtmFreightSimulatorViewModel::GetFreightItemCount() {
  int count = 0;
  ReadBracket([&] { count = FModel->CargoItemListCount(); });
  return count;
}

void TtmFreightSimulatorViewModel::GetFreightSet(TtmrFreightSimulatorViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] {
    const TtmrFreightSimulatorData data = FModel->FreightSimulatorData();
    AValue.DailyCurrentProfit.SetFloat(data.Profit.Current.Daily);
    AValue.TotalCurrentProfit.SetFloat(data.Profit.Current.Total);
    AValue.DailyExpectedProfit.SetFloat(data.Profit.Expect.Daily);
    AValue.TotalExpectedProfit.SetFloat(data.Profit.Expect.Total);
    AValue.RateType.SetFreightType(data.RateType);
    // The revenue comes from the simulator model's cargo section; the other figures come from its
    // simulator record.
    AValue.TotalRevenue.SetFloat(FModel->CargoSectionData().Total.Revenue);
  });
}

void TtmFreightSimulatorViewModel::GetFreightItem(int AIndex, TtmrFreightSimulatorViewItem& AItem) {
  AItem.Init();
  ReadBracket([&] {
    // An index outside 0 to count - 1 leaves the cells as Init set them, with no item ID assigned.
    if (AIndex < 0 || AIndex >= FModel->CargoItemListCount()) return;
    const TtmrCargoItemData cargo = FModel->GetCargoItemData(AIndex);
    AItem.ItemID.SetItemID(AIndex);
    AItem.Account.Init(kReadOnlyControls);
    AItem.Account.SetString(cargo.Account);
    AItem.CargoName.Init(kReadOnlyControls);
    AItem.CargoName.SetString(cargo.Name);
    AItem.IsFixed.SetBoolean(cargo.IsFix);
    // A fixed cargo keeps its freight, so the cell is read-only until the fixed mark is removed.
    AItem.Freight.Init(cargo.IsFix ? kReadOnlyControls : TtmViewControls{});
    AItem.Freight.SetFloat(cargo.Freight);
    AItem.Revenue.Init(kReadOnlyControls, {TtmeViewEffect::tmeVeHighlight});
    AItem.Revenue.SetFloat(cargo.Revenue);
    // A hidden cargo is still filled in and only marked, so row indexes stay equal to the model's
    // cargo indexes.
    AItem.IsHidden = FItemChecker->IsHiddenItem(cargo);
  });
}

void TtmFreightSimulatorViewModel::SetFreightSet(const TtmrFreightSimulatorViewSet& AValue) {
  Log(QStringLiteral("SetFreightSet: %1").arg(AValue.ToString()));
  WriteBracket([&] {
    TtmrFreightSimulatorData data = FModel->FreightSimulatorData();
    // IsDaily records which of the two expected profits the user gave last.
    if (AValue.DailyExpectedProfit.IsChanged) {
      data.Modify.IsDaily = true;
      data.Profit.Expect.Daily = AValue.DailyExpectedProfit.GetFloat();
    }
    // Tested after the daily cell, so the total wins when both are changed: with 5000 daily and
    // 200000 total, both values are stored but daily mode ends off.
    if (AValue.TotalExpectedProfit.IsChanged) {
      data.Modify.IsDaily = false;
      data.Profit.Expect.Total = AValue.TotalExpectedProfit.GetFloat();
    }
    if (AValue.RateType.IsChanged) data.RateType = AValue.RateType.GetFreightType();
    FModel->SetFreightSimulatorData(data);
    return true;
  });
}

void TtmFreightSimulatorViewModel::SetFreightItem(int AIndex,
                                                  const TtmrFreightSimulatorViewItem& AItem) {
  Log(QStringLiteral("SetFreightSimulatorItem(%1): %2").arg(AIndex).arg(AItem.ToString()));
  WriteBracket([&] {
    // Returns false before anything is read or written, so a bad index leaves the model's cargoes
    // untouched.
    if (AIndex < 0 || AIndex >= FModel->CargoItemListCount()) return false;
    TtmrCargoItemData cargo = FModel->GetCargoItemData(AIndex);
    // Changing only the fixed mark leaves the calculation type as it was; that is set only along
    // with a new freight.
    if (AItem.IsFixed.IsChanged) cargo.IsFix = AItem.IsFixed.GetBoolean();
    if (AItem.Freight.IsChanged) {
      // The freight, not the revenue, is the figure the user entered.
      cargo.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
      cargo.Freight = AItem.Freight.GetFloat();
    }
    FModel->SetCargoItemData(AIndex, cargo);
    return true;
  });
}
