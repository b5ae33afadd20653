/*
 * Refreshes the workbook, copies its result into the print view and opens the preview. The copying
 * happens in a reader that Preview hands to ReadForPrint, and the view is shown only when that
 * read succeeded. The view then prints from its own members, so whatever the page needs must be
 * set in the reader.
 */
#include "print/template/WorkbookResultPrint.h"

#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QVBoxLayout>


namespace {

const QString kResultPrintFormSource = QStringLiteral("TtmWorkbookResultPrintForm");

}  // namespace

TtmWorkbookResultPrintForm::TtmWorkbookResultPrintForm(QWidget* AParent)
    : TtmPrintForm(AParent), FView(new TtmWorkbookResultPrintView(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setObjectName(QStringLiteral("WorkbookResultPrintForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
}

TtmWorkbookResultPrintForm::~TtmWorkbookResultPrintForm() = default;

int TtmWorkbookResultPrintForm::Preview(TtmDMWorkbook* AWorkbook) {
  FView->ShowSignBlock = true;
  // The reader uses WorkbookViewModel() without testing it, so it may run only for a workbook that
  // has one; the sheet view model may be missing and is tested.
  const bool read = ReadForPrint(AWorkbook, kResultPrintFormSource, QStringLiteral("The workbook has no result to print."),
                                 [this](TtmDMWorkbook& AModule) {
                                   TtmWorkbookViewModel& workbook = *AModule.WorkbookViewModel();
                                   // The page shows the workbook as it is now: the sheet
                                   // shown with its last edits, every sheet recalculated,
                                   // deleted sheets gone (as the Workbook Result window).
                                   TtmSheetViewModel* sheet = AModule.SheetViewModel();
                                   // Apply comes before Refresh so that the recalculation includes
                                   // the pending edits, and both come before the copies below,
                                   // which would otherwise hold the old figures.
                                   if (sheet && sheet->GetIsActivated()) sheet->Apply();
                                   workbook.Refresh(true);
                                   FView->Clear();
                                   FView->DecimalPlace = workbook.GetDecimalPlace();
                                   FView->CurrencyFormat = workbook.GetCurrencyFormat();
                                   FView->ViewSet = workbook.GetWorkbookResult();
                                   FView->ApprovalInfoSet = workbook.GetApprovalInfo();
                                   // The author from the personal options alone.
                                   FView->PersonalInfoSet = AModule.GetPersonalOptionViewSet();
                                 });
  // A failed read and a failed preview both answer 3.
  if (!read) return 3;
  return FView->ShowPreview() ? 1 : 3;
}
