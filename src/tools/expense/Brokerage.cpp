/*
 * Runs the choice between a brokerage lump sum and the user brokerage rate. The base form builds
 * the widgets and holds the radio logic; this class lays them out and moves the values between
 * dialog and sheet. ShowModal loads the sheet's cells, shows the form and writes back on OK alone.
 */
#include "tools/expense/Brokerage.h"

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QGroupBox>
#include <QPushButton>

TtmBrokerageForm::TtmBrokerageForm(QWidget* AOwner)
    : TtmLumpsumChoiceForm(AOwner, QStringLiteral("Brokerage"), QSize(157, 147), QStringLiteral("Lumpsum"),
                           QStringLiteral("User Brokerage Rate"), 0),
      cxrUseBrokerageRate(cxrOther) {
  cxrUseBrokerageRate->setObjectName(QStringLiteral("cxrUseBrokerageRate"));
  cxrLumpsum->setGeometry(8, 10, 141, 20);
  mvcxceLumpsum->setGeometry(8, 34, 141, 22);
  cxrUseBrokerageRate->setGeometry(8, 66, 141, 20);
  OKButton->setGeometry(8, 112, 68, 25);
  CancelButton->setGeometry(81, 112, 68, 25);
  mvcxceLumpsum->FocusControl().mvDown = cxrUseBrokerageRate;
}

int TtmBrokerageForm::ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint) {
  TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr;
  if (!sheet) return mrAbort;
  const TtmrBrokerageViewSet current = sheet->GetBrokerageDataSet();
  Load(TtmrToolFormats::Of(AWorkbook), current.IsLumpsum.GetBoolean(), current.Lumpsum.Data, {});
  const int result = ShowAt(APoint);
  if (result != mrOk) return result;
  // Pushed before the sheet is changed, so that undo goes back to the old brokerage.
  sheet->PushUndoPoint(windowTitle());
  TtmrBrokerageViewSet chosen;
  chosen.Init();
  // The null stands for the absent second editor.
  ChosenCells(chosen.IsLumpsum, chosen.Lumpsum, nullptr);
  sheet->SetBrokerageDataSet(chosen);
  return result;
}
