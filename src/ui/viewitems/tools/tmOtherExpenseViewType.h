#pragma once

// The view sets of the other-expense tool: the total and one item per expense.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrOtherExpenseViewSet {
  TtmrViewSet Total;

  void Init() { Total.Init(); }
};

struct TtmrOtherExpenseViewItem {
  TtmViewItemID ItemID;
  TtmrViewSet Item, Cost;

  void Init();
  // Both the name and the cost cell are empty.
  bool IsEmpty() const;
  QString ToString() const;
};
