/*
 * Turns a sheet's inputs into its figures by a fixed chain of steps that work on the sheet in
 * place, later steps reading what earlier ones wrote. The CalculateData of each version class only
 * picks three step functions and hands them as pointers to the shared CalculateSheet. That method
 * runs the section calculations and three helpers defined here, for bunker expense, result plus
 * and summary. Nothing is rolled back on failure, so the first sections may then hold new figures
 * beside old ones. CalculateDistance is not part of the chain and is called on its own.
 */
#include "model/calc/tmSheetCalculation.h"

#include "model/calc/tmBunkerPriceSectionCalculation.h"
#include "model/calc/tmCargoSectionCalculation.h"
#include "model/calc/tmLoadableQuantityCalculation.h"
#include "model/calc/tmOperationExpenseSectionCalculation.h"
#include "model/calc/tmPortSectionCalculation.h"
#include "model/calc/tmResultSectionCalculation.h"
#include "model/tmModelDataType.h"

namespace {

// The placeholder name of a new port line, which does not make a sheet count as used.
const QString kPortNamePlaceholder = QStringLiteral("Input port name here");

}  // namespace

bool TtmSheetCalculation_V3000::CalculateData(TtmrSheetData* AData) {
  return CalculateSheet(AData, &TtmPortSectionCalculation_V3000::CalculateData,
                        &TtmBunkerPriceSectionCalculation_V3000::CalculateData,
                        &TtmOperationExpenseSectionCalculation_V3000::CalculateData);
}

bool TtmSheetCalculation_V3100::CalculateData(TtmrSheetData* AData) {
  return CalculateSheet(AData, &TtmPortSectionCalculation_V3100::CalculateData,
                        &TtmBunkerPriceSectionCalculation_V3100::CalculateData,
                        &TtmOperationExpenseSectionCalculation_V3100::CalculateData);
}

// Differs from V3100 in the port step alone; a change to the V3100 bunker-price or
// operation-expense step therefore reaches this version too.
bool TtmSheetCalculation_V3151::CalculateData(TtmrSheetData* AData) {
  return CalculateSheet(AData, &TtmPortSectionCalculation_V3151::CalculateData,
                        &TtmBunkerPriceSectionCalculation_V3100::CalculateData,
                        &TtmOperationExpenseSectionCalculation_V3100::CalculateData);
}

// Hands over only the port and navigation sections, so bunker expense, result and summary keep
// their old figures until CalculateData runs.
bool TtmSheetCalculation_V3000::CalculateDistance(TtmrSheetData* AData,
                                                  const TtmECAPolygonList* AECAList,
                                                  const TtmRouteGeometry* AGeometry) {
  if (AData == nullptr) return false;
  return TtmPortSectionCalculation_V3000::CalculateDistance(
      &AData->PortSectionData, &AData->NavigationData, AECAList, AGeometry);
}

bool TtmSheetCalculation_V3000::CalculateSheet(TtmrSheetData* AData, TPortStep APortStep,
                                               TBunkerPriceStep ABunkerPriceStep,
                                               TOperationExpenseStep AOperationExpenseStep) {
  if (AData == nullptr) return false;
  TtmrSheetData& sheet = *AData;
  // The order carries the data: the operation expense reads the cargo, port and bunker expense
  // sections, the result reads the operation expense, and the summary takes its quantity from the
  // loadable quantity. A step moved up would work on figures of the previous run.
  return TtmVesselSectionCalculation_V3000::CalculateData(&sheet.VesselSectionData) &&
         TtmCargoSectionCalculation_V3000::CalculateData(&sheet.CargoSectionData,
                                                         &sheet.VesselSectionData) &&
         APortStep(&sheet.PortSectionData, &sheet.VesselSectionData,
                   &sheet.BunkerPriceSectionData) &&
         CalculateBunkerExpense(&sheet, ABunkerPriceStep) &&
         AOperationExpenseStep(&sheet.OperationExpenseSectionData, &sheet.CargoSectionData,
                               &sheet.BunkerExpenseSectionData, &sheet.PortSectionData) &&
         TtmResultSectionCalculation_V3000::CalculateData(
             &sheet.ResultSectionData, &sheet.CargoSectionData,
             &sheet.OperationExpenseSectionData, &sheet.PortSectionData) &&
         CalculateResultPlus(sheet) &&
         TtmLoadableQuantityCalculation_V3000::CalculateData(&sheet.LoadableQuantityData) &&
         CalculateSummary(sheet);
}

bool TtmSheetCalculation_V3000::CalculateBunkerExpense(TtmrSheetData* AData,
                                                       TBunkerPriceStep ABunkerPriceStep) {
  if (AData == nullptr) return false;
  // Both costings run on copies: the sheet's own bunker-price section is not changed.
  TtmrBunkerPriceSectionData average = AData->BunkerPriceSectionData;
  average.PriceType = TtmePriceType::tmePtAverage;
  TtmrBunkerPriceSectionData fifo = AData->BunkerPriceSectionData;
  fifo.PriceType = TtmePriceType::tmePtFIFO;
  // FIFO is passed before average, and both have the same type, so swapped arguments would still
  // compile. The copies are dropped on return; only the bunker expense section keeps the outcome.
  return ABunkerPriceStep(&average, &AData->PortSectionData) &&
         ABunkerPriceStep(&fifo, &AData->PortSectionData) &&
         TtmBunkerExpenseSectionCalculation_V3000::CalculateData(
             &AData->BunkerExpenseSectionData, &AData->PortSectionData, &fifo, &average);
}

bool TtmSheetCalculation_V3000::CalculateResultPlus(TtmrSheetData& AData) {
  TtmrWorkBookResultData result = TtmResultPlusCalculation_V3000::NewSheetResultData(
      &AData.CargoSectionData, &AData.PortSectionData, &AData.OperationExpenseSectionData,
      &AData.ResultSectionData);
  // The sheet's stored Plus replaces the one in the new record, so the calculation starts from the
  // sheet's values. It is copied back only on success; a failure leaves ResultPlusData as it was.
  result.Plus = AData.ResultPlusData;
  if (!TtmResultPlusCalculation_V3000::CalculateData(&result)) return false;
  AData.ResultPlusData = result.Plus;
  return true;
}

bool TtmSheetCalculation_V3000::CalculateSummary(TtmrSheetData& AData) {
  AData.MV.clear();
  AData.Department.clear();
  AData.Name.clear();

  const TtmrLoadableQuantityData& loadable = AData.LoadableQuantityData;
  AData.Quantity = TtmrUnit{};
  // Other quantity types keep the default unit record set above. The grain or bale quantity brings
  // its own unit; the tonnage is a bare number, taken from the discharging side, and gets its unit
  // here.
  if (loadable.QuantityType == TtmeQuantityType::tmeQtGrainBale) {
    AData.Quantity = loadable.GrainBale.Quantity;
  } else if (loadable.QuantityType == TtmeQuantityType::tmeQtMT) {
    AData.Quantity = TtmrUnit{loadable.MT.Discharging.Quantity, kSheetUnitMT};
  }

  // A sheet counts as used when it names a vessel, a cargo or a port call.
  bool isUse = !AData.VesselSectionData.MV.isEmpty();
  for (const TtmrCargoItemData& item : AData.CargoSectionData.List) {
    if (isUse) break;
    isUse = !item.Account.isEmpty() || !item.Name.isEmpty();
  }
  // Empty names and the placeholder in any letter case are passed over, so new port lines alone
  // leave the sheet unused.
  for (const TtmrPortItemData& item : AData.PortSectionData.List) {
    if (isUse) break;
    isUse = !item.Port.Name.isEmpty() &&
            item.Port.Name.compare(kPortNamePlaceholder, Qt::CaseInsensitive) != 0;
  }
  AData.IsUse = isUse;

  AData.MV = AData.VesselSectionData.MV;
  AData.Department = AData.PropertyData.Department;
  AData.Name = AData.PropertyData.Author;
  return true;
}
