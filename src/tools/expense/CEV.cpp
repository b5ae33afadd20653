#include "tools/expense/CEV.h"

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TtmCEVForm::TtmCEVForm(QWidget* AOwner)
    : TtmLumpsumChoiceForm(AOwner, QStringLiteral("C.E.V"), QSize(168, 166), QStringLiteral("LumpSum"),
                           QStringLiteral("Calculate"), 8),
      cxrCalculate(cxrOther),
      mvcxceCalculate(mvcxceOther),
      lblPer30Days(new QLabel(QStringLiteral("Per 30 Days"), FBackground)) {
  cxrCalculate->setObjectName(QStringLiteral("cxrCalculate"));
  mvcxceCalculate->setObjectName(QStringLiteral("mvcxceCalculate"));
  cxrLumpsum->setGeometry(10, 10, 148, 20);
  mvcxceLumpsum->setGeometry(28, 34, 130, 22);
  cxrCalculate->setGeometry(10, 66, 148, 20);
  mvcxceCalculate->setGeometry(28, 90, 68, 22);
  lblPer30Days->setGeometry(100, 90, 64, 22);
  OKButton->setGeometry(10, 131, 72, 25);
  CancelButton->setGeometry(86, 131, 72, 25);
}

int TtmCEVForm::ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint) {
  TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr;
  if (!sheet) return mrAbort;
  const TtmrCEVViewSet current = sheet->GetCevDataSet();
  Load(TtmrToolFormats::Of(AWorkbook), current.IsLumpsum.GetBoolean(), current.Lumpsum.Data, current.Calculate.Data);
  const int result = ShowAt(APoint);
  if (result != mrOk) return result;
  sheet->PushUndoPoint(windowTitle());
  TtmrCEVViewSet chosen;
  chosen.Init();
  ChosenCells(chosen.IsLumpsum, chosen.Lumpsum, &chosen.Calculate);
  sheet->SetCevDataSet(chosen);
  return result;
}
