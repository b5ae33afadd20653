// The leg distances of a port rotation, measured along the route object's waypoints.

#include "common/system/tmSystemUtility.h"
#include "model/calc/tmPortSectionCalculation.h"
#include "model/calc/tmRouteGeometry.h"
#include "model/tmModelDataType.h"

#include <algorithm>
#include <cmath>

using tmSystemUtility::IsSameValue;

namespace {

// A leg starts at a port when its from-port is the port's name, or when its first
// waypoint carries the port's name (in any case) or the port's position.
bool LegStartsAt(const _DISTANCE_DATA& ALeg, const TtmrPortItem& APort) {
  if (ALeg.FromPort == APort.Name) return true;
  if (ALeg.WayPoints.empty()) return false;
  const _WAYPOINT& first = ALeg.WayPoints.front();
  return first.Name.compare(APort.Name, Qt::CaseInsensitive) == 0 ||
         (IsSameValue(first.Latitude, APort.Latitude) &&
          IsSameValue(first.Longitude, APort.Longitude));
}

// Joins the next leg: its first waypoint replaces the last one of the joined leg, so
// the shared point is counted once.
void AppendLeg(_DISTANCE_DATA& ALeg, const _DISTANCE_DATA& ANext) {
  if (ANext.WayPoints.empty()) return;
  if (!ALeg.WayPoints.empty()) ALeg.WayPoints.pop_back();
  ALeg.WayPoints.insert(ALeg.WayPoints.end(), ANext.WayPoints.begin(), ANext.WayPoints.end());
}

// The veer-point interval in whole nautical miles: rounded half to even, never below 0.
int VeerInterval(double APoint) {
  return std::max(0, static_cast<int>(std::nearbyint(std::clamp(APoint, -1.0e9, 1.0e9))));
}

}  // namespace

double TtmPortSectionCalculation_V3000::GetRouteDistance(const _DISTANCE_DATA& ALeg,
                                                         bool AIsRhumbLine, int AVeerInterval,
                                                         const TtmRouteGeometry& AGeometry) {
  if (ALeg.WayPoints.empty()) return 0;
  return AGeometry.CalcWayPointsDistance(ALeg.WayPoints, AIsRhumbLine, std::max(0, AVeerInterval),
                                         TtmRouteGeometry::kNauticalMiles);
}

double TtmPortSectionCalculation_V3000::GetRouteDistanceWithECA(
    const _DISTANCE_DATA& ALeg, bool AIsRhumbLine, int AVeerInterval,
    const TtmECAPolygonList* AECAList, const TtmRouteGeometry& AGeometry) {
  if (AECAList == nullptr) return 0;
  const int interval = std::max(0, AVeerInterval);
  TGeoPoints veerPoints;
  if (AIsRhumbLine && interval > 0) AGeometry.GetVeerPoints(ALeg.WayPoints, interval, veerPoints);
  return AGeometry.CalcWayPointsECADistance(ALeg.WayPoints, *AECAList, veerPoints, interval,
                                            AIsRhumbLine);
}

bool TtmPortSectionCalculation_V3000::CalculateDistance(TtmrPortSectionData* APortSection,
                                                        const TtmrNavigationData* ANavigationData,
                                                        const TtmECAPolygonList* AECAList,
                                                        const TtmRouteGeometry* AGeometry) {
  if (APortSection == nullptr || !APortSection->Distance || AGeometry == nullptr) return false;
  TtmDistanceObject& route = *APortSection->Distance;
  bool isRhumbLine = false;
  int interval = 0;
  if (ANavigationData != nullptr) {
    isRhumbLine = ANavigationData->NavigationType == TtmeNavigationType::tmeNtRhumbLine;
    interval = VeerInterval(ANavigationData->Point);
  }
  // A fresh or changed route also gives the origin distances.
  const TtmeDistanceType type = route.GetDistanceType();
  const bool isFreshRoute = type == TtmeDistanceType::tmeDtCommunicateDistance ||
                            type == TtmeDistanceType::tmeDtChangeDistance;

  const int count = route.Count();
  int legIndex = 0;
  const TtmrPortItemData* previousNamed = nullptr;
  for (TtmrPortItemData& item : APortSection->List) {
    // Unnamed calls get no leg and keep their distances; the first named call has no
    // leg into it.
    if (!item.Port.Name.isEmpty() && previousNamed != nullptr) {
      if (legIndex >= count) return false;
      _DISTANCE_DATA leg = route.GetItem(legIndex);
      if (!LegStartsAt(leg, previousNamed->Port)) return false;
      ++legIndex;
      // Legs to turning points outside the rotation join the leg into this call.
      while (legIndex < count) {
        const _DISTANCE_DATA next = route.GetItem(legIndex);
        if (LegStartsAt(next, item.Port)) break;
        AppendLeg(leg, next);
        ++legIndex;
      }
      item.Distance.Total.Modify = GetRouteDistance(leg, isRhumbLine, interval, *AGeometry);
      // A low-sulphur leg counts whole as ECA passage.
      item.Distance.ECA.Modify =
          item.LSOption.IsDistance
              ? item.Distance.Total.Modify
              : GetRouteDistanceWithECA(leg, isRhumbLine, interval, AECAList, *AGeometry);
      if (isFreshRoute) {
        item.Distance.Total.Origin = item.Distance.Total.Modify;
        item.Distance.ECA.Origin = item.Distance.ECA.Modify;
      }
    }
    if (!item.Port.Name.isEmpty()) previousNamed = &item;
  }
  // Every leg of the route must have been used.
  if (legIndex != count) return false;
  route.SetDistanceType(TtmeDistanceType::tmeDtDefaultDistance);
  return true;
}
