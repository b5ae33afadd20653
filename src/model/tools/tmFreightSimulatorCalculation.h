#pragma once

// The freight simulator: the freight rates that give an expected profit. Cargoes that
// are fixed (by the user's fixed flag, or because their freight or revenue was just
// typed) keep their figures; the others share the freight at one rate ("Normal Rate")
// or in proportion to the distance each cargo travels ("Distance Rate").

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QObject>

class TtmFreightSimulatorDataUtility {
 public:
  static TtmrFreightSimulatorData NewData() { return {}; }
  static TtmrFreightSimulatorData NewData(const TtmrFreightSimulatorData& AData) {
    return AData;
  }
  static void DisposeData(TtmrFreightSimulatorData& AData) { AData = {}; }
  static void ClearData(TtmrFreightSimulatorData& AData) { AData = {}; }
};

class TtmFreightSimulatorCalculation_V3000 {
 public:
  // Refreshes the current and expected profits of ASimulatorData (also when a later
  // step fails), then sets freight and revenue of every simulated cargo and the cargo
  // section's total revenue. False without a record, without a sheet or without a
  // rate type.
  static bool CalculateData(TtmrSheetData* AData, TtmrFreightSimulatorData* ASimulatorData);

 protected:
  static bool CalculateProfit(const TtmrSheetData* AData, TtmrFreightSimulatorData& ARecord);
  // The distance share of every simulated cargo (0 for the others).
  static std::vector<double> DistanceWeights(const TtmrSheetData& AData);
  static bool IsSimulated(const TtmrCargoItemData& AItem);
};

class TtmFreightSimulatorCalculation {
 public:
  // Every data version runs the V3000 class; no version: False.
  static bool CalculateData(TtmrSheetData* AData, TtmrFreightSimulatorData* ASimulatorData,
                            TtmeServiceVersionType AVersion);
};

class TtmFreightSimulatorService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrSheetData* AData, TtmrFreightSimulatorData* ASimulatorData,
                     int AVersion) const;
};
