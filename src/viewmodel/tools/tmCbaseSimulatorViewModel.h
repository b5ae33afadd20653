#pragma once

// The view model of the "Freight Average Per Daily C/Base" calculator: the user
// gives a C/Base (hire per day) and reads the freight average that yields it. Every
// activation starts from the sheet's current C/Base.

#include "viewmodel/tools/tmToolViewModel.h"

class TtmCbaseSimulatorViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmCbaseSimulatorUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmCbaseSimulatorActivator : public TtmToolActivator {
 public:
  TtmCbaseSimulatorActivator(TtmCbaseSimulatorUpdater* AUpdater,
                             TtmCbaseSimulatorCustomViewModel* AViewModel);

  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  TtmCbaseSimulatorCustomViewModel* FViewModel;
};

class TtmCbaseSimulatorViewModel : public TtmToolViewModel<TtmCbaseSimulatorCustomViewModel> {
 public:
  explicit TtmCbaseSimulatorViewModel(QObject* AOwner = nullptr);

  void GetCbaseSet(TtmrFreightAveragePerDailyCBaseViewSet& AValue) override;
  TtmCBaseSimulatorModel* GetCbaseSimulatorModel() const override { return FModel; }
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetCbaseSet(const TtmrFreightAveragePerDailyCBaseViewSet& AValue) override;
  void SetCbaseSimulatorModel(TtmCBaseSimulatorModel* AValue) override { FModel = AValue; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmCBaseSimulatorModel* FModel = nullptr;
};
