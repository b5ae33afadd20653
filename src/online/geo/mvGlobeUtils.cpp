/*
 * Converts positions between degrees and whole angular units, measures between them and finds
 * points along an arc. EllipsoidDistance quantises both ends, tries Vincenty's iteration and turns
 * to GeographicLib when that gives up, then converts and rounds the metres. GreatCirclePoint
 * instead rotates unit vectors on a sphere, so its path and the measured distances rest on
 * different earth models. All functions depend on their arguments alone.
 */
#include "mvGlobeUtils.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mvGlobeUtils {

namespace {

// 360 degrees of 5,400,000 units, which still fits a signed 32-bit integer.
constexpr double kFullCircleUnits = 1944000000.0;
// Half a circle plus one unit, so that both 180 and -180 degrees pass MakePointLL unchanged.
constexpr std::int32_t kHalfCircleLimit = 972000001;
constexpr double kMetresPerNauticalMile = 1852.0;
// WGS 84.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr int kMaxIterations = 200;

double Radians(double ADegrees) { return ADegrees * std::numbers::pi / 180.0; }

// Vincenty's inverse formula on WGS 84, metres. False when the iteration does not
// converge (nearly antipodal points).
bool VincentyInverse(double ALat1, double ALon1, double ALat2, double ALon2, double& AMetres) {
  const double a = kSemiMajorAxis;
  const double f = kFlattening;
  const double b = a * (1 - f);
  const double L = Radians(ALon2 - ALon1);
  // The reduced latitude, which carries the ellipsoid's point onto the auxiliary sphere used by
  // the iteration.
  const double U1 = std::atan((1 - f) * std::tan(Radians(ALat1)));
  const double U2 = std::atan((1 - f) * std::tan(Radians(ALat2)));
  const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
  const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);
  // The plain longitude difference is the first guess; each round corrects it for the flattening.
  double lambda = L;
  double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
  for (int i = 0; i < kMaxIterations; ++i) {
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const double t1 = cosU2 * sinLambda;
    const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
    sinSigma = std::sqrt(t1 * t1 + t2 * t2);
    // The sine of the arc is a divisor below, so coincident points must leave before it is used.
    if (sinSigma == 0) {
      AMetres = 0;  // coincident points
      return true;
    }
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSqAlpha = 1 - sinAlpha * sinAlpha;
    // Along the equator cosSqAlpha is 0 and the quotient has no value; 0 stands in for it.
    cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
    const double C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
    const double previous = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    // Longitudes on either side of the 180th meridian also leave here, because L is not reduced to
    // the short way: 170 to -170 gives about -5.93 radians. The caller then uses its second
    // solver.
    if (std::abs(lambda) > std::numbers::pi) return false;
    // A change of 1e-12 radians is far below a millimetre on the ground. The distance series is
    // evaluated once, after lambda has settled.
    if (std::abs(lambda - previous) < 1e-12) {
      const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
      const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
      const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
      const double deltaSigma =
          B * sinSigma *
          (cos2SigmaM + B / 4 *
                            (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                             B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                                 (-3 + 4 * cos2SigmaM * cos2SigmaM)));
      AMetres = b * A * (sigma - deltaSigma);
      return std::isfinite(AMetres);
    }
  }
  return false;
}

// The unit vector of a kit point: (sin λ cos φ, sin φ, cos λ cos φ).
struct TVector {
  double x, y, z;
};

// The y axis runs through the poles, z through longitude 0 and x through 90 east: latitude 0,
// longitude 0 gives (0, 0, 1). GreatCirclePoint relies on this layout when it turns the result
// back into angles.
TVector UnitVector(const TPointLL& APoint) {
  const double lon = Radians(UnitsToDegrees(APoint.iLongX));
  const double lat = Radians(UnitsToDegrees(APoint.iLatY));
  TVector v{std::sin(lon) * std::cos(lat), std::sin(lat), std::cos(lon) * std::cos(lat)};
  const double sq = v.x * v.x + v.y * v.y + v.z * v.z;
  if (sq >= 1e-10) {
    const double len = std::sqrt(sq);
    v = {v.x / len, v.y / len, v.z / len};
  }
  return v;
}

TVector Normalised(TVector AV) {
  const double sq = AV.x * AV.x + AV.y * AV.y + AV.z * AV.z;
  // Coincident or opposite points have a cross product of almost no length; returning it unscaled
  // avoids dividing by almost zero.
  if (sq < 1e-10) return AV;
  const double len = std::sqrt(sq);
  return {AV.x / len, AV.y / len, AV.z / len};
}

std::int32_t RadiansToUnits(double ARadians) {
  // Truncates towards zero, so the result can fall short by less than one unit, about 2 cm on the
  // ground.
  return static_cast<std::int32_t>(std::trunc(ARadians * (972000000.0 / std::numbers::pi)));
}

}  // namespace

std::int32_t DegreesToUnits(double ADegrees) {
  const double whole = std::trunc(ADegrees);
  // The truncation and fmod keep the sign, so all parts of a negative angle are negative: 12.5
  // gives 12 degrees and 30 minutes, 67,500,000 units, and -12.5 gives -67,500,000.
  const double degrees = std::fmod(whole, 360.0);
  const double fraction = ADegrees - whole;
  const double minutesValue = fraction * 60.0;
  const double minutes = std::trunc(minutesValue);
  const double secondsValue = (minutesValue - minutes) * 60.0;
  const double seconds = std::trunc(secondsValue);
  const double rest = std::nearbyint((secondsValue - seconds) * 1500.0);
  return static_cast<std::int32_t>(degrees * 5400000.0 + minutes * 90000.0 + seconds * 1500.0 + rest);
}

TPointLL MakePointLL(std::int32_t ALongitude, std::int32_t ALatitude) {
  std::int64_t longitude = ALongitude;
  // 190 degrees, 1,026,000,000 units, becomes -918,000,000, which is -170. One step is enough
  // because 32-bit input is little more than a full circle at most.
  if (longitude > kHalfCircleLimit) longitude -= static_cast<std::int64_t>(kFullCircleUnits);
  if (longitude < -kHalfCircleLimit) longitude += static_cast<std::int64_t>(kFullCircleUnits);
  return TPointLL{static_cast<std::int32_t>(longitude), ALatitude, 0};
}

TPointLL PointLLFromDegrees(double ALatitude, double ALongitude) {
  // The order changes here from latitude first to longitude first; both are plain integers, so a
  // swap would compile unnoticed.
  return MakePointLL(DegreesToUnits(ALongitude), DegreesToUnits(ALatitude));
}

double UnitsToDegrees(std::int32_t AUnits) { return AUnits / kUnitsPerDegree; }

TGeoPoint GeoPointFromPointLL(const TPointLL& APoint) {
  return TGeoPoint{UnitsToDegrees(APoint.iLongX), UnitsToDegrees(APoint.iLatY)};
}

double RoundToDecimals(int ADigits, double AValue) {
  const double scale = std::pow(10.0, ADigits);
  // For 4 digits 1.23456 is scaled to 12345.6, rounded to 12346 and returned as 1.2346.
  return std::nearbyint(AValue * scale) / scale;
}

double ConvertNauticalMiles(double AValue, int AUnit) {
  switch (AUnit) {
    case kUnitKilometres: return AValue * 1852.0 / 1000.0;
    case kUnitStatuteMiles: return AValue * 1852.0 / 1000.0 / 1.609344;
    default: return AValue;
  }
}

double EllipsoidDistance(int AUnit, double ALatitude2, double ALongitude2, double ALatitude1,
                         double ALongitude1) {
  // A value that is not finite must not reach the integer conversion in DegreesToUnits, whose
  // result would be undefined. A 0 can therefore mean bad input as well as equal points.
  if (!std::isfinite(ALatitude1) || !std::isfinite(ALongitude1) || !std::isfinite(ALatitude2) ||
      !std::isfinite(ALongitude2))
    return 0;
  const TPointLL p1 = PointLLFromDegrees(ALatitude1, ALongitude1);
  const TPointLL p2 = PointLLFromDegrees(ALatitude2, ALongitude2);
  if (p1 == p2) return 0;
  // Read back from the units, so the distance belongs to the quantised positions and agrees with
  // the equality test above.
  const double lat1 = UnitsToDegrees(p1.iLatY), lon1 = UnitsToDegrees(p1.iLongX);
  const double lat2 = UnitsToDegrees(p2.iLatY), lon2 = UnitsToDegrees(p2.iLongX);
  double metres = 0;
  if (!VincentyInverse(lat1, lon1, lat2, lon2, metres)) {
    // Nearly antipodal: the iteration does not converge; the geodesic solution that
    // always does.
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
  }
  if (!std::isfinite(metres)) return 0;
  return RoundToDecimals(10, ConvertNauticalMiles(metres / kMetresPerNauticalMile, AUnit));
}

double GeoPointDistance(const TGeoPoint& A, const TGeoPoint& B) {
  return EllipsoidDistance(kUnitNauticalMiles, B.Latitude, B.Longitude, A.Latitude, A.Longitude);
}

TPointLL GreatCirclePoint(const TPointLL& AP1, const TPointLL& AP2, double AFraction) {
  // The ends exactly, so that the end of one leg equals the start of the next.
  if (AFraction == 0) return AP1;
  if (AFraction == 1) return AP2;
  const TVector u1 = UnitVector(AP1);
  const TVector u2 = UnitVector(AP2);
  // Rounding can push the product slightly past 1, where acos would return NaN.
  const double dot = std::clamp(u1.x * u2.x + u1.y * u2.y + u1.z * u2.z, -1.0, 1.0);
  const double theta = std::acos(dot);
  // The rotation axis, perpendicular to both ends. The angle from acos is at most half a circle,
  // so the path takes the short way.
  const TVector k = Normalised(
      {u1.y * u2.z - u1.z * u2.y, u1.z * u2.x - u1.x * u2.z, u1.x * u2.y - u1.y * u2.x});
  // Rodrigues: v cos t + (k × v) sin t + k (k · v)(1 - cos t).
  const double t = AFraction * theta;
  const double c = std::cos(t), s = std::sin(t);
  const TVector kxv{k.y * u1.z - k.z * u1.y, k.z * u1.x - k.x * u1.z, k.x * u1.y - k.y * u1.x};
  const double kdv = k.x * u1.x + k.y * u1.y + k.z * u1.z;
  // Halfway from longitude 0 to 90 on the equator, t is 45 degrees and r is about (0.707, 0,
  // 0.707), which gives longitude 45. Scaling again removes the rounding error in the length.
  const TVector r = Normalised({u1.x * c + kxv.x * s + k.x * kdv * (1 - c),
                                u1.y * c + kxv.y * s + k.y * kdv * (1 - c),
                                u1.z * c + kxv.z * s + k.z * kdv * (1 - c)});
  const double longitude = std::atan2(r.x, r.z);
  const double latitude = std::asin(std::clamp(r.y, -1.0, 1.0));
  return MakePointLL(RadiansToUnits(longitude), RadiansToUnits(latitude));
}

}  // namespace mvGlobeUtils
