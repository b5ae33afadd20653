#pragma once

// Fitting a grid's columns to the width its parent gives it: every column
// keeps at least the width its widest expected text needs; a grid wider than
// its columns gives the rest to its stretching columns, a narrower one takes
// the difference from the columns that have room to spare, in proportion to
// that room.

#include <QList>

#include <functional>

class QLabel;
class QTableView;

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

// The width the widest text a column shows now needs: its exact advance in the
// cell's font, rounded up, plus AMargin (the blank the item view keeps around a
// cell's text) and what ARowReserve says a control laid over that row's cell
// takes; 0 for a column without text.
int TtmColumnContentWidth(const QTableView* AGrid, int AColumn, int AMargin,
                          const std::function<int(int ARow)>& ARowReserve = {});
// The width a label needs to show its text whole: the advance in its font,
// rounded up, plus its margins and frame.
int TtmLabelTextWidth(const QLabel* ALabel);
