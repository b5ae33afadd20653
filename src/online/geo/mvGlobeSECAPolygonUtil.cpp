/*
 * Cuts a leg at the borders of area polygons and flags the points inside, using planar geometry on
 * longitude and latitude. SegmentIntersection is the base: PointInPolygon counts its hits on a
 * line to one fixed point, and SegmentCrossings gathers them along a segment in travel order.
 * LegCrossings applies that to the whole leg or to a chain of great-circle chords, and
 * SplitLegByECA passes the growing point list through one polygon after another. IsPositionInECA
 * adds a country and port rule for berths to the inside test. No mutable state is shared between
 * calls.
 */
#include "mvGlobeSECAPolygonUtil.h"

#include "common/types/mvTypes.h"
#include "online/geo/mvGlobeUtils.h"
#include "platform/tmAnsiCodePage.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mvGlobeSECAPolygonUtil {

using mvGlobeUtils::GeoPointDistance;

namespace {

// The common end of all test lines in PointInPolygon. The odd-count rule holds only while this
// point lies outside the polygon; an area covering it would give inverted answers.
const TGeoPoint kFarPoint{-80.3412, -80.3412};
// In nautical miles, because LegCrossings divides a GeoPointDistance by it.
constexpr double kChordLength = 10.0;

const QStringList& AtBerthCountries() {
  static const QStringList list = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                   "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                   "PL", "PT", "RO", "SK", "SI", "ES", "SE", "TR", "GB"};
  return list;
}

const QStringList& AtBerthPorts() {
  static const QStringList list = {"33714", "33765", "33806", "33719", "37235", "33771", "33755",
                                   "33770", "39890", "33761", "39695", "33805", "42328", "33748"};
  return list;
}

bool SamePosition(const TGeoPoint& A, const TGeoPoint& B) {
  return A.Longitude == B.Longitude && A.Latitude == B.Latitude;
}

// Ends 180 degrees or more apart are taken to meet over the 180th meridian: 170 and -170 differ by
// 340 and cross it, 80 and -90 differ by 170 and do not.
bool AcrossMeridian(double ALongitude1, double ALongitude2) {
  return std::abs(ALongitude2 - ALongitude1) >= 180.0;
}

// Makes a crossing edge continuous: 170 to -170 becomes 170 to 190.
double Shifted(double ALongitude) { return ALongitude < 0 ? ALongitude + 360.0 : ALongitude; }

// The edge from AS to AE, split at the 180th meridian when it crosses it.
struct TEdge {
  TGeoPoint Start, End;
};
int EdgePieces(const TGeoPoint& AS, const TGeoPoint& AE, TEdge APieces[2]) {
  if (!AcrossMeridian(AS.Longitude, AE.Longitude)) {
    APieces[0] = {AS, AE};
    return 1;
  }
  const double s = Shifted(AS.Longitude), e = Shifted(AE.Longitude);
  // Ends at 180 and -180 both shift to 180, so the guard avoids a division by zero. For an edge
  // from longitude 170, latitude 10 to longitude -170, latitude 20, t is (180 - 170) / (190 - 170)
  // = 0.5 and the split falls at latitude 15.
  const double t = e != s ? (180.0 - s) / (e - s) : 0.0;
  const double latitude = AS.Latitude + t * (AE.Latitude - AS.Latitude);
  // Each piece closes on the meridian with the sign of its own end, so neither piece spans the
  // whole map.
  const double startSide = AS.Longitude >= 0 ? 180.0 : -180.0;
  const double endSide = AE.Longitude >= 0 ? 180.0 : -180.0;
  APieces[0] = {AS, TGeoPoint{startSide, latitude}};
  APieces[1] = {TGeoPoint{endSide, latitude}, AE};
  return 2;
}

// The text may fill the array without a terminating zero, so the length search stops at ASize.
QString FieldText(const char* AField, std::size_t ASize) {
  return tmplatform::AnsiToString(QByteArrayView(AField, qsizetype(strnlen(AField, ASize))));
}

}  // namespace

bool IsValid(const TGeoPoint& APoint) {
  return !(APoint.Longitude == kInvalidCoordinate && APoint.Latitude == kInvalidCoordinate);
}

TGeoPoint SegmentIntersection(const TGeoPoint& AS1, const TGeoPoint& AS2, const TGeoPoint& AE1,
                              const TGeoPoint& AE2) {
  const TGeoPoint invalid{kInvalidCoordinate, kInvalidCoordinate};
  const double x1 = AS1.Longitude, y1 = AS1.Latitude, x2 = AS2.Longitude, y2 = AS2.Latitude;
  const double x3 = AE1.Longitude, y3 = AE1.Latitude, x4 = AE2.Longitude, y4 = AE2.Latitude;
  // Zero when the segments are parallel or one of them has no length, for instance where a polygon
  // repeats its first point at the end.
  const double den = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (den == 0) return invalid;
  const double ta = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
  const double tb = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
  // Fractions along S and E; both must lie in 0 to 1, ends included. For S from (0, 0) to (10, 0)
  // and E from (4, -2) to (4, 2), den is 40, ta 16 and tb 20, so ua is 0.4, ub is 0.5 and the hit
  // is (4, 0).
  const double ua = ta / den, ub = tb / den;
  if (ua < 0 || ua > 1 || ub < 0 || ub > 1 || (ta == 0 && tb == 0)) return invalid;
  return TGeoPoint{x1 + (x2 - x1) * ua, y1 + (y2 - y1) * ua};
}

bool PointInPolygon(const TGeoPoint& APoint, const TGeoPoints& APolygon) {
  const qsizetype n = APolygon.size();
  int count = 0;
  TEdge pieces[2];
  for (qsizetype k = 0; k < n; ++k) {
    // The modulo joins the last point to the first, so the polygon need not be closed. An empty
    // polygon skips the loop and contains nothing.
    const int m = EdgePieces(APolygon[k], APolygon[(k + 1) % n], pieces);
    for (int p = 0; p < m; ++p) {
      const TGeoPoint hit = SegmentIntersection(APoint, kFarPoint, pieces[p].Start, pieces[p].End);
      // A vertex ends one edge and starts the next. Leaving out the hit at the start counts it
      // once; counting it twice would flip the parity.
      if (IsValid(hit) && !SamePosition(hit, pieces[p].Start)) ++count;
    }
  }
  return count % 2 == 1;
}

TGeoPoints SegmentCrossings(const TGeoPoint& AS1, const TGeoPoint& AS2, const TGeoPoints& APolygon) {
  TGeoPoints result;
  QList<double> distances;
  const bool shift = AcrossMeridian(AS1.Longitude, AS2.Longitude);
  TGeoPoint s1 = AS1, s2 = AS2;
  if (shift) {
    s1.Longitude = Shifted(s1.Longitude);
    s2.Longitude = Shifted(s2.Longitude);
  }
  const qsizetype n = APolygon.size();
  for (qsizetype k = 0; k < n; ++k) {
    TGeoPoint e1 = APolygon[k], e2 = APolygon[(k + 1) % n];
    if (shift && e1.Longitude < 0) {
      e1.Longitude += 360.0;
      e2.Longitude += 360.0;
    }
    TGeoPoint hit = SegmentIntersection(s1, s2, e1, e2);
    if (!IsValid(hit)) continue;
    if (shift && hit.Longitude > 180.0) hit.Longitude -= 360.0;
    // Measured from the unshifted start on the ellipsoid, although the crossing itself was found
    // on flat degrees.
    const double distance = GeoPointDistance(AS1, hit);
    qsizetype at = 0;
    while (at < distances.size() && distances[at] <= distance) ++at;
    // Both lists take the insertion at the same index, which keeps each distance beside its point.
    result.insert(at, hit);
    distances.insert(at, distance);
  }
  return result;
}

TGeoPointsForSeca LegCrossings(const TGeoPoint& A, const TGeoPoint& B, const TGeoPoints& APolygon,
                               TmvSplitMode AMode) {
  TGeoPoints crossings;
  if (AMode == TmvSplitMode::smStraight) {
    crossings = SegmentCrossings(A, B, APolygon);
  } else {
    using namespace mvGlobeUtils;
    const double D = GeoPointDistance(A, B);
    // A leg of 25 NM gives 3 chords of about 8.3 NM; a leg of length 0 still gives one, so the
    // division below is by at least 1.
    const int n = static_cast<int>(D / kChordLength) + 1;
    const TPointLL p1 = PointLLFromDegrees(A.Latitude, A.Longitude);
    const TPointLL p2 = PointLLFromDegrees(B.Latitude, B.Longitude);
    TGeoPoint from = GeoPointFromPointLL(GreatCirclePoint(p1, p2, 0.0));
    for (int k = 0; k < n; ++k) {
      // The last fraction is exactly 1, for which GreatCirclePoint returns p2 itself. Each chord
      // starts at the end of the one before, so no gap opens between them.
      const TGeoPoint to = GeoPointFromPointLL(GreatCirclePoint(p1, p2, double(k + 1) / n));
      crossings.append(SegmentCrossings(from, to, APolygon));
      from = to;
    }
  }
  TGeoPointsForSeca result;
  // The flags depend on a complete list in travel order: one crossing missed or found twice
  // inverts all flags after it.
  bool inside = PointInPolygon(A, APolygon);
  for (const TGeoPoint& c : crossings) {
    inside = !inside;
    result.append(TGeoPointForSeca{c.Longitude, c.Latitude, inside});
  }
  return result;
}

bool SplitLegByECA(const TGeoPoint& A, const TGeoPoint& B, const TtmECAPolygons& AECAList,
                   TmvSplitMode AMode, TGeoPointsForSeca& AResult) {
  TGeoPointsForSeca points{{A.Longitude, A.Latitude, false}, {B.Longitude, B.Latitude, false}};
  const auto position = [](const TGeoPointForSeca& P) { return TGeoPoint{P.Longitude, P.Latitude}; };
  // Ordered by distance from A, stably, so that equal distances keep their order and
  // the figures computed from the parts are reproducible.
  const auto sortAfterFirst = [&points, &position, &A]() {
    std::vector<std::pair<double, TGeoPointForSeca>> keyed;
    // Starts at 1 so that the leg's start keeps its place at the front.
    for (qsizetype i = 1; i < points.size(); ++i)
      keyed.emplace_back(GeoPointDistance(A, position(points[i])), points[i]);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (qsizetype i = 1; i < points.size(); ++i) points[i] = keyed[std::size_t(i - 1)].second;
  };
  for (const TtmECAPolygons::TEntry& polygon : AECAList.Items) {
    TGeoPointsForSeca collected;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
      // Flags are only set in this loop, so a point inside an earlier polygon stays flagged when a
      // later one does not contain it.
      if (PointInPolygon(position(points[i]), polygon.Points)) points[i].Seca = true;
      if (PointInPolygon(position(points[i + 1]), polygon.Points)) points[i + 1].Seca = true;
      collected.append(
          LegCrossings(position(points[i]), position(points[i + 1]), polygon.Points, AMode));
    }
    // Inserted only after the walk over the pairs, since new points would shift the indices the
    // walk relies on.
    for (qsizetype j = 0; j < collected.size(); ++j) points.insert(1 + j, collected[j]);
    // The next polygon walks consecutive pairs along the leg, never back over it.
    sortAfterFirst();
  }
  sortAfterFirst();
  const qsizetype c = points.size();
  // Four points with the start outside, the first crossing inward and the end outside: the leg
  // passes through an area, and its flags stand as they are.
  const bool isFinal = c == 4 && !points[0].Seca && points[1].Seca && !points[3].Seca;
  if (!isFinal) {
    for (qsizetype m = 1; m < c; ++m) {
      if (points[m].Longitude != points[m - 1].Longitude ||
          points[m].Latitude != points[m - 1].Latitude)
        continue;
      if (c == 3 && !points[1].Seca) continue;
      // Of two coincident points the later takes the earlier one's flag and the earlier is
      // cleared: true, false becomes false, true.
      points[m].Seca = points[m - 1].Seca;
      points[m - 1].Seca = false;
    }
  }
  AResult.append(points);
  return true;
}

bool IsPositionInECA(const TtmECAPolygons& AECAList, const _PTD_PORT& APort, bool AAtBerth,
                     double ALatitude, double ALongitude) {
  if (AECAList.IsEmpty()) return false;
  const TGeoPoint position{ALongitude, ALatitude};
  for (const TtmECAPolygons::TEntry& polygon : AECAList.Items)
    if (PointInPolygon(position, polygon.Points)) return true;
  // Reached only when no polygon contains the position, so the berth rule can add a port but its
  // remark cannot exclude one lying inside an area.
  if (!AAtBerth) return false;
  const QString country = FieldText(APort.CountryCode2, sizeof(APort.CountryCode2));
  const bool listed = AtBerthCountries().contains(country) ||
                      AtBerthPorts().contains(QString::number(APort.ID));
  // Upper case makes the search for the exception independent of how the remark is written.
  const QString remark = FieldText(APort.Remark, sizeof(APort.Remark)).toUpper();
  return listed && !remark.contains(QLatin1String("EXCEPTION AT BERTH"));
}

}  // namespace mvGlobeSECAPolygonUtil
