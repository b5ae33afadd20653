#pragma once

// The view model of the bunker simulator: the active sheet's voyage sailed at full
// and at economic speed side by side. The tool model keeps the base copy of the
// sheet, which the user edits, and one calculated copy per speed, which the window
// shows; every section is read and written through its handler (one per speed where
// the section depends on it) inside an update bracket of the tool model. Writes
// commit with calculation, so both copies follow every edit.
//
// Activation needs enough ports with distances. The first activation on a sheet
// switches on all four fuels, sets average costing and takes the sheet's bunker unit
// prices as the start prices; later activations keep the user's simulator data.
// The fuels shown are kept in the registry ("BunkerSimulatorFilter").

#include "viewmodel/tools/tmToolViewModel.h"

#include <array>

class TtmBunkerSimulatorViewDB;
class TtmBunkerSimulatorVesselInfoHandler;
class TtmBunkerSimulatorVesselSpeedCustomHandler;
class TtmBunkerSimulatorVesselFoConsCustomHandler;
class TtmBunkerSimulatorVesselDoConsCustomHandler;
class TtmBunkerSimulatorBunkerSupplyCustomHandler;
class TtmBunkerSimulatorBunkerPriceCustomHandler;
class TtmBunkerSimulatorTotalHandler;

class TtmBunkerSimulatorUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmBunkerSimulatorActivator : public TtmToolActivator {
 public:
  TtmBunkerSimulatorActivator(TtmBunkerSimulatorUpdater* AUpdater,
                              TtmBunkerSimulatorViewDB* AViewDB,
                              TtmBunkersimulatorCustomViewModel* AViewModel);

  // Enough ports for a distance request, and their distances.
  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  TtmBunkersimulatorCustomViewModel* FViewModel;
  TtmBunkerSimulatorViewDB* FViewDB;
};

// The registry value of the fuel filter: four words "True"/"False" for FO, DO, LSFO
// and LSDO.
namespace tmBunkerSimulatorFilter {
inline constexpr const char* kValueName = "BunkerSimulatorFilter";
inline constexpr const char* kDefault = "True, True, True, True";
// A fuel is hidden only where its word reads exactly "False" (blanks ignored).
TtmeBunkerSimulatorBunkerViewTypes Parse(const QString& AText);
QString Format(const TtmeBunkerSimulatorBunkerViewTypes& ATypes);
}  // namespace tmBunkerSimulatorFilter

class TtmBunkerSimulatorViewModel : public TtmToolViewModel<TtmBunkersimulatorCustomViewModel> {
 public:
  explicit TtmBunkerSimulatorViewModel(QObject* AOwner = nullptr);

  bool Deactivate(bool AIsSave) override;
  // Reloads the vessel list's entry first, so the highlights follow the list.
  void Refresh(bool ACalculate) override;

  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  TtmBunkerSimulatorModel* GetBunkerSimulatorModel() const override {
    return FBunkerSimulatorModel;
  }
  void SetBunkerSimulatorModel(TtmBunkerSimulatorModel* AValue) override {
    FBunkerSimulatorModel = AValue;
  }

  void GetBunkerPriceSet(TtmeSpeedType ASpeedType,
                         TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) override;
  void GetBunkerSupplyItem(TtmeSpeedType ASpeedType, int ARow,
                           TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) override;
  int GetBunkerSupplyItemCount(TtmeSpeedType ASpeedType) override;
  void GetBunkerSupplyTotalSet(TtmeSpeedType ASpeedType,
                               TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AValue) override;
  void GetTotalSet(TtmrBunkerSimulatorTotalViewItemSet& AValue) override;
  void GetVesselDoConsSet(TtmeSpeedType ASpeedType, TtmrVesselDoConsViewSet& AValue) override;
  void GetVesselFoConsSet(TtmeSpeedType ASpeedType, TtmrVesselFoConsViewSet& AValue) override;
  void GetVesselInfoSet(TtmrVesselInfoViewSet& AValue) override;
  TtmViewData GetVesselSpeedMode() override;
  void GetVesselSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& AValue) override;
  void SetBunkerPriceSet(TtmeSpeedType ASpeedType,
                         const TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) override;
  void SetBunkerSupplyItem(TtmeSpeedType ASpeedType, int ARow,
                           const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) override;
  void SetTotalSet(const TtmrBunkerSimulatorTotalViewItemSet& AValue) override;
  void SetVesselDoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselDoConsViewSet& AValue) override;
  void SetVesselFoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselFoConsViewSet& AValue) override;
  void SetVesselInfoSet(const TtmrVesselInfoViewSet& AValue) override;
  void SetVesselSpeedMode(const TtmViewData& AValue) override;
  void SetVesselSpeedSet(TtmeSpeedType ASpeedType, const TtmrVesselSpeedViewSet& AValue) override;
  TtmeBunkerSimulatorBunkerViewTypes GetFilterTypes() override;
  void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& AValue) override;
  bool ImportBunkerUnitPrice() override;

  TtmBunkerSimulatorViewDB* ViewDB() const { return FBunkerSimulatorViewDB; }

 protected:
  bool CheckAttached() override;

 private:
  // The entry of a speed-specific handler family; raises "SpeedType is not set!" for
  // the default speed.
  static std::size_t SpeedIndex(TtmeSpeedType ASpeedType);
  // Logs "<AName>: <text>" (or with brackets) and runs AWrite in a write bracket.
  void Write(const QString& ALogLine, const std::function<void()>& AWrite);

  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmBunkerSimulatorModel* FBunkerSimulatorModel = nullptr;
  TtmBunkerSimulatorViewDB* FBunkerSimulatorViewDB;
  // The activator and the updater are the base's FActivator and FUpdater.
  TtmBunkerSimulatorVesselInfoHandler* FVesselInfoHandler;
  // Indexed by speed type; the default speed's entry stays empty.
  std::array<TtmBunkerSimulatorVesselSpeedCustomHandler*, 3> FVesselSpeedHandler{};
  std::array<TtmBunkerSimulatorVesselFoConsCustomHandler*, 3> FVesselFoConsHandler{};
  std::array<TtmBunkerSimulatorVesselDoConsCustomHandler*, 3> FVesselDoConsHandler{};
  std::array<TtmBunkerSimulatorBunkerSupplyCustomHandler*, 3> FBunkerSupplyHandler{};
  std::array<TtmBunkerSimulatorBunkerPriceCustomHandler*, 3> FBunkerPriceHandler{};
  TtmBunkerSimulatorTotalHandler* FTotalHandler;
};
