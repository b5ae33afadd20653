#pragma once

// Which cells of a window's grids a picture shows in the grids' selection
// colour, the pale green red 194, green 218, blue 194. The style draws that
// colour with a slight shading and a darker edge, so a pixel counts as the
// selection colour when it is of that pale green's hue (red and blue alike,
// green some 15 to 35 above them); a cell is in the selection colour when most
// of its pixels are (its text covers the rest). The neutral grey of an
// unfocused selection, the pale yellow and grey containers and white are none
// of it. An unfocused grid's selected cell is in the neutral grey instead.
// Header only: the widget tests and the journeys share it.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include <QAbstractItemView>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

namespace tmtest {

inline bool IsSelectionGreen(QRgb APixel) {
  const int r = qRed(APixel);
  const int g = qGreen(APixel);
  const int b = qBlue(APixel);
  return r >= 150 && r <= 220 && std::abs(r - b) <= 4 && g - r >= 14 && g - r <= 36;
}

// The neutral grey (217, 217, 217) in which a grid without the keyboard shows
// its selected cell, give or take a step of shading.
inline bool IsUnfocusedGrey(QRgb APixel) {
  return std::abs(qRed(APixel) - 217) <= 2 && std::abs(qGreen(APixel) - 217) <= 2 && std::abs(qBlue(APixel) - 217) <= 2;
}

// A cell of a grid as a picture shows it.
struct TSelectionCell {
  const QAbstractItemView* Grid = nullptr;
  QModelIndex Index;
  // "<name> row <r> column <c>", for messages: the name of the grid or of its
  // nearest named holder, else the class of the grid's holder.
  QString Name() const {
    QString name;
    for (const QWidget* w = Grid; w && name.isEmpty(); w = w->parentWidget()) name = w->objectName();
    if (name.isEmpty() && Grid->parentWidget()) {
      name = QString::fromLatin1(Grid->parentWidget()->metaObject()->className());
    }
    return QStringLiteral("%1 row %2 column %3").arg(name).arg(Index.row()).arg(Index.column());
  }
  bool operator==(const TSelectionCell& AOther) const { return Grid == AOther.Grid && Index == AOther.Index; }
};

// The cells of AGrids, shown whole in APicture, whose pixels are mostly of the
// colour AIsColour tells. APictureOrigin is the picture's top left corner in
// screen coordinates (a window's grab: the window's own corner mapped to the
// screen).
inline QList<TSelectionCell> CellsMostlyOf(const QImage& APicture, const QPoint& APictureOrigin,
                                           const QList<QAbstractItemView*>& AGrids, bool (*AIsColour)(QRgb)) {
  QList<TSelectionCell> cells;
  const QImage picture = APicture.convertToFormat(QImage::Format_RGB32);
  for (const QAbstractItemView* grid : AGrids) {
    if (!grid || !grid->isVisible() || !grid->model()) continue;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        const QRect cell = grid->visualRect(index);
        if (cell.width() < 4 || cell.height() < 4) continue;  // a hidden row or column
        const QRect area(grid->viewport()->mapToGlobal(cell.topLeft()) - APictureOrigin, cell.size());
        if (!picture.rect().contains(area)) continue;
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
          const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
          for (int x = area.left(); x <= area.right(); ++x) found += AIsColour(line[x]) ? 1 : 0;
        }
        if (found * 2 > area.width() * area.height()) cells << TSelectionCell{grid, index};
      }
    }
  }
  return cells;
}

// The cells in the selection colour.
inline QList<TSelectionCell> CellsInSelectionColour(const QImage& APicture, const QPoint& APictureOrigin,
                                                    const QList<QAbstractItemView*>& AGrids) {
  return CellsMostlyOf(APicture, APictureOrigin, AGrids, &IsSelectionGreen);
}

// The cells of a grid a click puts the keyboard on without opening an editor:
// the shown cells the user can edit, other than those of a drop-down list
// (which opens when entered), in reading order.
inline QList<QModelIndex> PlainEditableCells(const TtmControlledTableView* AGrid) {
  QList<QModelIndex> cells;
  const auto* model = dynamic_cast<const TtmGridTableModel*>(AGrid->model());
  if (!model || !AGrid->isVisible()) return cells;
  for (int r = 0; r < model->rowCount(); ++r) {
    if (AGrid->isRowHidden(r)) continue;
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex index = model->index(r, c);
      if (AGrid->isColumnHidden(c) || model->Columns()[c].Editor == TtmeGridEditorKind::tmeGekCombo) continue;
      if (model->flags(index).testFlag(Qt::ItemIsEditable)) cells << index;
    }
  }
  return cells;
}

// The names of the cells, for messages.
inline QString SelectionCellNames(const QList<TSelectionCell>& ACells) {
  QStringList names;
  for (const TSelectionCell& cell : ACells) names << cell.Name();
  return names.isEmpty() ? QStringLiteral("<none>") : names.join(QStringLiteral(", "));
}

}  // namespace tmtest
