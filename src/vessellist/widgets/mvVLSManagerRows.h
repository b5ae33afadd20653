#pragma once

// The rows of the vessel manager's grid: one cell per column of the window's
// column table (the "No" column has none: it is drawn), and the rank of the row's
// Right (0 own, 1 "Read", 2 "Write"), by which the rows are ordered.

#include "ui/grid/tmGridColumns.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <array>

struct TVLSManagerRow {
  std::array<TtmrViewSet, TVLSManagerForm::colCount> Cells;
  int Rank = 0;
};

struct TVLSManagerRows : TtmGridRows<TVLSManagerRow> {};
