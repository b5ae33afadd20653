#pragma once

// The calculation of a whole workbook: every sheet by the sheet calculation of the
// workbook's data version, then the workbook result.

#include "model/tmVersionMap.h"

struct TtmrSheetData;
struct TtmrWorkBookData;

class TtmWorkBookCalculation {
 public:
  // The workbook calculation of the version; False for tmeSvtDefaultVersion.
  static bool CalculateData(TtmrWorkBookData* AData, TtmeServiceVersionType AVersion);
};

class TtmWorkBookCalculation_V3000 {
 public:
  // Every sheet in list order, stopping at the first that fails; when all succeed,
  // the workbook result. False without a workbook.
  static bool CalculateData(TtmrWorkBookData* AData);

 protected:
  using TSheetStep = bool (*)(TtmrSheetData*);
  static bool CalculateWorkBook(TtmrWorkBookData* AData, TSheetStep ASheetStep);
};

class TtmWorkBookCalculation_V3100 : public TtmWorkBookCalculation_V3000 {
 public:
  static bool CalculateData(TtmrWorkBookData* AData);
};

class TtmWorkBookCalculation_V3151 : public TtmWorkBookCalculation_V3100 {
 public:
  static bool CalculateData(TtmrWorkBookData* AData);
};
