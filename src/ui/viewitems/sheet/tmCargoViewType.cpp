/*
 * Resets, tests and describes one cargo row, and clears the totals line. Init, IsEmpty and
 * ToString of the row each write out their own list of cells, so a new value cell has to be
 * entered in all three by hand. The row's value cells are view sets with an Init of their own,
 * while the totals are bare values that are only set to null.
 */
#include "ui/viewitems/sheet/tmCargoViewType.h"

void TtmrCargoViewItem::Init() {
  ItemID.Init();
  ItemUID.Init();
  ItemNo.SetNull();
  Account.Init();
  CargoName.Init();
  LoadingPortUID.Init();
  LoadingPort.Init();
  DischargingPortUID.Init();
  DischargingPort.Init();
  for (TtmrViewSet* cell : {&Quantity, &QuantityUnit, &Freight, &Term, &Revenue, &AddComm,
                            &Brokerage, &FreightTax, &LinerTerm}) {
    cell->Init();
  }
}

bool TtmrCargoViewItem::IsEmpty() const {
  for (const TtmrViewSet* cell : {&Account, &CargoName, &Quantity, &QuantityUnit, &Freight, &Term,
                                  &Revenue, &AddComm, &Brokerage, &FreightTax, &LinerTerm}) {
    // The first filled cell settles the answer, before the ports are asked.
    if (!cell->IsEmpty()) return false;
  }
  // A row where only the loading port is chosen is not empty, since both ports must be none.
  return LoadingPort.Data.IsNone() && DischargingPort.Data.IsNone();
}

QString TtmrCargoViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("ItemUID", ItemUID);
    d.Field("ItemNo", ItemNo);
    d.Field("Account", Account);
    d.Field("CargoName", CargoName);
    d.Field("LoadingPortUID", LoadingPortUID);
    d.Field("LoadingPort", LoadingPort);
    d.Field("DischargingPortUID", DischargingPortUID);
    d.Field("DischargingPort", DischargingPort);
    d.Field("Quantity", Quantity);
    d.Field("QuantityUnit", QuantityUnit);
    d.Field("Freight", Freight);
    d.Field("Term", Term);
    d.Field("Revenue", Revenue);
    d.Field("AddComm", AddComm);
    d.Field("Brokerage", Brokerage);
    d.Field("FreightTax", FreightTax);
    d.Field("LinerTerm", LinerTerm);
  });
}

void TtmrCargoResultViewSet::Init() {
  for (TtmViewData* value : {&ResultOfQuantity, &ResultOfFreight, &ResultOfRevenue,
                             &ResultOfAddComm, &ResultOfBrokerage, &ResultOfFreightTax,
                             &ResultOfLinerTerm}) {
    value->SetNull();
  }
}
