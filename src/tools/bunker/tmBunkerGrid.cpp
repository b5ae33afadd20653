#include "tools/bunker/tmBunkerGrid.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridColumnFit.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"

#include <QHeaderView>

void TtmBunkerGrid::SetSmallFace(QWidget* AView) {
  QFont face = AView->font();
  face.setPointSize(8);
  AView->setFont(face);
}

TtmGridColumn TtmBunkerGrid::Column(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth, int ABand,
                                    Qt::Alignment AAlignment) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Width = AWidth;
  column.Band = ABand;
  column.Alignment = AAlignment | Qt::AlignVCenter;
  if (AEditor == TtmeGridEditorKind::tmeGekCurrency) {
    column.DisplayFormat = QStringLiteral(",0.00");
    column.EditFormat = QStringLiteral("0.0000");
  }
  return column;
}

void TtmBunkerGrid::SetLook(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridStyler& AStyler,
                            const QList<int>& AGreyColumns) {
  AGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  AGrid->horizontalHeader()->setMinimumSectionSize(1);
  AGrid->horizontalHeader()->setStretchLastSection(false);
  AGrid->SetBandHeaderHeight(kRowHeight);
  AGrid->setSortingEnabled(false);
  TtmUseSectionSelectionColours(AGrid);
  AModel->Styler = &AStyler;
  AStyler.GridView = AGrid;
  AStyler.GridViewCellStyleSet.ControlBlockFocusCellStyle.ContainerColor = QColor(0xFE, 0xFE, 0xCB);
  AStyler.GridViewCellStyleSet.EffectHighlightCellStyle.TextColor = Qt::red;
  for (int item : AGreyColumns) {
    if (TtmGridCellStyleSet* set = AStyler.ColumnStyleSet(item)) {
      set->DefaultCellStyle.ContainerColor = QColor(0xD6, 0xD2, 0xCE);
      // Titles stay grey also where their cells are blocked.
      set->ControlBlockFocusCellStyle.ContainerColor = QColor(0xD6, 0xD2, 0xCE);
    }
  }
}

void TtmBunkerGrid::FitColumns(TtmControlledTableView* AGrid, int AWidth) {
  auto* model = static_cast<TtmGridTableModel*>(AGrid->model());
  QList<TtmrGridColumnFit> fits;
  for (int item = 0; item < model->columnCount(); ++item) {
    TtmrGridColumnFit fit;
    if (!AGrid->isColumnHidden(item)) {
      fit.Width = model->Columns()[item].Width;
      // The cell shows one pixel less than its column (the grid line).
      fit.Least = TtmColumnContentWidth(AGrid, item, 8);
    }
    fits << fit;
  }
  const QList<int> widths = TtmFitColumnWidths(fits, AWidth);
  for (int item = 0; item < widths.size(); ++item) {
    if (!AGrid->isColumnHidden(item)) AGrid->setColumnWidth(item, widths[item]);
  }
}

void TtmBunkerGrid::ApplyFuelFilter(TtmControlledTableView* AGrid, TtmeBunkerSimulatorBunkerViewTypes AFilter) {
  for (int r = 0; r < AGrid->RecordCount(); ++r) AGrid->SetRecordHidden(r, !AFilter.Contains(FuelOf(r)));
  AGrid->UpdateSpans();
}

void TtmBunkerGrid::WriteCell(TtmrViewSet& ACell, const QVariant& AValue) {
  if (AValue.isNull() || (AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())) {
    ACell.SetNull();
  } else {
    ACell.SetVariant(AValue);
  }
}

void TtmBunkerGrid::SetFormats(TtmGridTableModel* AModel, const QList<int>& AColumns, const QString& ACurrencyFormat,
                               const QString& AEditFormat) {
  for (int item : AColumns) {
    AModel->SetColumnDisplayFormat(item, ACurrencyFormat);
    AModel->SetColumnEditFormat(item, AEditFormat);
  }
}
