#include "viewmodel/sheet/tmSheetPortRotationHandler.h"

#include "common/runtime/tmError.h"
#include "common/text/tmUtils.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tmViewModelUtils.h"

TtmSheetPortRotationHandler::TtmSheetPortRotationHandler(TtmSheetCustomViewModel* AViewModel,
                                                         TtmPortItemViewDB* APortViewDB,
                                                         const TtmrPortRotationEvents& AEvents)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FPortViewDB(APortViewDB),
      FEvents(AEvents) {}

int TtmSheetPortRotationHandler::ItemCount() const {
  return FViewModel->GetSheetModel()->PortItemListCount();
}

TtmrPortItemData TtmSheetPortRotationHandler::Item(int AIndex) const {
  return FViewModel->GetSheetModel()->GetPortItemData(AIndex);
}

// Searches -------------------------------------------------------------------------

bool TtmSheetPortRotationHandler::IsAvailablePortIndex(int AIndex, bool AIsForInsert) const {
  return TtmUtils::IsAvailableIndex(AIndex, ItemCount(), AIsForInsert);
}

bool TtmSheetPortRotationHandler::IsValidPort(int APortIndex) const {
  if (!IsAvailablePortIndex(APortIndex, false)) return false;
  const TtmrPortItemData item = Item(APortIndex);
  return TtmViewModelUtils::IsValidPortName(item.Port.Name) ||
         !TtmViewModelUtils::IsEmptyPortItemData(item);
}

bool TtmSheetPortRotationHandler::IsEmptyPort(int APortIndex) const {
  if (APortIndex == ItemCount() - 1 && APortIndex >= 0) {
    return Item(APortIndex).Duration.Total.Sea == 0;
  }
  return !IsValidPort(APortIndex);
}

bool TtmSheetPortRotationHandler::IsBallastPort(int APortIndex) const {
  return IsValidPort(APortIndex) && Item(APortIndex).PortType == TtmePortType::tmePtBallast;
}

bool TtmSheetPortRotationHandler::IsBallastArrivalPort(int APortIndex) const {
  int previous = -1;
  return IsValidPort(APortIndex) && GetPrevValidPortIndex(APortIndex, previous) &&
         IsBallastPort(previous);
}

bool TtmSheetPortRotationHandler::IsLadenArrivalPort(int APortIndex) const {
  int previous = -1;
  return IsValidPort(APortIndex) && GetPrevValidPortIndex(APortIndex, previous) &&
         !IsBallastPort(previous);
}

bool TtmSheetPortRotationHandler::IsFirstValidPort(int APortIndex) const {
  int previous = -1;
  return IsValidPort(APortIndex) && !GetPrevValidPortIndex(APortIndex, previous);
}

bool TtmSheetPortRotationHandler::IsFirstBallastPort(int APortIndex) const {
  return IsFirstValidPort(APortIndex) && IsBallastPort(APortIndex);
}

bool TtmSheetPortRotationHandler::IsSufficientPortItemCapacity(int ARequiredPortCount) const {
  int valid = 0;
  for (int i = GetFirstMovablePortIndex(); i <= GetLastMovablePortIndex(); ++i) {
    if (IsValidPort(i)) ++valid;
  }
  return ARequiredPortCount + valid <= kMaximumMovablePorts;
}

int TtmSheetPortRotationHandler::GetValidPortCount() const {
  int count = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsValidPort(i)) ++count;
  }
  return count;
}

bool TtmSheetPortRotationHandler::GetPortIndex(const QString& APortUID, TtmePortType APortType,
                                               const QString& APortName, int& AIndex) const {
  if (APortUID.isEmpty()) return false;
  for (int i = 0; i < ItemCount(); ++i) {
    const TtmrPortItemData item = Item(i);
    if (item.Port.UID == APortUID && item.PortType == APortType && item.Port.Name == APortName) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetPortIndex(const QString& APortUID, TtmePortType APortType,
                                               int& AIndex) const {
  if (APortUID.isEmpty()) return false;
  for (int i = 0; i < ItemCount(); ++i) {
    const TtmrPortItemData item = Item(i);
    if (item.Port.UID == APortUID && item.PortType == APortType) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetPortIndex(TtmePortType APortType, int& AIndex,
                                               bool AIsSearchFromLastIndex) const {
  const int count = ItemCount();
  for (int n = 0; n < count; ++n) {
    const int i = AIsSearchFromLastIndex ? count - 1 - n : n;
    if (Item(i).PortType == APortType) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetFirstValidPortIndex(int& AIndex) const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsValidPort(i)) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetLastValidPortIndex(int& AIndex, int AFrom) const {
  if (!IsAvailablePortIndex(AFrom, false)) AFrom = ItemCount() - 1;
  for (int i = AFrom; i >= 0; --i) {
    if (IsValidPort(i)) {
      AIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetPrevValidPortIndex(int APortIndex, int& APrevIndex) const {
  if (!IsAvailablePortIndex(APortIndex, false)) return false;
  for (int i = APortIndex - 1; i >= 0; --i) {
    if (IsValidPort(i)) {
      APrevIndex = i;
      return true;
    }
  }
  return false;
}

bool TtmSheetPortRotationHandler::GetNextValidPortIndex(int APortIndex, int& ANextIndex) const {
  if (!IsAvailablePortIndex(APortIndex, false)) return false;
  for (int i = APortIndex + 1; i < ItemCount(); ++i) {
    if (IsValidPort(i)) {
      ANextIndex = i;
      return true;
    }
  }
  return false;
}

TtmePortType TtmSheetPortRotationHandler::GetExpectedPortType(int APortIndex,
                                                              const QString& APortName) const {
  int previous = -1;
  // Still in ballast after a Ballast port.
  if (GetPrevValidPortIndex(APortIndex, previous) && IsBallastPort(previous)) {
    return TtmePortType::tmePtBallast;
  }
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
  TtmPortModel* ports = workbook ? workbook->GetPortModel() : nullptr;
  if (ports && ports->IsCanal(APortName)) return TtmePortType::tmePtCanal;
  if (ports && ports->IsCoordinate(APortName)) return TtmePortType::tmePtPassing;
  return TtmePortType::tmePtBunker;
}

// Row operations ---------------------------------------------------------------------

bool TtmSheetPortRotationHandler::AppendItem() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model->AddPortItemData()) return false;
  if (FEvents.Generate) FEvents.Generate(model->LastPortItemIndex());
  return true;
}

bool TtmSheetPortRotationHandler::InsertItem(int AIndex, bool ADoNotCheckFixedBallast) {
  if (!IsAvailablePortIndex(AIndex, true)) return false;
  if (!ADoNotCheckFixedBallast && AIndex == 0) return false;
  if (IsMaximumPortCount()) {
    GlobalError = ErrMaxPort;
    return false;
  }
  if (!FViewModel->GetSheetModel()->InsertPortItemData(AIndex)) return false;
  if (FEvents.Generate) FEvents.Generate(AIndex);
  return true;
}

bool TtmSheetPortRotationHandler::ClearItem(int AIndex) {
  if (!IsAvailablePortIndex(AIndex, false)) return false;
  if (!IsValidPort(AIndex)) return true;  // nothing to clear
  bool canClear = true;
  if (FEvents.Clear) FEvents.Clear(AIndex, canClear);
  if (!canClear) return false;
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model->DeletePortItemData(AIndex) || !model->InsertPortItemData(AIndex)) return false;
  ResetLegsAround(AIndex);
  // The fixed rows keep their types.
  if (AIndex == 0 || AIndex == ItemCount() - 1) {
    TtmrPortItemData item = Item(AIndex);
    item.PortType = AIndex == 0 ? TtmePortType::tmePtBallast : TtmePortType::tmePtMargin;
    model->SetPortItemData(AIndex, item);
  }
  if (FEvents.Cleared) FEvents.Cleared(AIndex);
  return true;
}

bool TtmSheetPortRotationHandler::DeleteItem(int AIndex) {
  if (!ClearItem(AIndex)) return false;
  if (AIndex == 0 || AIndex == ItemCount() - 1 || IsMininumPortCount()) return true;
  return FViewModel->GetSheetModel()->DeletePortItemData(AIndex);
}

bool TtmSheetPortRotationHandler::MoveItem(int AIndex1, int AIndex2) {
  const int last = ItemCount() - 1;
  if (!IsAvailablePortIndex(AIndex1, false) || !IsAvailablePortIndex(AIndex2, false)) return false;
  if (AIndex1 == 0 || AIndex1 == last || AIndex2 == 0 || AIndex2 == last) return false;
  bool canMove = true;
  if (FEvents.Move) FEvents.Move(AIndex1, AIndex2, canMove);
  if (!canMove) return false;
  if (!FViewModel->GetSheetModel()->MovePortItemData(AIndex1, AIndex2)) return false;
  if (IsValidPort(AIndex1) && IsValidPort(AIndex2)) {
    ResetLegsAround(AIndex1);
    ResetLegsAround(AIndex2);
  }
  if (FEvents.Moved) FEvents.Moved(AIndex1, AIndex2);
  return true;
}

bool TtmSheetPortRotationHandler::EnsureExtraItem() {
  if (IsMaximumPortCount() || !IsValidPort(GetLastMovablePortIndex())) return true;
  return InsertItem(ItemCount() - 1, false);
}

bool TtmSheetPortRotationHandler::CompactItems(bool AIsEnsureExtraItem) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  bool result = true;
  for (int i = GetLastMovablePortIndex(); i >= GetFirstMovablePortIndex() && result; --i) {
    if (!IsValidPort(i)) result = model->DeletePortItemData(i);
  }
  if (!result) return false;
  while (result && ItemCount() < kMinimumPortCount) result = InsertItem(ItemCount() - 1, false);
  if (result && AIsEnsureExtraItem) result = EnsureExtraItem();
  return result;
}

bool TtmSheetPortRotationHandler::FullItems() {
  bool result = true;
  while (result && ItemCount() < kMaximumPortCount) result = InsertItem(ItemCount() - 1, false);
  return result;
}

void TtmSheetPortRotationHandler::ValidateItems(bool AEnsureDefaultPortType) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  int first = -1;
  GetFirstValidPortIndex(first);
  for (int i = GetFirstMovablePortIndex(); i <= GetLastMovablePortIndex(); ++i) {
    if (!IsValidPort(i)) continue;
    TtmrPortItemData item = Item(i);
    TtmrPortViewDBItem flags;
    FPortViewDB->GetItem(item.ViewProperty, true, flags);
    if (AEnsureDefaultPortType && item.PortType == TtmePortType::tmePtDefaultPort) {
      item.PortType = GetExpectedPortType(i, item.Port.Name);
    }
    flags.InvalidDate = false;
    if (i != first) {
      flags.ExistDistance = true;
      flags.ExistDistanceInSeca = true;
      ApplyLegDefaults(i, item, flags, true, true);
      flags.ExistSeaDay = true;
    }
    FPortViewDB->SetItem(item.ViewProperty, flags);
    model->SetPortItemData(i, item);
  }
}

// Legs -------------------------------------------------------------------------------

void TtmSheetPortRotationHandler::ApplyLegDefaults(int AIndex, TtmrPortItemData& AItem,
                                                   TtmrPortViewDBItem& AFlags, bool AIsApply,
                                                   bool AIsKeepEntered) const {
  if (!IsValidPort(AIndex)) return;
  int previous = -1;
  if (!AIsApply || !GetPrevValidPortIndex(AIndex, previous)) {
    AItem.Speed.Full = 0;
    AItem.Speed.Economic = 0;
    AFlags.ExistSpeed = false;
    AItem.Weather = 0;
    AFlags.ExistWeatherFactor = false;
    return;
  }
  if (!(AIsKeepEntered && AFlags.ExistSpeed)) {
    const TtmrVesselSectionData vessel = FViewModel->GetSheetModel()->VesselSectionData();
    const bool ballast = IsBallastPort(previous);
    AItem.Speed.Full = ballast ? vessel.Speed.Full.Ballast : vessel.Speed.Full.Laden;
    AItem.Speed.Economic = ballast ? vessel.Speed.Economic.Ballast : vessel.Speed.Economic.Laden;
    AFlags.ExistSpeed = true;
  }
  if (!(AIsKeepEntered && AFlags.ExistWeatherFactor)) {
    TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
    TtmOptionModel* options = workbook ? workbook->GetOptionModel() : nullptr;
    const double percent = options ? options->Data().GeneralOption.DefaultWeatherFactor : 0;
    AItem.Weather = percent * 0.01;  // the option is a percentage
    AFlags.ExistWeatherFactor = true;
  }
}

void TtmSheetPortRotationHandler::ApplyNextLegDefaults(int AIndex) {
  int next = -1;
  if (!GetNextValidPortIndex(AIndex, next)) return;
  TtmrPortItemData item = Item(next);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, true, flags);
  ApplyLegDefaults(next, item, flags, true, false);
  FPortViewDB->SetItem(item.ViewProperty, flags);
  FViewModel->GetSheetModel()->SetPortItemData(next, item);
}

void TtmSheetPortRotationHandler::ResetLeg(int AIndex) {
  TtmrPortItemData item = Item(AIndex);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, true, flags);
  item.Distance.Total.Modify = 0;
  item.Distance.ECA.Modify = 0;
  flags.ExistDistance = false;
  flags.ExistDistanceInSeca = false;
  flags.ExistSeaDay = false;
  item.ArrivalTime = 0;
  item.DepartureTime = 0;
  flags.InvalidDate = true;
  ApplyLegDefaults(AIndex, item, flags, true, false);
  FPortViewDB->SetItem(item.ViewProperty, flags);
  FViewModel->GetSheetModel()->SetPortItemData(AIndex, item);
}

void TtmSheetPortRotationHandler::ResetLegsAround(int AIndex) {
  int previous = -1;
  int next = -1;
  const bool hasPrevious = GetPrevValidPortIndex(AIndex, previous);
  const bool hasNext = GetNextValidPortIndex(AIndex, next);
  if (hasPrevious && IsValidPort(AIndex)) ResetLeg(AIndex);
  if (hasNext) ResetLeg(next);
  if (FEvents.Invalidated) FEvents.Invalidated();
}

// Speeds -----------------------------------------------------------------------------

void TtmSheetPortRotationHandler::SetLegSpeed(TtmeSpeedType ASpeedType, int AIndex,
                                              const TtmViewData& ACell) {
  TtmrPortItemData item = Item(AIndex);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, true, flags);
  if (ASpeedType == TtmeSpeedType::tmeStFull) item.Speed.Full = ACell.GetFloat();
  if (ASpeedType == TtmeSpeedType::tmeStEconomic) item.Speed.Economic = ACell.GetFloat();
  flags.ExistSpeed = true;
  FPortViewDB->SetItem(item.ViewProperty, flags);
  FViewModel->GetSheetModel()->SetPortItemData(AIndex, item);
}

void TtmSheetPortRotationHandler::SetBallastLegSpeeds(TtmeSpeedType ASpeedType,
                                                      const TtmViewData& ACell) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsBallastArrivalPort(i)) SetLegSpeed(ASpeedType, i, ACell);
  }
}

void TtmSheetPortRotationHandler::SetLadenLegSpeeds(TtmeSpeedType ASpeedType,
                                                    const TtmViewData& ACell) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsLadenArrivalPort(i)) SetLegSpeed(ASpeedType, i, ACell);
  }
}

void TtmSheetPortRotationHandler::ProcessVesselSelect(TtmrVesselSectionData& AVesselData, bool&) {
  TtmViewData ballast;
  TtmViewData laden;
  ballast.SetFloat(AVesselData.Speed.Full.Ballast);
  laden.SetFloat(AVesselData.Speed.Full.Laden);
  SetBallastLegSpeeds(TtmeSpeedType::tmeStFull, ballast);
  SetLadenLegSpeeds(TtmeSpeedType::tmeStFull, laden);
  ballast.SetFloat(AVesselData.Speed.Economic.Ballast);
  laden.SetFloat(AVesselData.Speed.Economic.Laden);
  SetBallastLegSpeeds(TtmeSpeedType::tmeStEconomic, ballast);
  SetLadenLegSpeeds(TtmeSpeedType::tmeStEconomic, laden);
}

void TtmSheetPortRotationHandler::ProcessVesselChangeSpeedMode(TtmViewData& SpeedMode, bool&) {
  const TtmeSpeedType type = SpeedMode.GetSpeedType();
  const TtmrVesselSectionData vessel = FViewModel->GetSheetModel()->VesselSectionData();
  TtmViewData ballast;
  TtmViewData laden;
  if (type == TtmeSpeedType::tmeStFull) {
    ballast.SetFloat(vessel.Speed.Full.Ballast);
    laden.SetFloat(vessel.Speed.Full.Laden);
  } else if (type == TtmeSpeedType::tmeStEconomic) {
    ballast.SetFloat(vessel.Speed.Economic.Ballast);
    laden.SetFloat(vessel.Speed.Economic.Laden);
  }
  SetBallastLegSpeeds(type, ballast);
  SetLadenLegSpeeds(type, laden);
}

void TtmSheetPortRotationHandler::ProcessVesselSpeedChange(TtmeSpeedType SpeedType,
                                                           TtmrVesselSpeedViewSet& SpeedSet,
                                                           bool&) {
  tmViewModelAssert(SpeedType != TtmeSpeedType::tmeStDefaultSpeed,
                    QStringLiteral("SpeedType is not set!"));
  if (SpeedSet.Ballast.IsChanged) SetBallastLegSpeeds(SpeedType, SpeedSet.Ballast.Data);
  if (SpeedSet.Laden.IsChanged) SetLadenLegSpeeds(SpeedType, SpeedSet.Laden.Data);
}
