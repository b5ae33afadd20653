#pragma once

// A shared vessel list for tests: the vessels the test adds, found by ID (a shared
// vessel under its negated ID when asked to search shared vessels), read-only when
// shared to the user with read right only (grant "R"), as the real list answers.

#include "common/types/mvTypesForGEO.h"
#include "model/service/tmOnlineInterfaces.h"

#include <QMap>
#include <QString>

namespace tmtest {

class VesselListFake : public ItmVLS {
 public:
  TmvVesselData& Add(int AID, const QString& AMV) {
    TmvVesselData& vessel = Vessels[AID];
    vessel.ID = AID;
    vessel.MV = AMV;
    return vessel;
  }

  TmvVesselData GetVessel(int AVesselID, bool AIsSearchSharedVessel) override {
    ++GetVesselCalls;
    if (AVesselID != 0 && Vessels.contains(AVesselID)) return Vessels.value(AVesselID);
    if (AVesselID != 0 && AIsSearchSharedVessel && Vessels.contains(-AVesselID)) {
      return Vessels.value(-AVesselID);
    }
    return TmvVesselData{};
  }
  bool IsReadOnlyVessel(const TmvVesselData& AVessel) const override {
    return AVessel.Grant == QStringLiteral("R");
  }

  QMap<int, TmvVesselData> Vessels;
  int GetVesselCalls = 0;
};

}  // namespace tmtest
