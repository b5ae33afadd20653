/*
 * Builds history records and copies cargo lists by value, and passes a save on with a pointer to
 * the caller's own record, so its written count can be updated in place.
 */
#include "model/service/tmHistoryService.h"

#include "model/service/tmDBService.h"
#include "model/tmDataUtility.h"

TtmrHistoryData TtmHistoryDataUtility::NewData(int AItemCount) {
  TtmrHistoryData data;
  data.CargoItemList = TtmCargoSectionDataUtility::NewItemList(AItemCount);
  return data;
}

std::vector<TtmrCargoItemData> TtmHistoryDataUtility::NewHistoryList(
    const std::vector<TtmrCargoItemData>* ASource) {
  return ASource != nullptr ? *ASource : std::vector<TtmrCargoItemData>{};
}

bool TtmHistoryService::SaveData(const QString& AFilePath, TtmrHistoryData& AData) {
  return FDB != nullptr && FDB->SaveHistory(AFilePath, &AData);
}
