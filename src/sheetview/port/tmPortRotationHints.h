#pragma once

// The tool tips over the cells of the port rotation grid: the full value of a
// number cut by its display format, the port, cargo and account of a
// synchronised row, and what the row's (S)ECA, canal delay, laden-ballast and
// shore-crane settings mean.

#include "common/types/tmType.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/core/tmPortViewType.h"

class TtmPortRotationHints {
 public:
  // The hint of the cell in AItemIndex (see tmPortRotationColumns.h) of a row;
  // AHint stays untouched (no hint) without a port table or for an empty row.
  static void GetCellHint(const TtmrPortViewItem& AItem, int AItemIndex, TtmeTimeType ATimeUnit,
                          ItmPortViewTable* APTD, TtmrGridToolTipCellHint& AHint);
  // The (S)ECA text for a (S)ECA kind text ("", "SecaPort", "SecaCustomPort",
  // "SecaCustomPortAndDistance") and the route coming to the port.
  static QString SecaText(const QString& APortLsType, TtmePortComingRouteType ARoute);
};
