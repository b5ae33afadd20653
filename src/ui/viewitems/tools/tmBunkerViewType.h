#pragma once

// The view sets of the bunker simulator: supply rows per port with one set per
// fuel, the supply totals, the price table (start ROB, supply, consumption,
// remain) and the speed comparison totals.

#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmViewType.h"

enum class TtmeBunkerSimulatorBunkerViewType : std::uint8_t {
  tmeBsbvtFO,
  tmeBsbvtDO,
  tmeBsbvtLSFO,
  tmeBsbvtLSDO
};
using TtmeBunkerSimulatorBunkerViewTypes = TtmByteSet<TtmeBunkerSimulatorBunkerViewType>;

enum class TtmeBunkerSimulatorBunkerPriceViewItemType : std::uint8_t {
  tmeBsbpvitStartROB,
  tmeBsbpvitSupply,
  tmeBsbpvitConsumption,
  tmeBsbpvitRemain
};

// "F.O", "D.O", "L.S.F.O", "L.S.D.O".
QString tmBunkerSimulatorBunkerViewTypeName(TtmeBunkerSimulatorBunkerViewType AType);
// "Start ROB", "Supply", "Consumption", "Remain".
QString tmBunkerSimulatorBunkerPriceViewItemTypeName(
    TtmeBunkerSimulatorBunkerPriceViewItemType AType);

struct TtmrBunkerSimulatorBunkerSupplyViewSet {
  TtmeBunkerSimulatorBunkerViewType BunkerType = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO;
  TtmrViewSet ArrivalROB, SupplyQuantity, SupplyUnitPrice, SupplyPrice, DepartureROB, SeaCons,
      PortCons;

  // Only the supply quantity and unit price are editable.
  void Init(TtmeBunkerSimulatorBunkerViewType ABunkerType);
  QString ToString() const;
};

struct TtmrBunkerSimulatorBunkerSupplyViewItem {
  TtmViewItemID ItemID;
  TtmrPortViewSet Port;
  TtmrViewSet PortLsType, WeatherFactor, Speed, Days;
  TtmrBunkerSimulatorBunkerSupplyViewSet FoSupplyDataSet, DoSupplyDataSet, LsfoSupplyDataSet,
      LsdoSupplyDataSet;

  void Init();
  QString ToString() const;
};

struct TtmrBunkerSimulatorBunkerSupplyTotalViewSet {
  TtmViewData SeaDays, MarginSeaDays, PortIdleDays, PortWorkDays, MarginPortIdleDays,
      MarginPortWorkDays;

  void Init();
};

struct TtmrBunkerSimulatorBunkerPriceViewSet {
  TtmeBunkerSimulatorBunkerViewType OilType = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO;
  TtmrViewSet Quantity, UnitPrice, Price;
  bool IsShortageComplement = false;

  void Init(TtmeBunkerSimulatorBunkerViewType AOilType, bool AIsEditable);
  QString ToString() const;
};

struct TtmrBunkerSimulatorBunkerPriceViewItem {
  TtmeBunkerSimulatorBunkerPriceViewItemType ItemType =
      TtmeBunkerSimulatorBunkerPriceViewItemType::tmeBsbpvitStartROB;
  TtmrBunkerSimulatorBunkerPriceViewSet FoPrice, DoPrice, LsfoPrice, LsdoPrice;
  TtmrViewSet TotalPrice;

  // Editable only in the start ROB row; the consumption row marks its unit prices
  // with the focus effect.
  void Init(TtmeBunkerSimulatorBunkerPriceViewItemType AItemType);
  QString ToString() const;
};

struct TtmrBunkerSimulatorBunkerPriceViewItemSet {
  TtmrViewSet PriceMode;
  TtmrBunkerSimulatorBunkerPriceViewItem StartROB, Supply, Consumption, Remain;

  void Init();
  QString ToString() const;
};

struct TtmrBunkerSimulatorTotalViewItem {
  TtmrViewSet Duration, TotalHirage, Consumption, ConsumptionExpense, TotalExpense, DailyCbase;

  // Every cell read-only.
  void Init();
  QString ToString() const;
};

struct TtmrBunkerSimulatorTotalViewItemSet {
  TtmrViewSet DailyHirage;
  TtmrBunkerSimulatorTotalViewItem ItemTitle, FullSpeedTotal, EcoSpeedTotal, BalanceTotal;
  TtmViewData Summary;

  // The title row keeps its six captions (their controls untouched).
  void Init();
  QString ToString() const;
};
