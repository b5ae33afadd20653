/*
 * Shows the sheet's bunker expense detail in a read-only popup. The single view fills the client
 * area; ShowModal places the window, hands the view its formats and a data set from the sheet, and
 * then runs the modal loop.
 */
#include "tools/expense/BunkerExpenseDetail.h"

#include "tools/expense/tmBunkerExpenseDetailView.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QGroupBox>

TtmBunkerExpenseDetailForm::TtmBunkerExpenseDetailForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Bunker Expense Detail"), QSize(611, 232), TBorder::Popup),
      tmBunkerExpenseDetailView(new TtmBunkerExpenseDetailView(this)) {
  tmBunkerExpenseDetailView->setObjectName(QStringLiteral("tmBunkerExpenseDetailView"));
  tmBunkerExpenseDetailView->setGeometry(rect());
  // The view covers the whole body, so a drag has to start from its frame or group box.
  DragBy(tmBunkerExpenseDetailView->Frame());
  DragBy(tmBunkerExpenseDetailView->Frame()->Background());
}

int TtmBunkerExpenseDetailForm::ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint) {
  TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr;
  if (!sheet) return mrAbort;
  PlaceAt(APoint);
  const TtmrToolFormats formats = TtmrToolFormats::Of(AWorkbook);
  tmBunkerExpenseDetailView->DecimalPlace = formats.DecimalPlace;
  tmBunkerExpenseDetailView->CurrencyFormat = formats.CurrencyFormat;
  tmBunkerExpenseDetailView->ViewSet = sheet->GetBunkerExpenseDetailDataSet();
  // Comes last: the grids are filled from the format and data set above.
  tmBunkerExpenseDetailView->Refresh();
  return ShowModal();
}
