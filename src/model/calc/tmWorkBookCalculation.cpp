/*
 * Picks the workbook calculation for a data version and runs it over the sheets. Each version
 * class only supplies its sheet calculation as a function pointer; the shared CalculateWorkBook
 * holds the loop and the closing workbook result.
 */
#include "model/calc/tmWorkBookCalculation.h"

#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmWorkBookResultCalculation.h"
#include "model/tmModelDataType.h"

bool TtmWorkBookCalculation::CalculateData(TtmrWorkBookData* AData,
                                           TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmWorkBookCalculation_V3000::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
      return TtmWorkBookCalculation_V3100::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmWorkBookCalculation_V3151::CalculateData(AData);
    // Has no calculation, so it leaves the switch and returns false with the workbook untouched.
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  return false;
}

bool TtmWorkBookCalculation_V3000::CalculateData(TtmrWorkBookData* AData) {
  return CalculateWorkBook(AData, &TtmSheetCalculation_V3000::CalculateData);
}

bool TtmWorkBookCalculation_V3100::CalculateData(TtmrWorkBookData* AData) {
  return CalculateWorkBook(AData, &TtmSheetCalculation_V3100::CalculateData);
}

bool TtmWorkBookCalculation_V3151::CalculateData(TtmrWorkBookData* AData) {
  return CalculateWorkBook(AData, &TtmSheetCalculation_V3151::CalculateData);
}

bool TtmWorkBookCalculation_V3000::CalculateWorkBook(TtmrWorkBookData* AData,
                                                     TSheetStep ASheetStep) {
  if (AData == nullptr) return false;
  for (TtmrSheetData& sheet : AData->SheetList) {
    // Sheets before the failing one keep their new figures, while later sheets and the workbook
    // result keep the old ones. With an empty list the loop is skipped and the result step still
    // runs.
    if (!ASheetStep(&sheet)) return false;
  }
  return TtmWorkBookResultCalculation_V3000::CalculateData(&AData->ResultData, &AData->SheetList);
}
