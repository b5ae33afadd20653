#include "model/calc/tmPortSectionCalculation.h"
#include "model/calc/tmRouteGeometry.h"
#include "model/calc/tmSheetCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using D = TtmeDistanceType;

// A route object holding the legs a distance reply would give.
class TtmFakeRoute : public TtmDistanceObject {
 public:
  QString GetText() const override { return FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FType; }
  void SetDistanceType(TtmeDistanceType AType) override { FType = AType; }
  int Count() const override { return int(Legs.size()); }
  _DISTANCE_DATA GetItem(int AIndex) const override {
    return AIndex >= 0 && AIndex < Count() ? Legs[std::size_t(AIndex)] : _DISTANCE_DATA{};
  }

  std::vector<_DISTANCE_DATA> Legs;

 private:
  QString FText;
  TtmeDistanceType FType = D::tmeDtDefaultDistance;
};

// The polygons: the share of every route that lies inside them.
class TtmFakeECAList : public TtmECAPolygonList {
 public:
  explicit TtmFakeECAList(double AShare) : Share(AShare) {}
  double Share;
};

// Planar geometry: 60 nm per degree along straight lines between waypoints. It
// records what it was asked.
class TtmFakeGeometry : public TtmRouteGeometry {
 public:
  double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool AIsRhumbLine,
                               int AVeerInterval, int AUnit) const override {
    LastWayPoints = AWayPoints;
    LastIsRhumbLine = AIsRhumbLine;
    LastInterval = AVeerInterval;
    LastUnit = AUnit;
    return Length(AWayPoints);
  }
  double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints,
                                  const TtmECAPolygonList& AECAList, const TGeoPoints& AVeerPoints,
                                  int AVeerInterval, bool) const override {
    LastVeerPointCount = int(AVeerPoints.size());
    LastECAInterval = AVeerInterval;
    return Length(AWayPoints) * static_cast<const TtmFakeECAList&>(AECAList).Share;
  }
  void GetVeerPoints(const TmvWayPoints& AWayPoints, int, TGeoPoints& APoints) const override {
    for (const auto& point : AWayPoints) APoints.append(TGeoPoint{point.Longitude, point.Latitude});
  }

  static double Length(const TmvWayPoints& AWayPoints) {
    double length = 0;
    for (std::size_t i = 1; i < AWayPoints.size(); ++i) {
      length += 60 * std::hypot(AWayPoints[i].Latitude - AWayPoints[i - 1].Latitude,
                                AWayPoints[i].Longitude - AWayPoints[i - 1].Longitude);
    }
    return length;
  }

  mutable TmvWayPoints LastWayPoints;
  mutable bool LastIsRhumbLine = false;
  mutable int LastInterval = -1;
  mutable int LastUnit = -1;
  mutable int LastVeerPointCount = -1;
  mutable int LastECAInterval = -1;
};

_WAYPOINT Point(const char* AName, double ALatitude, double ALongitude) {
  _WAYPOINT point;
  point.Name = AName;
  point.Latitude = ALatitude;
  point.Longitude = ALongitude;
  return point;
}

_DISTANCE_DATA Leg(const char* AFrom, const char* ATo, TmvWayPoints AWayPoints) {
  _DISTANCE_DATA leg;
  leg.FromPort = AFrom;
  leg.ToPort = ATo;
  leg.WayPoints = std::move(AWayPoints);
  return leg;
}

TtmrPortItemData Call(const char* AName, double ALatitude = 0, double ALongitude = 0) {
  TtmrPortItemData item;
  item.PortType = TtmePortType::tmePtLoading;
  item.Port.Name = AName;
  item.Port.Latitude = ALatitude;
  item.Port.Longitude = ALongitude;
  return item;
}

// Ports A (0, 0), B (0, 10) and C (5, 10): legs of 600 and 300 nm.
struct DistanceRecalculation : ::testing::Test {
  DistanceRecalculation() {
    auto route = std::make_unique<TtmFakeRoute>();
    fakeRoute = route.get();
    fakeRoute->Legs = {Leg("A", "B", {Point("A", 0, 0), Point("B", 0, 10)}),
                       Leg("B", "C", {Point("B", 0, 10), Point("C", 5, 10)})};
    section.Distance = TtmDistanceHandle(std::move(route));
    section.List = {Call("A"), Call("B", 0, 10), Call("C", 5, 10)};
    section.List[0].Distance.Total.Modify = 77;  // the first call has no leg
    navigation.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  }
  bool Calculate(const TtmECAPolygonList* AECAList) {
    return TtmPortSectionCalculation_V3000::CalculateDistance(&section, &navigation, AECAList,
                                                              &geometry);
  }
  TtmrPortSectionData section;
  TtmFakeRoute* fakeRoute = nullptr;
  TtmrNavigationData navigation;
  TtmFakeGeometry geometry;
  TtmFakeECAList eca{0.25};
};

TEST_F(DistanceRecalculation, EveryNamedCallGetsItsLeg) {
  fakeRoute->SetDistanceType(D::tmeDtCommunicateDistance);
  ASSERT_TRUE(Calculate(&eca));
  const auto& calls = section.List;
  EXPECT_EQ(calls[0].Distance.Total.Modify, 77);
  EXPECT_DOUBLE_EQ(calls[1].Distance.Total.Modify, 600);
  EXPECT_DOUBLE_EQ(calls[1].Distance.ECA.Modify, 150);
  EXPECT_DOUBLE_EQ(calls[2].Distance.Total.Modify, 300);
  EXPECT_DOUBLE_EQ(calls[2].Distance.ECA.Modify, 75);
  EXPECT_EQ(geometry.LastUnit, TtmRouteGeometry::kNauticalMiles);
  EXPECT_FALSE(geometry.LastIsRhumbLine);
  // A fresh route gives the origin distances too, and is then marked as walked.
  EXPECT_DOUBLE_EQ(calls[1].Distance.Total.Origin, 600);
  EXPECT_DOUBLE_EQ(calls[2].Distance.ECA.Origin, 75);
  EXPECT_EQ(fakeRoute->GetDistanceType(), D::tmeDtDefaultDistance);

  // Another ECA choice later changes the modified ECA distances only.
  const TtmFakeECAList other(0.5);
  ASSERT_TRUE(Calculate(&other));
  EXPECT_DOUBLE_EQ(calls[2].Distance.ECA.Modify, 150);
  EXPECT_DOUBLE_EQ(calls[2].Distance.ECA.Origin, 75);
  EXPECT_DOUBLE_EQ(calls[2].Distance.Total.Origin, 300);
  // Without polygons no ECA distance, unless the whole leg is sailed low-sulphur.
  section.List[2].LSOption.IsDistance = true;
  ASSERT_TRUE(Calculate(nullptr));
  EXPECT_EQ(calls[1].Distance.ECA.Modify, 0);
  EXPECT_DOUBLE_EQ(calls[2].Distance.ECA.Modify, 300);
}

TEST_F(DistanceRecalculation, LegsToTurningPointsAreJoined) {
  // The route turns at a canal that is not in the rotation: A -> canal -> B.
  fakeRoute->Legs = {Leg("A", "Canal", {Point("A", 0, 0), Point("Canal (RP)", 0, 4)}),
                     Leg("Canal", "B", {Point("Canal (RP)", 0, 4), Point("B", 0, 10)}),
                     fakeRoute->Legs[1]};
  ASSERT_TRUE(Calculate(&eca));
  EXPECT_DOUBLE_EQ(section.List[1].Distance.Total.Modify, 600);
  EXPECT_DOUBLE_EQ(section.List[2].Distance.Total.Modify, 300);
  // The shared canal point is counted once in the joined leg (B is the last call here,
  // so the geometry's last route is the joined one).
  fakeRoute->Legs.pop_back();
  section.List.pop_back();
  ASSERT_TRUE(Calculate(&eca));
  ASSERT_EQ(geometry.LastWayPoints.size(), 3u);
  EXPECT_EQ(geometry.LastWayPoints[1].Name, "Canal (RP)");
  EXPECT_EQ(geometry.LastWayPoints[2].Name, "B");
}

TEST_F(DistanceRecalculation, ALegStartsAtThePortByNameOrPosition) {
  // From-port texts that differ; the first waypoint carries the name in another case,
  // or the port's position.
  fakeRoute->Legs[0].FromPort = "PORT A";
  fakeRoute->Legs[0].WayPoints[0].Name = "a";
  fakeRoute->Legs[1].FromPort = "Port B";
  fakeRoute->Legs[1].WayPoints[0].Name = "Pilot station";
  ASSERT_TRUE(Calculate(&eca));
  EXPECT_DOUBLE_EQ(section.List[2].Distance.Total.Modify, 300);

  // A first leg that starts neither at A's name nor at its position: the walk fails
  // and the route keeps its type.
  fakeRoute->Legs[0].FromPort = "Z";
  fakeRoute->Legs[0].WayPoints[0] = Point("Z", 9, 9);
  fakeRoute->SetDistanceType(D::tmeDtFromDistance);
  section.List[1].Distance.Total.Modify = 0;
  EXPECT_FALSE(Calculate(&eca));
  EXPECT_EQ(section.List[1].Distance.Total.Modify, 0);
  EXPECT_EQ(fakeRoute->GetDistanceType(), D::tmeDtFromDistance);
}

TEST_F(DistanceRecalculation, UnnamedCallsAreSkipped) {
  TtmrPortItemData unnamed = Call("");
  unnamed.Distance.Total.Modify = 12;
  section.List.insert(section.List.begin() + 2, unnamed);
  ASSERT_TRUE(Calculate(&eca));
  EXPECT_EQ(section.List[2].Distance.Total.Modify, 12);
  EXPECT_DOUBLE_EQ(section.List[3].Distance.Total.Modify, 300);
}

TEST_F(DistanceRecalculation, LegsAndCallsMustMatch) {
  // A leg left over after the last call.
  section.List.pop_back();
  EXPECT_FALSE(Calculate(&eca));
  // A call without a leg: the calls before it already carry their new distances.
  section.List = {Call("A"), Call("B", 0, 10), Call("C", 5, 10), Call("D")};
  EXPECT_FALSE(Calculate(&eca));
  EXPECT_DOUBLE_EQ(section.List[2].Distance.Total.Modify, 300);
  // No route object, no geometry, no section.
  section.List.pop_back();
  ASSERT_TRUE(Calculate(&eca));
  EXPECT_FALSE(TtmPortSectionCalculation_V3000::CalculateDistance(&section, &navigation, &eca,
                                                                   nullptr));
  EXPECT_FALSE(TtmPortSectionCalculation_V3000::CalculateDistance(nullptr, &navigation, &eca,
                                                                   &geometry));
  section.Distance.reset();
  EXPECT_FALSE(Calculate(&eca));
}

TEST_F(DistanceRecalculation, NavigationFormulaAndVeerInterval) {
  const struct {
    TtmeNavigationType type;
    double point;
    bool rhumbLine;
    int interval, veerPoints;
  } cases[] = {
      {TtmeNavigationType::tmeNtRhumbLine, 49.6, true, 50, 2},
      {TtmeNavigationType::tmeNtRhumbLine, 50.5, true, 50, 2},  // half to even
      {TtmeNavigationType::tmeNtRhumbLine, 51.5, true, 52, 2},
      {TtmeNavigationType::tmeNtRhumbLine, -10, true, 0, 0},
      {TtmeNavigationType::tmeNtGreatCircleLine, 50, false, 50, 0},
  };
  for (const auto& c : cases) {
    navigation.NavigationType = c.type;
    navigation.Point = c.point;
    ASSERT_TRUE(Calculate(&eca)) << c.point;
    EXPECT_EQ(geometry.LastIsRhumbLine, c.rhumbLine) << c.point;
    EXPECT_EQ(geometry.LastInterval, c.interval) << c.point;
    EXPECT_EQ(geometry.LastECAInterval, c.interval) << c.point;
    EXPECT_EQ(geometry.LastVeerPointCount, c.veerPoints) << c.point;
  }
  // Without navigation data: great circles, no interval.
  ASSERT_TRUE(TtmPortSectionCalculation_V3000::CalculateDistance(&section, nullptr, &eca,
                                                                  &geometry));
  EXPECT_FALSE(geometry.LastIsRhumbLine);
  EXPECT_EQ(geometry.LastInterval, 0);
}

TEST(SheetDistanceCalculation, UsesTheSheetsRotationAndNavigation) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  auto route = std::make_unique<TtmFakeRoute>();
  route->Legs = {Leg("A", "B", {Point("A", 0, 0), Point("B", 0, 1)})};
  sheet.PortSectionData.Distance = TtmDistanceHandle(std::move(route));
  sheet.PortSectionData.List = {Call("A"), Call("B", 0, 1)};
  sheet.NavigationData.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  sheet.NavigationData.Point = 20;
  TtmFakeGeometry geometry;
  ASSERT_TRUE(TtmSheetCalculation_V3151::CalculateDistance(&sheet, nullptr, &geometry));
  EXPECT_DOUBLE_EQ(sheet.PortSectionData.List[1].Distance.Total.Modify, 60);
  EXPECT_EQ(geometry.LastInterval, 20);
  EXPECT_FALSE(TtmSheetCalculation_V3000::CalculateDistance(nullptr, nullptr, &geometry));
}

}  // namespace
