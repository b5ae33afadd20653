#pragma once

// The view model of the freight simulator: the sheet's current daily and total
// profit, the expected profit the user sets (daily or total) and the rate type, and
// one row per cargo with its freight, fixed mark and revenue. It works on the
// simulator model's copy of the sheet; only a deactivation with apply hands the
// cargoes back to the sheet.
//
// Activation needs at least two ports, fetched distances, cargo ports that match
// the port rotation and one cargo that is not hidden (a cargo is hidden when its
// loading or discharging port is not a loading or discharging call of the rotation).
// The first use on a sheet sets the rate type to "Distance Rate", daily mode off and
// the expected total profit to the sheet's total profit.

#include "viewmodel/tools/tmToolViewModel.h"

struct TtmrCargoItemData;

class TtmFreightSimulatorViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

// Tells which cargoes the simulator cannot place on the port rotation.
class TtmFreightSimulatorItemChecker : public TtmViewModelHandler {
 public:
  explicit TtmFreightSimulatorItemChecker(TtmFreightSimulatorCustomViewModel* AViewModel);

  // Hidden: a port name is empty, or the sheet's rotation has no loading call with the
  // cargo's loading port (UID and name) or no discharging call with its discharging
  // port.
  bool IsHiddenItem(const TtmrCargoItemData& ACargoItem) const;

 private:
  TtmFreightSimulatorCustomViewModel* FViewModel;
};

class TtmFreightSimulatorUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmFreightSimulatorActivator : public TtmToolActivator {
 public:
  TtmFreightSimulatorActivator(TtmFreightSimulatorUpdater* AUpdater,
                               TtmFreightSimulatorCustomViewModel* AViewModel,
                               TtmFreightSimulatorItemChecker* AItemChecker);

  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  // Whether the cargo ports can be matched one to one with the port rotation.
  bool IsSynchronizable() const;

  TtmFreightSimulatorCustomViewModel* FViewModel;
  TtmFreightSimulatorItemChecker* FItemChecker;
};

class TtmFreightSimulatorViewModel : public TtmToolViewModel<TtmFreightSimulatorCustomViewModel> {
 public:
  explicit TtmFreightSimulatorViewModel(QObject* AOwner = nullptr);

  int GetFreightItemCount() override;
  void GetFreightSet(TtmrFreightSimulatorViewSet& AValue) override;
  void GetFreightItem(int AIndex, TtmrFreightSimulatorViewItem& AItem) override;
  void SetFreightSet(const TtmrFreightSimulatorViewSet& AValue) override;
  void SetFreightItem(int AIndex, const TtmrFreightSimulatorViewItem& AItem) override;
  TtmFreightSimulatorModel* GetFreightSimulatorModel() const override { return FModel; }
  void SetFreightSimulatorModel(TtmFreightSimulatorModel* AValue) override { FModel = AValue; }
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }

  TtmFreightSimulatorItemChecker* ItemChecker() const { return FItemChecker; }

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmFreightSimulatorModel* FModel = nullptr;
  TtmFreightSimulatorItemChecker* FItemChecker;
};
