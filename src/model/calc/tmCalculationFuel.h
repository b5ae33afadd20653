#pragma once

// The four fuels in the order every calculation walks them: fuel oil, diesel oil,
// low-sulphur fuel oil, low-sulphur diesel oil. Fuel oil and diesel oil are burnt
// outside emission control areas, the low-sulphur grades inside.

#include "model/tmModelDataType.h"

#include <array>

namespace tmCalculationFuel {

inline constexpr int kFuelCount = 4;

inline constexpr std::array<TtmrPrice TtmrPriceSet::*, kFuelCount> PriceSetFuels = {
    &TtmrPriceSet::FuelOil, &TtmrPriceSet::DieselOil, &TtmrPriceSet::LSFuelOil,
    &TtmrPriceSet::LSDieselOil};

inline constexpr std::array<double TtmrROB::*, kFuelCount> ROBFuels = {
    &TtmrROB::FuelOil, &TtmrROB::DieselOil, &TtmrROB::LSFuelOil, &TtmrROB::LSDieselOil};

inline constexpr std::array<TtmrLocation TtmrConsumptionSet::*, kFuelCount> ConsumptionFuels = {
    &TtmrConsumptionSet::FuelOil, &TtmrConsumptionSet::DieselOil,
    &TtmrConsumptionSet::LSFuelOil, &TtmrConsumptionSet::LSDieselOil};

inline constexpr std::array<TtmrBunker TtmrBunkerSet::*, kFuelCount> BunkerSetFuels = {
    &TtmrBunkerSet::FuelOil, &TtmrBunkerSet::DieselOil, &TtmrBunkerSet::LSFuelOil,
    &TtmrBunkerSet::LSDieselOil};

inline constexpr std::array<bool TtmrBunkerState::*, kFuelCount> BunkerStateFuels = {
    &TtmrBunkerState::IsFuelOil, &TtmrBunkerState::IsDieselOil,
    &TtmrBunkerState::IsLSFuelOil, &TtmrBunkerState::IsLSDieselOil};

inline constexpr std::array<TtmrExpense TtmrBunkerExpenseSectionData::*, kFuelCount>
    BunkerExpenseFuels = {
        &TtmrBunkerExpenseSectionData::FuelOil, &TtmrBunkerExpenseSectionData::DieselOil,
        &TtmrBunkerExpenseSectionData::LSFuelOil, &TtmrBunkerExpenseSectionData::LSDieselOil};

// Sum of the four fuels' money.
inline double PriceSum(const TtmrPriceSet& ASet) {
  return ASet.FuelOil.Price + ASet.DieselOil.Price + ASet.LSFuelOil.Price +
         ASet.LSDieselOil.Price;
}

}  // namespace tmCalculationFuel
