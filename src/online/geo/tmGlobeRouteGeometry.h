#pragma once

// The route geometry the model's distance recalculation uses: waypoint route
// lengths, veer points, and the ECA part of a route against the polygons handed out
// by TtmPGN (another kind of polygon list counts as none).

#include "model/calc/tmRouteGeometry.h"

class TtmGlobeRouteGeometry : public TtmRouteGeometry {
 public:
  double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool AIsRhumbLine,
                               int AVeerInterval, int AUnit) const override;
  double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints, const TtmECAPolygonList& AECAList,
                                  const TGeoPoints& AVeerPoints, int AVeerInterval,
                                  bool AIsRhumbLine) const override;
  void GetVeerPoints(const TmvWayPoints& AWayPoints, int AVeerInterval,
                     TGeoPoints& APoints) const override;
};
