#pragma once

// The records of the cargo section: one per cargo row and the totals line.

#include "ui/viewitems/core/tmPortViewType.h"

#include <functional>

struct TtmrCargoViewItem {
  TtmViewItemID ItemID;
  TtmViewItemUID ItemUID;
  TtmViewData ItemNo;
  TtmrViewSet Account, CargoName;
  TtmViewItemUID LoadingPortUID;
  TtmrPortViewSet LoadingPort;
  TtmViewItemUID DischargingPortUID;
  TtmrPortViewSet DischargingPort;
  TtmrViewSet Quantity, QuantityUnit, Freight, Term, Revenue, AddComm, Brokerage, FreightTax,
      LinerTerm;

  void Init();
  // Every value cell empty and both ports none; ids and row number not looked at.
  bool IsEmpty() const;
  QString ToString() const;
};

struct TtmrCargoResultViewSet {
  TtmViewData ResultOfQuantity, ResultOfFreight, ResultOfRevenue, ResultOfAddComm,
      ResultOfBrokerage, ResultOfFreightTax, ResultOfLinerTerm;

  void Init();
};

using TtmNotifyCargoItemEvent = std::function<void(const TtmrCargoViewItem& CargoItem)>;
using TtmDischargingPortCanChange = std::function<void(std::int32_t ACargoIndex, bool& CanInput)>;
