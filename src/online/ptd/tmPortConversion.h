#pragma once

// Conversion between port table records and the port references that sheets
// store: name, position and time zone (hours.minutes in the record, days in
// the reference).

#include "common/types/mvTypes.h"
#include "model/tmModelDataType.h"

class TtmPortConversion {
 public:
  // An empty reference (no UID) with the record's name, position and zone.
  static TtmrPortItem PortItemFromPort(const _PTD_PORT& APort);
  // A zeroed record with the reference's name (cut to 49 characters),
  // position and zone.
  static _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem);
};
