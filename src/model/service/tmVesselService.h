#pragma once

// The vessel service: sheet data from a vessel of the shared vessel list, and the
// conversion that does it.

#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"

struct TmvVesselData;
class ItmVLS;

// A vessel-list entry as sheet data. Unit and grade texts become codes; lengths,
// volumes and immersion are converted to metric by their unit.
class TtmVesselConversion {
 public:
  // Fills a cleared vessel section from the entry; the speed type is always full.
  static void ConvertVesselSectionFromVessel(TtmrVesselSectionData& AData,
                                             const TmvVesselData& AVessel);
  // The capacity, deadweight, constant, draft and immersion inputs of the loadable
  // quantity; its other fields are kept. Always True.
  static bool ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                                const TmvVesselData& AVessel);
  // The entry's figure, or 0 when AIsHide is set.
  static double GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide);
  static double GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide);
  static double GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide);
};

class TtmVesselService : public ItmVesselService {
 public:
  ItmVLS* VLS() const { return FVLS; }
  void SetVLS(ItmVLS* AVLS) { FVLS = AVLS; }

  // A new vessel section made from the entry.
  TtmrVesselSectionData VesselSectionFromVessel(const TmvVesselData& AVessel) override;
  bool ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                         const TmvVesselData& AVessel) override;
  double GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide) override;
  double GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide) override;
  double GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide) override;

 private:
  ItmVLS* FVLS = nullptr;
};
