#pragma once

// The port rotation: for every call the sea days of the leg into it, the port days
// inside and outside emission control areas (ECA), arrival and departure, the money
// of the bunkers supplied, the fuel burnt by grade and by where it is burnt, and the
// fuel remaining on board; then the rotation's totals. A margin row closes a segment
// of calls and spreads its extra sea, idle and working days over them.
//
// V3100 sets arrival and departure from the time the user entered last; V3151 also
// burns the whole port stay at the idle rate where shore cranes work the cargo.

#include "common/types/tmType.h"

struct TtmrBunkerPriceSectionData;
struct TtmrBunkerSet;
struct TtmrDurationSet;
struct TtmrLocation;
struct TtmrNavigationData;
struct TtmrPortItemData;
struct TtmrPortSectionData;
struct TtmrVesselSectionData;
struct _DISTANCE_DATA;
class TtmECAPolygonList;
class TtmRouteGeometry;

class TtmPortSectionCalculation_V3000 {
 public:
  // Every call, then the section's Total. The vessel and bunker-price sections may be
  // none (zero speeds, rates and start quantities). False without a port section or
  // when a call fails; the Total is then not written.
  static bool CalculateData(TtmrPortSectionData* APortSection,
                            const TtmrVesselSectionData* AVesselSection,
                            const TtmrBunkerPriceSectionData* ABunkerPriceSection);

  // One call of the rotation: laytime, port charge, durations, times, supply money,
  // consumption and fuel on board. AFactors scale the ballast, laden, idle and working
  // days used for times and consumption (all 1 outside a margin segment); ATable is the
  // consumption table of the voyage's speed. A margin row only clears its laytime flag.
  static bool CalculatePortItem(TtmrPortItemData* APortItem, const TtmrPortItemData* APrevItem,
                                const TtmrLocation& AFactors, const TtmrBunkerSet& ATable,
                                TtmeSpeedType ASpeedType);

  // Gives every named call the length of the route leg into it and its ECA part,
  // measured along the leg's waypoints with the sheet's navigation formula. False
  // without a port section, its route object or a geometry, or when the legs do not
  // match the named calls. Without navigation data great circles are used.
  static bool CalculateDistance(TtmrPortSectionData* APortSection,
                                const TtmrNavigationData* ANavigationData,
                                const TtmECAPolygonList* AECAList,
                                const TtmRouteGeometry* AGeometry);

  // Length of a leg in nautical miles; 0 without waypoints.
  static double GetRouteDistance(const _DISTANCE_DATA& ALeg, bool AIsRhumbLine,
                                 int AVeerInterval, const TtmRouteGeometry& AGeometry);
  // The part of a leg inside the ECA polygons; 0 without a polygon list.
  static double GetRouteDistanceWithECA(const _DISTANCE_DATA& ALeg, bool AIsRhumbLine,
                                        int AVeerInterval, const TtmECAPolygonList* AECAList,
                                        const TtmRouteGeometry& AGeometry);

 protected:
  using TPortItemStep = bool (*)(TtmrPortItemData*, const TtmrPortItemData*,
                                 const TtmrLocation&, const TtmrBunkerSet&, TtmeSpeedType);
  // Arrival and departure of a call from the effective sea and port days.
  using TTimeStep = bool (*)(TtmrPortItemData&, const TtmrPortItemData*,
                             const TtmrDurationSet&);
  // Port consumption of every fuel from the effective days inside and outside ECA.
  using TPortConsumptionStep = bool (*)(TtmrPortItemData&, const TtmrLocation&,
                                        const TtmrLocation&, const TtmrBunkerSet&);

  // The rotation pass and the Total, with the version's call step.
  static bool CalculateRotation(TtmrPortSectionData& APortSection,
                                const TtmrVesselSectionData* AVesselSection,
                                const TtmrBunkerPriceSectionData* ABunkerPriceSection,
                                TPortItemStep APortItemStep);
  // CalculatePortItem with the version's time and port-consumption rules.
  static bool CalculatePortItemWith(TtmrPortItemData* APortItem,
                                    const TtmrPortItemData* APrevItem,
                                    const TtmrLocation& AFactors, const TtmrBunkerSet& ATable,
                                    TtmeSpeedType ASpeedType, TTimeStep ATimeStep,
                                    TPortConsumptionStep APortConsumptionStep);

  // Steps of one call.
  static bool CalculateLayTime(TtmrPortItemData& APortItem);
  static bool CalculateDuration(TtmrPortItemData& APortItem, const TtmrPortItemData* APrevItem,
                                TtmeSpeedType ASpeedType);
  static TtmrDurationSet EffectiveDuration(const TtmrDurationSet& ADuration,
                                           const TtmrLocation& AFactors);
  static bool CalculateTime(TtmrPortItemData& APortItem, const TtmrPortItemData* APrevItem,
                            const TtmrDurationSet& AEffective);
  static bool CalculateSupply(TtmrPortItemData& APortItem);
  static bool CalculateConsumption(TtmrPortItemData& APortItem,
                                   const TtmrDurationSet& AEffective,
                                   const TtmrBunkerSet& ATable,
                                   TPortConsumptionStep APortConsumptionStep);
  static bool CalculatePortConsumption(TtmrPortItemData& APortItem, const TtmrLocation& AOutside,
                                       const TtmrLocation& AInside, const TtmrBunkerSet& ATable);
  static bool CalculateROB(TtmrPortItemData& APortItem, const TtmrPortItemData* APrevItem);
};

class TtmPortSectionCalculation_V3100 : public TtmPortSectionCalculation_V3000 {
 public:
  static bool CalculateData(TtmrPortSectionData* APortSection,
                            const TtmrVesselSectionData* AVesselSection,
                            const TtmrBunkerPriceSectionData* ABunkerPriceSection);
  // As V3000 with the times driven by Modify.TimeType.
  static bool CalculatePortItem(TtmrPortItemData* APortItem, const TtmrPortItemData* APrevItem,
                                const TtmrLocation& AFactors, const TtmrBunkerSet& ATable,
                                TtmeSpeedType ASpeedType);

 protected:
  static bool CalculateTime(TtmrPortItemData& APortItem, const TtmrPortItemData* APrevItem,
                            const TtmrDurationSet& AEffective);
};

class TtmPortSectionCalculation_V3151 : public TtmPortSectionCalculation_V3100 {
 public:
  static bool CalculateData(TtmrPortSectionData* APortSection,
                            const TtmrVesselSectionData* AVesselSection,
                            const TtmrBunkerPriceSectionData* ABunkerPriceSection);
  // As V3100; with shore cranes the whole port stay burns at the idle rate.
  static bool CalculatePortItem(TtmrPortItemData* APortItem, const TtmrPortItemData* APrevItem,
                                const TtmrLocation& AFactors, const TtmrBunkerSet& ATable,
                                TtmeSpeedType ASpeedType);

 protected:
  static bool CalculatePortConsumption(TtmrPortItemData& APortItem, const TtmrLocation& AOutside,
                                       const TtmrLocation& AInside, const TtmrBunkerSet& ATable);
};
