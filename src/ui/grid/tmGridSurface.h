#pragma once

#include <QPoint>
#include <QRect>
#include <QVariant>

class QScrollBar;
class QWidget;

// What a hit test at a point of a grid found.
enum class TtmeGridPositionType { tmeGptNone, tmeGptCell, tmeGptColumnHeader, tmeGptBandHeader };

struct TtmrGridPosition {
  TtmeGridPositionType PositionType = TtmeGridPositionType::tmeGptNone;
  int RecordIndex = -1;  // a cell
  int ItemIndex = -1;    // a cell
  int Column = -1;       // a column header
  int Band = -1;         // a band header
};

// A grid as the view helpers and the grid components see it: records (rows)
// and items (columns, hidden ones included, so item indexes stay those of the
// column table), the focused cell, the editor, column switches, heights and a
// hit test. A grid may hide records (a filter over its one model): a hidden
// record keeps its index, takes no focus and has no visible index. The
// controlled table view implements it; tests use a fake.
class IGridSurface {
 public:
  virtual ~IGridSurface() = default;

  virtual int RecordCount() const = 0;
  virtual int ItemCount() const = 0;
  // Appends or removes records at the end until there are ACount.
  virtual void SetRecordCount(int ACount) = 0;
  // Whether a filter hides the record now.
  virtual bool IsRecordHidden(int /*ARecordIndex*/) const { return false; }

  // -1 when no record or item is focused.
  virtual int FocusedRecordIndex() const = 0;
  virtual int FocusedItemIndex() const = 0;
  virtual void SetFocusedItem(int AItemIndex) = 0;
  virtual void SetFocusedRecord(int ARecordIndex) = 0;
  // Gives the keyboard focus to the grid control.
  virtual void SetKeyboardFocus() = 0;
  // Whether another grid (or a cell editor of it) holds the keyboard focus.
  virtual bool IsKeyboardFocusInAnotherGrid() const { return false; }
  // The user's key or click has brought the focus onto this cell (a list
  // column that opens when entered opens here).
  virtual void CellEntered(int /*ARecordIndex*/, int /*AItemIndex*/) {}

  // Whether a cell editor is open, and that editor (nullptr when none).
  virtual bool IsEditing() const = 0;
  virtual QWidget* Editor() const = 0;
  // Commits the value being edited to the grid's data.
  virtual void PostEditValue() = 0;
  virtual QVariant CellValue(int ARecordIndex, int AItemIndex) const = 0;
  // Puts the value into the open editor, so the cell shows it again.
  virtual void SetEditValue(const QVariant& AValue) = 0;

  virtual bool IsColumnEditable(int AItemIndex) const = 0;
  virtual void SetColumnEditable(int AItemIndex, bool AFlag) = 0;
  // False for a hidden column and for one locked after a refused click.
  virtual bool IsColumnFocusable(int AItemIndex) const = 0;
  virtual void SetColumnFocusable(int AItemIndex, bool AFlag) = 0;

  virtual bool IsHeaderVisible() const = 0;
  virtual int HeaderHeight() const = 0;
  virtual int RowHeight() const = 0;
  virtual bool IsFooterVisible() const = 0;
  virtual int FooterHeight() const = 0;

  // The cell's rectangle in the grid control's coordinates.
  virtual QRect CellRect(int ARecordIndex, int AItemIndex) const = 0;
  // Cell, column header, band header or nothing at a point of the grid.
  virtual TtmrGridPosition HitTest(const QPoint& APoint) const = 0;
  // The tip keywords (or texts) of a column and of a band header; "" when none.
  virtual QString ColumnAlternateCaption(int /*AColumn*/) const { return QString(); }
  virtual QString BandAlternateCaption(int /*ABand*/) const { return QString(); }
  virtual QScrollBar* VerticalScrollBar() const = 0;
  // The height of the grid control's part above its data rows (band strip and
  // column header).
  virtual int DataAreaTop() const { return IsHeaderVisible() ? HeaderHeight() : 0; }
};
