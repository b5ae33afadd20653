// The defaults applied each time a sheet becomes active: stored sheets get the
// values they were saved without, a brand-new sheet (no port row yet) gets the
// user's options, and every sheet ends with at least 2 cargo rows and 6 port rows,
// a Ballast row first and the margin row last. Row moves and type changes here go
// straight into the sheet model, without the port rows' events.

#include "common/runtime/tmTimeUtils.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/sync/tmSheetSyncHandler.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheetvm/tmSheetActivator.h"
#include "viewmodel/tmViewModel.h"

namespace {

constexpr std::uint16_t kMetreUnit = 18;  // "M"

void SetPortType(TtmSheetModel* AModel, int AIndex, TtmePortType AType) {
  TtmrPortItemData item = AModel->GetPortItemData(AIndex);
  item.PortType = AType;
  AModel->SetPortItemData(AIndex, item);
}

}  // namespace

bool TtmSheetActivator::DoActivate() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model) return false;
  const bool isNewSheet = model->PortItemListCount() == 0;

  ApplySheetDefaults(isNewSheet);
  ApplyVesselDefaults();
  while (FCargoHandler->ItemCount() < TtmSheetCargoHandler::kMinimumCargoCount) {
    if (!FCargoHandler->AppendItem()) return false;
  }
  if (!NormalisePortRows()) return false;
  ApplyPortFlags();
  ApplyPortSectionDefaults(isNewSheet);
  if (isNewSheet) ApplyExpenseAndNavigationDefaults();
  return true;
}

void TtmSheetActivator::ApplySheetDefaults(bool AIsNewSheet) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrOption options = tmPortRows::OptionsOf(FViewModel);
  TtmrSheetData data = model->Data();
  if (data.RouteType == TtmeRouteType::tmeRtDefaultRoute) {
    data.RouteType = options.NavigationOption.RouteType;
  }
  if (AIsNewSheet) {
    data.IsSync = options.GeneralOption.IsSyncCargoAndPort;
    data.ECA.IsGlobal = options.NavigationOption.IsUseGlobalSeca;
    data.ECA.IsLocal = options.NavigationOption.IsUseLocalSeca;
    data.ECA.IsSelective = options.NavigationOption.IsUseSelectiveSeca;
  }
  model->SetData(data);
  // A synchronised sheet whose quantities would have to be copied is opened
  // unsynchronised; the user decides when switching it on again.
  if (data.IsSync && FSyncHandler->TrySynchronize().IsRequiredSyncQuantity) {
    data = model->Data();
    data.IsSync = false;
    model->SetData(data);
  }
}

void TtmSheetActivator::ApplyVesselDefaults() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  if (vessel.SpeedType == TtmeSpeedType::tmeStDefaultSpeed) {
    vessel.SpeedType = TtmeSpeedType::tmeStFull;
  }
  if (vessel.Draft.UnitType == 0) vessel.Draft.UnitType = kMetreUnit;
  model->SetVesselSectionData(vessel);
}

bool TtmSheetActivator::NormalisePortRows() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  while (FPortHandler->ItemCount() < TtmSheetPortRotationHandler::kMinimumPortCount) {
    if (!FPortHandler->AppendItem()) return false;
  }

  // The first row is the Ballast row.
  if (model->GetPortItemData(0).PortType != TtmePortType::tmePtBallast) {
    int first = -1;
    if (FPortHandler->GetFirstValidPortIndex(first)) {
      if (FPortHandler->IsBallastPort(first)) {
        if (!model->MovePortItemData(first, 0)) return false;
      } else if (!FPortHandler->InsertItem(0, true)) {
        return false;
      }
    }
    SetPortType(model, 0, TtmePortType::tmePtBallast);
  }

  // The last row is the margin row.
  int last = FPortHandler->ItemCount() - 1;
  if (model->GetPortItemData(last).PortType != TtmePortType::tmePtMargin) {
    int margin = -1;
    if (FPortHandler->GetPortIndex(TtmePortType::tmePtMargin, margin, true)) {
      int next = -1;
      if (FPortHandler->GetNextValidPortIndex(margin, next)) {
        if (!FPortHandler->AppendItem()) return false;
      } else if (!model->MovePortItemData(margin, last)) {
        return false;
      }
    }
    last = FPortHandler->ItemCount() - 1;
    SetPortType(model, last, TtmePortType::tmePtMargin);
  }

  // A first port behind row 0 that has a leg into it lacks the port it came from.
  int first = -1;
  if (FPortHandler->GetFirstValidPortIndex(first) && first != 0) {
    const TtmrPortItemData item = model->GetPortItemData(first);
    if (item.Distance.Total.Modify > 0 || item.Duration.Total.Sea > 0) {
      TtmrPortItemData row0 = model->GetPortItemData(0);
      row0.Port.Name = QStringLiteral("Invalid Port");
      model->SetPortItemData(0, row0);
    }
  }
  return true;
}

void TtmSheetActivator::ApplyPortFlags() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  int first = -1;
  const bool hasFirst = FPortHandler->GetFirstValidPortIndex(first);
  for (int i = 0; i < FPortHandler->ItemCount(); ++i) {
    if (!FPortHandler->IsValidPort(i)) continue;
    TtmrPortItemData item = model->GetPortItemData(i);
    bool changed = false;
    // Legs of stored sheets without flags show their figures.
    if (hasFirst && i > first && item.ViewProperty.isEmpty()) {
      TtmrPortViewDBItem flags;
      FPortItemViewDB->GetItem(item.ViewProperty, true, flags);
      flags.ExistDistance = true;
      flags.ExistDistanceInSeca = true;
      flags.ExistWeatherFactor = true;
      flags.ExistSpeed = true;
      FPortItemViewDB->SetItem(item.ViewProperty, flags);
      changed = true;
    }
    TtmrLayTimeData::TLayTimeCalculator& laytime = item.LayTimeData.LayTimeCalculator;
    if (item.LayTimeData.Charter.TermType == TtmeLayTimeTermType::tmeLtttDefaultTerm &&
        laytime.Rate.Charter.Rate == 0) {
      laytime.WorkDay.IsApply = false;
      laytime.IdleDay.IsApply = false;
      laytime.LayTimeMoney.IsApply = false;
      changed = true;
    }
    if (changed) model->SetPortItemData(i, item);
  }
}

void TtmSheetActivator::ApplyPortSectionDefaults(bool AIsNewSheet) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrOption options = tmPortRows::OptionsOf(FViewModel);
  TtmrPortSectionData section = model->PortSectionData();
  if (section.Option.TimeType == TtmeTimeType::tmeTtDefaultTime) {
    section.Option.TimeType = options.GeneralOption.DefaultTimeType;
  }
  if (section.Option.ZoneType == TtmeZoneType::tmeZtDefaultZone) {
    section.Option.ZoneType = TtmeZoneType::tmeZtPC_Time;
    // The PC zone's gap and the section's zone time are both in days.
    section.Option.ZoneTime = TtmTimeUtils::GetPCTimeZone().TimeZoneGap;
  }
  if (AIsNewSheet) {
    section.Option.PassCanal.IsSuez = options.CanalOption.IsPassSuez;
    section.Option.PassCanal.IsPanama = options.CanalOption.IsPassPanama;
    section.Option.PassCanal.IsKiel = options.CanalOption.IsPassKiel;
  }
  model->SetPortSectionData(section);
}

void TtmSheetActivator::ApplyExpenseAndNavigationDefaults() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrOption options = tmPortRows::OptionsOf(FViewModel);
  TtmrCEVData cev = model->OperationExpenseSectionCEVData();
  cev.LumpSum = {true, 0};
  cev.Calculate = 0;
  model->SetOperationExpenseSectionCEVData(cev);
  TtmrBrokerageData brokerage = model->OperationExpenseSectionBrokerageData();
  brokerage.LumpSum = {false, 0};
  model->SetOperationExpenseSectionBrokerageData(brokerage);
  TtmrNavigationData navigation = model->NavigationData();
  navigation.NavigationType = options.NavigationOption.NavigationType;
  navigation.Point = options.NavigationOption.VeerPointInterval;
  model->SetNavigationData(navigation);
}
