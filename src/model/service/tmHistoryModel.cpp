/*
 * Keeps one history record in memory, grows its cargo list item by item, and hands that same
 * record to the service on a save, so the written count the save updates stays with the model.
 */
#include "model/service/tmHistoryModel.h"

#include "model/service/tmHistoryService.h"

namespace {

// An empty list gives a last index of -1, which the lower bound check turns into a cleared record.
TtmrCargoItemData ItemAt(const std::vector<TtmrCargoItemData>& AList, int AIndex) {
  if (AIndex < 0 || AIndex >= int(AList.size())) return TtmrCargoItemData{};
  return AList[std::size_t(AIndex)];
}

}  // namespace

TtmHistoryModel::TtmHistoryModel(QObject* AOwner) : TtmServiceModel(AOwner) {
  FData.LimitCount = kDefaultLimitCount;
}

bool TtmHistoryModel::AddItemData(const TtmrCargoItemData& AData) {
  FData.CargoItemList.push_back(AData);
  return true;
}

TtmrHistoryData TtmHistoryModel::Data() const {
  TtmrHistoryData data;
  data.Version = FData.Version;
  data.LimitCount = FData.LimitCount;
  data.DBCount = FData.DBCount;
  data.History = FData.History;
  return data;
}

void TtmHistoryModel::SetData(const TtmrHistoryData& AData) {
  FData.Version = AData.Version;
  FData.DBCount = AData.DBCount;
  FData.History = AData.History;
  // Goes through the setter so that a record with a limit of 0 or less leaves the model's present
  // limit standing.
  SetLimitCount(AData.LimitCount);
}

void TtmHistoryModel::SetLimitCount(int AValue) {
  if (AValue > 0) FData.LimitCount = AValue;
}

TtmrCargoItemData TtmHistoryModel::FirstItemData() const {
  return ItemAt(FData.CargoItemList, FirstItemIndex());
}

TtmrCargoItemData TtmHistoryModel::LastItemData() const {
  return ItemAt(FData.CargoItemList, LastItemIndex());
}

bool TtmHistoryModel::SaveData(const QString& AFilePath) {
  return FService != nullptr && FService->SaveData(AFilePath, FData);
}
