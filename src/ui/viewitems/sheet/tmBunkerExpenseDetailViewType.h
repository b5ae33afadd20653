#pragma once

// The bunker expense detail: consumption and expense per grade, residual grades by
// leg (ballast, laden, idle, work), distillates by sea and port.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrBunkerExpenseDetailFOSet {
  TtmrViewSet Ballast, Laden, Idle, Work, Total;

  void Init() {
    for (TtmrViewSet* cell : {&Ballast, &Laden, &Idle, &Work, &Total}) cell->Init();
  }
};

struct TtmrBunkerExpenseDetailDOSet {
  TtmrViewSet SeaTotal, Idle, Work, Total;

  void Init() {
    for (TtmrViewSet* cell : {&SeaTotal, &Idle, &Work, &Total}) cell->Init();
  }
};

struct TtmrBunkerExpenseDetailViewSet {
  TtmrBunkerExpenseDetailFOSet IFOConsumption, IFOExpense, LSFOConsumption, LSFOExpense;
  TtmrBunkerExpenseDetailDOSet MDOConsumption, MDOExpense, LSDOConsumption, LSDOExpense;

  void Init() {
    for (TtmrBunkerExpenseDetailFOSet* set :
         {&IFOConsumption, &IFOExpense, &LSFOConsumption, &LSFOExpense}) {
      set->Init();
    }
    for (TtmrBunkerExpenseDetailDOSet* set :
         {&MDOConsumption, &MDOExpense, &LSDOConsumption, &LSDOExpense}) {
      set->Init();
    }
  }
};
