/*
 * Holds the inputs and results of the tools that work beside a sheet: analysis tables, simulators
 * and the cargo history. The records are plain values built from the sheet and value records and
 * keep no reference to the sheet, so changing them leaves the sheet untouched. Comparison is
 * memberwise, with exact equality for the floating-point figures.
 */
#pragma once

// Working data of the calculators and simulators of a sheet.

#include "model/records/tmSheetRecords.h"

#include <QString>

#include <cstdint>
#include <vector>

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
  // Freight, hire and quantity each have an interval here, a break-even flag and a result list
  // below, so a further analysed figure needs an entry in all three places.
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
    // Stays at the default when neither speed is better, so check IsEconomicCalculated before
    // reading a zero in the Economic block as a result.
    TtmeSpeedType SpeedType = TtmeSpeedType::tmeStDefaultSpeed;
    double CBase = 0;
    bool operator==(const TBetter&) const = default;
  };
  TtmrCBase Full;
  TtmrCBase Economic;
  TtmrCBase Balance;
  TBetter Better;
  // False while the vessel has no economic sea consumption: no economic voyage
  // was worked out, the Economic and Balance blocks stay zero and no speed is
  // better.
  bool IsEconomicCalculated = false;

  bool operator==(const TtmrBunkerSimulatorData&) const = default;
};

struct TtmrFreightSimulatorData {
  struct TModify {
    bool IsDaily = false;
    bool operator==(const TModify&) const = default;
  };
  struct TProfit {
    // Current and Expect each hold a daily and a total profit, so the two states can be compared
    // on either basis.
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
  // The four members form a table of four rows by four columns: Freight.Quantity is the Quantity
  // column of the Freight row, not a cargo quantity of its own.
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
  // Both lists hold full copies of cargo items, including their UIDs and port link keys, so an
  // item put into a sheet unchanged brings those keys along.
  std::vector<TtmrCargoItemData> CargoItemList;
  std::vector<TtmrCargoItemData> HistoryList;

  bool operator==(const TtmrHistoryData&) const = default;
};
