/*
 * Fills the price table of one speed and the comparison of full against economic speed from the
 * tool model, and writes the few editable cells back. One table of member pointers drives both
 * directions of the price table, so that each fuel's price, cells and shortage flag stay matched.
 * Reading takes the handler's own speed, while writing goes to the default speed. A cell whose
 * IsChanged flag is not set leaves the model's value as it was read.
 */
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorPriceHandlers.h"

#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include <array>

using tmBunkerSimulatorHandler::HighlightNegative;

namespace {

using PriceItem = TtmrBunkerSimulatorBunkerPriceViewItem;

// One fuel seen through three structures; the pointers must all name the same fuel, or prices
// would land in another fuel's cells.
struct TFuel {
  TtmrPrice TtmrPriceSet::*Price;
  TtmrBunkerSimulatorBunkerPriceViewSet PriceItem::*Cells;
  bool TtmrBunkerState::*Shortage;
};

// Once its fields exist, a further fuel needs a row here and a larger array size; the loops for
// reading and writing then include it.
const std::array<TFuel, 4> kFuels = {{
    {&TtmrPriceSet::FuelOil, &PriceItem::FoPrice, &TtmrBunkerState::IsFuelOil},
    {&TtmrPriceSet::DieselOil, &PriceItem::DoPrice, &TtmrBunkerState::IsDieselOil},
    {&TtmrPriceSet::LSFuelOil, &PriceItem::LsfoPrice, &TtmrBunkerState::IsLSFuelOil},
    {&TtmrPriceSet::LSDieselOil, &PriceItem::LsdoPrice, &TtmrBunkerState::IsLSDieselOil},
}};

void GetRow(PriceItem& ARow, const TtmrPriceSet& APrices, bool AIsConsumption) {
  for (const TFuel& fuel : kFuels) {
    TtmrBunkerSimulatorBunkerPriceViewSet& cells = ARow.*fuel.Cells;
    const TtmrPrice& price = APrices.*fuel.Price;
    cells.Quantity.SetFloat(price.Quantity);
    cells.UnitPrice.SetFloat(price.UnitPrice);
    cells.Price.SetFloat(price.Price);
    HighlightNegative(cells.Quantity);
    HighlightNegative(cells.Price);
    // The consumption's unit prices are the costing result: always marked.
    if (AIsConsumption) {
      // Assigned rather than included, so this replaces other effects, and a negative unit price
      // gets no highlight here.
      cells.UnitPrice.Effects = {TtmeViewEffect::tmeVeFocus};
    } else {
      HighlightNegative(cells.UnitPrice);
    }
  }
  ARow.TotalPrice.SetFloat(APrices.Total);
  HighlightNegative(ARow.TotalPrice);
}

// Special from 0 up, highlighted below 0.
void ColourCBase(TtmrViewSet& ACell) {
  ACell.Effects.Include(ACell.GetFloat() < 0 ? TtmeViewEffect::tmeVeHighlight
                                             : TtmeViewEffect::tmeVeSpecial);
}

void GetTotalRow(TtmrBunkerSimulatorTotalViewItem& ARow, const TtmrCBase& ACBase,
                 bool AColourAll) {
  ARow.Duration.SetFloat(ACBase.Duration.Total);
  ARow.TotalHirage.SetFloat(ACBase.Hire);
  ARow.Consumption.SetFloat(ACBase.Consumption);
  ARow.ConsumptionExpense.SetFloat(ACBase.Price);
  ARow.TotalExpense.SetFloat(ACBase.Expense);
  ARow.DailyCbase.SetFloat(ACBase.CBase);
  // The balance row is the one that asks for this; in the speed rows only DailyCbase is coloured.
  if (AColourAll) {
    for (TtmrViewSet* cell : {&ARow.Duration, &ARow.TotalHirage, &ARow.Consumption,
                              &ARow.ConsumptionExpense, &ARow.TotalExpense}) {
      ColourCBase(*cell);
    }
  }
  ColourCBase(ARow.DailyCbase);
}

}  // namespace

// Prices ---------------------------------------------------------------------------

void TtmBunkerSimulatorBunkerPriceCustomHandler::GetViewSet(
    TtmrBunkerSimulatorBunkerPriceViewItemSet& AViewSet) {
  const TtmrBunkerPriceSectionData section = Model()->GetBunkerPriceSectionData(SpeedType());
  AViewSet.PriceMode.SetPriceType(section.PriceType);
  GetRow(AViewSet.StartROB, section.Start, false);
  GetRow(AViewSet.Supply, section.Supply, false);
  GetRow(AViewSet.Consumption, section.Consumption, true);
  GetRow(AViewSet.Remain, section.Remain, false);
  // The shortage flag is not part of the price sets that GetRow receives, and only the consumption
  // row carries it.
  for (const TFuel& fuel : kFuels) {
    (AViewSet.Consumption.*fuel.Cells).IsShortageComplement = section.Shortage.*fuel.Shortage;
  }
}

void TtmBunkerSimulatorBunkerPriceCustomHandler::SetViewSet(
    const TtmrBunkerSimulatorBunkerPriceViewItemSet& AViewSet) {
  TtmBunkerSimulatorModel* model = Model();
  // The section is read first and written back whole, so fields without a changed cell keep the
  // values of this speed's copy.
  TtmrBunkerPriceSectionData section = model->GetBunkerPriceSectionData(SpeedType());
  if (AViewSet.PriceMode.IsChanged) section.PriceType = AViewSet.PriceMode.GetPriceType();
  for (const TFuel& fuel : kFuels) {
    const TtmrBunkerSimulatorBunkerPriceViewSet& cells = AViewSet.StartROB.*fuel.Cells;
    TtmrPrice& start = section.Start.*fuel.Price;
    // Only quantity and unit price are inputs: with a quantity changed from 100 to 120, Price is
    // passed on as read and left to the model's recalculation.
    if (cells.Quantity.IsChanged) start.Quantity = cells.Quantity.GetFloat();
    if (cells.UnitPrice.IsChanged) start.UnitPrice = cells.UnitPrice.GetFloat();
  }
  model->SetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed, section);
}

// Totals ---------------------------------------------------------------------------

void TtmBunkerSimulatorTotalHandler::GetViewSet(TtmrBunkerSimulatorTotalViewItemSet& AViewSet) {
  TtmBunkerSimulatorModel* model = Model();
  AViewSet.DailyHirage.SetFloat(model->ResultSectionData().Hire.Daily);
  const TtmrBunkerSimulatorData data = model->BunkerSimulatorData();
  GetTotalRow(AViewSet.FullSpeedTotal, data.Full, false);
  // Without an economic voyage its column and the balance stay empty.
  if (data.IsEconomicCalculated) {
    GetTotalRow(AViewSet.EcoSpeedTotal, data.Economic, false);
    GetTotalRow(AViewSet.BalanceTotal, data.Balance, true);
  }
  // Any other speed type clears the summary, so no text from an earlier read remains.
  if (data.Better.SpeedType == TtmeSpeedType::tmeStFull) {
    AViewSet.Summary.SetString(QStringLiteral("* C/Base : Full speed is better."));
  } else if (data.Better.SpeedType == TtmeSpeedType::tmeStEconomic) {
    AViewSet.Summary.SetString(QStringLiteral("* C/Base : Economic speed is better."));
  } else {
    AViewSet.Summary.SetString(QString());
  }
}

void TtmBunkerSimulatorTotalHandler::SetViewSet(const TtmrBunkerSimulatorTotalViewItemSet& AViewSet) {
  // DailyHirage is the one editable cell here; the rest of the result section is read and written
  // back unchanged.
  if (!AViewSet.DailyHirage.IsChanged) return;
  TtmBunkerSimulatorModel* model = Model();
  TtmrResultSectionData result = model->ResultSectionData();
  result.Hire.Daily = AViewSet.DailyHirage.GetFloat();
  model->SetResultSectionData(result);
}
