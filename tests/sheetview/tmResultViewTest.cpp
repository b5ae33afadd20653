// The result section on the real data module with the sample sheet: typing,
// the focus walk, Delete, highlight, the add-commission suffix, new formats,
// the C/Base button and the render.

#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"

#include "tmSheetSliceFixture.h"
#include "tmSheetViewTestSupport.h"

#include <QBrush>

#include <cstdlib>

using namespace tmsheetviewtest;

namespace {

// The twenty cells of a result set, for "only this one changed" checks.
QList<const TtmrViewSet*> ResultCells(const TtmrResultViewSet& S) {
  return {&S.HireDay,         &S.HireAddComm,     &S.NetHire,          &S.Cbase,
          &S.TotalRevenue,    &S.OperationExpense, &S.OperationProfit, &S.TotalHire,
          &S.TotalExpense,    &S.ProfitLoss,      &S.ProfitRate,       &S.DailyRevenue,
          &S.DailyExpense,    &S.DailyProfitLoss, &S.UnitProfit,       &S.BunkerExpenseRate,
          &S.PortChargeRate,  &S.DemDesRate,      &S.HireRate,         &S.OthersRate};
}

int ResultChangedCount(const TtmrResultViewSet& ASet) {
  int n = 0;
  for (const TtmrViewSet* cell : ResultCells(ASet)) n += cell->IsChanged ? 1 : 0;
  return n;
}

void ResultClickCell(TtmSectionGrid* AGrid, int ARecord, int AItem = 0) {
  QTest::mouseClick(AGrid->Grid()->viewport(), Qt::LeftButton, {},
                    AGrid->Grid()->visualRect(AGrid->Model()->index(ARecord, AItem)).center());
}

// Types a figure into the focused cell of a grid and presses Enter.
void Type(TtmSectionGrid* AGrid, const QString& AText) {
  QTest::keyClick(AGrid->Grid(), AText.at(0).toLatin1());
  QWidget* editor = AGrid->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, AText.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

QPoint ResultFocus(const TtmSectionGrid* AGrid) {
  return {AGrid->Controller.FocusedRecordIndex(), AGrid->Controller.FocusedItemIndex()};
}

}  // namespace

TEST_F(SheetSliceTest, TypingTheDailyHireChangesOnlyItAndTheSheetRecalculatesOnTheNextTurn) {
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  TtmSectionGrid* grid2 = result->Frame()->Grid2();
  // The sample: 117 days at 1,000 less 1 % = 990 net, hire 115,830, profit 1,446,870.
  EXPECT_EQ(Shown(grid1, 0), "1,000.00");
  EXPECT_EQ(Shown(grid1, 2), "990.00");
  EXPECT_EQ(Shown(grid2, 3), "115,830.00");
  EXPECT_EQ(Shown(grid2, 5), "1,446,870.00");
  ResultClickCell(grid1, 0);
  ASSERT_EQ(ResultFocus(grid1), QPoint(0, 0));
  observed = 0;
  Type(grid1, "12500");

  ASSERT_EQ(resultChanges.size(), 1);
  EXPECT_EQ(ResultChangedCount(resultChanges[0]), 1);
  EXPECT_TRUE(resultChanges[0].HireDay.IsChanged);
  EXPECT_DOUBLE_EQ(resultChanges[0].HireDay.GetFloat(), 12500);
  // Nothing is shown before the view model's notification arrives.
  EXPECT_EQ(observed, 0);
  EXPECT_EQ(Shown(grid2, 5), "1,446,870.00");

  QCoreApplication::processEvents();
  EXPECT_EQ(observed, 1);
  // 12,500 less 1 % = 12,375; 117 days: 1,447,875; profit 1,446,870 - (1,447,875 - 115,830) = 114,825.
  EXPECT_EQ(Shown(grid1, 0), "12,500.00");
  EXPECT_EQ(Shown(grid1, 2), "12,375.00");
  EXPECT_EQ(Shown(grid2, 3), "1,447,875.00");
  EXPECT_EQ(Shown(grid2, 5), "114,825.00");
  // One undo point, with an empty hint.
  EXPECT_EQ(UndoHints(vm), QList<QString>{QString()});
}

TEST_F(SheetSliceTest, TabWalksTheTwoHireRowsAndLeavesThroughTheBoundKey) {
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  TtmSectionGrid* grid2 = result->Frame()->Grid2();
  QList<QPoint> bound;
  result->SetOnBoundKey([&](int& Key, Qt::KeyboardModifiers, int r, int i) {
    bound << QPoint(r, i);
    Key = 0;
  });
  result->setFocus();
  EXPECT_EQ(window->focusWidget(), grid1->Grid());
  ResultClickCell(grid1, 0);
  QTest::keyClick(grid1->Grid(), Qt::Key_Tab);
  EXPECT_EQ(ResultFocus(grid1), QPoint(1, 0));
  EXPECT_TRUE(bound.isEmpty());
  QTest::keyClick(grid1->Grid(), Qt::Key_Tab);
  EXPECT_EQ(bound, QList<QPoint>{QPoint(1, 0)});
  EXPECT_EQ(ResultFocus(grid1), QPoint(1, 0));
  // Net Hire, C/Base and every row of grid 2 refuse keys and clicks.
  QTest::keyClick(grid1->Grid(), Qt::Key_Down);
  EXPECT_EQ(ResultFocus(grid1), QPoint(1, 0));
  for (int r : {2, 3}) {
    TtmViewMessage::Process(true);
    ResultClickCell(grid1, r);
    EXPECT_EQ(ResultFocus(grid1), QPoint(1, 0)) << r;
  }
  for (int r = 0; r < 6; ++r) {
    TtmViewMessage::Process(true);
    ResultClickCell(grid2, r);
    EXPECT_EQ(ResultFocus(grid2), QPoint(-1, -1)) << r;
  }
  TtmrGridCellPoint point = result->GetGridPoint();
  EXPECT_EQ(point.FGridIndex, 0);
  EXPECT_EQ(point.FRecordIndex, 1);
}

TEST_F(SheetSliceTest, DeleteOnTheAddCommissionSendsItEmptyAndChanged) {
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  ResultClickCell(grid1, 1);
  ASSERT_EQ(ResultFocus(grid1), QPoint(1, 0));
  QTest::keyClick(grid1->Grid(), Qt::Key_Delete);
  ASSERT_EQ(resultChanges.size(), 1);
  EXPECT_TRUE(resultChanges[0].HireAddComm.IsEmpty());
  EXPECT_TRUE(resultChanges[0].HireAddComm.IsChanged);
  EXPECT_EQ(ResultChangedCount(resultChanges[0]), 1);
}

TEST_F(SheetSliceTest, HighlightSuffixAndNewFormatsAreDrawnWithoutAChange) {
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  TtmSectionGrid* grid2 = result->Frame()->Grid2();
  TtmrResultViewSet set;
  set.Init();
  result->SetDataSet(set);
  result->Refresh();
  // Ten empty rows; no " %" on an empty add commission.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Shown(grid1, r), "") << r;
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Shown(grid2, r), "") << r;
  set.HireAddComm.SetFloat(1.25);
  set.HireDay.SetFloat(12500);
  set.ProfitLoss.SetFloat(-200);
  set.ProfitLoss.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  result->SetDataSet(set);
  result->Refresh();
  EXPECT_EQ(Shown(grid1, 1), "1.25 %");
  EXPECT_EQ(Shown(grid1, 0), "12,500.00");
  EXPECT_EQ(grid2->Model()->index(5, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(grid2->Model()->index(4, 0).data(Qt::ForegroundRole).isValid());

  const int refreshes = result->RefreshSequence();
  result->SetFormats(QStringLiteral(",0"), QStringLiteral("0"), 0);
  result->RefreshCurrencyFormat();
  EXPECT_EQ(Shown(grid1, 0), "12,500");
  EXPECT_EQ(Shown(grid2, 5), "-200");
  EXPECT_EQ(result->RefreshSequence(), refreshes);
  EXPECT_TRUE(resultChanges.isEmpty());
}

TEST_F(SheetSliceTest, CbaseButtonRaisesItsClickAtTheLabelsTopRight) {
  QList<QPoint> points;
  QObject* sender = nullptr;
  result->OnCBaseClick = [&](QObject* ASender, const QPoint& APoint) {
    sender = ASender;
    points << APoint;
  };
  result->Frame()->CbaseButton()->click();
  ASSERT_EQ(points.size(), 1);
  EXPECT_EQ(sender, result->Frame());
  const TtmcxLabel* label = result->Frame()->Grid1()->Labels()[3];
  EXPECT_EQ(label->text(), " C/Base");
  EXPECT_EQ(points[0], label->mapToGlobal(QPoint(0, 0)) + QPoint(label->width(), 0));
}

TEST_F(SheetSliceTest, ResultViewRendersAtItsDefaultSize) {
  EXPECT_GE(result->width(), 380);
  EXPECT_EQ(result->height(), 133);  // six rows of 18 + the 25-pixel title
  ExpectCleanRender(*result, QStringLiteral("result-view"));
}

TEST_F(SheetSliceTest, ACellClickTellsTheWindowOnceOnTheNextTurn) {
  QList<TtmGridView*> focused;
  result->OnFocus = [&](TtmGridView* AView) { focused << AView; };
  ResultClickCell(result->Frame()->Grid1(), 1);
  EXPECT_TRUE(focused.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(focused, QList<TtmGridView*>{result});
}

// The result and bunker grids show their selected cell in the sheet's pale
// green while they have the keyboard; once it has moved to the other grid, the
// bunker grid shows its selection in the neutral grey of an unfocused grid and
// the result grid, which hides its unfocused selection, none (its cell's white).
TEST_F(SheetSliceTest, SelectedResultAndBunkerCellsArePaleGreenWhileTheyHaveTheKeyboard) {
  TtmSectionGrid* hire = result->Frame()->Grid1();
  TtmSectionGrid* price = bunker->Frame()->Grid();
  // The result's daily hire becomes its selected cell.
  ResultClickCell(hire, 0);
  TtmViewMessage::Process(true);
  const QColor green(194, 218, 194);
  const QColor grey(217, 217, 217);
  const QColor white(Qt::white);
  // The colour of a grid's selected cell beside its left border, clear of the
  // right-aligned figure; the style shades the selection by a step at most.
  const auto seen = [](TtmSectionGrid* AGrid) {
    const QModelIndex cell = AGrid->Grid()->currentIndex();
    if (!cell.isValid()) return QColor();
    const QRect rect = AGrid->Grid()->visualRect(cell);
    const QImage picture = AGrid->Grid()->viewport()->grab().toImage();
    return QColor(picture.pixel(rect.left() + 3, rect.center().y()));
  };
  const auto near = [](const QColor& AColour, const QColor& AExpected) {
    return std::abs(AColour.red() - AExpected.red()) + std::abs(AColour.green() - AExpected.green()) +
               std::abs(AColour.blue() - AExpected.blue()) <= 3;
  };
  struct Step {
    TtmSectionGrid* Keyboard;
    QColor Hire;
    QColor Price;
  };
  const Step steps[] = {{price, white, green}, {hire, green, grey}};
  for (const Step& step : steps) {
    ResultClickCell(step.Keyboard, 0, step.Keyboard == price ? int(TtmBunkerExpenseFrame::kValue1) : 0);
    TtmViewMessage::Process(true);
    ASSERT_TRUE(step.Keyboard->Grid()->hasFocus());
    const char* where = step.Keyboard == hire ? "keyboard in the result" : "keyboard in the bunker prices";
    EXPECT_TRUE(near(seen(hire), step.Hire)) << where << ": result " << seen(hire).name().toStdString();
    EXPECT_TRUE(near(seen(price), step.Price)) << where << ": bunker " << seen(price).name().toStdString();
  }
}
