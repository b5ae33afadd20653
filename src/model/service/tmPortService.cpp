/*
 * Answers port and ECA questions by forwarding them to the port table and the polygons, checking
 * on each call that the one it needs is set. Questions about a port reference first resolve it to
 * a table record through GetPort.
 */
#include "model/service/tmPortService.h"

#include "model/service/tmOnlineInterfaces.h"

_PTD_PORT TtmPortService::GetPort(const QString& APortName) {
  _PTD_PORT port{};
  if (FPTD != nullptr) port = FPTD->GetPort(APortName);
  return port;
}

_PTD_PORT TtmPortService::GetPort(const TtmrPortItem& APortItem) {
  if (FPTD == nullptr) return _PTD_PORT{};
  // The reference becomes a record before the lookup, so a name the table does not know still
  // comes back with what the conversion kept.
  return FPTD->GetPort(FPTD->PortItemToPort(APortItem));
}

QString TtmPortService::GetDisplayPortName(const TtmrPortItem& APortItem, bool AIsShowTimeZone,
                                           bool AIsShowFullCountryName) {
  if (FPTD == nullptr) return QString();
  return FPTD->GetDisplayPortName(GetPort(APortItem), AIsShowTimeZone, AIsShowFullCountryName);
}

const TtmECAPolygonList* TtmPortService::GetECAList(const TtmrECA& AECA) {
  return FPGN != nullptr ? FPGN->GetECAList(AECA) : nullptr;
}

bool TtmPortService::IsCanal(const QString& APortName) {
  return FPTD != nullptr && FPTD->IsCanal(APortName);
}

bool TtmPortService::IsCoordinate(const QString& APortName) {
  return FPTD != nullptr && FPTD->IsCoordinate(APortName);
}

bool TtmPortService::IsPortInECA(const TtmrPortItem& APortItem, const TtmrECA& AECA) {
  // The port is resolved only when polygons are set.
  return FPGN != nullptr && FPGN->IsPortInECA(GetPort(APortItem), AECA);
}

TtmrPortItem TtmPortService::PortItemFromPort(const _PTD_PORT& APort) {
  return FPTD != nullptr ? FPTD->PortItemFromPort(APort) : TtmrPortItem{};
}
