/*
 * Holds the values of one bunker simulator print, part of them shared and part kept once per
 * speed. Every per-speed getter and setter goes through Speed(), which maps the speed type to one
 * of two slots and throws for anything else. Setters replace a set as a whole, while supply rows
 * are appended, so a refill without Clear would leave the earlier rows in front of the new ones.
 */
#include "print/template/tmBunkerSimulatorPrintCustomView.h"

#include <stdexcept>

TtmBunkerSimulatorPrintCustomView::TtmBunkerSimulatorPrintCustomView(QWidget* AParent) : TtmView(AParent) { Clear(); }

void TtmBunkerSimulatorPrintCustomView::Clear() {
  AuthorSet.Init();
  DecimalPlace = 0;
  SheetSet.Init();
  ApprovalInfoSet.Init();
  VesselInfoSet.Init();
  TotalItemSet.Init();
  // Both slots are emptied field by field; a field added to TSpeedData has to be reset here too,
  // or it keeps its value from the print before.
  for (TSpeedData& speed : FSpeeds) {
    speed.Speed.Init();
    speed.FoCons.Init();
    speed.DoCons.Init();
    speed.Supply.clear();
    speed.SupplyTotal.Init();
    speed.Price.Init();
  }
}

// The full speed is slot 0 and the economic speed slot 1. The throw stands after the switch, so it
// also catches a value outside the enumeration, and no caller ever gets a slot that belongs to
// another speed.
TtmBunkerSimulatorPrintCustomView::TSpeedData& TtmBunkerSimulatorPrintCustomView::Speed(TtmeSpeedType ASpeedType) {
  switch (ASpeedType) {
    case TtmeSpeedType::tmeStFull: return FSpeeds[0];
    case TtmeSpeedType::tmeStEconomic: return FSpeeds[1];
    case TtmeSpeedType::tmeStDefaultSpeed: break;
  }
  throw std::logic_error("SpeedType is not set!");
}

const TtmBunkerSimulatorPrintCustomView::TSpeedData& TtmBunkerSimulatorPrintCustomView::Speed(
    TtmeSpeedType ASpeedType) const {
  // Casting const away keeps the mapping in one place; the other overload changes nothing itself,
  // and the result is handed out as const again.
  return const_cast<TtmBunkerSimulatorPrintCustomView*>(this)->Speed(ASpeedType);
}

void TtmBunkerSimulatorPrintCustomView::AddBunkerSupplyItem(TtmeSpeedType ASpeedType,
                                                            const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) {
  Speed(ASpeedType).Supply.push_back(AItem);
}

int TtmBunkerSimulatorPrintCustomView::GetBunkerSupplyItemCount(TtmeSpeedType ASpeedType) const {
  return int(Speed(ASpeedType).Supply.size());
}

const TtmrBunkerSimulatorBunkerSupplyViewItem& TtmBunkerSimulatorPrintCustomView::GetBunkerSupplyItem(
    TtmeSpeedType ASpeedType, int AIndex) const {
  // at() throws std::out_of_range for a bad index. The reference points into the list and is no
  // longer valid once a row is added or the list is cleared.
  return Speed(ASpeedType).Supply.at(std::size_t(AIndex));
}

const TtmrVesselSpeedViewSet& TtmBunkerSimulatorPrintCustomView::GetVesselSpeedSet(TtmeSpeedType ASpeedType) const {
  return Speed(ASpeedType).Speed;
}

const TtmrVesselFoConsViewSet& TtmBunkerSimulatorPrintCustomView::GetVesselFoConsSet(TtmeSpeedType ASpeedType) const {
  return Speed(ASpeedType).FoCons;
}

const TtmrVesselDoConsViewSet& TtmBunkerSimulatorPrintCustomView::GetVesselDoConsSet(TtmeSpeedType ASpeedType) const {
  return Speed(ASpeedType).DoCons;
}

const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& TtmBunkerSimulatorPrintCustomView::GetBunkerSupplyTotalSet(
    TtmeSpeedType ASpeedType) const {
  return Speed(ASpeedType).SupplyTotal;
}

const TtmrBunkerSimulatorBunkerPriceViewItemSet& TtmBunkerSimulatorPrintCustomView::GetBunkerPriceSet(
    TtmeSpeedType ASpeedType) const {
  return Speed(ASpeedType).Price;
}

void TtmBunkerSimulatorPrintCustomView::SetVesselSpeedSet(TtmeSpeedType ASpeedType, const TtmrVesselSpeedViewSet& AValue) {
  Speed(ASpeedType).Speed = AValue;
}

void TtmBunkerSimulatorPrintCustomView::SetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                                           const TtmrVesselFoConsViewSet& AValue) {
  Speed(ASpeedType).FoCons = AValue;
}

void TtmBunkerSimulatorPrintCustomView::SetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                                           const TtmrVesselDoConsViewSet& AValue) {
  Speed(ASpeedType).DoCons = AValue;
}

void TtmBunkerSimulatorPrintCustomView::SetBunkerSupplyTotalSet(
    TtmeSpeedType ASpeedType, const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AValue) {
  Speed(ASpeedType).SupplyTotal = AValue;
}

void TtmBunkerSimulatorPrintCustomView::SetBunkerPriceSet(TtmeSpeedType ASpeedType,
                                                          const TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) {
  Speed(ASpeedType).Price = AValue;
}
