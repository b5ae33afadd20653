// Positions in kit units, the ellipsoid distance (checked against GeographicLib on the
// raw positions), rhumb lines, great-circle points, veer lines and route lengths.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>

#include "online/geo/mvGlobeCalcUtil.h"
#include "online/geo/mvGlobeUtils.h"
#include "tmOnlineTestSupport.h"

using namespace mvGlobeUtils;
using namespace mvGlobeCalcUtil;

namespace {

// The geodesic on WGS 84 between the raw positions, nautical miles.
double GlobeReference(double ALat1, double ALon1, double ALat2, double ALon2) {
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(ALat1, ALon1, ALat2, ALon2, metres);
  return metres / 1852.0;
}

TEST(GlobeUtils, DegreesToUnitsAndRounding) {
  struct Case {
    double degrees;
    std::int32_t units;
  };
  const Case cases[] = {
      {1.0, 5400000},
      {-0.5, -2700000},
      // 51° 30' 26.64": 51·5,400,000 + 30·90,000 + 26·1,500 + 0.64·1,500 = 278,139,960.
      {51.5074, 278139960},
      // 361.25: whole degrees modulo 360 → 1° 15' = 5,400,000 + 1,350,000.
      {361.25, 6750000},
      {-179.5, -969300000},
  };
  for (const Case& c : cases) EXPECT_EQ(DegreesToUnits(c.degrees), c.units) << c.degrees;

  // The longitude comes into range, the latitude stays.
  EXPECT_EQ(MakePointLL(972000002, 5), (TPointLL{-971999998, 5, 0}));
  EXPECT_EQ(MakePointLL(-972000002, 5), (TPointLL{971999998, 5, 0}));
  EXPECT_EQ(MakePointLL(972000001, 5), (TPointLL{972000001, 5, 0}));

  // Halves go to the even neighbour.
  EXPECT_EQ(RoundToDecimals(0, 2.5), 2.0);
  EXPECT_EQ(RoundToDecimals(0, 3.5), 4.0);
  EXPECT_EQ(RoundToDecimals(0, -2.5), -2.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(4, 1.23456), 1.2346);
}

TEST(GlobeUtils, EllipsoidDistanceMatchesTheGeodesic) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double approx;  // quoted to 4 decimals
  };
  const Case cases[] = {
      {"London - New York", 51.5074, -0.1278, 40.7128, -74.0060, 3015.7849},
      {"50N - 55N on 5E", 50, 5, 55, 5, 300.4229},
      // Nearly antipodal: the iteration does not converge, the answer is not 0.
      {"nearly antipodal", 0, 0, 0.5, 179.7, 10768.9673},
  };
  for (const Case& c : cases) {
    // Each end moves at most half a kit unit: ≤ 0.03 m in all, 1.6e-5 NM.
    const double d = EllipsoidDistance(kUnitNauticalMiles, c.lat2, c.lon2, c.lat1, c.lon1);
    EXPECT_NEAR(d, GlobeReference(c.lat1, c.lon1, c.lat2, c.lon2), 3e-5) << c.name;
    EXPECT_NEAR(d, c.approx, 1e-4) << c.name;
  }
  // Units: kilometres and statute miles from the nautical miles.
  const double nm = EllipsoidDistance(kUnitNauticalMiles, 55, 5, 50, 5);
  EXPECT_NEAR(EllipsoidDistance(kUnitKilometres, 55, 5, 50, 5), nm * 1.852, 1e-9);
  EXPECT_NEAR(EllipsoidDistance(kUnitStatuteMiles, 55, 5, 50, 5), nm * 1.852 / 1.609344, 1e-9);

  // Identical points: all three distances are 0.
  EXPECT_EQ(EllipsoidDistance(kUnitNauticalMiles, 12.5, 45.25, 12.5, 45.25), 0);
  EXPECT_EQ(RhumbLineDistance(kUnitNauticalMiles, 12.5, 45.25, 12.5, 45.25), 0);
  EXPECT_EQ(VeerLineDistance(kUnitNauticalMiles, 100, 12.5, 45.25, 12.5, 45.25), 0);
}

TEST(GlobeUtils, RhumbLines) {
  // Across the 180th meridian the short way: 20° of the equator, 20·π/180·3443.9.
  const double across = 20 * std::numbers::pi / 180 * 3443.9;  // 1202.1479
  EXPECT_NEAR(RhumbLineDistance(kUnitNauticalMiles, 0, -170, 0, 170), across, 1e-9);
  EXPECT_NEAR(RhumbLineDistance(kUnitNauticalMiles, 0, 170, 0, -170), across, 1e-9);
  EXPECT_NEAR(across, 1202.1479, 1e-4);
  // Along 60°N: q = cos 60° = 0.5 over 10° → 300.5370.
  EXPECT_NEAR(RhumbLineDistance(kUnitNauticalMiles, 60, 10, 60, 0), 300.5370, 1e-4);
  // Along a meridian: 5° of latitude, 5·π/180·3443.9 = 300.5370.
  EXPECT_NEAR(RhumbLineDistance(kUnitNauticalMiles, 55, 5, 50, 5), 300.5370, 1e-4);
  // Up the meridian to the pole: 3443.9 · π/2 = 3443.9 · 1.5707963 = 5409.6655.
  EXPECT_NEAR(RhumbLineDistance(kUnitNauticalMiles, 90, 0, 0, 0), 5409.6655, 1e-3);
}

TEST(GlobeUtils, GreatCirclePoints) {
  const TPointLL p1 = PointLLFromDegrees(0, 0);
  const TPointLL p2 = PointLLFromDegrees(0, 90);
  const auto near = [](const TPointLL& a, const TPointLL& b) {
    return std::abs(a.iLongX - b.iLongX) <= 1 && std::abs(a.iLatY - b.iLatY) <= 1;
  };
  EXPECT_EQ(GreatCirclePoint(p1, p2, 0), p1);
  EXPECT_EQ(GreatCirclePoint(p1, p2, 1), p2);
  EXPECT_TRUE(near(GreatCirclePoint(p1, p2, 0.5), PointLLFromDegrees(0, 45)));
  // A quarter of the way along the meridian from the equator to 60°N.
  EXPECT_TRUE(near(GreatCirclePoint(p1, PointLLFromDegrees(60, 0), 0.25), PointLLFromDegrees(15, 0)));
  const TPointLL same = PointLLFromDegrees(10, 20);
  EXPECT_TRUE(near(GreatCirclePoint(same, same, 0.7), same));
}

TEST(GlobeUtils, VeerPointsAndLines) {
  // A leg north along 0° of about 250 NM, cut every 100 NM: pieces end at 100/D, 200/D, 1.
  const double top = 4.1667;
  const double D = GlobeReference(0, 0, top, 0);
  ASSERT_GT(D, 200);
  ASSERT_LT(D, 300);
  TGeoPoints points;
  GetVeerPoints({tmonlinetest::Point(1, "", 0, 0), tmonlinetest::Point(2, "", top, 0)}, 100, points);
  ASSERT_EQ(points.size(), 4);  // 0, 100/D, 200/D, 1 — shared ends once
  const double unit = 1 / kUnitsPerDegree;
  EXPECT_NEAR(points[0].Latitude, 0, unit);
  EXPECT_NEAR(points[1].Latitude, top * 100 / D, 2 * unit);
  EXPECT_NEAR(points[2].Latitude, top * 200 / D, 2 * unit);
  EXPECT_NEAR(points[3].Latitude, top, 2 * unit);

  // Two such legs: the shared waypoint is not repeated (4 + 3 points).
  TGeoPoints two;
  GetVeerPoints({tmonlinetest::Point(1, "", 0, 0), tmonlinetest::Point(2, "", top, 0),
                 tmonlinetest::Point(3, "", 2 * top, 0)},
                100, two);
  EXPECT_EQ(two.size(), 7);

  // Along the equator great circle and rhumb line agree: 10° = 10·π/180·3443.9 = 601.0739.
  EXPECT_NEAR(VeerLineDistance(kUnitNauticalMiles, 100, 0, 10, 0, 0), 601.0739, 1e-3);
}

TEST(GlobeUtils, WayPointRouteLengths) {
  using tmonlinetest::Point;
  EXPECT_EQ(CalcWayPointsDistance({}, false, 0, kUnitNauticalMiles), 0);
  EXPECT_EQ(CalcWayPointsDistance({Point(1, "", 10, 10)}, true, 0, kUnitNauticalMiles), 0);
  // Rhumb lines 0,0 → 0,10E → 10N,10E: two arcs of 10°, 2·601.07394 = 1202.1479.
  const TmvWayPoints route = {Point(1, "", 0, 0), Point(2, "", 0, 10), Point(3, "", 10, 10)};
  EXPECT_NEAR(CalcWayPointsDistance(route, true, 0, kUnitNauticalMiles), 1202.1479, 1e-4);
  // Great circles: the sum of the two geodesics, rounded to 4 decimals.
  const double expected = GlobeReference(0, 0, 0, 10) + GlobeReference(0, 10, 10, 10);
  EXPECT_NEAR(CalcWayPointsDistance(route, false, 0, kUnitNauticalMiles), expected, 1e-4);
}

}  // namespace
