#pragma once

// The view records of the estimation analyzer: one result row and the step set.

#include "ui/viewitems/core/tmViewType.h"

#include <array>

struct TtmrAnalysisViewItem {
  TtmViewData Freight, Quantity, Revenue, DailyHire, TotalHire, CBase, OperationExpense,
      ProfitLoss;

  void Init();
};

struct TtmrAnalysisViewSet {
  // The freight, hire and quantity steps, indexed by the analysis type code (1 to
  // 3); the cell of code 0 is not used.
  std::array<TtmrViewSet, 4> Interval;
  bool IsFreightBreakEvenPoint = false;
  bool IsHireBreakEvenPoint = false;
  bool IsQuantityBreakEvenPoint = false;

  void Init();
  TtmrViewSet& Step(TtmeAnalysisType AType) { return Interval.at(std::size_t(AType)); }
  const TtmrViewSet& Step(TtmeAnalysisType AType) const {
    return Interval.at(std::size_t(AType));
  }
};
