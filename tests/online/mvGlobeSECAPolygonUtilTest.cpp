// ECA polygon geometry: intersections, the point test (also across the 180th
// meridian), crossings, the ECA part of legs, and the at-berth rule of ports.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cstring>

#include "common/types/mvTypes.h"
#include "online/geo/mvGlobeCalcUtil.h"
#include "online/geo/mvGlobeSECAPolygonUtil.h"
#include "online/geo/tmGlobeRouteGeometry.h"
#include "tmOnlineTestSupport.h"

using namespace mvGlobeSECAPolygonUtil;
using tmonlinetest::Point;

namespace {

double Reference(double ALat1, double ALon1, double ALat2, double ALon2) {
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(ALat1, ALon1, ALat2, ALon2, metres);
  return metres / 1852.0;
}

// Longitude 0–10, latitude 50–60.
const TGeoPoints kSquare = {{0, 50}, {10, 50}, {10, 60}, {0, 60}};
// Longitude 170E–170W across the 180th meridian, latitude 10–20.
const TGeoPoints kDateLine = {{170, 10}, {-170, 10}, {-170, 20}, {170, 20}};

TtmECAPolygons ListOf(std::initializer_list<TGeoPoints> APolygons) {
  TtmECAPolygons list;
  for (const TGeoPoints& p : APolygons) list.Add(p);
  return list;
}

TEST(ECAGeometry, SegmentIntersection) {
  struct Case {
    const char* name;
    TGeoPoint s1, s2, e1, e2;
    bool valid;
    TGeoPoint at;
  };
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
      {"beyond the end of E", {0, 0}, {2, 2}, {3, 0}, {3, 1}, false, {}},
      {"at the end of S", {0, 0}, {2, 2}, {2, 0}, {2, 4}, true, {2, 2}},
      {"both at their starts", {1, 1}, {2, 3}, {1, 1}, {3, 2}, false, {}},
  };
  for (const Case& c : cases) {
    const TGeoPoint hit = SegmentIntersection(c.s1, c.s2, c.e1, c.e2);
    EXPECT_EQ(IsValid(hit), c.valid) << c.name;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(hit.Longitude, c.at.Longitude) << c.name;
      EXPECT_DOUBLE_EQ(hit.Latitude, c.at.Latitude) << c.name;
    } else {
      EXPECT_EQ(hit.Longitude, -1000) << c.name;
    }
  }
}

TEST(ECAGeometry, PointInPolygon) {
  struct Case {
    TGeoPoint p;
    const TGeoPoints* polygon;
    bool inside;
  };
  const Case cases[] = {
      {{5, 55}, &kSquare, true},     {{15, 55}, &kSquare, false},  {{5, 45}, &kSquare, false},
      {{-5, 55}, &kSquare, false},   {{175, 15}, &kDateLine, true}, {{-175, 15}, &kDateLine, true},
      {{179.9, 19.9}, &kDateLine, true}, {{165, 15}, &kDateLine, false},
      {{-165, 15}, &kDateLine, false},   {{0, 15}, &kDateLine, false},
      {{175, 25}, &kDateLine, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInPolygon(c.p, *c.polygon), c.inside) << c.p.Longitude << "," << c.p.Latitude;
}

TEST(ECAGeometry, CrossingsInOrderAlongTheSegment) {
  // West to east through the square at 55°N: in at 0°, out at 10°.
  TGeoPoints hits = SegmentCrossings({-5, 55}, {15, 55}, kSquare);
  ASSERT_EQ(hits.size(), 2);
  EXPECT_DOUBLE_EQ(hits[0].Longitude, 0);
  EXPECT_DOUBLE_EQ(hits[1].Longitude, 10);
  // East to west: the nearer crossing first.
  hits = SegmentCrossings({15, 55}, {-5, 55}, kSquare);
  ASSERT_EQ(hits.size(), 2);
  EXPECT_DOUBLE_EQ(hits[0].Longitude, 10);
  // Across the 180th meridian: 170E then 170W, longitudes back in range.
  hits = SegmentCrossings({165, 15}, {-165, 15}, kDateLine);
  ASSERT_EQ(hits.size(), 2);
  EXPECT_DOUBLE_EQ(hits[0].Longitude, 170);
  EXPECT_DOUBLE_EQ(hits[1].Longitude, -170);

  // Flags alternate from the start's state: in True, out False.
  const TGeoPointsForSeca flagged = LegCrossings({-5, 55}, {15, 55}, kSquare, TmvSplitMode::smStraight);
  ASSERT_EQ(flagged.size(), 2);
  EXPECT_TRUE(flagged[0].Seca);
  EXPECT_FALSE(flagged[1].Seca);
}

TEST(ECAGeometry, ECAPartOfLegs) {
  const TtmECAPolygons square = ListOf({kSquare});
  struct Case {
    const char* name;
    TmvWayPoints route;
    bool rhumb;
    double expected;
  };
  const Case cases[] = {
      // In at 50°N, ends inside: 50N → 55N on 5E on the ellipsoid.
      {"great circle ending inside", {Point(1, "", 45, 5), Point(2, "", 55, 5)}, false, 300.4229},
      // In at 50°N, out at 60°N.
      {"great circle through", {Point(1, "", 45, 5), Point(2, "", 65, 5)}, false, 601.0938},
      // The rhumb line measures the inside 5° of the meridian: 5·π/180·3443.9.
      {"rhumb line ending inside", {Point(1, "", 45, 5), Point(2, "", 55, 5)}, true, 300.5370},
      {"outside", {Point(1, "", 45, 20), Point(2, "", 55, 20)}, false, 0},
  };
  const TtmECAPolygons empty;
  for (const Case& c : cases) {
    EXPECT_NEAR(mvGlobeCalcUtil::CalcWayPointsECADistance(c.route, square, {}, 0, c.rhumb),
                c.expected, 1e-4)
        << c.name;
    EXPECT_EQ(mvGlobeCalcUtil::CalcWayPointsECADistance(c.route, empty, {}, 0, c.rhumb), 0) << c.name;
  }
  EXPECT_NEAR(300.4229, Reference(50, 5, 55, 5), 1e-4);
  EXPECT_NEAR(601.0938, Reference(50, 5, 60, 5), 1e-4);

  // Wholly inside: the whole leg, a short one (straight) and a long one (chords).
  for (const TmvWayPoints& route :
       {TmvWayPoints{Point(1, "", 52, 2), Point(2, "", 53, 3)},
        TmvWayPoints{Point(1, "", 51, 1), Point(2, "", 59, 9)}}) {
    const double whole = Reference(route[0].Latitude, route[0].Longitude, route[1].Latitude,
                                   route[1].Longitude);
    EXPECT_NEAR(mvGlobeCalcUtil::CalcWayPointsECADistance(route, square, {}, 0, false), whole, 1e-4);
  }
}

TEST(ECAGeometry, SplitPointsAreOrderedAndFlagged) {
  TGeoPointsForSeca parts;
  ASSERT_TRUE(SplitLegByECA({5, 45}, {5, 65}, ListOf({kSquare}), TmvSplitMode::smStraight, parts));
  ASSERT_EQ(parts.size(), 4);
  EXPECT_DOUBLE_EQ(parts[1].Latitude, 50);
  EXPECT_DOUBLE_EQ(parts[2].Latitude, 60);
  EXPECT_EQ((std::vector<bool>{parts[0].Seca, parts[1].Seca, parts[2].Seca, parts[3].Seca}),
            (std::vector<bool>{false, true, false, false}));
  // Appends to what the array held.
  SplitLegByECA({5, 45}, {5, 65}, ListOf({kSquare}), TmvSplitMode::smStraight, parts);
  EXPECT_EQ(parts.size(), 8);
}

_PTD_PORT SECAPort(const char* ACountry, const char* ARemark, int AID = 1) {
  _PTD_PORT port{};
  port.ID = AID;
  std::strncpy(port.CountryCode2, ACountry, sizeof(port.CountryCode2) - 1);
  std::strncpy(port.Remark, ARemark, sizeof(port.Remark) - 1);
  return port;
}

TEST(ECAGeometry, PortsAtBerth) {
  const TtmECAPolygons square = ListOf({kSquare});
  struct Case {
    const char* name;
    _PTD_PORT port;
    bool atBerth;
    double lat, lon;
    bool expected;
  };
  const Case cases[] = {
      {"inside a polygon", SECAPort("US", ""), false, 55, 5, true},
      {"DE outside, at berth", SECAPort("DE", ""), true, 40, 40, true},
      {"DE outside, not at berth", SECAPort("DE", ""), false, 40, 40, false},
      {"DE with the exception", SECAPort("DE", "berth: Exception at BERTH applies"), true, 40, 40, false},
      {"listed port id", SECAPort("XX", "", 39890), true, 40, 40, true},
      {"country not listed", SECAPort("US", ""), true, 40, 40, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPositionInECA(square, c.port, c.atBerth, c.lat, c.lon), c.expected) << c.name;
  // An empty list: never, whatever the switch.
  EXPECT_FALSE(IsPositionInECA(TtmECAPolygons{}, SECAPort("DE", ""), true, 40, 40));
}

}  // namespace

namespace {

// The model's geometry interface: the same figures, and a polygon list of another
// kind counts as none.
TEST(ECAGeometry, RouteGeometryInterface) {
  const TtmGlobeRouteGeometry geometry;
  const TmvWayPoints route = {Point(1, "", 45, 5), Point(2, "", 65, 5)};
  TtmECAPolygons square;
  square.Add(kSquare);
  EXPECT_NEAR(geometry.CalcWayPointsECADistance(route, square, {}, 0, false), 601.0938, 1e-4);
  class OtherList : public TtmECAPolygonList {};
  EXPECT_EQ(geometry.CalcWayPointsECADistance(route, OtherList{}, {}, 0, false), 0);
  EXPECT_NEAR(geometry.CalcWayPointsDistance(route, true, 0, TtmRouteGeometry::kNauticalMiles),
              20 * 3.14159265358979 / 180 * 3443.9, 1e-3);  // 20° of a meridian
  TGeoPoints veer;
  // About 1,202 NM in pieces of at most 1,000 NM: two pieces, three points.
  geometry.GetVeerPoints(route, 1000, veer);
  EXPECT_EQ(veer.size(), 3);
}

}  // namespace
