// The grid rows of the port rotation: the rebuild of the cached rows and totals,
// and the write of an edited row back into its port item and flags.

#include "viewmodel/sheet/tmSheetPortRotationHandler.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmTimeUtils.h"
#include "common/system/tmSystemUtility.h"
#include "common/text/tmFormatFloat.h"
#include "common/types/tmmvType.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tmViewModelUtils.h"

#include <vector>

namespace {

using tmSystemUtility::IsSameValue;

// Used for cells that are calculated, fixed or meaningless on a row. The first port's own date
// cell gets the weaker block edit control instead, so that it can still be focused.
constexpr TtmViewControls kBlocked = kReadOnlyControls;
// Kinds of the PortLsType cell: 1 is a port found inside the ECA polygons, 2 a port set to ECA by
// hand, 3 the same with its distance included. WriteCells treats any value other than 2 and 3 as a
// return to the polygon result.
constexpr std::uint8_t kSecaPort = 1;
constexpr std::uint8_t kSecaCustomPort = 2;
constexpr std::uint8_t kSecaCustomPortAndDistance = 3;

// Null when the sheet has no workbook. Callers pass the null on: IsPortInSECA then answers false
// and BuildRow shows an empty port record.
TtmPortModel* PortModelOf(const TtmSheetCustomViewModel* AViewModel) {
  TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  return workbook ? workbook->GetPortModel() : nullptr;
}

// Returns a copy, default-constructed when there is no workbook or option model, so callers can
// read the fields without null checks.
TtmrOption OptionsOf(const TtmSheetCustomViewModel* AViewModel) {
  TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  TtmOptionModel* options = workbook ? workbook->GetOptionModel() : nullptr;
  return options ? options->Data() : TtmrOption{};
}

// Whether the port lies inside the ECA polygons that the sheet's ECA options choose.
bool IsPortInSECA(const TtmrPortItem& APort, const TtmPortModel* APorts, const TtmrECA& AECA) {
  return APorts && APorts->IsPortInECA(APort, AECA);
}

// The highlight rules compare through IsSameValue instead of !=, so they share one notion of
// equality for calculated doubles.
bool Differs(double A, double B) { return !IsSameValue(A, B); }

// The summary figure: "0" unless greater than zero, else in the display unit.
QString SummaryNumber(double ADays, TtmeTimeType AUnit) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also gives
  // "0".
  if (!(ADays > 0)) return QStringLiteral("0");
  // Durations are kept in days: 1.5 days is shown as 1.5 in day units and as 36 in hours.
  const double shown = AUnit == TtmeTimeType::tmeTtHOURS ? ADays * 24.0 : ADays;
  return tmFormatFloat(QStringLiteral(",0.00"), shown);
}

}  // namespace

// What one rebuild reads once and carries from row to row.
struct TtmSheetPortRotationHandler::TRebuild {
  TtmrPortSectionData Section;
  TtmrVesselSectionData Vessel;
  bool IsSync = false;
  TtmeTimeType TimeUnit = TtmeTimeType::tmeTtDefaultTime;
  double DefaultWeatherFactor = 0;  // a percentage
  const TtmPortModel* Ports = nullptr;
  std::vector<TtmrPortItemData> Items;
  // Runs parallel to Items and is filled completely before the first row is built, because a row
  // also looks ahead through NextValid.
  std::vector<bool> Valid;
  int Count = 0;
  int FirstValid = -1;
  // Numbers the rows other than the margin row, empty ones included, so the first of them shows 1.
  int RowNo = 0;
  // Stays set once a row with an invalid date is met, which blanks the dates of that row and of
  // the rows after it.
  bool DatesInvalid = false;
  // Set by rows already built. The margin row reads these two flags to decide whether its idle and
  // working day cells accept input.
  bool IdleSeen = false;
  bool WorkSeen = false;
  bool CustomDistanceSeen = false;
  bool MalformedPortSeen = false;

  // The bounds are tested first, so -1 from a failed search, or an index equal to Count, is simply
  // not valid.
  bool IsValid(int AIndex) const { return AIndex >= 0 && AIndex < Count && Valid[std::size_t(AIndex)]; }
  int PrevValid(int AIndex) const {
    for (int i = AIndex - 1; i >= 0; --i) {
      if (Valid[std::size_t(i)]) return i;
    }
    return -1;
  }
  int NextValid(int AIndex) const {
    for (int i = AIndex + 1; i < Count; ++i) {
      if (Valid[std::size_t(i)]) return i;
    }
    return -1;
  }
  // UID, type and name must all agree. A port without a UID never matches, otherwise two unset
  // ports would count as the same one.
  bool IsInRotation(const TtmrPortItem& APort, TtmePortType AType) const {
    if (APort.UID.isEmpty()) return false;
    for (const TtmrPortItemData& item : Items) {
      if (item.Port.UID == APort.UID && item.PortType == AType && item.Port.Name == APort.Name) {
        return true;
      }
    }
    return false;
  }
};

// Rebuild ----------------------------------------------------------------------------

void TtmSheetPortRotationHandler::UpdateViewItems() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model) return;
  // The update count moves only when a bracket commits: inside a bracket the
  // working copy changes under an unchanged count, so rows read there (by the
  // handlers that follow an edit) are always built afresh.
  if (!model->IsUpdating() && model->UpdateCount() == FUpdateCount) return;
  // The count is taken also when a step throws: a broken row is not rebuilt again
  // and again on every read.
  struct TCountGuard {
    TtmSheetModel* Model;
    int& Count;
    ~TCountGuard() { Count = Model->UpdateCount(); }
  } guard{model, FUpdateCount};

  TRebuild state;
  state.Section = model->PortSectionData();
  state.Vessel = model->VesselSectionData();
  state.IsSync = model->Data().IsSync;
  const TtmrOption options = OptionsOf(FViewModel);
  state.TimeUnit = options.GeneralOption.DefaultTimeType;
  state.DefaultWeatherFactor = options.GeneralOption.DefaultWeatherFactor;
  state.Ports = PortModelOf(FViewModel);
  // FViewItems has a fixed size, so the count is capped to keep the row writes inside it. GetItem
  // tests the same limit before it reads.
  state.Count = std::min(ItemCount(), kCachedRowCount);
  state.Items.reserve(std::size_t(state.Count));
  for (int i = 0; i < state.Count; ++i) {
    state.Items.push_back(model->GetPortItemData(i));
    const TtmrPortItemData& item = state.Items.back();
    // A row without a usable port name still counts as valid when other data has been entered on
    // it, so its figures stay visible and editable.
    const bool valid = TtmViewModelUtils::IsValidPortName(item.Port.Name) ||
                       !TtmViewModelUtils::IsEmptyPortItemData(item);
    state.Valid.push_back(valid);
    if (valid && state.FirstValid < 0) state.FirstValid = i;
  }
  // Rows must be built from top to bottom because the row number and the seen flags build up on
  // the way. The totals come last, since they read those flags and the finished date texts.
  for (int i = 0; i < state.Count; ++i) BuildRow(i, state, FViewItems[std::size_t(i)]);
  BuildResult(state);
}

// Fills one cached row from its port item, its flags and the neighbouring valid rows. The row is
// reset first, so a cell that no branch fills stays empty, and blocking a cell is a separate step
// from leaving it empty. The method also updates AState for the rows below, so it must run once
// per row and in order.
void TtmSheetPortRotationHandler::BuildRow(int AIndex, TRebuild& AState, TtmrPortViewItem& ARow) {
  const TtmrPortItemData& item = AState.Items[std::size_t(AIndex)];
  TtmrPortViewDBItem flags;
  // The Exist flags record which cells were filled in. They let an entered zero be told from a
  // cell left empty, which the numbers in the item can't show.
  FPortViewDB->GetItem(item.ViewProperty, false, flags);
  const TtmeTimeType unit = AState.TimeUnit;
  const TtmeZoneType zone = AState.Section.Option.ZoneType;

  const bool isFirstRow = AIndex == 0;
  const bool isLastRow = AIndex == AState.Count - 1;
  const bool isMargin = item.PortType == TtmePortType::tmePtMargin;
  const bool isBallast = item.PortType == TtmePortType::tmePtBallast;
  // The margin row can hold data and so pass as valid, but it is not a port and is kept out of the
  // port rules.
  const bool isPortRow = !isMargin && AState.IsValid(AIndex);
  const bool isFirstPort = isPortRow && AIndex == AState.FirstValid;
  // The laytime calculator effects further down apply only with a rate other than zero.
  const bool isRated = !isMargin && Differs(item.Rate, 0);
  // The first port has no leg into it even when it isn't in row 0: with rows 0 and 1 empty and a
  // port in row 2, the leg cells of row 2 are blocked and the leg into the next port is the first
  // one shown.
  const bool isHiddenLeg = isFirstRow || isFirstPort || !isPortRow || isMargin;
  // Empty rows are skipped in both directions, so a gap in the list doesn't change which ports are
  // neighbours. The result is -1 when there is none.
  const int previous = AState.PrevValid(AIndex);
  const int next = AState.NextValid(AIndex);
  if (flags.InvalidDate) AState.DatesInvalid = true;
  const auto& laytime = item.LayTimeData.LayTimeCalculator;

  ARow.Init(AIndex);
  ARow.ItemUID.SetItemUID(item.Status.UID);
  if (!isMargin) ARow.ItemNo.SetInteger(++AState.RowNo);
  ARow.IsFixedItem = isFirstRow || isLastRow;

  // The cargo loaded or discharged here, and whether its other port is in the list.
  bool isPaired = false;
  int cargoIndex = -1;
  if (FCargoHandler &&
      FCargoHandler->GetCargoIndex(item.Port.UID, item.PortType, item.Port.Name, cargoIndex)) {
    const TtmrCargoItemData cargo = FViewModel->GetSheetModel()->GetCargoItemData(cargoIndex);
    ARow.CargoItemUID.SetItemUID(cargo.Status.UID);
    ARow.CargoAccount = cargo.Account;
    ARow.CargoName = cargo.Name;
    ARow.IsSynchronized = true;
    // A loading row looks for the cargo's discharging port, any other linked row for its loading
    // port. The result only drives the port cell's effect on a synchronized sheet.
    isPaired = item.PortType == TtmePortType::tmePtLoading
                   ? AState.IsInRotation(cargo.DischargingPort, TtmePortType::tmePtDischarging)
                   : AState.IsInRotation(cargo.LoadingPort, TtmePortType::tmePtLoading);
  }

  ARow.PortType.SetPortType(item.PortType);
  // On a synchronized sheet the type of a row linked to a cargo can't be changed here, since the
  // cargo lookup itself matches on the port type.
  if (ARow.IsFixedItem || (AState.IsSync && ARow.IsSynchronized)) {
    ARow.PortType.Controls = kBlocked;
  } else if (previous >= 0 && next >= 0 &&
             AState.Items[std::size_t(previous)].PortType == TtmePortType::tmePtBallast &&
             !isBallast && item.PortType != TtmePortType::tmePtLoading &&
             item.PortType != TtmePortType::tmePtDischarging) {
    // After a Ballast port the voyage is still in ballast until a cargo port.
    ARow.PortType.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    // Tells the grid why the type is highlighted. It needs a valid row on both sides, so the last
    // port of the list is not marked.
    ARow.PortType.IsExpectedBallastButLaden = true;
  }

  if (isMargin) {
    ARow.Port.Controls = kBlocked;
  } else {
    const _PTD_PORT record = AState.Ports ? AState.Ports->GetPort(item.Port) : _PTD_PORT{};
    ARow.Port.Data.Assign(record, isPortRow);
    // The effect tells the two ends of a cargo apart when both are in the list: highlight for
    // loading, special for discharging.
    if (AState.IsSync && isPaired) {
      if (item.PortType == TtmePortType::tmePtLoading) {
        ARow.Port.Effects.Include(TtmeViewEffect::tmeVeHighlight);
      } else if (item.PortType == TtmePortType::tmePtDischarging) {
        ARow.Port.Effects.Include(TtmeViewEffect::tmeVeSpecial);
      }
    }
    if (ARow.Port.Data.FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
      ARow.Port.Effects.Include(TtmeViewEffect::tmeVeFocus);
    } else if (ARow.Port.Data.IsMalformed()) {
      ARow.Port.Effects.Include(TtmeViewEffect::tmeVeInvalid);
      AState.MalformedPortSeen = true;
    }
  }
  ARow.PortUID.SetItemUID(item.Port.UID);

  // Tested from the most specific kind down. WriteCells sets IsPort together with IsDistance for
  // kind 3, so testing IsPort first would show such a row as kind 2.
  if (item.LSOption.IsDistance) {
    ARow.PortLsType.SetPortLsType(kSecaCustomPortAndDistance);
  } else if (item.LSOption.IsPort) {
    ARow.PortLsType.SetPortLsType(kSecaCustomPort);
  } else if (item.IsECA) {
    ARow.PortLsType.SetPortLsType(kSecaPort);
  }
  if (isMargin || !isPortRow) ARow.PortLsType.Controls = kBlocked;

  // The leg into this row.
  if (isHiddenLeg) {
    for (TtmrViewSet* cell : {&ARow.Distance, &ARow.DistanceInSeca, &ARow.WeatherFactor,
                              &ARow.Speed}) {
      cell->Controls = kBlocked;
    }
  } else {
    TtmViewModelUtils::GetViewData(flags.ExistDistance, ARow.Distance.Data,
                                   item.Distance.Total.Modify);
    // Modify is the distance in use and Origin the one it is compared with. A difference in the
    // whole distance also marks the totals as containing a custom distance; a difference in the
    // ECA part only highlights its own cell.
    if (Differs(item.Distance.Total.Modify, item.Distance.Total.Origin)) {
      ARow.Distance.Effects.Include(TtmeViewEffect::tmeVeHighlight);
      AState.CustomDistanceSeen = true;
    }
    TtmViewModelUtils::GetViewData(flags.ExistDistanceInSeca, ARow.DistanceInSeca.Data,
                                   item.Distance.ECA.Modify);
    if (Differs(item.Distance.ECA.Modify, item.Distance.ECA.Origin)) {
      ARow.DistanceInSeca.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
    TtmViewModelUtils::GetViewDataFromRate(flags.ExistWeatherFactor, ARow.WeatherFactor.Data,
                                           item.Weather);
    // The item keeps the factor as a fraction and the option is a percentage: 0.05 / 0.01 gives 5,
    // which is compared with a default of 5. Without the division nearly every row would be
    // highlighted.
    if (Differs(item.Weather / 0.01, AState.DefaultWeatherFactor)) {
      ARow.WeatherFactor.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
    const bool economic = AState.Vessel.SpeedType == TtmeSpeedType::tmeStEconomic;
    const double speed = economic ? item.Speed.Economic : item.Speed.Full;
    TtmViewModelUtils::GetViewData(flags.ExistSpeed, ARow.Speed.Data, speed);
    const TtmrSpeed& vesselSpeed = economic ? AState.Vessel.Speed.Economic : AState.Vessel.Speed.Full;
    // The port that the leg leaves decides its kind, not the port it reaches. A leg out of a
    // Ballast port is compared with the vessel's ballast speed, any other with the laden speed.
    const bool ballastLeg = previous >= 0 &&
                            AState.Items[std::size_t(previous)].PortType == TtmePortType::tmePtBallast;
    if (Differs(speed, ballastLeg ? vesselSpeed.Ballast : vesselSpeed.Laden)) {
      ARow.Speed.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  }

  // Sea days: entered on the margin row, calculated elsewhere.
  if (isMargin || (isPortRow && !isFirstRow && !isFirstPort)) {
    TtmViewModelUtils::GetViewDataFromDuration(flags.ExistSeaDay, unit, ARow.SeaDay.Data,
                                               item.Duration.Total.Sea);
    // The ECA share is shown only beside a filled total, so it never stands alone.
    if (!ARow.SeaDay.IsEmpty()) ARow.SeaDayInSeca.SetDuration(unit, item.Duration.ECA.Sea);
  }
  if (!isMargin) {
    for (TtmrViewSet* cell : {&ARow.SeaDay, &ARow.SeaDayInSeca}) {
      cell->Controls = kBlocked;
      cell->Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  }

  if (isPortRow) {
    TtmViewModelUtils::GetViewData(flags.ExistLDRate, ARow.LDRate.Data, item.Rate);
  } else {
    ARow.LDRate.Controls = kBlocked;
  }

  // Idle and working days; the margin row takes them only after a port that has some.
  TtmViewModelUtils::GetViewDataFromDuration(flags.ExistPortIdle, unit, ARow.PortIdleDay.Data,
                                             item.Duration.Total.Idle);
  TtmViewModelUtils::GetViewDataFromDuration(flags.ExistPortWork, unit, ARow.PortWorkDay.Data,
                                             item.Duration.Total.Work);
  // IdleSeen still describes the rows above at this point, because this row's own value is added
  // only further down. The same holds for WorkSeen below.
  if ((!isPortRow && !isMargin) || (isMargin && !AState.IdleSeen)) {
    ARow.PortIdleDay.Controls = kBlocked;
  }
  if ((!isPortRow && !isMargin) || (isMargin && !AState.WorkSeen)) {
    ARow.PortWorkDay.Controls = kBlocked;
  }
  // Focus marks a figure that the laytime calculator applies to. Highlight is added when the
  // item's value has moved away from the calculator's, as with 2 idle days against a calculated 3.
  if (isRated && laytime.IdleDay.IsApply) {
    ARow.PortIdleDay.Effects.Include(TtmeViewEffect::tmeVeFocus);
    if (Differs(item.Duration.Total.Idle, laytime.IdleDay.Day)) {
      ARow.PortIdleDay.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  }
  if (isRated && laytime.WorkDay.IsApply) {
    ARow.PortWorkDay.Effects.Include(TtmeViewEffect::tmeVeFocus);
    if (Differs(item.Duration.Total.Work, laytime.Rate.Actual.Day)) {
      ARow.PortWorkDay.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  }
  // Must stay after the margin checks above, or the margin row's own days would unlock its cells.
  if (ARow.PortIdleDay.GetFloat() > 0) AState.IdleSeen = true;
  if (ARow.PortWorkDay.GetFloat() > 0) AState.WorkSeen = true;

  // The port's own figures.
  if (isPortRow) {
    ARow.UseShoreCrane.SetBoolean(item.IsShoreCrane);
    // Demurrage is kept as a negative laytime amount, despatch as a positive one.
    if (item.LayTimeMoney < 0) {
      // The sign is turned so that the cell shows a positive amount: -5000 appears as 5000
      // demurrage, with the despatch cell left empty.
      ARow.Demurrage.SetFloat(-item.LayTimeMoney);
    } else if (item.LayTimeMoney == 0) {
      // Zero has no sign to choose a side, so the flags decide which of the two cells shows an
      // entered 0.
      TtmViewModelUtils::GetViewData(flags.ExistDemmurage, ARow.Demurrage.Data, 0);
      TtmViewModelUtils::GetViewData(flags.ExistDespatch, ARow.Despatch.Data, 0);
    } else {
      ARow.Despatch.SetFloat(item.LayTimeMoney);
    }
    TtmViewModelUtils::GetViewData(flags.ExistPortCharge, ARow.PortCharge.Data, item.Charge);
  } else {
    for (TtmrViewSet* cell : {&ARow.UseShoreCrane, &ARow.Demurrage, &ARow.Despatch,
                              &ARow.PortCharge}) {
      cell->Controls = kBlocked;
    }
  }
  if (isRated && laytime.LayTimeMoney.IsApply) {
    for (TtmrViewSet* cell : {&ARow.Demurrage, &ARow.Despatch}) {
      cell->Effects.Include(TtmeViewEffect::tmeVeFocus);
      // Both cells stand for one signed amount, so the signed values are compared and the two
      // cells are highlighted together.
      if (Differs(laytime.LayTimeMoney.Money, item.LayTimeMoney)) {
        cell->Effects.Include(TtmeViewEffect::tmeVeHighlight);
      }
    }
  }

  // Dates: only the first port's start may be typed (and then only focused).
  if (isPortRow && !AState.DatesInvalid) {
    TtmViewModelUtils::GetViewDataFromTime(ARow.Arrival.Data, item.ArrivalTime);
    TtmViewModelUtils::GetViewDataFromTime(ARow.Departure.Data, item.DepartureTime);
  }
  const TtmViewControls blockEdit{TtmeViewControl::tmeVcBlockEdit};
  // A voyage that starts at a Ballast port is dated by its departure, any other by its arrival, so
  // just one of the two cells on the first port row can be focused.
  ARow.Arrival.Controls = isFirstPort && !isBallast ? blockEdit : kBlocked;
  ARow.Departure.Controls = isFirstPort && isBallast ? blockEdit : kBlocked;
  for (TtmrViewSet* cell : {&ARow.Arrival, &ARow.Departure}) {
    // The effect shows which clock the dates follow: highlight for port local time, focus for the
    // PC's time, and neither for a fixed offset.
    if (zone == TtmeZoneType::tmeZtPortLocal) cell->Effects.Include(TtmeViewEffect::tmeVeHighlight);
    if (zone == TtmeZoneType::tmeZtPC_Time) cell->Effects.Include(TtmeViewEffect::tmeVeFocus);
  }
  double offset = 0;  // days
  if (AState.IsValid(AIndex)) {
    // The offset is a fraction of a day, so 9 hours ahead is 0.375. In port local mode each row
    // uses its own port's offset, so the texts of two rows may follow different clocks.
    if (zone == TtmeZoneType::tmeZtPortLocal) {
      offset = item.Port.ZoneTime;
    } else if (zone == TtmeZoneType::tmeZtPC_Time) {
      offset = TtmTimeUtils::GetPCTimeZone().TimeZoneGap;
    } else {
      offset = AState.Section.Option.ZoneTime;
    }
  }
  // The texts are made only for filled cells. BuildResult takes them over for the totals line, so
  // an empty date stays empty there too.
  if (!ARow.Arrival.IsEmpty()) ARow.ArrivalString = ARow.Arrival.GetDateTimeText(offset);
  if (!ARow.Departure.IsEmpty()) ARow.DepartureString = ARow.Departure.GetDateTimeText(offset);

  ARow.IsAutoInsertCanal.SetBoolean(flags.IsAutoInsertCanal);
  if (isPortRow) {
    const double total = item.Distance.Total.Modify;
    const double eca = item.Distance.ECA.Modify;
    // With a total of 1000, an ECA part of 1000 gives the full ECA route and 300 gives the partial
    // one. With no ECA part, an entered distance gives the normal route; otherwise the value from
    // Init stays.
    if (eca > 0 && IsSameValue(eca, total)) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtFullECA;
    } else if (eca > 0) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtSomeECA;
    } else if (flags.ExistDistance) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtNormal;
    }
  }
}

// Takes the sums from the port section's totals instead of adding up the rows. The rows supply
// only the two warning flags and the first arrival and last departure texts, so they must be built
// before this runs.
void TtmSheetPortRotationHandler::BuildResult(const TRebuild& AState) {
  const TtmrPortSectionData::TTotal& total = AState.Section.Total;
  const TtmrPortSectionData::TOption& option = AState.Section.Option;
  const TtmeTimeType unit = AState.TimeUnit;
  TtmrPortResultViewSet& result = FViewResult;
  result.Init();

  result.ResultOfDistance.SetFloat(total.Distance.Total);
  result.ResultOfDistanceInSeca.SetFloat(total.Distance.ECA);
  result.IsCustomDistance = AState.CustomDistanceSeen;
  result.IsMalformedPort = AState.MalformedPortSeen;
  result.ResultOfSeaDay.SetDuration(unit, total.Duration.Total.Sea);
  result.ResultOfSeaDayInSeca.SetDuration(unit, total.Duration.ECA.Sea);
  result.ResultOfPortIdleDay.SetDuration(unit, total.Duration.Total.Idle);
  result.ResultOfPortWorkDay.SetDuration(unit, total.Duration.Total.Work);
  result.ResultOfDemurrage.SetFloat(total.Demurrage);
  result.ResultOfDespatch.SetFloat(total.Despatch);
  result.ResultOfPortCharge.SetFloat(total.Charge);

  QString arrival;
  QString departure;
  if (AState.FirstValid >= 0) arrival = FViewItems[std::size_t(AState.FirstValid)].ArrivalString;
  for (int i = AState.Count - 1; i >= 0; --i) {
    if (AState.IsValid(i)) {
      departure = FViewItems[std::size_t(i)].DepartureString;
      break;
    }
  }
  if (!arrival.isEmpty()) result.ResultOfArrival.SetString(arrival);
  if (!departure.isEmpty()) result.ResultOfDeparture.SetString(departure);

  result.TimeUnit.SetTimeType(unit);
  if (option.ZoneType == TtmeZoneType::tmeZtPortLocal) {
    result.TimeZone.Data.InitPortLocal();
  } else if (option.ZoneType == TtmeZoneType::tmeZtPC_Time) {
    result.TimeZone.Data.InitPCTime();
  } else {
    // The section keeps the offset in days, the zone cell in hours.
    result.TimeZone.Data.InitByGmtTime(option.ZoneTime * 24.0);
  }

  // The texts go into one arg call, which replaces all the markers in a single pass, so a percent
  // sign in an inserted text can't be taken for a marker.
  QString summary = QStringLiteral("Total Duration : %1 %2 (Ballast: %3, Laden: %4, Seca: %5, Port: %6)")
                        .arg(SummaryNumber(total.Duration.Total.Total, unit),
                             tmmvType::GetTimeTypeText(unit),
                             SummaryNumber(total.Duration.Total.Ballast, unit),
                             SummaryNumber(total.Duration.Total.Laden, unit),
                             SummaryNumber(total.Duration.ECA.Total, unit),
                             SummaryNumber(total.Duration.Total.Port, unit));
  // The date range is added only when both ends are known; otherwise the summary ends after the
  // durations.
  if (!arrival.isEmpty() && !departure.isEmpty()) {
    summary += QStringLiteral(" / (%1) %2 ~ %3")
                   .arg(result.TimeZone.GetTimeZoneName(), arrival, departure);
  }
  result.Summary.SetString(summary);

  result.IsPassSuez.SetBoolean(option.PassCanal.IsSuez);
  result.IsPassPanama.SetBoolean(option.PassCanal.IsPanama);
  result.IsPassKiel.SetBoolean(option.PassCanal.IsKiel);
}

void TtmSheetPortRotationHandler::GetItem(int AIndex, TtmrPortViewItem& AItem) {
  UpdateViewItems();
  if (IsAvailablePortIndex(AIndex, false) && AIndex < kCachedRowCount) {
    AItem = FViewItems[std::size_t(AIndex)];
  } else {
    AItem.Init();
  }
}

// Write-back -------------------------------------------------------------------------

bool TtmSheetPortRotationHandler::WriteCells(int AIndex, const TtmrPortViewItem& ARow,
                                             bool& APortSet, bool& APortCleared,
                                             bool& ATypeChanged) {
  // Copies only the cells marked as changed into fresh copies of the item and its flags, then
  // stores both at the end. Unedited figures therefore keep their stored precision. The three
  // output flags are only ever set to true, so the caller must start them at false.
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmPortModel* ports = PortModelOf(FViewModel);
  TtmrPortItemData item = Item(AIndex);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, true, flags);
  // The duration cells hold the display unit, so they must be read back with the same option that
  // BuildRow used to show them.
  const TtmeTimeType unit = OptionsOf(FViewModel).GeneralOption.DefaultTimeType;
  const bool isFirstBallast = IsFirstBallastPort(AIndex);

  // The type and the port are written first because the ECA test and the cargo lookup further down
  // work on the new values.
  if (ARow.PortType.IsChanged) {
    item.PortType = ARow.PortType.GetPortType();
    ATypeChanged = true;
  }
  if (ARow.Port.IsChanged) {
    // A cleared port is only reported here. SetItem calls ClearItem once the row has been stored.
    if (ARow.Port.Data.IsNone()) {
      APortCleared = true;
    } else {
      // Copied first because item.Port is overwritten by the call below. Cargo links are found by
      // this UID.
      const QString uid = item.Port.UID;
      TtmViewModelUtils::GetPortItem(ARow.Port.Data, ports, item.Port, uid);
      // A new port drops the custom ECA choice made for the old one and takes the polygon result
      // again.
      item.IsECA = IsPortInSECA(item.Port, ports, model->Data().ECA);
      item.LSOption.IsPort = false;
      item.LSOption.IsDistance = false;
      APortSet = true;
    }
  }
  // Comes after the port cell, so a UID changed in the same edit wins over the one kept there.
  if (ARow.PortUID.GetIsChanged()) item.Port.UID = ARow.PortUID.GetItemUID();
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
    const double value = ARow.Distance.GetFloat();
    // The whole distance is handled before the ECA part, so raising both in one edit works: from
    // 100 with 50 in ECA to 300 with 200, the 300 passes against 50 and the 200 then passes
    // against 300.
    if (value < item.Distance.ECA.Modify) {
      GlobalError = ErrBiggerSECADistance;
    } else {
      item.Distance.Total.Modify = value;
      flags.ExistDistance = !ARow.Distance.IsEmpty();
      flags.InvalidDate = false;
    }
  }
  if (ARow.DistanceInSeca.IsChanged) {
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
    // Only the speed of the vessel's current mode is written; the other one keeps its value for
    // when the mode is switched.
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
    // Follows the date rule of BuildRow: at a first Ballast port the departure is the date that is
    // entered, so a change to its rate or port days is tied to that date.
    if (isFirstBallast) item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
    item.Modify.IsLayTimeData = rate != 0;
    if (rate != 0) laytime.LayTimeCalculator.WorkDay.IsApply = true;
    // The charter rate follows the typed rate only while the terms are the default ones; with
    // other terms it keeps its own value.
    if (laytime.Charter.TermType == TtmeLayTimeTermType::tmeLtttDefaultTerm) {
      laytime.LayTimeCalculator.Rate.Charter.Rate = rate;
    }
    item.Rate = rate;
    laytime.LayTimeCalculator.Rate.Actual.Rate = rate;
    int cargo = -1;
    if (FCargoHandler &&
        FCargoHandler->GetCargoIndex(item.Port.UID, item.PortType, item.Port.Name, cargo)) {
      // The laytime quantity is refreshed from the linked cargo. A row without a linked cargo
      // keeps the quantity it had.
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
    // The reverse of the sign rule in BuildRow: 5000 typed as demurrage is stored as -5000.
    item.LayTimeMoney = -ARow.Demurrage.GetFloat();
    flags.ExistDemmurage = !ARow.Demurrage.IsEmpty();
    // Both cells share the single LayTimeMoney, so filling one drops the other's flag. When both
    // are marked as changed, despatch is written last and wins.
    flags.ExistDespatch = false;
  }
  if (ARow.Despatch.IsChanged) {
    item.LayTimeMoney = ARow.Despatch.GetFloat();
    flags.ExistDespatch = !ARow.Despatch.IsEmpty();
    flags.ExistDemmurage = false;
  }
  if (ARow.PortCharge.IsChanged) {
    // A typed charge is stored as a lump sum in the port charge data; item.Charge, the figure that
    // BuildRow shows, is not written here.
    item.PortChargeData.LumpSum.IsLumpSum = true;
    item.PortChargeData.LumpSum.Value = ARow.PortCharge.GetFloat();
    flags.ExistPortCharge = !ARow.PortCharge.IsEmpty();
  }
  if (ARow.Arrival.IsChanged) {
    item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtArrivalTime;
    item.ArrivalTime = ARow.Arrival.IsEmpty() ? 0 : ARow.Arrival.GetTime();
    // An emptied date is stored as 0 and marks the row invalid, after which BuildRow leaves out
    // the dates from this row down.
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

  // The flags go to the view database and the figures to the sheet model. Both writes are needed,
  // or an emptied cell would come back as the old figure or as a zero.
  FPortViewDB->SetItem(item.ViewProperty, flags);
  return model->SetPortItemData(AIndex, item);
}

void TtmSheetPortRotationHandler::SetItem(int AIndex, TtmrPortViewItem AItem) {
  tmViewModelAssert(AItem.ItemID.GetItemID() == AIndex,
                    QStringLiteral("The port row's ItemID does not match its index!"));
  if (!IsAvailablePortIndex(AIndex, false)) return;
  bool canChange = true;
  // AItem is passed by value, so the receiver can alter it without touching the caller's row. The
  // altered row is what gets written and what Changed receives.
  if (FEvents.Change) FEvents.Change(AItem, canChange);
  if (!canChange) return;

  // Read before the insertion below, which changes ItemCount and with it the last movable index.
  const bool wasLastMovable = AIndex == GetLastMovablePortIndex();
  bool portSet = false;
  bool portCleared = false;
  bool typeChanged = false;
  WriteCells(AIndex, AItem, portSet, portCleared, typeChanged);

  // Keeps a free row below the port just entered. With 10 rows the last movable one is 8; the new
  // row goes in at 9, the margin row's place, and the margin row moves to 10.
  if (portSet && wasLastMovable && !IsMaximumPortCount()) InsertItem(ItemCount() - 1, false);
  // A new port affects the legs on both sides of it. A new type affects only the following leg,
  // whose speed depends on the kind of port it leaves.
  if (portSet) {
    ResetLegsAround(AIndex);
  } else if (typeChanged) {
    ApplyNextLegDefaults(AIndex);
  }
  // Done after the cells are written, so that other values in the same edit can't refill the
  // cleared row.
  if (portCleared) ClearItem(AIndex);
  if (FEvents.Changed) FEvents.Changed(AItem);
}

void TtmSheetPortRotationHandler::SetResultSet(const TtmrPortResultViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // The whole section is copied, changed and written back, so the totals and options that weren't
  // edited pass through unchanged.
  TtmrPortSectionData section = model->PortSectionData();
  if (AValue.TimeZone.IsChanged) {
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
  // The rows are looked at first: every write moves the update count, and reading
  // between writes would rebuild the whole cache each time.
  std::vector<int> rows;
  TtmrPortViewItem row;
  for (int i = 0; i < ItemCount(); ++i) {
    GetItem(i, row);
    if (!row.IsEmpty()) rows.push_back(i);
  }
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmPortModel* ports = PortModelOf(FViewModel);
  // Copied once before the writes, so each row is judged by the same ECA options.
  const TtmrECA eca = model->Data().ECA;
  for (int i : rows) {
    // Read from the sheet again instead of from the cached view row, which has display cells but
    // not the complete port item.
    TtmrPortItemData item = Item(i);
    item.IsECA = IsPortInSECA(item.Port, ports, eca);
    model->SetPortItemData(i, item);
  }
}
