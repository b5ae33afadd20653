#pragma once

// The cargo history: the record utility and the service that writes the history rows
// through the database service.

#include "model/tmModelDataType.h"

class TtmDBService;

class TtmHistoryDataUtility {
 public:
  // A cleared record whose cargo list holds that many new cargo items and whose history
  // list is empty.
  static TtmrHistoryData NewData(int AItemCount);
  static void DisposeData(TtmrHistoryData& AData) { AData = TtmrHistoryData{}; }
  static std::vector<TtmrCargoItemData> NewHistoryList(
      const std::vector<TtmrCargoItemData>* ASource);
  static void DisposeHistoryList(std::vector<TtmrCargoItemData>& AList) { AList = {}; }
};

class TtmHistoryService {
 public:
  TtmDBService* DB() const { return FDB; }
  void SetDB(TtmDBService* ADB) { FDB = ADB; }

  // Writes the cargo items not yet written to the history database at the path;
  // False without a database service.
  bool SaveData(const QString& AFilePath, TtmrHistoryData& AData);

 private:
  TtmDBService* FDB = nullptr;
};
