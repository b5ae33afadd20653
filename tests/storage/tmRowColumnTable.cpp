/*
 * Holds the table that ties a stored column to the record field behind it, and the helpers that
 * work from it. SetColumns fills the records made by NewRecords with values that tell columns
 * apart, and Stored turns a field into the variant its column should hold. ExpectStoredFieldsEqual
 * walks two workbooks and compares them through the same table, so a row added for a table it
 * visits is compared without further code. SampleSheet and LimitSheet supply whole sheets, the
 * second with long lists and many options switched on.
 */
#include "tmRowColumnTable.h"

#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"

#include "tmRowTestSupport.h"

#include <gtest/gtest.h>

namespace tmrowtest {

namespace {

using R = Rule;

// Builds the function kept in a table row: given records and a position, it returns a reference to
// the live field, not a copy of the value. Both arguments are pasted as text, so the root can use
// the lambda's own r and p, and the path can be a chain of members or end in a call such as Sea().
// The result points into the record lists, so it must not be kept while a list grows or shrinks.
#define ON(root, path) \
  [](Records& r, const Pos& p) -> FieldRef { \
    (void)p; \
    return Ref(root.path); \
  }
// Takes p from the surrounding lambda, so it works only inside ON, and p.sheet must be the index
// of an existing sheet.
#define SHEET_OF(r) r.workbook.SheetList.at(p.sheet)
// Here and in several macros below, p.item indexes the list that belongs to the table at hand: log
// entries, cargoes, port calls, other expenses, history items or books. The same position
// therefore means different things from table to table.
#define LOG_(path) ON(r.workbook.LogList.at(p.item), path)
#define SHEET_(path) ON(SHEET_OF(r), path)
#define VESSEL_(path) ON(SHEET_OF(r).VesselSectionData, path)
#define LQ_(path) ON(SHEET_OF(r).LoadableQuantityData, path)
#define CARGO_(path) ON(SHEET_OF(r).CargoSectionData.List.at(p.item), path)
#define PORT_(path) ON(SHEET_OF(r).PortSectionData.List.at(p.item), path)
#define OTHER_(path) ON(SHEET_OF(r).OperationExpenseSectionData.OtherExpenseData.List.at(p.item), path)
// The one root that uses all three parts of a position: the sheet, the port call as item, and the
// line in that call's charge list as charge.
#define CHARGE_(path) \
  ON(SHEET_OF(r).PortSectionData.List.at(p.item).PortChargeData.List.at(p.charge), path)
#define HISTORY_(path) ON(r.history.CargoItemList.at(p.item), path)
#define BOOK_(path) ON(r.thumb.List.at(p.item), path)
// Sheet summaries come from the first book alone, so p.item counts the summaries in it, whereas in
// BOOK_ it counts the books.
#define INFO_(path) ON(r.thumb.List.at(0).InfoList.at(p.item), path)

// clang-format off
const Column kColumns[] = {
    {kLog, "USER", R::Text, LOG_(Log.User)},
    {kLog, "TIME", R::DateTime, LOG_(Log.Time)},
    {kLog, "VERSION", R::Integer, LOG_(Version)},
    {kLog, "VIEW_PROPERTY", R::Text, LOG_(ViewProperty)},

    {kSheet, "VOYAGE", R::Text, SHEET_(Voyage)},
    {kSheet, "IS_SYNC", R::Boolean, SHEET_(IsSync)},
    {kSheet, "MODIFY_STATE_TIME", R::DateTime, SHEET_(ModifyState.ModifyTime)},
    {kSheet, "ROUTE_TYPE", R::Ordinal, SHEET_(RouteType), 18, 8},
    {kSheet, "REMARK", R::Text, SHEET_(Remark)},
    {kSheet, "IS_USE", R::Boolean, SHEET_(IsUse)},
    {kSheet, "IS_BUNKER_FO", R::Boolean, SHEET_(Bunker.IsFuelOil)},
    {kSheet, "IS_BUNKER_DO", R::Boolean, SHEET_(Bunker.IsDieselOil)},
    {kSheet, "IS_BUNKER_LSFO", R::Boolean, SHEET_(Bunker.IsLSFuelOil)},
    {kSheet, "IS_BUNKER_LSDO", R::Boolean, SHEET_(Bunker.IsLSDieselOil)},
    {kSheet, "MV", R::Text, SHEET_(MV)},
    {kSheet, "CARGO_ACCOUNT", R::Text, SHEET_(CargoSectionData.Thumb.Account), 18, 0, false},
    {kSheet, "CARGO_NAME", R::Text, SHEET_(CargoSectionData.Thumb.Name), 18, 0, false},
    {kSheet, "CARGO_QUANTITY", R::Amount, SHEET_(CargoSectionData.Thumb.Quantity), 18, 0, false},
    {kSheet, "PORT_TIME_TYPE", R::Ordinal, SHEET_(PortSectionData.Option.TimeType), 18, 2},
    {kSheet, "PORT_ZONE_TYPE", R::Ordinal, SHEET_(PortSectionData.Option.ZoneType), 18, 3},
    {kSheet, "PORT_ZONE_TIME", R::DateTime, SHEET_(PortSectionData.Option.ZoneTime)},
    {kSheet, "PORT_DISTANCE", R::Bytes, SHEET_(PortSectionData.Distance)},
    {kSheet, "OPERATION_EXPENSE_ILOHC", R::Amount, SHEET_(OperationExpenseSectionData.ILOHC)},
    {kSheet, "OPERATION_EXPENSE_BALLAST", R::Amount, SHEET_(OperationExpenseSectionData.Ballast)},
    {kSheet, "OPERATION_EXPENSE_SERVICE", R::Amount, SHEET_(OperationExpenseSectionData.Service)},
    {kSheet, "OPERATION_EXPENSE_BROKERAGE", R::Amount, SHEET_(OperationExpenseSectionData.BrokerageData.LumpSum.Value)},
    {kSheet, "IS_OPERATION_BROKERAGE_LUMPSUM", R::Boolean, SHEET_(OperationExpenseSectionData.BrokerageData.LumpSum.IsLumpSum)},
    {kSheet, "OPERATION_EXPENSE_CEV", R::Amount, SHEET_(OperationExpenseSectionData.CEVData.LumpSum.Value)},
    {kSheet, "IS_OPERATION_CEV_LUMPSUM", R::Boolean, SHEET_(OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum)},
    {kSheet, "OPERATION_EXPENSE_CEV_CALCULATE", R::Amount, SHEET_(OperationExpenseSectionData.CEVData.Calculate)},
    {kSheet, "BUNKER_EXPENSE_FO_UNIT", R::Amount, SHEET_(BunkerExpenseSectionData.FuelOil.Price.Price)},
    {kSheet, "BUNKER_EXPENSE_DO_UNIT", R::Amount, SHEET_(BunkerExpenseSectionData.DieselOil.Price.Price)},
    {kSheet, "BUNKER_EXPENSE_LSFO_UNIT", R::Amount, SHEET_(BunkerExpenseSectionData.LSFuelOil.Price.Price)},
    {kSheet, "BUNKER_EXPENSE_LSDO_UNIT", R::Amount, SHEET_(BunkerExpenseSectionData.LSDieselOil.Price.Price)},
    {kSheet, "BUNKER_PRICE_TYPE", R::Ordinal, SHEET_(BunkerPriceSectionData.PriceType), 18, 2},
    {kSheet, "BUNKER_PRICE_FO_QUANTITY", R::Amount, SHEET_(BunkerPriceSectionData.Start.FuelOil.Quantity)},
    {kSheet, "BUNKER_PRICE_FO_UNIT", R::Amount, SHEET_(BunkerPriceSectionData.Start.FuelOil.UnitPrice)},
    {kSheet, "BUNKER_PRICE_DO_QUANTITY", R::Amount, SHEET_(BunkerPriceSectionData.Start.DieselOil.Quantity)},
    {kSheet, "BUNKER_PRICE_DO_UNIT", R::Amount, SHEET_(BunkerPriceSectionData.Start.DieselOil.UnitPrice)},
    {kSheet, "BUNKER_PRICE_LSFO_QUANTITY", R::Amount, SHEET_(BunkerPriceSectionData.Start.LSFuelOil.Quantity)},
    {kSheet, "BUNKER_PRICE_LSFO_UNIT", R::Amount, SHEET_(BunkerPriceSectionData.Start.LSFuelOil.UnitPrice)},
    {kSheet, "BUNKER_PRICE_LSDO_QUANTITY", R::Amount, SHEET_(BunkerPriceSectionData.Start.LSDieselOil.Quantity)},
    {kSheet, "BUNKER_PRICE_LSDO_UNIT", R::Amount, SHEET_(BunkerPriceSectionData.Start.LSDieselOil.UnitPrice)},
    {kSheet, "RESULT_HIRE_DAILY", R::Amount, SHEET_(ResultSectionData.Hire.Daily)},
    {kSheet, "RESULT_HIRE_ADDRESS", R::Amount, SHEET_(ResultSectionData.Hire.Address)},
    {kSheet, "RESULT_CBASE", R::Amount, SHEET_(ResultSectionData.CBase)},
    {kSheet, "RESULT_TOTAL_PROFIT", R::Amount, SHEET_(ResultSectionData.Total.Profit)},
    {kSheet, "NAVIGATION_TYPE", R::Ordinal, SHEET_(NavigationData.NavigationType), 18, 2},
    {kSheet, "NAVIGATION_POINT", R::Amount, SHEET_(NavigationData.Point)},
    {kSheet, "PROPERTY_DEPARTMENT", R::Text, SHEET_(PropertyData.Department)},
    {kSheet, "PROPERTY_TITLE", R::Text, SHEET_(PropertyData.Title)},
    {kSheet, "PROPERTY_AUTHOR", R::Text, SHEET_(PropertyData.Author)},
    {kSheet, "PROPERTY_COMPANY", R::Text, SHEET_(PropertyData.Company)},
    {kSheet, "PROPERTY_PHONE", R::Text, SHEET_(PropertyData.Phone)},
    {kSheet, "PROPERTY_EMAIL", R::Text, SHEET_(PropertyData.EMail)},
    {kSheet, "VIEW_PROPERTY", R::Text, SHEET_(ViewProperty)},
    {kSheet, "IS_PORT_SUEZ", R::Boolean, SHEET_(PortSectionData.Option.PassCanal.IsSuez)},
    {kSheet, "IS_PORT_PANAMA", R::Boolean, SHEET_(PortSectionData.Option.PassCanal.IsPanama)},
    {kSheet, "IS_LOCAL_ECA", R::Boolean, SHEET_(ECA.IsLocal), 19},
    {kSheet, "IS_ECA_GLOBAL", R::Boolean, SHEET_(ECA.IsGlobal), 20},
    {kSheet, "IS_ECA_LOCAL", R::Boolean, SHEET_(ECA.IsLocal), 20},
    {kSheet, "IS_ECA_SELECTIVE", R::Boolean, SHEET_(ECA.IsSelective), 20},
    {kSheet, "IS_PORT_KIEL", R::Boolean, SHEET_(PortSectionData.Option.PassCanal.IsKiel), 21},

    {kVessel, "ID", R::Integer, VESSEL_(ID)},
    {kVessel, "MV", R::Text, VESSEL_(MV)},
    {kVessel, "VESSEL_TYPE", R::Ordinal, VESSEL_(VesselType), 18, 3},
    {kVessel, "DWT", R::Amount, VESSEL_(DWT)},
    {kVessel, "DRAFT", R::Amount, VESSEL_(Draft.Value)},
    {kVessel, "DRAFT_TYPE", R::UnitCode, VESSEL_(Draft.UnitType)},
    {kVessel, "SPEED_TYPE", R::Ordinal, VESSEL_(SpeedType), 18, 2},
    {kVessel, "SPEED_FULL_BALLAST", R::Amount, VESSEL_(Speed.Full.Ballast)},
    {kVessel, "SPEED_FULL_LADEN", R::Amount, VESSEL_(Speed.Full.Laden)},
    {kVessel, "SPEED_ECONOMIC_BALLAST", R::Amount, VESSEL_(Speed.Economic.Ballast)},
    {kVessel, "SPEED_ECONOMIC_LADEN", R::Amount, VESSEL_(Speed.Economic.Laden)},
    {kVessel, "BUNKER_FULL_FO_TYPE", R::FuelGrade, VESSEL_(Bunker.Full.FuelOil.BunkerType)},
    {kVessel, "BUNKER_FULL_FO_IDLE", R::Amount, VESSEL_(Bunker.Full.FuelOil.Idle)},
    {kVessel, "BUNKER_FULL_FO_WORK", R::Amount, VESSEL_(Bunker.Full.FuelOil.Work)},
    {kVessel, "BUNKER_FULL_FO_BALLAST", R::Amount, VESSEL_(Bunker.Full.FuelOil.Ballast)},
    {kVessel, "BUNKER_FULL_FO_LADEN", R::Amount, VESSEL_(Bunker.Full.FuelOil.Laden)},
    {kVessel, "BUNKER_FULL_DO_TYPE", R::FuelGrade, VESSEL_(Bunker.Full.DieselOil.BunkerType)},
    {kVessel, "BUNKER_FULL_DO_IDLE", R::Amount, VESSEL_(Bunker.Full.DieselOil.Idle)},
    {kVessel, "BUNKER_FULL_DO_WORK", R::Amount, VESSEL_(Bunker.Full.DieselOil.Work)},
    {kVessel, "BUNKER_FULL_DO_SEA", R::Amount, VESSEL_(Bunker.Full.DieselOil.Sea())},
    {kVessel, "BUNKER_FULL_LSFO_TYPE", R::FuelGrade, VESSEL_(Bunker.Full.LSFuelOil.BunkerType)},
    {kVessel, "BUNKER_FULL_LSFO_IDLE", R::Amount, VESSEL_(Bunker.Full.LSFuelOil.Idle)},
    {kVessel, "BUNKER_FULL_LSFO_WORK", R::Amount, VESSEL_(Bunker.Full.LSFuelOil.Work)},
    {kVessel, "BUNKER_FULL_LSFO_BALLAST", R::Amount, VESSEL_(Bunker.Full.LSFuelOil.Ballast)},
    {kVessel, "BUNKER_FULL_LSFO_LADEN", R::Amount, VESSEL_(Bunker.Full.LSFuelOil.Laden)},
    {kVessel, "BUNKER_FULL_LSDO_TYPE", R::FuelGrade, VESSEL_(Bunker.Full.LSDieselOil.BunkerType)},
    {kVessel, "BUNKER_FULL_LSDO_IDLE", R::Amount, VESSEL_(Bunker.Full.LSDieselOil.Idle)},
    {kVessel, "BUNKER_FULL_LSDO_WORK", R::Amount, VESSEL_(Bunker.Full.LSDieselOil.Work)},
    {kVessel, "BUNKER_FULL_LSDO_SEA", R::Amount, VESSEL_(Bunker.Full.LSDieselOil.Sea())},
    {kVessel, "BUNKER_ECONOMIC_FO_TYPE", R::FuelGrade, VESSEL_(Bunker.Economic.FuelOil.BunkerType)},
    {kVessel, "BUNKER_ECONOMIC_FO_IDLE", R::Amount, VESSEL_(Bunker.Economic.FuelOil.Idle)},
    {kVessel, "BUNKER_ECONOMIC_FO_WORK", R::Amount, VESSEL_(Bunker.Economic.FuelOil.Work)},
    {kVessel, "BUNKER_ECONOMIC_FO_BALLAST", R::Amount, VESSEL_(Bunker.Economic.FuelOil.Ballast)},
    {kVessel, "BUNKER_ECONOMIC_FO_LADEN", R::Amount, VESSEL_(Bunker.Economic.FuelOil.Laden)},
    {kVessel, "BUNKER_ECONOMIC_DO_TYPE", R::FuelGrade, VESSEL_(Bunker.Economic.DieselOil.BunkerType)},
    {kVessel, "BUNKER_ECONOMIC_DO_IDLE", R::Amount, VESSEL_(Bunker.Economic.DieselOil.Idle)},
    {kVessel, "BUNKER_ECONOMIC_DO_WORK", R::Amount, VESSEL_(Bunker.Economic.DieselOil.Work)},
    {kVessel, "BUNKER_ECONOMIC_DO_SEA", R::Amount, VESSEL_(Bunker.Economic.DieselOil.Sea())},
    {kVessel, "BUNKER_ECONOMIC_LSFO_TYPE", R::FuelGrade, VESSEL_(Bunker.Economic.LSFuelOil.BunkerType)},
    {kVessel, "BUNKER_ECONOMIC_LSFO_IDLE", R::Amount, VESSEL_(Bunker.Economic.LSFuelOil.Idle)},
    {kVessel, "BUNKER_ECONOMIC_LSFO_WORK", R::Amount, VESSEL_(Bunker.Economic.LSFuelOil.Work)},
    {kVessel, "BUNKER_ECONOMIC_LSFO_BALLAST", R::Amount, VESSEL_(Bunker.Economic.LSFuelOil.Ballast)},
    {kVessel, "BUNKER_ECONOMIC_LSFO_LADEN", R::Amount, VESSEL_(Bunker.Economic.LSFuelOil.Laden)},
    {kVessel, "BUNKER_ECONOMIC_LSDO_TYPE", R::FuelGrade, VESSEL_(Bunker.Economic.LSDieselOil.BunkerType)},
    {kVessel, "BUNKER_ECONOMIC_LSDO_IDLE", R::Amount, VESSEL_(Bunker.Economic.LSDieselOil.Idle)},
    {kVessel, "BUNKER_ECONOMIC_LSDO_WORK", R::Amount, VESSEL_(Bunker.Economic.LSDieselOil.Work)},
    {kVessel, "BUNKER_ECONOMIC_LSDO_SEA", R::Amount, VESSEL_(Bunker.Economic.LSDieselOil.Sea())},
    {kVessel, "VIEW_PROPERTY", R::Text, VESSEL_(ViewProperty)},

    {kLQ, "QUANTITY_TYPE", R::Ordinal, LQ_(QuantityType), 18, 4},
    {kLQ, "GRAINBALE_TYPE", R::Ordinal, LQ_(GrainBale.GrainBaleType), 18, 4},
    {kLQ, "GRAINBALE_GRAIN", R::Amount, LQ_(GrainBale.Grain.Value)},
    {kLQ, "GRAINBALE_GRAIN_TYPE", R::UnitCode, LQ_(GrainBale.Grain.UnitType)},
    {kLQ, "GRAINBALE_BALE", R::Amount, LQ_(GrainBale.Bale.Value)},
    {kLQ, "GRAINBALE_BALE_TYPE", R::UnitCode, LQ_(GrainBale.Bale.UnitType)},
    {kLQ, "GRAINBALE_STOWAGER", R::Amount, LQ_(GrainBale.Stowage.Value)},
    {kLQ, "GRAINBALE_STOWAGER_TYPE", R::UnitCode, LQ_(GrainBale.Stowage.UnitType)},
    {kLQ, "GRAINBALE_QUANTITY_TYPE", R::UnitCode, LQ_(GrainBale.Quantity.UnitType)},
    {kLQ, "MT_DWT", R::Amount, LQ_(MT.DWT)},
    {kLQ, "MT_BUNKER", R::Amount, LQ_(MT.Bunker)},
    {kLQ, "MT_BALLAST", R::Amount, LQ_(MT.Ballast)},
    {kLQ, "MT_WATER", R::Amount, LQ_(MT.Water)},
    {kLQ, "MT_SAG_HOG", R::Amount, LQ_(MT.SAGHOG)},
    {kLQ, "MT_CONSTANT", R::Amount, LQ_(MT.Constant)},
    {kLQ, "MT_OTHER", R::Amount, LQ_(MT.Other)},
    {kLQ, "MT_LOADING_DRAFT", R::Amount, LQ_(MT.Loading.Draft.Value)},
    {kLQ, "MT_LOADING_DRAFT_TYPE", R::UnitCode, LQ_(MT.Loading.Draft.UnitType)},
    {kLQ, "MT_LOADING_TPU", R::Amount, LQ_(MT.Loading.TPU.Value)},
    {kLQ, "MT_LOADING_TPU_TYPE", R::UnitCode, LQ_(MT.Loading.TPU.UnitType)},
    {kLQ, "MT_DISCHARGING_DRAFT", R::Amount, LQ_(MT.Discharging.Draft.Value)},
    {kLQ, "MT_DISCHARGING_DRAFT_TYPE", R::UnitCode, LQ_(MT.Discharging.Draft.UnitType)},
    {kLQ, "MT_DISCHARGING_TPU", R::Amount, LQ_(MT.Discharging.TPU.Value)},
    {kLQ, "MT_DISCHARGING_TPU_TYPE", R::UnitCode, LQ_(MT.Discharging.TPU.UnitType)},
    {kLQ, "MT_DRAFT", R::Amount, LQ_(MT.Draft.Value)},
    {kLQ, "MT_DRAFT_TYPE", R::UnitCode, LQ_(MT.Draft.UnitType)},
    {kLQ, "MT_CONSUMING_BUNKER", R::Amount, LQ_(MT.Consuming.Bunker)},
    {kLQ, "MT_CONSUMING_WATER", R::Amount, LQ_(MT.Consuming.Water)},
    {kLQ, "MT_CONSUMING_DAY", R::Amount, LQ_(MT.Consuming.Day)},
    {kLQ, "VIEW_PROPERTY", R::Text, LQ_(ViewProperty)},

    {kCargo, "ACCOUNT", R::Text, CARGO_(Account)},
    {kCargo, "NAME", R::Text, CARGO_(Name)},
    {kCargo, "LOADING_PORT_UID", R::Text, CARGO_(LoadingPort.UID)},
    {kCargo, "LOADING_PORT_NAME", R::Text, CARGO_(LoadingPort.Name)},
    {kCargo, "LOADING_PORT_LATITUDE", R::Amount, CARGO_(LoadingPort.Latitude)},
    {kCargo, "LOADING_PORT_LONGITUDE", R::Amount, CARGO_(LoadingPort.Longitude)},
    {kCargo, "LOADING_PORT_ZONE_TIME", R::DateTime, CARGO_(LoadingPort.ZoneTime)},
    {kCargo, "DISCHARGING_PORT_UID", R::Text, CARGO_(DischargingPort.UID)},
    {kCargo, "DISCHARGING_PORT_NAME", R::Text, CARGO_(DischargingPort.Name)},
    {kCargo, "DISCHARGING_PORT_LATITUDE", R::Amount, CARGO_(DischargingPort.Latitude)},
    {kCargo, "DISCHARGING_PORT_LONGITUDE", R::Amount, CARGO_(DischargingPort.Longitude)},
    {kCargo, "DISCHARGING_PORT_ZONE_TIME", R::DateTime, CARGO_(DischargingPort.ZoneTime)},
    {kCargo, "QUANTITY", R::Amount, CARGO_(Quantity.Value)},
    {kCargo, "QUANTITY_TYPE", R::UnitCode, CARGO_(Quantity.UnitType)},
    {kCargo, "FREIGHT", R::Amount, CARGO_(Freight)},
    {kCargo, "TERM_TYPE", R::Ordinal, CARGO_(TermType), 18, 5},
    {kCargo, "REVENUE", R::Amount, CARGO_(Revenue)},
    {kCargo, "ADDRESS", R::Amount, CARGO_(Address)},
    {kCargo, "BROKERAGE", R::Amount, CARGO_(Brokerage)},
    {kCargo, "TAX", R::Amount, CARGO_(Tax)},
    {kCargo, "LINER_TERM", R::Amount, CARGO_(LinerTermData.LumpSum.Value)},
    {kCargo, "IS_LINER_TERM_LUMPSUM", R::Boolean, CARGO_(LinerTermData.LumpSum.IsLumpSum)},
    {kCargo, "LINER_TERM_LOADING_RATE", R::Amount, CARGO_(LinerTermData.Loading.Rate)},
    {kCargo, "LINER_TERM_DISCHARGING_RATE", R::Amount, CARGO_(LinerTermData.Discharging.Rate)},
    {kCargo, "VIEW_PROPERTY", R::Text, CARGO_(ViewProperty)},

    {kPort, "PORT_TYPE", R::Ordinal, PORT_(PortType), 18, 7},
    {kPort, "CARGO_PORT_UID", R::Text, PORT_(Port.UID)},
    {kPort, "PORT_NAME", R::Text, PORT_(Port.Name)},
    {kPort, "PORT_LATITUDE", R::Amount, PORT_(Port.Latitude)},
    {kPort, "PORT_LONGITUDE", R::Amount, PORT_(Port.Longitude)},
    {kPort, "PORT_ZONE_TIME", R::DateTime, PORT_(Port.ZoneTime)},
    {kPort, "IS_SECA", R::Boolean, PORT_(IsECA)},
    {kPort, "DISTANCE_TOTAL_ORIGIN", R::Amount, PORT_(Distance.Total.Origin)},
    {kPort, "DISTANCE_TOTAL_MODIFY", R::Amount, PORT_(Distance.Total.Modify)},
    {kPort, "DISTANCE_SECA_ORIGIN", R::Amount, PORT_(Distance.ECA.Origin)},
    {kPort, "DISTANCE_SECA_MODIFY", R::Amount, PORT_(Distance.ECA.Modify)},
    {kPort, "WEATHER", R::Amount, PORT_(Weather)},
    {kPort, "SPEED_FULL", R::Amount, PORT_(Speed.Full)},
    {kPort, "SPEED_ECONOMIC", R::Amount, PORT_(Speed.Economic)},
    {kPort, "DURATION_SEA", R::Amount, PORT_(Duration.Total.Sea)},
    {kPort, "DURATION_IDLE", R::Amount, PORT_(Duration.Total.Idle)},
    {kPort, "DURATION_WORK", R::Amount, PORT_(Duration.Total.Work)},
    {kPort, "LAYTIME_MONEY", R::Amount, PORT_(LayTimeMoney)},
    {kPort, "ARRIVAL_TIME", R::DateTime, PORT_(ArrivalTime)},
    {kPort, "DEPARTURE_TIME", R::DateTime, PORT_(DepartureTime)},
    {kPort, "SUPPLY_FO_UNIT", R::Amount, PORT_(Supply.FuelOil.UnitPrice)},
    {kPort, "SUPPLY_FO_QUANTITY", R::Amount, PORT_(Supply.FuelOil.Quantity)},
    {kPort, "SUPPLY_DO_UNIT", R::Amount, PORT_(Supply.DieselOil.UnitPrice)},
    {kPort, "SUPPLY_DO_QUANTITY", R::Amount, PORT_(Supply.DieselOil.Quantity)},
    {kPort, "SUPPLY_LSFO_UNIT", R::Amount, PORT_(Supply.LSFuelOil.UnitPrice)},
    {kPort, "SUPPLY_LSFO_QUANTITY", R::Amount, PORT_(Supply.LSFuelOil.Quantity)},
    {kPort, "SUPPLY_LSDO_UNIT", R::Amount, PORT_(Supply.LSDieselOil.UnitPrice)},
    {kPort, "SUPPLY_LSDO_QUANTITY", R::Amount, PORT_(Supply.LSDieselOil.Quantity)},
    {kPort, "LAYTIME_CHARTER_QUANTITY", R::Amount, PORT_(LayTimeData.Charter.Quantity)},
    {kPort, "LAYTIME_CHARTER_DEMURRAGER", R::Amount, PORT_(LayTimeData.Charter.Demurrage)},
    {kPort, "LAYTIME_CHARTER_DESPATCH", R::Amount, PORT_(LayTimeData.Charter.Despatch)},
    {kPort, "IS_LAYTIME_CHARTER_DHD", R::Boolean, PORT_(LayTimeData.Charter.IsDHD)},
    {kPort, "LAYTIME_CHARTER_TERM_TYPE", R::Ordinal, PORT_(LayTimeData.Charter.TermType), 18, 6},
    {kPort, "LAYTIME_REMARK", R::Text, PORT_(LayTimeData.Remark)},
    {kPort, "LAYTIME_LAYTIME_TIME_TYPE", R::Ordinal, PORT_(LayTimeData.LayTimeCalculator.TimeType), 18, 2},
    {kPort, "LAYTIME_LAYTIME_RATE_CHARTER", R::Amount, PORT_(LayTimeData.LayTimeCalculator.Rate.Charter.Rate)},
    {kPort, "LAYTIME_LAYTIME_RATE_ACTUAL", R::Amount, PORT_(LayTimeData.LayTimeCalculator.Rate.Actual.Rate)},
    {kPort, "LAYTIME_LAYTIME_HOLIDAY", R::Amount, PORT_(LayTimeData.LayTimeCalculator.HoliDay.Day)},
    {kPort, "LAYTIME_LAYTIME_HOLIDAY_TYPE", R::Ordinal, PORT_(LayTimeData.LayTimeCalculator.HoliDay.HoliDayType), 18, 3},
    {kPort, "LAYTIME_LAYTIME_HOLIDAY_FACTOR", R::Amount, PORT_(LayTimeData.LayTimeCalculator.HoliDay.Factor)},
    {kPort, "LAYTIME_LAYTIME_HOLIDAY_WORK", R::Amount, PORT_(LayTimeData.LayTimeCalculator.HoliDay.Work)},
    {kPort, "LAYTIME_LAYTIME_HOLIDAY_COUNTWORKRATE", R::Amount, PORT_(LayTimeData.LayTimeCalculator.HoliDay.CountWorkRate)},
    {kPort, "LAYTIME_LAYTIME_WORKDAY_NOTCOUNT", R::Amount, PORT_(LayTimeData.LayTimeCalculator.WorkDay.NotCount)},
    {kPort, "IS_LATIME_WORKDAY_APPLY", R::Boolean, PORT_(LayTimeData.LayTimeCalculator.WorkDay.IsApply)},
    {kPort, "LAYTIME_LAYTIME_IDLEDAY_MARGIN", R::Amount, PORT_(LayTimeData.LayTimeCalculator.IdleDay.Margin)},
    {kPort, "IS_LAYTIME_IDLEDAY_APLLY", R::Boolean, PORT_(LayTimeData.LayTimeCalculator.IdleDay.IsApply)},
    {kPort, "LAYTIME_LAYTIME_PORTDAY_NOTCOUNTWORK", R::Amount, PORT_(LayTimeData.LayTimeCalculator.PortDay.NotCountWork)},
    {kPort, "IS_LAYTIME_LAYTIME_APLLY", R::Boolean, PORT_(LayTimeData.LayTimeCalculator.LayTimeMoney.IsApply)},
    {kPort, "PORT_CHARGE", R::Amount, PORT_(PortChargeData.LumpSum.Value)},
    {kPort, "IS_PORT_CHARGE_LUMPSUM", R::Boolean, PORT_(PortChargeData.LumpSum.IsLumpSum)},
    {kPort, "VIEW_PROPERTY", R::Text, PORT_(ViewProperty)},
    {kPort, "IS_SHORE_CRANE", R::Boolean, PORT_(IsShoreCrane), 19},
    {kPort, "IS_ECA", R::Boolean, PORT_(IsECA), 20},
    {kPort, "IS_LS_OPTION_PORT", R::Boolean, PORT_(LSOption.IsPort), 20},
    {kPort, "IS_LS_OPTION_DISTANCE", R::Boolean, PORT_(LSOption.IsDistance), 20},
    {kPort, "DISTANCE_ECA_ORIGIN", R::Amount, PORT_(Distance.ECA.Origin), 20},
    {kPort, "DISTANCE_ECA_MODIFY", R::Amount, PORT_(Distance.ECA.Modify), 20},

    {kOther, "NAME", R::Text, OTHER_(Name)},
    {kOther, "COST", R::Amount, OTHER_(Cost)},
    {kOther, "VIEW_PROPERTY", R::Text, OTHER_(ViewProperty)},

    {kCharge, "NAME", R::Text, CHARGE_(Name)},
    {kCharge, "COST", R::Amount, CHARGE_(Cost)},
    {kCharge, "VIEW_PROPERTY", R::Text, CHARGE_(ViewProperty)},

    // History rows are written only; the history windows read them.
    {kHistory, "VESSEL_ID", R::Integer, HISTORY_(VesselID), 18, 0, false},
    {kHistory, "MV", R::Text, HISTORY_(MV), 18, 0, false},
    {kHistory, "ACCOUNT", R::Text, HISTORY_(Account), 18, 0, false},
    {kHistory, "CARGO", R::Text, HISTORY_(Name), 18, 0, false},
    {kHistory, "LOADING_PORT_NAME", R::Text, HISTORY_(LoadingPort.Name), 18, 0, false},
    {kHistory, "LOADING_PORT_LATITUDE", R::Amount, HISTORY_(LoadingPort.Latitude), 18, 0, false},
    {kHistory, "LOADING_PORT_LONGITUDE", R::Amount, HISTORY_(LoadingPort.Longitude), 18, 0, false},
    {kHistory, "LOADING_PORT_ZONE_TIME", R::DateTime, HISTORY_(LoadingPort.ZoneTime), 18, 0, false},
    {kHistory, "DISCHARGING_PORT_NAME", R::Text, HISTORY_(DischargingPort.Name), 18, 0, false},
    {kHistory, "DISCHARGING_PORT_LATITUDE", R::Amount, HISTORY_(DischargingPort.Latitude), 18, 0, false},
    {kHistory, "DISCHARGING_PORT_LONGITUDE", R::Amount, HISTORY_(DischargingPort.Longitude), 18, 0, false},
    {kHistory, "DISCHARGING_PORT_ZONE_TIME", R::DateTime, HISTORY_(DischargingPort.ZoneTime), 18, 0, false},
    {kHistory, "QUANTITY", R::Amount, HISTORY_(Quantity.Value), 18, 0, false},
    {kHistory, "FREIGHT", R::Amount, HISTORY_(Freight), 18, 0, false},
    {kHistory, "REVENUE", R::Amount, HISTORY_(Revenue), 18, 0, false},
    {kHistory, "ADDRESS", R::Amount, HISTORY_(Address), 18, 0, false},
    {kHistory, "BROKERAGE", R::Amount, HISTORY_(Brokerage), 18, 0, false},
    {kHistory, "TAX", R::Amount, HISTORY_(Tax), 18, 0, false},
    {kHistory, "LINER_TERM", R::Amount, HISTORY_(LinerTerm), 18, 0, false},
    {kHistory, "LOADING_TIME", R::DateTime, HISTORY_(LoadingTime), 18, 0, false},
    {kHistory, "DISCHARGING_TIME", R::DateTime, HISTORY_(DischargingTime), 18, 0, false},
    {kHistory, "MODIFY_TIME", R::DateTime, HISTORY_(Status.Modify.Time), 18, 0, false},

    {kBook, "MODIFY_STATE_TIME", R::DateTime, BOOK_(ModifyTime)},

    {kInfo, "VOYAGE", R::Text, INFO_(Voyage)},
    {kInfo, "MV", R::Text, INFO_(MV)},
    {kInfo, "CARGO_ACCOUNT", R::Text, INFO_(Account)},
    {kInfo, "CARGO_NAME", R::Text, INFO_(Cargo)},
    {kInfo, "CARGO_QUANTITY", R::Amount, INFO_(Quantity)},
    {kInfo, "RESULT_CBASE", R::Amount, INFO_(CBase)},
    {kInfo, "RESULT_HIRE_DAILY", R::Amount, INFO_(Hire)},
    {kInfo, "RESULT_TOTAL_PROFIT", R::Amount, INFO_(Profit)},
    {kInfo, "MODIFY_STATE_TIME", R::DateTime, INFO_(ModifyTime)},
    {kInfo, "IS_USE", R::Boolean, INFO_(IsUse)},
};
// clang-format on

// A value no new record holds, different for each column and pass.
void SetDistinct(const Column& AColumn, int AIndex, int ABoolean, int APass, Records& ARecords) {
  // Moves the index on by seven a pass, so that amounts, times, texts and integers change and data
  // left over from the pass before shows up. Index 5 becomes 12 in pass 1 and 19 in pass 2.
  if (APass > 0) AIndex += 7 * APass;
  // Sample unit codes, picked by index modulo 4. 257 and 258 need more than one byte, so a reader
  // that kept the low byte alone would return 1 and 2.
  static const std::uint16_t kUnits[] = {17, 51, 257, 258};
  // The default position suits the records of NewRecords, which have an element for each list in
  // the table. The rule of a row must match the type of its field, because std::get throws when
  // the reference holds another pointer type.
  const FieldRef field = AColumn.field(ARecords, Pos{});
  switch (AColumn.rule) {
    // Index 20 gives 1020.333..., where the whole part identifies the column. A third has no
    // finite decimal or binary form, so rounding to a few places on the way to storage shows.
    case Rule::Amount:
      *std::get<double*>(field) = 1000.0 + AIndex + 1.0 / 3.0;
      break;
    // The part behind the point reveals a value cut to a whole number: index 6 gives 45006.2718.
    case Rule::DateTime:
      *std::get<double*>(field) = 45000.0 + AIndex + 0.2718;
      break;
    // The & binds tighter than the ||. In pass 0 the flag is true, and the short circuit keeps the
    // shift count from becoming -1. In a later pass n it is bit n - 1 of the flag's number: flag
    // 5, binary 101, is true, false and true in passes 1 to 3. Two flags have different numbers,
    // so with enough passes they differ in at least one, which exposes swapped columns.
    case Rule::Boolean:
      *std::get<bool*>(field) = APass == 0 || (ABoolean >> (APass - 1)) & 1;
      break;
    // Stays within 1 to last, leaving out 0. "ROUTE_TYPE" is the eighth row, with index 7 and last
    // 8: it gets 1 + 7 % 8 = 8 in pass 0 and 1 + 14 % 8 = 7 in pass 1. A row with this rule must
    // give a last above zero, as it is the divisor here.
    case Rule::Ordinal:
      *std::get<std::uint8_t*>(field) = std::uint8_t(1 + AIndex % AColumn.last);
      break;
    case Rule::UnitCode:
      *std::get<std::uint16_t*>(field) = kUnits[AIndex % 4];
      break;
    // Odd indexes give 17 to 21 and even ones 1, 3, 5 or 7, so both number ranges get used. Index
    // 7 yields 17 + 2 = 19 and index 10 yields 1 + 2 = 3.
    case Rule::FuelGrade:
      *std::get<std::uint8_t*>(field) = std::uint8_t(AIndex % 2 ? 17 + AIndex % 5 : 1 + AIndex % 8);
      break;
    // The magnitude does not fit in 16 bits and the sign alternates, so a column that is too
    // narrow or unsigned would be noticed. Index 2 gives 70002 and index 3 gives -70003.
    case Rule::Integer:
      *std::get<std::int32_t*>(field) = (AIndex % 2 ? -1 : 1) * (70000 + AIndex);
      break;
    // Column name and index make the text unique. The escaped bytes are two characters outside
    // ASCII, two and three bytes long in UTF-8, so a text that loses its encoding on the way does
    // not compare equal.
    case Rule::Text:
      *std::get<QString*>(field) =
          QString::fromUtf8("%1 \xc3\xbc\xe2\x82\xac %2").arg(QLatin1String(AColumn.name)).arg(AIndex);
      break;
    // As 7 is odd, the first 256 of the 300 steps run through each byte value once, zero included,
    // so storage that handled the bytes as text ending at a zero would be caught. The distance
    // handle must exist already, since it is dereferenced here. A failed ASSERT_TRUE leaves this
    // function alone, and SetColumns goes on with the next column.
    case Rule::Bytes: {
      QByteArray bytes;
      for (int k = 0; k < 300; ++k) bytes += char((k * 7 + AIndex) & 0xff);
      ASSERT_TRUE((*std::get<TtmDistanceHandle*>(field))->SetByteArray(bytes));
      break;
    }
  }
}


}  // namespace

// The table lives for the whole run, so callers may keep the span. A row gives table, column name,
// rule and field function, then since, last and isRead where needed: the lowest format code that
// has the column, the highest ordinal, and false for a column that is written but not read back.
// Rows may share a field, as "IS_SECA" and, from code 20, "IS_ECA" both lead to IsECA of a port
// call. Row order matters, because SetColumns derives its values from it.
std::span<const Column> Columns() { return kColumns; }

// Has to provide an element for each list that the column table reaches at the default position,
// or SetColumns would have no field to write to. The workbook helper supplies the sheet and its
// lists; log entry, history item, book and sheet summary are added here.
Records NewRecords() {
  Records records;
  records.workbook = MakeWorkBook(1, 1, 1, 1, 1);
  records.workbook.LogList.push_back(TtmLogDataUtility::NewData());
  records.history.LimitCount = 1000;
  records.history.CargoItemList.push_back(TtmCargoItemDataUtility::NewData());
  records.thumb = TtmThumbDataUtility::NewData(1);
  records.thumb.List[0].FileName = QStringLiteral("Book.tmd3");
  records.thumb.List[0].InfoList.push_back(TtmSheetInfoDataUtility::NewData());
  records.thumb.List[0].InfoList[0].Status.UID = QStringLiteral("SHEET-SUMMARY-1");
  return records;
}

// Gives the value a column should hold for the field at APos, read at the time of the call.
// Booleans, enumerations, unit codes and integers all become qint64, so variants compare by one
// type whatever the width of the field: true is 1 and a unit code of 257 stays 257. Amounts and
// times remain unrounded doubles. APos must name an existing element.
QVariant Stored(const Column& AColumn, Records& ARecords, const Pos& APos) {
  const FieldRef field = AColumn.field(ARecords, APos);
  switch (AColumn.rule) {
    case Rule::Amount:
    case Rule::DateTime:
      return *std::get<double*>(field);
    case Rule::Boolean:
      return qint64(*std::get<bool*>(field) ? 1 : 0);
    case Rule::Ordinal:
    case Rule::FuelGrade:
      return qint64(*std::get<std::uint8_t*>(field));
    case Rule::UnitCode:
      return qint64(*std::get<std::uint16_t*>(field));
    case Rule::Integer:
      return qint64(*std::get<std::int32_t*>(field));
    case Rule::Text:
      return *std::get<QString*>(field);
    case Rule::Bytes:
      return (*std::get<TtmDistanceHandle*>(field))->GetByteArray();
  }
  // Reached only with a rule outside the cases above; the result is then an invalid variant.
  return QVariant();
}

QString Describe(const Column& AColumn) {
  // One arg call fills both places at once, so a percent sign in the table name could not be taken
  // for the second marker.
  return QStringLiteral("%1.%2").arg(QLatin1String(AColumn.table), QLatin1String(AColumn.name));
}

// Fills the field of each column that format ACode has, including columns that are not read back.
// The counters advance for included columns alone, so a column's value depends on the code, and
// records are comparable when filled with the same code and pass. Where two rows share a field the
// later one wins: at code 20 "DISTANCE_SECA_ORIGIN" sets the ECA distance first,
// "DISTANCE_ECA_ORIGIN" replaces it, and Stored then gives the second value for both.
void SetColumns(Records& ARecords, int ACode, int APass) {
  int index = 0;
  int boolean = 0;
  for (const Column& column : kColumns) {
    // A column newer than the format keeps what its record held: "IS_PORT_KIEL", known from code
    // 21, is not touched at code 20.
    if (column.since > ACode) continue;
    SetDistinct(column, index++, boolean, APass, ARecords);
    // "IS_SYNC" is flag 0, true in pass 0 and false afterwards, while "IS_USE" is flag 1 and still
    // true in pass 1.
    if (column.rule == Rule::Boolean) ++boolean;
  }
}

// Compares the characters and not the pointers, since equal names may sit at different addresses
// in different source files.
bool IsTable(const Column& AColumn, const char* ATable) {
  return QLatin1String(AColumn.table) == QLatin1String(ATable);
}

// Walks log, sheets and the lists below them in step; history and thumb records are not compared.
// Lengths are checked with ASSERT before the indexing that relies on them, so a mismatch ends the
// function instead of reading past the shorter list. Differing values use EXPECT, so one run
// reports many columns, each with its position. Both records are taken as non-const because the
// field functions hand out writable references.
void ExpectStoredFieldsEqual(Records& AExpected, Records& AActual) {
  auto compare = [&](const char* ATable, const Pos& APos, const char* AWhere) {
    for (const Column& column : kColumns) {
      // Skips columns such as the sheet's "CARGO_NAME", which are written but not read back. The
      // since value is not looked at here, so fields newer than the stored format must be equal on
      // both sides as well.
      if (!IsTable(column, ATable) || !column.isRead) continue;
      EXPECT_EQ(Stored(column, AActual, APos), Stored(column, AExpected, APos))
          << Describe(column).toStdString() << " " << AWhere << " sheet " << APos.sheet
          << " item " << APos.item << " line " << APos.charge;
    }
  };
  const auto& expectedSheets = AExpected.workbook.SheetList;
  const auto& actualSheets = AActual.workbook.SheetList;
  ASSERT_EQ(actualSheets.size(), expectedSheets.size());
  ASSERT_EQ(AActual.workbook.LogList.size(), AExpected.workbook.LogList.size());
  for (std::size_t i = 0; i < AExpected.workbook.LogList.size(); ++i) compare(kLog, {0, i, 0}, "log");
  for (std::size_t s = 0; s < expectedSheets.size(); ++s) {
    const TtmrSheetData& expected = expectedSheets[s];
    const TtmrSheetData& actual = actualSheets[s];
    // The ids of sheets, cargoes and port calls have no row in the column table, so they are
    // compared by hand.
    EXPECT_EQ(actual.Status.UID, expected.Status.UID);
    compare(kSheet, {s, 0, 0}, "sheet");
    compare(kVessel, {s, 0, 0}, "vessel");
    compare(kLQ, {s, 0, 0}, "loadable quantity");
    ASSERT_EQ(actual.CargoSectionData.List.size(), expected.CargoSectionData.List.size());
    for (std::size_t i = 0; i < expected.CargoSectionData.List.size(); ++i) {
      EXPECT_EQ(actual.CargoSectionData.List[i].Status.UID, expected.CargoSectionData.List[i].Status.UID);
      compare(kCargo, {s, i, 0}, "cargo");
    }
    const auto& expectedPorts = expected.PortSectionData.List;
    const auto& actualPorts = actual.PortSectionData.List;
    ASSERT_EQ(actualPorts.size(), expectedPorts.size());
    for (std::size_t i = 0; i < expectedPorts.size(); ++i) {
      EXPECT_EQ(actualPorts[i].Status.UID, expectedPorts[i].Status.UID);
      compare(kPort, {s, i, 0}, "port");
      ASSERT_EQ(actualPorts[i].PortChargeData.List.size(), expectedPorts[i].PortChargeData.List.size());
      for (std::size_t j = 0; j < expectedPorts[i].PortChargeData.List.size(); ++j)
        compare(kCharge, {s, i, j}, "port charge");
    }
    const auto& expectedOthers = expected.OperationExpenseSectionData.OtherExpenseData.List;
    ASSERT_EQ(actual.OperationExpenseSectionData.OtherExpenseData.List.size(), expectedOthers.size());
    for (std::size_t i = 0; i < expectedOthers.size(); ++i) compare(kOther, {s, i, 0}, "other expense");
  }
}

// Lets Case1 fill a new sheet. LimitSheet needs at least one cargo and seven port calls in the
// result, as it copies calls 0, 1, 3 and 6.
TtmrSheetData SampleSheet() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sheet);
  return sheet;
}

// Stretches the sample sheet to 20 cargoes, 22 port calls, 10 other expense lines and a route of
// 4096 bytes. The cargoes and calls are copies of sample ones, so fields not set here keep their
// sample values. Names and many amounts are worked out from the item's index, so that items lost
// or swapped in storage are noticed.
TtmrSheetData LimitSheet() {
  TtmrSheetData sheet = SampleSheet();
  auto& cargoes = sheet.CargoSectionData.List;
  // A copy by value, because clear() destroys the element that a reference would point to.
  const TtmrCargoItemData model = cargoes[0];
  cargoes.clear();
  for (int i = 0; i < 20; ++i) {
    TtmrCargoItemData cargo = model;
    // The copy carries the status of the model, UID included; a new status gives each cargo an id
    // of its own.
    cargo.Status = tmDataUtility::NewStatus();
    cargo.Name = QStringLiteral("Cargo %1").arg(i);
    // Four accounts for 20 cargoes, so the names repeat: cargoes 0, 4, 8, 12 and 16 share "Account
    // 0".
    cargo.Account = QStringLiteral("Account %1").arg(i % 4);
    cargo.Quantity.Value = 5'000 + 250.0 * i;
    // Thirds again bring in values without a finite decimal form, such as 20.333... for cargo 1.
    cargo.Freight = 20 + i / 3.0;
    // Runs through the ordinals 0 to 5, where 5 is the last that the column table gives for
    // "TERM_TYPE".
    cargo.TermType = TtmeLinerTermType(i % 6);
    cargo.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
    // Seven cargoes, 0 to 18 in steps of three, are marked as lump sums. The two rates below are
    // set on marked and unmarked cargoes alike.
    cargo.LinerTermData.LumpSum = {i % 3 == 0, 10'000 + 1.0 * i};
    cargo.LinerTermData.Loading.Rate = 1.5;
    cargo.LinerTermData.Discharging.Rate = 2.25;
    cargo.ViewProperty = QStringLiteral("<cargo %1/>").arg(i);
    cargoes.push_back(cargo);
  }

  auto& calls = sheet.PortSectionData.List;
  // The four templates are copied before clear() empties the list. The indexes depend on the order
  // of calls in Case1, with a loading call at 1, a discharging call at 3 and the margin at 6, and
  // must follow if that order changes.
  const TtmrPortItemData start = calls[0];
  const TtmrPortItemData loading = calls[1];
  const TtmrPortItemData discharging = calls[3];
  const TtmrPortItemData margin = calls[6];
  calls.clear();
  calls.push_back(start);
  for (int i = 1; i <= 20; ++i) {
    // Odd numbers become loading calls and even ones discharging calls, ten of each, beginning
    // with a loading call.
    TtmrPortItemData call = i % 2 != 0 ? loading : discharging;
    call.Status = tmDataUtility::NewStatus();
    call.Port.Name = QStringLiteral("Port %1").arg(i);
    // Latitudes run from -36 to 40 and longitudes from 153 down to -170, so both signs occur, and
    // call 10 lies at exactly 0 and 0.
    call.Port.Latitude = -40 + 4.0 * i;
    call.Port.Longitude = 170 - 17.0 * i;
    // The origin is ten less than the modified distance, so a mix-up of the two shows: call 1 has
    // 830 and 840, call 20 has 1590 and 1600.
    call.Distance.Total.Origin = 790 + 40.0 * i;
    call.Distance.Total.Modify = 800 + 40.0 * i;
    // Calls 3, 6, 9, 12, 15 and 18 get 200, which stays below their total distance; the smallest
    // of those totals is 920, at call 3.
    call.Distance.ECA.Modify = i % 3 == 0 ? 200 : 0;
    call.IsECA = i % 3 == 0;
    // The first flag goes with the ECA calls and the second with each fifth call, so call 15 is
    // the only one with both.
    call.LSOption = {i % 3 == 0, i % 5 == 0};
    call.IsShoreCrane = i % 2 == 0;
    call.Weather = 0.05;
    call.LayTimeData.LayTimeCalculator.Rate.Charter.Rate = 8'000;
    call.LayTimeData.LayTimeCalculator.Rate.Actual.Rate = 7'000;
    call.LayTimeData.LayTimeCalculator.LayTimeMoney.IsApply = true;
    call.LayTimeData.Remark = QStringLiteral("Laytime %1").arg(i);
    call.PortChargeData.LumpSum = {i % 7 == 0, 12'345};
    for (std::size_t j = 0; j < call.PortChargeData.List.size(); ++j) {
      call.PortChargeData.List[j].Status = tmDataUtility::NewStatus();
      // Call number in the hundreds and line index in the units: the line with index 1 in call 3
      // costs 301.
      call.PortChargeData.List[j].Cost = 100.0 * i + double(j);
    }
    // Calls 4, 8, 12, 16 and 20 take on all four bunker grades. Being even, they are discharging
    // calls; the remaining calls keep the supply of their template.
    if (i % 4 == 0) {
      call.Supply.FuelOil = {300, 600, 0};
      call.Supply.DieselOil = {100, 900, 0};
      call.Supply.LSFuelOil = {150, 650, 0};
      call.Supply.LSDieselOil = {50, 950, 0};
    }
    calls.push_back(call);
  }
  // The margin closes the list as the start call opened it. Both are used once, so they can keep
  // the status and id they had in the sample.
  calls.push_back(margin);

  auto& expense = sheet.OperationExpenseSectionData;
  expense.ILOHC = 2'500;
  expense.Ballast = 30'000;
  expense.Service = 4'000;
  // Brokerage is a lump sum and CEV is not, so both states of the flag occur in one sheet. The
  // calculated CEV amount of 12000 differs from the 9000 beside it, so the two columns cannot be
  // confused.
  expense.BrokerageData.LumpSum = {true, 15'000};
  expense.CEVData.LumpSum = {false, 9'000};
  expense.CEVData.Calculate = 12'000;
  expense.OtherExpenseData.List.clear();
  for (int i = 0; i < 10; ++i) {
    TtmrItemData line = TtmItemDataUtility::NewData();
    line.Name = QStringLiteral("Other line %1").arg(i);
    // Ten different costs, from 750.5 for the first line to 7505 for the last.
    line.Cost = 750.5 * (i + 1);
    expense.OtherExpenseData.List.push_back(line);
  }
  auto& prices = sheet.BunkerExpenseSectionData;
  prices.FuelOil.Price.Price = 610;
  prices.DieselOil.Price.Price = 905;
  prices.LSFuelOil.Price.Price = 660;
  prices.LSDieselOil.Price.Price = 960;
  // These figures differ from the expense prices above, 590 against 610 for fuel oil, so values
  // read from the wrong section show.
  auto& startPrices = sheet.BunkerPriceSectionData.Start;
  startPrices.FuelOil = {1'500, 590, 0};
  startPrices.DieselOil = {400, 880, 0};
  startPrices.LSFuelOil = {300, 640, 0};
  startPrices.LSDieselOil = {100, 940, 0};
  // Switches on the four bunker grades and, below, the three ECA settings and the three canals at
  // once.
  sheet.Bunker = {true, true, true, true};
  sheet.ECA = {true, true, true};
  sheet.PortSectionData.Option.PassCanal = {true, true, true};
  QByteArray route;
  // A plain byte pattern and not a real route. As 31 is odd, each of the 256 byte values, zero
  // included, appears exactly 16 times in the 4096 bytes, which is far more than the 300 bytes
  // SetDistinct writes to this column.
  for (int k = 0; k < 4096; ++k) route += char((k * 31 + 7) & 0xff);
  sheet.PortSectionData.Distance->SetByteArray(route);
  return sheet;
}


}  // namespace tmrowtest
