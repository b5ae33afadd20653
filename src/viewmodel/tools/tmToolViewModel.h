#pragma once

// The pattern every tool view model follows. A tool view model owns a dummy view
// DB (tools keep no view state), an updater (the update bracket over the tool
// model) and an activator (whose active state is the sheet model's flag for the
// tool). Its two links, the tool model and the sheet view model, are set by the
// per-workbook data module; Activate, Deactivate and Apply first check that both are
// there and fail with a fatal system error naming the missing one.
//
// Read brackets end without commit, so reading never calculates or notifies. Write
// brackets end with commit and calculation whenever they could be opened, so every
// write recalculates the tool model and notifies the observers; a write takes over
// only the cells marked changed.
//
// Every activation, deactivation and apply writes one information line
// ("Activate <word>", "Deactivate <word> [Ok|Cancel]", "Apply <word>") with the
// class name as source.

#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelHandler.h"

#include <QString>

#include <functional>

class TtmDataModel;

// The update bracket of one tool view model over its tool model (read through
// AGetModel, so the link may change after construction).
class TtmToolUpdater : public TtmViewModelUpdater {
 public:
  TtmToolUpdater(TtmViewModel* AViewModel, TtmCustomViewDB* AViewDB,
                 std::function<TtmDataModel*()> AGetModel);

 protected:
  TtmDataModel* GetDataModel() const override { return FGetModel(); }
  TtmViewModel* GetViewModel() const override { return FViewModel; }
  TtmCustomViewDB* GetViewDB() const override { return FViewDB; }

 private:
  TtmViewModel* FViewModel;
  TtmCustomViewDB* FViewDB;
  std::function<TtmDataModel*()> FGetModel;
};

// An activator over a tool's updater; the tools override the hooks they need.
class TtmToolActivator : public TtmViewModelActivator {
 public:
  explicit TtmToolActivator(TtmToolUpdater* AUpdater);

  TtmViewModelUpdater* GetUpdater() const override { return FUpdater; }

 protected:
  TtmToolUpdater* FUpdater;
};

namespace tmToolViewModel {

// The fatal "not attached" record with AText; False.
bool FailNotAttached(const QString& AText);
// Checks the two links in order: the tool model (AToolText), then the sheet view
// model.
bool CheckLinks(bool AHasToolModel, const QString& AToolText, bool AHasSheetViewModel);
void Log(const QString& AText, const QString& ASource);

}  // namespace tmToolViewModel

// The base operations of a tool view model, shared by the tools. TCustom is the
// tool's abstract class; the tool creates its view DB, updater and activator in its
// constructor and hands them to Setup.
template <class TCustom>
class TtmToolViewModel : public TCustom {
 public:
  TtmToolViewModel(QObject* AOwner, const QString& ASource, const QString& AWord)
      : TCustom(AOwner), FSource(ASource), FWord(AWord) {}

  bool GetIsActivated() const override { return FActivator->GetIsActivated(); }

  bool Activate() override {
    Log(QStringLiteral("Activate ") + FWord);
    if (!CheckAttached()) return false;
    return FActivator->Activate(true);
  }

  bool Deactivate(bool AIsSave) override {
    Log(QStringLiteral("Deactivate %1 [%2]")
            .arg(FWord, AIsSave ? QStringLiteral("Ok") : QStringLiteral("Cancel")));
    if (!CheckAttached()) return false;
    return FActivator->Deactivate(AIsSave);
  }

  bool Apply() override {
    Log(QStringLiteral("Apply ") + FWord);
    if (!CheckAttached()) return false;
    bool result = true;
    FUpdater->Apply(result);
    return result;
  }

  void Refresh(bool ACalculate) override {
    bool flag = ACalculate;
    if (ACalculate) {
      if (HasModel()) {
        FUpdater->Calculate(flag);
      } else {
        flag = false;
      }
    }
    this->NotifyObservers(flag);
  }

  bool BeginUpdate() override { return HasModel() && FUpdater->BeginUpdater(); }

  bool EndUpdate(bool AIsCommit) override {
    if (!HasModel()) return false;
    return FUpdater->EndUpdater(AIsCommit, true, true);
  }

 protected:
  void Setup(TtmCustomViewDB* AViewDB, TtmToolUpdater* AUpdater, TtmViewModelActivator* AActivator) {
    FViewDB = AViewDB;
    FUpdater = AUpdater;
    FActivator = AActivator;
  }

  // The links are in place; else the error record says which is missing.
  virtual bool CheckAttached() = 0;

  void Log(const QString& AText) const { tmToolViewModel::Log(AText, FSource); }

  bool HasModel() const { return FUpdater->DataModel() != nullptr; }

  // Runs ARead inside a bracket that ends without commit.
  void ReadBracket(const std::function<void()>& ARead) {
    if (HasModel()) FUpdater->Read(ARead);
  }

  // Runs AWrite inside a bracket that ends with commit and calculation when it could
  // be opened; AWrite answers False to end it without commit instead.
  void WriteBracket(const std::function<bool()>& AWrite) {
    if (!HasModel() || !FUpdater->BeginUpdater()) return;
    bool commit = false;
    try {
      commit = AWrite();
    } catch (...) {
      FUpdater->EndUpdater(true, true, true);
      throw;
    }
    FUpdater->EndUpdater(commit, true, true);
  }

  TtmCustomViewDB* FViewDB = nullptr;
  TtmToolUpdater* FUpdater = nullptr;
  TtmViewModelActivator* FActivator = nullptr;

 private:
  QString FSource;
  QString FWord;
};
