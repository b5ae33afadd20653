#pragma once

// The view model of the interactive calculator, which solves one of freight,
// quantity, hire and profit from the other three: four rows of four figures, moved
// into the view set by position. It checks no links before Activate, Deactivate and
// Apply. Every activation asks the model to start again from the sheet (IsReset),
// as does the Reset button through SetIsReset.

#include "viewmodel/tools/tmToolViewModel.h"

class TtmInteractiveCalculatorViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmInteractiveCalculatorUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmInteractiveCalculatorActivator : public TtmToolActivator {
 public:
  TtmInteractiveCalculatorActivator(TtmInteractiveCalculatorUpdater* AUpdater,
                                    TtmInteractiveCalculatorCustomViewModel* AViewModel);

  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  TtmInteractiveCalculatorCustomViewModel* FViewModel;
};

class TtmInteractiveCalculatorViewModel
    : public TtmToolViewModel<TtmInteractiveCalculatorCustomViewModel> {
 public:
  explicit TtmInteractiveCalculatorViewModel(QObject* AOwner = nullptr);

  TtmInteractionSimulatorModel* GetInteractiveCalculatorModel() const override { return FModel; }
  void GetDataSet(TtmrInteractiveCalculatorViewSet& AValue) override;
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetInteractiveCalculatorModel(TtmInteractionSimulatorModel* AValue) override {
    FModel = AValue;
  }
  void SetDataSet(const TtmrInteractiveCalculatorViewSet& AValue) override;
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  void SetIsReset(bool AIsReset) override;

 protected:
  // No attachment check: without its links the calculator just does nothing (no
  // error record), where the others report a fatal error.
  bool CheckAttached() override { return FModel && FSheetViewModel; }

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmInteractionSimulatorModel* FModel = nullptr;
};
