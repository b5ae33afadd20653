#include "model/tmStorage.h"

#include <iterator>
#include <utility>

TtmStorage::~TtmStorage() { Clear(); }

void TtmStorage::Push(TtmrSheetData ASnapshot) { FList.push_back(std::move(ASnapshot)); }

std::optional<TtmrSheetData> TtmStorage::Pop() {
  if (FList.empty()) return std::nullopt;
  std::optional<TtmrSheetData> top(std::move(FList.back()));
  FList.pop_back();
  return top;
}

bool TtmStorage::RemoveBottom() {
  if (!FList.empty()) FList.pop_front();
  return true;
}

std::optional<TtmrSheetData> TtmStorage::PopBottom() {
  if (FList.empty()) return std::nullopt;
  std::optional<TtmrSheetData> bottom(std::move(FList.front()));
  FList.pop_front();
  return bottom;
}

void TtmStorage::PushBottom(TtmrSheetData ASnapshot) { FList.push_front(std::move(ASnapshot)); }

std::deque<TtmrSheetData> TtmStorage::TakeAll() { return std::exchange(FList, {}); }

void TtmStorage::PutBack(std::deque<TtmrSheetData> ASnapshots) {
  ASnapshots.insert(ASnapshots.end(), std::make_move_iterator(FList.begin()), std::make_move_iterator(FList.end()));
  FList = std::move(ASnapshots);
}

void TtmStorage::Clear() {
  // From the top down.
  while (!FList.empty()) FList.pop_back();
}

TtmStorage* TtmStorageDictionary::GetStorage(const QString& AKey) {
  if (AKey.isEmpty()) return nullptr;
  auto& slot = FStorages[AKey];
  if (!slot) slot = std::make_unique<TtmStorage>();
  return slot.get();
}

const TtmStorage* TtmStorageDictionary::FindStorage(const QString& AKey) const {
  if (AKey.isEmpty()) return nullptr;
  const auto it = FStorages.find(AKey);
  return it == FStorages.end() ? nullptr : it->second.get();
}

bool TtmStorageDictionary::ClearStorage() {
  for (auto& entry : FStorages) entry.second->Clear();
  return true;
}

bool TtmStorageDictionary::RemoveStorage(const QString& AKey) {
  return FStorages.erase(AKey) > 0;
}
