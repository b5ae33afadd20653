#pragma once

// The building block of every sheet section frame: a grid of cells of the
// section's view set with its row labels on a grey panel to the left. The
// frame says which cell each (record, item) shows, which cells are blocked
// (fixed by the frame) and what an edit builds; the cell effects come from
// the view set. The block owns the grid's table model, controlled table view,
// controller, styler, tool-tip controller and delete-cell guard.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tips/tmToolTips.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class TtmcxLabel;
class TtmToolTips;

// One row label: caption (leading blank kept), tip keyword, boldness.
struct TtmrSectionRowLabel {
  QString Caption;
  QString Keyword;
  bool IsBold = false;
};

// The cells of one view set laid out on a grid.
class TtmSectionRows : public ITmGridRows {
 public:
  int Records = 0;
  std::function<const TtmrViewSet*(int ARecordIndex, int AItemIndex)> CellOf;
  // Raises the change of an edited cell (the value Null for a deleted one).
  std::function<bool(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue)> OnCellChange;

  int RowCount() const override { return Records; }
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override {
    return CellOf ? CellOf(ARecordIndex, AItemIndex) : nullptr;
  }
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    return OnCellChange && OnCellChange(AGrid, ARecordIndex, AItemIndex, AValue);
  }
};

// The table model of a section grid: the column's display format is the
// frame's current currency format, and a frame may decorate a row's text.
class TtmSectionTableModel : public TtmGridTableModel {
 public:
  TtmSectionTableModel(QList<TtmGridColumn> AColumns, ITmGridRows* ARows, QObject* parent)
      : TtmGridTableModel(std::move(AColumns), ARows, parent), FCells(ARows) {}
  QString CurrencyFormat = QStringLiteral(",0.00");
  // The shown text of a non-empty cell, given its formatted number.
  std::function<QString(int ARecordIndex, int AItemIndex, const QString& AText)> OnDecorateText;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ITmGridRows* FCells;
};

// A right-aligned column of a section grid: numbers capped at nine digits
// before the point, or the labels beside them.
TtmGridColumn SectionColumn(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth);

// The selection colour of the sheet's and the tools' grids, and the neutral
// grey of the selected cell of a grid that has not the keyboard.
inline const QColor kSectionSelectionColour{194, 218, 194};
inline const QColor kUnfocusedSelectionColour{217, 217, 217};

// The sheet's grids show their selected cell with the text's own colour: in
// pale green in the grid that has the keyboard, in the neutral grey in the
// others (or not at all where a grid hides its unfocused selection, see
// TtmGridDelegate::HidesUnfocusedSelection).
void TtmUseSectionSelectionColours(QWidget* AGrid);

class TtmSectionGrid : public QWidget {
  Q_OBJECT
 public:
  // ALabelWidth 0: no label panel; else its least width.
  TtmSectionGrid(const QList<TtmrSectionRowLabel>& ALabels, const QList<TtmGridColumn>& AColumns,
                 int ARecordCount, int ALabelWidth, QWidget* parent = nullptr);
  ~TtmSectionGrid() override;

  TtmSectionRows Rows;
  TtmGridController Controller;
  TtmGridStyler Styler;
  TtmGridToolTipController ToolTipController;
  TtmSectionTableModel* Model() const { return FModel; }
  TtmControlledTableView* Grid() const { return FGrid; }
  const QList<TtmcxLabel*>& Labels() const { return FLabels; }
  QWidget* LabelPanel() const { return FLabelPanel; }

  // The frame's fixed controls of a cell (given to the model, controller and
  // styler); the effects are read from the cell itself.
  void SetControls(const TtmGridViewGetControls& AGetControls);
  // Delete on a focused cell sends it Null through the change pipeline.
  void AddDeleteCellGuard();
  // The grid shows no selection while it has not the keyboard.
  void HideUnfocusedSelection();
  void SetToolTips(TtmToolTips* AToolTips);
  // Refills the grid from the view set and restores the focus; an open
  // editor keeps what the user typed (it is not committed here).
  void Reload();
  // New formats, redrawn without a refill.
  void SetCurrencyFormat(const QString& AFormat);
  // Ends an open edit, commits it and re-focuses the remembered cell.
  void EndEditing();
  int GridHeight() const;
  // The label panel (widened to its longest caption) and the columns.
  int PreferredWidth() const;
  // The least width that shows every text the grid holds now whole: the label
  // panel and, per column, the widest text with its cell's reserve.
  int NeededWidth() const;
  // The pixels a frame's own control (a button laid over the cell's left end)
  // takes from a cell; none when unset.
  std::function<int(int ARecordIndex, int AItemIndex)> OnCellReserve;
  // Fits the columns to the grid's width: each at least as wide as its widest
  // text, the last one taking what is left (the columns with room to spare
  // give way first when the grid is narrow).
  void FitColumns();
  int LabelWidth() const { return FLabelWidth; }

 signals:
  // A cell was clicked (pressed).
  void CellClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The width column AItemIndex needs for its texts now.
  int ContentWidth(int AItemIndex) const;

  TtmSectionTableModel* FModel = nullptr;
  TtmControlledTableView* FGrid = nullptr;
  QWidget* FLabelPanel = nullptr;
  QList<TtmcxLabel*> FLabels;
  std::unique_ptr<TtmGridDeleteCellController> FDeleteGuard;
  int FLabelWidth;
};

// Places two grids side by side below ATop in AWidth pixels: each at least as
// wide as its texts need, the width shared as their designed widths are, the
// one with room to spare giving way to the other.
void TtmPlaceSideBySide(TtmSectionGrid* ALeft, TtmSectionGrid* ARight, int ATop, int AWidth);

// Stores an edited value into a cell and marks it changed: Null (or an empty
// text) empties it, anything else is taken as a number.
void TtmStoreEditedValue(TtmrViewSet& ACell, const QVariant& AValue);

// The screen point at the right end of a label's top edge, moved left by AInset.
QPoint TtmLabelTopRight(const QWidget* ALabel, int AInset);

// The small calculator picture of the section buttons.
QIcon TtmCalculatorGlyph();

// The pictures of the row buttons the cargo and port rotation bars share, in
// their order: 0 Clear (a cross), 1 Append (a plus), 2 Insert (a plus under a
// line: a row put in above), 3 Remove (a minus), 4 Move Up, 5 Move Down (a
// triangle pointing the way). One picture means one thing in both bars.
QIcon TtmRowButtonGlyph(int AKind);

// A title panel: a bold maroon caption, 25 pixels high.
QWidget* TtmCreateTitlePanel(const QString& ACaption, const QString& AKeyword, TtmcxLabel*& ATitle,
                             QWidget* AParent);
