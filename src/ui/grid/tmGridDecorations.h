#pragma once

#include <QColor>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QLabel>
#include <QRect>
#include <QTableView>

#include <array>

class IGridSurface;


class QWidget;

// The four strips of a cell frame, in the coordinates of the grid's parent.
struct TtmrBoxStrips {
  QRect Top;
  QRect Left;
  QRect Bottom;
  QRect Right;
  // The cell's edges after the move into the parent (exclusive right/bottom).
  int T = 0;
  int L = 0;
  int B = 0;
  int R = 0;
};

// Where the strips of a cell frame go: the cell (grid coordinates) moved by
// the grid's position and widened by the box width; top and bottom strips as
// high as the horizontal picture, left and right ones as wide as the
// vertical picture, each pushed out by the round pixels.
TtmrBoxStrips TtmBoxStrips(const QRect& ACell, const QPoint& AGridPos, int ARoundPixel, int ABoxWidePixel,
                           int AHorizontalHeight, int AVerticalWidth);

// Draws a frame of four picture strips around a cell, on the grid's parent.
// An invalid cell shows the strips where they were.
class TtmGridBoxer {
 public:
  // AGridControl is the grid's widget (its parent holds the strips); AGrid its surface.
  TtmGridBoxer(QWidget* AGridControl, IGridSurface* AGrid);
  ~TtmGridBoxer();

  int RoundPixel = 1;
  int BoxWidePixel = 1;
  void SetHorizontalPicture(const QPixmap& APicture);
  void SetVerticalPicture(const QPixmap& APicture);
  int RecordIndex() const { return FRecordIndex; }
  int ItemIndex() const { return FItemIndex; }
  bool Visible() const { return FVisible; }
  void ShowBox(int ARecordIndex, int AItemIndex);
  void HideBox();
  // The strips: top, left, bottom, right.
  const std::array<QPointer<QLabel>, 4>& Strips() const { return FStrips; }

 private:
  QPointer<QWidget> FGridControl;
  IGridSurface* FGrid;
  QPixmap FHorizontal;
  QPixmap FVertical;
  std::array<QPointer<QLabel>, 4> FStrips;
  int FRecordIndex = -1;
  int FItemIndex = -1;
  bool FVisible = false;
};

// Switches the option of a grid (one with the grids' delegate) that hides its
// selected cell while the grid has not the keyboard. Shown, that cell keeps the
// look of an unfocused selection (the palette's inactive highlight): only the
// grid with the keyboard shows the selection colour.
class TtmGridSelectStyleController {
 public:
  explicit TtmGridSelectStyleController(QTableView* AGridView) : FGridView(AGridView) {}
  void HideInactiveSelection();
  void ShowInactiveSelection();
  // Whether the unfocused grid shows its selected cell (False for a grid
  // without the grids' delegate).
  bool IsInactiveSelectionShown() const;

 private:
  void SetHidden(bool AHidden);

  QPointer<QTableView> FGridView;
};

// Drop-down columns whose button is drawn only in empty cells: a filled cell
// looks like plain text; editing always uses the column's own combo editor.
class TtmGridComboBoxStyler {
 public:
  TtmGridComboBoxStyler() { Columns.fill(-1); }
  // Item indexes of Column0 ... Column4; -1 where none is set.
  std::array<int, 5> Columns;
  bool IsStyled(int AItemIndex) const;
  // Whether the cell is drawn with the drop-down button.
  bool ShowsDropDownButton(const QModelIndex& AIndex) const;
};
