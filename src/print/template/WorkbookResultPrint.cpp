#include "print/template/WorkbookResultPrint.h"

#include "common/runtime/tmError.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QVBoxLayout>

#include <exception>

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
  if (!LoadWorkbook(AWorkbook)) return 3;
  return FView->ShowPreview() ? 1 : 3;
}

bool TtmWorkbookResultPrintForm::LoadWorkbook(TtmDMWorkbook* AWorkbook) {
  if (!AWorkbook || !AWorkbook->WorkbookViewModel()) {
    ReportFailureReplacing(kResultPrintFormSource, QStringLiteral("The workbook has no result to print."));
    return false;
  }
  // Reading commits nothing; the workbook's changed state stays as it was.
  const bool wasChanged = AWorkbook->GetIsChanged();
  bool loaded = false;
  try {
    TtmWorkbookViewModel& workbook = *AWorkbook->WorkbookViewModel();
    FView->Clear();
    FView->DecimalPlace = workbook.GetDecimalPlace();
    FView->CurrencyFormat = workbook.GetCurrencyFormat();
    FView->ViewSet = workbook.GetWorkbookResult();
    FView->ApprovalInfoSet = workbook.GetApprovalInfo();
    FView->PersonalInfoSet = AWorkbook->GetPersonalOptionViewSet();
    loaded = true;
  } catch (const std::exception& e) {
    ReportFailureReplacing(kResultPrintFormSource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(kResultPrintFormSource, QStringLiteral("The workbook result could not be read."));
  }
  if (AWorkbook->GetIsChanged() != wasChanged) AWorkbook->SetIsSaved(wasChanged);
  return loaded;
}
