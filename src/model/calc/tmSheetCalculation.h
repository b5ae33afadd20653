#pragma once

#include <cstdint>

// The whole calculation of one sheet, in every data version in this order: vessel,
// cargo, port rotation, bunker costing (average and FIFO on two copies of the
// bunker-price section, which stays as it is) with the bunker expense, operation
// expense, result, result plus, loadable quantity, summary. The chain stops at the
// first step that fails; the figures of the steps not run keep their values.

struct TtmrBunkerExpenseSectionData;
struct TtmrBunkerPriceSectionData;
struct TtmrCargoSectionData;
struct TtmrOperationExpenseSectionData;
struct TtmrPortSectionData;
struct TtmrSheetData;
struct TtmrVesselSectionData;
// Unit code of metric tonnes, the unit of calculated cargo quantities.
inline constexpr std::uint16_t kSheetUnitMT = 66;

class TtmECAPolygonList;
class TtmRouteGeometry;

class TtmSheetCalculation_V3000 {
 public:
  // False without a sheet or when a step fails.
  static bool CalculateData(TtmrSheetData* AData);

  // Recalculates the leg distances of the port rotation from its route object (the
  // same in every data version). False without a sheet.
  static bool CalculateDistance(TtmrSheetData* AData, const TtmECAPolygonList* AECAList,
                                const TtmRouteGeometry* AGeometry);

 protected:
  // The steps that differ by version.
  using TPortStep = bool (*)(TtmrPortSectionData*, const TtmrVesselSectionData*,
                             const TtmrBunkerPriceSectionData*);
  using TBunkerPriceStep = bool (*)(TtmrBunkerPriceSectionData*, const TtmrPortSectionData*);
  using TOperationExpenseStep = bool (*)(TtmrOperationExpenseSectionData*,
                                         const TtmrCargoSectionData*,
                                         const TtmrBunkerExpenseSectionData*,
                                         const TtmrPortSectionData*);

  static bool CalculateSheet(TtmrSheetData* AData, TPortStep APortStep,
                             TBunkerPriceStep ABunkerPriceStep,
                             TOperationExpenseStep AOperationExpenseStep);
  static bool CalculateBunkerExpense(TtmrSheetData* AData, TBunkerPriceStep ABunkerPriceStep);
  static bool CalculateResultPlus(TtmrSheetData& AData);
  static bool CalculateSummary(TtmrSheetData& AData);
};

class TtmSheetCalculation_V3100 : public TtmSheetCalculation_V3000 {
 public:
  static bool CalculateData(TtmrSheetData* AData);
};

class TtmSheetCalculation_V3151 : public TtmSheetCalculation_V3100 {
 public:
  static bool CalculateData(TtmrSheetData* AData);
};
