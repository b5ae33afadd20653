#pragma once

// The records of the workbook-level views: the workbook result, one row per
// workbook file, and the outcome of loading a workbook.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrWorkBookResultViewSet {
  TtmrViewSet UsedVoyages, Positions, Duration, SeaDays, PortDays, BunkerExpense, NetHire, CBase,
      Revenue, OPExpense, OPProfit, Hire, ProfitLoss, ProfitRate, DailyRevenue, DailyExpense,
      DailyProfit, UnitProfit, BunkerExpenseRate, PortChargeRate, DemDesRate, HireRate,
      OthersRate, MV, Voyage;

  void Init();
};

struct TtmrWorkBookFileViewItem {
  TtmrViewSet FileName;
  TtmViewItemUID SheetUID;
  TtmrViewSet Voyage, MV, Account, Cargo, Quantity, CBase, Hire, Profit, Modified;

  void Init();
  // The last element of the path in FileName, extension included.
  QString GetFileName() const;
};

enum class TtmeWorkbookLoadStatus : std::uint8_t {
  tmeWlsNone,
  tmeWlsFail,
  tmeWlsSuccess,
  tmeWlsSuccessButProfitChanged
};
