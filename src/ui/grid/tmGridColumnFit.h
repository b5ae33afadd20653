#pragma once

// Fitting a grid's columns to the width its parent gives it: every column
// keeps at least the width its widest expected text needs; a grid wider than
// its columns gives the rest to its stretching columns, a narrower one takes
// the difference from the columns that have room to spare, in proportion to
// that room.

#include <QList>

struct TtmrGridColumnFit {
  int Width = 0;           // the designed width (0 for a hidden column)
  int Least = 0;           // the least width its texts need
  bool IsStretch = false;  // takes a share of any width to spare
};

// The widths of the columns for a grid AWidth pixels wide. Their sum is
// AWidth unless the least widths add up to more (then each column has its
// least width) or no column stretches (then each has its designed width, at
// least its least).
QList<int> TtmFitColumnWidths(const QList<TtmrGridColumnFit>& AColumns, int AWidth);
