#pragma once

// A fixed table of the result windows: a caption in maroon above a grid of
// two columns, the row titles on grey (#EEEEEE, 130 pixels) and their values
// right-aligned on light yellow (#FEFECB, 130 pixels). No header, no scroll
// bars, nothing to edit or focus. The titles are the table's own rows; the
// frame writes each value as text in one of the three formats below.

#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class TtmControlledTableView;
class TtmGridTableModel;

// How a value is written.
enum class TtmeResultFormat {
  Currency,  // the view's currency format
  Percent,   // the currency format followed by " %"
  Count      // whole count with thousand separators and " EA"
};

// The text of a value in a format; empty for an empty cell.
QString tmResultValueText(const TtmViewData& AValue, TtmeResultFormat AFormat, const QString& ACurrencyFormat);

class TtmResultTable : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 130;
  static constexpr int kRowHeight = 18;
  static constexpr int kCaptionHeight = 16;
  // The caption above the grid, and the grid's rows.
  TtmResultTable(QWidget* AParent, const QString& ACaption, const QStringList& ATitles);

  // The row's value as text; a bold row shows both its cells in bold.
  void SetValue(int ARow, const QString& AText);
  void SetBold(int ARow, bool AIsBold);
  // Repaints the grid after the values were written.
  void Reload();

  int RowCount() const { return int(FRows.Rows.size()); }
  QString Title(int ARow) const;
  QString Value(int ARow) const;
  bool IsBold(int ARow) const;
  QLabel* CaptionLabel() const { return FCaption; }
  TtmControlledTableView* Grid() const { return FGrid; }
  // The caption and the whole grid.
  int FullHeight() const;

 private:
  struct TRow {
    TtmrViewSet Title;
    TtmrViewSet Value;
    bool IsBold = false;
  };

  TtmGridRows<TRow> FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel;
  QLabel* FCaption;
  TtmControlledTableView* FGrid;
};
