/*
 * Defines the data of a workbook as nested value records: the workbook holds its sheets, a sheet
 * holds its sections, and the cargo, port and cost sections hold lists of items. Inputs and
 * calculated figures lie side by side, and the workbook result is summed from totals stored in the
 * sections, so those have to be current first. Equality is memberwise throughout, including status
 * blocks and list order, so two records with the same figures but different UIDs are unequal.
 * Records are held by value, which is why the parts are defined before the records that contain
 * them.
 */
#pragma once

// The workbook, its sheets, the eleven sections of a sheet and their items.

#include "model/records/tmValueRecords.h"
#include "model/tmDistanceObject.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Save-history entry.
struct TtmrLogData {
  TtmrLog Log;
  std::int32_t Version = 0;  // the workbook's DataVersion at that save
  QString ViewProperty;

  bool operator==(const TtmrLogData&) const = default;
};

// Additional result figures; no status and no texts.
struct TtmrResultPlusData {
  // This block and the rates below serve both a single sheet and the workbook result, which each
  // hold a TtmrResultPlusData of their own.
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
    // Ballast, Laden, Idle and Work are summed over the sheets; Sea, Port and Total are then
    // rebuilt from those four sums.
    TtmrLocation Duration;
    double Bunker = 0;
    // Total is the sum of the sheets' hire totals, and Net is that sum divided by the total days.
    TtmrHire Hire;
    // Operation profit divided by total days: a profit of 150000 over 30 days gives 5000.
    double CBase = 0;
    TtmrResult Operation;
    TtmrResult Total;
    bool operator==(const TResult&) const = default;
  };
  double Quantity = 0;
  double Charge = 0;
  double LayTimeMoney = 0;
  // Summed from what tmResultSectionCalculation::OtherExpense returns for each sheet, not read
  // directly from the expense section's Other field.
  double Other = 0;
  // Taken together with Voyage from the same sheet, so the two belong to one another even when the
  // workbook covers several vessels.
  QString MV;
  QString Voyage;
  TResult Result;
  TtmrResultPlusData Plus;

  bool operator==(const TtmrWorkBookResultData&) const = default;
};

struct TtmrVesselSectionData {
  // Speeds and consumptions are each held for full and economic steaming, so a change of SpeedType
  // need not overwrite either set.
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
  // Held in metres whatever the unit code says: a draft entered as 40 ft is kept as 12.192, and
  // the code matters for display and entry.
  TtmrUnit Draft;
  TtmeSpeedType SpeedType = TtmeSpeedType::tmeStDefaultSpeed;
  TSpeed Speed;
  TBunker Bunker;

  bool operator==(const TtmrVesselSectionData&) const = default;
};

struct TtmrLinerTermData {
  TtmrStatus Status;
  // The flag inside keeps a lump sum of 0 distinct from no lump sum, so test IsLumpSum and not
  // whether Value is zero.
  TtmrLumpSum LumpSum;
  TtmrTerm Loading;
  TtmrTerm Discharging;

  bool operator==(const TtmrLinerTermData&) const = default;
};

struct TtmrCargoItemData {
  struct TModify {
    // Records which of Freight and Revenue is the user's own figure; the default value marks
    // neither.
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
  // The UID inside links this port to a port call. A plain copy of the cargo item copies the key
  // too, so both items then refer to the same call.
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
    // The workbook result adds this stored total and does not go through List, so a changed item
    // counts there only after the total has been brought up to date.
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
    // Nothing in the record ties the flag to the amounts: for a Demurrage of 10000 the matching
    // Despatch is 5000, and whoever writes the record has to store it.
    bool IsDHD = false;  // despatch half demurrage
    TtmeLayTimeTermType TermType = TtmeLayTimeTermType::tmeLtttDefaultTerm;
    bool operator==(const TCharter&) const = default;
  };
  // Working figures of the laytime calculation. The work-day, idle-day and laytime-money blocks
  // each have their own IsApply, so one can be switched without the others; the port call's
  // Modify.IsLayTimeData is what announces the results to the next calculation.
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
  // A stored figure beside the lump sum and the item list; changing either of them does not change
  // it by itself.
  double Total = 0;
  std::vector<TtmrItemData> List;  // the charge items

  bool operator==(const TtmrPortChargeData&) const = default;
};

// One call of the rotation, covering both the leg that leads to the port and the stay there. That
// is why the low-sulphur option has two flags, and why sea figures such as distance and speed
// stand next to port figures such as charges and laytime.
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
    // Keeps the figure as obtained beside the user's change, so an edited distance does not
    // destroy the original one.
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
  // A call with an empty Name is not counted as a port call in the workbook result, though its
  // days still count as far as they are in the section's total.
  TtmrPortItem Port;
  bool IsECA = false;
  TLSOption LSOption;
  TDistance Distance;
  double Weather = 0;
  TSpeed Speed;
  // The ECA part lies inside Total: 13 days in total with 2 of them in ECA are 13 days, and adding
  // the two would count 2 days twice.
  TtmrDurationSet Duration;
  double Rate = 0;
  bool IsShoreCrane = false;
  double LayTimeMoney = 0;
  double Charge = 0;
  // Times count in days, so DepartureTime minus ArrivalTime is in the same unit as the durations:
  // 2.25 means two days and six hours.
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
    // The workbook result reads four parts of the Total block here, Ballast, Laden, Idle and Work,
    // and derives the rest itself; a change to Sea, Port or Total alone does not reach it.
    TtmrDurationSet Duration;
    QString WayPoint;
    TDistance Distance;
    // Demurrage and despatch are separate here, while a port call has a single LayTimeMoney
    // figure.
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
    // An offset in days, as in the port records: nine hours are 9 / 24 = 0.375.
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

  // Includes Distance, so the result also depends on how TtmDistanceHandle defines equality.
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
  // Decides whether Calculate counts, so a flagged lump sum of 0 means a cost of 0 and not a
  // missing entry.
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
  // The three nested records hold the entries with their lump sums and lists; the plain figures
  // after them are the section's amounts, from which LayTimeMoney, Charge and Bunker go straight
  // into the workbook sums.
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
  // A rate, so it is not summed over sheets. Profits of 100000 in 10 days and 120000 in 30 days
  // give 10000 and 4000 per sheet, but 220000 / 40 = 5500 for the workbook.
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
    // Separate from the record's own QuantityType below, although both have the same type; setting
    // one leaves the other as it is.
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
  // Part of the comparison, which matters because this record is also embedded in the sheet
  // defaults and in distance requests.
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
  // Takes part in the sheet's equality, so two sheets with identical figures differ when just one
  // is marked as modified.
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
  // The vessel name the workbook result takes over; VesselSectionData has an MV of its own that is
  // not read there.
  QString MV;
  QString Department;
  QString Name;
  // Starts as false, and a sheet adds nothing to the workbook result until it is set.
  bool IsUse = false;

  bool operator==(const TtmrSheetData&) const = default;
};

struct TtmrWorkBookData {
  TtmrStatus Status;
  // Derived data: the result calculation clears it before summing, so a value written here by hand
  // is lost at the next run.
  TtmrWorkBookResultData ResultData;
  std::int32_t DataVersion = 0;  // decides how the sheets are calculated; 0 none
  std::int32_t FileVersion = 0;  // the storage format read from or written in
  QString ViewProperty;
  // Sheets are stored by value, so inserting, removing or reordering them can leave earlier
  // pointers and references to sheets invalid.
  std::vector<TtmrSheetData> SheetList;  // in tab order
  std::vector<TtmrLogData> LogList;      // save history, oldest first

  bool operator==(const TtmrWorkBookData&) const = default;
};
