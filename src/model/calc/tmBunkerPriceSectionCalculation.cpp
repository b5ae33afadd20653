/*
 * Prices bunker fuel one fuel at a time, through tables of member pointers in which an index means
 * the same fuel in every set. The steps share one section record and each reads what the earlier
 * ones wrote: supplies, start money, consumed quantities, consumption money, and last the
 * remainder as a plain difference. A step that returns false ends the run and leaves the earlier
 * results in the record. V3100 reuses the base steps except for the consumption, where FIFO
 * follows the single calls instead of the totals.
 */
#include "model/calc/tmBunkerPriceSectionCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/calc/tmCalculationFuel.h"
#include "model/tmModelDataType.h"

#include <cstddef>

using tmSystemUtility::IsSameValue;
using tmSystemUtility::SafeDivide;
using namespace tmCalculationFuel;

namespace {

// Any other price type stops both versions before consumption money or the remainder is written.
bool IsCostingType(TtmePriceType AType) {
  return AType == TtmePriceType::tmePtAverage || AType == TtmePriceType::tmePtFIFO;
}

// Fuel available: start and supplies, in quantity and in money.
double Available(const TtmrBunkerPriceSectionData& AData, int AFuel) {
  return (AData.Start.*PriceSetFuels[AFuel]).Quantity +
         (AData.Supply.*PriceSetFuels[AFuel]).Quantity;
}
// Adds stored money, not quantity times unit price, so CalculateStartPrice must have run before.
double AvailableMoney(const TtmrBunkerPriceSectionData& AData, int AFuel) {
  return (AData.Start.*PriceSetFuels[AFuel]).Price + (AData.Supply.*PriceSetFuels[AFuel]).Price;
}

// Only for sets whose money is already final. Start must not pass through here, because its unit
// price is an input from which its money is derived.
void UnitPriceFromMoney(TtmrPriceSet& ASet) {
  for (const auto fuel : PriceSetFuels) {
    TtmrPrice& price = ASet.*fuel;
    price.UnitPrice = SafeDivide(price.Price, price.Quantity);
  }
}

// A call whose supply and consumption the FIFO walk uses.
bool IsNamedCall(const TtmrPortItemData& AItem) {
  // An entry that fails this test neither offers a parcel nor draws on one.
  return AItem.PortType != TtmePortType::tmePtMargin && !AItem.Port.Name.isEmpty();
}

}  // namespace

bool TtmBunkerPriceSectionCalculation_V3000::CalculateData(
    TtmrBunkerPriceSectionData* ABunkerPriceSection, const TtmrPortSectionData* APortSection) {
  if (ABunkerPriceSection == nullptr) return false;
  TtmrBunkerPriceSectionData& data = *ABunkerPriceSection;
  if (!CalculateSupply(data, APortSection)) return false;
  // The fuel on board at the start is the rotation's arrival quantity.
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    (data.Start.*PriceSetFuels[fuel]).Quantity =
        APortSection != nullptr ? APortSection->Total.ArrivalROB.*ROBFuels[fuel] : 0;
  }
  // The chain runs left to right and stops at the first false. Start money needs the quantities
  // set just above, and the remainder needs the consumption money.
  return CalculateStartPrice(data) && CalculateConsumptionQuantity(data, APortSection) &&
         CalculateConsumption(data) && CalculateRemain(data);
}

bool TtmBunkerPriceSectionCalculation_V3000::CalculateSupply(
    TtmrBunkerPriceSectionData& AData, const TtmrPortSectionData* APortSection) {
  // The whole set is replaced, so without a rotation no supply of an earlier run survives.
  AData.Supply = APortSection != nullptr ? APortSection->Total.Supply : TtmrPriceSet{};
  return true;
}

bool TtmBunkerPriceSectionCalculation_V3000::CalculateStartPrice(
    TtmrBunkerPriceSectionData& AData) {
  for (const auto fuel : PriceSetFuels) {
    TtmrPrice& start = AData.Start.*fuel;
    start.Price = start.UnitPrice * start.Quantity;
  }
  AData.Start.Total = PriceSum(AData.Start);
  return true;
}

bool TtmBunkerPriceSectionCalculation_V3000::CalculateConsumptionQuantity(
    TtmrBunkerPriceSectionData& AData, const TtmrPortSectionData* APortSection) {
  // Without a rotation the consumed quantities stay as stored.
  if (APortSection != nullptr) {
    for (int fuel = 0; fuel < kFuelCount; ++fuel) {
      (AData.Consumption.*PriceSetFuels[fuel]).Quantity =
          (APortSection->Total.Consumption.*ConsumptionFuels[fuel]).Total;
    }
  }
  return true;
}

// Call it only when consumption exceeds the available fuel, otherwise the missing amount is
// negative and lowers the price. With a start of 100 at 500, a supply of 50 and a consumption of
// 170, 20 are missing and cost 10000.
double TtmBunkerPriceSectionCalculation_V3000::ShortageMoney(
    const TtmrBunkerPriceSectionData& AData, int AFuel) {
  const double missing = (AData.Consumption.*PriceSetFuels[AFuel]).Quantity - Available(AData, AFuel);
  return missing * (AData.Start.*PriceSetFuels[AFuel]).UnitPrice;
}

bool TtmBunkerPriceSectionCalculation_V3000::CalculateConsumption(
    TtmrBunkerPriceSectionData& AData) {
  if (!IsCostingType(AData.PriceType)) return false;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    TtmrPrice& consumption = AData.Consumption.*PriceSetFuels[fuel];
    const double available = Available(AData, fuel);
    const double money = AvailableMoney(AData, fuel);
    if (AData.PriceType == TtmePriceType::tmePtAverage) {
      // All fuel available is charged to the consumption.
      consumption.Price = money;
    } else if (consumption.Quantity > available) {
      // If that supply of 50 cost 30000, the available money is 80000 and the consumption costs
      // 90000.
      consumption.Price = money + ShortageMoney(AData, fuel);
    } else {
      // Burning 120 of the same 150 costs 80000 / 150 * 120 = 64000.
      consumption.Price = SafeDivide(money, available) * consumption.Quantity;
    }
  }
  AData.Consumption.Total = PriceSum(AData.Consumption);
  UnitPriceFromMoney(AData.Consumption);
  return true;
}

bool TtmBunkerPriceSectionCalculation_V3000::CalculateRemain(TtmrBunkerPriceSectionData& AData) {
  for (const auto fuel : PriceSetFuels) {
    TtmrPrice& remain = AData.Remain.*fuel;
    const TtmrPrice& start = AData.Start.*fuel;
    const TtmrPrice& supply = AData.Supply.*fuel;
    const TtmrPrice& consumption = AData.Consumption.*fuel;
    // Nothing is clamped at zero: in the shortage example the remainder is -20 in quantity and
    // -10000 in money, which is again a unit price of 500.
    remain.Quantity = start.Quantity + supply.Quantity - consumption.Quantity;
    remain.Price = start.Price + supply.Price - consumption.Price;
  }
  AData.Remain.Total = PriceSum(AData.Remain);
  UnitPriceFromMoney(AData.Remain);
  return true;
}

// ---------------------------------------------------------------------------------
// V3100

bool TtmBunkerPriceSectionCalculation_V3100::CalculateData(
    TtmrBunkerPriceSectionData* ABunkerPriceSection, const TtmrPortSectionData* APortSection) {
  if (ABunkerPriceSection == nullptr) return false;
  TtmrBunkerPriceSectionData& data = *ABunkerPriceSection;
  // Cleared before any step can fail, so a false return does not leave the flags of an earlier
  // run.
  data.Shortage = TtmrBunkerState{};
  // Static methods do not dispatch: the base's CalculateData would go on calling the base's
  // CalculateConsumption, so the chain is spelled out here to reach this class's own.
  return CalculateSupply(data, APortSection) && CalculateStartPrice(data) &&
         CalculateConsumptionQuantity(data, APortSection) &&
         CalculateConsumption(data, APortSection) && CalculateRemain(data);
}

bool TtmBunkerPriceSectionCalculation_V3100::CalculateConsumption(
    TtmrBunkerPriceSectionData& AData, const TtmrPortSectionData* APortSection) {
  if (!IsCostingType(AData.PriceType)) return false;
  for (int fuel = 0; fuel < kFuelCount; ++fuel) {
    if (AData.PriceType == TtmePriceType::tmePtFIFO) {
      CalculateFIFO(AData, fuel, APortSection);
      continue;
    }
    TtmrPrice& consumption = AData.Consumption.*PriceSetFuels[fuel];
    const double available = Available(AData, fuel);
    const double money = AvailableMoney(AData, fuel);
    const bool isShortage = consumption.Quantity > available;
    AData.Shortage.*BunkerStateFuels[fuel] = isShortage;
    // Only the burnt share is charged, so unburnt fuel keeps its money in the remainder.
    consumption.Price = isShortage ? money + ShortageMoney(AData, fuel)
                                   : SafeDivide(money, available) * consumption.Quantity;
  }
  AData.Consumption.Total = PriceSum(AData.Consumption);
  UnitPriceFromMoney(AData.Consumption);
  return true;
}

// Walks the calls once, drawing each amount burnt from the oldest parcel left, and prices what was
// drawn at the parcels' own unit prices. The parcel state carries over from one draw to the next,
// so the order of the draws decides the result.
bool TtmBunkerPriceSectionCalculation_V3100::CalculateFIFO(TtmrBunkerPriceSectionData& AData,
                                                           int AFuel,
                                                           const TtmrPortSectionData* APortSection) {
  const auto priceOf = PriceSetFuels[AFuel];
  const auto consumptionOf = ConsumptionFuels[AFuel];
  const TtmrPrice& start = AData.Start.*priceOf;

  // The parcel being drawn on: the start fuel first, then the supply of each call in
  // port order. Parcel k is the supply of call k; parcelIndex is the next one.
  double parcelQuantity = start.Quantity;
  double parcelUnitPrice = start.UnitPrice;
  std::size_t parcelIndex = 0;
  double drawn = 0;
  double drawnMoney = 0;

  const TtmrPortItemData* calls = APortSection != nullptr ? APortSection->List.data() : nullptr;
  const std::size_t callCount = APortSection != nullptr ? APortSection->List.size() : 0;

  // Draws an amount from the start fuel and the supplies of the calls before ALimit;
  // what they cannot cover is left undrawn.
  auto draw = [&](double AAmount, std::size_t ALimit) {
    // The parcel in hand is the supply of call parcelIndex - 1, or the start fuel at index 0. The
    // limit therefore admits supplies up to call ALimit - 1. A later parcel may already be loaded
    // when the loop stops, but it stays untouched until a draw with a higher limit.
    while (parcelIndex <= ALimit && AAmount > 0) {
      double taken;
      // Copied first, because the else branch loads the next parcel's price before the money is
      // added up.
      const double takenUnitPrice = parcelUnitPrice;
      if (parcelQuantity >= AAmount) {
        taken = AAmount;
        parcelQuantity -= AAmount;
        AAmount = 0;
      } else {
        taken = parcelQuantity;
        AAmount -= taken;
        parcelQuantity = 0;
        parcelUnitPrice = 0;
        // After the last call's supply the index equals callCount. The bound keeps the read inside
        // the list, and the empty parcel with the increment ends the loop.
        if (parcelIndex < callCount && IsNamedCall(calls[parcelIndex])) {
          const TtmrPrice& supply = calls[parcelIndex].Supply.*priceOf;
          parcelQuantity = supply.Quantity;
          parcelUnitPrice = supply.UnitPrice;
        }
        ++parcelIndex;
      }
      drawn += taken;
      drawnMoney += taken * takenUnitPrice;
    }
  };

  // The leg into call i burns fuel bought before i; the stay at call i also what it
  // bought there.
  for (std::size_t i = 0; i < callCount; ++i) {
    const TtmrPortItemData& item = calls[i];
    if (!IsNamedCall(item)) continue;
    const TtmrLocation& consumption = item.Consumption.*consumptionOf;
    // With a start of 100 at 500, a supply of 50 at 600 in call 0, 80 burnt at sea and 40 in port,
    // the sea leg takes 80 from the start fuel. The stay takes the last 20 of it and 20 of the
    // supply, so 120 are drawn for 62000.
    draw(consumption.Sea, i);
    draw(consumption.Port, i + 1);
  }

  TtmrPrice& consumption = AData.Consumption.*priceOf;
  // The part the parcels did not cover is priced at the start unit price.
  consumption.Price = (consumption.Quantity - drawn) * start.UnitPrice + drawnMoney;
  // The flag follows the order of the calls, not the totals: if 130 were burnt on that first sea
  // leg, only 100 could be drawn and the fuel is flagged, although 150 are available over the
  // rotation.
  AData.Shortage.*BunkerStateFuels[AFuel] = !IsSameValue(drawn, consumption.Quantity);
  return true;
}
