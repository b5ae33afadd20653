#pragma once

// How much cargo the vessel can lift: by volume (grain or bale capacity over the
// stowage factor) and by weight (deadweight less deductions, limited by the draft
// allowed at the loading and at the discharging port). All data versions.

struct TtmrLoadableQuantityData;

class TtmLoadableQuantityCalculation_V3000 {
 public:
  // Volume method, then weight method. False without the record.
  static bool CalculateData(TtmrLoadableQuantityData* AData);

 protected:
  static bool CalculateGrainBale(TtmrLoadableQuantityData& AData);
  static bool CalculateMT(TtmrLoadableQuantityData& AData);
};
