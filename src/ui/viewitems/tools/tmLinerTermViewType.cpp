#include "ui/viewitems/tools/tmLinerTermViewType.h"

void TtmrLinerTermViewItem::Init() {
  PortName.Init();
  for (TtmrViewSet* cell : {&CargoName, &UnitType, &Rate, &Quantity, &LinerTerm}) cell->Init();
}

QString TtmrLinerTermViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("PortName", PortName.GetName());
    d.Field("CargoName", CargoName);
    d.Field("UnitType", UnitType);
    d.Field("Rate", Rate);
    d.Field("Quantity", Quantity);
    d.Field("LinerTerm", LinerTerm);
  });
}

void TtmrLinerTermViewSet::Init() {
  Account.Init();
  IsLumpsum.Init();
  Lumpsum.Init();
  LoadingPortItem.Init();
  DischargingPortItem.Init();
  TotalLinerTerm.Init();
}

QString TtmrLinerTermViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Account", Account);
    d.Field("IsLumpsum", IsLumpsum);
    d.Field("Lumpsum", Lumpsum);
    d.Nested("LoadingPortItem", LoadingPortItem.ToString());
    d.Nested("DischargingPortItem", DischargingPortItem.ToString());
    d.Field("TotalLinerTerm", TotalLinerTerm);
  });
}
