#include "print/template/AnalysisPrint.h"

#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kAnalysisPrintFormSource = QStringLiteral("TtmAnalysisPrintForm");

}  // namespace

TtmAnalysisPrintForm::TtmAnalysisPrintForm(QWidget* AParent)
    : TtmPrintForm(AParent), FView(new TtmAnalysisPrintView(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setObjectName(QStringLiteral("AnalysisPrintForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
}

TtmAnalysisPrintForm::~TtmAnalysisPrintForm() = default;

int TtmAnalysisPrintForm::Preview(TtmDMWorkbook* AWorkbook) {
  FView->ShowSignBlock = true;
  const bool read = ReadForPrint(AWorkbook, kAnalysisPrintFormSource,
                                 QStringLiteral("The workbook has no analysis to print."),
                                 [this](TtmDMWorkbook& AModule) { Load(AModule); });
  if (!read) return 3;
  return FView->ShowPreview() ? 1 : 3;
}

void TtmAnalysisPrintForm::Load(TtmDMWorkbook& AWorkbook) {
  TtmSheetViewModel* sheet = AWorkbook.SheetViewModel();
  TtmAnalysisViewModel* analysis = AWorkbook.AnalysisViewModel();
  if (!sheet || !analysis) throw std::runtime_error("The workbook has no analysis to print.");
  TtmWorkbookViewModel& workbook = *AWorkbook.WorkbookViewModel();
  FView->Clear();
  FView->DecimalPlace = workbook.GetDecimalPlace();
  FView->CurrencyFormat = workbook.GetCurrencyFormat();
  FView->ApprovalInfoSet = workbook.GetApprovalInfo();
  FView->SheetSet = sheet->GetSheetViewSet();
  FView->AuthorSet = AWorkbook.GetPersonalInfoViewSet();
  FView->VesselInfoSet = sheet->GetVesselInfoSet();
  for (const TtmeAnalysisType type :
       {TtmeAnalysisType::tmeAtFreight, TtmeAnalysisType::tmeAtHire, TtmeAnalysisType::tmeAtQuantity}) {
    FView->ClearItems(type);
    const int count = analysis->GetAnalysisItemCount(type);
    for (int i = 0; i < count; ++i) {
      TtmrAnalysisViewItem item;
      analysis->GetAnalysisItem(type, i, item);
      FView->AddItem(type, item);
    }
  }
  analysis->GetDataSet(FView->ViewSet);
}
