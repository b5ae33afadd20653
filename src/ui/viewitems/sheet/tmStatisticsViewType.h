/*
 * Declares records of view cells that calculate nothing themselves: each offers Init to reset its
 * cells and ToString to describe them. TtmrBunkerExpenseViewSet is built from the three bunker
 * sub-set types, while the others hold cells directly. A cell added to one of those others must
 * also be entered in its list in the source file, or both methods pass over it.
 */
#pragma once

// The view sets of the operation expense, brokerage, C/E/V, bunker expense and
// result sections of a sheet.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrOperationExpenseViewSet {
  TtmrViewSet DemDes, AddComm, Brokerage, FreightTax, LinerTerms, PortCharge, BunkerExpense, CEV,
      ILOHC, BallastBonus, RoutingService, Others;

  void Init();
  QString ToString() const;
};

struct TtmrBrokerageViewSet {
  TtmrViewSet IsLumpsum, Lumpsum;

  void Init();
  QString ToString() const;
};

struct TtmrCEVViewSet {
  TtmrViewSet IsLumpsum, Lumpsum, Calculate;

  void Init();
  QString ToString() const;
};

struct TtmrBunkerExpenseUnitPriceViewSet {
  TtmrViewSet UnitPrice, FIFOUnitPrice, AverageUnitPrice;

  void Init();
  QString ToString() const;
};

struct TtmrBunkerExpenseFoPriceViewSet {
  TtmrViewSet Ballast, Laden, Idle, Work, Total;

  void Init();
  QString ToString() const;
};

struct TtmrBunkerExpenseDoPriceViewSet {
  TtmrViewSet Sea, Idle, Work, Total;

  void Init();
  QString ToString() const;
};

// Each of the four grades has a unit price, a consumption and an expense set, 12 in all;
// consumption and expense of a grade share one layout.
struct TtmrBunkerExpenseViewSet {
  TtmrBunkerExpenseUnitPriceViewSet FoUnitPrice, LsfoUnitPrice, DoUnitPrice, LsdoUnitPrice;
  TtmrBunkerExpenseFoPriceViewSet FoConsumption, FoExpense, LsfoConsumption, LsfoExpense;
  TtmrBunkerExpenseDoPriceViewSet DoConsumption, DoExpense, LsdoConsumption, LsdoExpense;

  void Init();
  // One key per sub-set, grade by grade: unit price, consumption, expense.
  QString ToString() const;
};

struct TtmrResultViewSet {
  TtmrViewSet HireDay, HireAddComm, NetHire, Cbase, TotalRevenue, OperationExpense,
      OperationProfit, TotalHire, TotalExpense, ProfitLoss, ProfitRate, DailyRevenue,
      DailyExpense, DailyProfitLoss, UnitProfit, BunkerExpenseRate, PortChargeRate, DemDesRate,
      HireRate, OthersRate;

  void Init();
  QString ToString() const;
};
