#pragma once

// The estimation analyzer's model: a working copy of the sheet and the analysis record
// (intervals, break-even choices and the three tables), calculated through the
// analysis service. Nothing flows back to the sheet when it is applied.

#include "model/tools/tmAnalysisCalculation.h"
#include "model/tools/tmSheetToolModel.h"

using TtmAnalysisModelEvent = ItmSheetToolModel::TEvent;

class TtmAnalysisModel
    : public TtmSheetToolRecordModel<TtmrAnalysisData, TtmAnalysisDataUtility, TtmAnalysisService> {
 public:
  using TtmSheetToolRecordModel::TtmSheetToolRecordModel;

  // The analysis record without its tables.
  TtmrAnalysisData AnalysisData() const;
  // Takes AnalysisType, Interval and BreakEven (the tables stay) and commits.
  void SetAnalysisData(const TtmrAnalysisData& AData);

  // Appends a zeroed row to the table of the type (the default type stands for the
  // record's own AnalysisType) and commits; False for no table.
  bool AddAnalysisItemData(TtmeAnalysisType AAnalysisType);
  // A copy of the row; a zeroed row outside the table.
  TtmrAnalysisItemData GetAnalysisItemData(int AIndex, TtmeAnalysisType AAnalysisType) const;
  // Rows of the table; -1 when the type names no table.
  int GetAnalysisItemListCount(TtmeAnalysisType AAnalysisType) const;

 protected:
  bool CalculateUpdateData() override;

 private:
  // The table of the type, resolving the default type; none for no table.
  template <typename TData>
  static auto ItemList(TData& AData, TtmeAnalysisType AAnalysisType) -> decltype(&AData.FreightList);
  // The current tool record; none before the first feeding.
  const TtmrAnalysisData* ReadAnalysisData() const {
    return FIsUpdating ? FUpdateToolData.get() : FModifyToolData.get();
  }
};
