/*
 * Wires a view model, its updater and its activator together so that tests can drive them and
 * watch each step. TestViewModel passes activation to the activator and editing brackets to the
 * updater, and these reach the model and the view DB through the overridden getters. The model,
 * view DB and activator append to one shared Log, which makes their relative order testable.
 * Observers are reached through deferred calls, which Turn() delivers.
 */
#pragma once

// A small view model over a real workbook model, with a view DB bound to the
// workbook's view-state text held here, and a log of the steps that tests order.

#include "model/tmWorkBookModel.h"
#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelHandler.h"

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>

namespace tmtest {

// Counts calculations (which may be made to fail or throw) and logs the apply.
class CountingWorkBookModel : public TtmWorkBookModel {
 public:
  explicit CountingWorkBookModel(QStringList* ALog) : FLog(ALog) { CreateData(); }
  bool CalculateData() override {
    ++CalculateCount;
    // The count is raised before the throw, so a calculation that throws is counted as well.
    if (ThrowInCalculate) throw std::runtime_error("calculation failed");
    return CalculateResult;
  }
  bool Apply(bool AIsApply) override {
    FLog->append("model apply");
    return TtmWorkBookModel::Apply(AIsApply);
  }
  int CalculateCount = 0;
  bool CalculateResult = true;
  bool ThrowInCalculate = false;

 private:
  QStringList* FLog;
};

// Reads and writes a string owned by the caller, so a test can inspect the saved text directly.
// Both pointers must outlive this object.
class TextViewDB : public TtmViewDB {
 public:
  TextViewDB(QString* AText, QStringList* ALog) : FText(AText), FLog(ALog) {}

 protected:
  QString GetViewProperty() override { return *FText; }
  void SetViewProperty(const QString& AText) override {
    FLog->append("view db save");
    *FText = AText;
  }

 private:
  QString* FText;
  QStringList* FLog;
};

class TestViewModel;

class TestUpdater : public TtmViewModelUpdater {
 public:
  TestUpdater(TtmViewModel* AViewModel, TtmDataModel* AModel, TtmCustomViewDB* AViewDB)
      : TtmViewModelUpdater(AViewModel), FViewModel(AViewModel), FModel(AModel), FViewDB(AViewDB) {}

 protected:
  TtmDataModel* GetDataModel() const override { return FModel; }
  TtmViewModel* GetViewModel() const override { return FViewModel; }
  TtmCustomViewDB* GetViewDB() const override { return FViewDB; }

 private:
  TtmViewModel* FViewModel;
  TtmDataModel* FModel;
  TtmCustomViewDB* FViewDB;
};

class TestActivator : public TtmViewModelActivator {
 public:
  explicit TestActivator(TtmViewModelUpdater* AUpdater, QStringList* ALog)
      : FUpdater(AUpdater), FLog(ALog) {}
  TtmViewModelUpdater* GetUpdater() const override { return FUpdater; }
  bool CanActivate() override { return AllowActivate; }
  bool GetIsActivated() const override { return FIsActivated; }
  void SetIsActivated(bool Value) override { FIsActivated = Value; }
  bool DoActivate() override {
    FLog->append("do activate");
    // An empty OnActivate means success. A test sets it to work on the model during activation or
    // to return False, after "do activate" is already in the log.
    if (OnActivate) return OnActivate();
    return true;
  }
  bool DoDeactivate(bool AApply) override {
    FLog->append(AApply ? "do deactivate apply" : "do deactivate");
    return true;
  }
  bool AllowActivate = true;
  std::function<bool()> OnActivate;

 private:
  TtmViewModelUpdater* FUpdater;
  QStringList* FLog;
  bool FIsActivated = false;
};

class TestViewModel : public TtmViewModel {
 public:
  TestViewModel()
      : Model(&Log), ViewDB(&ViewProperty, &Log), Updater(this, &Model, &ViewDB),
        Activator(&Updater, &Log) {}

  bool GetIsActivated() const override { return Activator.IsActivated(); }
  bool Activate() override { return Activator.Activate(true); }
  bool Deactivate(bool AIsSave) override { return Activator.Deactivate(AIsSave); }
  bool Apply() override {
    bool result = true;
    Updater.Apply(result);
    return result;
  }
  void Refresh(bool) override {}
  bool BeginUpdate() override { return Updater.BeginUpdater(); }
  bool EndUpdate(bool AIsCommit) override { return Updater.EndUpdater(AIsCommit, true, true); }

  // One editing operation: sets the workbook's data version; with AInner a second
  // editing operation runs nested inside it first.
  bool SetVersion(int AVersion, bool AInner = false) {
    return Updater.Edit([&] {
      // The inner edit comes before the data is read, so the outer write lands last: SetVersion(7,
      // true) first sets 107 and then 7. If the inner edit fails, the outer work returns False and
      // sets nothing.
      if (AInner && !SetVersion(AVersion + 100)) return false;
      TtmrWorkBookData data = Model.Data();
      data.DataVersion = AVersion;
      return Model.SetData(data);
    });
  }

  // Members are built in this order, whatever the constructor's list says. Log and ViewProperty
  // come first because the model, view DB and activator keep pointers to them, and they are
  // destroyed last for the same reason. Updater must likewise precede Activator.
  QStringList Log;
  QString ViewProperty;
  CountingWorkBookModel Model;
  TextViewDB ViewDB;
  TestUpdater Updater;
  TestActivator Activator;
};

struct CountingObserver {
  int Calls = 0;
  void Changed() { ++Calls; }
};

// Handles the events that are pending now and does not wait for later ones. A second call with
// nothing new queued leaves the observer's count as it was.
inline void Turn() { QCoreApplication::processEvents(); }

}  // namespace tmtest
