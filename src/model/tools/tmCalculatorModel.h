#pragma once

// The models of the small calculators that open on one part of a sheet: loadable
// quantity, liner term, laytime, port charge and other expenses. The sheet model
// feeds each the part it works on (SetApplyData) unless its window is open; the tool's
// view model reads and writes Data, has it calculated through the tool's service and
// finally applies or discards it (Apply), which hands the committed record to the
// sheet model's handler.
//
// Like every data model a tool keeps an origin copy (what the sheet last gave), a
// modify copy (the tool's committed state) and a working copy for one operation or an
// update bracket; every change commits with Update(True).

#include "model/tmDataModel.h"
#include "model/tmDataUtility.h"
#include "model/tmModelInterfaces.h"
#include "model/tools/tmCalculatorService.h"

#include <memory>

template <typename TRecord, typename TUtility, typename TService>
class TtmCalculatorModel : public TtmRecordDataModel<TRecord, TUtility>,
                           public ItmToolModel<TRecord> {
  using TBase = TtmRecordDataModel<TRecord, TUtility>;

 public:
  using TEvent = typename ItmToolModel<TRecord>::TEvent;

  explicit TtmCalculatorModel(QObject* AOwner = nullptr) : TBase(AOwner) {}

  // The sheet model's side of the protocol; the bodies are the base's (feeding,
  // applying, clearing and the commit).
  bool SetModelEvent(const TEvent& AEvent) override { return TBase::SetModelEvent(AEvent); }
  bool SetApplyData(const TRecord* AData, int AVersion) override {
    return TBase::SetApplyData(AData, AVersion);
  }

  // Called after every change of the modify copy: True when there is a record.
  virtual bool SetUpdateData(const TRecord* AData, int /*AVersion*/) { return AData != nullptr; }

  // Calculates the working copy by the model's data version and commits it.
  bool CalculateData() override {
    if (!FService) return false;
    return this->CalculateUpdate(
        [this](TRecord& AData) { return FService->CalculateData(&AData, this->FVersion); });
  }

  // A copy of the current record; an empty record when there is none.
  TRecord Data() const {
    const TRecord* data = this->ReadData();
    return data ? ReadRecord(*data) : TRecord{};
  }
  // Copies the record over the working copy, keeping its status block, and commits.
  void SetData(const TRecord& AData) {
    this->EditData([&](TRecord& AStored) {
      WriteRecord(AStored, AData);
      return true;
    });
  }

  TService* Service() const { return FService; }
  void SetService(TService* AService) { FService = AService; }

 protected:
  bool PushModifyData() override { return SetUpdateData(this->FModifyData.get(), this->FVersion); }

  virtual TRecord ReadRecord(const TRecord& AStored) const { return AStored; }
  virtual void WriteRecord(TRecord& AStored, const TRecord& AData) const {
    TtmrStatus status = std::move(AStored.Status);
    AStored = AData;
    AStored.Status = std::move(status);
  }

 private:
  TService* FService = nullptr;
};

using TtmLoadableQuantityModelEvent = ItmLoadableQuantityModel::TEvent;
using TtmLinerTermModelEvent = ItmLinerTermModel::TEvent;
using TtmLayTimeModelEvent = ItmPortItemToolModel::TEvent;
using TtmPortChargeModelEvent = ItmPortItemToolModel::TEvent;
using TtmOtherExpenseModelEvent = ItmOtherExpenseModel::TEvent;

class TtmLoadableQuantityModel
    : public TtmCalculatorModel<TtmrLoadableQuantityData, TtmLoadableQuantityDataUtility,
                                TtmLoadableQuantityService> {
 public:
  using TtmCalculatorModel::TtmCalculatorModel;
};

class TtmLinerTermModel
    : public TtmCalculatorModel<TtmrCargoItemData, TtmCargoItemDataUtility, TtmLinerTermService> {
 public:
  using TtmCalculatorModel::TtmCalculatorModel;
};

// The port item handed in and out carries its own copy of the charge items, which the
// laytime tool leaves alone.
class TtmLayTimeModel
    : public TtmCalculatorModel<TtmrPortItemData, TtmPortItemDataUtility, TtmLayTimeService> {
 public:
  using TtmCalculatorModel::TtmCalculatorModel;
};

// A calculator that edits a list of name-and-cost items kept in the working record.
// Data hands out the record without the list and a write keeps the model's list; the
// items are read and changed one by one. Indexes count from 0.
template <typename TRecord, typename TUtility, typename TService>
class TtmItemListModel : public TtmCalculatorModel<TRecord, TUtility, TService> {
 public:
  using TtmCalculatorModel<TRecord, TUtility, TService>::TtmCalculatorModel;

  // Appends an empty item.
  bool AddItemData() {
    return EditList([](std::vector<TtmrItemData>& AList) {
      AList.push_back(TtmItemDataUtility::NewData());
      return true;
    });
  }
  // Inserts an empty item before the item at the index (0 <= index < count).
  bool InsertItemData(int AIndex) {
    return EditList([AIndex](std::vector<TtmrItemData>& AList) {
      if (!IsInList(AIndex, AList)) return false;
      AList.insert(AList.begin() + AIndex, TtmItemDataUtility::NewData());
      return true;
    });
  }
  bool DeleteItemData(int AIndex) {
    return EditList([AIndex](std::vector<TtmrItemData>& AList) {
      if (!IsInList(AIndex, AList)) return false;
      AList.erase(AList.begin() + AIndex);
      return true;
    });
  }

  int ItemListCount() const {
    const TRecord* data = this->ReadData();
    return data ? int(List(*data).size()) : 0;
  }
  // 0 whenever there is a list, also an empty one; -1 without.
  int FirstItemIndex() const { return this->ReadData() ? 0 : -1; }
  int LastItemIndex() const { return this->ReadData() ? ItemListCount() - 1 : -1; }

  // A copy of the item; an empty record outside the list.
  TtmrItemData GetItemData(int AIndex) const {
    const TRecord* data = this->ReadData();
    if (!data || !IsInList(AIndex, List(*data))) return {};
    return List(*data)[std::size_t(AIndex)];
  }
  // Copies the item over the stored one keeping its status block; nothing outside the
  // list.
  void SetItemData(int AIndex, const TtmrItemData& AData) {
    EditList([&](std::vector<TtmrItemData>& AList) {
      if (!IsInList(AIndex, AList)) return false;
      TtmrItemData& stored = AList[std::size_t(AIndex)];
      TtmrStatus status = std::move(stored.Status);
      stored = AData;
      stored.Status = std::move(status);
      return true;
    });
  }
  TtmrItemData FirstItemData() const { return GetItemData(FirstItemIndex()); }
  TtmrItemData LastItemData() const { return GetItemData(LastItemIndex()); }
  void SetFirstItemData(const TtmrItemData& AData) { SetItemData(FirstItemIndex(), AData); }
  void SetLastItemData(const TtmrItemData& AData) { SetItemData(LastItemIndex(), AData); }

 protected:
  virtual std::vector<TtmrItemData>& List(TRecord& AData) const = 0;
  virtual const std::vector<TtmrItemData>& List(const TRecord& AData) const = 0;

  static bool IsInList(int AIndex, const std::vector<TtmrItemData>& AList) {
    return AIndex >= 0 && std::size_t(AIndex) < AList.size();
  }

  // Runs AEdit on the working copy's list and commits when it succeeded.
  template <typename TEdit>
  bool EditList(const TEdit& AEdit) {
    return this->EditData([&](TRecord& AData) { return AEdit(List(AData)); });
  }

  TRecord ReadRecord(const TRecord& AStored) const override {
    TRecord copy = AStored;
    List(copy).clear();
    return copy;
  }
  void WriteRecord(TRecord& AStored, const TRecord& AData) const override {
    TtmrStatus status = std::move(AStored.Status);
    std::vector<TtmrItemData> list = std::move(List(AStored));
    AStored = AData;
    AStored.Status = std::move(status);
    List(AStored) = std::move(list);
  }
};

// The charge items of one port call (the port item's PortChargeData.List).
class TtmPortChargeModel
    : public TtmItemListModel<TtmrPortItemData, TtmPortItemDataUtility, TtmPortChargeService> {
 public:
  using TtmItemListModel::TtmItemListModel;

 protected:
  std::vector<TtmrItemData>& List(TtmrPortItemData& AData) const override {
    return AData.PortChargeData.List;
  }
  const std::vector<TtmrItemData>& List(const TtmrPortItemData& AData) const override {
    return AData.PortChargeData.List;
  }
};

// The sheet's other expenses.
class TtmOtherExpenseModel : public TtmItemListModel<TtmrOtherExpenseData,
                                                     TtmOtherExpenseDataUtility,
                                                     TtmOtherExpenseService> {
 public:
  using TtmItemListModel::TtmItemListModel;

  // Moves an item; both indexes inside the list.
  bool MoveItemData(int ACurrentIndex, int ANewIndex);
  // The item becomes an empty one that keeps its identity.
  bool ClearItemData(int AIndex);

 protected:
  std::vector<TtmrItemData>& List(TtmrOtherExpenseData& AData) const override {
    return AData.List;
  }
  const std::vector<TtmrItemData>& List(const TtmrOtherExpenseData& AData) const override {
    return AData.List;
  }
};
