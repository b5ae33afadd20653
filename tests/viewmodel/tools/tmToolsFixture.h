#pragma once

// The loadable-quantity and bunker simulator view models over the tool view-model
// fixture, linked as the per-workbook data module links them, with a shared vessel
// list that answers one configurable entry and a vessel model that converts.

#include "common/types/mvTypesForGEO.h"
#include "model/service/tmVesselService.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"

#include "../tmToolViewModelFixture.h"

namespace tmtest {

// A shared vessel list holding the one entry Vessel (found by its ID), counting the
// look-ups.
class OneVesselList : public FakeVesselList {
 public:
  TmvVesselData GetVessel(int AVesselID, bool AIsSearchSharedVessel) override {
    ++LookupCount;
    LastSearchShared = AIsSearchSharedVessel;
    return AVesselID != 0 && AVesselID == Vessel.ID ? Vessel : TmvVesselData{};
  }
  TmvVesselData Vessel;
  int LookupCount = 0;
  bool LastSearchShared = false;
};

class ToolsTest : public ToolViewModelTest {
 protected:
  void SetUp() override {
    ToolViewModelTest::SetUp();
    vessels.SetService(&vesselService);
    vm.SetVLS(&vesselList);
    loadable.SetSheetViewModel(&vm);
    loadable.SetLoadableQuantityModel(&tools.LoadableQuantity);
    bunker.SetSheetViewModel(&vm);
    bunker.SetBunkerSimulatorModel(&tools.BunkerSimulator);
  }

  TtmVesselService vesselService;
  OneVesselList vesselList;
  TtmLoadableQuantityViewModel loadable;
  TtmBunkerSimulatorViewModel bunker;
};

}  // namespace tmtest
