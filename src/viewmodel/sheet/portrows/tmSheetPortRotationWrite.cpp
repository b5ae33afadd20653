// The write of an edited port rotation row back into its port item and flags,
// with the follow-ups on the list; the write of the totals line's zone and canal
// cells; and the re-evaluation of every port's ECA status.

#include "viewmodel/sheet/tmSheetPortRotationHandler.h"

#include "common/runtime/tmError.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tmViewModelUtils.h"

#include <algorithm>
#include <vector>

using namespace tmPortRows;

// Write-back -------------------------------------------------------------------------

bool TtmSheetPortRotationHandler::WriteCells(int AIndex, const TtmrPortViewItem& ARow,
                                             bool& APortSet, bool& APortCleared,
                                             bool& ATypeChanged) {
  // The cells go into local copies of the port record and its view flags, and both are stored once
  // at the end. The order of the cells matters, as later ones read what earlier ones wrote. The
  // three bool outputs are only ever set to true here, so the caller must start them at false.
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmPortModel* ports = PortModelOf(FViewModel);
  TtmrPortItemData item = Item(AIndex);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, true, flags);
  const TtmeTimeType unit = OptionsOf(FViewModel).GeneralOption.DefaultTimeType;
  const bool isFirstBallast = IsFirstBallastPort(AIndex);

  if (ARow.PortType.IsChanged) {
    item.PortType = ARow.PortType.GetPortType();
    ATypeChanged = true;
  }
  if (ARow.Port.IsChanged) {
    // An emptied port cell leaves the record's port alone and only reports back; SetItem clears
    // the row after the other cells are stored.
    if (ARow.Port.Data.IsNone()) {
      APortCleared = true;
    } else {
      const QString uid = item.Port.UID;
      TtmViewModelUtils::GetPortItem(ARow.Port.Data, ports, item.Port, uid);
      item.IsECA = IsPortInSECA(item.Port, ports, model->Data().ECA);
      // Picking a port drops the row's custom ECA choice, unless the same edit carries a
      // PortLsType cell, which is handled below.
      item.LSOption.IsPort = false;
      item.LSOption.IsDistance = false;
      APortSet = true;
    }
  }
  // Placed after the port cell so that an explicit UID wins, and before the rate cell, whose cargo
  // lookup uses it.
  if (ARow.PortUID.GetIsChanged()) item.Port.UID = ARow.PortUID.GetItemUID();
  // The two custom kinds force the ECA state on; any other kind goes back to what IsPortInSECA
  // says for the port as edited above.
  if (ARow.PortLsType.IsChanged) {
    const std::uint8_t kind = ARow.PortLsType.GetPortLsType();
    if (kind == kSecaCustomPort || kind == kSecaCustomPortAndDistance) {
      item.IsECA = true;
      item.LSOption.IsPort = true;
      item.LSOption.IsDistance = kind == kSecaCustomPortAndDistance;
    } else {
      item.IsECA = IsPortInSECA(item.Port, ports, model->Data().ECA);
      item.LSOption.IsPort = false;
      item.LSOption.IsDistance = false;
    }
  }
  // The whole distance may not fall below its ECA part; a refused cell leaves the
  // others of the row to be written.
  if (ARow.Distance.IsChanged) {
    // The check uses the ECA part stored so far: with 200 held, 150 is refused and 200 is
    // accepted. A refusal shows in GlobalError, not in the return value.
    const double value = ARow.Distance.GetFloat();
    if (value < item.Distance.ECA.Modify) {
      GlobalError = ErrBiggerSECADistance;
    } else {
      item.Distance.Total.Modify = value;
      flags.ExistDistance = !ARow.Distance.IsEmpty();
      flags.InvalidDate = false;
    }
  }
  if (ARow.DistanceInSeca.IsChanged) {
    // The total is handled first, so raising 500/200 to 800/600 in one edit works: 600 is checked
    // against the new 800.
    const double value = ARow.DistanceInSeca.GetFloat();
    if (value <= item.Distance.Total.Modify) {
      item.Distance.ECA.Modify = value;
      flags.ExistDistanceInSeca = !ARow.DistanceInSeca.IsEmpty();
      flags.InvalidDate = false;
    } else {
      GlobalError = ErrBiggerSECADistance;
    }
  }
  if (ARow.WeatherFactor.IsChanged) {
    item.Weather = ARow.WeatherFactor.GetPercent();
    flags.ExistWeatherFactor = !ARow.WeatherFactor.IsEmpty();
  }
  if (ARow.Speed.IsChanged) {
    if (model->VesselSectionData().SpeedType == TtmeSpeedType::tmeStEconomic) {
      item.Speed.Economic = ARow.Speed.GetFloat();
    } else {
      item.Speed.Full = ARow.Speed.GetFloat();
    }
    flags.ExistSpeed = !ARow.Speed.IsEmpty();
  }
  if (ARow.SeaDay.IsChanged) {
    item.Duration.Total.Sea = ARow.SeaDay.GetDuration(unit);
    flags.ExistSeaDay = !ARow.SeaDay.IsEmpty();
  }
  if (ARow.SeaDayInSeca.IsChanged) item.Duration.ECA.Sea = ARow.SeaDayInSeca.GetDuration(unit);
  if (ARow.LDRate.IsChanged) {
    const double rate = ARow.LDRate.GetFloat();
    auto& laytime = item.LayTimeData;
    // On the first ballast row an edited rate, idle time or work time switches the time type to
    // departure, as an edited departure cell does.
    if (isFirstBallast) item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
    item.Modify.IsLayTimeData = rate != 0;
    if (rate != 0) laytime.LayTimeCalculator.WorkDay.IsApply = true;
    // The charter rate follows the typed rate only under the default term; the actual rate below
    // follows it under every term.
    if (laytime.Charter.TermType == TtmeLayTimeTermType::tmeLtttDefaultTerm) {
      laytime.LayTimeCalculator.Rate.Charter.Rate = rate;
    }
    item.Rate = rate;
    laytime.LayTimeCalculator.Rate.Actual.Rate = rate;
    int cargo = -1;
    // The lookup takes the UID, type and name as edited above. If no cargo matches, the charter
    // quantity stays as it was.
    if (FCargoHandler &&
        FCargoHandler->GetCargoIndex(item.Port.UID, item.PortType, item.Port.Name, cargo)) {
      laytime.Charter.Quantity = model->GetCargoItemData(cargo).Quantity.Value;
    }
    flags.ExistLDRate = !ARow.LDRate.IsEmpty();
  }
  if (ARow.PortIdleDay.IsChanged) {
    if (isFirstBallast) item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
    item.Duration.Total.Idle = ARow.PortIdleDay.GetDuration(unit);
    flags.ExistPortIdle = !ARow.PortIdleDay.IsEmpty();
  }
  if (ARow.PortWorkDay.IsChanged) {
    if (isFirstBallast) item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
    item.Duration.Total.Work = ARow.PortWorkDay.GetDuration(unit);
    flags.ExistPortWork = !ARow.PortWorkDay.IsEmpty();
  }
  if (ARow.UseShoreCrane.IsChanged) item.IsShoreCrane = ARow.UseShoreCrane.GetBoolean();
  if (ARow.Demurrage.IsChanged) {
    // One signed field holds both amounts: a demurrage of 5000 is stored as -5000, a despatch of
    // 5000 as 5000. Each cell therefore switches off the other's flag, and if both changed, the
    // despatch is written last and wins.
    item.LayTimeMoney = -ARow.Demurrage.GetFloat();
    flags.ExistDemmurage = !ARow.Demurrage.IsEmpty();
    flags.ExistDespatch = false;
  }
  if (ARow.Despatch.IsChanged) {
    item.LayTimeMoney = ARow.Despatch.GetFloat();
    flags.ExistDespatch = !ARow.Despatch.IsEmpty();
    flags.ExistDemmurage = false;
  }
  if (ARow.PortCharge.IsChanged) {
    item.PortChargeData.LumpSum.IsLumpSum = true;
    item.PortChargeData.LumpSum.Value = ARow.PortCharge.GetFloat();
    flags.ExistPortCharge = !ARow.PortCharge.IsEmpty();
  }
  if (ARow.Arrival.IsChanged) {
    item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtArrivalTime;
    // An empty cell is stored as 0, and a 0 time is what marks the row's date invalid.
    item.ArrivalTime = ARow.Arrival.IsEmpty() ? 0 : ARow.Arrival.GetTime();
    flags.InvalidDate = item.ArrivalTime == 0;
  }
  if (ARow.Departure.IsChanged) {
    item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
    item.DepartureTime = ARow.Departure.IsEmpty() ? 0 : ARow.Departure.GetTime();
    flags.InvalidDate = item.DepartureTime == 0;
  }
  if (ARow.IsAutoInsertCanal.IsChanged) {
    flags.IsAutoInsertCanal = ARow.IsAutoInsertCanal.GetBoolean();
  }

  FPortViewDB->SetItem(item.ViewProperty, flags);
  return model->SetPortItemData(AIndex, item);
}

// The Change event can veto the edit before anything is written. After the write come the
// follow-ups on the list, and Changed fires last, when the row and its neighbours are settled. An
// unavailable index returns without either event.
void TtmSheetPortRotationHandler::SetItem(int AIndex, TtmrPortViewItem AItem) {
  tmViewModelAssert(AItem.ItemID.GetItemID() == AIndex,
                    QStringLiteral("The port row's ItemID does not match its index!"));
  if (!IsAvailablePortIndex(AIndex, false)) return;
  bool canChange = true;
  if (FEvents.Change) FEvents.Change(AItem, canChange);
  if (!canChange) return;

  // Asked before the write and the insert below, because both can change which row is the last
  // movable one.
  const bool wasLastMovable = AIndex == GetLastMovablePortIndex();
  bool portSet = false;
  bool portCleared = false;
  bool typeChanged = false;
  WriteCells(AIndex, AItem, portSet, portCleared, typeChanged);

  // Filling the last movable row adds a further one, so there is still a row to type into. With 6
  // rows the insert index is 5, the place of the last row.
  if (portSet && wasLastMovable && !IsMaximumPortCount()) InsertItem(ItemCount() - 1, false);
  // A new port resets the legs around the row, so the narrower type follow-up runs only when no
  // port was set.
  if (portSet) {
    ResetLegsAround(AIndex);
  } else if (typeChanged) {
    ApplyNextLegDefaults(AIndex);
  }
  if (portCleared) ClearItem(AIndex);
  if (FEvents.Changed) FEvents.Changed(AItem);
}

void TtmSheetPortRotationHandler::SetResultSet(const TtmrPortResultViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrPortSectionData section = model->PortSectionData();
  if (AValue.TimeZone.IsChanged) {
    // A zone of 6 hours is stored as 6 / 24.0 = 0.25 days.
    section.Option.ZoneType = AValue.TimeZone.Data.ZoneType;
    // The zone cell carries hours, the section keeps days.
    section.Option.ZoneTime = AValue.TimeZone.Data.GmtTime / 24.0;
  }
  if (AValue.IsPassSuez.IsChanged) section.Option.PassCanal.IsSuez = AValue.IsPassSuez.GetBoolean();
  if (AValue.IsPassPanama.IsChanged) {
    section.Option.PassCanal.IsPanama = AValue.IsPassPanama.GetBoolean();
  }
  if (AValue.IsPassKiel.IsChanged) section.Option.PassCanal.IsKiel = AValue.IsPassKiel.GetBoolean();
  model->SetPortSectionData(section);
}

void TtmSheetPortRotationHandler::ReloadPortECA() {
  // The rows are built once and looked at first: the writes below would make
  // every later read build them again.
  UpdateViewItems();
  std::vector<int> rows;
  // The bound keeps the index inside the cached rows, even if the list is longer. Empty rows are
  // left out, so their records are not written.
  for (int i = 0; i < std::min(ItemCount(), kCachedRowCount); ++i) {
    if (!FViewItems[std::size_t(i)].IsEmpty()) rows.push_back(i);
  }
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmPortModel* ports = PortModelOf(FViewModel);
  const TtmrECA eca = model->Data().ECA;
  for (int i : rows) {
    TtmrPortItemData item = Item(i);
    item.IsECA = IsPortInSECA(item.Port, ports, eca);
    model->SetPortItemData(i, item);
  }
}
