#pragma once

// Undo and redo storage of the sheet model: a stack of whole-sheet snapshots per
// sheet, kept in a dictionary under the sheet's UID.

#include "model/tmModelDataType.h"

#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <optional>

// A stack of sheet snapshots; the top is the newest. The stack owns its snapshots.
class TtmStorage {
 public:
  TtmStorage() = default;
  ~TtmStorage();
  TtmStorage(const TtmStorage&) = delete;
  TtmStorage& operator=(const TtmStorage&) = delete;

  // Puts the snapshot on top.
  void Push(TtmrSheetData ASnapshot);
  // Removes the top snapshot and hands it over; nothing when empty.
  std::optional<TtmrSheetData> Pop();
  std::optional<TtmrSheetData> Extract() { return Pop(); }
  // Removes the oldest snapshot when there is one; always True.
  bool RemoveBottom();
  // Removes the oldest snapshot and hands it over; nothing when empty.
  std::optional<TtmrSheetData> PopBottom();
  // Puts the snapshot below every other.
  void PushBottom(TtmrSheetData ASnapshot);
  // Removes every snapshot.
  void Clear();
  // Hands every snapshot over, oldest first, and leaves the stack empty.
  std::deque<TtmrSheetData> TakeAll();
  // Puts the snapshots (oldest first) below those the stack holds.
  void PutBack(std::deque<TtmrSheetData> ASnapshots);

  int Count() const { return int(FList.size()); }
  // The top snapshot, left in place; nullptr when empty.
  const TtmrSheetData* Top() const { return FList.empty() ? nullptr : &FList.back(); }

 private:
  std::deque<TtmrSheetData> FList;  // oldest first
};

// Stacks by text key (a sheet UID). The dictionary owns its stacks: removing a key,
// or destroying the dictionary, frees the stack with its snapshots.
class TtmStorageDictionary {
 public:
  TtmStorageDictionary() = default;
  TtmStorageDictionary(const TtmStorageDictionary&) = delete;
  TtmStorageDictionary& operator=(const TtmStorageDictionary&) = delete;

  // Nothing for an empty key; else the key's stack, made and registered empty when the
  // key is new.
  TtmStorage* GetStorage(const QString& AKey);
  // The key's stack when it is registered; never registers one.
  const TtmStorage* FindStorage(const QString& AKey) const;
  // Empties every stack; the stacks stay registered. True.
  bool ClearStorage();
  // Frees the key's stack with its snapshots; False when the key is not registered.
  bool RemoveStorage(const QString& AKey);

  int Count() const { return int(FStorages.size()); }

 private:
  std::map<QString, std::unique_ptr<TtmStorage>> FStorages;
};
