#pragma once

// The shared machinery of the view models.
//
// TtmViewModelUpdater: the nested update bracket around one data model. The
// outermost BeginUpdater opens the model's bracket (one working copy); every
// EndUpdater that commits with calculation recalculates the model at its own level
// and notifies the view model's observers; the outermost EndUpdater commits or
// drops the working copy. An inner level ending without commit drops nothing: the
// outer end decides (the inner caller still sees its False). One EndUpdater too
// many keeps the depth at 0 and ends nothing. Callers:
//   editing:  BeginUpdater; work; EndUpdater(work result, True, True)
//   reading:  BeginUpdater; read; EndUpdater(False, True, True)
// with the end in a guard, so that an exception closes the level and travels on
// (Edit and Read below do exactly this).
//
// TtmViewModelActivator: Activate opens the view DB and runs DoActivate inside one
// bracket that always ends with commit (what DoActivate wrote stays even when it
// fails); observers hear of the activation result. Deactivate runs DoDeactivate,
// applies when asked, and always closes the view DB; nobody is notified.
//
// TtmViewModelHandler: the base of every handler, checker, initializer and loader.
// A handler keeps what its constructor receives, opens no bracket, calculates
// nothing and notifies nobody; its view model calls it inside the bracket.

#include <QObject>

#include <functional>

class TtmCustomViewDB;
class TtmDataModel;
class TtmViewModel;

class TtmViewModelUpdater : public QObject {
 public:
  explicit TtmViewModelUpdater(QObject* AOwner = nullptr) : QObject(AOwner) {}

  TtmViewModel* ViewModel() const { return GetViewModel(); }
  TtmDataModel* DataModel() const { return GetDataModel(); }
  TtmCustomViewDB* ViewDB() const { return GetViewDB(); }
  int AppliedUpdateCount() const { return FAppliedUpdateCount; }
  // Nothing was committed since the last apply or activation.
  bool IsApplied() const;
  // The nesting depth; the data model is updating exactly while it is above 0.
  int StartUpdateCount() const { return FStartUpdateCount; }

  bool BeginUpdater();
  bool EndUpdater(bool AIsCommit, bool AIsNeedCalculationWhenCommit, bool AResult);
  void Calculate(bool& AResult);
  void SaveAppliedUpdateCount();
  // Saves the view DB, then applies the data model and remembers its count; AResult
  // is combined with the outcome.
  virtual void Apply(bool& AResult);

  // An editing operation: the work runs inside one level and is committed (with
  // calculation when asked) only when it succeeded. False when the bracket could not
  // be opened.
  bool Edit(const std::function<bool()>& AWork, bool AIsNeedCalculation = true);
  // A reading operation: nothing is committed, calculated or notified.
  void Read(const std::function<void()>& ARead);

 protected:
  virtual TtmDataModel* GetDataModel() const = 0;
  virtual TtmViewModel* GetViewModel() const = 0;
  virtual TtmCustomViewDB* GetViewDB() const = 0;

 private:
  int FStartUpdateCount = 0;
  int FAppliedUpdateCount = 0;
};

class TtmViewModelActivator : public QObject {
 public:
  explicit TtmViewModelActivator(QObject* AOwner = nullptr) : QObject(AOwner) {}

  bool IsActivated() const { return GetIsActivated(); }

  virtual TtmViewModelUpdater* GetUpdater() const = 0;
  virtual bool CanActivate() { return true; }
  virtual bool GetIsActivated() const = 0;
  virtual void SetIsActivated(bool Value) = 0;
  virtual bool DoActivate() { return true; }
  virtual bool DoDeactivate(bool AApply) {
    (void)AApply;
    return true;
  }

  // An active view model is first deactivated without apply. False, with nobody
  // notified, when CanActivate refuses; a failed activation leaves it inactive.
  bool Activate(bool AIsNeedCalculation);
  // True at once when not active.
  bool Deactivate(bool AApply);
};

class TtmViewModelHandler : public QObject {
 public:
  explicit TtmViewModelHandler(QObject* AOwner = nullptr) : QObject(AOwner) {}
};
