// The grid rows of the port rotation: the rebuild of the cached rows (value,
// blocks and effects of every cell) and of the totals line with its summary.

#include "viewmodel/sheet/tmSheetPortRotationHandler.h"

#include "common/runtime/tmTimeUtils.h"
#include "common/system/tmSystemUtility.h"
#include "common/text/tmFormatFloat.h"
#include "common/types/tmmvType.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModelUtils.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

using namespace tmPortRows;

namespace {

using tmSystemUtility::IsSameValue;

constexpr TtmViewControls kBlocked = kReadOnlyControls;

// Goes through IsSameValue instead of !=, so that the highlight tests below share one idea of
// equal numbers.
bool Differs(double A, double B) { return !IsSameValue(A, B); }

// A margin row that adds days to the voyage.
bool HasMargin(const TtmrPortItemData& AItem) {
  if (AItem.PortType != TtmePortType::tmePtMargin) return false;
  const auto& days = AItem.Duration.Total;
  return Differs(days.Total, 0) || Differs(days.Sea, 0) || Differs(days.Idle, 0) || Differs(days.Work, 0);
}

// The summary figure: "0" unless greater than zero, else in the display unit.
QString SummaryNumber(double ADays, TtmeTimeType AUnit) {
  // Written as a negated test so that NaN, like zero and negative values, ends as "0". 2.5 days
  // become 60.00 in hours; with any other unit the days are shown as they are, 2.50.
  if (!(ADays > 0)) return QStringLiteral("0");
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
  // Items and Valid run in parallel and both hold Count entries; an index into one is an index
  // into the other.
  std::vector<TtmrPortItemData> Items;
  std::vector<bool> Valid;
  int Count = 0;
  // Stays -1 when no row is valid; BuildResult then has no arrival to show.
  int FirstValid = -1;
  // The number given to the last row that was not a margin row.
  int RowNo = 0;
  // Once raised it stays raised for the rest of the rebuild, so dates are blank from the first row
  // with an invalid date downwards.
  bool DatesInvalid = false;
  // IdleSeen and WorkSeen are raised by a row with such days and read by margin rows further down,
  // which works only if rows are built from top to bottom.
  bool IdleSeen = false;
  bool WorkSeen = false;
  // This flag and the next are gathered over all rows and handed to the totals line by
  // BuildResult.
  bool CustomDistanceSeen = false;
  bool MalformedPortSeen = false;

  // An index outside the list counts as not valid, so callers need no range test of their own.
  bool IsValid(int AIndex) const {
    return AIndex >= 0 && AIndex < Count && Valid[std::size_t(AIndex)];
  }
  // Steps over empty rows. With rows 0, 1 and 3 valid, PrevValid(3) is 1, NextValid(1) is 3, and
  // NextValid(3) is -1 because nothing follows.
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
  // UID, type and name must all agree with one row, so a port that is in the list under another
  // type does not count.
  bool IsInRotation(const TtmrPortItem& APort, TtmePortType AType) const {
    // Without this test a port with no UID could match a row that has none either.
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
  // Without a sheet model the cached rows and totals stay as they were.
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model) return;
  // The change count moves with every write to the sheet, also inside a bracket
  // (where the update count stands still), and when a bracket drops what was
  // written: rows read after a write are built afresh, and the reads of one
  // refresh build them once.
  const TtmrOption options = OptionsOf(FViewModel);
  // This is the key of the cache. The options and the port model live outside the sheet, so they
  // are listed beside its change count. Whatever else a row comes to depend on must be added here,
  // or a change to it would leave old rows on show.
  const TtmrRowSource source{model, model->ChangeCount(), options.GeneralOption.DefaultTimeType,
                             options.GeneralOption.DefaultWeatherFactor, PortModelOf(FViewModel)};
  if (source == FRowSource) return;
  // Taken also when a step throws: a broken row is not rebuilt again and again on
  // every read.
  const auto take = qScopeGuard([&] { FRowSource = source; });

  TRebuild state;
  state.Section = model->PortSectionData();
  state.Vessel = model->VesselSectionData();
  state.IsSync = model->Data().IsSync;
  state.TimeUnit = source.TimeUnit;
  state.DefaultWeatherFactor = source.DefaultWeatherFactor;
  state.Ports = PortModelOf(FViewModel);
  // Rows beyond the cache size are not built; GetItem answers for them with an initialised item.
  state.Count = std::min(ItemCount(), kCachedRowCount);
  state.Items.reserve(std::size_t(state.Count));
  // The items are all read before the first row is built, because a row looks at the rows below it
  // too: the next valid one, and the other port of its cargo.
  for (int i = 0; i < state.Count; ++i) {
    state.Items.push_back(model->GetPortItemData(i));
    const TtmrPortItemData& item = state.Items.back();
    // A row is valid by its port name or by any other content, so a row with an unusable name but
    // with figures still counts.
    const bool valid = TtmViewModelUtils::IsValidPortName(item.Port.Name) ||
                       !TtmViewModelUtils::IsEmptyPortItemData(item);
    state.Valid.push_back(valid);
    if (valid && state.FirstValid < 0) state.FirstValid = i;
  }
  // Must run from the first row to the last: row numbers, invalid dates and the idle and work
  // flags are carried downwards in the state.
  for (int i = 0; i < state.Count; ++i) BuildRow(i, state, FViewItems[std::size_t(i)]);
  // Comes last, since it reads the date texts of the finished rows and the flags they raised.
  BuildResult(state);
}

// Fills one cached row: it first sorts the row into port, margin or empty, then sets value,
// controls and effects cell by cell. It also adds to AState what later rows and the totals need,
// so calling it twice for a row within one rebuild would count that row twice.
void TtmSheetPortRotationHandler::BuildRow(int AIndex, TRebuild& AState, TtmrPortViewItem& ARow) {
  const TtmrPortItemData& item = AState.Items[std::size_t(AIndex)];
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(item.ViewProperty, false, flags);
  const TtmeTimeType unit = AState.TimeUnit;
  const TtmeZoneType zone = AState.Section.Option.ZoneType;

  const bool isFirstRow = AIndex == 0;
  const bool isLastRow = AIndex == AState.Count - 1;
  const bool isMargin = item.PortType == TtmePortType::tmePtMargin;
  const bool isBallast = item.PortType == TtmePortType::tmePtBallast;
  const bool isPortRow = !isMargin && AState.IsValid(AIndex);
  const bool isFirstPort = isPortRow && AIndex == AState.FirstValid;
  const bool isRated = !isMargin && Differs(item.Rate, 0);
  // There is no leg to show into the first row, into the first valid port, or on margin and empty
  // rows. If row 0 is empty and row 1 holds the first port, both have their leg cells blocked and
  // the first leg appears on the next valid port.
  const bool isHiddenLeg = isFirstRow || isFirstPort || !isPortRow || isMargin;
  const int previous = AState.PrevValid(AIndex);
  const int next = AState.NextValid(AIndex);
  // Raised before this row's own dates are filled, so the row with the invalid date loses its
  // dates as well.
  if (flags.InvalidDate) AState.DatesInvalid = true;
  const auto& laytime = item.LayTimeData.LayTimeCalculator;

  // The cached item is reused from the last rebuild; without Init, cells that are not set below
  // would keep old values and effects.
  ARow.Init(AIndex);
  ARow.ItemUID.SetItemUID(item.Status.UID);
  // The port's link key: callers find the cargo line of a row they read by it.
  ARow.PortUID.SetItemUID(item.Port.UID);
  // Empty rows are numbered too. Port, margin, port come out as 1, no number, 2.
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
    // A loading row looks for the cargo's discharging port, a row of any other type for its
    // loading port. The result matters just for the colour of the Port cell while the sheet is
    // synchronised.
    isPaired = item.PortType == TtmePortType::tmePtLoading
                   ? AState.IsInRotation(cargo.DischargingPort, TtmePortType::tmePtDischarging)
                   : AState.IsInRotation(cargo.LoadingPort, TtmePortType::tmePtLoading);
  }

  ARow.PortType.SetPortType(item.PortType);
  // The type is locked on the first and last row and, in a synchronised sheet, on rows tied to a
  // cargo. The ballast warning sits in the else branch, so locked rows do not get it; it also
  // needs a valid row on both sides, which leaves out the last port.
  if (ARow.IsFixedItem || (AState.IsSync && ARow.IsSynchronized)) {
    ARow.PortType.Controls = kBlocked;
  } else if (previous >= 0 && next >= 0 &&
             AState.Items[std::size_t(previous)].PortType == TtmePortType::tmePtBallast &&
             !isBallast && item.PortType != TtmePortType::tmePtLoading &&
             item.PortType != TtmePortType::tmePtDischarging) {
    // After a Ballast port the voyage is still in ballast until a cargo port.
    ARow.PortType.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    ARow.PortType.IsExpectedBallastButLaden = true;
  }

  if (isMargin) {
    ARow.Port.Controls = kBlocked;
  } else {
    // Without a port model an empty record is assigned, so the cell is still set and does not
    // depend on the last rebuild.
    const _PTD_PORT record = AState.Ports ? AState.Ports->GetPort(item.Port) : _PTD_PORT{};
    ARow.Port.Data.Assign(record, isPortRow);
    if (AState.IsSync && isPaired) {
      if (item.PortType == TtmePortType::tmePtLoading) {
        ARow.Port.Effects.Include(TtmeViewEffect::tmeVeHighlight);
      } else if (item.PortType == TtmePortType::tmePtDischarging) {
        ARow.Port.Effects.Include(TtmeViewEffect::tmeVeSpecial);
      }
    }
    // Coordinates are tested first, so a port given by position is not marked or counted as
    // malformed.
    if (ARow.Port.Data.FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
      ARow.Port.Effects.Include(TtmeViewEffect::tmeVeFocus);
    } else if (ARow.Port.Data.IsMalformed()) {
      ARow.Port.Effects.Include(TtmeViewEffect::tmeVeInvalid);
      AState.MalformedPortSeen = true;
    }
  }
  ARow.PortUID.SetItemUID(item.Port.UID);

  // The strongest mark wins: the distance choice, then the port choice, then the calculated ECA
  // status. A row with both IsDistance and IsECA set shows kSecaCustomPortAndDistance.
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
    // Modify is the figure in use and Origin the one it is measured against. With Origin 1200 and
    // Modify 1250 the cell shows 1250, is highlighted, and the totals are flagged as holding a
    // custom distance. A changed ECA distance is highlighted below but does not raise that flag.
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
    // The row keeps a fraction and the option a percentage: 0.05 / 0.01 gives 5, which matches a
    // default of 5 and is not highlighted.
    if (Differs(item.Weather / 0.01, AState.DefaultWeatherFactor)) {
      ARow.WeatherFactor.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
    const bool economic = AState.Vessel.SpeedType == TtmeSpeedType::tmeStEconomic;
    const double speed = economic ? item.Speed.Economic : item.Speed.Full;
    TtmViewModelUtils::GetViewData(flags.ExistSpeed, ARow.Speed.Data, speed);
    const TtmrSpeed& vesselSpeed =
        economic ? AState.Vessel.Speed.Economic : AState.Vessel.Speed.Full;
    // The port the leg starts from decides, not the row's own type. In Ballast, Loading,
    // Discharging the leg into Loading is compared with the ballast speed and the leg into
    // Discharging with the laden speed.
    const bool ballastLeg = previous >= 0 && AState.Items[std::size_t(previous)].PortType ==
                                                 TtmePortType::tmePtBallast;
    if (Differs(speed, ballastLeg ? vesselSpeed.Ballast : vesselSpeed.Laden)) {
      ARow.Speed.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  }

  // Sea days: entered on the margin row, calculated elsewhere.
  if (isMargin || (isPortRow && !isFirstRow && !isFirstPort)) {
    TtmViewModelUtils::GetViewDataFromDuration(flags.ExistSeaDay, unit, ARow.SeaDay.Data,
                                               item.Duration.Total.Sea);
    // The ECA share is filled just when the sea days themselves have a value, so it does not stand
    // beside an empty cell.
    if (!ARow.SeaDay.IsEmpty()) ARow.SeaDayInSeca.SetDuration(unit, item.Duration.ECA.Sea);
  }
  // Sea days can be typed on margin rows alone; on the others, empty rows included, both cells are
  // locked and highlighted.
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
  // IdleSeen and WorkSeen still speak of the rows above, as this row's own days are added further
  // down. A margin row below ports without idle days therefore keeps its idle cell blocked.
  if ((!isPortRow && !isMargin) || (isMargin && !AState.IdleSeen)) {
    ARow.PortIdleDay.Controls = kBlocked;
  }
  if ((!isPortRow && !isMargin) || (isMargin && !AState.WorkSeen)) {
    ARow.PortWorkDay.Controls = kBlocked;
  }
  // Focus tells that the laytime result is applied here, and highlight that the row differs from
  // it. With 1.5 days calculated and 2 in the row the cell has both; without a rate, or on a
  // margin row, it has neither.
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
  if (ARow.PortIdleDay.GetFloat() > 0) AState.IdleSeen = true;
  if (ARow.PortWorkDay.GetFloat() > 0) AState.WorkSeen = true;

  // The port's own figures.
  if (isPortRow) {
    ARow.UseShoreCrane.SetBoolean(item.IsShoreCrane);
    // Demurrage is kept as a negative laytime amount, despatch as a positive one.
    if (item.LayTimeMoney < 0) {
      // An amount of -3000 is shown as a demurrage of 3000, and the despatch cell stays empty.
      ARow.Demurrage.SetFloat(-item.LayTimeMoney);
    } else if (item.LayTimeMoney == 0) {
      // Zero has no sign to choose a side, so both cells are given 0, each with its own flag from
      // the row's view properties.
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
    // Both cells come from the one LayTimeMoney figure, so both get the same effects, even though
    // an amount other than zero fills just one of them.
    for (TtmrViewSet* cell : {&ARow.Demurrage, &ARow.Despatch}) {
      cell->Effects.Include(TtmeViewEffect::tmeVeFocus);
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
  // The voyage starts with a departure when the first port is a Ballast port and with an arrival
  // otherwise; that one cell gets the lighter block and the other is locked.
  ARow.Arrival.Controls = isFirstPort && !isBallast ? blockEdit : kBlocked;
  ARow.Departure.Controls = isFirstPort && isBallast ? blockEdit : kBlocked;
  for (TtmrViewSet* cell : {&ARow.Arrival, &ARow.Departure}) {
    if (zone == TtmeZoneType::tmeZtPortLocal) cell->Effects.Include(TtmeViewEffect::tmeVeHighlight);
    if (zone == TtmeZoneType::tmeZtPC_Time) cell->Effects.Include(TtmeViewEffect::tmeVeFocus);
  }
  double offset = 0;  // days
  // The offset follows the zone chosen for the section: the port's own, the computer's, or the
  // section's fixed one. It is a part of a day, so nine hours ahead is 0.375. Rows that are not
  // valid keep 0.
  if (AState.IsValid(AIndex)) {
    if (zone == TtmeZoneType::tmeZtPortLocal) {
      offset = item.Port.ZoneTime;
    } else if (zone == TtmeZoneType::tmeZtPC_Time) {
      offset = TtmTimeUtils::GetPCTimeZone().TimeZoneGap;
    } else {
      offset = AState.Section.Option.ZoneTime;
    }
  }
  // Text is made just for a filled date. BuildResult relies on this, taking an empty string to
  // mean that there is no date.
  if (!ARow.Arrival.IsEmpty()) ARow.ArrivalString = ARow.Arrival.GetDateTimeText(offset);
  if (!ARow.Departure.IsEmpty()) ARow.DepartureString = ARow.Departure.GetDateTimeText(offset);

  ARow.IsAutoInsertCanal.SetBoolean(flags.IsAutoInsertCanal);
  if (isPortRow) {
    const double total = item.Distance.Total.Modify;
    const double eca = item.Distance.ECA.Modify;
    // Equality is tested before the plain "greater than zero", or a leg wholly inside would count
    // as partly inside. Of 800 in total, 800 in the ECA is full and 200 is some; 0 is normal if a
    // distance exists, and otherwise the type stays as Init left it.
    if (eca > 0 && IsSameValue(eca, total)) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtFullECA;
    } else if (eca > 0) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtSomeECA;
    } else if (flags.ExistDistance) {
      ARow.ComingRouteType = TtmePortComingRouteType::tmePcrtNormal;
    }
  }
}

// The figures are the section's own totals and are not summed up from the rows. From the rebuilt
// rows come the two flags and the arrival and departure texts.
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
  // The voyage's end: the last row that holds something. A margin row with a
  // margin (days at sea, idle or working) ends it too, and has no departure:
  // the voyage lasts longer than the last port's departure tells. The
  // calculation keeps a margin row's days apart and leaves its total at 0, so
  // its days are looked at themselves.
  for (int i = AState.Count - 1; i >= 0; --i) {
    // The search ends at the first hit from below even if its departure text is empty; going on
    // upwards would show an earlier port's departure as the end of the voyage.
    if (AState.IsValid(i) || HasMargin(AState.Items[std::size_t(i)])) {
      departure = FViewItems[std::size_t(i)].DepartureString;
      break;
    }
  }
  // Without a text the cell is left as Init made it, so blank dates in the rows give blank dates
  // in the totals.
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

  // All six texts go in through a single arg call, which fills the places in one pass; with
  // chained calls a percent sign and digit inside one text could be taken for a place.
  QString summary =
      QStringLiteral("Total Duration : %1 %2 (Ballast: %3, Laden: %4, Seca: %5, Port: %6)")
          .arg(SummaryNumber(total.Duration.Total.Total, unit), tmmvType::GetTimeTypeText(unit),
               SummaryNumber(total.Duration.Total.Ballast, unit),
               SummaryNumber(total.Duration.Total.Laden, unit),
               SummaryNumber(total.Duration.ECA.Total, unit),
               SummaryNumber(total.Duration.Total.Port, unit));
  // The period is added just when both ends are known. If a margin row ends the voyage, the
  // summary stops after the durations.
  if (!arrival.isEmpty() && !departure.isEmpty()) {
    summary += QStringLiteral(" / (%1) %2 ~ %3")
                   .arg(result.TimeZone.GetTimeZoneName(), arrival, departure);
  }
  result.Summary.SetString(summary);

  result.IsPassSuez.SetBoolean(option.PassCanal.IsSuez);
  result.IsPassPanama.SetBoolean(option.PassCanal.IsPanama);
  result.IsPassKiel.SetBoolean(option.PassCanal.IsKiel);
}

// Each read first brings the cache up to date, and the totals with it; InsertCanalItem counts on
// this to get the current time unit. An index that is not available gives an initialised item
// instead of an error.
void TtmSheetPortRotationHandler::GetItem(int AIndex, TtmrPortViewItem& AItem) {
  UpdateViewItems();
  // The second test is needed because the list may hold more rows than the cache.
  if (IsAvailablePortIndex(AIndex, false) && AIndex < kCachedRowCount) {
    AItem = FViewItems[std::size_t(AIndex)];
  } else {
    AItem.Init();
  }
}
