/*
 * Runs the choice between a C.E.V lump sum and an amount per 30 days. The base form builds the
 * radio buttons and editors and enables one side; this class places them, adds a label, and
 * carries the sheet's cells in and, after OK, out again.
 */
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
  // This editor exists because the cap of 8 passed above is greater than 0; for a cap of 0 the
  // base creates none.
  mvcxceCalculate->setObjectName(QStringLiteral("mvcxceCalculate"));
  cxrLumpsum->setGeometry(8, 10, 152, 20);
  mvcxceLumpsum->setGeometry(8, 34, 152, 22);
  cxrCalculate->setGeometry(8, 66, 152, 20);
  // Wide enough for eight figures with separators and decimals.
  mvcxceCalculate->setGeometry(8, 90, 88, 22);
  lblPer30Days->setGeometry(99, 90, 68, 22);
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
  // Only the chosen side is filled and marked changed; the other keeps what Init gave it.
  ChosenCells(chosen.IsLumpsum, chosen.Lumpsum, &chosen.Calculate);
  sheet->SetCevDataSet(chosen);
  return result;
}
