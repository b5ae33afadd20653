#pragma once

// The models of one workbook window as its data module composes them: a sheet model
// calculated by the real calculation of its data version, with the ten real tool
// models and their services attached. For tests and benchmarks that drive the sheet
// model as the view models do.

#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/tmDataUtility.h"
#include "model/tmModelInterfaces.h"
#include "model/tmSheetModel.h"
#include "model/tmVersionMap.h"
#include "tmToolSet.h"

namespace tmtest {

// The sheet service as far as the models need it: calculation by data version and the
// built-in sample sheet; the distance operations do nothing and answer False.
class CalculatingSheetService : public ItmSheetService {
 public:
  bool CalculateData(TtmrSheetData& AData, int AVersion) override {
    switch (tmVersionMap::GetServiceVersionType(AVersion)) {
      case TtmeServiceVersionType::tmeSvtVersion_V3000:
        return TtmSheetCalculation_V3000::CalculateData(&AData);
      case TtmeServiceVersionType::tmeSvtVersion_V3100:
        return TtmSheetCalculation_V3100::CalculateData(&AData);
      case TtmeServiceVersionType::tmeSvtVersion_V3151:
        return TtmSheetCalculation_V3151::CalculateData(&AData);
      default:
        return false;
    }
  }
  bool CalculateDistance(TtmrSheetData&, int) override { return false; }
  bool CommunicateDistance(TtmrSheetData&, bool) override { return false; }
  bool FromDistance(TtmrSheetData&, const QString&) override { return false; }
  bool ToDistance(TtmrSheetData&) override { return false; }
  bool TestData(TtmrSheetData& AData) override {
    TtmSheetDataUtility::ClearData(AData);
    TtmTestSheetOriginData::Case1(&AData);
    return true;
  }
};

// The sheet model wired to the calculating service and the full tool set.
struct SheetModelRig {
  SheetModelRig() {
    Sheet.SetService(&Service);
    Tools.AttachTo(Sheet);
  }
  SheetModelRig(const SheetModelRig&) = delete;
  SheetModelRig& operator=(const SheetModelRig&) = delete;

  // Feeds the built-in sample voyage in as the sheet's origin, calculated under
  // AVersion.
  bool ApplySample(int AVersion) {
    TtmrSheetData sample = TtmSheetDataUtility::NewData();
    TtmTestSheetOriginData::Case1(&sample);
    return Sheet.SetApplyData(&sample, AVersion);
  }

  CalculatingSheetService Service;
  ToolSet Tools;
  TtmSheetModel Sheet;
};

}  // namespace tmtest
