#pragma once

// The data of the one sheet a sheet print shows: copies of the active sheet's
// view sets (vessel, cargo, ports, expenses, result), its author and approval
// blocks and the workbook's decimal places, and the three item lists (cargo
// rows, port rows, other expenses). The print form fills it from the
// workbook's view models before each export; nothing here reads a view model.
// - Clear (also run by the constructor) sets the decimal places to 0, every
//   set back to its Init and empties the lists.
// - GetOtherItem answers an initialised empty item (id -1) for an index
//   outside the list.
// - ExportToPDF and ExportToExcel are the concrete view's (TtmSheetPrintView).

#include "ui/tmView.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

#include <QString>

#include <vector>

class TtmSheetPrintCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmSheetPrintCustomView(QWidget* AParent = nullptr);

  int DecimalPlace = 0;
  TtmrApprovalInfoViewSet ApprovalInfoSet;
  TtmrSheetViewSet SheetDataSet;
  TtmrPersonalInfoViewSet AuthorDataSet;
  TtmViewData VesselSpeedMode;
  TtmrVesselInfoViewSet VesselInfoDataSet;
  TtmrVesselSpeedViewSet VesselSpeedDataSet;
  TtmrVesselFoConsViewSet VesselFoConsDataSet;
  TtmrVesselDoConsViewSet VesselDoConsDataSet;
  TtmrCargoResultViewSet CargoDataSet;
  TtmrPortResultViewSet PortDataSet;
  TtmrOperationExpenseViewSet OperationExpenseDataSet;
  TtmrBunkerExpenseViewSet BunkerExpenseDataSet;
  TtmrResultViewSet ResultDataSet;

  // The lists, each item appended as a copy.
  void AddCargoItem(const TtmrCargoViewItem& AItem) { FCargoItems.push_back(AItem); }
  void AddPortItem(const TtmrPortViewItem& AItem) { FPortItems.push_back(AItem); }
  void AddOtherItem(const TtmrOtherExpenseViewItem& AItem) { FOtherItems.push_back(AItem); }
  int CargoItemCount() const { return int(FCargoItems.size()); }
  int PortItemCount() const { return int(FPortItems.size()); }
  int OtherItemCount() const { return int(FOtherItems.size()); }
  // Valid indexes only.
  const TtmrCargoViewItem& CargoItem(int AIndex) const { return FCargoItems.at(std::size_t(AIndex)); }
  const TtmrPortViewItem& PortItem(int AIndex) const { return FPortItems.at(std::size_t(AIndex)); }
  TtmrOtherExpenseViewItem GetOtherItem(int AIndex) const;

  void Clear();

  virtual bool ExportToPDF(const QString& APath) = 0;
  virtual bool ExportToExcel(const QString& APath) = 0;

 private:
  std::vector<TtmrCargoViewItem> FCargoItems;
  std::vector<TtmrPortViewItem> FPortItems;
  std::vector<TtmrOtherExpenseViewItem> FOtherItems;
};
