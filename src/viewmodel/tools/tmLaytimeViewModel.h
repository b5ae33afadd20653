#pragma once

// The view model of the laytime calculator of the sheet's active port line. The tool
// model holds a copy of that port item; this view model shows its laytime block,
// takes the changed cells back (durations in the chosen interval unit), refuses
// working holidays above the stay holidays ("Whole holidays are few than working
// holidays."; nothing written, the observers still redraw), has the tool model
// recalculate and switches on the apply flags of the figures the recalculation
// changed. The first activation on a port fills the default terms (DHD, "SHEX EIU",
// days, manual holidays); OK marks the port item as holding laytime data exactly
// when an actual rate is set.

#include "viewmodel/tools/tmToolViewModel.h"

#include <cstdint>

class TtmLaytimeViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmLaytimeUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmLaytimeActivator : public TtmToolActivator {
 public:
  TtmLaytimeActivator(TtmLaytimeUpdater* AUpdater, TtmLaytimeCustomViewModel* AViewModel);

  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;
  bool DoDeactivate(bool AApply) override;

 private:
  int ActivePortIndex() const;

  TtmLaytimeCustomViewModel* FViewModel;
};

class TtmLaytimeViewModel : public TtmToolViewModel<TtmLaytimeCustomViewModel> {
 public:
  explicit TtmLaytimeViewModel(QObject* AOwner = nullptr);

  // Also decides whether the port is tied to a cargo line.
  bool Activate() override;

  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  TtmLayTimeModel* GetLaytimeModel() const override { return FModel; }
  void SetLaytimeModel(TtmLayTimeModel* AValue) override { FModel = AValue; }
  void GetLaytimeSet(TtmrLaytimeViewSet& AValue) override;
  void SetLaytimeSet(const TtmrLaytimeViewSet& AValue) override;

  bool IsCargoSynchronized() const { return FIsCargoSynchronized; }

 protected:
  bool CheckAttached() override;

 private:
  // Whether the active port is tied to a cargo line; sets FQuantityType.
  bool CheckCargo();

  TtmLayTimeModel* FModel = nullptr;
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  bool FIsCargoSynchronized = false;
  std::uint16_t FQuantityType = 0;
};
