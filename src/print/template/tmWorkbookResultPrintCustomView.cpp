#include "print/template/tmWorkbookResultPrintCustomView.h"

TtmWorkbookResultPrintCustomView::TtmWorkbookResultPrintCustomView(QWidget* AParent) : TtmView(AParent) { Clear(); }

void TtmWorkbookResultPrintCustomView::Clear() {
  ViewSet.Init();
  PersonalInfoSet.Init();
  ApprovalInfoSet.Init();
  DecimalPlace = 0;
  CurrencyFormat.clear();
}
