/*
 * Forwards port look-ups to the installed service and answers with an empty value or False while
 * there is none. The display name also needs the option model, which supplies its two switches.
 */
#include "model/tmPortModel.h"

#include "model/tmModelDataType.h"

TtmPortModel::TtmPortModel(QObject* AOwner) : TtmServiceModel(AOwner) {}

void TtmPortModel::SetService(ItmPortService* AService) {
  if (AService) FService = AService;
}

TtmrPortItem TtmPortModel::PortItemFromPort(const _PTD_PORT& APort) const {
  return FService ? FService->PortItemFromPort(APort) : TtmrPortItem{};
}

_PTD_PORT TtmPortModel::GetPort(const QString& APortName) const {
  return FService ? FService->GetPort(APortName) : _PTD_PORT{};
}

_PTD_PORT TtmPortModel::GetPort(const TtmrPortItem& APortItem) const {
  return FService ? FService->GetPort(APortItem) : _PTD_PORT{};
}

QString TtmPortModel::GetDisplayPortName(const TtmrPortItem& APortItem) const {
  if (!FService || !FOption) return {};
  // One copy serves both switches, so they come from the same reading of the options.
  const TtmrStatusOptionData options = FOption->GetStatusOptionData();
  return FService->GetDisplayPortName(APortItem, options.ShowPortName.IsTimeZone,
                                      options.ShowPortName.IsFullCountryName);
}

bool TtmPortModel::IsPortInECA(const TtmrPortItem& APortItem, const TtmrECA& AECA) const {
  // The pointer is tested first, so without a service the call is not made and the answer is
  // False.
  return FService && FService->IsPortInECA(APortItem, AECA);
}

bool TtmPortModel::IsCanal(const QString& APortName) const {
  return FService && FService->IsCanal(APortName);
}

bool TtmPortModel::IsCoordinate(const QString& APortName) const {
  return FService && FService->IsCoordinate(APortName);
}
