// The operation expense section on the real data module with the sample
// sheet: typing ILOHC, Delete on C.E.V., the blocked bunker expense record,
// grid 1 taking no focus, the calculator buttons and the render.

#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"

#include "tmSheetSliceFixture.h"
#include "tmSheetViewTestSupport.h"

#include <QBrush>

using namespace tmsheetviewtest;

namespace {

// The pointers lead into S, so the list may be used only while the set lives. A cell left out here
// would escape the changed count, and the tests would miss a stray flag on it.
QList<const TtmrViewSet*> OpExCells(const TtmrOperationExpenseViewSet& S) {
  return {&S.DemDes,        &S.AddComm, &S.Brokerage,    &S.FreightTax,     &S.LinerTerms, &S.PortCharge,
          &S.BunkerExpense, &S.CEV,     &S.ILOHC,        &S.BallastBonus,   &S.RoutingService, &S.Others};
}

// Counts the flags, not the values: a cleared cell counts as changed too. The tests expect 1,
// which shows that an edit sends its own cell and flags none of the other eleven.
int OpExChangedCount(const TtmrOperationExpenseViewSet& ASet) {
  int n = 0;
  for (const TtmrViewSet* cell : OpExCells(ASet)) n += cell->IsChanged ? 1 : 0;
  return n;
}

// Each record has its value in item 0, so the record alone picks the cell. The point lies 20
// pixels right of the cell's centre.
void OpExClickCell(TtmSectionGrid* AGrid, int ARecord) {
  QTest::mouseClick(AGrid->Grid()->viewport(), Qt::LeftButton, {},
                    AGrid->Grid()->visualRect(AGrid->Model()->index(ARecord, 0)).center() + QPoint(20, 0));
}

// Packs the focus as x = record and y = item, not as a pixel position; (-1, -1) means that no cell
// has the focus.
QPoint OpExFocus(const TtmSectionGrid* AGrid) {
  return {AGrid->Controller.FocusedRecordIndex(), AGrid->Controller.FocusedItemIndex()};
}

}  // namespace

TEST_F(SheetSliceTest, OperationExpenseIlohcChangesOnlyItAndTheProfit) {
  TtmSectionGrid* grid2 = operation->Frame()->Grid2();
  EXPECT_EQ(Shown(grid2, 2), "1,000.00");
  OpExClickCell(grid2, 2);
  ASSERT_EQ(OpExFocus(grid2), QPoint(2, 0));
  // The first digit goes to the grid and opens the editor, which does not exist before. The rest
  // goes to the editor itself: "1" and then "500" give 1500, replacing the old 1,000.
  QTest::keyClick(grid2->Grid(), Qt::Key_1);
  QWidget* editor = grid2->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);
  QTest::keyClicks(editor, "500");
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(operationChanges.size(), 1);
  EXPECT_EQ(OpExChangedCount(operationChanges[0]), 1);
  EXPECT_TRUE(operationChanges[0].ILOHC.IsChanged);
  EXPECT_DOUBLE_EQ(operationChanges[0].ILOHC.GetFloat(), 1500);
  // The change set is checked straight after Return, but the shown texts only after the pending
  // events have run, as the sections may be refreshed through the event loop.
  QCoreApplication::processEvents();
  // ILOHC 1,000 -> 1,500: the profit falls by 500, 1,446,870 - 500.
  EXPECT_EQ(Shown(grid2, 2), "1,500.00");
  EXPECT_EQ(Shown(result->Frame()->Grid2(), 5), "1,446,370.00");
  EXPECT_EQ(UndoHints(vm), QList<QString>{QString()});
}

TEST_F(SheetSliceTest, OperationExpenseDeleteOnCevAndTheBlockedBunkerExpenseRecord) {
  TtmSectionGrid* grid2 = operation->Frame()->Grid2();
  OpExClickCell(grid2, 1);
  ASSERT_EQ(OpExFocus(grid2), QPoint(1, 0));
  // Delete works without an open editor. The cell becomes empty and still carries IsChanged, which
  // tells a cleared value from an untouched one.
  QTest::keyClick(grid2->Grid(), Qt::Key_Delete);
  ASSERT_EQ(operationChanges.size(), 1);
  EXPECT_TRUE(operationChanges[0].CEV.IsEmpty());
  EXPECT_TRUE(operationChanges[0].CEV.IsChanged);
  EXPECT_EQ(OpExChangedCount(operationChanges[0]), 1);
  // A changed value in record 0 (bunker expense) builds no set.
  operationChanges.clear();
  // The change is put in directly, since record 0 takes no focus and cannot be typed into. Change
  // returns true even so; only the empty list shows that no set was raised.
  EXPECT_TRUE(grid2->Rows.Change(grid2->Grid(), 0, 0, QVariant(5.0)));
  EXPECT_TRUE(operationChanges.isEmpty());
}

TEST_F(SheetSliceTest, OperationExpenseGridOneAndTheCalculatedRowsTakeNoFocus) {
  TtmSectionGrid* grid1 = operation->Frame()->Grid1();
  TtmSectionGrid* grid2 = operation->Frame()->Grid2();
  // Focus given to the whole section must land in the second grid, as the first has no cell that
  // takes it.
  operation->setFocus();
  EXPECT_EQ(window->focusWidget(), grid2->Grid());
  for (int r = 0; r < 6; ++r) {
    TtmViewMessage::Process(true);
    OpExClickCell(grid1, r);
    EXPECT_EQ(OpExFocus(grid1), QPoint(-1, -1)) << r;
  }
  // Tab walks C.E.V. ... Routing Service; Others (5) is blocked: Tab leaves.
  QList<QPoint> bound;
  // Key comes by reference and is set to 0 here. The handler notes the cell the key was pressed
  // in, so the fourth Tab from record 1 reports (4, 0), not the blocked record 5. The focus stays
  // on record 4, where the Up keys below start.
  operation->SetOnBoundKey([&](int& Key, Qt::KeyboardModifiers, int r, int i) {
    bound << QPoint(r, i);
    Key = 0;
  });
  TtmViewMessage::Process(true);
  OpExClickCell(grid2, 1);
  for (int r : {2, 3, 4}) {
    QTest::keyClick(grid2->Grid(), Qt::Key_Tab);
    EXPECT_EQ(OpExFocus(grid2), QPoint(r, 0));
  }
  QTest::keyClick(grid2->Grid(), Qt::Key_Tab);
  EXPECT_EQ(bound, QList<QPoint>{QPoint(4, 0)});
  QTest::keyClick(grid2->Grid(), Qt::Key_Up);
  QTest::keyClick(grid2->Grid(), Qt::Key_Up);
  QTest::keyClick(grid2->Grid(), Qt::Key_Up);
  EXPECT_EQ(OpExFocus(grid2), QPoint(1, 0));
  QTest::keyClick(grid2->Grid(), Qt::Key_Up);  // bunker expense is blocked
  EXPECT_EQ(OpExFocus(grid2), QPoint(1, 0));
  // The grid index counts from 0, so 1 is the second grid.
  const TtmrGridCellPoint point = operation->GetGridPoint();
  EXPECT_EQ(point.FGridIndex, 1);
  EXPECT_EQ(point.FRecordIndex, 1);
}

TEST_F(SheetSliceTest, OperationExpenseButtonsRaiseTheirClicksAtTheirLabels) {
  TtmOperationExpenseFrame* frame = operation->Frame();
  // Without handlers the buttons do nothing.
  frame->BrokerageButton()->click();
  QList<QPair<QString, QPoint>> clicks;
  const auto record = [&](const char* AName) {
    // The inner lambda outlives the call to record, so it copies the AName pointer; that stays
    // valid because the names passed are literals. The list is shared by reference among all four
    // handlers.
    return [&clicks, AName](QObject*, const QPoint& APoint) { clicks << qMakePair(QString(AName), APoint); };
  };
  operation->OnBrokerageExpenseClick = record("brokerage");
  operation->OnBunkerExpenseDetailClick = record("bunker");
  operation->OnOtherExpenseClick = record("others");
  operation->OnCEVClick = record("cev");
  QTest::qWait(1);
  // The last pixel column inside the label: one 100 wide at global x 300 gives 399, not 400.
  const auto topRight = [](const TtmcxLabel* ALabel) {
    return ALabel->mapToGlobal(QPoint(0, 0)) + QPoint(ALabel->width() - 1, 0);
  };
  struct Case {
    TtmcxButton* Button;
    const char* Name;
    const TtmcxLabel* Label;
  } cases[] = {{frame->BrokerageButton(), "brokerage", frame->Grid1()->Labels()[2]},
               {frame->BunkerExpenseButton(), "bunker", frame->Grid2()->Labels()[0]},
               {frame->OthersButton(), "others", frame->Grid2()->Labels()[5]},
               {frame->CEVButton(), "cev", frame->Grid2()->Labels()[1]}};
  for (const Case& c : cases) {
    // Emptied for each button, so a size of 1 proves that this click raised one handler and no
    // other.
    clicks.clear();
    QTest::mouseClick(c.Button, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1) << c.Name;
    EXPECT_EQ(clicks[0].first, c.Name);
    EXPECT_EQ(clicks[0].second, topRight(c.Label)) << c.Name;
    // Each button sits over the left end of its cell, 22 pixels wide.
    EXPECT_EQ(c.Button->width(), 22);
  }
  EXPECT_EQ(frame->Grid1()->Labels()[2]->text(), " Brokerage");
  EXPECT_EQ(frame->Grid2()->Labels()[1]->text(), " C.E.V.");
}

TEST_F(SheetSliceTest, OperationExpenseHighlightAndRender) {
  // The set is a copy: the highlight reaches the grid only through SetDataSet and then Refresh.
  TtmrOperationExpenseViewSet set = operation->DataSet;
  set.PortCharge.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  operation->SetDataSet(set);
  operation->Refresh();
  TtmSectionGrid* grid1 = operation->Frame()->Grid1();
  EXPECT_EQ(grid1->Model()->index(5, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  // The record above has no foreground value at all, rather than a default colour, so the
  // highlight has not spread to it.
  EXPECT_FALSE(grid1->Model()->index(4, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_GE(operation->width(), 370);
  EXPECT_EQ(operation->height(), 133);
  ExpectCleanRender(*operation, QStringLiteral("operation-expense-view"));
}
