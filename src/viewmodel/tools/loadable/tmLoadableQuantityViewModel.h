#pragma once

// The view model of the loadable-quantity calculator of the active sheet. The tool
// model holds the sheet's loadable-quantity record; this view model shows it as the
// calculator's view set (volumes, lengths and immersion in the units the user
// chose), takes the changed cells back in metric units, keeps the cells shown twice
// in step (the loading-port draft, the grain and bale volume unit) and has the tool
// model recalculate.
//
// The first activation on a sheet (the quantity type still the default) copies the
// sheet's vessel, looked up in the shared vessel list, into the record and fills the
// default kinds and units; later activations keep the user's data. On request the
// vessel is copied again (VesselSyncToLoadableQuantity), without touching the kinds.
//
// Which groups of cells are editable follows the quantity type: grain/bale, or the
// weight group, whose two draft groups open only once a total loss is given.

#include "viewmodel/tools/tmToolViewModel.h"

#include <cstdint>

struct TtmrLoadableQuantityData;
struct TtmrLoadableQuantityViewSet;
struct TtmrUnit;

class TtmLoadableQuantityViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmLoadableQuantityUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmLoadableQuantityActivator : public TtmToolActivator {
 public:
  TtmLoadableQuantityActivator(TtmLoadableQuantityUpdater* AUpdater,
                               TtmLoadableQuantityCustomViewModel* AViewModel);

  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  // Copies the vessel on the first use only, then fills every default still missing.
  bool DoActivate() override;

  // The vessel step shared with the vessel copy on request: the sheet's vessel, its
  // DWT and draft taken from the sheet, converted into AData. With AIsDefaultTPC an
  // entry without immersion unit counts as "TPC".
  static bool CopyVessel(TtmLoadableQuantityCustomViewModel* AViewModel,
                         TtmrLoadableQuantityData& AData, bool AIsDefaultTPC);

 private:
  TtmLoadableQuantityCustomViewModel* FViewModel;
};

class TtmLoadableQuantityViewModelHandler : public TtmViewModelHandler {
 public:
  explicit TtmLoadableQuantityViewModelHandler(TtmLoadableQuantityCustomViewModel* AViewModel)
      : TtmViewModelHandler(AViewModel), FLoadableQuantityViewModel(AViewModel) {}

 protected:
  TtmLoadableQuantityCustomViewModel* FLoadableQuantityViewModel;
};

// Decides which groups of cells are editable for a record.
class TtmLoadableQuantityControlsBuilder : public TtmLoadableQuantityViewModelHandler {
 public:
  using TtmLoadableQuantityViewModelHandler::TtmLoadableQuantityViewModelHandler;

  void Build(const TtmrLoadableQuantityData& AData);

  TtmViewControls FGrainBaleControls;
  TtmViewControls FMTControls;
  TtmViewControls FLoadingPortDraftControls;
  TtmViewControls FDischaringPortDraftControls;
};

// Conversions between one measure cell pair (unit text, value) and the record.
class TtmLoadableQuantityUtils : public TtmLoadableQuantityViewModelHandler {
 public:
  using TtmLoadableQuantityViewModelHandler::TtmLoadableQuantityViewModelHandler;

  static void GetViewSet(TtmrLoadableQuantityViewSet& ViewSet, double Value,
                         TtmViewControls Controls);
  static void GetViewSetFromCBM(TtmrLoadableQuantityViewSet& ViewSet, const TtmrUnit& AModelData,
                                TtmViewControls Controls);
  static void GetViewSetFromMeter(TtmrLoadableQuantityViewSet& ViewSet,
                                  const TtmrUnit& AModelData, TtmViewControls Controls);
  static void GetViewSetFromTPM(TtmrLoadableQuantityViewSet& ViewSet, const TtmrUnit& AModelData,
                                TtmViewControls Controls);
  static bool IsChangedViewSet(const TtmrLoadableQuantityViewSet& AViewSet);
  static void SetQuantityType(const TtmrViewSet& AViewSet, TtmeQuantityType& AModelData);
  static void SetViewSet(const TtmrLoadableQuantityViewSet& AViewSet, double& AModelValueData);
  static void SetViewSetToCBM(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet);
  static void SetViewSetToMeter(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet);
  static void SetViewSetToTPM(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet);
};

class TtmLoadableQuantityViewModel
    : public TtmToolViewModel<TtmLoadableQuantityCustomViewModel> {
 public:
  explicit TtmLoadableQuantityViewModel(QObject* AOwner = nullptr);

  void SetLoadableQuantityModel(TtmLoadableQuantityModel* AValue) override {
    FLoadableModel = AValue;
  }
  TtmLoadableQuantityModel* GetLoadableQuantityModel() const override { return FLoadableModel; }
  void GetLoadableQuantitySet(TtmrLoadableQuantityViewItemSet& AValue) override;
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  void SetLoadableQuantitySet(const TtmrLoadableQuantityViewItemSet& AValue) override;
  void VesselSyncToLoadableQuantity() override;

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmLoadableQuantityModel* FLoadableModel = nullptr;
  TtmLoadableQuantityViewDB* FLoadableViewDB;
  TtmLoadableQuantityUpdater* FLoadableUpdater;
  TtmLoadableQuantityActivator* FLoadableActivator;
  TtmLoadableQuantityUtils* FLoadableUtils;
  TtmLoadableQuantityControlsBuilder* FLoadableControlsBuilder;
};
