#pragma once

#include "ui/viewitems/core/tmViewType.h"

#include <QColor>

#include <array>
#include <functional>
#include <optional>

class IGridSurface;

// One look of a cell: text colour, container colour (an invalid colour means
// "not set") and boldness.
struct TtmGridCellStyle {
  QColor TextColor;
  QColor ContainerColor;
  bool IsBold = false;

  void Reset() { *this = TtmGridCellStyle(); }
  // Copies the colours of ASource that are set, and always its boldness.
  void Update(const TtmGridCellStyle& ASource);
  void Assign(const TtmGridCellStyle& ASource) { *this = ASource; }
};

// The looks of a grid or a column: the default one and one per cell flag.
struct TtmGridCellStyleSet {
  TtmGridCellStyle DefaultCellStyle;
  TtmGridCellStyle ControlBlockEditCellStyle;
  TtmGridCellStyle ControlBlockFocusCellStyle;
  TtmGridCellStyle EffectHighlightCellStyle;
  TtmGridCellStyle EffectFocusCellStyle;
  TtmGridCellStyle EffectSpecialCellStyle;
  TtmGridCellStyle EffectInvalidCellStyle;
};

// The style object a cell is painted with: the grid's ordinary or alternative
// style, cleared and given the resolved colours and font.
struct TtmGridContentStyle {
  QColor TextColor;
  QColor Color;
  bool Bold = false;
  bool TextColorAssigned = false;
  bool ColorAssigned = false;
  bool FontAssigned = false;
  bool IsAlternative = false;  // which of the two styles was used
};

using TtmGridGetCellStyleEvent =
    std::function<void(int ARecordIndex, int AItemIndex, TtmGridContentStyle& AStyle)>;

// Turns a cell's controls and effects into its look: the set of its column
// (Column0 ... Column9) or the grid-wide set; default, block-edit,
// block-focus, then highlight, focus, special, invalid applied in that order
// (colours accumulate, the last style decides boldness); a bold result uses
// the alternative style when one is assigned; OnGetCellStyleEvent last.
class TtmGridStyler {
 public:
  TtmGridStyler();

  IGridSurface* GridView = nullptr;
  // Item indexes of Column0 ... Column9; -1 where none is set.
  std::array<int, 10> Columns;
  std::array<TtmGridCellStyleSet, 10> ColumnCellStyleSets;
  TtmGridCellStyleSet GridViewCellStyleSet;
  bool HasStyleForAlternative = false;
  TtmGridViewGetControls OnGetControls;
  TtmGridViewGetEffects OnGetEffects;
  TtmGridGetCellStyleEvent OnGetCellStyleEvent;

  const TtmGridCellStyleSet& StyleSetOf(int AItemIndex) const;
  // The column's own style set: the slot already naming AItemIndex, else the
  // next free one (Column0 ... Column9), started as a copy of the grid-wide
  // set so that only what the frame changes differs. nullptr when all ten
  // slots name other columns or AItemIndex is negative.
  TtmGridCellStyleSet* ColumnStyleSet(int AItemIndex);
  TtmGridContentStyle CellStyle(int ARecordIndex, int AItemIndex) const;
};
