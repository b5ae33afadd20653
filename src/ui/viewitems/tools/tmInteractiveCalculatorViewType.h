#pragma once

// The view records of the interactive calculator: one item per calculated figure.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrInteractiveCalculatorViewItem {
  TtmrViewSet Freight, Quantity, Hire, Profit;

  void Init() {
    for (TtmrViewSet* cell : {&Freight, &Quantity, &Hire, &Profit}) cell->Init();
  }
};

struct TtmrInteractiveCalculatorViewSet {
  TtmrInteractiveCalculatorViewItem CalculatedFreight, CalculatedQuantity, CalculatedHire,
      CalculatedProfit;

  void Init() {
    for (TtmrInteractiveCalculatorViewItem* item :
         {&CalculatedFreight, &CalculatedQuantity, &CalculatedHire, &CalculatedProfit}) {
      item->Init();
    }
  }
};
