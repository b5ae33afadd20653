// The bunker expense detail popup: the four grids as the view set fills them,
// in the workbook's format, and a close that changes nothing.

#include "tmToolsFixture.h"

#include "tools/expense/BunkerExpenseDetail.h"
#include "tools/expense/tmBunkerExpenseDetailView.h"
#include "ui/grid/tmControlledTableView.h"

#include <QRegularExpression>

namespace tmtoolstest {
namespace {

using BunkerExpenseDetailTest = ToolsTest;

QString Shown(TtmBunkerExpenseDetailView* AView, int AGrid, int ARow, int AColumn) {
  const QAbstractItemModel* model = AView->Frame()->FuelGrid(AGrid)->Grid()->model();
  return model->index(ARow, AColumn).data().toString();
}

TEST_F(BunkerExpenseDetailTest, TheNumberColumnsFollowTheWorkbooksDecimalPlaces) {
  TtmBunkerExpenseDetailView view;
  view.ViewSet.IFOConsumption.Ballast.SetFloat(1234.56);
  view.ViewSet.IFOExpense.Total.SetFloat(555555.5);
  view.ViewSet.LSDOConsumption.Total.SetFloat(0.4);
  const struct {
    const char* Format;
    const char* Ballast;
    const char* Expense;
    const char* Lsdo;
  } cases[] = {
      {",0.00", "1,234.56", "555,555.50", "0.40"},
      {",0", "1,235", "555,556", "0"},
      {",0.000", "1,234.560", "555,555.500", "0.400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    view.CurrencyFormat = QString::fromLatin1(c.Format);
    view.Refresh();
    EXPECT_EQ(Shown(&view, 0, 0, 2), c.Ballast);
    EXPECT_EQ(Shown(&view, 0, 4, 3), c.Expense);
    EXPECT_EQ(Shown(&view, 3, 3, 2), c.Lsdo);
    // An empty cell shows nothing.
    EXPECT_EQ(Shown(&view, 0, 1, 2), "");
  }
}

TEST_F(BunkerExpenseDetailTest, EmptyDieselGridsKeepTheirFourRowsAndTheTitlesMerge) {
  TtmBunkerExpenseDetailView view;
  view.Refresh();
  const QStringList fuels = {"IFO", "LSFO", "MDO", "LSDO"};
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(fuels[g].toStdString());
    TtmControlledTableView* grid = view.Frame()->FuelGrid(g)->Grid();
    const bool isFuelOil = g < 2;
    ASSERT_EQ(grid->model()->rowCount(), isFuelOil ? 5 : 4);
    EXPECT_EQ(grid->model()->columnCount(), 4);
    const int total = grid->model()->rowCount() - 1;
    // "Total" spans the title and subtitle of the last row, grey.
    EXPECT_EQ(Shown(&view, g, total, 0), "Total");
    EXPECT_EQ(grid->columnSpan(total, 0), 2);
    EXPECT_EQ(grid->model()->index(total, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xCA, 0xCA, 0xCA));
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFE, 0xFE, 0xCB));
    // Equal titles are one cell: "Sea" over ballast and laden, "Port" over idle and work.
    if (isFuelOil) {
      EXPECT_EQ(Shown(&view, g, 1, 1), "Laden");
      EXPECT_EQ(grid->rowSpan(0, 0), 2);
      EXPECT_EQ(grid->rowSpan(2, 0), 2);
    } else {
      EXPECT_EQ(Shown(&view, g, 0, 1), "Total");
      EXPECT_EQ(grid->rowSpan(0, 0), 1);
      EXPECT_EQ(grid->rowSpan(1, 0), 2);
    }
    EXPECT_EQ(grid->size(), QSize(298, isFuelOil ? 109 : 91));
  }
}

TEST_F(BunkerExpenseDetailTest, EscapeClosesWithoutAnUndoPointOrARefreshAndTheDialogRendersWhole) {
  ASSERT_TRUE(vm->LoadSample());
  Turn();
  vm->ClearUndoPoints();
  const int updates = vm->UpdateCount();
  TtmBunkerExpenseDetailForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(form.frameGeometry().bottomLeft(), QPoint(300, 699));
    EXPECT_EQ(form.size(), QSize(611, 232));
    EXPECT_EQ(form.windowTitle(), "Bunker Expense Detail");
    // The sample voyage burns fuel oil at sea: its figures are there, at two decimals.
    const QString total = Shown(form.tmBunkerExpenseDetailView, 0, 4, 3);
    EXPECT_FALSE(total.isEmpty());
    EXPECT_TRUE(total.contains(QRegularExpression("\\.\\d\\d$"))) << total.toStdString();
    tmtest::ExpectCleanRender(form, QStringLiteral("BunkerExpenseDetailForm"));
    QTest::keyClick(form.tmBunkerExpenseDetailView->Frame()->FuelGrid(0)->Grid(), Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 700)), mrCancel);
  Turn();
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_EQ(vm->UpdateCount(), updates);
}

}  // namespace
}  // namespace tmtoolstest
