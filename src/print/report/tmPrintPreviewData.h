#pragma once

// The data of one sheet that its report pages are printed from: copies of the
// view sets and rows the sheet window shows (the print-preview view keeps one
// and the print run loads each sheet into it). The report tables are filled from
// it (tmSheetReportTables.h).
// - Clear: no decimals, every view set initialised, the three row lists empty.
// - The Add functions append a copy; GetOtherItem answers a copy of the other
//   expense at an index, and an initialised empty one (id -1, no item, no cost)
//   for an index outside the list.

#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

#include <cstdint>
#include <vector>

struct TtmrPrintPreviewData {
  std::int32_t DecimalPlace = 0;
  TtmrSheetViewSet SheetDataSet;
  TtmrPersonalInfoViewSet AuthorDataSet;
  TtmrApprovalInfoViewSet ApprovalInfoSet;
  TtmViewData VesselSpeedMode;
  TtmrVesselInfoViewSet VesselInfoDataSet;
  TtmrVesselSpeedViewSet VesselSpeedDataSet;
  TtmrVesselFoConsViewSet VesselFoConsDataSet;
  TtmrVesselDoConsViewSet VesselDoConsDataSet;
  std::vector<TtmrCargoViewItem> CargoItems;
  TtmrCargoResultViewSet CargoDataSet;
  std::vector<TtmrPortViewItem> PortItems;
  TtmrPortResultViewSet PortDataSet;
  TtmrOperationExpenseViewSet OperationExpenseDataSet;
  TtmrBunkerExpenseViewSet BunkerExpenseDataSet;
  TtmrResultViewSet ResultDataSet;
  std::vector<TtmrOtherExpenseViewItem> OtherItems;

  TtmrPrintPreviewData() { Clear(); }
  void Clear();

  void AddCargoItem(const TtmrCargoViewItem& AItem) { CargoItems.push_back(AItem); }
  void AddPortItem(const TtmrPortViewItem& AItem) { PortItems.push_back(AItem); }
  void AddOtherItem(const TtmrOtherExpenseViewItem& AItem) { OtherItems.push_back(AItem); }
  int CargoItemCount() const { return int(CargoItems.size()); }
  int PortItemCount() const { return int(PortItems.size()); }
  int OtherItemCount() const { return int(OtherItems.size()); }
  TtmrOtherExpenseViewItem GetOtherItem(int AIndex) const;
};
