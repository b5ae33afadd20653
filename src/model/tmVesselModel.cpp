#include "model/tmVesselModel.h"

#include "model/tmModelDataType.h"

TtmVesselModel::TtmVesselModel(QObject* AOwner) : TtmServiceModel(AOwner) {}

void TtmVesselModel::SetService(ItmVesselService* AService) {
  if (AService) FService = AService;
}

TtmrVesselSectionData TtmVesselModel::VesselSectionFromVessel(const TmvVesselData& AVessel) const {
  return FService ? FService->VesselSectionFromVessel(AVessel) : TtmrVesselSectionData{};
}

bool TtmVesselModel::ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                                       const TmvVesselData& AVessel) const {
  return FService && FService->ConvertLoadableQuantityFromVessel(AData, AVessel);
}

bool TtmVesselModel::IsHideVesselExpense() const {
  return FOption->GetStatusOptionData().IsHideVesselExpense;
}

double TtmVesselModel::GetCEVFromVessel(const TmvVesselData& AVessel) const {
  if (!FService || !FOption) return 0;
  return FService->GetCEVFromVessel(AVessel, IsHideVesselExpense());
}

double TtmVesselModel::GetDailyHireFromVessel(const TmvVesselData& AVessel) const {
  if (!FService || !FOption) return 0;
  return FService->GetDailyHireFromVessel(AVessel, IsHideVesselExpense());
}

double TtmVesselModel::GetILOHCFromVessel(const TmvVesselData& AVessel) const {
  if (!FService || !FOption) return 0;
  return FService->GetILOHCFromVessel(AVessel, IsHideVesselExpense());
}
