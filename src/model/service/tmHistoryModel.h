#pragma once

// The cargo history of one workbook window: the cargo items recorded at each save and
// how many of them are already in the user's history database.

#include "model/tmDataModel.h"
#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"

class TtmHistoryService;

class TtmHistoryModel : public TtmServiceModel, public ItmHistoryModel {
 public:
  // How many of the newest rows the history database keeps after a save.
  static constexpr int kDefaultLimitCount = 1000;

  explicit TtmHistoryModel(QObject* AOwner = nullptr);

  TtmHistoryService* Service() const { return FService; }
  void SetService(TtmHistoryService* AService) { FService = AService; }

  // Appends a copy of the item to the cargo list.
  bool AddItemData(const TtmrCargoItemData& AData);

  // A copy of the record with both lists empty.
  TtmrHistoryData Data() const override;
  // Copies the record over the model's, keeping the model's lists.
  void SetData(const TtmrHistoryData& AData) override;

  int LimitCount() const { return FData.LimitCount; }
  // A count below 1 is ignored: a save must never empty the history.
  void SetLimitCount(int AValue);

  int ItemListCount() const { return int(FData.CargoItemList.size()); }
  int FirstItemIndex() const { return 0; }
  int LastItemIndex() const { return ItemListCount() - 1; }
  // Copies of the first and last cargo items; cleared records when the list is empty.
  TtmrCargoItemData FirstItemData() const;
  TtmrCargoItemData LastItemData() const;

  // Writes the cargo items recorded since the last save; False without a service.
  bool SaveData(const QString& AFilePath) override;

 private:
  TtmHistoryService* FService = nullptr;
  TtmrHistoryData FData;
};
