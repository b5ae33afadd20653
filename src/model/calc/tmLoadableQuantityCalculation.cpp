#include "model/calc/tmLoadableQuantityCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmModelDataType.h"

#include <algorithm>

using tmSystemUtility::SafeDivide;

bool TtmLoadableQuantityCalculation_V3000::CalculateData(TtmrLoadableQuantityData* AData) {
  if (AData == nullptr) return false;
  return CalculateGrainBale(*AData) && CalculateMT(*AData);
}

bool TtmLoadableQuantityCalculation_V3000::CalculateGrainBale(TtmrLoadableQuantityData& AData) {
  auto& grainBale = AData.GrainBale;
  double capacity = 0;
  if (grainBale.GrainBaleType == TtmeQuantityType::tmeQtGrain) {
    capacity = grainBale.Grain.Value;
  } else if (grainBale.GrainBaleType == TtmeQuantityType::tmeQtBale) {
    capacity = grainBale.Bale.Value;
  }
  // Only the value: the unit code stays as the user chose it.
  grainBale.Quantity.Value = SafeDivide(capacity, grainBale.Stowage.Value);
  return true;
}

bool TtmLoadableQuantityCalculation_V3000::CalculateMT(TtmrLoadableQuantityData& AData) {
  auto& mt = AData.MT;
  mt.Loss = mt.Bunker + mt.Ballast + mt.Water + mt.SAGHOG + mt.Constant + mt.Other;
  mt.Quantity = std::max(0.0, mt.DWT - mt.Loss);

  // A port draft shallower than the summer draft costs its depth times the tonnage
  // per metre; a deeper one costs nothing.
  mt.Loading.Loss = std::max(0.0, (mt.Draft.Value - mt.Loading.Draft.Value) * mt.Loading.TPU.Value);
  mt.Loading.Quantity = std::min(mt.DWT, std::max(0.0, mt.Quantity - mt.Loading.Loss));

  // At the discharging port the fuel and water burnt on passage have lightened the
  // ship.
  mt.Consuming.Quantity = (mt.Consuming.Bunker + mt.Consuming.Water) * mt.Consuming.Day;
  mt.Discharging.Loss =
      std::max(0.0, (mt.Draft.Value - mt.Discharging.Draft.Value) * mt.Discharging.TPU.Value);
  mt.Discharging.Quantity = std::min(
      mt.DWT, std::max(0.0, mt.Quantity + mt.Consuming.Quantity - mt.Discharging.Loss));
  return true;
}
