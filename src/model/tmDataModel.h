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

 protected:
  bool FIsUpdating = false;

 private:
  int FUpdateCount = 0;
};

// The copy slots and the commit of a model over one record type, made and copied
// through the record's utility class.
template <typename TRecord, typename TUtility>
class TtmRecordDataModel : public TtmDataModel {
 public:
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
  }
  void DisposeModifyData() override {
    DisposeUpdateData();
    FModifyData.reset();
  }
  void NewUpdateData() override {
    if (FIsUpdating) return;
    DisposeUpdateData();
    if (FModifyData) FUpdateData = std::make_unique<TRecord>(TUtility::NewData(*FModifyData));
  }
  void DisposeUpdateData() override {
    if (!FIsUpdating) FUpdateData.reset();
  }

  // The commit: outside a bracket the working copy becomes the modify copy, which is
  // handed on (PushModifyData); the commit counts only when that succeeded. When the
  // hand-on fails the modify copy is replaced all the same.
  bool Update(bool AIsUpdate) override {
    if (!FModifyData || !FUpdateData) return false;
    if (FIsUpdating) return true;
    bool result = true;
    if (AIsUpdate) {
      // The working copy is dropped right after, so it can become the modify copy.
      FModifyData = std::move(FUpdateData);
      result = PushModifyData();
      if (result) result = TtmDataModel::Update(true);
    }
    DisposeUpdateData();
    return result;
  }

 protected:
  // Hands the new modify copy on to the dependent models.
  virtual bool PushModifyData() = 0;

  // The copy that readers see: the working copy inside a bracket, else the modify
  // copy (which the working copy of the next operation would be a copy of).
  const TRecord* ReadData() const { return FIsUpdating ? FUpdateData.get() : FModifyData.get(); }

  std::unique_ptr<TRecord> FOriginData;
  std::unique_ptr<TRecord> FModifyData;
  std::unique_ptr<TRecord> FUpdateData;
};
