#pragma once

// What the distance recalculation needs of the geographic calculations: the length
// of a waypoint route and the part of it inside the emission control areas (ECA).
// The distance subsystem implements them; tests give a fake.

#include "common/text/mvUtilsForUI.h"
#include "model/tmDistanceObject.h"

// The ECA polygons of a sheet's ECA choice as the ECA data hand them out. The model
// passes the list on to the geometry untouched.
class TtmECAPolygonList {
 public:
  virtual ~TtmECAPolygonList() = default;
};

class TtmRouteGeometry {
 public:
  // Unit code of nautical miles.
  static constexpr int kNauticalMiles = 2;

  virtual ~TtmRouteGeometry() = default;

  // Length of the route along its waypoints by great circle, by rhumb line or, with
  // a veer interval above 0, along veer points; rounded to 4 decimals; 0 for fewer
  // than two waypoints.
  virtual double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool AIsRhumbLine,
                                       int AVeerInterval, int AUnit) const = 0;
  // The part of the route inside the polygons of the list (between the veer points
  // when rhumb lines are sailed with an interval above 0).
  virtual double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints,
                                          const TtmECAPolygonList& AECAList,
                                          const TGeoPoints& AVeerPoints, int AVeerInterval,
                                          bool AIsRhumbLine) const = 0;
  // Cuts every leg into pieces of at most the interval (nautical miles) and appends
  // the turning points, consecutive duplicates dropped.
  virtual void GetVeerPoints(const TmvWayPoints& AWayPoints, int AVeerInterval,
                             TGeoPoints& APoints) const = 0;
};
