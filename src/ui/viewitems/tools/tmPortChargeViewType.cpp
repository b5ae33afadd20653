#include "ui/viewitems/tools/tmPortChargeViewType.h"

void TtmrPortChargeViewSet::Init() {
  for (TtmrViewSet* cell : {&PortName, &IsLumpsum, &Lumpsum, &Total}) cell->Init();
  IsExistRecentData = false;
}

QString TtmrPortChargeViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("PortName", PortName);
    d.Field("IsLumpsum", IsLumpsum);
    d.Field("Lumpsum", Lumpsum);
    d.Field("Total", Total);
    d.Field("IsExistRecentData", IsExistRecentData);
  });
}

void TtmrPortChargeViewItem::Init() {
  ItemID.Init();
  Item.Init();
  Cost.Init();
}

QString TtmrPortChargeViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("Item", Item);
    d.Field("Cost", Cost);
  });
}
