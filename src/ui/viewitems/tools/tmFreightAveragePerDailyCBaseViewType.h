#pragma once

// The view set of the C/Base tool.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrFreightAveragePerDailyCBaseViewSet {
  TtmrViewSet CBase, FreightAverage;

  void Init() {
    CBase.Init();
    FreightAverage.Init();
  }
};
