// Where typing goes, as the sheet shows it: with the keyboard put into each
// section grid in turn by a click on one of its cells, the window shows that
// cell in the selection colour and no other cell of any grid (every grid
// keeps a current cell of its own: the others show it grey or not at all).

#include "tmWorkbookFormFixture.h"

#include "ui/grid/tmControlledTableView.h"

#include "tmSelectionCells.h"

#include <QTest>

namespace tmworkbooktest {
namespace {

class WorkbookFormSelectionTest : public WorkbookFormTest {};

TEST_F(WorkbookFormSelectionTest, OnlyTheFocusedCellOfTheGridWithTheKeyboardIsInTheSelectionColour) {
  ShowActiveWindowWithPorts();
  // Large enough to show every section whole.
  form->resize(1400, 1100);
  Turn();
  QList<QAbstractItemView*> grids;
  for (TtmControlledTableView* grid : form->findChildren<TtmControlledTableView*>()) {
    if (grid->isVisible()) grids << grid;
  }
  int visited = 0;
  for (QAbstractItemView* view : grids) {
    auto* grid = static_cast<TtmControlledTableView*>(view);
    // The first cell a click gives the keyboard to (a grid of figures the
    // sheet calculates takes none).
    QModelIndex clicked;
    for (const QModelIndex& cell : tmtest::PlainEditableCells(grid)) {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
      Turn();
      if (grid->hasFocus() && grid->currentIndex() == cell) {
        clicked = cell;
        break;
      }
    }
    if (!clicked.isValid()) continue;
    ++visited;
    const tmtest::TSelectionCell expected{grid, clicked};
    const QList<tmtest::TSelectionCell> shown =
        tmtest::CellsInSelectionColour(form->grab().toImage(), form->mapToGlobal(QPoint(0, 0)), grids);
    EXPECT_TRUE(shown == QList<tmtest::TSelectionCell>{expected})
        << "keyboard in " << expected.Name().toStdString()
        << "; in the selection colour: " << tmtest::SelectionCellNames(shown).toStdString();
  }
  // The grids the keyboard enters: the vessel's info, speed, FO and DO grids,
  // the cargo list, the port rotation, the operation expense's typed figures,
  // the bunker prices and the daily hire.
  EXPECT_EQ(visited, 9);
}

}  // namespace
}  // namespace tmworkbooktest
