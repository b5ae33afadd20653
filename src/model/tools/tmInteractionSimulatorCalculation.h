#pragma once

// The interaction simulator: of freight, quantity, daily hire and profit, one is solved
// from the other three. The record keeps four rows, one per figure to solve, each
// carrying all four figures; every row is solved on its own private copy of the sheet.
// A reset fills all four rows with the sheet's current figures.

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QObject>

#include <functional>

class TtmInteractionSimulatorDataUtility {
 public:
  static TtmrInteractionSimulatorData NewData() { return {}; }
  static TtmrInteractionSimulatorData NewData(const TtmrInteractionSimulatorData& AData) {
    return AData;
  }
  static void DisposeData(TtmrInteractionSimulatorData& AData) { AData = {}; }
  static void ClearData(TtmrInteractionSimulatorData& AData) { AData = {}; }
};

class TtmInteractionSimulatorCalculation_V3100 {
 public:
  // With Modify.IsReset the rows are reset to the sheet's figures, otherwise the rows
  // are solved in the order quantity, freight, hire, profit (the first failure stops
  // the chain; a failed row keeps 0 as its target). IsReset is cleared in every case.
  // False without a record or without a sheet.
  static bool CalculateData(const TtmrSheetData* AData,
                            TtmrInteractionSimulatorData* AInteractionSimulatorData);

 protected:
  static bool CalculateReset(const TtmrSheetData* AData, TtmrInteractionSimulatorData& ARecord);
  static bool CalculateQuantity(const TtmrSheetData& AData, TtmrInteraction& ARow);
  static bool CalculateFreight(const TtmrSheetData& AData, TtmrInteraction& ARow);
  static bool CalculateHire(const TtmrSheetData& AData, TtmrInteraction& ARow);
  static bool CalculateProfit(const TtmrSheetData& AData, TtmrInteraction& ARow);

  // Scales every cargo of the copy: quantities by AQuantityRatio and freights by
  // AFreightRatio (1 leaves them); AIsFreightType has revenue follow quantity x freight.
  static void ScaleCargo(TtmrSheetData& ACopy, double AQuantityRatio, double AFreightRatio,
                         bool AIsFreightType);
};

class TtmInteractionSimulatorCalculation {
 public:
  // V3100 and V3151 run the V3100 class; V3000 and no version: False, record untouched.
  static bool CalculateData(const TtmrSheetData* AData,
                            TtmrInteractionSimulatorData* AInteractionSimulatorData,
                            TtmeServiceVersionType AVersion);
};

class TtmInteractionSimulatorService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(const TtmrSheetData* AData,
                     TtmrInteractionSimulatorData* AInteractionSimulatorData,
                     int AVersion) const;
};
