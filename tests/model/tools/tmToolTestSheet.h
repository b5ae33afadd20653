#pragma once

#include "model/tmModelDataType.h"

namespace tmToolTest {

// A calculated sheet whose cargo, expense and result layer is that of the built-in
// sample voyage: cargo 1 carries 10,000 at 100, cargo 2 20,000 at 200, cargo 3 is
// empty; commissions 1 % address, 2 % brokerage, 3 % tax; liner-term rates 10 + 10
// and 20 + 20; 117 voyage days; laytime money -3,000, port charges 7,500, bunkers
// 1,931,800, CEV lump sum 200,000, ILOHC 1,000; hire 1,000 a day less 1 %.
// Revenue 5,000,000, operation expense 3,437,300, hire 115,830, profit 1,446,870.
// The port rotation names the cargo ports with the legs 2,400, 9,360, 10,080 and
// 1,080 miles; the port sections' own figures are not calculated.
TtmrSheetData NewCargoSheet();

// Figures of that sheet, worked out by hand: freight per unit is the revenue over
// the 30,000 carried, the C-base is revenue less operation expense per voyage day.
inline constexpr double kEps = 1e-6;
inline constexpr double kFreight = 5000000.0 / 30000.0;
inline constexpr double kProfit = 1446870;
inline constexpr double kCBase = 1562700.0 / 117.0;

}  // namespace tmToolTest
