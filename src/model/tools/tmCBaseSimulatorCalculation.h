#pragma once

// The C/Base simulator: the one freight, the same for every cargo, that earns a given
// C/Base (revenue less operation expense, per voyage day), worked out in closed form
// and put on every cargo of the sheet copy.

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QObject>

class TtmCBaseSimulatorDataUtility {
 public:
  static TtmrCBaseSimulatorData NewData() { return {}; }
  static TtmrCBaseSimulatorData NewData(const TtmrCBaseSimulatorData& AData) { return AData; }
  static void DisposeData(TtmrCBaseSimulatorData& AData) { AData = {}; }
  static void ClearData(TtmrCBaseSimulatorData& AData) { AData = {}; }
};

class TtmCBaseSimulatorCalculation_V3000 {
 public:
  // Sets ASimulatorData's Freight and the freight and revenue of every cargo (a cargo
  // without quantity gets freight 0). Calculation types, cargo totals and the rest of
  // the sheet are not changed. False without a record or a sheet (Freight is then 0).
  static bool CalculateData(TtmrSheetData* AData, TtmrCBaseSimulatorData* ASimulatorData);
};

class TtmCBaseSimulatorCalculation {
 public:
  // Every data version runs the V3000 class; no version: False.
  static bool CalculateData(TtmrSheetData* AData, TtmrCBaseSimulatorData* ASimulatorData,
                            TtmeServiceVersionType AVersion);
};

class TtmCBaseSimulatorService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrSheetData* AData, TtmrCBaseSimulatorData* ASimulatorData,
                     int AVersion) const;
};
