/*
 * Shows the port list of one speed as supply rows and writes supply quantities and unit prices
 * back to the default speed. Rows number only the ports with a name, so reading or writing a row
 * first maps it to its list index. Asking for the row count also drops the cached fuel filter, so
 * it should precede fetching the rows. Leg figures depend on the preceding named port and shortage
 * marks on the following one, so a row cannot be built from its own item alone. The totals require
 * the last list item to be the margin port.
 */
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorSupplyHandler.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmPortModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "storage/option/tmOptionModel.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "viewmodel/tmViewModelAssert.h"

#include <array>

using tmBunkerSimulatorHandler::HighlightNegative;

namespace {

// The (S)ECA kinds of the port's low-sulphur cell.
constexpr std::uint8_t kSecaPort = 1;
constexpr std::uint8_t kSecaCustomPort = 2;
constexpr std::uint8_t kSecaCustomPortAndDistance = 3;

// One fuel's fields in the port item and its cells in the row.
struct TSupplyFuel {
  TtmeBunkerSimulatorBunkerViewType ViewType;
  double TtmrROB::*ROB;
  TtmrPrice TtmrPriceSet::*Supply;
  TtmrLocation TtmrConsumptionSet::*Consumption;
  TtmrBunkerSimulatorBunkerSupplyViewSet TtmrBunkerSimulatorBunkerSupplyViewItem::*Cells;
};

using ViewType = TtmeBunkerSimulatorBunkerViewType;
using Row = TtmrBunkerSimulatorBunkerSupplyViewItem;

const std::array<TSupplyFuel, 4> kSupplyFuels = {{
    {ViewType::tmeBsbvtFO, &TtmrROB::FuelOil, &TtmrPriceSet::FuelOil,
     &TtmrConsumptionSet::FuelOil, &Row::FoSupplyDataSet},
    {ViewType::tmeBsbvtDO, &TtmrROB::DieselOil, &TtmrPriceSet::DieselOil,
     &TtmrConsumptionSet::DieselOil, &Row::DoSupplyDataSet},
    {ViewType::tmeBsbvtLSFO, &TtmrROB::LSFuelOil, &TtmrPriceSet::LSFuelOil,
     &TtmrConsumptionSet::LSFuelOil, &Row::LsfoSupplyDataSet},
    {ViewType::tmeBsbvtLSDO, &TtmrROB::LSDieselOil, &TtmrPriceSet::LSDieselOil,
     &TtmrConsumptionSet::LSDieselOil, &Row::LsdoSupplyDataSet},
}};

void ReadOnly(TtmrViewSet& ACell) { ACell.Controls = kReadOnlyControls; }

}  // namespace

int TtmBunkerSimulatorBunkerSupplyCustomHandler::PortItemCount() const {
  // A negative count from the model is treated as an empty list.
  return std::max(0, Model()->GetPortItemListCount(SpeedType()));
}

TtmrPortItemData TtmBunkerSimulatorBunkerSupplyCustomHandler::PortItem(int AIndex) const {
  // An index outside the list yields an empty item; GetViewSet relies on this for -1 when the list
  // is empty.
  if (AIndex < 0 || AIndex >= PortItemCount()) return {};
  return Model()->GetPortItemData(AIndex, SpeedType());
}

int TtmBunkerSimulatorBunkerSupplyCustomHandler::GetViewItemCount() {
  // The next GetViewItem fetches the filter again, so a changed filter takes effect only after the
  // rows are counted anew.
  FFilterTypes.reset();
  int rows = 0;
  const int count = PortItemCount();
  for (int i = 0; i < count; ++i) {
    if (!PortItem(i).Port.Name.isEmpty()) ++rows;
  }
  return rows;
}

int TtmBunkerSimulatorBunkerSupplyCustomHandler::RowToIndex(int ARow) const {
  if (ARow < 0) return -1;
  int row = -1;
  const int count = PortItemCount();
  for (int i = 0; i < count; ++i) {
    if (PortItem(i).Port.Name.isEmpty()) continue;
    // With a named, an unnamed and a named port, row 1 gives index 2 and row 2 gives -1.
    if (++row == ARow) return i;
  }
  return -1;
}

TtmBunkerSimulatorBunkerSupplyCustomHandler::TLeg TtmBunkerSimulatorBunkerSupplyCustomHandler::LegOf(
    int AIndex) const {
  // An index one past the end is still allowed, as only the items before it are looked at.
  tmViewModelAssert(AIndex - 1 < PortItemCount(),
                    QStringLiteral("Port index %1 is out of the port list").arg(AIndex - 1));
  // For index 2 with item 1 unnamed, item 0 decides; index 0 has nothing before it and gives None.
  for (int i = AIndex - 1; i >= 0; --i) {
    const TtmrPortItemData item = PortItem(i);
    if (item.Port.Name.isEmpty()) continue;
    return item.PortType == TtmePortType::tmePtBallast ? TLeg::Ballast : TLeg::Laden;
  }
  return TLeg::None;
}

void TtmBunkerSimulatorBunkerSupplyCustomHandler::GetViewItem(int ARow, Row& AItem) {
  AItem.Init();
  AItem.ItemID.SetItemID(ARow);
  const int index = RowToIndex(ARow);
  if (index < 0) return;
  const TtmrPortItemData item = PortItem(index);

  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  TtmWorkbookCustomViewModel* workbook = sheet ? sheet->GetWorkbookViewModel() : nullptr;
  TtmPortModel* ports = workbook ? workbook->GetPortModel() : nullptr;
  AItem.Port.Data.Assign(ports ? ports->GetPort(item.Port) : _PTD_PORT{}, true);
  AItem.Port.Controls = kReadOnlyControls;

  // The order decides when several flags are set: an item with both IsDistance and IsPort shows 3,
  // not 2.
  if (item.LSOption.IsDistance) {
    AItem.PortLsType.SetPortLsType(kSecaCustomPortAndDistance);
  } else if (item.LSOption.IsPort) {
    AItem.PortLsType.SetPortLsType(kSecaCustomPort);
  } else if (item.IsECA) {
    AItem.PortLsType.SetPortLsType(kSecaPort);
  }

  // Set before the leg is known, so the first port's cells are locked too, although they get no
  // figures.
  ReadOnly(AItem.WeatherFactor);
  ReadOnly(AItem.Speed);
  ReadOnly(AItem.Days);
  const TLeg leg = LegOf(index);
  if (leg != TLeg::None) {
    TtmOptionModel* options = workbook ? workbook->GetOptionModel() : nullptr;
    const double defaultWeather =
        options ? options->Data().GeneralOption.DefaultWeatherFactor : 0;  // a percentage
    AItem.WeatherFactor.SetPercent(item.Weather);
    // Weather is a ratio and the option a percentage: 0.05 / 0.01 gives 5, which is compared with
    // the option's 5.
    if (!tmSystemUtility::IsSameValue(item.Weather / 0.01, defaultWeather)) {
      AItem.WeatherFactor.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
    const double speed = PortItemSpeed(item);
    AItem.Speed.SetFloat(speed);
    const TtmrSpeed vessel = VesselSpeed(Model()->VesselSectionData());
    const double legSpeed = leg == TLeg::Ballast ? vessel.Ballast : vessel.Laden;
    if (!tmSystemUtility::IsSameValue(speed, legSpeed)) {
      AItem.Speed.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
    AItem.Days.SetFloat(item.Duration.Total.Sea);
  }

  // A shortage follows when the next row arrives with a negative ROB, or, on the
  // last row, when this one departs with one.
  const int nextIndex = RowToIndex(ARow + 1);
  // This is the next named port, so an unnamed one in between does not hide a shortage.
  const TtmrPortItemData next = nextIndex >= 0 ? PortItem(nextIndex) : TtmrPortItemData{};
  if (!FFilterTypes) FFilterTypes = FViewModel->GetFilterTypes();
  const TtmeBunkerSimulatorBunkerViewTypes filter = *FFilterTypes;
  for (const TSupplyFuel& fuel : kSupplyFuels) {
    TtmrBunkerSimulatorBunkerSupplyViewSet& cells = AItem.*fuel.Cells;
    cells.ArrivalROB.SetFloat(item.ArrivalROB.*fuel.ROB);
    HighlightNegative(cells.ArrivalROB);
    cells.DepartureROB.SetFloat(item.DepartureROB.*fuel.ROB);
    HighlightNegative(cells.DepartureROB);
    const TtmrPrice& supply = item.Supply.*fuel.Supply;
    cells.SupplyQuantity.SetFloat(supply.Quantity);
    cells.SupplyUnitPrice.SetFloat(supply.UnitPrice);
    cells.SupplyPrice.SetFloat(supply.Price);
    const TtmrLocation& consumption = item.Consumption.*fuel.Consumption;
    cells.SeaCons.SetFloat(consumption.Sea);
    cells.PortCons.SetFloat(consumption.Port);
    const bool shortage = nextIndex >= 0 ? next.ArrivalROB.*fuel.ROB < 0
                                         : item.DepartureROB.*fuel.ROB < 0;
    // The mark sits on the supply before the shortage: an arrival ROB of -5 at the next port marks
    // the quantity in this row.
    if (shortage) cells.SupplyQuantity.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    // A fuel outside the filter still shows its figures, but its supply cells are read-only.
    if (!filter.Contains(fuel.ViewType)) {
      ReadOnly(cells.SupplyQuantity);
      ReadOnly(cells.SupplyUnitPrice);
    }
  }
}

void TtmBunkerSimulatorBunkerSupplyCustomHandler::SetViewItem(int ARow, const Row& AItem) {
  const int index = RowToIndex(ARow);
  if (index < 0) return;
  // The full item of this speed is the starting point, so that unchanged cells keep their values
  // when the whole item is stored.
  TtmrPortItemData item = PortItem(index);
  for (const TSupplyFuel& fuel : kSupplyFuels) {
    const TtmrBunkerSimulatorBunkerSupplyViewSet& cells = AItem.*fuel.Cells;
    TtmrPrice& supply = item.Supply.*fuel.Supply;
    if (cells.SupplyQuantity.IsChanged) supply.Quantity = cells.SupplyQuantity.GetFloat();
    if (cells.SupplyUnitPrice.IsChanged) supply.UnitPrice = cells.SupplyUnitPrice.GetFloat();
  }
  // The index comes from this speed's list, so the default speed's list must hold its ports in the
  // same order.
  Model()->SetPortItemData(index, TtmeSpeedType::tmeStDefaultSpeed, item);
}

void TtmBunkerSimulatorBunkerSupplyCustomHandler::GetViewSet(
    TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AViewSet) {
  const TtmrLocation total = Model()->GetPortSectionData(SpeedType()).Total.Duration.Total;
  AViewSet.SeaDays.SetFloat(total.Sea);
  AViewSet.PortIdleDays.SetFloat(total.Idle);
  AViewSet.PortWorkDays.SetFloat(total.Work);
  const int count = PortItemCount();
  const TtmrPortItemData last = PortItem(count - 1);
  tmViewModelAssert(count > 0 && last.PortType == TtmePortType::tmePtMargin,
                    QStringLiteral("Last port is not margin port"));
  AViewSet.MarginSeaDays.SetFloat(last.Duration.Total.Sea);
  AViewSet.MarginPortIdleDays.SetFloat(last.Duration.Total.Idle);
  AViewSet.MarginPortWorkDays.SetFloat(last.Duration.Total.Work);
}

// The totals are all taken from the model's durations, so there is no entered value to store.
void TtmBunkerSimulatorBunkerSupplyCustomHandler::SetViewSet(
    const TtmrBunkerSimulatorBunkerSupplyTotalViewSet&) {}
