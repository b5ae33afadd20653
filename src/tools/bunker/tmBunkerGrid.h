#pragma once

// What the bunker simulator's three grids share: rows read through the frame
// (a record may show a cell of a set several records share), the look of the
// simulator's grids, the columns fitted to the view's width and the fuel
// filter over the fuel records (record r shows fuel r mod 4).

#include "ui/grid/tmGridColumnFit.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include <QList>
#include <QVariant>

#include <functional>

class QWidget;
class TtmControlledTableView;
class TtmGridController;
class TtmGridDeleteCellController;
class TtmGridNegativeValueBlocker;
class TtmGridStyler;
class TtmGridTableModel;

// The rows of a bunker grid, answered by the frame.
class TtmBunkerGridRows : public ITmGridRows {
 public:
  int Records = 0;
  // The cell a record shows in a column; nullptr for none.
  std::function<const TtmrViewSet*(int ARecordIndex, int AItemIndex)> OnCell;
  // The frame's change step for the edited cell (the grid's change pipeline).
  std::function<bool(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue)> OnChange;

  int RowCount() const override { return Records; }
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override {
    if (ARecordIndex < 0 || ARecordIndex >= Records || !OnCell) return nullptr;
    return OnCell(ARecordIndex, AItemIndex);
  }
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    return OnChange && OnChange(AGrid, ARecordIndex, AItemIndex, AValue);
  }
};

class TtmBunkerGrid {
 public:
  static constexpr int kRowHeight = 19;
  static constexpr int kPanelHeight = 25;

  // The small face of the product's forms (8 points, semi-condensed), for the whole view.
  static void SetSmallFace(QWidget* AView);
  // A column of a bunker grid.
  static TtmGridColumn Column(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth, int ABand,
                              Qt::Alignment AAlignment = Qt::AlignRight);
  // The simulator's grid look: rows and bands 19 high, no column headers or
  // user sorting, the selection #C2DAC2, blocked-focus cells on #FEFECB,
  // highlighted text red, the title columns on grey #D6D2CE.
  static void SetLook(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridStyler& AStyler,
                      const QList<int>& AGreyColumns);
  // The controls and effects of the cells, for the controller, the model and
  // the styler: those of the cell ACellOf names; a column without one (nullptr)
  // is blocked, without effects.
  static void SetCellLooks(TtmGridController& AController, TtmGridTableModel* AModel, TtmGridStyler& AStyler,
                           const std::function<const TtmrViewSet*(int ARecordIndex, int AItemIndex)>& ACellOf);
  // The walk of an editing grid (Tab and Enter go on in the next record, Home
  // and End move), the on-focus notification (AFocused, not while AIsUpdating)
  // on a click or a focus change of the focused grid, and the cell guards:
  // Delete empties the focused cell, a negative entry in ANonNegativeColumns
  // is undone.
  static void SetEditing(TtmControlledTableView* AGrid, TtmGridController& AController,
                         TtmGridNegativeValueBlocker* ABlocker, TtmGridDeleteCellController* ADeleteCell,
                         const QList<int>& ANonNegativeColumns, const std::function<bool()>& AIsUpdating,
                         const std::function<void()>& AFocused);
  // What each column needs: its designed width and, for a visible column, the
  // least width of the texts it shows now, at least AAtLeast of its item index
  // when given (a hidden column needs nothing).
  static QList<TtmrGridColumnFit> ColumnFits(TtmControlledTableView* AGrid,
                                             const std::function<int(int AItemIndex)>& AAtLeast = {});
  // The visible columns fitted to the grid's inner width: each keeps what its
  // texts need (and AAtLeast gives it); the designed widths share the rest.
  static void FitColumns(TtmControlledTableView* AGrid, int AWidth,
                         const std::function<int(int AItemIndex)>& AAtLeast = {});
  // The visible columns take the widths (one per item index).
  static void SetColumnWidths(TtmControlledTableView* AGrid, const QList<int>& AWidths);
  // Shows the fuel records of the fuels in the set, hides the others, and lays
  // the merged cells anew.
  static void ApplyFuelFilter(TtmControlledTableView* AGrid, TtmeBunkerSimulatorBunkerViewTypes AFilter);
  static TtmeBunkerSimulatorBunkerViewType FuelOf(int ARecordIndex) {
    return TtmeBunkerSimulatorBunkerViewType(ARecordIndex % 4);
  }
  // A copy of the value written into the cell: an empty value gives a null cell.
  static void WriteCell(TtmrViewSet& ACell, const QVariant& AValue);
  // The display, edit and decimal formats of the view on number columns.
  static void SetFormats(TtmGridTableModel* AModel, const QList<int>& AColumns, const QString& ACurrencyFormat,
                         const QString& AEditFormat);
};
