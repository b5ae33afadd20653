#pragma once

// Base of the models of the estimation analysis and the simulators. They are fed the
// whole sheet and keep, beside the sheet's origin, modify and working copies, a record
// of their own (the tool record) as modify and working copies only. A feeding makes
// the modify copies anew: the sheet from the origin and an empty tool record, so every
// feeding empties the tool record. The sheet model stops feeding a tool while its
// window is open, so its record and its edited sheet copy survive sheet edits.
//
// Every change commits with Update(True): outside an update bracket at once, inside
// one at its end. Writes of the tool record commit too, so an edit is never dropped by
// the next operation's fresh working copy.

#include "model/tmDataModel.h"
#include "model/tmDataUtility.h"
#include "model/tmModelInterfaces.h"
#include "model/tmModelDataType.h"

#include <memory>

class TtmSheetToolModel : public TtmRecordDataModel<TtmrSheetData, TtmSheetDataUtility>,
                          public ItmSheetToolModel {
  using TBase = TtmRecordDataModel<TtmrSheetData, TtmSheetDataUtility>;

 public:
  using TEvent = ItmSheetToolModel::TEvent;

  explicit TtmSheetToolModel(QObject* AOwner = nullptr);
  ~TtmSheetToolModel() override;

  // --- Model protocol: feeding, applying and the commit are the base's.

  bool SetModelEvent(const TEvent& AEvent) override { return TBase::SetModelEvent(AEvent); }
  bool SetApplyData(const TtmrSheetData* AData, int AVersion) override {
    return TBase::SetApplyData(AData, AVersion);
  }
  // Called after every change of the modify copies: True when a sheet is given.
  virtual bool SetUpdateData(const TtmrSheetData* AData, int AVersion);
  // Clears the working sheet and tool record and commits; False without them.
  bool ClearData() override;
  // Runs the tool's service on the working copies and commits; False without service.
  bool CalculateData() override;

  // The sheet's copy slots, each followed by the same step on the tool record.
  void NewModifyData() override;
  void DisposeModifyData() override;
  void NewUpdateData() override;
  void DisposeUpdateData() override;

  // The sheet's own fields, without its sections.
  TtmrSheetData Data() const;
  // Replaces the sheet's own fields; the sections and the status block stay. Commits.
  void SetData(const TtmrSheetData& AData);

 protected:
  bool PushModifyData() override;
  void CommitUpdateData() override;

  // The tool record's copies (and those of any further sheet copies of the tool).
  virtual void NewModifyToolData() = 0;
  virtual void DisposeModifyToolData() = 0;
  virtual void NewUpdateToolData() = 0;
  virtual void DisposeUpdateToolData() = 0;
  // The working copies become the modify copies.
  virtual void CommitToolData() = 0;
  // Clears the working tool record; False without it.
  virtual bool ClearToolData() = 0;
  virtual bool HasService() const = 0;
  // Runs the service on the working copies.
  virtual bool CalculateUpdateData() = 0;
};

// A sheet tool with its record type, data utility and service.
template <typename TRecord, typename TUtility, typename TService>
class TtmSheetToolRecordModel : public TtmSheetToolModel {
 public:
  using TtmSheetToolModel::TtmSheetToolModel;

  TService* Service() const { return FService; }
  void SetService(TService* AService) { FService = AService; }

 protected:
  void NewModifyToolData() override {
    FModifyToolData = std::make_unique<TRecord>(TUtility::NewData());
  }
  void DisposeModifyToolData() override { FModifyToolData.reset(); }
  void NewUpdateToolData() override {
    if (FModifyToolData) FUpdateToolData = std::make_unique<TRecord>(*FModifyToolData);
  }
  void DisposeUpdateToolData() override { FUpdateToolData.reset(); }
  void CommitToolData() override {
    if (FUpdateToolData) FModifyToolData = std::move(FUpdateToolData);
  }
  bool ClearToolData() override {
    if (!FUpdateToolData) return false;
    TUtility::ClearData(*FUpdateToolData);
    return true;
  }
  bool HasService() const override { return FService != nullptr; }

  // A copy of the current tool record; a zeroed record when there is none.
  TRecord ReadToolData() const {
    const TRecord* data = FIsUpdating ? FUpdateToolData.get() : FModifyToolData.get();
    return data ? *data : TRecord{};
  }
  // Runs AWrite on the working tool record and commits.
  template <typename TWrite>
  void WriteToolData(const TWrite& AWrite) {
    EditToolData([&](TRecord& ARecord) {
      AWrite(ARecord);
      return true;
    });
  }
  // Runs AEdit on the working tool record and commits when it succeeded.
  template <typename TEdit>
  bool EditToolData(const TEdit& AEdit) {
    return EditData([&](TtmrSheetData&) { return FUpdateToolData && AEdit(*FUpdateToolData); });
  }

  TService* FService = nullptr;
  std::unique_ptr<TRecord> FModifyToolData;
  std::unique_ptr<TRecord> FUpdateToolData;
};
