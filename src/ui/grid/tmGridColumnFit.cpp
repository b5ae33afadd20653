/*
 * Computes column widths in pixels: one function spreads a given total width over columns with
 * wished and least widths, the other two measure how much room a column's cell texts or a label's
 * text take. They only return numbers; applying them to a view is left to the caller.
 */
#include "ui/grid/tmGridColumnFit.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <numeric>

QList<int> TtmFitColumnWidths(const QList<TtmrGridColumnFit>& AColumns, int AWidth) {
  QList<int> widths;
  widths.reserve(AColumns.size());
  for (const TtmrGridColumnFit& column : AColumns) widths << std::max(column.Width, column.Least);
  const int sum = std::accumulate(widths.begin(), widths.end(), 0);
  if (sum <= AWidth) {
    // Room to spare: the stretching columns share it by their widths.
    int stretchSum = 0;
    for (int c = 0; c < AColumns.size(); ++c) stretchSum += AColumns[c].IsStretch ? widths[c] : 0;
    // Without a stretching column the spare room stays unused; this also keeps the division below
    // from a zero sum.
    if (stretchSum == 0) return widths;
    const int extra = AWidth - sum;
    int given = 0;
    int first = -1;
    for (int c = 0; c < AColumns.size(); ++c) {
      if (!AColumns[c].IsStretch) continue;
      if (first < 0) first = c;
      // Shares round down, and the first stretching column takes the rest: 100 spare pixels over
      // three columns of 50 give 33 each, then 1 more to the first, so 84, 83, 83. The product is
      // taken in 64 bits so it cannot overflow an int.
      const int share = int(qint64(extra) * widths[c] / stretchSum);
      widths[c] += share;
      given += share;
    }
    widths[first] += extra - given;
    return widths;
  }
  // Too narrow: the columns give up their room above their least widths.
  QList<int> slack;
  int slackSum = 0;
  for (int c = 0; c < AColumns.size(); ++c) {
    slack << widths[c] - AColumns[c].Least;
    slackSum += slack.last();
  }
  // No column goes below its least width, so when the slack is too small the result stays wider
  // than AWidth.
  const int take = std::min(sum - AWidth, slackSum);
  if (take <= 0) return widths;
  int taken = 0;
  for (int c = 0; c < AColumns.size(); ++c) {
    // Widths 100, 60, 50 with least 40 each, fitted to 160: 50 must go from slacks 60, 20, 10, so
    // the losses are 33, 11, 5. The one pixel left comes off the first column, giving 66, 49, 45.
    const int loss = int(qint64(take) * slack[c] / slackSum);
    widths[c] -= loss;
    slack[c] -= loss;
    taken += loss;
  }
  // The pixels the rounding left: one each from the columns with the most room.
  while (taken < take) {
    // Since take is at most the total slack, the largest slack here is at least 1.
    const auto most = std::max_element(slack.begin(), slack.end());
    const int c = int(most - slack.begin());
    --widths[c];
    --slack[c];
    ++taken;
  }
  return widths;
}

// Goes through every row of the model, so the cost grows with the row count. Rows without text add
// neither margin nor reserve, and a column with no text at all gives 0.
int TtmColumnContentWidth(const QTableView* AGrid, int AColumn, int AMargin,
                          const std::function<int(int ARow)>& ARowReserve) {
  const QAbstractItemModel* model = AGrid ? AGrid->model() : nullptr;
  if (!model || AColumn < 0 || AColumn >= model->columnCount()) return 0;
  int widest = 0;
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r, AColumn);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    // A cell's font sets only what differs from the grid's (bold), as the view paints it.
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>().resolve(AGrid->font()) : AGrid->font());
    const int reserve = ARowReserve ? ARowReserve(r) : 0;
    widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(text))) + AMargin + reserve);
  }
  return widest;
}

int TtmLabelTextWidth(const QLabel* ALabel) {
  if (!ALabel || ALabel->text().isEmpty()) return 0;
  const QFontMetricsF metrics(ALabel->font());
  const QMargins margins = ALabel->contentsMargins();
  return int(std::ceil(metrics.horizontalAdvance(ALabel->text()))) + 2 * ALabel->margin() + margins.left() +
         margins.right();
}
