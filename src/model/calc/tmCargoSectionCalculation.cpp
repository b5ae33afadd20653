/*
 * Works out each cargo's freight or revenue and its liner term, then the totals of the section.
 * CalculateItem has to come before AddItem, which sums the revenue and liner term it settles.
 * Total and Thumb are written only after the last cargo, so a failing item leaves them as they
 * were while the items before it are already updated. The vessel section is handed through without
 * being read.
 */
#include "model/calc/tmCargoSectionCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmModelDataType.h"

using tmSystemUtility::SafeDivide;

// Derives nothing and only reports whether there is a section.
bool TtmVesselSectionCalculation_V3000::CalculateData(
    const TtmrVesselSectionData* AVesselSection) {
  return AVesselSection != nullptr;
}

bool TtmLinerTermCalculation_V3000::CalculateData(TtmrCargoItemData* ACargoItem) {
  if (ACargoItem == nullptr) return false;
  TtmrLinerTermData& term = ACargoItem->LinerTermData;
  // Depends on the quantity alone, so it does not matter here whether freight or revenue was the
  // input.
  const double quantity = ACargoItem->Quantity.Value;
  term.Loading.Term = quantity * term.Loading.Rate;
  term.Discharging.Term = quantity * term.Discharging.Rate;
  // A lump sum replaces the quantity-based cost; the two terms still show it.
  ACargoItem->LinerTerm =
      term.LumpSum.IsLumpSum ? term.LumpSum.Value : term.Loading.Term + term.Discharging.Term;
  return true;
}

bool TtmCargoSectionCalculation_V3000::CalculateData(TtmrCargoSectionData* ACargoSection,
                                                     const TtmrVesselSectionData* AVesselSection) {
  if (ACargoSection == nullptr) return false;
  TtmrCargoTotal total;
  for (TtmrCargoItemData& item : ACargoSection->List) {
    if (!CalculateItem(&item, AVesselSection)) return false;
    if (!AddItem(total, item)) return false;
  }
  return SetTotal(*ACargoSection, total);
}

bool TtmCargoSectionCalculation_V3000::CalculateItem(TtmrCargoItemData* ACargoItem,
                                                     const TtmrVesselSectionData*) {
  if (ACargoItem == nullptr) return false;
  // The figure the user typed last is the input; the other one follows from it.
  switch (ACargoItem->Modify.CalculationType) {
    case TtmeCargoItemModifyType::tmeCimtFreight:
      // A quantity of 1000 at a freight of 20 gives 20000, and the branch below turns 20000 back
      // into 20.
      ACargoItem->Revenue = ACargoItem->Quantity.Value * ACargoItem->Freight;
      break;
    case TtmeCargoItemModifyType::tmeCimtRevenue:
      ACargoItem->Freight = SafeDivide(ACargoItem->Revenue, ACargoItem->Quantity.Value);
      break;
    case TtmeCargoItemModifyType::tmeCimtDefaultModify:
      break;
  }
  const bool result = TtmLinerTermCalculation_V3000::CalculateData(ACargoItem);
  // The mark is used up, so a further run without a new edit leaves freight and revenue as they
  // stand.
  ACargoItem->Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtDefaultModify;
  return result;
}

bool TtmCargoSectionCalculation_V3000::AddItem(TtmrCargoTotal& ATotal,
                                               const TtmrCargoItemData& ACargoItem) {
  // The thumb shows the first cargo with an account (the last one when none has).
  if (ATotal.Account.isEmpty()) {
    // Account, name and quantity are taken together, so the thumb never mixes two cargoes.
    ATotal.Account = ACargoItem.Account;
    ATotal.Name = ACargoItem.Name;
    ATotal.ItemQuantity = ACargoItem.Quantity.Value;
  }
  ATotal.TotalQuantity += ACargoItem.Quantity.Value;
  ATotal.Revenue += ACargoItem.Revenue;
  // These three hold revenue times rate until SetTotal divides them. Revenues of 100000 at rate 2
  // and 300000 at rate 4 add up to 1400000, which over 400000 gives 3.5, not the plain mean of 3.
  ATotal.Address += ACargoItem.Revenue * ACargoItem.Address;
  ATotal.Brokerage += ACargoItem.Revenue * ACargoItem.Brokerage;
  ATotal.Tax += ACargoItem.Revenue * ACargoItem.Tax;
  ATotal.Term += ACargoItem.LinerTerm;
  return true;
}

bool TtmCargoSectionCalculation_V3000::SetTotal(TtmrCargoSectionData& ACargoSection,
                                                const TtmrCargoTotal& ATotal) {
  auto& total = ACargoSection.Total;
  total.Quantity = ATotal.TotalQuantity;
  total.Revenue = ATotal.Revenue;
  // Weighted by quantity: 1000 at 20 and 3000 at 30 give 110000 / 4000 = 27.5.
  total.Freight = SafeDivide(ATotal.Revenue, ATotal.TotalQuantity);
  // Revenue-weighted average rates.
  total.Address = SafeDivide(ATotal.Address, ATotal.Revenue);
  total.Brokerage = SafeDivide(ATotal.Brokerage, ATotal.Revenue);
  total.Tax = SafeDivide(ATotal.Tax, ATotal.Revenue);
  total.Term = ATotal.Term;
  ACargoSection.Thumb.Account = ATotal.Account;
  ACargoSection.Thumb.Name = ATotal.Name;
  // The quantity of the one cargo shown, not the section's sum.
  ACargoSection.Thumb.Quantity = ATotal.ItemQuantity;
  return true;
}
