// Where typing goes in the bunker simulator, a window of several grids (the
// vessel's speed and consumptions, the supplies, the prices): with the
// keyboard put into the supply grid, then into the price grid, then into the
// vessel's speed grid by a click, the window shows the clicked cell in the
// selection colour and no other cell of any of its grids.

#include "sheetview/vessel/tmVesselParticularView.h"
#include "tools/bunker/tmBunkerPriceView.h"
#include "tools/bunker/tmBunkerSupplyView.h"
#include "ui/grid/tmControlledTableView.h"

#include "tmBunkerSimulatorFormFixture.h"
#include "tmSelectionCells.h"

#include <QApplication>
#include <QTest>

namespace tmtoolstest {
namespace {

class BunkerSimulatorSelectionTest : public BunkerSimulatorFormTest {};

TEST_F(BunkerSimulatorSelectionTest, OnlyTheGridWithTheKeyboardShowsTheSelectionColour) {
  Open();
  ASSERT_TRUE(form);
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  Turn();
  QList<QAbstractItemView*> grids;
  for (TtmControlledTableView* grid : form->findChildren<TtmControlledTableView*>()) {
    if (grid->isVisible()) grids << grid;
  }
  // Every grid of the window with figures typed into it keeps a current cell.
  TtmControlledTableView* supply = form->SupplyView->Frame()->Grid();
  TtmControlledTableView* price = form->PriceView->Frame()->Grid();
  auto* speed = form->VesselParticularView->VesselSpeedView()->findChild<TtmControlledTableView*>();
  ASSERT_NE(speed, nullptr);
  for (TtmControlledTableView* grid : {supply, price, speed}) {
    ASSERT_TRUE(grids.contains(grid));
    const QList<QModelIndex> cells = tmtest::PlainEditableCells(grid);
    ASSERT_FALSE(cells.isEmpty()) << grid->parentWidget()->metaObject()->className();
    const QModelIndex cell = cells.first();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    Turn();
    ASSERT_TRUE(grid->hasFocus()) << grid->parentWidget()->metaObject()->className();
    ASSERT_EQ(grid->currentIndex(), cell);
    const tmtest::TSelectionCell expected{grid, cell};
    const QList<tmtest::TSelectionCell> shown =
        tmtest::CellsInSelectionColour(form->grab().toImage(), form->mapToGlobal(QPoint(0, 0)), grids);
    EXPECT_TRUE(shown == QList<tmtest::TSelectionCell>{expected})
        << "keyboard in " << expected.Name().toStdString()
        << "; in the selection colour: " << tmtest::SelectionCellNames(shown).toStdString();
  }
}

}  // namespace
}  // namespace tmtoolstest
