/*
 * Resets the workbook result and the workbook file rows, and takes the bare file name out of a
 * stored path.
 */
#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <QFileInfo>

void TtmrWorkBookResultViewSet::Init() {
  for (TtmrViewSet* cell :
       {&UsedVoyages, &Positions, &Duration, &SeaDays, &PortDays, &BunkerExpense, &NetHire,
        &CBase, &Revenue, &OPExpense, &OPProfit, &Hire, &ProfitLoss, &ProfitRate, &DailyRevenue,
        &DailyExpense, &DailyProfit, &UnitProfit, &BunkerExpenseRate, &PortChargeRate,
        &DemDesRate, &HireRate, &OthersRate, &MV, &Voyage}) {
    cell->Init();
  }
}

void TtmrWorkBookFileViewItem::Init() {
  SheetUID.Init();
  for (TtmrViewSet* cell :
       {&FileName, &Voyage, &MV, &Account, &Cargo, &Quantity, &CBase, &Hire, &Profit, &Modified}) {
    cell->Init();
  }
}

QString TtmrWorkBookFileViewItem::GetFileName() const {
  // Both separators count, so that a path written on Windows gives its name too.
  QString path = FileName.GetString();
  // Changes only the local copy: out\may\v12.dat becomes out/may/v12.dat, and fileName then gives
  // v12.dat. A path that ends in a separator gives an empty name.
  path.replace(u'\\', u'/');
  return QFileInfo(path).fileName();
}
