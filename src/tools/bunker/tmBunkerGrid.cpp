/*
 * Builds the parts that the bunker simulator's grids have in common: column descriptions, colours,
 * cell states, editing keys, fitted widths, the fuel filter and the writing of a cell. The methods
 * keep no state of their own; they set up the grid, model, styler and controller passed in, partly
 * by storing handlers that run long after the call. A frame supplies a function that names the
 * cell for a record and column, and the looks are read through it. Widths go from ColumnFits
 * through FitColumns to SetColumnWidths, with one entry per item index throughout.
 */
#include "tools/bunker/tmBunkerGrid.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridColumnFit.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"

#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>

void TtmBunkerGrid::SetSmallFace(QWidget* AView) {
  QFont face = AView->font();
  face.setPointSize(8);
  // The desktop's sans faces run wider than the product's own small face: the
  // figures of a long voyage fit the designed widths only semi-condensed (the
  // condensed cut where the family has one, else the face narrowed).
  face.setStretch(QFont::SemiCondensed);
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
  // A currency column starts with two decimals shown and four while editing; SetFormats later
  // replaces both with the view's formats.
  if (AEditor == TtmeGridEditorKind::tmeGekCurrency) {
    column.DisplayFormat = QStringLiteral(",0.00");
    column.EditFormat = QStringLiteral("0.0000");
  }
  return column;
}

// The model keeps the address of AStyler, and the styler that of the grid, so the styler must live
// as long as the model uses it.
void TtmBunkerGrid::SetLook(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridStyler& AStyler,
                            const QList<int>& AGreyColumns) {
  AGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // A minimum of one pixel lets a column become as narrow as the fit asks. The last section must
  // not stretch, or it would take up leftover width and depart from its fitted value.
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

// Controller, model and styler get the same controls handler, so they agree on which cells are
// blocked. ACellOf is captured by copy because the handlers outlive this call, and it is asked
// anew each time, so they follow the cell's current state.
void TtmBunkerGrid::SetCellLooks(TtmGridController& AController, TtmGridTableModel* AModel, TtmGridStyler& AStyler,
                                 const std::function<const TtmrViewSet*(int ARecordIndex, int AItemIndex)>& ACellOf) {
  const auto controlsOf = [ACellOf](int r, int i, TtmViewControls& AControls) {
    const TtmrViewSet* cell = ACellOf(r, i);
    AControls = cell ? cell->Controls : kReadOnlyControls;
  };
  AController.OnGetControls = controlsOf;
  AModel->OnGetControls = controlsOf;
  AStyler.OnGetControls = controlsOf;
  AStyler.OnGetEffects = [ACellOf](int r, int i, TtmViewEffects& AEffects) {
    const TtmrViewSet* cell = ACellOf(r, i);
    AEffects = cell ? cell->Effects : TtmViewEffects();
  };
}

void TtmBunkerGrid::SetEditing(TtmControlledTableView* AGrid, TtmGridController& AController,
                               TtmGridNegativeValueBlocker* ABlocker, TtmGridDeleteCellController* ADeleteCell,
                               const QList<int>& ANonNegativeColumns, const std::function<bool()>& AIsUpdating,
                               const std::function<void()>& AFocused) {
  AController.IsLinearTabMoving = true;
  AController.IsLinearReturnMoving = true;
  AController.IsHomeEndMoving = true;
  // A focus change counts only while the grid itself has the keyboard focus, so moving the focused
  // cell from outside raises nothing. A click needs no such test.
  AController.OnGridFocusChangedEvent = [AGrid, AIsUpdating, AFocused](int, int) {
    if (!AIsUpdating() && AGrid->hasFocus()) AFocused();
  };
  QObject::connect(AGrid, &QAbstractItemView::clicked, AGrid, [AIsUpdating, AFocused] {
    if (!AIsUpdating()) AFocused();
  });
  // The blocker gets the key before the delete step. A key that ends as 0 has been used up, and
  // the hook then answers true.
  AGrid->KeyHooks << [ABlocker, ADeleteCell](int& Key, Qt::KeyboardModifiers) {
    ABlocker->SaveKey(Key);
    ADeleteCell->ProcessKeyDown(Key);
    return Key == 0;
  };
  AGrid->Delegate()->EditorKeyHooks << [AGrid, ABlocker, ANonNegativeColumns](QWidget* AEditor, int& Key,
                                                                              Qt::KeyboardModifiers) {
    ABlocker->SaveKey(Key);
    // The editor of a guarded column reports each change to the blocker (once).
    auto* edit = qobject_cast<QLineEdit*>(AEditor);
    // This hook runs for each key in the editor, so the property marks an editor that is already
    // connected; without it, every key would add another connection and the blocker would be
    // called several times per change.
    if (edit && ANonNegativeColumns.contains(AGrid->FocusedItemIndex()) &&
        !edit->property("tmNegativeGuard").toBool()) {
      edit->setProperty("tmNegativeGuard", true);
      QObject::connect(edit, &QLineEdit::textChanged, AGrid, [ABlocker] { ABlocker->ResetNegativeValue(); });
    }
    return false;
  };
}

// The grid's model must be a TtmGridTableModel, as the cast is unchecked. A hidden column still
// adds an entry, left at its defaults, so that position and item index stay the same.
QList<TtmrGridColumnFit> TtmBunkerGrid::ColumnFits(TtmControlledTableView* AGrid,
                                                   const std::function<int(int AItemIndex)>& AAtLeast) {
  auto* model = static_cast<TtmGridTableModel*>(AGrid->model());
  QList<TtmrGridColumnFit> fits;
  for (int item = 0; item < model->columnCount(); ++item) {
    TtmrGridColumnFit fit;
    if (!AGrid->isColumnHidden(item)) {
      fit.Width = model->Columns()[item].Width;
      // The cell shows one pixel less than its column (the grid line).
      fit.Least = TtmColumnContentWidth(AGrid, item, 8);
      if (AAtLeast) fit.Least = std::max(fit.Least, AAtLeast(item));
    }
    fits << fit;
  }
  return fits;
}

void TtmBunkerGrid::FitColumns(TtmControlledTableView* AGrid, int AWidth,
                               const std::function<int(int AItemIndex)>& AAtLeast) {
  SetColumnWidths(AGrid, TtmFitColumnWidths(ColumnFits(AGrid, AAtLeast), AWidth));
}

void TtmBunkerGrid::SetColumnWidths(TtmControlledTableView* AGrid, const QList<int>& AWidths) {
  for (int item = 0; item < AWidths.size(); ++item) {
    if (!AGrid->isColumnHidden(item)) AGrid->setColumnWidth(item, AWidths[item]);
  }
}

// Records repeat the four fuels in turn: record 6 has fuel 6 mod 4 = 2. The spans are laid after
// the loop, once every record has its final visibility.
void TtmBunkerGrid::ApplyFuelFilter(TtmControlledTableView* AGrid, TtmeBunkerSimulatorBunkerViewTypes AFilter) {
  for (int r = 0; r < AGrid->RecordCount(); ++r) AGrid->SetRecordHidden(r, !AFilter.Contains(FuelOf(r)));
  AGrid->UpdateSpans();
}

// An empty text counts as no value just as a null does, while a zero is stored as a figure.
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
