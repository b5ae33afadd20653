#pragma once

// The data of one workbook result print: the workbook result (the figures
// summed over the workbook's used sheets), the author from the personal
// options, the approval titles, the workbook's decimal places and its
// currency format (kept with the data; the fill does not use it). The print
// form fills it before each preview; nothing here reads a view model.
// Clear (also run by the constructor) sets every set back to its Init, the
// decimal places to 0 and the currency format to empty.

#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <QString>

class TtmWorkbookResultPrintCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultPrintCustomView(QWidget* AParent = nullptr);

  TtmrWorkBookResultViewSet ViewSet;
  TtmrPersonalInfoViewSet PersonalInfoSet;
  TtmrApprovalInfoViewSet ApprovalInfoSet;
  int DecimalPlace = 0;
  QString CurrencyFormat;

  void Clear();
};
