#include "vessellist/tmVLS.h"

#include "common/types/mvTypesForGEO.h"

TtmVLS::TtmVLS(QObject* AOwner) : QObject(AOwner) {}

bool TtmVLS::LoadVLSData() { return true; }

bool TtmVLS::SaveVLSData() { return true; }

bool TtmVLS::DeleteVesselExpense() { return true; }

TmvVesselData TtmVLS::GetVessel(int, bool) { return TmvVesselData{}; }

bool TtmVLS::IsReadOnlyVessel(const TmvVesselData& AVessel) const {
  return AVessel.Grant == QStringLiteral("R");
}
