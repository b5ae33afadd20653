#pragma once

// The records of a workbook held in memory: workbook -> sheets -> eleven sections ->
// items, the value records they are built from, and the auxiliary records declared
// beside them (tool working data, options, workbook summaries, service records).
//
// Records are plain values: copying one copies everything it owns (lists, sections,
// the route object), so two trees never share a part. Amounts are doubles; rates are
// stored as fractions and measures metric (metres, cubic metres, tonnes per metre).
// operator== compares every field exactly; the tolerant comparisons of the record
// utilities are in tmDataUtility.h.

#include "common/types/tmDateTime.h"
#include "common/types/tmType.h"
#include "common/types/tmmvType.h"
#include "model/tmDistanceObject.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Which of Freight and Revenue the user entered last.
enum class TtmeCargoItemModifyType : std::uint8_t {
  tmeCimtDefaultModify,
  tmeCimtFreight,
  tmeCimtRevenue
};

// Which of ArrivalTime and DepartureTime the user entered last.
enum class TtmePortItemTimeModifyType : std::uint8_t {
  tmePitmtDefaultModify,
  tmePitmtArrivalTime,
  tmePitmtDepartureTime
};

// ---------------------------------------------------------------------------------
// Status block

struct TtmrLog {
  QString User;
  TDateTime Time = 0;

  bool operator==(const TtmrLog&) const = default;
};

struct TtmrStatus {
  // A GUID as 36 upper-case hexadecimal digits and hyphens, no braces; empty when
  // none could be made.
  QString UID;
  TtmrLog Create;
  TtmrLog Modify;
  TtmeStateType StateType = TtmeStateType::tmeStDefaultState;

  bool operator==(const TtmrStatus&) const = default;
};

// ---------------------------------------------------------------------------------
// Value records

// A measure with the unit it is shown and entered in. Lengths, volumes and tonnes per
// immersion are held metric whatever the unit code; other codes keep the value as is.
struct TtmrUnit {
  double Value = 0;
  std::uint16_t UnitType = 0;

  bool operator==(const TtmrUnit&) const = default;
};

struct TtmrDraft {
  TtmrUnit Draft;
  // Tonnes per unit of immersion (unit TPC or TPI).
  TtmrUnit TPU;
  double Loss = 0;
  double Quantity = 0;

  bool operator==(const TtmrDraft&) const = default;
};

struct TtmrSpeed {
  double Ballast = 0;
  double Laden = 0;

  bool operator==(const TtmrSpeed&) const = default;
};

// Consumption of one fuel. Sea and Ballast are two names of one figure.
struct TtmrBunker {
  std::uint8_t BunkerType = 0;  // fuel-grade code
  double Idle = 0;
  double Work = 0;
  double Ballast = 0;
  double Laden = 0;

  double& Sea() { return Ballast; }
  double Sea() const { return Ballast; }

  bool operator==(const TtmrBunker&) const = default;
};

struct TtmrBunkerSet {
  TtmrBunker FuelOil;
  TtmrBunker DieselOil;
  TtmrBunker LSFuelOil;
  TtmrBunker LSDieselOil;

  bool operator==(const TtmrBunkerSet&) const = default;
};

// One figure split by where it arises.
struct TtmrLocation {
  double Ballast = 0;
  double Laden = 0;
  double Sea = 0;
  double Idle = 0;
  double Work = 0;
  double Port = 0;
  double Total = 0;

  bool operator==(const TtmrLocation&) const = default;
};

struct TtmrConsumptionSet {
  TtmrLocation FuelOil;
  TtmrLocation DieselOil;
  TtmrLocation LSFuelOil;
  TtmrLocation LSDieselOil;

  bool operator==(const TtmrConsumptionSet&) const = default;
};

struct TtmrExpense {
  struct TPrice {
    double Price = 0;    // the unit price entered
    double Average = 0;  // by average costing
    double FIFO = 0;     // by FIFO costing
    bool operator==(const TPrice&) const = default;
  };
  TPrice Price;
  TtmrLocation Consumption;
  TtmrLocation Expense;

  bool operator==(const TtmrExpense&) const = default;
};

struct TtmrDurationSet {
  TtmrLocation Total;
  TtmrLocation ECA;  // the part inside emission control areas

  bool operator==(const TtmrDurationSet&) const = default;
};

struct TtmrPrice {
  double Quantity = 0;
  double UnitPrice = 0;
  double Price = 0;

  bool operator==(const TtmrPrice&) const = default;
};

struct TtmrPriceSet {
  TtmrPrice FuelOil;
  TtmrPrice DieselOil;
  TtmrPrice LSFuelOil;
  TtmrPrice LSDieselOil;
  double Total = 0;

  bool operator==(const TtmrPriceSet&) const = default;
};

struct TtmrCBase {
  TtmrLocation Duration;
  double Hire = 0;
  double Consumption = 0;
  double Price = 0;
  double Expense = 0;
  double CBase = 0;

  bool operator==(const TtmrCBase&) const = default;
};

struct TtmrLumpSum {
  bool IsLumpSum = false;
  double Value = 0;

  bool operator==(const TtmrLumpSum&) const = default;
};

struct TtmrTerm {
  double Rate = 0;
  double Term = 0;

  bool operator==(const TtmrTerm&) const = default;
};

// A port as a sheet refers to it.
struct TtmrPortItem {
  // Link key pairing a cargo's port with a port call; empty when not linked.
  QString UID;
  QString Name;
  double Latitude = 0;
  double Longitude = 0;
  TDateTime ZoneTime = 0;  // time-zone offset in days

  bool operator==(const TtmrPortItem&) const = default;
};

struct TtmrRate {
  double Rate = 0;
  double Day = 0;

  bool operator==(const TtmrRate&) const = default;
};

// A figure as obtained and as changed by the user.
struct TtmrModify {
  double Origin = 0;
  double Modify = 0;

  bool operator==(const TtmrModify&) const = default;
};

// Fuel remaining on board.
struct TtmrROB {
  double FuelOil = 0;
  double DieselOil = 0;
  double LSFuelOil = 0;
  double LSDieselOil = 0;

  bool operator==(const TtmrROB&) const = default;
};

struct TtmrBunkerState {
  bool IsFuelOil = false;
  bool IsDieselOil = false;
  bool IsLSFuelOil = false;
  bool IsLSDieselOil = false;

  bool operator==(const TtmrBunkerState&) const = default;
};

struct TtmrHire {
  double Daily = 0;
  double Address = 0;
  double Net = 0;
  double Total = 0;

  bool operator==(const TtmrHire&) const = default;
};

struct TtmrResult {
  double Revenue = 0;
  double Expense = 0;
  double Profit = 0;

  bool operator==(const TtmrResult&) const = default;
};

struct TtmrProfit {
  double Daily = 0;
  double Total = 0;

  bool operator==(const TtmrProfit&) const = default;
};

struct TtmrInteraction {
  double Freight = 0;
  double Quantity = 0;
  double Hire = 0;
  double Profit = 0;

  bool operator==(const TtmrInteraction&) const = default;
};

struct TtmrInsertCanal {
  bool IsInsert = false;
  TDateTime StayTime = 0;  // time spent at the canal

  bool operator==(const TtmrInsertCanal&) const = default;
};

// ---------------------------------------------------------------------------------
// Workbook, sheet, sections and items

// Save-history entry.
struct TtmrLogData {
  TtmrLog Log;
  std::int32_t Version = 0;  // the workbook's DataVersion at that save
  QString ViewProperty;

  bool operator==(const TtmrLogData&) const = default;
};

// Additional result figures; no status and no texts.
struct TtmrResultPlusData {
  struct TGeneral {
    double ProfitRate = 0;
    TtmrResult Daily;
    double UnitProfit = 0;
    bool operator==(const TGeneral&) const = default;
  };
  struct TExpenseRate {
    double Bunker = 0;
    double PortCharge = 0;
    double LayTimeMoney = 0;
    double Hire = 0;
    double Other = 0;
    bool operator==(const TExpenseRate&) const = default;
  };
  TGeneral General;
  TExpenseRate ExpenseRate;

  bool operator==(const TtmrResultPlusData&) const = default;
};

// Result table over all sheets in use.
struct TtmrWorkBookResultData {
  struct TResult {
    std::int32_t Voyage = 0;  // number of sheets in use
    std::int32_t Port = 0;    // port calls counted over them
    TtmrLocation Duration;
    double Bunker = 0;
    TtmrHire Hire;
    double CBase = 0;
    TtmrResult Operation;
    TtmrResult Total;
    bool operator==(const TResult&) const = default;
  };
  double Quantity = 0;
  double Charge = 0;
  double LayTimeMoney = 0;
  double Other = 0;
  QString MV;
  QString Voyage;
  TResult Result;
  TtmrResultPlusData Plus;

  bool operator==(const TtmrWorkBookResultData&) const = default;
};

struct TtmrVesselSectionData {
  struct TSpeed {
    TtmrSpeed Full;
    TtmrSpeed Economic;
    bool operator==(const TSpeed&) const = default;
  };
  struct TBunker {
    TtmrBunkerSet Full;
    TtmrBunkerSet Economic;
    bool operator==(const TBunker&) const = default;
  };
  TtmrStatus Status;
  std::int32_t ID = 0;  // shared vessel list identifier, 0 when none
  QString ViewProperty;
  QString MV;
  TtmeVesselType VesselType = TtmeVesselType::tmeVtDefaultVessel;
  double DWT = 0;
  TtmrUnit Draft;
  TtmeSpeedType SpeedType = TtmeSpeedType::tmeStDefaultSpeed;
  TSpeed Speed;
  TBunker Bunker;

  bool operator==(const TtmrVesselSectionData&) const = default;
};

struct TtmrLinerTermData {
  TtmrStatus Status;
  TtmrLumpSum LumpSum;
  TtmrTerm Loading;
  TtmrTerm Discharging;

  bool operator==(const TtmrLinerTermData&) const = default;
};

struct TtmrCargoItemData {
  struct TModify {
    TtmeCargoItemModifyType CalculationType = TtmeCargoItemModifyType::tmeCimtDefaultModify;
    bool operator==(const TModify&) const = default;
  };
  TtmrStatus Status;
  TtmrLinerTermData LinerTermData;
  TModify Modify;
  std::int32_t VesselID = 0;
  QString ViewProperty;
  QString Account;
  QString Name;
  TtmrPortItem LoadingPort;
  TtmrPortItem DischargingPort;
  TtmrUnit Quantity;
  double Freight = 0;
  TtmeLinerTermType TermType = TtmeLinerTermType::tmeLttDefaultTerm;
  double Revenue = 0;
  double Address = 0;
  double Brokerage = 0;
  double Tax = 0;
  double LinerTerm = 0;
  bool IsFix = false;
  QString MV;
  double DWT = 0;
  TDateTime LoadingTime = 0;
  TDateTime DischargingTime = 0;

  bool operator==(const TtmrCargoItemData&) const = default;
};

struct TtmrCargoSectionData {
  struct TTotal {
    double Quantity = 0;
    double Freight = 0;
    double Revenue = 0;
    double Address = 0;
    double Brokerage = 0;
    double Tax = 0;
    double Term = 0;
    bool operator==(const TTotal&) const = default;
  };
  struct TThumb {
    QString Account;
    QString Name;
    double Quantity = 0;
    bool operator==(const TThumb&) const = default;
  };
  TtmrStatus Status;
  TTotal Total;
  TThumb Thumb;
  std::vector<TtmrCargoItemData> List;

  bool operator==(const TtmrCargoSectionData&) const = default;
};

// A named cost line (port-charge and other-expense items).
struct TtmrItemData {
  TtmrStatus Status;
  QString ViewProperty;
  QString Name;
  double Cost = 0;

  bool operator==(const TtmrItemData&) const = default;
};

struct TtmrLayTimeData {
  struct TModify {
    bool IsDespatch = false;
    bool IsDayChater = false;
    bool IsDayActual = false;
    bool operator==(const TModify&) const = default;
  };
  struct TCharter {
    double Quantity = 0;
    double Demurrage = 0;
    double Despatch = 0;
    bool IsDHD = false;  // despatch half demurrage
    TtmeLayTimeTermType TermType = TtmeLayTimeTermType::tmeLtttDefaultTerm;
    bool operator==(const TCharter&) const = default;
  };
  struct TLayTimeCalculator {
    struct TRate {
      TtmrRate Charter;
      TtmrRate Actual;
      bool operator==(const TRate&) const = default;
    };
    struct THoliDay {
      TtmeHoliDayType HoliDayType = TtmeHoliDayType::tmeHtDefaultHoliDay;
      double Factor = 0;
      double Day = 0;
      double Work = 0;
      double CountWorkRate = 0;
      double CountWork = 0;
      bool operator==(const THoliDay&) const = default;
    };
    struct TWorkDay {
      double NotCount = 0;
      bool IsApply = false;
      bool operator==(const TWorkDay&) const = default;
    };
    struct TIdleDay {
      double Margin = 0;
      double Day = 0;
      bool IsApply = false;
      bool operator==(const TIdleDay&) const = default;
    };
    struct TPortDay {
      double NotCountWork = 0;
      double Day = 0;
      bool operator==(const TPortDay&) const = default;
    };
    struct TLayTimeMoney {
      double Day = 0;
      double Money = 0;
      bool IsApply = false;
      bool operator==(const TLayTimeMoney&) const = default;
    };
    TtmeTimeType TimeType = TtmeTimeType::tmeTtDefaultTime;
    TRate Rate;
    THoliDay HoliDay;
    TWorkDay WorkDay;
    TIdleDay IdleDay;
    TPortDay PortDay;
    TLayTimeMoney LayTimeMoney;
    bool operator==(const TLayTimeCalculator&) const = default;
  };
  TtmrStatus Status;
  TModify Modify;
  TCharter Charter;
  QString Remark;
  TLayTimeCalculator LayTimeCalculator;

  bool operator==(const TtmrLayTimeData&) const = default;
};

struct TtmrPortChargeData {
  TtmrStatus Status;
  TtmrLumpSum LumpSum;
  double Total = 0;
  std::vector<TtmrItemData> List;  // the charge items

  bool operator==(const TtmrPortChargeData&) const = default;
};

struct TtmrPortItemData {
  struct TModify {
    // The laytime results are to be taken into the port call by the next calculation.
    bool IsLayTimeData = false;
    TtmePortItemTimeModifyType TimeType = TtmePortItemTimeModifyType::tmePitmtDefaultModify;
    bool operator==(const TModify&) const = default;
  };
  struct TLSOption {
    bool IsPort = false;      // low sulphur for the port stay
    bool IsDistance = false;  // low sulphur for the leg to this port
    bool operator==(const TLSOption&) const = default;
  };
  struct TDistance {
    TtmrModify Total;
    TtmrModify ECA;
    bool operator==(const TDistance&) const = default;
  };
  struct TSpeed {
    double Full = 0;
    double Economic = 0;
    bool operator==(const TSpeed&) const = default;
  };
  TtmrStatus Status;
  TtmrLayTimeData LayTimeData;
  TtmrPortChargeData PortChargeData;
  TModify Modify;
  QString CargoUID;  // the cargo item this call belongs to
  QString ViewProperty;
  TtmePortType PortType = TtmePortType::tmePtDefaultPort;
  TtmrPortItem Port;
  bool IsECA = false;
  TLSOption LSOption;
  TDistance Distance;
  double Weather = 0;
  TSpeed Speed;
  TtmrDurationSet Duration;
  double Rate = 0;
  bool IsShoreCrane = false;
  double LayTimeMoney = 0;
  double Charge = 0;
  TDateTime ArrivalTime = 0;
  TDateTime DepartureTime = 0;
  TtmrROB ArrivalROB;
  TtmrPriceSet Supply;
  TtmrROB DepartureROB;
  TtmrConsumptionSet Consumption;

  bool operator==(const TtmrPortItemData&) const = default;
};

struct TtmrPortSectionData {
  struct TTotal {
    struct TDistance {
      double Total = 0;
      double ECA = 0;
      bool operator==(const TDistance&) const = default;
    };
    TtmrDurationSet Duration;
    QString WayPoint;
    TDistance Distance;
    double Demurrage = 0;
    double Despatch = 0;
    double Charge = 0;
    TDateTime ArrivalTime = 0;
    TDateTime DepartureTime = 0;
    TtmrROB ArrivalROB;
    TtmrPriceSet Supply;
    TtmrROB DepartureROB;
    TtmrConsumptionSet Consumption;
    bool operator==(const TTotal&) const = default;
  };
  struct TOption {
    TtmeTimeType TimeType = TtmeTimeType::tmeTtDefaultTime;
    TtmeZoneType ZoneType = TtmeZoneType::tmeZtDefaultZone;
    TDateTime ZoneTime = 0;
    TtmrCanal PassCanal;
    bool operator==(const TOption&) const = default;
  };
  TtmrStatus Status;
  TTotal Total;
  TOption Option;
  std::vector<TtmrPortItemData> List;  // the port rotation in voyage order
  // The route of the whole rotation; none only in a record made without the utilities.
  TtmDistanceHandle Distance;

  bool operator==(const TtmrPortSectionData&) const = default;
};

struct TtmrBrokerageData {
  TtmrStatus Status;
  TtmrLumpSum LumpSum;

  bool operator==(const TtmrBrokerageData&) const = default;
};

// Communication, entertainment and victualling.
struct TtmrCEVData {
  TtmrStatus Status;
  TtmrLumpSum LumpSum;
  double Calculate = 0;  // used when no lump sum is set

  bool operator==(const TtmrCEVData&) const = default;
};

struct TtmrOtherExpenseData {
  TtmrStatus Status;
  double Total = 0;
  std::vector<TtmrItemData> List;

  bool operator==(const TtmrOtherExpenseData&) const = default;
};

struct TtmrOperationExpenseSectionData {
  TtmrStatus Status;
  TtmrBrokerageData BrokerageData;
  TtmrCEVData CEVData;
  TtmrOtherExpenseData OtherExpenseData;
  double LayTimeMoney = 0;
  double Address = 0;
  double Brokerage = 0;
  double Tax = 0;
  double Term = 0;
  double Charge = 0;
  double Bunker = 0;
  double CEV = 0;
  double ILOHC = 0;
  double Ballast = 0;
  double Service = 0;
  double Other = 0;

  bool operator==(const TtmrOperationExpenseSectionData&) const = default;
};

struct TtmrBunkerExpenseSectionData {
  TtmrStatus Status;
  TtmrExpense FuelOil;
  TtmrExpense DieselOil;
  TtmrExpense LSFuelOil;
  TtmrExpense LSDieselOil;
  double Total = 0;

  bool operator==(const TtmrBunkerExpenseSectionData&) const = default;
};

struct TtmrResultSectionData {
  TtmrStatus Status;
  TtmrHire Hire;
  double CBase = 0;
  TtmrResult Operation;
  TtmrResult Total;
  TtmrResult Daily;

  bool operator==(const TtmrResultSectionData&) const = default;
};

struct TtmrBunkerPriceSectionData {
  TtmrStatus Status;
  TtmrBunkerState Shortage;  // which fuels run short
  TtmePriceType PriceType = TtmePriceType::tmePtDefaultPrice;
  TtmrPriceSet Start;
  TtmrPriceSet Supply;
  TtmrPriceSet Consumption;
  TtmrPriceSet Remain;

  bool operator==(const TtmrBunkerPriceSectionData&) const = default;
};

struct TtmrLoadableQuantityData {
  struct TGrainBale {
    TtmeQuantityType GrainBaleType = TtmeQuantityType::tmeQtDefaultQuantity;
    TtmrUnit Grain;
    TtmrUnit Bale;
    TtmrUnit Stowage;
    TtmrUnit Quantity;
    bool operator==(const TGrainBale&) const = default;
  };
  struct TMT {
    struct TConsuming {
      double Bunker = 0;
      double Water = 0;
      double Day = 0;
      double Quantity = 0;
      bool operator==(const TConsuming&) const = default;
    };
    double DWT = 0;
    double Bunker = 0;
    double Ballast = 0;
    double Water = 0;
    double SAGHOG = 0;
    double Constant = 0;
    double Other = 0;
    double Loss = 0;
    double Quantity = 0;
    TtmrDraft Loading;
    TtmrDraft Discharging;
    TtmrUnit Draft;
    TConsuming Consuming;
    bool operator==(const TMT&) const = default;
  };
  TtmrStatus Status;
  QString ViewProperty;
  TtmeQuantityType QuantityType = TtmeQuantityType::tmeQtDefaultQuantity;
  TGrainBale GrainBale;
  TMT MT;

  bool operator==(const TtmrLoadableQuantityData&) const = default;
};

struct TtmrNavigationData {
  TtmrStatus Status;
  TtmeNavigationType NavigationType = TtmeNavigationType::tmeNtDefaultNavigation;
  // Veer-point interval in nautical miles (rounded, negative taken as 0 when used).
  double Point = 0;

  bool operator==(const TtmrNavigationData&) const = default;
};

// Author information of a sheet.
struct TtmrPropertyData {
  TtmrStatus Status;
  QString Department;
  QString Title;
  QString Author;
  QString Company;
  QString Phone;
  QString EMail;

  bool operator==(const TtmrPropertyData&) const = default;
};

// One voyage estimate. A sheet always holds all eleven sections.
struct TtmrSheetData {
  struct TModifyState {
    bool IsModify = false;
    TDateTime ModifyTime = 0;
    bool operator==(const TModifyState&) const = default;
  };
  TtmrStatus Status;
  TtmrVesselSectionData VesselSectionData;
  TtmrCargoSectionData CargoSectionData;
  TtmrPortSectionData PortSectionData;
  TtmrOperationExpenseSectionData OperationExpenseSectionData;
  TtmrBunkerExpenseSectionData BunkerExpenseSectionData;
  TtmrResultSectionData ResultSectionData;
  TtmrBunkerPriceSectionData BunkerPriceSectionData;
  TtmrResultPlusData ResultPlusData;
  TtmrLoadableQuantityData LoadableQuantityData;
  TtmrNavigationData NavigationData;
  TtmrPropertyData PropertyData;
  QString ViewProperty;
  QString Voyage;
  bool IsSync = false;
  TtmrUnit Quantity;
  TModifyState ModifyState;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  TtmrECA ECA;
  bool IsSyncState = false;
  QString Remark;
  TtmrBunkerState Bunker;
  QString MV;
  QString Department;
  QString Name;
  bool IsUse = false;

  bool operator==(const TtmrSheetData&) const = default;
};

struct TtmrWorkBookData {
  TtmrStatus Status;
  TtmrWorkBookResultData ResultData;
  std::int32_t DataVersion = 0;  // decides how the sheets are calculated; 0 none
  std::int32_t FileVersion = 0;  // the storage format read from or written in
  QString ViewProperty;
  std::vector<TtmrSheetData> SheetList;  // in tab order
  std::vector<TtmrLogData> LogList;      // save history, oldest first

  bool operator==(const TtmrWorkBookData&) const = default;
};

// ---------------------------------------------------------------------------------
// Calculator and simulator working data

struct TtmrAnalysisItemData {
  double Freight = 0;
  double Quantity = 0;
  double Revenue = 0;
  TtmrHire Hire;
  double CBase = 0;
  double Expense = 0;
  double Profit = 0;

  bool operator==(const TtmrAnalysisItemData&) const = default;
};

struct TtmrAnalysisData {
  struct TInterval {
    double Freight = 0;
    double Hire = 0;
    double Quantity = 0;
    bool operator==(const TInterval&) const = default;
  };
  struct TBreakEven {
    bool IsFreight = false;
    bool IsHire = false;
    bool IsQuantity = false;
    bool operator==(const TBreakEven&) const = default;
  };
  TtmeAnalysisType AnalysisType = TtmeAnalysisType::tmeAtDefaultAnalysis;
  TInterval Interval;
  TBreakEven BreakEven;
  std::vector<TtmrAnalysisItemData> FreightList;
  std::vector<TtmrAnalysisItemData> HireList;
  std::vector<TtmrAnalysisItemData> QuantityList;

  bool operator==(const TtmrAnalysisData&) const = default;
};

struct TtmrBunkerSimulatorData {
  struct TBetter {
    TtmeSpeedType SpeedType = TtmeSpeedType::tmeStDefaultSpeed;
    double CBase = 0;
    bool operator==(const TBetter&) const = default;
  };
  TtmrCBase Full;
  TtmrCBase Economic;
  TtmrCBase Balance;
  TBetter Better;

  bool operator==(const TtmrBunkerSimulatorData&) const = default;
};

struct TtmrFreightSimulatorData {
  struct TModify {
    bool IsDaily = false;
    bool operator==(const TModify&) const = default;
  };
  struct TProfit {
    TtmrProfit Current;
    TtmrProfit Expect;
    bool operator==(const TProfit&) const = default;
  };
  TModify Modify;
  TProfit Profit;
  TtmeFreightType RateType = TtmeFreightType::tmeFtDefaultFreight;

  bool operator==(const TtmrFreightSimulatorData&) const = default;
};

struct TtmrCBaseSimulatorData {
  double CBase = 0;
  double Freight = 0;

  bool operator==(const TtmrCBaseSimulatorData&) const = default;
};

struct TtmrInteractionSimulatorData {
  struct TModify {
    bool IsReset = false;
    bool operator==(const TModify&) const = default;
  };
  TModify Modify;
  TtmrInteraction Freight;
  TtmrInteraction Quantity;
  TtmrInteraction Hire;
  TtmrInteraction Profit;

  bool operator==(const TtmrInteractionSimulatorData&) const = default;
};

struct TtmrHistoryData {
  struct THistory {
    QString MV;
    QString Cargo;
    bool operator==(const THistory&) const = default;
  };
  std::int32_t Version = 0;
  std::int32_t LimitCount = 0;
  std::int32_t DBCount = 0;
  THistory History;
  std::vector<TtmrCargoItemData> CargoItemList;
  std::vector<TtmrCargoItemData> HistoryList;

  bool operator==(const TtmrHistoryData&) const = default;
};

// ---------------------------------------------------------------------------------
// Option records

struct TtmrWorkBookDefaultOptionData {
  std::int32_t Count = 0;  // sheets of a new workbook

  bool operator==(const TtmrWorkBookDefaultOptionData&) const = default;
};

struct TtmrSheetDefaultOptionData {
  TtmrNavigationData Navigation;
  bool IsSync = false;
  double Speed = 0;
  double Weather = 0;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  TtmrCanal Canal;
  TtmrECA ECA;

  bool operator==(const TtmrSheetDefaultOptionData&) const = default;
};

struct TtmrDefaultOptionData {
  TtmrWorkBookDefaultOptionData WorkBook;
  TtmrSheetDefaultOptionData Sheet;

  bool operator==(const TtmrDefaultOptionData&) const = default;
};

struct TtmrStatusOptionData {
  struct TShowNotice {
    bool IsECA = false;
    bool IsCanal = false;
    bool IsBunker = false;
    bool IsFreightSimulator = false;
    bool IsLsBunkerValue = false;
    bool operator==(const TShowNotice&) const = default;
  };
  struct TCanal {
    TtmrInsertCanal Suez;
    TtmrInsertCanal Panama;
    TtmrInsertCanal Kiel;
    bool operator==(const TCanal&) const = default;
  };
  struct TShowPortName {
    bool IsTimeZone = false;
    bool IsFullCountryName = false;
    bool operator==(const TShowPortName&) const = default;
  };
  bool IsEUDirectiveECA = false;
  bool IsShowTooltip = false;
  TShowNotice ShowNotice;
  TCanal Canal;
  bool IsDoverTSS = false;
  TtmrPropertyData Information;  // the user's personal information
  bool IsHideSheetProperty = false;
  std::array<QString, 4> Approval;
  TShowPortName ShowPortName;
  std::int32_t Decimal = 0;
  bool IsHideVesselExpense = false;
  TtmeTimeType TimeType = TtmeTimeType::tmeTtDefaultTime;

  bool operator==(const TtmrStatusOptionData&) const = default;
};

struct TtmrCommonOptionData {
  TmvCommunicateInfo NetWork;

  bool operator==(const TtmrCommonOptionData&) const = default;
};

struct TtmrOptionData {
  TtmrDefaultOptionData Default;
  TtmrStatusOptionData Status;
  TtmrCommonOptionData Common;

  bool operator==(const TtmrOptionData&) const = default;
};

// ---------------------------------------------------------------------------------
// Workbook summaries

struct TtmrSheetInfoData {
  TtmrStatus Status;
  QString Voyage;
  QString MV;
  QString Account;
  QString Cargo;
  double Quantity = 0;
  double CBase = 0;
  double Hire = 0;
  double Profit = 0;
  TDateTime ModifyTime = 0;
  bool IsUse = false;

  bool operator==(const TtmrSheetInfoData&) const = default;
};

// A workbook's summary. SearchList refers to sheet summaries owned by InfoList; a
// copy owns a copy of InfoList and starts with an empty SearchList.
struct TtmrWorkBookInfoData {
  QString FileName;
  QString DirectoryPath;
  TDateTime ModifyTime = 0;
  std::vector<TtmrSheetInfoData> InfoList;
  std::vector<TtmrSheetInfoData*> SearchList;

  TtmrWorkBookInfoData() = default;
  TtmrWorkBookInfoData(const TtmrWorkBookInfoData& AOther);
  TtmrWorkBookInfoData& operator=(const TtmrWorkBookInfoData& AOther);
  TtmrWorkBookInfoData(TtmrWorkBookInfoData&&) noexcept = default;
  TtmrWorkBookInfoData& operator=(TtmrWorkBookInfoData&&) noexcept = default;
  ~TtmrWorkBookInfoData() = default;

  // Compares the owned fields; the references of SearchList are not part of the value.
  bool operator==(const TtmrWorkBookInfoData& AOther) const;
};

struct TtmrThumbData {
  QString DirectoryPath;
  std::vector<TtmrWorkBookInfoData> List;

  bool operator==(const TtmrThumbData&) const = default;
};

// The open-workbook browser's data. SearchList refers to summaries owned by
// ThumbList; a copy starts with an empty SearchList.
struct TtmrOpenWorkBookData {
  struct TSearch {
    QString FileName;
    QString MV;
    QString Cargo;
    bool operator==(const TSearch&) const = default;
  };
  std::int32_t Version = 0;
  bool IsUseSheet = false;
  QString DirectoryPath;
  bool IsSubDirectory = false;
  bool IsSearch = false;
  TSearch Search;
  std::vector<TtmrThumbData> ThumbList;
  std::vector<TtmrWorkBookInfoData*> SearchList;

  TtmrOpenWorkBookData() = default;
  TtmrOpenWorkBookData(const TtmrOpenWorkBookData& AOther);
  TtmrOpenWorkBookData& operator=(const TtmrOpenWorkBookData& AOther);
  TtmrOpenWorkBookData(TtmrOpenWorkBookData&&) noexcept = default;
  TtmrOpenWorkBookData& operator=(TtmrOpenWorkBookData&&) noexcept = default;
  ~TtmrOpenWorkBookData() = default;

  bool operator==(const TtmrOpenWorkBookData& AOther) const;
};

// ---------------------------------------------------------------------------------
// Records exchanged by the model services

struct TtmrCargoTotal {
  QString Account;
  QString Name;
  double ItemQuantity = 0;
  double TotalQuantity = 0;
  double Revenue = 0;
  double Address = 0;
  double Brokerage = 0;
  double Tax = 0;
  double Term = 0;

  bool operator==(const TtmrCargoTotal&) const = default;
};

struct TtmrSheetSearch {
  QString MV;
  QString Cargo;

  bool operator==(const TtmrSheetSearch&) const = default;
};

// A distance request. Distance refers to the sheet's route object, which the port
// section owns; the request only borrows it.
struct TtmrCommunicateDistance {
  TtmDistanceObject* Distance = nullptr;
  QStringList PortList;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  bool IsDoverTSS = false;
  TtmrCanal PassCanal;
  TtmrNavigationData Navigation;

  bool operator==(const TtmrCommunicateDistance&) const = default;
};

struct TtmrOpenWorkBookThreadData {
  QString Path;
  TtmrWorkBookInfoData Data;
  std::int32_t Version = 0;
  bool IsRepetition = false;

  bool operator==(const TtmrOpenWorkBookThreadData&) const = default;
};
