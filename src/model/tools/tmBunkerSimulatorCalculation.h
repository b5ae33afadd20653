#pragma once

// The bunker simulator: the voyage of a sheet sailed at full speed against the same
// voyage at economic speed. The port rotation, bunker costing and result are worked
// out on two copies of the sheet, one per speed, and the durations, hire, bunker
// consumed, its cost, the total expense and the C/Base of both are compared.

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QObject>

#include <memory>

class TtmBunkerSimulatorDataUtility {
 public:
  static TtmrBunkerSimulatorData NewData() { return {}; }
  static TtmrBunkerSimulatorData NewData(const TtmrBunkerSimulatorData& AData) { return AData; }
  static void DisposeData(TtmrBunkerSimulatorData& AData) { AData = {}; }
  static void ClearData(TtmrBunkerSimulatorData& AData) { AData = {}; }
};

class TtmBunkerSimulatorCalculation_V3000 {
 public:
  // AData is recalculated in place; AData_Full and AData_Economic are replaced by new
  // copies of it set to full and economic speed and recalculated; ASimulatorData gets
  // the figures of both and their difference. A vessel without economic sea
  // consumption gets the full-speed figures only (IsEconomicCalculated False, the
  // economic and balance blocks zero, no better speed). False without a sheet or a
  // simulator record (nothing changed then) or when a recalculation fails (the copies
  // stay with the caller, the record is left as it was).
  static bool CalculateData(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                            std::unique_ptr<TtmrSheetData>& AData_Economic,
                            TtmrBunkerSimulatorData* ASimulatorData);

 protected:
  using TPortStep = bool (*)(TtmrPortSectionData*, const TtmrVesselSectionData*,
                             const TtmrBunkerPriceSectionData*);
  using TBunkerPriceStep = bool (*)(TtmrBunkerPriceSectionData*, const TtmrPortSectionData*);

  static bool CalculateWith(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                            std::unique_ptr<TtmrSheetData>& AData_Economic,
                            TtmrBunkerSimulatorData* ASimulatorData, TPortStep APortStep,
                            TBunkerPriceStep ABunkerPriceStep);
  // Port rotation, bunker costing, the operation expense's Bunker and the result.
  static bool CalculateSheet(TtmrSheetData& AData, TPortStep APortStep,
                             TBunkerPriceStep ABunkerPriceStep);
  // The figures of one way of sailing, from its recalculated sheet.
  static TtmrCBase GetCBase(const TtmrSheetData& AData);
  // Balance = Full - Economic, and the better speed.
  static void CalculateBalance(TtmrBunkerSimulatorData& AData);
};

class TtmBunkerSimulatorCalculation_V3100 : public TtmBunkerSimulatorCalculation_V3000 {
 public:
  static bool CalculateData(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                            std::unique_ptr<TtmrSheetData>& AData_Economic,
                            TtmrBunkerSimulatorData* ASimulatorData);
};

class TtmBunkerSimulatorCalculation_V3151 : public TtmBunkerSimulatorCalculation_V3100 {
 public:
  static bool CalculateData(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                            std::unique_ptr<TtmrSheetData>& AData_Economic,
                            TtmrBunkerSimulatorData* ASimulatorData);
};

class TtmBunkerSimulatorCalculation {
 public:
  // Each version runs the class of the same version; no version: False, nothing
  // touched.
  static bool CalculateData(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                            std::unique_ptr<TtmrSheetData>& AData_Economic,
                            TtmrBunkerSimulatorData* ASimulatorData,
                            TtmeServiceVersionType AVersion);
};

class TtmBunkerSimulatorService : public QObject {
 public:
  using QObject::QObject;
  // AVersion is the workbook's data version number.
  bool CalculateData(TtmrSheetData* AData, std::unique_ptr<TtmrSheetData>& AData_Full,
                     std::unique_ptr<TtmrSheetData>& AData_Economic,
                     TtmrBunkerSimulatorData* ASimulatorData, int AVersion) const;
};
