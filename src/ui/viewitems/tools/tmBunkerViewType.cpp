/*
 * Sets up and describes the tables of the bunker simulator. Init runs from the outside in: a row
 * passes each fuel set its fuel type, and in the price table also whether the row can be edited,
 * and the set then gives its cells their controls. ToString goes the same way, nesting the text of
 * the inner sets and writing types by their display names. The amounts are not worked out here;
 * Init only prepares the cells that hold them.
 */
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include <array>

namespace {

// Indexed by the enum value, so the order must match TtmeBunkerSimulatorBunkerViewType: FO 0, DO
// 1, LSFO 2, LSDO 3.
constexpr std::array<const char*, 4> kBunkerNames = {"F.O", "D.O", "L.S.F.O", "L.S.D.O"};
// Indexed in the same way by the row type, from StartROB 0 to Remain 3.
constexpr std::array<const char*, 4> kPriceRowNames = {"Start ROB", "Supply", "Consumption",
                                                       "Remain"};

}  // namespace

QString tmBunkerSimulatorBunkerViewTypeName(TtmeBunkerSimulatorBunkerViewType AType) {
  // Type tmeBsbvtLSFO is 2 and gives L.S.F.O; a value past 3 makes at() throw std::out_of_range
  // instead of reading beyond the table.
  return QString::fromLatin1(kBunkerNames.at(std::size_t(AType)));
}

QString tmBunkerSimulatorBunkerPriceViewItemTypeName(
    TtmeBunkerSimulatorBunkerPriceViewItemType AType) {
  return QString::fromLatin1(kPriceRowNames.at(std::size_t(AType)));
}

void TtmrBunkerSimulatorBunkerSupplyViewSet::Init(TtmeBunkerSimulatorBunkerViewType ABunkerType) {
  BunkerType = ABunkerType;
  ArrivalROB.Init(kReadOnlyControls);
  // Init without an argument leaves the default controls, which is what keeps these two cells open
  // to input.
  SupplyQuantity.Init();
  SupplyUnitPrice.Init();
  for (TtmrViewSet* cell : {&SupplyPrice, &DepartureROB, &SeaCons, &PortCons}) {
    cell->Init(kReadOnlyControls);
  }
}

QString TtmrBunkerSimulatorBunkerSupplyViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("BunkerType", tmBunkerSimulatorBunkerViewTypeName(BunkerType));
    d.Field("ArrivalROB", ArrivalROB);
    d.Field("SupplyQuantity", SupplyQuantity);
    d.Field("SupplyUnitPrice", SupplyUnitPrice);
    d.Field("SupplyPrice", SupplyPrice);
    d.Field("DepartureROB", DepartureROB);
    d.Field("SeaCons", SeaCons);
    d.Field("PortCons", PortCons);
  });
}

void TtmrBunkerSimulatorBunkerSupplyViewItem::Init() {
  ItemID.Init();
  Port.Init(kReadOnlyControls);
  // PortLsType gets the default controls, unlike the other view cells of the row itself, which are
  // read-only.
  PortLsType.Init();
  WeatherFactor.Init(kReadOnlyControls);
  Speed.Init(kReadOnlyControls);
  Days.Init(kReadOnlyControls);
  // The type passed must fit the member, since ToString of the set prints the fuel name from it
  // and not from the member's name.
  FoSupplyDataSet.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO);
  DoSupplyDataSet.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO);
  LsfoSupplyDataSet.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO);
  LsdoSupplyDataSet.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO);
}

QString TtmrBunkerSimulatorBunkerSupplyViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("Port", Port);
    d.Field("PortLsType", PortLsType);
    d.Field("WeatherFactor", WeatherFactor);
    d.Field("Speed", Speed);
    d.Field("Days", Days);
    d.Nested("FoSupplyDataSet", FoSupplyDataSet.ToString());
    d.Nested("DoSupplyDataSet", DoSupplyDataSet.ToString());
    d.Nested("LsfoSupplyDataSet", LsfoSupplyDataSet.ToString());
    d.Nested("LsdoSupplyDataSet", LsdoSupplyDataSet.ToString());
  });
}

void TtmrBunkerSimulatorBunkerSupplyTotalViewSet::Init() {
  // These are bare values without controls, so null is all there is to reset.
  for (TtmViewData* value : {&SeaDays, &MarginSeaDays, &PortIdleDays, &PortWorkDays,
                             &MarginPortIdleDays, &MarginPortWorkDays}) {
    value->SetNull();
  }
}

void TtmrBunkerSimulatorBunkerPriceViewSet::Init(TtmeBunkerSimulatorBunkerViewType AOilType,
                                                 bool AIsEditable) {
  OilType = AOilType;
  // One choice serves both entry cells; Price below is read-only even in an editable row.
  const TtmViewControls entry = AIsEditable ? TtmViewControls{} : kReadOnlyControls;
  Quantity.Init(entry);
  UnitPrice.Init(entry);
  Price.Init(kReadOnlyControls);
  IsShortageComplement = false;
}

QString TtmrBunkerSimulatorBunkerPriceViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("OilType", tmBunkerSimulatorBunkerViewTypeName(OilType));
    d.Field("Quantity", Quantity);
    d.Field("UnitPrice", UnitPrice);
    d.Field("Price", Price);
    d.Field("IsShortageComplement", IsShortageComplement);
  });
}

void TtmrBunkerSimulatorBunkerPriceViewItem::Init(
    TtmeBunkerSimulatorBunkerPriceViewItemType AItemType) {
  ItemType = AItemType;
  // Only the start ROB row gives its Quantity and UnitPrice cells the default controls: 2 cells
  // for each of 4 fuels, 8 in all. In the other three rows these cells are read-only.
  const bool editable = AItemType == TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitStartROB;
  FoPrice.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO, editable);
  DoPrice.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO, editable);
  LsfoPrice.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO, editable);
  LsdoPrice.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO, editable);
  if (AItemType == TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitConsumption) {
    // Runs after the four Init calls, which set up these same cells. The assignment replaces the
    // whole effect set with the focus effect, and the unit prices stay read-only because editable
    // is false for this row.
    for (TtmrBunkerSimulatorBunkerPriceViewSet* set : {&FoPrice, &DoPrice, &LsfoPrice, &LsdoPrice}) {
      set->UnitPrice.Effects = {TtmeViewEffect::tmeVeFocus};
    }
  }
  TotalPrice.Init(kReadOnlyControls);
}

QString TtmrBunkerSimulatorBunkerPriceViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemType", tmBunkerSimulatorBunkerPriceViewItemTypeName(ItemType));
    d.Nested("FoPrice", FoPrice.ToString());
    d.Nested("DoPrice", DoPrice.ToString());
    d.Nested("LsfoPrice", LsfoPrice.ToString());
    d.Nested("LsdoPrice", LsdoPrice.ToString());
    d.Field("TotalPrice", TotalPrice);
  });
}

void TtmrBunkerSimulatorBunkerPriceViewItemSet::Init() {
  PriceMode.Init();
  // Each row gets its own type, as Init derives from it the editing rights and the focus effect,
  // and ToString the row name; swapping two types would change how the rows behave.
  StartROB.Init(TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitStartROB);
  Supply.Init(TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitSupply);
  Consumption.Init(TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitConsumption);
  Remain.Init(TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitRemain);
}

QString TtmrBunkerSimulatorBunkerPriceViewItemSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("PriceMode", PriceMode);
    d.Nested("StartROB", StartROB.ToString());
    d.Nested("Supply", Supply.ToString());
    d.Nested("Consumption", Consumption.ToString());
    d.Nested("Remain", Remain.ToString());
  });
}

void TtmrBunkerSimulatorTotalViewItem::Init() {
  for (TtmrViewSet* cell :
       {&Duration, &TotalHirage, &Consumption, &ConsumptionExpense, &TotalExpense, &DailyCbase}) {
    cell->Init(kReadOnlyControls);
  }
}

QString TtmrBunkerSimulatorTotalViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Duration", Duration);
    d.Field("TotalHirage", TotalHirage);
    d.Field("Consumption", Consumption);
    d.Field("ConsumptionExpense", ConsumptionExpense);
    d.Field("TotalExpense", TotalExpense);
    d.Field("DailyCbase", DailyCbase);
  });
}

void TtmrBunkerSimulatorTotalViewItemSet::Init() {
  // Only the values of the title row are set; its controls stay as they are.
  ItemTitle.Duration.SetString(QStringLiteral("Duration"));
  ItemTitle.TotalHirage.SetString(QStringLiteral("Total Hirage"));
  ItemTitle.Consumption.SetString(QStringLiteral("Consumption(MT)"));
  ItemTitle.ConsumptionExpense.SetString(QStringLiteral("Consumption(USD)"));
  ItemTitle.TotalExpense.SetString(QStringLiteral("Total Expense"));
  ItemTitle.DailyCbase.SetString(QStringLiteral("Daily C/Base"));
  // DailyHirage takes the default controls, while the three totals make all their cells read-only.
  DailyHirage.Init();
  FullSpeedTotal.Init();
  EcoSpeedTotal.Init();
  BalanceTotal.Init();
  Summary.SetNull();
}

QString TtmrBunkerSimulatorTotalViewItemSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    // ItemTitle is not described here; it holds the fixed captions from Init, not figures.
    d.Field("DailyHirage", DailyHirage);
    d.Nested("FullSpeedTotal", FullSpeedTotal.ToString());
    d.Nested("EcoSpeedTotal", EcoSpeedTotal.ToString());
    d.Nested("BalanceTotal", BalanceTotal.ToString());
    d.Field("Summary", Summary);
  });
}
