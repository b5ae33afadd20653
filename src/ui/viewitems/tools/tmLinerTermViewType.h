#pragma once

// The view sets of the liner-term tool: one item per loading and discharging port
// and the set with the lumpsum and the total.

#include "ui/viewitems/core/tmPortViewType.h"

struct TtmrLinerTermViewItem {
  TtmrPortViewData PortName;
  TtmrViewSet CargoName, UnitType, Rate, Quantity, LinerTerm;

  void Init();
  QString ToString() const;
};

struct TtmrLinerTermViewSet {
  TtmrViewSet Account, IsLumpsum, Lumpsum;
  TtmrLinerTermViewItem LoadingPortItem, DischargingPortItem;
  TtmrViewSet TotalLinerTerm;

  void Init();
  QString ToString() const;
};
