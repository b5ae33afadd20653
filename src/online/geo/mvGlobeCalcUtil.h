#pragma once

// Route lengths along waypoints: rhumb lines, great circles on the ellipsoid, and
// great circles sailed as rhumb lines between veer points set at a fixed interval
// (nautical miles); the veer points of a route; the part of a route inside ECA
// polygons. Plain functions without state.

#include "model/tmDistanceObject.h"
#include "online/geo/mvGlobeUtils.h"

class TtmECAPolygons;

namespace mvGlobeCalcUtil {

// The rhumb-line distance (earth radius 3443.9 NM) the short way round, in the unit
// of the code; 0 when it cannot be computed.
double RhumbLineDistance(int AUnit, double ALatitude2, double ALongitude2, double ALatitude1,
                         double ALongitude1);
// The leg cut into great-circle pieces of at most AInterval NM, each sailed as a
// rhumb line; 0 for a leg of length 0.
double VeerLineDistance(int AUnit, double AInterval, double ALatitude2, double ALongitude2,
                        double ALatitude1, double ALongitude1);
// Great circle, rhumb line, or veer lines when rhumb lines are sailed with an
// interval.
double LegDistance(bool AIsRhumbLine, int AUnit, double AInterval, double ALatitude2,
                   double ALongitude2, double ALatitude1, double ALongitude1);
// The sum over consecutive waypoints, rounded to 4 decimals; 0 for fewer than two.
double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool AIsRhumbLine, int AVeerInterval,
                             int AUnit);
// Appends both ends of every veer piece of every leg, then drops each point equal to
// the one after it.
void GetVeerPoints(const TmvWayPoints& AWayPoints, int AVeerInterval, TGeoPoints& APoints);
// The part of the route inside the polygons, nautical miles rounded to 4 decimals:
// along the veer points for rhumb lines with an interval, else along the waypoints.
double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints, const TtmECAPolygons& AECAList,
                                const TGeoPoints& AVeerPoints, int AVeerInterval,
                                bool AIsRhumbLine);

}  // namespace mvGlobeCalcUtil
