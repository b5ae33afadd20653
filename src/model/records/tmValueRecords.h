#pragma once

// The status block and the small value records the workbook records are built from
// (measures, rates, consumptions, prices, expenses, results), and the two enumerations
// of which figure the user entered last.

#include "common/types/tmDateTime.h"
#include "common/types/tmType.h"
#include "common/types/tmmvType.h"

#include <QString>

#include <cstdint>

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
