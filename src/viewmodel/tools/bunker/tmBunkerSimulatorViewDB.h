#pragma once

// The bunker simulator's view DB: a real view DB whose text is the ViewProperty of
// the tool model's base sheet copy. Opening it also loads the shared vessel list's
// entry of the simulated vessel (and its conversion into a vessel section), against
// which the vessel handlers highlight what the user changed for the simulation.

#include "common/types/mvTypesForGEO.h"
#include "model/tmModelDataType.h"
#include "viewmodel/tmViewDB.h"

class TtmBunkersimulatorCustomViewModel;

class TtmBunkerSimulatorViewDB : public TtmViewDB {
 public:
  explicit TtmBunkerSimulatorViewDB(TtmBunkersimulatorCustomViewModel* AViewModel);

  // Looks the vessel up in the sheet view model's vessel list (shared vessels too);
  // loaded when the entry has an ID.
  void LoadVessel(int AVesselID);

  bool IsLoadedVessel() const { return FIsLoadedVessel; }
  const TmvVesselData& LoadedVessel() const { return FLoadedVessel; }
  const TtmrVesselSectionData& LoadedVesselData() const { return FLoadedVesselData; }

 protected:
  void DoOpen() override;
  QString GetViewProperty() override;
  void SetViewProperty(const QString& AText) override;

 private:
  TtmBunkersimulatorCustomViewModel* FViewModel;
  bool FIsLoadedVessel = false;
  TmvVesselData FLoadedVessel;
  TtmrVesselSectionData FLoadedVesselData;
};
