#pragma once

// Sheet data from records of the shared vessel list, through the vessel service. The
// vessel's expense figures are hidden (0) when the user's status options say so; the
// options are read afresh at every call.

#include "model/tmDataModel.h"
#include "model/tmModelInterfaces.h"

struct TtmrVesselSectionData;
struct TtmrLoadableQuantityData;

class TtmVesselModel : public TtmServiceModel {
 public:
  explicit TtmVesselModel(QObject* AOwner = nullptr);

  // A zeroed vessel section filled by the service; zeroed without service.
  TtmrVesselSectionData VesselSectionFromVessel(const TmvVesselData& AVessel) const;
  // False without service.
  bool ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                         const TmvVesselData& AVessel) const;
  // The figure, 0 when the options hide vessel expenses, or without service or options.
  double GetCEVFromVessel(const TmvVesselData& AVessel) const;
  double GetDailyHireFromVessel(const TmvVesselData& AVessel) const;
  double GetILOHCFromVessel(const TmvVesselData& AVessel) const;

  ItmVesselService* Service() const { return FService; }
  // A service once set is kept: setting none changes nothing.
  void SetService(ItmVesselService* AService);
  ItmOptionModel* Option() const { return FOption; }
  void SetOption(ItmOptionModel* AOption) { FOption = AOption; }

 private:
  bool IsHideVesselExpense() const;

  ItmVesselService* FService = nullptr;
  ItmOptionModel* FOption = nullptr;
};
