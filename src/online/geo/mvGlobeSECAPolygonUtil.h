#pragma once

// ECA polygon geometry: whether a position lies inside a polygon, where a leg crosses
// polygon borders, how a leg is cut into parts inside and outside the ECAs, and when
// a port counts as an ECA port at berth. Positions are decimal degrees; the border
// arithmetic is planar on degrees. Polygon edges that cross the 180th meridian (ends
// 180 degrees or more apart) are split there.

#include "common/text/mvUtilsForUI.h"
#include "model/calc/tmRouteGeometry.h"

#include <QString>

#include <vector>

struct _PTD_PORT;

// The polygons of an ECA choice, in order. Each entry keeps its key (the decimal
// text of the point count) and its points; the point lists share their data.
class TtmECAPolygons : public TtmECAPolygonList {
 public:
  struct TEntry {
    QString Key;
    TGeoPoints Points;
  };
  std::vector<TEntry> Items;

  bool IsEmpty() const { return Items.empty(); }
  void Add(const TGeoPoints& APoints) { Items.push_back({QString::number(APoints.size()), APoints}); }
};

// How a leg is followed: as one straight segment in degrees, or as great-circle chords
// of at most 10 NM.
enum class TmvSplitMode { smStraight, smChords };

namespace mvGlobeSECAPolygonUtil {

// The result of a failed intersection.
inline constexpr double kInvalidCoordinate = -1000.0;
bool IsValid(const TGeoPoint& APoint);

// The intersection of segment S (AS1 to AS2) with segment E (AE1 to AE2), or the
// invalid point for parallel segments, no intersection, or both parameters 0.
TGeoPoint SegmentIntersection(const TGeoPoint& AS1, const TGeoPoint& AS2, const TGeoPoint& AE1,
                              const TGeoPoint& AE2);
// Odd number of edges crossed by the segment towards the far point (-80.3412,
// -80.3412), an edge met at its start point not counted.
bool PointInPolygon(const TGeoPoint& APoint, const TGeoPoints& APolygon);
// The crossings of the segment with the polygon's edges, ordered by distance from
// the segment's start (equal distances keep the order found).
TGeoPoints SegmentCrossings(const TGeoPoint& AS1, const TGeoPoint& AS2, const TGeoPoints& APolygon);
// The crossings along the leg with flags that alternate from the start's inside
// state: a crossing into the polygon True, out of it False.
TGeoPointsForSeca LegCrossings(const TGeoPoint& A, const TGeoPoint& B, const TGeoPoints& APolygon,
                               TmvSplitMode AMode);
// Appends the leg's split points to AResult: A, then the crossings with every polygon
// and B, ordered by distance from A (stably), flagged where the route is inside.
bool SplitLegByECA(const TGeoPoint& A, const TGeoPoint& B, const TtmECAPolygons& AECAList,
                   TmvSplitMode AMode, TGeoPointsForSeca& AResult);
// Inside a polygon of the list; or, with AAtBerth, a port of the at-berth countries or
// ports whose remark does not say "Exception At Berth". False for an empty list.
bool IsPositionInECA(const TtmECAPolygons& AECAList, const _PTD_PORT& APort, bool AAtBerth,
                     double ALatitude, double ALongitude);

}  // namespace mvGlobeSECAPolygonUtil
