#pragma once

// The estimation analysis: how the result of a sheet reacts when the freight, the
// daily hire or the cargo quantity moves. Each of the three tables is a list of rows;
// the middle row holds the sheet's figure (or the break-even figure, at which the
// voyage just breaks even) and row i holds that figure + (i - middle) x the table's
// interval. The sheet is only read: V3000 works in closed form on the sheet's totals,
// V3100 recalculates a private copy of the sheet for every freight and quantity row.

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QObject>

#include <functional>
#include <vector>

class TtmAnalysisItemDataUtility {
 public:
  static TtmrAnalysisItemData NewData() { return {}; }
  static TtmrAnalysisItemData NewData(const TtmrAnalysisItemData& AData) { return AData; }
  static void DisposeData(TtmrAnalysisItemData& AData) { AData = {}; }
};

class TtmAnalysisDataUtility {
 public:
  // Zeroed type, intervals and flags and three lists of that many zeroed rows.
  static TtmrAnalysisData NewData(int AItemCount = 0);
  static TtmrAnalysisData NewData(const TtmrAnalysisData& AData) { return AData; }
  static std::vector<TtmrAnalysisItemData> NewItemList(int AItemCount);
  static std::vector<TtmrAnalysisItemData> NewItemList(
      const std::vector<TtmrAnalysisItemData>& AItemList) {
    return AItemList;
  }
  static void DisposeItemList(std::vector<TtmrAnalysisItemData>& AItemList) { AItemList = {}; }
  static void DisposeData(TtmrAnalysisData& AData) { AData = {}; }
  static void ClearData(TtmrAnalysisData& AData) { AData = NewData(0); }
};

class TtmAnalysisCalculation_V3000 {
 public:
  // Fills every row of the three tables in the order freight, hire, quantity; the
  // first failing table stops the chain. Without a sheet the rows are computed from
  // zeros and the result is False; without an analysis record nothing happens.
  static bool CalculateData(const TtmrSheetData* AData, TtmrAnalysisData* AAnalysisData);

 protected:
  // Fills one row for the value of its table; AIsMiddle for the row with the base.
  using TRowStep = std::function<bool(double AValue, bool AIsMiddle, TtmrAnalysisItemData&)>;

  // The middle row gets ABase, the rows below it step down and the rows above step up
  // by AInterval; each row is zeroed first. A walk stops at its first failing row.
  static bool CalculateItemList(std::vector<TtmrAnalysisItemData>& AItemList, double ABase,
                                double AInterval, const TRowStep& ARowStep);

  static bool CalculateFreight(const TtmrSheetData& AData, TtmrAnalysisData& AAnalysisData);
  static bool CalculateHire(const TtmrSheetData& AData, TtmrAnalysisData& AAnalysisData);
  static bool CalculateQuantity(const TtmrSheetData& AData, TtmrAnalysisData& AAnalysisData);
  // Expense, CBase, hire block and profit of a freight or quantity row whose Freight,
  // Quantity and Revenue are set.
  static bool CalculateRowResult(const TtmrSheetData& AData, TtmrAnalysisItemData& ARow);
};

class TtmAnalysisCalculation_V3100 : public TtmAnalysisCalculation_V3000 {
 public:
  // The freight and quantity tables recalculate a copy of the sheet per row; the hire
  // table is the V3000 one.
  static bool CalculateData(const TtmrSheetData* AData, TtmrAnalysisData* AAnalysisData);

 protected:
  static bool CalculateFreight(const TtmrSheetData& AData, TtmrAnalysisData& AAnalysisData);
  static bool CalculateQuantity(const TtmrSheetData& AData, TtmrAnalysisData& AAnalysisData);
  // A copy of the sheet with the cargo changed by AChange, recalculated; the row takes
  // its figures. The copy is dropped in every case.
  static bool CalculateCopyRow(const TtmrSheetData& AData,
                               const std::function<void(TtmrSheetData&)>& AChange,
                               TtmrAnalysisItemData& ARow);
};

class TtmAnalysisCalculation {
 public:
  // V3000 runs the V3000 class, V3100 and V3151 the V3100 class; no version: False.
  static bool CalculateData(const TtmrSheetData* AData, TtmrAnalysisData* AAnalysisData,
                            TtmeServiceVersionType AVersion);
};

// The analysis service of the service data module.
class TtmAnalysisService : public QObject {
 public:
  using QObject::QObject;
  // AVersion is the workbook's data version number.
  bool CalculateData(const TtmrSheetData* AData, TtmrAnalysisData* AAnalysisData,
                     int AVersion) const;
};
