#pragma once

// The data of one analysis print: the analyzer's intervals, the rows of its
// freight, hire and quantity tables, the vessel, voyage, author and approval
// titles of the active sheet and the workbook's decimal places and currency
// format (kept with the data; the fill does not use it). The print form fills
// it before each preview; nothing here reads a view model.
// - AddItem appends a copy of a row to the table of its type, ClearItems
//   empties that table; GetItem answers False for the default type (it has
//   no table) and for an index outside the table.
// - Clear (also run by the constructor) sets every set back to its Init, the
//   decimal places to 0, the currency format to empty and empties the tables.

#include "ui/tmView.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/tools/tmAnalysisViewType.h"

#include <QString>

#include <array>
#include <vector>

class TtmAnalysisPrintCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmAnalysisPrintCustomView(QWidget* AParent = nullptr);

  TtmrAnalysisViewSet ViewSet;
  TtmrApprovalInfoViewSet ApprovalInfoSet;
  TtmrVesselInfoViewSet VesselInfoSet;
  TtmrSheetViewSet SheetSet;
  TtmrPersonalInfoViewSet AuthorSet;
  int DecimalPlace = 0;
  QString CurrencyFormat;

  void AddItem(TtmeAnalysisType AType, const TtmrAnalysisViewItem& AItem);
  void ClearItems(TtmeAnalysisType AType);
  bool GetItem(TtmeAnalysisType AType, int ARecordIndex, TtmrAnalysisViewItem& AItem) const;
  int ItemCount(TtmeAnalysisType AType) const;

  void Clear();

 private:
  // Indexed by the type; the default type's list stays empty.
  std::array<std::vector<TtmrAnalysisViewItem>, 4> FItems;
};
