#pragma once

// The rows of the vessel manager's grid: one cell per column of the window's
// column table (the "No" column has none: it is drawn).

#include "ui/grid/tmGridColumns.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <array>

struct TVLSManagerRow {
  std::array<TtmrViewSet, TVLSManagerForm::colCount> Cells;
};

struct TVLSManagerRows : TtmGridRows<TVLSManagerRow> {};
