#pragma once

// The view sets of the freight simulator: the profit set and one item per cargo.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrFreightSimulatorViewSet {
  TtmrViewSet DailyCurrentProfit, DailyExpectedProfit, TotalCurrentProfit, TotalExpectedProfit,
      RateType, TotalRevenue;

  void Init();
  QString ToString() const;
};

struct TtmrFreightSimulatorViewItem {
  TtmViewItemID ItemID;
  TtmrViewSet Account, CargoName, IsFixed, Freight, Revenue;
  bool IsHidden = false;

  void Init();
  QString ToString() const;
};
