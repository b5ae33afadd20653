#include "online/ptd/tmPortConversion.h"

#include "common/system/tmSystemUtility.h"
#include "platform/tmAnsiCodePage.h"

#include <cstring>

namespace {

QString ConvertedNameOf(const _PTD_PORT& APort) {
  const void* end = std::memchr(APort.Name, 0, sizeof(APort.Name));
  const qsizetype length =
      end ? qsizetype(static_cast<const char*>(end) - APort.Name) : qsizetype(sizeof(APort.Name));
  return tmplatform::AnsiToString(QByteArrayView(APort.Name, length));
}

}  // namespace

TtmrPortItem TtmPortConversion::PortItemFromPort(const _PTD_PORT& APort) {
  TtmrPortItem item;
  item.Name = ConvertedNameOf(APort);
  item.Latitude = APort.Latitude;
  item.Longitude = APort.Longitude;
  item.ZoneTime = tmSystemUtility::HoursMinutesToDays(APort.TimeZone);
  return item;
}

_PTD_PORT TtmPortConversion::PortItemToPort(const TtmrPortItem& APortItem) {
  _PTD_PORT port;
  std::memset(&port, 0, sizeof(port));
  tmSystemUtility::CopyToCharArray(port.Name, int(sizeof(port.Name)) - 1, APortItem.Name);
  port.Latitude = APortItem.Latitude;
  port.Longitude = APortItem.Longitude;
  port.TimeZone = tmSystemUtility::DaysToHoursMinutes(APortItem.ZoneTime);
  return port;
}
