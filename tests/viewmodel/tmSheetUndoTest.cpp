// Undo and redo points of the sheet view model.

#include "tmSheetViewModelFixture.h"

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tmViewDBDictionary.h"

#include <optional>

using namespace tmtest;

namespace {

void SetHireDay(TtmSheetViewModel& AViewModel, double AValue) {
  TtmrResultViewSet set = AViewModel.GetResultDataSet();
  set.HireDay.SetFloat(AValue);
  set.HireDay.IsChanged = true;
  AViewModel.SetResultDataSet(set);
}

class SheetUndoTest : public SheetViewModelTest {
 protected:
  void SetUp() override {
    SheetViewModelTest::SetUp();
    NewAndActivate();
  }
  double HireDaily() const { return sheet.ResultSectionData().Hire.Daily; }
};

}  // namespace

TEST_F(SheetUndoTest, TwentyPointsAreKept) {
  // Push n snapshots the state before HireDay := n, so the snapshot of push n holds
  // n - 1. After 25 pushes the oldest five (hire 0 to 4) are gone: 20 undos end at
  // the snapshot of push 6, hire 5.
  for (int n = 1; n <= 25; ++n) {
    ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("Hire / Day")));
    SetHireDay(vm, n);
  }
  EXPECT_EQ(sheet.UndoStorageCount(), 20);
  ASSERT_DOUBLE_EQ(HireDaily(), 25.0);

  const int calculations = sheet.CalculateCount;
  TtmrSheetUndoItem item;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(HireDaily(), 5.0);
  EXPECT_FALSE(vm.GetIsEnableUndo());
  // Nothing left: still a success that changes nothing.
  EXPECT_TRUE(vm.ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(HireDaily(), 5.0);
  EXPECT_EQ(sheet.RedoStorageCount(), 20);
  // Restores are not recalculated.
  EXPECT_EQ(sheet.CalculateCount, calculations);
}

TEST_F(SheetUndoTest, PushAndPopAndRedoState) {
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("first")));
  SetHireDay(vm, 100);
  const int count = sheet.UndoStorageCount();
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("refused")));
  EXPECT_EQ(sheet.UndoStorageCount(), count + 1);
  ASSERT_TRUE(vm.PopUndoPoint());
  EXPECT_EQ(sheet.UndoStorageCount(), count);
  EXPECT_EQ(sheet.RedoStorageCount(), 0);

  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_TRUE(vm.GetIsEnableRedo());
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("new edit")));
  EXPECT_FALSE(vm.GetIsEnableRedo());

  ASSERT_TRUE(vm.ClearUndoPoints());
  EXPECT_FALSE(vm.GetIsEnableUndo());
  EXPECT_FALSE(vm.GetIsEnableRedo());
}

TEST_F(SheetUndoTest, UndoAndRedoNameTheSameEditAndDoNotCalculate) {
  SetHireDay(vm, 9000);
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("Hire / Day")));
  SetHireDay(vm, 12500);
  CountingObserver observer;
  vm.AttachObserver(&observer, &CountingObserver::Changed);
  Turn();
  observer.Calls = 0;
  const int calculations = sheet.CalculateCount;

  TtmrSheetUndoItem undone;
  ASSERT_TRUE(vm.ExecuteUndo(undone));
  EXPECT_EQ(undone.UndoHint, "Hire / Day");
  EXPECT_DOUBLE_EQ(HireDaily(), 9000.0);
  TtmrSheetUndoItem redone;
  ASSERT_TRUE(vm.ExecuteRedo(redone));
  EXPECT_EQ(redone.UndoHint, "Hire / Day");
  EXPECT_DOUBLE_EQ(HireDaily(), 12500.0);

  EXPECT_EQ(sheet.CalculateCount, calculations);
  Turn();
  EXPECT_EQ(observer.Calls, 1);  // both restores committed, told once
  vm.DetachObserver(&observer, &CountingObserver::Changed);
}

TEST_F(SheetUndoTest, TheFocusedCellTravelsAsAViewIndex) {
  vm.SetOnGetUndoItem([](TtmrSheetUndoItem& AItem) {
    AItem.GridCellPoint.Init(3, 7, 2, 1);
  });
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("Hire / Day")));

  TtmViewDBDictionary text;
  ASSERT_TRUE(text.LoadXml(sheet.Data().ViewProperty));
  QString value;
  ASSERT_TRUE(text.GetAsString(QStringLiteral("Undo"), QStringLiteral("GridView"), value));
  EXPECT_EQ(value, "3");
  ASSERT_TRUE(text.GetAsString(QStringLiteral("Undo"), QStringLiteral("GridRecordIndex"), value));
  EXPECT_EQ(value, "7");
  ASSERT_TRUE(text.GetAsString(QStringLiteral("Undo"), QStringLiteral("UndoHint"), value));
  EXPECT_EQ(value, "Hire / Day");

  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_EQ(item.GridCellPoint, (TtmrGridCellPoint{3, 7, 2, 1}));
}

TEST_F(SheetUndoTest, PushNeedsAnOpenViewDB) {
  ASSERT_TRUE(vm.Deactivate(false));
  GlobalError.Clear();
  const int count = sheet.UndoStorageCount();
  EXPECT_FALSE(vm.PushUndoPoint(QStringLiteral("Hire / Day")));
  EXPECT_EQ(GlobalError.GetMessage(), "ViewDB is not opened.");
  EXPECT_EQ(sheet.UndoStorageCount(), count);
}

// A change handed over after an undo point that leaves the sheet as it was
// (the hire the sheet already holds, or nothing at all) takes its point back;
// one that changes the sheet keeps it. The points before it stay.
TEST_F(SheetUndoTest, APointFollowedByNoChangeIsTakenBack) {
  SetHireDay(vm, 9000);
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("earlier")));
  SetHireDay(vm, 12000);
  const int before = sheet.UndoStorageCount();
  struct TCase {
    const char* Name;
    std::optional<double> Hire;  // none: nothing handed over
    bool TakenBack;
  } const cases[] = {{"the hire the sheet holds", 12000, true},
                     {"nothing", std::nullopt, true},
                     {"another hire", 12500, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(vm.PushUndoPoint(QString()));
    if (c.Hire) SetHireDay(vm, *c.Hire);
    EXPECT_EQ(vm.PopUnchangedUndoPoint(), c.TakenBack);
    EXPECT_EQ(sheet.UndoStorageCount(), c.TakenBack ? before : before + 1);
  }
  // The kept point restores 12,000, the one before it 9,000.
  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(HireDaily(), 12000.0);
  ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(HireDaily(), 9000.0);
  EXPECT_EQ(item.UndoHint, "earlier");
  // Without any point there is nothing to take back.
  ASSERT_TRUE(vm.ClearUndoPoints());
  EXPECT_FALSE(vm.PopUnchangedUndoPoint());
}
