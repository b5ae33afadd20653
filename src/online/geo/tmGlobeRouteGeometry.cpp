#include "tmGlobeRouteGeometry.h"

#include "online/geo/mvGlobeCalcUtil.h"
#include "online/geo/mvGlobeSECAPolygonUtil.h"

double TtmGlobeRouteGeometry::CalcWayPointsDistance(const TmvWayPoints& AWayPoints,
                                                    bool AIsRhumbLine, int AVeerInterval,
                                                    int AUnit) const {
  return mvGlobeCalcUtil::CalcWayPointsDistance(AWayPoints, AIsRhumbLine, AVeerInterval, AUnit);
}

double TtmGlobeRouteGeometry::CalcWayPointsECADistance(const TmvWayPoints& AWayPoints,
                                                       const TtmECAPolygonList& AECAList,
                                                       const TGeoPoints& AVeerPoints,
                                                       int AVeerInterval, bool AIsRhumbLine) const {
  const auto* polygons = dynamic_cast<const TtmECAPolygons*>(&AECAList);
  if (!polygons) return 0;
  return mvGlobeCalcUtil::CalcWayPointsECADistance(AWayPoints, *polygons, AVeerPoints,
                                                   AVeerInterval, AIsRhumbLine);
}

void TtmGlobeRouteGeometry::GetVeerPoints(const TmvWayPoints& AWayPoints, int AVeerInterval,
                                          TGeoPoints& APoints) const {
  mvGlobeCalcUtil::GetVeerPoints(AWayPoints, AVeerInterval, APoints);
}
