/*
 * Forwards port name and canal questions to the attached port table, adding the two display
 * settings to names.
 */
#include "viewmodel/tmPortViewTableAdapter.h"

#include "model/service/tmOnlineInterfaces.h"

QString TtmPortViewTableAdapter::GetDisplayPortName(const _PTD_PORT& APort) {
  return FPTD ? FPTD->GetDisplayPortName(APort, FIsShowTimeZone, FIsShowFullCountryName)
              : QString();
}

bool TtmPortViewTableAdapter::IsCanal(const QString& APortName) {
  return FPTD && FPTD->IsCanal(APortName);
}
