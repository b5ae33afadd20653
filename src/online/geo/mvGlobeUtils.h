#pragma once

// Positions and distances on the earth: kit positions in whole angular units
// (5,400,000 per degree, so one nautical mile of arc is 90,000 units), the geodesic
// distance on the WGS 84 ellipsoid between quantised positions, and points along a
// great circle. Plain functions without state.

#include "common/text/mvUtilsForUI.h"

#include <cstdint>

// A position in kit units: longitude, latitude and height (always 0 here).
struct TPointLL {
  std::int32_t iLongX = 0;
  std::int32_t iLatY = 0;
  std::int32_t iHeightZ = 0;

  bool operator==(const TPointLL&) const = default;
};

namespace mvGlobeUtils {

inline constexpr double kUnitsPerDegree = 5400000.0;
inline constexpr double kUnitsPerNauticalMile = 90000.0;
// Unit codes of distance results.
inline constexpr int kUnitNauticalMiles = 2;
inline constexpr int kUnitKilometres = 3;
inline constexpr int kUnitStatuteMiles = 4;

// Degrees to units: whole degrees (modulo 360, sign kept), whole minutes, whole
// seconds and the rest of a second in units rounded half to even.
std::int32_t DegreesToUnits(double ADegrees);
// The longitude brought into -972,000,001 .. 972,000,001; height 0.
TPointLL MakePointLL(std::int32_t ALongitude, std::int32_t ALatitude);
TPointLL PointLLFromDegrees(double ALatitude, double ALongitude);
double UnitsToDegrees(std::int32_t AUnits);
TGeoPoint GeoPointFromPointLL(const TPointLL& APoint);

// AValue rounded to ADigits decimals, halves to even.
double RoundToDecimals(int ADigits, double AValue);

// The geodesic distance on WGS 84 between the two positions quantised to kit units,
// in the unit of the code, rounded to 10 decimals; 0 for the same kit point.
double EllipsoidDistance(int AUnit, double ALatitude2, double ALongitude2, double ALatitude1,
                         double ALongitude1);
// The same in nautical miles between two points.
double GeoPointDistance(const TGeoPoint& A, const TGeoPoint& B);

// The point at fraction AFraction of the great-circle arc from AP1 to AP2.
TPointLL GreatCirclePoint(const TPointLL& AP1, const TPointLL& AP2, double AFraction);

// A nautical-mile value in the unit of the code (2 nautical miles, 3 kilometres,
// 4 statute miles; others are taken as nautical miles).
double ConvertNauticalMiles(double AValue, int AUnit);

}  // namespace mvGlobeUtils
