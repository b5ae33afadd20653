#pragma once

// The result table over a workbook: sums of quantities, days, port calls, expenses,
// hire and results over the sheets in use, with net hire, time-charter equivalent and
// the result-plus figures. All data versions.

#include <vector>

struct TtmrSheetData;
struct TtmrWorkBookResultData;

class TtmWorkBookResultCalculation_V3000 {
 public:
  // Clears the record and adds every sheet in use. False without the record; a missing
  // sheet list counts as empty.
  static bool CalculateData(TtmrWorkBookResultData* AData,
                            const std::vector<TtmrSheetData>* ASheetList);

 protected:
  static bool AddSheet(TtmrWorkBookResultData& AData, const TtmrSheetData& ASheet);
};
