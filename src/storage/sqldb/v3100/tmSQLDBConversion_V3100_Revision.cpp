/*
 * Converts a single record to or from the current row or the parameters of a query. A conversion
 * has two stages: the Base class handles keys, owner UIDs, list positions and states, then a
 * column map runs through ReadRow or WriteRow for the data columns. Apart from the history map,
 * one template serves both directions, because reader and writer offer the same calls. A later
 * revision first runs the method of the revision before it and then its own small map. The stages
 * stop at the first failure, whose reason stays in a per-thread text until the next guarded step.
 */
#include "storage/sqldb/v3100/tmSQLDBConversion_V3100_Revision.h"

#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBValueRule.h"
#include "storage/sqldb/tmSQLQuery.h"

using tmSQLDBValueRule::TtmRowReader;
using tmSQLDBValueRule::TtmRowWriter;

namespace {

// One text per thread, so conversions on different threads do not mix up their reasons. A guarded
// step that succeeds clears it; a failing one or Missing replaces it. It is meaningful only
// directly after a conversion has returned False.
thread_local QString gV3100LastError;

// Runs one step of a conversion: a database or conversion failure gives False and
// keeps its reason.
template <typename F>
bool V3100Guard(F&& AStep) {
  // Only TtmSQLException is caught; anything else, such as a failed allocation, passes through to
  // the caller. There is no undo: fields filled or parameters bound before the exception keep
  // their new values, so the record or the query is incomplete after False.
  try {
    AStep();
    gV3100LastError.clear();
    return true;
  } catch (const TtmSQLException& e) {
    gV3100LastError = e.Message();
    return false;
  }
}

// Returns False so that a caller can set the reason and leave in one statement. AWhat is taken as
// Latin-1 text; "route object" gives "No route object to convert."
bool Missing(const char* AWhat) {
  gV3100LastError = QStringLiteral("No %1 to convert.").arg(QLatin1String(AWhat));
  return false;
}

template <typename R>
bool Present(const R* AData, const TtmSQLQuery* AQuery) {
  // The query is tested first, so with both pointers null the reason names the query. Success does
  // not clear an older reason; the guarded step that follows does.
  if (!AQuery) return Missing("query");
  if (!AData) return Missing("record");
  return true;
}

// The state stamped on record parts that come out of a row. Log lines and workbook summaries get
// none here.
constexpr auto kRevisionUpdate = TtmeStateType::tmeStUpdate;

// ---------------------------------------------------------------------------------
// Column maps. Each lists the data columns of one record kind in the order of the
// table, with the field each holds and its rule; the reader fills the fields, the
// writer binds the parameters. S is the record type, const for writing.

template <typename V, typename S>
void LogColumns(V& v, S& d) {
  // VERSION is a field of the log record itself. It is not the sub-version code that selects the
  // revision class, which never reaches a column map.
  v.Text("USER", d.Log.User);
  v.DateTime("TIME", d.Log.Time);
  v.Integer("VERSION", d.Version);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

template <typename V, typename S>
void SheetColumns_V3100(V& v, S& d) {
  // The aliases use auto& so that they fit both directions: when the writer runs, S is a const
  // record and the aliases become const with it.
  auto& port = d.PortSectionData;
  auto& operation = d.OperationExpenseSectionData;
  auto& bunkerExpense = d.BunkerExpenseSectionData;
  auto& start = d.BunkerPriceSectionData.Start;
  auto& result = d.ResultSectionData;
  auto& property = d.PropertyData;
  v.Text("VOYAGE", d.Voyage);
  v.Boolean("IS_SYNC", d.IsSync);
  v.DateTime("MODIFY_STATE_TIME", d.ModifyState.ModifyTime);
  v.Ordinal("ROUTE_TYPE", d.RouteType);
  v.Text("REMARK", d.Remark);
  v.Boolean("IS_USE", d.IsUse);
  v.Boolean("IS_BUNKER_FO", d.Bunker.IsFuelOil);
  v.Boolean("IS_BUNKER_DO", d.Bunker.IsDieselOil);
  v.Boolean("IS_BUNKER_LSFO", d.Bunker.IsLSFuelOil);
  v.Boolean("IS_BUNKER_LSDO", d.Bunker.IsLSDieselOil);
  v.Text("MV", d.MV);
  // All ten columns of SheetInfoColumns occur in this map under the same names, these three among
  // them. A renamed column or a changed rule has to be carried over to that map, or the summary of
  // a sheet would no longer agree with the sheet.
  v.TextWrittenOnly("CARGO_ACCOUNT", d.CargoSectionData.Thumb.Account);
  v.TextWrittenOnly("CARGO_NAME", d.CargoSectionData.Thumb.Name);
  v.AmountWrittenOnly("CARGO_QUANTITY", d.CargoSectionData.Thumb.Quantity);
  v.Ordinal("PORT_TIME_TYPE", port.Option.TimeType);
  v.Ordinal("PORT_ZONE_TYPE", port.Option.ZoneType);
  v.DateTime("PORT_ZONE_TIME", port.Option.ZoneTime);
  // Distance is an object behind a pointer, not a plain value. The sheet conversions of the 3100
  // class refuse a record without it before this map runs; another user of the map would have to
  // do the same.
  v.Route("PORT_DISTANCE", port.Distance);
  v.Amount("OPERATION_EXPENSE_ILOHC", operation.ILOHC);
  v.Amount("OPERATION_EXPENSE_BALLAST", operation.Ballast);
  v.Amount("OPERATION_EXPENSE_SERVICE", operation.Service);
  v.Amount("OPERATION_EXPENSE_BROKERAGE", operation.BrokerageData.LumpSum.Value);
  v.Boolean("IS_OPERATION_BROKERAGE_LUMPSUM", operation.BrokerageData.LumpSum.IsLumpSum);
  v.Amount("OPERATION_EXPENSE_CEV", operation.CEVData.LumpSum.Value);
  v.Boolean("IS_OPERATION_CEV_LUMPSUM", operation.CEVData.LumpSum.IsLumpSum);
  v.Amount("OPERATION_EXPENSE_CEV_CALCULATE", operation.CEVData.Calculate);
  // Of each grade in the expense section only the price is mapped. The BUNKER_PRICE columns below
  // belong to another section and hold quantity and unit price of its Start part, so the two
  // groups must not be mixed up in spite of their similar names.
  v.Amount("BUNKER_EXPENSE_FO_UNIT", bunkerExpense.FuelOil.Price.Price);
  v.Amount("BUNKER_EXPENSE_DO_UNIT", bunkerExpense.DieselOil.Price.Price);
  v.Amount("BUNKER_EXPENSE_LSFO_UNIT", bunkerExpense.LSFuelOil.Price.Price);
  v.Amount("BUNKER_EXPENSE_LSDO_UNIT", bunkerExpense.LSDieselOil.Price.Price);
  v.Ordinal("BUNKER_PRICE_TYPE", d.BunkerPriceSectionData.PriceType);
  v.Amount("BUNKER_PRICE_FO_QUANTITY", start.FuelOil.Quantity);
  v.Amount("BUNKER_PRICE_FO_UNIT", start.FuelOil.UnitPrice);
  v.Amount("BUNKER_PRICE_DO_QUANTITY", start.DieselOil.Quantity);
  v.Amount("BUNKER_PRICE_DO_UNIT", start.DieselOil.UnitPrice);
  v.Amount("BUNKER_PRICE_LSFO_QUANTITY", start.LSFuelOil.Quantity);
  v.Amount("BUNKER_PRICE_LSFO_UNIT", start.LSFuelOil.UnitPrice);
  v.Amount("BUNKER_PRICE_LSDO_QUANTITY", start.LSDieselOil.Quantity);
  v.Amount("BUNKER_PRICE_LSDO_UNIT", start.LSDieselOil.UnitPrice);
  v.Amount("RESULT_HIRE_DAILY", result.Hire.Daily);
  v.Amount("RESULT_HIRE_ADDRESS", result.Hire.Address);
  v.Amount("RESULT_CBASE", result.CBase);
  v.Amount("RESULT_TOTAL_PROFIT", result.Total.Profit);
  v.Ordinal("NAVIGATION_TYPE", d.NavigationData.NavigationType);
  v.Amount("NAVIGATION_POINT", d.NavigationData.Point);
  v.Text("PROPERTY_DEPARTMENT", property.Department);
  v.Text("PROPERTY_TITLE", property.Title);
  v.Text("PROPERTY_AUTHOR", property.Author);
  v.Text("PROPERTY_COMPANY", property.Company);
  v.Text("PROPERTY_PHONE", property.Phone);
  v.Text("PROPERTY_EMAIL", property.EMail);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
  // The third canal flag, IsKiel, is left to SheetColumns_V3210. With an earlier sub-version it is
  // neither saved nor loaded, and a loaded sheet keeps the value its new record started with.
  v.Boolean("IS_PORT_SUEZ", port.Option.PassCanal.IsSuez);
  v.Boolean("IS_PORT_PANAMA", port.Option.PassCanal.IsPanama);
}

template <typename V, typename S>
void SheetColumns_V3151(V& v, S& d) {
  // The same field is mapped again as IS_ECA_LOCAL from revision 3169 on. This column stays in use
  // there too, since the 3169 class runs the 3151 conversion first.
  v.Boolean("IS_LOCAL_ECA", d.ECA.IsLocal);
}

template <typename V, typename S>
void SheetColumns_V3169(V& v, S& d) {
  // On load these values replace what the earlier revisions left: IsGlobal was set to True by the
  // 3100 class, and IsLocal came from IS_LOCAL_ECA. A row with IS_LOCAL_ECA False and IS_ECA_LOCAL
  // True therefore gives True. On save both local columns are bound from the one field, so they
  // agree in every row written here.
  v.Boolean("IS_ECA_GLOBAL", d.ECA.IsGlobal);
  v.Boolean("IS_ECA_LOCAL", d.ECA.IsLocal);
  v.Boolean("IS_ECA_SELECTIVE", d.ECA.IsSelective);
}

template <typename V, typename S>
void SheetColumns_V3210(V& v, S& d) {
  v.Boolean("IS_PORT_KIEL", d.PortSectionData.Option.PassCanal.IsKiel);
}

// One consumption grade of a vessel. The fuel-oil grades keep their sea figure as
// ballast consumption and have a laden figure; the diesel-oil grades keep it as sea
// consumption and have none.
template <typename V, typename S>
void VesselBunkerColumns(V& v, S& b, const char* AType, const char* AIdle, const char* AWork,
                         const char* ABallastOrSea, const char* ALaden) {
  v.FuelGrade(AType, b.BunkerType);
  v.Amount(AIdle, b.Idle);
  v.Amount(AWork, b.Work);
  v.Amount(ABallastOrSea, b.Ballast);
  // A null name stands for a column the table does not have. After a load, Laden then keeps the
  // value the record started with, and on save its value is not stored.
  if (ALaden) v.Amount(ALaden, b.Laden);
}

template <typename V, typename S>
void VesselSectionColumns(V& v, S& d) {
  // Two speeds with four grades each make eight grade blocks. A fuel-oil block has 5 columns and a
  // diesel-oil block 4, which gives 2 x (5 + 4 + 5 + 4) = 36 columns. The names in a call have to
  // match the record passed with them: an ECONOMIC name beside a grade of full would compile and
  // quietly exchange the figures.
  auto& full = d.Bunker.Full;
  auto& economic = d.Bunker.Economic;
  v.Integer("ID", d.ID);
  v.Text("MV", d.MV);
  v.Ordinal("VESSEL_TYPE", d.VesselType);
  v.Amount("DWT", d.DWT);
  v.Amount("DRAFT", d.Draft.Value);
  v.UnitCode("DRAFT_TYPE", d.Draft.UnitType);
  v.Ordinal("SPEED_TYPE", d.SpeedType);
  v.Amount("SPEED_FULL_BALLAST", d.Speed.Full.Ballast);
  v.Amount("SPEED_FULL_LADEN", d.Speed.Full.Laden);
  v.Amount("SPEED_ECONOMIC_BALLAST", d.Speed.Economic.Ballast);
  v.Amount("SPEED_ECONOMIC_LADEN", d.Speed.Economic.Laden);
  VesselBunkerColumns(v, full.FuelOil, "BUNKER_FULL_FO_TYPE", "BUNKER_FULL_FO_IDLE",
                      "BUNKER_FULL_FO_WORK", "BUNKER_FULL_FO_BALLAST", "BUNKER_FULL_FO_LADEN");
  VesselBunkerColumns(v, full.DieselOil, "BUNKER_FULL_DO_TYPE", "BUNKER_FULL_DO_IDLE",
                      "BUNKER_FULL_DO_WORK", "BUNKER_FULL_DO_SEA", nullptr);
  VesselBunkerColumns(v, full.LSFuelOil, "BUNKER_FULL_LSFO_TYPE", "BUNKER_FULL_LSFO_IDLE",
                      "BUNKER_FULL_LSFO_WORK", "BUNKER_FULL_LSFO_BALLAST",
                      "BUNKER_FULL_LSFO_LADEN");
  VesselBunkerColumns(v, full.LSDieselOil, "BUNKER_FULL_LSDO_TYPE", "BUNKER_FULL_LSDO_IDLE",
                      "BUNKER_FULL_LSDO_WORK", "BUNKER_FULL_LSDO_SEA", nullptr);
  VesselBunkerColumns(v, economic.FuelOil, "BUNKER_ECONOMIC_FO_TYPE", "BUNKER_ECONOMIC_FO_IDLE",
                      "BUNKER_ECONOMIC_FO_WORK", "BUNKER_ECONOMIC_FO_BALLAST",
                      "BUNKER_ECONOMIC_FO_LADEN");
  VesselBunkerColumns(v, economic.DieselOil, "BUNKER_ECONOMIC_DO_TYPE", "BUNKER_ECONOMIC_DO_IDLE",
                      "BUNKER_ECONOMIC_DO_WORK", "BUNKER_ECONOMIC_DO_SEA", nullptr);
  VesselBunkerColumns(v, economic.LSFuelOil, "BUNKER_ECONOMIC_LSFO_TYPE",
                      "BUNKER_ECONOMIC_LSFO_IDLE", "BUNKER_ECONOMIC_LSFO_WORK",
                      "BUNKER_ECONOMIC_LSFO_BALLAST", "BUNKER_ECONOMIC_LSFO_LADEN");
  VesselBunkerColumns(v, economic.LSDieselOil, "BUNKER_ECONOMIC_LSDO_TYPE",
                      "BUNKER_ECONOMIC_LSDO_IDLE", "BUNKER_ECONOMIC_LSDO_WORK",
                      "BUNKER_ECONOMIC_LSDO_SEA", nullptr);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

template <typename V, typename S>
void LoadableQuantityColumns(V& v, S& d) {
  // A measured value and its unit take two columns, the second named like the first with _TYPE
  // added, and the two lines have to stay together. GRAINBALE_TYPE and QUANTITY_TYPE do not follow
  // this pattern: they are ordinals that hold a choice, not a unit.
  auto& grainBale = d.GrainBale;
  auto& mt = d.MT;
  v.Ordinal("QUANTITY_TYPE", d.QuantityType);
  v.Ordinal("GRAINBALE_TYPE", grainBale.GrainBaleType);
  v.Amount("GRAINBALE_GRAIN", grainBale.Grain.Value);
  v.UnitCode("GRAINBALE_GRAIN_TYPE", grainBale.Grain.UnitType);
  v.Amount("GRAINBALE_BALE", grainBale.Bale.Value);
  v.UnitCode("GRAINBALE_BALE_TYPE", grainBale.Bale.UnitType);
  v.Amount("GRAINBALE_STOWAGER", grainBale.Stowage.Value);
  v.UnitCode("GRAINBALE_STOWAGER_TYPE", grainBale.Stowage.UnitType);
  // Only the unit of Quantity is mapped. No column here gives its amount, so a load leaves that to
  // others.
  v.UnitCode("GRAINBALE_QUANTITY_TYPE", grainBale.Quantity.UnitType);
  v.Amount("MT_DWT", mt.DWT);
  v.Amount("MT_BUNKER", mt.Bunker);
  v.Amount("MT_BALLAST", mt.Ballast);
  v.Amount("MT_WATER", mt.Water);
  v.Amount("MT_SAG_HOG", mt.SAGHOG);
  v.Amount("MT_CONSTANT", mt.Constant);
  v.Amount("MT_OTHER", mt.Other);
  v.Amount("MT_LOADING_DRAFT", mt.Loading.Draft.Value);
  v.UnitCode("MT_LOADING_DRAFT_TYPE", mt.Loading.Draft.UnitType);
  v.Amount("MT_LOADING_TPU", mt.Loading.TPU.Value);
  v.UnitCode("MT_LOADING_TPU_TYPE", mt.Loading.TPU.UnitType);
  v.Amount("MT_DISCHARGING_DRAFT", mt.Discharging.Draft.Value);
  v.UnitCode("MT_DISCHARGING_DRAFT_TYPE", mt.Discharging.Draft.UnitType);
  v.Amount("MT_DISCHARGING_TPU", mt.Discharging.TPU.Value);
  v.UnitCode("MT_DISCHARGING_TPU_TYPE", mt.Discharging.TPU.UnitType);
  v.Amount("MT_DRAFT", mt.Draft.Value);
  v.UnitCode("MT_DRAFT_TYPE", mt.Draft.UnitType);
  v.Amount("MT_CONSUMING_BUNKER", mt.Consuming.Bunker);
  v.Amount("MT_CONSUMING_WATER", mt.Consuming.Water);
  v.Amount("MT_CONSUMING_DAY", mt.Consuming.Day);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

template <typename V, typename S>
void CargoItemColumns(V& v, S& d) {
  v.Text("ACCOUNT", d.Account);
  v.Text("NAME", d.Name);
  // Each port is stored inside the cargo row with UID, name, position and zone time. Loading a
  // cargo therefore needs no port item, and the two tables can be read in either order once the
  // sheets are there.
  v.Text("LOADING_PORT_UID", d.LoadingPort.UID);
  v.Text("LOADING_PORT_NAME", d.LoadingPort.Name);
  v.Amount("LOADING_PORT_LATITUDE", d.LoadingPort.Latitude);
  v.Amount("LOADING_PORT_LONGITUDE", d.LoadingPort.Longitude);
  v.DateTime("LOADING_PORT_ZONE_TIME", d.LoadingPort.ZoneTime);
  v.Text("DISCHARGING_PORT_UID", d.DischargingPort.UID);
  v.Text("DISCHARGING_PORT_NAME", d.DischargingPort.Name);
  v.Amount("DISCHARGING_PORT_LATITUDE", d.DischargingPort.Latitude);
  v.Amount("DISCHARGING_PORT_LONGITUDE", d.DischargingPort.Longitude);
  v.DateTime("DISCHARGING_PORT_ZONE_TIME", d.DischargingPort.ZoneTime);
  v.Amount("QUANTITY", d.Quantity.Value);
  v.UnitCode("QUANTITY_TYPE", d.Quantity.UnitType);
  v.Amount("FREIGHT", d.Freight);
  v.Ordinal("TERM_TYPE", d.TermType);
  v.Amount("REVENUE", d.Revenue);
  v.Amount("ADDRESS", d.Address);
  v.Amount("BROKERAGE", d.Brokerage);
  v.Amount("TAX", d.Tax);
  v.Amount("LINER_TERM", d.LinerTermData.LumpSum.Value);
  v.Boolean("IS_LINER_TERM_LUMPSUM", d.LinerTermData.LumpSum.IsLumpSum);
  v.Amount("LINER_TERM_LOADING_RATE", d.LinerTermData.Loading.Rate);
  v.Amount("LINER_TERM_DISCHARGING_RATE", d.LinerTermData.Discharging.Rate);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

// A history row; DWT is left unbound, so the row holds NULL there.
void HistoryColumns(TtmRowWriter& v, const TtmrCargoItemData& d) {
  // Takes the writer itself instead of a template parameter, so this map cannot be used for
  // reading. It differs from the cargo item map in ways that are easy to miss: the name goes to
  // CARGO, the liner term comes from LinerTerm and not from LinerTermData, the vessel is stored as
  // well, and neither the unit of the quantity nor the lump-sum flag of the liner term is.
  v.Integer("VESSEL_ID", d.VesselID);
  v.Text("MV", d.MV);
  v.Text("ACCOUNT", d.Account);
  v.Text("CARGO", d.Name);
  v.Text("LOADING_PORT_NAME", d.LoadingPort.Name);
  v.Amount("LOADING_PORT_LATITUDE", d.LoadingPort.Latitude);
  v.Amount("LOADING_PORT_LONGITUDE", d.LoadingPort.Longitude);
  v.DateTime("LOADING_PORT_ZONE_TIME", d.LoadingPort.ZoneTime);
  v.Text("DISCHARGING_PORT_NAME", d.DischargingPort.Name);
  v.Amount("DISCHARGING_PORT_LATITUDE", d.DischargingPort.Latitude);
  v.Amount("DISCHARGING_PORT_LONGITUDE", d.DischargingPort.Longitude);
  v.DateTime("DISCHARGING_PORT_ZONE_TIME", d.DischargingPort.ZoneTime);
  v.Amount("QUANTITY", d.Quantity.Value);
  v.Amount("FREIGHT", d.Freight);
  v.Amount("REVENUE", d.Revenue);
  v.Amount("ADDRESS", d.Address);
  v.Amount("BROKERAGE", d.Brokerage);
  v.Amount("TAX", d.Tax);
  v.Amount("LINER_TERM", d.LinerTerm);
  v.DateTime("LOADING_TIME", d.LoadingTime);
  v.DateTime("DISCHARGING_TIME", d.DischargingTime);
  v.DateTime("MODIFY_TIME", d.Status.Modify.Time);
}

template <typename V, typename S>
void PortItemColumns_V3100(V& v, S& d) {
  auto& supply = d.Supply;
  auto& charter = d.LayTimeData.Charter;
  auto& calculator = d.LayTimeData.LayTimeCalculator;
  v.Ordinal("PORT_TYPE", d.PortType);
  // Not the key of the row. The UID of the port item itself is in PORT_UID, which the Base class
  // handles and charge lines refer to; this one belongs to the port record held inside the item.
  v.Text("CARGO_PORT_UID", d.Port.UID);
  v.Text("PORT_NAME", d.Port.Name);
  v.Amount("PORT_LATITUDE", d.Port.Latitude);
  v.Amount("PORT_LONGITUDE", d.Port.Longitude);
  v.DateTime("PORT_ZONE_TIME", d.Port.ZoneTime);
  // The SECA columns hold the same fields that revision 3169 maps again under ECA names. Up to
  // 3151 they are the only source for IsECA and Distance.ECA.
  v.Boolean("IS_SECA", d.IsECA);
  v.Amount("DISTANCE_TOTAL_ORIGIN", d.Distance.Total.Origin);
  v.Amount("DISTANCE_TOTAL_MODIFY", d.Distance.Total.Modify);
  v.Amount("DISTANCE_SECA_ORIGIN", d.Distance.ECA.Origin);
  v.Amount("DISTANCE_SECA_MODIFY", d.Distance.ECA.Modify);
  v.Amount("WEATHER", d.Weather);
  v.Amount("SPEED_FULL", d.Speed.Full);
  v.Amount("SPEED_ECONOMIC", d.Speed.Economic);
  v.Amount("DURATION_SEA", d.Duration.Total.Sea);
  v.Amount("DURATION_IDLE", d.Duration.Total.Idle);
  v.Amount("DURATION_WORK", d.Duration.Total.Work);
  v.Amount("LAYTIME_MONEY", d.LayTimeMoney);
  v.DateTime("ARRIVAL_TIME", d.ArrivalTime);
  v.DateTime("DEPARTURE_TIME", d.DepartureTime);
  v.Amount("SUPPLY_FO_UNIT", supply.FuelOil.UnitPrice);
  v.Amount("SUPPLY_FO_QUANTITY", supply.FuelOil.Quantity);
  v.Amount("SUPPLY_DO_UNIT", supply.DieselOil.UnitPrice);
  v.Amount("SUPPLY_DO_QUANTITY", supply.DieselOil.Quantity);
  v.Amount("SUPPLY_LSFO_UNIT", supply.LSFuelOil.UnitPrice);
  v.Amount("SUPPLY_LSFO_QUANTITY", supply.LSFuelOil.Quantity);
  v.Amount("SUPPLY_LSDO_UNIT", supply.LSDieselOil.UnitPrice);
  v.Amount("SUPPLY_LSDO_QUANTITY", supply.LSDieselOil.Quantity);
  v.Amount("LAYTIME_CHARTER_QUANTITY", charter.Quantity);
  // Column names are matched as they are written, here as well as in LATIME and APLLY further down
  // and in STOWAGER of the loadable quantity. They have to agree with the table, so a spelling
  // cannot be changed in the map alone.
  v.Amount("LAYTIME_CHARTER_DEMURRAGER", charter.Demurrage);
  v.Amount("LAYTIME_CHARTER_DESPATCH", charter.Despatch);
  v.Boolean("IS_LAYTIME_CHARTER_DHD", charter.IsDHD);
  v.Ordinal("LAYTIME_CHARTER_TERM_TYPE", charter.TermType);
  v.Text("LAYTIME_REMARK", d.LayTimeData.Remark);
  v.Ordinal("LAYTIME_LAYTIME_TIME_TYPE", calculator.TimeType);
  v.Amount("LAYTIME_LAYTIME_RATE_CHARTER", calculator.Rate.Charter.Rate);
  v.Amount("LAYTIME_LAYTIME_RATE_ACTUAL", calculator.Rate.Actual.Rate);
  v.Amount("LAYTIME_LAYTIME_HOLIDAY", calculator.HoliDay.Day);
  v.Ordinal("LAYTIME_LAYTIME_HOLIDAY_TYPE", calculator.HoliDay.HoliDayType);
  v.Amount("LAYTIME_LAYTIME_HOLIDAY_FACTOR", calculator.HoliDay.Factor);
  v.Amount("LAYTIME_LAYTIME_HOLIDAY_WORK", calculator.HoliDay.Work);
  v.Amount("LAYTIME_LAYTIME_HOLIDAY_COUNTWORKRATE", calculator.HoliDay.CountWorkRate);
  v.Amount("LAYTIME_LAYTIME_WORKDAY_NOTCOUNT", calculator.WorkDay.NotCount);
  v.Boolean("IS_LATIME_WORKDAY_APPLY", calculator.WorkDay.IsApply);
  v.Amount("LAYTIME_LAYTIME_IDLEDAY_MARGIN", calculator.IdleDay.Margin);
  v.Boolean("IS_LAYTIME_IDLEDAY_APLLY", calculator.IdleDay.IsApply);
  v.Amount("LAYTIME_LAYTIME_PORTDAY_NOTCOUNTWORK", calculator.PortDay.NotCountWork);
  v.Boolean("IS_LAYTIME_LAYTIME_APLLY", calculator.LayTimeMoney.IsApply);
  v.Amount("PORT_CHARGE", d.PortChargeData.LumpSum.Value);
  v.Boolean("IS_PORT_CHARGE_LUMPSUM", d.PortChargeData.LumpSum.IsLumpSum);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

template <typename V, typename S>
void PortItemColumns_V3151(V& v, S& d) {
  v.Boolean("IS_SHORE_CRANE", d.IsShoreCrane);
}

template <typename V, typename S>
void PortItemColumns_V3169(V& v, S& d) {
  // IsECA and both ECA distances were already handled by the 3100 map under their SECA names, and
  // the order decides which column counts. On load this map runs last and wins:
  // DISTANCE_SECA_ORIGIN 100 and DISTANCE_ECA_ORIGIN 120 give an Origin of 120. On save an Origin
  // of 120 is bound to both columns, so a row written here is consistent.
  v.Boolean("IS_ECA", d.IsECA);
  v.Boolean("IS_LS_OPTION_PORT", d.LSOption.IsPort);
  v.Boolean("IS_LS_OPTION_DISTANCE", d.LSOption.IsDistance);
  v.Amount("DISTANCE_ECA_ORIGIN", d.Distance.ECA.Origin);
  v.Amount("DISTANCE_ECA_MODIFY", d.Distance.ECA.Modify);
}

// Port-charge and other-expense lines.
template <typename V, typename S>
void ItemColumns(V& v, S& d) {
  // The two tables differ only in their key columns, which the Base class handles with a separate
  // method for each. A column added here must therefore exist in both tables.
  v.Text("NAME", d.Name);
  v.Amount("COST", d.Cost);
  v.Text("VIEW_PROPERTY", d.ViewProperty);
}

template <typename V, typename S>
void WorkBookInfoColumns(V& v, S& d) {
  // The file name is missing from this map because it is the key of the row and is handled by the
  // Base class.
  v.DateTime("MODIFY_STATE_TIME", d.ModifyTime);
}

template <typename V, typename S>
void SheetInfoColumns(V& v, S& d) {
  // Serves two tables, the sheet summaries of a folder thumbnail and the summary columns of a
  // workbook's own sheets, so each name has to exist in both. The fields are flat here, while
  // SheetColumns_V3100 spreads the same columns over several sections.
  v.Text("VOYAGE", d.Voyage);
  v.Text("MV", d.MV);
  v.Text("CARGO_ACCOUNT", d.Account);
  v.Text("CARGO_NAME", d.Cargo);
  v.Amount("CARGO_QUANTITY", d.Quantity);
  v.Amount("RESULT_CBASE", d.CBase);
  v.Amount("RESULT_HIRE_DAILY", d.Hire);
  v.Amount("RESULT_TOTAL_PROFIT", d.Profit);
  v.DateTime("MODIFY_STATE_TIME", d.ModifyTime);
  v.Boolean("IS_USE", d.IsUse);
}

// Reads the columns of a map into a record, or binds them from it.
template <typename R, typename F>
bool ReadRow(R* AData, TtmSQLQuery* AQuery, F AColumns) {
  // AData and AQuery are dereferenced without a test, so a Base step that has checked them must
  // run first. The reader works on the current row and does not move the query, which is why
  // several maps can be read from the same row one after another.
  return V3100Guard([&] {
    TtmRowReader reader(*AQuery);
    AColumns(reader, *AData);
  });
}

template <typename R, typename F>
bool WriteRow(TtmSQLQuery* AQuery, const R* AData, F AColumns) {
  // Only binds; the statement is executed later by the caller. Several maps can thus add their
  // parameters to one INSERT before it runs once.
  return V3100Guard([&] {
    TtmRowWriter writer(*AQuery);
    AColumns(writer, *AData);
  });
}

using tmSQLDBValueRule::GetText;
using tmSQLDBValueRule::SetInteger;
using tmSQLDBValueRule::SetText;

}  // namespace

// ---------------------------------------------------------------------------------
// Key steps

QString TtmSQLDBConversion_V3100_Base::LastError() { return gV3100LastError; }

bool TtmSQLDBConversion_V3100_Base::ConvertWorkBookLogFromQuery(TtmrLogData* AData,
                                                                TtmSQLQuery* AQuery) {
  // A log line has no UID and no state to take over. LOG_INDEX is not read back either: the place
  // in the list follows from the order of the rows, as with the other index columns.
  return Present(AData, AQuery);
}

bool TtmSQLDBConversion_V3100_Base::ConvertWorkBookLogToQuery(TtmSQLQuery* AQuery,
                                                              const TtmrLogData* AData,
                                                              int AIndex) {
  // The test of the pointers has to stand on the left of &&, so that the guarded step is not
  // entered with a null query.
  return Present(AData, AQuery) && V3100Guard([&] { SetInteger(*AQuery, "LOG_INDEX", AIndex); });
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetFromQuery(TtmrSheetData* AData,
                                                          TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // This UID is what the rows of the sections and items are matched against later, so it has to
    // be in place before any of those tables is read.
    AData->Status.UID = GetText(*AQuery, "SHEET_UID");
    // The vessel section and the loadable quantity take the state from their own
    // rows; the result-plus data has no status.
    AData->Status.StateType = kRevisionUpdate;
    // These parts have no row of their own that could set their state, so the sheet row does it
    // for them. That includes the cargo, port and other-expense parts: their items come from other
    // tables and set only their own state, and a sheet without items would otherwise keep the
    // state of a new record.
    AData->CargoSectionData.Status.StateType = kRevisionUpdate;
    AData->PortSectionData.Status.StateType = kRevisionUpdate;
    AData->OperationExpenseSectionData.Status.StateType = kRevisionUpdate;
    AData->OperationExpenseSectionData.BrokerageData.Status.StateType = kRevisionUpdate;
    AData->OperationExpenseSectionData.CEVData.Status.StateType = kRevisionUpdate;
    AData->OperationExpenseSectionData.OtherExpenseData.Status.StateType = kRevisionUpdate;
    AData->BunkerExpenseSectionData.Status.StateType = kRevisionUpdate;
    AData->ResultSectionData.Status.StateType = kRevisionUpdate;
    AData->BunkerPriceSectionData.Status.StateType = kRevisionUpdate;
    AData->NavigationData.Status.StateType = kRevisionUpdate;
    AData->PropertyData.Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetToQuery(TtmSQLQuery* AQuery,
                                                        const TtmrSheetData* AData, int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // The UID is written as it stands in the record. Section and item rows repeat the same text as
    // their SHEET_UID, which is the only link between them and this row.
    SetText(*AQuery, "SHEET_UID", AData->Status.UID);
    SetInteger(*AQuery, "SHEET_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertVesselSectionFromQuery(TtmrVesselSectionData* AData,
                                                                  TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  // A plain assignment needs no guard. It happens only when the sheet has a row in this table;
  // otherwise the section keeps the state its new record started with.
  AData->Status.StateType = kRevisionUpdate;
  return true;
}

bool TtmSQLDBConversion_V3100_Base::ConvertVesselSectionToQuery(TtmSQLQuery* AQuery,
                                                                const TtmrVesselSectionData* AData,
                                                                const QString& ASheetUID) {
  // The section has no key of its own and no index: the UID of the sheet identifies the row, so
  // the caller has to pass it.
  return Present(AData, AQuery) && V3100Guard([&] { SetText(*AQuery, "SHEET_UID", ASheetUID); });
}

bool TtmSQLDBConversion_V3100_Base::ConvertLoadableQuantityFromQuery(
    TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  // Set before the data columns are read. If reading them fails afterwards, the record already
  // carries this state, but the load of the table is reported as failed.
  AData->Status.StateType = kRevisionUpdate;
  return true;
}

bool TtmSQLDBConversion_V3100_Base::ConvertLoadableQuantityToQuery(
    TtmSQLQuery* AQuery, const TtmrLoadableQuantityData* AData, const QString& ASheetUID) {
  return Present(AData, AQuery) && V3100Guard([&] { SetText(*AQuery, "SHEET_UID", ASheetUID); });
}

bool TtmSQLDBConversion_V3100_Base::ConvertCargoItemFromCargoItemQuery(TtmrCargoItemData* AData,
                                                                       TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // The liner term lies inside the cargo row and has a state of its own, so both states are set
    // from the one row.
    AData->Status.UID = GetText(*AQuery, "CARGO_UID");
    AData->Status.StateType = kRevisionUpdate;
    AData->LinerTermData.Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertCargoItemToCargoItemQuery(TtmSQLQuery* AQuery,
                                                                     const TtmrCargoItemData* AData,
                                                                     const QString& ASheetUID,
                                                                     int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // The owner is bound from the argument and not from the record, so a cargo is stored under the
    // sheet whose list it stands in at the time of saving.
    SetText(*AQuery, "SHEET_UID", ASheetUID);
    SetText(*AQuery, "CARGO_UID", AData->Status.UID);
    SetInteger(*AQuery, "CARGO_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertCargoItemToHistoryQuery(TtmSQLQuery* AQuery,
                                                                   const TtmrCargoItemData* AData) {
  // The database numbers history rows itself.
  return Present(AData, AQuery);
}

bool TtmSQLDBConversion_V3100_Base::ConvertPortItemFromQuery(TtmrPortItemData* AData,
                                                             TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // Charge lines name their port by this UID, and the load compares it within one sheet. It has
    // to be filled before the charge table is read.
    AData->Status.UID = GetText(*AQuery, "PORT_UID");
    AData->Status.StateType = kRevisionUpdate;
    // The laytime data and the port charge part live in the port item row, so their states are set
    // along with it. The single charge lines come from another table and set their own.
    AData->LayTimeData.Status.StateType = kRevisionUpdate;
    AData->PortChargeData.Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertPortItemToQuery(TtmSQLQuery* AQuery,
                                                           const TtmrPortItemData* AData,
                                                           const QString& ASheetUID, int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // Three parameters place the row: the owning sheet, the item's own UID, and its position
    // within that sheet, which starts again at 0 for the next one.
    SetText(*AQuery, "SHEET_UID", ASheetUID);
    SetText(*AQuery, "PORT_UID", AData->Status.UID);
    SetInteger(*AQuery, "PORT_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData,
                                                                     TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // This method and the one for port charges fill the same record type and differ in the key
    // column only. Calling the wrong one would look for a column of the other table.
    AData->Status.UID = GetText(*AQuery, "OTHER_EXPENSE_UID");
    AData->Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertOtherExpenseItemToQuery(TtmSQLQuery* AQuery,
                                                                   const TtmrItemData* AData,
                                                                   const QString& ASheetUID,
                                                                   int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    SetText(*AQuery, "SHEET_UID", ASheetUID);
    SetText(*AQuery, "OTHER_EXPENSE_UID", AData->Status.UID);
    SetInteger(*AQuery, "OTHER_EXPENSE_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertPortChargeItemFromQuery(TtmrItemData* AData,
                                                                   TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    AData->Status.UID = GetText(*AQuery, "PORT_CHARGE_UID");
    AData->Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertPortChargeItemToQuery(TtmSQLQuery* AQuery,
                                                                 const TtmrItemData* AData,
                                                                 const QString& ASheetUID,
                                                                 const QString& APortUID,
                                                                 int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // A charge line carries two owners besides its own UID, the sheet and the port item. The port
    // UID alone would not be enough for the load, which looks for the port only inside the list of
    // the sheet named here.
    SetText(*AQuery, "SHEET_UID", ASheetUID);
    SetText(*AQuery, "PORT_UID", APortUID);
    SetText(*AQuery, "PORT_CHARGE_UID", AData->Status.UID);
    SetInteger(*AQuery, "PORT_CHARGE_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData,
                                                                 TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  // The file name does the work of a UID for workbook summaries: the rows of the sheet summaries
  // are matched to their workbook by it. No state is set for this record.
  return V3100Guard([&] { AData->FileName = GetText(*AQuery, "FILE_NAME"); });
}

bool TtmSQLDBConversion_V3100_Base::ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery,
                                                               const TtmrWorkBookInfoData* AData) {
  return Present(AData, AQuery) && V3100Guard([&] { SetText(*AQuery, "FILE_NAME", AData->FileName); });
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetInfoFromSheetInfoQuery(TtmrSheetInfoData* AData,
                                                                       TtmSQLQuery* AQuery) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // FILE_NAME is not read into the record. The load driver has already used it to choose the
    // workbook summary whose list receives this sheet.
    AData->Status.UID = GetText(*AQuery, "SHEET_UID");
    AData->Status.StateType = kRevisionUpdate;
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetInfoToSheetInfoQuery(TtmSQLQuery* AQuery,
                                                                     const TtmrSheetInfoData* AData,
                                                                     const QString& AWorkBookUID,
                                                                     int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // In spite of the parameter's name, the value is bound as FILE_NAME, and the save driver
    // passes the FileName of the owning summary. A real UID in its place would leave the row
    // without a parent at the next load.
    SetText(*AQuery, "FILE_NAME", AWorkBookUID);
    SetText(*AQuery, "SHEET_UID", AData->Status.UID);
    SetInteger(*AQuery, "SHEET_INDEX", AIndex);
  });
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetInfoFromSheetThumbQuery(TtmrSheetInfoData* AData,
                                                                        TtmSQLQuery* AQuery) {
  // Both summary tables use the same key column and the same state, so the work is shared. This
  // holds only as long as the shared method reads no FILE_NAME.
  return ConvertSheetInfoFromSheetInfoQuery(AData, AQuery);
}

bool TtmSQLDBConversion_V3100_Base::ConvertSheetInfoToSheetThumbQuery(
    TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData, int AIndex) {
  if (!Present(AData, AQuery)) return false;
  return V3100Guard([&] {
    // No owner is bound, unlike in the method for the folder thumbnail, because the caller writes
    // the sheets of a single workbook summary.
    SetText(*AQuery, "SHEET_UID", AData->Status.UID);
    SetInteger(*AQuery, "SHEET_INDEX", AIndex);
  });
}

// ---------------------------------------------------------------------------------
// Revision 3100

using Base = TtmSQLDBConversion_V3100_Base;
using V3100 = TtmSQLDBConversion_V3100_V3100;
using V3151 = TtmSQLDBConversion_V3100_V3151;
using V3169 = TtmSQLDBConversion_V3100_V3169;
using V3210 = TtmSQLDBConversion_V3100_V3210;

// A function template cannot be handed over as an argument by its bare name, so the macro wraps it
// in a generic lambda. The types are then deduced at the call: ReadRow passes a reader and a plain
// record, WriteRow a writer and a const record, and the same map compiles for both.
#define TM_COLUMNS(map) [](auto& v, auto& d) { map(v, d); }

bool V3100::ConvertWorkBookLogFromQuery(TtmrLogData* AData, TtmSQLQuery* AQuery) {
  // The pattern of the conversions below: the key step comes first, and && stops there if it
  // fails. ReadRow therefore never meets a null pointer, and the reason kept is that of the first
  // failure.
  return Base::ConvertWorkBookLogFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(LogColumns));
}

bool V3100::ConvertWorkBookLogToQuery(TtmSQLQuery* AQuery, const TtmrLogData* AData, int AIndex) {
  return Base::ConvertWorkBookLogToQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(LogColumns));
}

bool V3100::ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery) {
  // Tested before anything is read, because the PORT_DISTANCE column is read into this object and
  // cannot create it. A null AData passes this line and is reported by the Base step instead.
  if (AData && !AData->PortSectionData.Distance) return Missing("route object");
  if (!Base::ConvertSheetFromQuery(AData, AQuery)) return false;
  if (!ReadRow(AData, AQuery, TM_COLUMNS(SheetColumns_V3100))) return false;
  // Files before revision 3169 know only the global ECA.
  AData->ECA.IsGlobal = true;
  return true;
}

bool V3100::ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex) {
  // The same precondition as on load, since the route is bound from the object. The 3100 map has
  // no ECA columns for the sheet, so with this revision none of the three ECA flags is stored;
  // after loading such a file, IsGlobal is True whatever it was before.
  if (AData && !AData->PortSectionData.Distance) return Missing("route object");
  return Base::ConvertSheetToQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetColumns_V3100));
}

bool V3100::ConvertVesselSectionFromQuery(TtmrVesselSectionData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertVesselSectionFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(VesselSectionColumns));
}

bool V3100::ConvertVesselSectionToQuery(TtmSQLQuery* AQuery, const TtmrVesselSectionData* AData,
                                        const QString& ASheetUID) {
  return Base::ConvertVesselSectionToQuery(AQuery, AData, ASheetUID) &&
         WriteRow(AQuery, AData, TM_COLUMNS(VesselSectionColumns));
}

bool V3100::ConvertLoadableQuantityFromQuery(TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  // Reads only what the row holds. Figures without a column in the map keep the values of the new
  // sheet record that was made when the sheet table was loaded.
  return Base::ConvertLoadableQuantityFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(LoadableQuantityColumns));
}

bool V3100::ConvertLoadableQuantityToQuery(TtmSQLQuery* AQuery,
                                           const TtmrLoadableQuantityData* AData,
                                           const QString& ASheetUID) {
  return Base::ConvertLoadableQuantityToQuery(AQuery, AData, ASheetUID) &&
         WriteRow(AQuery, AData, TM_COLUMNS(LoadableQuantityColumns));
}

bool V3100::ConvertCargoItemFromCargoItemQuery(TtmrCargoItemData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertCargoItemFromCargoItemQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(CargoItemColumns));
}

bool V3100::ConvertCargoItemToCargoItemQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData,
                                             const QString& ASheetUID, int AIndex) {
  return Base::ConvertCargoItemToCargoItemQuery(AQuery, AData, ASheetUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(CargoItemColumns));
}

bool V3100::ConvertCargoItemToHistoryQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData) {
  // The Base step only checks the pointers here and binds nothing, so all parameters of a history
  // row come from HistoryColumns.
  return Base::ConvertCargoItemToHistoryQuery(AQuery, AData) &&
         WriteRow(AQuery, AData,
                  [](TtmRowWriter& v, const TtmrCargoItemData& d) { HistoryColumns(v, d); });
}

bool V3100::ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery) {
  if (!Base::ConvertPortItemFromQuery(AData, AQuery)) return false;
  if (!ReadRow(AData, AQuery, TM_COLUMNS(PortItemColumns_V3100))) return false;
  // The port call's working rate has no column of its own: it is the actual rate of
  // the laytime calculator.
  AData->Rate = AData->LayTimeData.LayTimeCalculator.Rate.Actual.Rate;
  return true;
}

bool V3100::ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                   const QString& ASheetUID, int AIndex) {
  // The Rate of the port item is not bound. Only the actual rate of the laytime calculator is
  // stored, and the load sets Rate from it, so a Rate that differs from the calculator's figure
  // does not survive saving and loading.
  return Base::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(PortItemColumns_V3100));
}

bool V3100::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertOtherExpenseItemFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(ItemColumns));
}

bool V3100::ConvertOtherExpenseItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                           const QString& ASheetUID, int AIndex) {
  return Base::ConvertOtherExpenseItemToQuery(AQuery, AData, ASheetUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(ItemColumns));
}

bool V3100::ConvertPortChargeItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertPortChargeItemFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(ItemColumns));
}

bool V3100::ConvertPortChargeItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                         const QString& ASheetUID, const QString& APortUID,
                                         int AIndex) {
  // The key step and WriteRow bind different parameters of the same statement: four for sheet,
  // port, charge and index, then three from ItemColumns, so seven are set before the row is
  // written.
  return Base::ConvertPortChargeItemToQuery(AQuery, AData, ASheetUID, APortUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(ItemColumns));
}

bool V3100::ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertWorkBookInfoFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(WorkBookInfoColumns));
}

bool V3100::ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookInfoData* AData) {
  return Base::ConvertWorkBookInfoToQuery(AQuery, AData) &&
         WriteRow(AQuery, AData, TM_COLUMNS(WorkBookInfoColumns));
}

bool V3100::ConvertSheetInfoFromSheetInfoQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertSheetInfoFromSheetInfoQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(SheetInfoColumns));
}

bool V3100::ConvertSheetInfoToSheetInfoQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                             const QString& AWorkBookUID, int AIndex) {
  return Base::ConvertSheetInfoToSheetInfoQuery(AQuery, AData, AWorkBookUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetInfoColumns));
}

bool V3100::ConvertSheetInfoFromSheetThumbQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery) {
  return Base::ConvertSheetInfoFromSheetThumbQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(SheetInfoColumns));
}

bool V3100::ConvertSheetInfoToSheetThumbQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                              int AIndex) {
  // Uses the same data columns as the folder thumbnail; only the key step differs, as it binds no
  // file name.
  return Base::ConvertSheetInfoToSheetThumbQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetInfoColumns));
}

// ---------------------------------------------------------------------------------
// Revisions 3151, 3169, 3210

bool V3151::ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery) {
  // Runs the complete 3100 conversion first, including the key step, the route test and the
  // default for IsGlobal, and then reads one more column from the same row. It must not call the
  // Base class again.
  return V3100::ConvertSheetFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(SheetColumns_V3151));
}

bool V3151::ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex) {
  // The parameters of both revisions collect on the same query. A failure in the first part skips
  // the second, and the caller then leaves the statement unexecuted.
  return V3100::ConvertSheetToQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetColumns_V3151));
}

bool V3151::ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery) {
  // The added column has no counterpart in the 3100 map, so for this item the order of the two
  // steps does not change the result. Rate has already been set by the first step.
  return V3100::ConvertPortItemFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(PortItemColumns_V3151));
}

bool V3151::ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                   const QString& ASheetUID, int AIndex) {
  return V3100::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(PortItemColumns_V3151));
}

bool V3169::ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery) {
  // The order matters here, because this map overwrites IsGlobal and IsLocal, which the earlier
  // steps have set. Reading it before the 3151 conversion would let the older values win.
  return V3151::ConvertSheetFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(SheetColumns_V3169));
}

bool V3169::ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex) {
  return V3151::ConvertSheetToQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetColumns_V3169));
}

bool V3169::ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery) {
  // Serves the sub-versions 3169 and 3210 alike. The ECA columns have to be read after the SECA
  // columns of the 3100 map, as both fill the same fields.
  return V3151::ConvertPortItemFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(PortItemColumns_V3169));
}

bool V3169::ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                   const QString& ASheetUID, int AIndex) {
  // The older SECA parameters are still bound by the 3100 step, so the INSERT for these
  // sub-versions has to contain both sets of columns.
  return V3151::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(PortItemColumns_V3169));
}

bool V3210::ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery) {
  // The end of the chain. For a 3210 sheet five guarded steps run on one row: the keys, then the
  // maps of 3100, 3151, 3169 and 3210. The first that fails ends the chain, and no later step
  // clears its reason. A further revision would continue in the same way, with its own map behind
  // a call to this method.
  return V3169::ConvertSheetFromQuery(AData, AQuery) &&
         ReadRow(AData, AQuery, TM_COLUMNS(SheetColumns_V3210));
}

bool V3210::ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex) {
  // Binds the Kiel flag on top of everything the three earlier revisions bind. The index and the
  // UID were bound once, in the Base step at the bottom of the chain.
  return V3169::ConvertSheetToQuery(AQuery, AData, AIndex) &&
         WriteRow(AQuery, AData, TM_COLUMNS(SheetColumns_V3210));
}
