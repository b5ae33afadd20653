#pragma once

// The view model of the liner-term calculator for the cargo selected in the sheet
// view model: a lump sum or loading and discharging rates, with the liner-term
// amounts the tool model calculates. Only the lump-sum flag, the lump sum and the two
// rates can be written; everything else in the set is read-only.
//
// Besides the two links, the selected cargo must exist: otherwise Activate,
// Deactivate and Apply fail with "CargoItem is not selected." before anything runs.

#include "viewmodel/tools/tmToolViewModel.h"

class TtmLinerTermViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmLinerTermUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

// Active while the sheet model has the liner term open on the selected cargo.
class TtmLinerTermActivator : public TtmToolActivator {
 public:
  TtmLinerTermActivator(TtmLinerTermUpdater* AUpdater, TtmLinerTermCustomViewModel* AViewModel);

  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;

 private:
  int ActiveCargoIndex() const;

  TtmLinerTermCustomViewModel* FViewModel;
};

class TtmLinerTermViewModel : public TtmToolViewModel<TtmLinerTermCustomViewModel> {
 public:
  explicit TtmLinerTermViewModel(QObject* AOwner = nullptr);

  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  TtmLinerTermModel* GetLinerTermModel() const override { return FLinerTermModel; }
  void SetLinerTermModel(TtmLinerTermModel* AValue) override { FLinerTermModel = AValue; }
  void GetLinerTermSet(TtmrLinerTermViewSet& AValue) override;
  void SetLinerTermSet(const TtmrLinerTermViewSet& AValue) override;

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmLinerTermModel* FLinerTermModel = nullptr;
};
