/*
 * Resets the freight simulator's profit set and its cargo rows, and describes both as text. Init
 * and ToString of a record name the same cells separately, so a new cell goes into both places.
 */
#include "ui/viewitems/tools/tmFreightSimulatorViewType.h"

void TtmrFreightSimulatorViewSet::Init() {
  for (TtmrViewSet* cell : {&DailyCurrentProfit, &DailyExpectedProfit, &TotalCurrentProfit,
                            &TotalExpectedProfit, &RateType, &TotalRevenue}) {
    cell->Init();
  }
}

QString TtmrFreightSimulatorViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("DailyCurrentProfit", DailyCurrentProfit);
    d.Field("DailyExpectedProfit", DailyExpectedProfit);
    d.Field("TotalCurrentProfit", TotalCurrentProfit);
    d.Field("TotalExpectedProfit", TotalExpectedProfit);
    d.Field("RateType", RateType);
    d.Field("TotalRevenue", TotalRevenue);
  });
}

void TtmrFreightSimulatorViewItem::Init() {
  ItemID.Init();
  for (TtmrViewSet* cell : {&Account, &CargoName, &IsFixed, &Freight, &Revenue}) cell->Init();
  // IsHidden is a plain flag and not a cell, so it is set directly; a reset row is a visible one.
  IsHidden = false;
}

QString TtmrFreightSimulatorViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("Account", Account);
    d.Field("CargoName", CargoName);
    d.Field("IsFixed", IsFixed);
    d.Field("Freight", Freight);
    d.Field("Revenue", Revenue);
    // A hidden row is described like any other, with the flag among its fields.
    d.Field("IsHidden", IsHidden);
  });
}
