/*
 * Gives access to the analysis record held by the tool model and starts its calculation. Reads of
 * rows and counts go through ReadAnalysisData, edits through the base class's write and edit
 * calls, and ItemList picks the table in both cases.
 */
#include "model/tools/tmAnalysisModel.h"

// One template serves const and mutable records: the decltype return makes the pointer const
// whenever the record is.
template <typename TData>
auto TtmAnalysisModel::ItemList(TData& AData, TtmeAnalysisType AAnalysisType)
    -> decltype(&AData.FreightList) {
  // Resolved only once, so a record whose own type is also the default ends in nullptr.
  if (AAnalysisType == TtmeAnalysisType::tmeAtDefaultAnalysis) AAnalysisType = AData.AnalysisType;
  switch (AAnalysisType) {
    case TtmeAnalysisType::tmeAtFreight:
      return &AData.FreightList;
    case TtmeAnalysisType::tmeAtHire:
      return &AData.HireList;
    case TtmeAnalysisType::tmeAtQuantity:
      return &AData.QuantityList;
    case TtmeAnalysisType::tmeAtDefaultAnalysis:
      break;
  }
  return nullptr;
}

TtmrAnalysisData TtmAnalysisModel::AnalysisData() const {
  TtmrAnalysisData data = ReadToolData();
  data.FreightList.clear();
  data.HireList.clear();
  data.QuantityList.clear();
  return data;
}

void TtmAnalysisModel::SetAnalysisData(const TtmrAnalysisData& AData) {
  WriteToolData([&](TtmrAnalysisData& AStored) {
    // Copied field by field because a record obtained from AnalysisData() has empty tables, and
    // assigning it whole would erase the stored rows.
    AStored.AnalysisType = AData.AnalysisType;
    AStored.Interval = AData.Interval;
    AStored.BreakEven = AData.BreakEven;
  });
}

bool TtmAnalysisModel::AddAnalysisItemData(TtmeAnalysisType AAnalysisType) {
  return EditToolData([&](TtmrAnalysisData& AData) {
    std::vector<TtmrAnalysisItemData>* list = ItemList(AData, AAnalysisType);
    if (!list) return false;
    list->push_back(TtmAnalysisItemDataUtility::NewData());
    return true;
  });
}

TtmrAnalysisItemData TtmAnalysisModel::GetAnalysisItemData(int AIndex,
                                                           TtmeAnalysisType AAnalysisType) const {
  const TtmrAnalysisData* data = ReadAnalysisData();
  if (!data) return {};
  const auto* list = ItemList(*data, AAnalysisType);
  if (!list || AIndex < 0 || std::size_t(AIndex) >= list->size()) return {};
  return (*list)[std::size_t(AIndex)];
}

int TtmAnalysisModel::GetAnalysisItemListCount(TtmeAnalysisType AAnalysisType) const {
  const TtmrAnalysisData* data = ReadAnalysisData();
  // -1 also marks a record that does not exist yet, while 0 means an existing but empty table.
  if (!data) return -1;
  const auto* list = ItemList(*data, AAnalysisType);
  return list ? int(list->size()) : -1;
}

bool TtmAnalysisModel::CalculateUpdateData() {
  return FService->CalculateData(FUpdateData.get(), FUpdateToolData.get(), FVersion);
}
