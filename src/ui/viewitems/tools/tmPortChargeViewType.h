#pragma once

// The view sets of the port-charge tool: the port's set and one item per charge.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrPortChargeViewSet {
  TtmrViewSet PortName, IsLumpsum, Lumpsum, Total;
  // Recent charges of this port are remembered.
  bool IsExistRecentData = false;

  void Init();
  QString ToString() const;
};

struct TtmrPortChargeViewItem {
  TtmViewItemID ItemID;
  TtmrViewSet Item, Cost;

  void Init();
  QString ToString() const;
};
