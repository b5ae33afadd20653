#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

void TtmrOtherExpenseViewItem::Init() {
  ItemID.Init();
  Item.Init();
  Cost.Init();
}

bool TtmrOtherExpenseViewItem::IsEmpty() const { return Item.IsEmpty() && Cost.IsEmpty(); }

QString TtmrOtherExpenseViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("Item", Item);
    d.Field("Cost", Cost);
  });
}
