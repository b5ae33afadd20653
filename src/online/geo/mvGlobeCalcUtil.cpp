/*
 * Measures routes over the globe, as great-circle legs, rhumb lines or a great circle approximated
 * by short rhumb lines, and finds how much of a route lies inside ECA polygons. LegDistance
 * chooses the method for one leg and CalcWayPointsDistance adds the legs up. For the ECA share of
 * a rhumb route with a veer interval, GetVeerPoints has to run first, since
 * CalcWayPointsECADistance walks the points it produced. Coordinates come in degrees, and most
 * distance functions take the second point before the first.
 */
#include "mvGlobeCalcUtil.h"

#include "online/geo/mvGlobeSECAPolygonUtil.h"

#include <cmath>
#include <numbers>

namespace mvGlobeCalcUtil {

using namespace mvGlobeUtils;

namespace {

constexpr double kEarthRadiusNM = 3443.9;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Great-circle legs from this length on are followed by chords.
constexpr double kChordLegLength = 100.0;

double Radians(double ADegrees) { return ADegrees * std::numbers::pi / 180.0; }

// Brings an angle into one positive turn by rounding the quotient down: -π/2 gives k = -1 and so
// 3π/2. An exact negative multiple gives 2π instead of 0, which does no harm in RhumbLineDistance,
// where the opposite direction then gives 0 and the smaller value wins.
double FloorModTwoPi(double AValue) {
  double k = std::trunc(AValue / kTwoPi);
  if (AValue < 0) k -= 1;
  return AValue - kTwoPi * k;
}

double RhumbNM(const TGeoPoint& A, const TGeoPoint& B) {
  return RhumbLineDistance(kUnitNauticalMiles, B.Latitude, B.Longitude, A.Latitude, A.Longitude);
}

}  // namespace

double RhumbLineDistance(int AUnit, double ALatitude2, double ALongitude2, double ALatitude1,
                         double ALongitude1) {
  const double lat1 = Radians(ALatitude1), lat2 = Radians(ALatitude2);
  const double lon1 = Radians(ALongitude1), lon2 = Radians(ALongitude2);
  const double east = FloorModTwoPi(lon2 - lon1);
  const double west = FloorModTwoPi(lon1 - lon2);
  const double deltaPsi = std::log(std::tan(lat2 / 2 + std::numbers::pi / 4) /
                                   std::tan(lat1 / 2 + std::numbers::pi / 4));
  // q turns a longitude difference into distance along the course. When both latitudes are equal,
  // deltaPsi is 0 and the division impossible, so the cosine of the latitude takes its place: one
  // degree of longitude is about 60.1 nautical miles at the equator and half of that at 60
  // degrees.
  const double q = deltaPsi != 0 ? (lat2 - lat1) / deltaPsi : std::cos(lat1);
  // Takes the shorter way round: from 170 to -170 degrees, east is 20 degrees and west 340, so the
  // line crosses the date line.
  const double dLambda = east < west ? east : west;
  const double distance =
      std::sqrt(q * q * dLambda * dLambda + (lat2 - lat1) * (lat2 - lat1)) * kEarthRadiusNM;
  // A NaN coordinate, for example, ends here as 0 and does not spoil the caller's sum.
  if (!std::isfinite(distance)) return 0;
  return ConvertNauticalMiles(distance, AUnit);
}

double VeerLineDistance(int AUnit, double AInterval, double ALatitude2, double ALongitude2,
                        double ALatitude1, double ALongitude1) {
  const double D = EllipsoidDistance(kUnitNauticalMiles, ALatitude2, ALongitude2, ALatitude1,
                                     ALongitude1);
  if (D <= 0 || AInterval <= 0) return 0;
  const TPointLL p1 = PointLLFromDegrees(ALatitude1, ALongitude1);
  const TPointLL p2 = PointLLFromDegrees(ALatitude2, ALongitude2);
  // A length of 250 with an interval of 100 gives three pieces, from 0 to 0.4, 0.4 to 0.8 and 0.8
  // to 1; the last is cut at 1 so that it ends on the second point.
  const int n = static_cast<int>(std::ceil(D / AInterval));
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    const double a = k * AInterval / D;
    const double b = std::min((k + 1) * AInterval / D, 1.0);
    sum += RhumbNM(GeoPointFromPointLL(GreatCirclePoint(p1, p2, a)),
                   GeoPointFromPointLL(GreatCirclePoint(p1, p2, b)));
  }
  return ConvertNauticalMiles(sum, AUnit);
}

double LegDistance(bool AIsRhumbLine, int AUnit, double AInterval, double ALatitude2,
                   double ALongitude2, double ALatitude1, double ALongitude1) {
  if (!AIsRhumbLine)
    return EllipsoidDistance(AUnit, ALatitude2, ALongitude2, ALatitude1, ALongitude1);
  if (AInterval != 0)
    return VeerLineDistance(AUnit, AInterval, ALatitude2, ALongitude2, ALatitude1, ALongitude1);
  return RhumbLineDistance(AUnit, ALatitude2, ALongitude2, ALatitude1, ALongitude1);
}

double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool AIsRhumbLine, int AVeerInterval,
                             int AUnit) {
  double sum = 0;
  for (std::size_t i = 1; i < AWayPoints.size(); ++i) {
    const _WAYPOINT& a = AWayPoints[i - 1];
    const _WAYPOINT& b = AWayPoints[i];
    sum += LegDistance(AIsRhumbLine, AUnit, AVeerInterval, b.Latitude, b.Longitude, a.Latitude,
                       a.Longitude);
  }
  // Rounded once at the end, so that rounding errors of single legs do not add up.
  return RoundToDecimals(4, sum);
}

// Adds to APoints without clearing it, so the caller should pass an empty list for a new route.
void GetVeerPoints(const TmvWayPoints& AWayPoints, int AVeerInterval, TGeoPoints& APoints) {
  if (AVeerInterval <= 0) return;
  const double interval = AVeerInterval;
  for (std::size_t i = 1; i < AWayPoints.size(); ++i) {
    const _WAYPOINT& w1 = AWayPoints[i - 1];
    const _WAYPOINT& w2 = AWayPoints[i];
    const double D =
        EllipsoidDistance(kUnitNauticalMiles, w2.Latitude, w2.Longitude, w1.Latitude, w1.Longitude);
    if (D <= 0) continue;
    const TPointLL p1 = PointLLFromDegrees(w1.Latitude, w1.Longitude);
    const TPointLL p2 = PointLLFromDegrees(w2.Latitude, w2.Longitude);
    const int n = static_cast<int>(std::ceil(D / interval));
    // Each piece adds both its ends, so inner points arrive twice: three pieces give six points,
    // and the clean-up below leaves four. The doubles match exactly because b of one piece and a
    // of the next come from the same expression.
    for (int k = 0; k < n; ++k) {
      const double a = k * interval / D;
      double b = (k + 1) * interval / D;
      if (b >= 1) b = 1;
      APoints.append(GeoPointFromPointLL(GreatCirclePoint(p1, p2, a)));
      APoints.append(GeoPointFromPointLL(GreatCirclePoint(p1, p2, b)));
    }
  }
  // From the end: a point equal to the nearest kept point after it goes.
  for (qsizetype i = APoints.size() - 2; i >= 0; --i) {
    const TGeoPoint& p = APoints[i];
    const TGeoPoint& next = APoints[i + 1];
    if (p.Longitude == next.Longitude && p.Latitude == next.Latitude) APoints.removeAt(i);
  }
}

double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints, const TtmECAPolygons& AECAList,
                                const TGeoPoints& AVeerPoints, int AVeerInterval,
                                bool AIsRhumbLine) {
  if (AECAList.IsEmpty()) return 0;
  TGeoPoints path;
  if (AIsRhumbLine && AVeerInterval > 0) {
    path = AVeerPoints;
  } else {
    // TGeoPoint takes longitude first, the reverse of the distance functions' order.
    for (const _WAYPOINT& w : AWayPoints) path.append(TGeoPoint{w.Longitude, w.Latitude});
  }
  const auto partLength = [AIsRhumbLine](const TGeoPoint& A, const TGeoPoint& B) {
    return AIsRhumbLine ? RhumbNM(A, B) : GeoPointDistance(A, B);
  };
  double sum = 0;
  for (qsizetype i = 1; i < path.size(); ++i) {
    const TGeoPoint& A = path[i - 1];
    const TGeoPoint& B = path[i];
    if (A.Longitude == B.Longitude && A.Latitude == B.Latitude) continue;
    TmvSplitMode mode = TmvSplitMode::smStraight;
    if (!AIsRhumbLine && GeoPointDistance(A, B) >= kChordLegLength) mode = TmvSplitMode::smChords;
    TGeoPointsForSeca parts;
    mvGlobeSECAPolygonUtil::SplitLegByECA(A, B, AECAList, mode, parts);
    const qsizetype c = parts.size();
    // Two points or fewer mean the leg was not divided, so the first point's flag decides for the
    // whole leg.
    if (c <= 2) {
      if (c == 2 && parts[0].Seca) sum += partLength(A, B);
      continue;
    }
    const auto point = [&parts](qsizetype j) { return TGeoPoint{parts[j].Longitude, parts[j].Latitude}; };
    // Each piece follows the flag of its starting point, except the last, which follows the flag
    // of its end point. With four points, pieces 0-1 and 1-2 use flags 0 and 1, and piece 2-3 uses
    // flag 3.
    for (qsizetype j = 0; j <= c - 3; ++j)
      if (parts[j].Seca) sum += partLength(point(j), point(j + 1));
    if (parts[c - 1].Seca) sum += partLength(point(c - 2), point(c - 1));
  }
  return RoundToDecimals(4, sum);
}

}  // namespace mvGlobeCalcUtil
