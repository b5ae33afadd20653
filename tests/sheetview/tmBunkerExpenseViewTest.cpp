// The bunker expense section on the real data module with the sample sheet:
// unit prices typed and deleted with their recent prices in the registry (a
// fresh TALLYMAR_HOME per test), the "Recent" load with its undo point, the
// LS price gap and fill, the LSFO box, the blocked rows, the tips, the render.

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"

#include "tmSheetSliceFixture.h"
#include "tmSheetViewTestSupport.h"

#include <array>

using namespace tmsheetviewtest;

namespace {

constexpr int kValue1 = TtmBunkerExpenseFrame::kValue1;
constexpr int kValue2 = TtmBunkerExpenseFrame::kValue2;

// Every cell of a bunker expense set.
QList<const TtmrViewSet*> Cells(const TtmrBunkerExpenseViewSet& S) {
  QList<const TtmrViewSet*> cells;
  for (const TtmrBunkerExpenseUnitPriceViewSet* p : {&S.FoUnitPrice, &S.LsfoUnitPrice, &S.DoUnitPrice, &S.LsdoUnitPrice}) {
    cells << &p->UnitPrice << &p->FIFOUnitPrice << &p->AverageUnitPrice;
  }
  for (const TtmrBunkerExpenseFoPriceViewSet* p : {&S.FoConsumption, &S.FoExpense, &S.LsfoConsumption, &S.LsfoExpense}) {
    cells << &p->Ballast << &p->Laden << &p->Idle << &p->Work << &p->Total;
  }
  for (const TtmrBunkerExpenseDoPriceViewSet* p : {&S.DoConsumption, &S.DoExpense, &S.LsdoConsumption, &S.LsdoExpense}) {
    cells << &p->Sea << &p->Idle << &p->Work << &p->Total;
  }
  return cells;
}

int ChangedCount(const TtmrBunkerExpenseViewSet& ASet) {
  int n = 0;
  for (const TtmrViewSet* cell : Cells(ASet)) n += cell->IsChanged ? 1 : 0;
  return n;
}

void ClickCell(TtmSectionGrid* AGrid, int ARecord, int AItem) {
  QTest::mouseClick(AGrid->Grid()->viewport(), Qt::LeftButton, {},
                    AGrid->Grid()->visualRect(AGrid->Model()->index(ARecord, AItem)).center());
}

QPoint Focus(const TtmSectionGrid* AGrid) {
  return {AGrid->Controller.FocusedRecordIndex(), AGrid->Controller.FocusedItemIndex()};
}

double Stored(const char* AName) { return TtmRegistryUtil::EnsureFloat(QString::fromLatin1(AName), -1); }

}  // namespace

TEST_F(SheetSliceTest, BunkerLsdoPriceTypedIsWrittenAndRemembered) {
  TtmSectionGrid* grid = bunker->Frame()->Grid();
  ClickCell(grid, 3, kValue2);
  ASSERT_EQ(Focus(grid), QPoint(3, kValue2));
  QTest::keyClick(grid->Grid(), Qt::Key_5);
  QWidget* editor = grid->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "20");
  // Leaving the cell commits the edit (Enter on the last unit price has
  // nowhere to go without a neighbouring grid).
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(grid), QPoint(3, kValue1));
  ASSERT_EQ(bunkerChanges.size(), 1);
  EXPECT_EQ(ChangedCount(bunkerChanges[0]), 1);
  EXPECT_TRUE(bunkerChanges[0].LsdoUnitPrice.UnitPrice.IsChanged);
  EXPECT_DOUBLE_EQ(bunkerChanges[0].LsdoUnitPrice.UnitPrice.GetFloat(), 520);
  EXPECT_DOUBLE_EQ(Stored("LSDOUnitPriceValue"), 520);
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(grid, 3, kValue2), "520.00");
  EXPECT_DOUBLE_EQ(vm->GetBunkerExpenseDataSet().LsdoUnitPrice.UnitPrice.GetFloat(), 520);
}

TEST_F(SheetSliceTest, BunkerDeleteOnTheFoPriceRemembersZero) {
  ASSERT_TRUE(TtmRegistryUtil::SaveFloat("FOUnitPriceValue", 77));
  TtmSectionGrid* grid = bunker->Frame()->Grid();
  ClickCell(grid, 0, kValue1);
  ASSERT_EQ(Focus(grid), QPoint(0, kValue1));
  QTest::keyClick(grid->Grid(), Qt::Key_Delete);
  ASSERT_EQ(bunkerChanges.size(), 1);
  EXPECT_TRUE(bunkerChanges[0].FoUnitPrice.UnitPrice.IsEmpty());
  EXPECT_TRUE(bunkerChanges[0].FoUnitPrice.UnitPrice.IsChanged);
  EXPECT_EQ(ChangedCount(bunkerChanges[0]), 1);
  EXPECT_DOUBLE_EQ(Stored("FOUnitPriceValue"), 0);
}

// "Recent" on the sample sheet (FO 600, LSFO 650, DO 900, LSDO 950): a grade
// with a remembered price takes it; a grade without one (the registry's 0,
// written as the default on first use) keeps the sheet's price. A load that
// writes nothing takes no undo point.
TEST_F(SheetSliceTest, BunkerRecentTakesOnlyTheRememberedPrices) {
  TtmRegistry probe;
  ASSERT_TRUE(probe.Open());
  EXPECT_FALSE(probe.IsExist("FOUnitPriceValue"));
  probe.Close();
  const char* const names[] = {"FOUnitPriceValue", "LSFOUnitPriceValue", "DOUnitPriceValue", "LSDOUnitPriceValue"};
  const struct {
    const char* Name;
    bool IsStored;
    std::array<double, 4> Stored;    // FO, LSFO, DO, LSDO
    std::array<double, 4> Expected;  // the sheet's prices afterwards
    int UndoPoints;
  } cases[] = {
      {"fresh registry", false, {}, {600, 650, 900, 950}, 0},
      {"FO and DO remembered", true, {480, 0, 720, 0}, {480, 650, 720, 950}, 1},
      {"all four remembered", true, {480, 530, 720, 770}, {480, 530, 720, 770}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(vm->LoadSample());
    ASSERT_TRUE(vm->ClearUndoPoints());
    if (c.IsStored) {
      for (size_t i = 0; i < 4; ++i) ASSERT_TRUE(TtmRegistryUtil::SaveFloat(QString::fromLatin1(names[i]), c.Stored[i]));
    }
    ASSERT_TRUE(bunkerPresenter->LoadRecentBunkerPrice());
    const TtmrBunkerExpenseViewSet set = vm->GetBunkerExpenseDataSet();
    const TtmrViewSet* cells[] = {&set.FoUnitPrice.UnitPrice, &set.LsfoUnitPrice.UnitPrice,
                                  &set.DoUnitPrice.UnitPrice, &set.LsdoUnitPrice.UnitPrice};
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(cells[i]->GetFloat(), c.Expected[i]) << names[i];
    // Nothing remembered: the four values are there now, as 0.
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Stored(names[i]), c.IsStored ? c.Stored[i] : 0) << names[i];
    EXPECT_EQ(UndoHints(vm).size(), c.UndoPoints);
  }
}

// A sheet that is not in use shows a unit price only where one was entered.
class EmptySheetSliceTest : public SheetSliceTest {
 protected:
  bool LoadsSample() const override { return false; }
};

// On an untouched sheet "Recent" with nothing remembered gives no price: the
// cells stay empty (no entered flag), and a typed FO price then finds the LSFO
// price missing.
TEST_F(EmptySheetSliceTest, BunkerRecentWithNothingRememberedSetsNoFlag) {
  ASSERT_TRUE(bunkerPresenter->LoadRecentBunkerPrice());
  TtmrBunkerExpenseViewSet set = vm->GetBunkerExpenseDataSet();
  for (const TtmrViewSet* cell : {&set.FoUnitPrice.UnitPrice, &set.LsfoUnitPrice.UnitPrice,
                                  &set.DoUnitPrice.UnitPrice, &set.LsdoUnitPrice.UnitPrice}) {
    EXPECT_TRUE(cell->IsEmpty());
  }
  set.FoUnitPrice.UnitPrice.SetFloat(500);
  set.FoUnitPrice.UnitPrice.IsChanged = true;
  vm->SetBunkerExpenseDataSet(set);
  bool lsfo = false;
  bool lsdo = true;
  bunkerPresenter->GetMissingLsUnitPrices(lsfo, lsdo);
  EXPECT_TRUE(lsfo);
  EXPECT_FALSE(lsdo);  // no DO price to take one from
}

TEST_F(EmptySheetSliceTest, BunkerLsPriceGapIsFilledFromTheOrdinaryPrice) {
  TtmrBunkerExpenseViewSet set = vm->GetBunkerExpenseDataSet();
  set.FoUnitPrice.UnitPrice.SetFloat(500);
  set.FoUnitPrice.UnitPrice.IsChanged = true;
  set.LsfoUnitPrice.UnitPrice.SetNull();
  set.LsfoUnitPrice.UnitPrice.IsChanged = true;
  set.DoUnitPrice.UnitPrice.SetFloat(800);
  set.DoUnitPrice.UnitPrice.IsChanged = true;
  set.LsdoUnitPrice.UnitPrice.SetFloat(900);
  set.LsdoUnitPrice.UnitPrice.IsChanged = true;
  vm->SetBunkerExpenseDataSet(set);
  bool lsfo = false;
  bool lsdo = true;
  bunkerPresenter->GetMissingLsUnitPrices(lsfo, lsdo);
  EXPECT_TRUE(lsfo);
  EXPECT_FALSE(lsdo);
  bunkerPresenter->FillLsUnitPrices(lsfo, lsdo);
  set = vm->GetBunkerExpenseDataSet();
  EXPECT_DOUBLE_EQ(set.LsfoUnitPrice.UnitPrice.GetFloat(), 500);
  EXPECT_DOUBLE_EQ(set.LsdoUnitPrice.UnitPrice.GetFloat(), 900);
  // Both prices set: nothing is missing, nothing changes.
  QCoreApplication::processEvents();
  bunkerPresenter->GetMissingLsUnitPrices(lsfo, lsdo);
  EXPECT_FALSE(lsfo);
  EXPECT_FALSE(lsdo);
  const int before = observed;
  bunkerPresenter->FillLsUnitPrices(lsfo, lsdo);
  QCoreApplication::processEvents();
  EXPECT_EQ(observed, before);
}

TEST_F(SheetSliceTest, BunkerLsfoBoxShowsExactlyWhileThePriceIsInvalid) {
  TtmrBunkerExpenseViewSet set = bunker->DataSet;
  set.LsfoUnitPrice.UnitPrice.Effects.Include(TtmeViewEffect::tmeVeInvalid);
  bunker->SetDataSet(set);
  bunker->Refresh();
  EXPECT_TRUE(bunker->Frame()->LsfoBoxer().Visible());
  EXPECT_EQ(bunker->Frame()->LsfoBoxer().RecordIndex(), 3);
  EXPECT_EQ(bunker->Frame()->LsfoBoxer().ItemIndex(), kValue1);
  EXPECT_FALSE(bunker->Frame()->LsdoBoxer().Visible());
  set.LsfoUnitPrice.UnitPrice.Effects = {};
  bunker->SetDataSet(set);
  bunker->Refresh();
  EXPECT_FALSE(bunker->Frame()->LsfoBoxer().Visible());
}

TEST_F(SheetSliceTest, BunkerOnlyTheUnitPricesTakeFocus) {
  TtmSectionGrid* grid = bunker->Frame()->Grid();
  ClickCell(grid, 0, kValue1);
  ASSERT_EQ(Focus(grid), QPoint(0, kValue1));
  for (int r : {1, 2, 4, 5}) {
    for (int i : {kValue1, TtmBunkerExpenseFrame::kTitle2, kValue2}) {
      TtmViewMessage::Process(true);
      ClickCell(grid, r, i);
      EXPECT_EQ(Focus(grid), QPoint(0, kValue1)) << r << "," << i;
    }
  }
  // The clicks took the keyboard to no other cell: the grid is parked on the
  // last one clicked, until a unit price is clicked again.
  EXPECT_TRUE(grid->Grid()->IsParked());
  TtmViewMessage::Process(true);
  ClickCell(grid, 0, kValue1);
  EXPECT_FALSE(grid->Grid()->IsParked());
  QTest::keyClick(grid->Grid(), Qt::Key_Down);
  EXPECT_EQ(Focus(grid), QPoint(3, kValue1));
  QTest::keyClick(grid->Grid(), Qt::Key_Right);
  EXPECT_EQ(Focus(grid), QPoint(3, kValue2));
  EXPECT_FALSE(grid->Model()->flags(grid->Model()->index(1, kValue1)).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(grid->Model()->flags(grid->Model()->index(3, kValue2)).testFlag(Qt::ItemIsEditable));
}

TEST_F(SheetSliceTest, BunkerCellTipsAndRender) {
  TtmBunkerExpenseFrame* frame = bunker->Frame();
  EXPECT_EQ(frame->CellToolTip(0, kValue1).Hint, "FIFO Unit Price\r\nAverage Unit Price");
  EXPECT_EQ(frame->CellToolTip(3, kValue2).Value.count("\r\n"), 1);
  EXPECT_EQ(frame->CellToolTip(2, kValue1).Hint, "Ballast\r\nLaden\r\nIdle\r\nWork");
  EXPECT_EQ(frame->CellToolTip(5, kValue1).Value.count("\r\n"), 3);
  EXPECT_EQ(frame->CellToolTip(4, kValue2).Hint, "Sea\r\nIdle\r\nWork");
  EXPECT_EQ(frame->CellToolTip(1, kValue2).Value.count("\r\n"), 2);
  EXPECT_EQ(frame->CellToolTip(1, TtmBunkerExpenseFrame::kTitle2).Hint, "");
  EXPECT_EQ(bunker->height(), 133);
  ExpectCleanRender(*bunker, QStringLiteral("bunker-expense-view"));
}
