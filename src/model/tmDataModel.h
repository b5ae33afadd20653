#pragma once

// The model bases. A data model keeps three copies of its record:
// - the origin copy: the data as last applied from outside;
// - the modify copy: the committed current state;
// - the working copy: a scratch copy of the modify copy that every operation changes;
//   it lives for one operation, or for a whole update bracket.
// An operation ends with Update(True), which commits: the working copy becomes the
// modify copy and is handed on to the dependent models. Inside a bracket (BeginUpdate
// ... EndUpdate) every operation works on the one working copy and Update(True)
// commits nothing; EndUpdate(True) commits once, EndUpdate(False) drops the working
// copy. Nested brackets are counted by the caller, not here.

#include <QObject>

#include <functional>
#include <memory>

// Base of every model component; its owner frees it.
class TtmModel : public QObject {
 public:
  explicit TtmModel(QObject* AOwner = nullptr) : QObject(AOwner) {}
};

// Base of the models that hold no data of their own and forward to services.
class TtmServiceModel : public TtmModel {
 public:
  using TtmModel::TtmModel;
};

class TtmDataModel : public TtmModel {
 public:
  explicit TtmDataModel(QObject* AOwner = nullptr);
  ~TtmDataModel() override;

  TtmDataModel(const TtmDataModel&) = delete;
  TtmDataModel& operator=(const TtmDataModel&) = delete;

  // The copy slots, implemented by every concrete model with its record utility.
  // Disposing a copy first disposes the copies made from it; inside a bracket the
  // working copy is neither renewed nor disposed.
  virtual void NewOriginData() = 0;
  virtual void DisposeOriginData() = 0;
  virtual void NewModifyData() = 0;
  virtual void DisposeModifyData() = 0;
  virtual void NewUpdateData() = 0;
  virtual void DisposeUpdateData() = 0;

  virtual bool Apply(bool AIsApply);
  // Counts a commit.
  virtual bool Update(bool AIsUpdate);

  // Opens a bracket and takes its one working copy; a second call changes nothing.
  bool BeginUpdate();
  // Closes the bracket and commits (True) or drops the working copy (False).
  bool EndUpdate(bool AIsUpdate);

  virtual bool ClearData();
  virtual bool CalculateData();

  // Commits since creation; the caller compares it with the count it last applied.
  int UpdateCount() const { return FUpdateCount; }
  bool IsUpdating() const { return FIsUpdating; }
  // Moves whenever the record that readers see may have changed: at every operation
  // that writes the working copy (also inside a bracket, where UpdateCount stands
  // still), every commit and feeding, and at the end of a bracket that drops a
  // written working copy. What is built from the record stays valid while it stands.
  int ChangeCount() const { return FChangeCount; }

 protected:
  void Changed() { ++FChangeCount; }

  bool FIsUpdating = false;

 private:
  int FUpdateCount = 0;
  int FChangeCount = 0;
  int FChangeCountAtBegin = 0;
};

// The protocol of a model over one record type, written once for every data model:
// the copy slots (made and copied through the record's utility class), feeding from
// outside (SetApplyData), the commit (Update), applying back to the owner (Apply),
// clearing, and the two ways an operation changes the working copy (EditData,
// CalculateUpdate). A concrete model adds its operations and two hooks: what a commit
// hands on to the dependent models (PushModifyData) and, where needed, what a sheet
// needs before it is taken or handed back (PrepareData).
template <typename TRecord, typename TUtility>
class TtmRecordDataModel : public TtmDataModel {
 public:
  // The owner's handler: receives the modify copy and whether to take it over.
  using TEvent = std::function<bool(const TRecord* AData, bool AIsApply)>;

  using TtmDataModel::TtmDataModel;

  void NewOriginData() override {
    DisposeOriginData();
    FOriginData = std::make_unique<TRecord>(TUtility::NewData());
  }
  void DisposeOriginData() override {
    DisposeModifyData();
    FOriginData.reset();
  }
  void NewModifyData() override {
    DisposeModifyData();
    if (FOriginData) FModifyData = std::make_unique<TRecord>(TUtility::NewData(*FOriginData));
    Changed();
  }
  void DisposeModifyData() override {
    DisposeUpdateData();
    FModifyData.reset();
    Changed();
  }
  void NewUpdateData() override {
    if (FIsUpdating) return;
    DisposeUpdateData();
    if (FModifyData) FUpdateData = std::make_unique<TRecord>(TUtility::NewData(*FModifyData));
  }
  void DisposeUpdateData() override {
    if (!FIsUpdating) FUpdateData.reset();
  }

  // An empty handler is refused and the stored one kept.
  bool SetModelEvent(const TEvent& AEvent) {
    if (!AEvent) return false;
    FModelEvent = AEvent;
    return true;
  }

  // Feeding: the record becomes the new origin (a copy is taken first, so it may be one
  // of this model's own copies; the origin itself is kept as is); a positive version is
  // taken; the modify copy is made anew from the origin and handed on.
  virtual bool SetApplyData(const TRecord* AData, int AVersion) {
    if (AData && AData != FOriginData.get()) {
      auto origin = std::make_unique<TRecord>(TUtility::NewData(*AData));
      DisposeOriginData();
      FOriginData = std::move(origin);
      PrepareData(*FOriginData);
    }
    if (AVersion > 0 && AVersion != FVersion) FVersion = AVersion;
    NewModifyData();
    return PushModifyData();
  }

  // With the owner's handler the owner decides on the modify copy; without one the
  // model re-bases itself on its modify copy (True) or goes back to its origin (False).
  bool Apply(bool AIsApply) override {
    if (!FOriginData || !FModifyData) return false;
    PrepareData(*FModifyData);
    if (FModelEvent) return FModelEvent(FModifyData.get(), AIsApply);
    return SetApplyData(AIsApply ? FModifyData.get() : FOriginData.get(), 0);
  }

  // The commit: outside a bracket the working copy becomes the modify copy, which is
  // handed on (PushModifyData); the commit counts only when that succeeded. When the
  // hand-on fails the modify copy is replaced all the same.
  bool Update(bool AIsUpdate) override {
    if (!FModifyData || !FUpdateData) return false;
    if (FIsUpdating) return true;
    bool result = true;
    if (AIsUpdate) {
      CommitUpdateData();
      result = PushModifyData();
      if (result) result = TtmDataModel::Update(true);
    }
    DisposeUpdateData();
    return result;
  }

  // The working copy is cleared by the record's utility and committed.
  bool ClearData() override {
    return EditData([](TRecord& AData) {
      TUtility::ClearData(AData);
      return true;
    });
  }

  // The data version the record is calculated under, as the owner last gave it; 0 when
  // none was given.
  int Version() const { return FVersion; }

 protected:
  // Hands the new modify copy on to the dependent models; called after every commit
  // and every feeding.
  virtual bool PushModifyData() = 0;
  // Called on the new origin of a feeding and on the modify copy before it is applied.
  virtual void PrepareData(TRecord& /*AData*/) {}
  // The working copies become the modify copies (the working copy is dropped right
  // after, so it is moved, not copied).
  virtual void CommitUpdateData() { FModifyData = std::move(FUpdateData); }

  // One operation: refreshes the working copy and runs AEdit on it; commits when AEdit
  // succeeded, else leaves the modify copy as it was. False without a working copy.
  template <typename TEdit>
  bool EditData(const TEdit& AEdit) {
    NewUpdateData();
    if (!FUpdateData) return false;
    Changed();
    if (!AEdit(*FUpdateData)) return false;
    return Update(true);
  }
  // A calculation: refreshes the working copy, runs ACalculate on it and commits in
  // either case; True only when both succeeded. False without a working copy.
  template <typename TCalculate>
  bool CalculateUpdate(const TCalculate& ACalculate) {
    NewUpdateData();
    if (!FUpdateData) return false;
    Changed();
    const bool calculated = ACalculate(*FUpdateData);
    const bool committed = Update(true);
    return calculated && committed;
  }

  // The copy that readers see: the working copy inside a bracket, else the modify
  // copy (which the working copy of the next operation would be a copy of).
  const TRecord* ReadData() const { return FIsUpdating ? FUpdateData.get() : FModifyData.get(); }

  std::unique_ptr<TRecord> FOriginData;
  std::unique_ptr<TRecord> FModifyData;
  std::unique_ptr<TRecord> FUpdateData;
  TEvent FModelEvent;
  int FVersion = 0;
};
