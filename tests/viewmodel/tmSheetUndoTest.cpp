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

// A point taken back because nothing changed after it leaves the undo history
// as it was before the push: the redo points the push emptied come back, each
// named after its edit, the oldest point a twenty-first push dropped comes
// back, and the count of changes (the workbook's mark) is the one before the
// push, although the change handed over was committed.
TEST_F(SheetUndoTest, APointTakenBackLeavesTheHistoryAndTheCountAsTheyWere) {
  // Twenty points: point n holds the hire n - 1 (the sheet then holds 20).
  for (int n = 1; n <= 20; ++n) {
    ASSERT_TRUE(vm.PushUndoPoint(QString::number(n)));
    SetHireDay(vm, n);
  }
  const auto takeBackUnchanged = [this] {
    const int count = vm.UpdateCount();
    ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("unchanged")));
    SetHireDay(vm, HireDaily());
    ASSERT_GT(vm.UpdateCount(), count);
    EXPECT_TRUE(vm.PopUnchangedUndoPoint());
    EXPECT_EQ(vm.UpdateCount(), count);
    EXPECT_EQ(vm.OpenUndoPoint(), 0);
  };

  // A full history: the push drops the oldest point, the take-back restores it.
  takeBackUnchanged();
  EXPECT_EQ(sheet.UndoStorageCount(), 20);
  EXPECT_EQ(sheet.RedoStorageCount(), 0);

  // After three undos (hire 17) the three redo points stay.
  TtmrSheetUndoItem item;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(vm.ExecuteUndo(item));
  ASSERT_DOUBLE_EQ(HireDaily(), 17.0);
  takeBackUnchanged();
  EXPECT_EQ(sheet.UndoStorageCount(), 17);
  EXPECT_EQ(sheet.RedoStorageCount(), 3);
  // Each redo names the edit it redoes, not the point taken back.
  for (int hire : {18, 19, 20}) {
    ASSERT_TRUE(vm.ExecuteRedo(item));
    EXPECT_DOUBLE_EQ(HireDaily(), hire);
    EXPECT_EQ(item.UndoHint, QString::number(hire));
  }
  // And all twenty undos reach the hire before the first point.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(vm.ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(HireDaily(), 0.0);
  EXPECT_EQ(item.UndoHint, "1");
}

// Only the point a step pushed itself is taken back: a point that stayed (a
// step that kept it although it changed nothing) is no longer open once an
// undo or redo has passed it, even while the sheet still holds what it holds.
TEST_F(SheetUndoTest, OnlyAnOpenPointIsTakenBack) {
  SetHireDay(vm, 100);
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("kept")));
  const int kept = vm.OpenUndoPoint();
  EXPECT_GT(kept, 0);
  // A redo with nothing to redo restores nothing.
  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm.ExecuteRedo(item));
  ASSERT_TRUE(sheet.IsSameAsUndoData());
  EXPECT_EQ(vm.OpenUndoPoint(), 0);
  EXPECT_FALSE(vm.PopUnchangedUndoPoint());
  EXPECT_EQ(sheet.UndoStorageCount(), 1);
  // The next push is open again, under a higher number.
  ASSERT_TRUE(vm.PushUndoPoint(QStringLiteral("next")));
  EXPECT_GT(vm.OpenUndoPoint(), kept);
  EXPECT_TRUE(vm.PopUnchangedUndoPoint());
  EXPECT_EQ(sheet.UndoStorageCount(), 1);
  EXPECT_DOUBLE_EQ(HireDaily(), 100.0);
}
