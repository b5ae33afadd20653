// Every stored field of every record kind, through a save and a load of each revision,
// driven by one table of (table, column, field, rule).

#include "storage/tmSQLDBConversion_V3100.h"

#include "common/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/tmSQLDBManagement.h"
#include "storage/tmSQLDBTables_V3100.h"

#include "tmRowTestSupport.h"
#include "tmStorageTestSupport.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

using namespace tmrowtest;

namespace {

enum class Rule { Amount, DateTime, Boolean, Ordinal, UnitCode, FuelGrade, Integer, Text, Bytes };

// The record trees one save writes: a workbook file, a history file, a thumbnail file.
struct Records {
  TtmrWorkBookData workbook;
  TtmrHistoryData history;
  TtmrThumbData thumb;
};

using FieldRef = std::variant<double*, bool*, QString*, std::int32_t*, std::uint16_t*,
                              std::uint8_t*, TtmDistanceHandle*>;

FieldRef Ref(double& f) { return &f; }
FieldRef Ref(bool& f) { return &f; }
FieldRef Ref(QString& f) { return &f; }
FieldRef Ref(std::int32_t& f) { return &f; }
FieldRef Ref(std::uint16_t& f) { return &f; }
FieldRef Ref(std::uint8_t& f) { return &f; }
FieldRef Ref(TtmDistanceHandle& f) { return &f; }
// Enumerations are stored as one byte.
template <typename E>
  requires std::is_enum_v<E>
FieldRef Ref(E& f) {
  static_assert(sizeof(E) == 1);
  return reinterpret_cast<std::uint8_t*>(&f);
}

struct Column {
  const char* table;
  const char* name;
  Rule rule;
  FieldRef (*field)(Records&);
  int since = 18;       // the first sub-version code whose files hold the column
  int last = 0;         // the highest ordinal of an enumeration
  bool isRead = true;   // False: written for the summary, never read into the record
};

#define ON(root, path) [](Records& r) -> FieldRef { return Ref(root.path); }
#define LOG_(path) ON(r.workbook.LogList.at(0), path)
#define SHEET_(path) ON(r.workbook.SheetList.at(0), path)
#define VESSEL_(path) ON(r.workbook.SheetList.at(0).VesselSectionData, path)
#define LQ_(path) ON(r.workbook.SheetList.at(0).LoadableQuantityData, path)
#define CARGO_(path) ON(r.workbook.SheetList.at(0).CargoSectionData.List.at(0), path)
#define PORT_(path) ON(r.workbook.SheetList.at(0).PortSectionData.List.at(0), path)
#define OTHER_(path) \
  ON(r.workbook.SheetList.at(0).OperationExpenseSectionData.OtherExpenseData.List.at(0), path)
#define CHARGE_(path) \
  ON(r.workbook.SheetList.at(0).PortSectionData.List.at(0).PortChargeData.List.at(0), path)
#define HISTORY_(path) ON(r.history.CargoItemList.at(0), path)
#define BOOK_(path) ON(r.thumb.List.at(0), path)
#define INFO_(path) ON(r.thumb.List.at(0).InfoList.at(0), path)

constexpr const char* kLog = "TM_WORKBOOK_LOG";
constexpr const char* kSheet = "TM_SHEET";
constexpr const char* kVessel = "TM_VESSEL_SECTION";
constexpr const char* kLQ = "TM_LOADABLE_QUANTITY";
constexpr const char* kCargo = "TM_CARGO_ITEM";
constexpr const char* kPort = "TM_PORT_ITEM";
constexpr const char* kOther = "TM_OTHER_EXPENSE_ITEM";
constexpr const char* kCharge = "TM_PORT_CHARGE_ITEM";
constexpr const char* kHistory = "TM_HISTORY";
constexpr const char* kBook = "TM_WORKBOOK_INFO";
constexpr const char* kInfo = "TM_SHEET_INFO";

using R = Rule;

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

constexpr int kFileVersion[] = {3100, 3151, 3169, 3210};  // sub-version codes 18 to 21

// A workbook with one of everything, a history with one cargo, a thumbnail with one
// workbook and one sheet summary; all made by the record utilities.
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

// A value no new record holds, different for each column. Pass 0 sets every Boolean;
// pass p > 0 sets the Booleans whose index has bit p - 1, and shifts the other values,
// so that any two columns differ in some pass.
void SetDistinct(const Column& AColumn, int AIndex, int ABoolean, int APass, Records& ARecords) {
  if (APass > 0) AIndex += 7 * APass;
  static const std::uint16_t kUnits[] = {17, 51, 257, 258};
  const FieldRef field = AColumn.field(ARecords);
  switch (AColumn.rule) {
    case Rule::Amount:
      *std::get<double*>(field) = 1000.0 + AIndex + 1.0 / 3.0;
      break;
    case Rule::DateTime:
      *std::get<double*>(field) = 45000.0 + AIndex + 0.2718;
      break;
    case Rule::Boolean:
      *std::get<bool*>(field) = APass == 0 || (ABoolean >> (APass - 1)) & 1;
      break;
    case Rule::Ordinal:
      *std::get<std::uint8_t*>(field) = std::uint8_t(1 + AIndex % AColumn.last);
      break;
    case Rule::UnitCode:
      *std::get<std::uint16_t*>(field) = kUnits[AIndex % 4];
      break;
    case Rule::FuelGrade:
      *std::get<std::uint8_t*>(field) = std::uint8_t(AIndex % 2 ? 17 + AIndex % 5 : 1 + AIndex % 8);
      break;
    case Rule::Integer:
      *std::get<std::int32_t*>(field) = (AIndex % 2 ? -1 : 1) * (70000 + AIndex);
      break;
    case Rule::Text:
      *std::get<QString*>(field) =
          QString::fromUtf8("%1 \xc3\xbc\xe2\x82\xac %2").arg(QLatin1String(AColumn.name)).arg(AIndex);
      break;
    case Rule::Bytes: {
      QByteArray bytes;
      for (int k = 0; k < 300; ++k) bytes += char((k * 7 + AIndex) & 0xff);
      ASSERT_TRUE((*std::get<TtmDistanceHandle*>(field))->SetByteArray(bytes));
      break;
    }
  }
}

// What the column must hold in the file for the field's value.
QVariant Stored(const Column& AColumn, Records& ARecords) {
  const FieldRef field = AColumn.field(ARecords);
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
  return QVariant();
}

QString Describe(const Column& AColumn) {
  return QStringLiteral("%1.%2").arg(QLatin1String(AColumn.table), QLatin1String(AColumn.name));
}

// Sets every column of the revision.
void SetColumns(Records& ARecords, int ACode, int APass) {
  int index = 0;
  int boolean = 0;
  for (const Column& column : kColumns) {
    if (column.since > ACode) continue;
    SetDistinct(column, index++, boolean, APass, ARecords);
    if (column.rule == Rule::Boolean) ++boolean;
  }
}

class RowRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  QString Path(const char* AName) const { return dir_.filePath(QLatin1String(AName)); }
  QTemporaryDir dir_;
};

TEST_P(RowRoundTrip, EveryStoredFieldSurvivesSaveAndLoad) {
  const int code = 18 + GetParam();
  const int version = kFileVersion[GetParam()];
  const auto inRevision = [code](const Column& c) { return c.since <= code; };

  Records saved = NewRecords();
  SetColumns(saved, code, 0);

  const QString book = Path("book.tmd3");
  const QString history = Path("user.hdb");
  const QString thumb = Path("Thumb.tmddb");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(book, &saved.workbook, version));
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(history, &saved.history, version));
  ASSERT_TRUE(TtmSQLDBManagement::SaveThumb(thumb, &saved.thumb, version));
  EXPECT_FALSE(tmstoragetest::ReadFile(book).startsWith("SQLite format 3"));
  EXPECT_TRUE(tmstoragetest::ReadFile(history).startsWith("SQLite format 3"));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(book), version);

  // The file holds each value in its column, and no column of a later revision.
  QHash<QString, QList<QVariantMap>> tables =
      SelectTables(book, {kSheet, kVessel, kLQ, kCargo, kPort, kOther, kCharge, kLog});
  tables.insert(SelectTables(history, {kHistory}));
  tables.insert(SelectTables(thumb, {kBook, kInfo}));
  for (const Column& column : kColumns) {
    const QString table = QLatin1String(column.table);
    const QList<QVariantMap>& rows = tables[table];
    ASSERT_EQ(rows.size(), 1) << Describe(column).toStdString();
    const QString name = QLatin1String(column.name);
    if (!inRevision(column)) {
      EXPECT_FALSE(rows[0].contains(name)) << Describe(column).toStdString();
      continue;
    }
    ASSERT_TRUE(rows[0].contains(name)) << Describe(column).toStdString();
    const QVariant stored = rows[0].value(name);
    const QVariant expected = Stored(column, saved);
    EXPECT_EQ(stored.typeId(), expected.typeId()) << Describe(column).toStdString();
    EXPECT_EQ(stored, expected) << Describe(column).toStdString();
  }
  // The history row leaves DWT empty, whatever the cargo holds.
  EXPECT_TRUE(SelectValue(history, "SELECT DWT FROM TM_HISTORY;").isNull());

  Records loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded.workbook, book, version));
  ASSERT_TRUE(TtmSQLDBManagement::LoadThumb(&loaded.thumb, thumb, version));
  ASSERT_EQ(loaded.workbook.SheetList.size(), 1u);
  ASSERT_EQ(loaded.workbook.LogList.size(), 1u);
  const TtmrSheetData& sheet = loaded.workbook.SheetList[0];
  ASSERT_EQ(sheet.CargoSectionData.List.size(), 1u);
  ASSERT_EQ(sheet.PortSectionData.List.size(), 1u);
  ASSERT_EQ(sheet.PortSectionData.List[0].PortChargeData.List.size(), 1u);
  ASSERT_EQ(sheet.OperationExpenseSectionData.OtherExpenseData.List.size(), 1u);

  Records fresh = NewRecords();
  for (const Column& column : kColumns) {
    if (!inRevision(column) || QLatin1String(column.table) == QLatin1String(kHistory)) continue;
    // A column written only leaves the loaded record as a new record has it.
    Records& expected = column.isRead ? saved : fresh;
    EXPECT_EQ(Stored(column, loaded), Stored(column, expected)) << Describe(column).toStdString();
  }

  // Keys: every record is found again under its UID, and marked as stored.
  const TtmrSheetData& original = saved.workbook.SheetList[0];
  EXPECT_EQ(sheet.Status.UID, original.Status.UID);
  EXPECT_EQ(sheet.CargoSectionData.List[0].Status.UID, original.CargoSectionData.List[0].Status.UID);
  EXPECT_EQ(sheet.PortSectionData.List[0].Status.UID, original.PortSectionData.List[0].Status.UID);
  EXPECT_EQ(sheet.PortSectionData.List[0].PortChargeData.List[0].Status.UID,
            original.PortSectionData.List[0].PortChargeData.List[0].Status.UID);
  EXPECT_EQ(sheet.OperationExpenseSectionData.OtherExpenseData.List[0].Status.UID,
            original.OperationExpenseSectionData.OtherExpenseData.List[0].Status.UID);
  EXPECT_EQ(loaded.thumb.List[0].FileName, "Book.tmd3");
  EXPECT_EQ(loaded.thumb.List[0].InfoList[0].Status.UID, "SHEET-SUMMARY-1");
  const auto update = TtmeStateType::tmeStUpdate;
  for (TtmeStateType state :
       {sheet.Status.StateType, sheet.VesselSectionData.Status.StateType,
        sheet.LoadableQuantityData.Status.StateType, sheet.CargoSectionData.Status.StateType,
        sheet.PortSectionData.Status.StateType, sheet.OperationExpenseSectionData.Status.StateType,
        sheet.OperationExpenseSectionData.BrokerageData.Status.StateType,
        sheet.OperationExpenseSectionData.CEVData.Status.StateType,
        sheet.OperationExpenseSectionData.OtherExpenseData.Status.StateType,
        sheet.BunkerExpenseSectionData.Status.StateType, sheet.ResultSectionData.Status.StateType,
        sheet.BunkerPriceSectionData.Status.StateType, sheet.NavigationData.Status.StateType,
        sheet.PropertyData.Status.StateType, sheet.CargoSectionData.List[0].Status.StateType,
        sheet.CargoSectionData.List[0].LinerTermData.Status.StateType,
        sheet.PortSectionData.List[0].Status.StateType,
        sheet.PortSectionData.List[0].LayTimeData.Status.StateType,
        sheet.PortSectionData.List[0].PortChargeData.Status.StateType,
        sheet.PortSectionData.List[0].PortChargeData.List[0].Status.StateType,
        sheet.OperationExpenseSectionData.OtherExpenseData.List[0].Status.StateType,
        loaded.thumb.List[0].InfoList[0].Status.StateType})
    EXPECT_EQ(state, update);

  // The port call's own rate is the laytime calculator's actual rate.
  EXPECT_EQ(sheet.PortSectionData.List[0].Rate,
            original.PortSectionData.List[0].LayTimeData.LayTimeCalculator.Rate.Actual.Rate);
  // Files before revision 3169 know only the global ECA.
  if (code < 20) {
    EXPECT_TRUE(sheet.ECA.IsGlobal);
  }

  // The sheet summary of the workbook file, read without converting the sheets.
  TtmrWorkBookInfoData summary;
  ASSERT_TRUE(TtmSQLDBManagement::LoadThumbData(&summary, book, version));
  ASSERT_EQ(summary.InfoList.size(), 1u);
  const TtmrSheetInfoData& info = summary.InfoList[0];
  EXPECT_EQ(info.Status.UID, original.Status.UID);
  EXPECT_EQ(info.Voyage, original.Voyage);
  EXPECT_EQ(info.MV, original.MV);
  EXPECT_EQ(info.Account, original.CargoSectionData.Thumb.Account);
  EXPECT_EQ(info.Cargo, original.CargoSectionData.Thumb.Name);
  EXPECT_EQ(info.Quantity, original.CargoSectionData.Thumb.Quantity);
  EXPECT_EQ(info.CBase, original.ResultSectionData.CBase);
  EXPECT_EQ(info.Hire, original.ResultSectionData.Hire.Daily);
  EXPECT_EQ(info.Profit, original.ResultSectionData.Total.Profit);
  EXPECT_EQ(info.ModifyTime, original.ModifyState.ModifyTime);
  EXPECT_TRUE(info.IsUse);
  EXPECT_FALSE(GlobalError.IsError());
}

INSTANTIATE_TEST_SUITE_P(Revisions, RowRoundTrip, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                           return std::to_string(kFileVersion[AInfo.param]);
                         });

// Each field goes to its own column: over the passes, every two Boolean columns differ
// at least once, and so do all other columns.
TEST(RowColumnTable, NoTwoColumnsAreMixedUp) {
  QTemporaryDir dir;
  const int passes = 7;  // the 2^6 patterns cover the Boolean columns of a file
  for (int pass = 1; pass < passes; ++pass) {
    Records saved = NewRecords();
    SetColumns(saved, 21, pass);
    const QString book = dir.filePath(QStringLiteral("pass%1.tmd3").arg(pass));
    ASSERT_TRUE(TtmSQLDBManagement::SaveData(book, &saved.workbook, 3210));
    const QHash<QString, QList<QVariantMap>> tables =
        SelectTables(book, {kSheet, kVessel, kLQ, kCargo, kPort, kOther, kCharge, kLog});
    for (const Column& column : kColumns) {
      const QString table = QLatin1String(column.table);
      if (!tables.contains(table)) continue;
      ASSERT_EQ(tables[table].size(), 1);
      EXPECT_EQ(tables[table][0].value(QLatin1String(column.name)), Stored(column, saved))
          << Describe(column).toStdString() << " pass " << pass;
    }
  }
}

// The table above names every column of the schema (HISTORY_ID and the key and index
// columns are the storage's own; DWT of the history stays empty).
TEST(RowColumnTable, CoversEveryDataColumnOfTheSchema) {
  using namespace tmSQLDBTables_V3100;
  for (int t = 0; t < kTableCount; ++t) {
    const auto table = TtmeTableNameType(t);
    if (table == TtmeTableNameType::tmeTntSheetThumb) continue;  // the sheet table again
    QSet<QString> schema;
    for (const TtmSQLColumn& c : DataColumns(table)) schema << QLatin1String(c.Name);
    for (int code = 19; code <= 21; ++code)
      for (const TtmSQLColumn& c : RevisionColumns(table, code)) schema << QLatin1String(c.Name);
    if (table == TtmeTableNameType::tmeTntHistory) schema.remove(QStringLiteral("DWT"));
    QSet<QString> listed;
    for (const Column& column : kColumns)
      if (TableName(table) == QLatin1String(column.table)) listed << QLatin1String(column.name);
    EXPECT_EQ(listed, schema) << TableName(table).toStdString();
  }
}

}  // namespace
