// Where typing goes, as the sheet shows it: with the keyboard put into each
// section grid in turn by a click on one of its cells, the window shows that
// cell in the selection colour and no other cell of any grid. Every grid keeps
// a current cell of its own: the vessel grids and the bunker prices show it in
// the neutral grey of an unfocused grid, while the cargo list, the port
// rotation, the result and the operation expense hide it.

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
  // The sections whose grids hide their selection while they have not the keyboard.
  const QList<QWidget*> hiding = {form->Sections().Cargo->View(), form->Sections().PortRotation->View(),
                                  form->Sections().Result->View(), form->Sections().OperationExpense->View()};
  const auto hides = [&hiding](const QWidget* AGrid) {
    for (const QWidget* section : hiding) {
      if (section->isAncestorOf(AGrid)) return true;
    }
    return false;
  };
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
    const QImage picture = form->grab().toImage();
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    const QList<tmtest::TSelectionCell> shown = tmtest::CellsInSelectionColour(picture, origin, grids);
    EXPECT_TRUE(shown == QList<tmtest::TSelectionCell>{expected})
        << "keyboard in " << expected.Name().toStdString()
        << "; in the selection colour: " << tmtest::SelectionCellNames(shown).toStdString();
    // The grey ones: the current cells of the other grids that do not hide them.
    QList<tmtest::TSelectionCell> grey;
    for (QAbstractItemView* other : grids) {
      if (other == grid || !other->currentIndex().isValid() || hides(other)) continue;
      grey << tmtest::TSelectionCell{other, other->currentIndex()};
    }
    const QList<tmtest::TSelectionCell> greyShown =
        tmtest::CellsMostlyOf(picture, origin, grids, &tmtest::IsUnfocusedGrey);
    // Of the five grids that show it grey (four vessel grids, the bunker
    // prices), all but the one with the keyboard.
    EXPECT_GE(grey.size(), 4) << "keyboard in " << expected.Name().toStdString();
    EXPECT_TRUE(greyShown == grey) << "keyboard in " << expected.Name().toStdString() << "; grey: "
                                   << tmtest::SelectionCellNames(greyShown).toStdString() << "; expected grey: "
                                   << tmtest::SelectionCellNames(grey).toStdString();
  }
  // The grids the keyboard enters: the vessel's info, speed, FO and DO grids,
  // the cargo list, the port rotation, the operation expense's typed figures,
  // the bunker prices and the daily hire.
  EXPECT_EQ(visited, 9);
}

}  // namespace
}  // namespace tmworkbooktest
