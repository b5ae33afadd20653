/*
 * Drives a TtmGridController over a FakeGridSurface and checks where the focus ends after keys,
 * clicks, refreshes and reservations. Make connects the two and answers the controller's questions
 * about blocked cells from sets that each test fills. Those sets are read at the moment of the
 * question, so a test can block cells after Make and even after focusing one. Keys are passed by
 * reference, and the value left in them tells whether the key goes on or was consumed. Focus
 * change notifications wait until TtmViewMessage::Process runs.
 */
#include "ui/grid/tmGridController.h"
#include "ui/tmViewMessage.h"

#include "tmFakeGridSurface.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSet>

namespace {

using K = Qt::KeyboardModifiers;

// A fake grid of records x items whose blocked cells the test names.
class GridControllerTest : public ::testing::Test {
 protected:
  // Replaces only the grid and the callback. The controller stays the same object, so its mode
  // flags carry over from one Make to the next and the loops below set them for each case.
  void Make(int records, int items) {
    grid = std::make_unique<FakeGridSurface>(records, items);
    controller.SetGridView(grid.get());
    controller.OnGetControls = [this](int r, int i, TtmViewControls& controls) {
      // A blocked column covers that item in every record, a blocked cell just one record; the
      // controller gets the same control for both.
      if (blockedColumns.contains(i) || blockedCells.contains({r, i})) {
        controls.Include(TtmeViewControl::tmeVcBlockFocus);
      }
      // Separate from the focus block: such a cell can still be focused but not edited.
      if (editBlocked.contains({r, i})) controls.Include(TtmeViewControl::tmeVcBlockEdit);
    };
  }
  // Records the cell at which a key found no target and leaves Key unchanged, so the key goes on
  // afterwards.
  void Bound() {
    controller.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers, int r, int i) {
      bound << QPoint(r, i);
      boundKeys << Key;
    };
  }
  // Points in these tests are (record, item): x is the row and y the column, the reverse of screen
  // coordinates.
  QPoint Focus() const { return {controller.FocusedRecordIndex(), controller.FocusedItemIndex()}; }
  // Delivers what is still queued while the fixture's members exist, so no notification reaches a
  // later test.
  void TearDown() override { TtmViewMessage::Process(true); }

  // Declared before the controller and therefore destroyed after it, so the surface outlives the
  // controller that points to it.
  std::unique_ptr<FakeGridSurface> grid;
  TtmGridController controller;
  QSet<int> blockedColumns;
  QSet<QPair<int, int>> blockedCells;
  QSet<QPair<int, int>> editBlocked;
  QList<QPoint> bound;
  QList<int> boundKeys;
};

// Keys outside the editor on a 3 x 3 grid whose middle column is blocked.
TEST_F(GridControllerTest, WalkTableOnAGridWithABlockedMiddleColumn) {
  struct Case {
    const char* Name;
    QPoint Start;
    int Key;
    K Shift;
    std::function<void(TtmGridController&)> Mode;
    QPoint Focus;       // expected focus afterwards
    QList<QPoint> Bound;  // expected OnBoundKey calls
  };
  auto none = [](TtmGridController&) {};
  auto linear = [](TtmGridController& c) { c.IsLinearMoving = true; };
  auto allLinear = [](TtmGridController& c) {
    c.IsLinearMoving = c.IsLinearTabMoving = c.IsLinearReturnMoving = true;
  };
  auto linearTab = [](TtmGridController& c) { c.IsLinearTabMoving = true; };
  auto homeEnd = [](TtmGridController& c) { c.IsHomeEndMoving = true; };
  // With column 1 blocked, each record has the free columns 0 and 2. Right from (0, 2) has no
  // target in its record and is reported as bound; with linear moving it wraps to (1, 0) instead.
  // Home and End without their mode neither move nor report, unlike an arrow at the edge. Enter
  // stays put here even with every linear mode on; its moves belong to the editor table below.
  const Case cases[] = {
      {"Right skips the blocked column", {0, 0}, tmGridKey::Right, {}, none, {0, 2}, {}},
      {"Right at the edge", {0, 2}, tmGridKey::Right, {}, none, {0, 2}, {{0, 2}}},
      {"Right at the edge, linear", {0, 2}, tmGridKey::Right, {}, linear, {1, 0}, {}},
      {"Tab at the last cell, every mode", {2, 2}, tmGridKey::Tab, {}, allLinear, {2, 2}, {{2, 2}}},
      {"Shift+Tab, linear Tab", {1, 0}, tmGridKey::Tab, Qt::ShiftModifier, linearTab, {0, 2}, {}},
      {"Shift+Tab without it", {1, 0}, tmGridKey::Tab, Qt::ShiftModifier, none, {1, 0}, {{1, 0}}},
      {"Left skips back", {1, 2}, tmGridKey::Left, {}, none, {1, 0}, {}},
      {"Down", {0, 2}, tmGridKey::Down, {}, none, {1, 2}, {}},
      {"Up at the top", {0, 0}, tmGridKey::Up, {}, none, {0, 0}, {{0, 0}}},
      {"Home without the mode", {1, 2}, tmGridKey::Home, {}, none, {1, 2}, {}},
      {"Home", {1, 2}, tmGridKey::Home, {}, homeEnd, {1, 0}, {}},
      {"End without the mode", {1, 0}, tmGridKey::End, {}, none, {1, 0}, {}},
      {"End", {1, 0}, tmGridKey::End, {}, homeEnd, {1, 2}, {}},
      {"Enter is the platform's", {1, 0}, tmGridKey::Enter, {}, allLinear, {1, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(3, 3);
    blockedColumns = {1};
    bound.clear();
    // Cleared before Mode runs, since a flag set by the previous case would otherwise still hold.
    controller.IsLinearMoving = controller.IsLinearTabMoving = controller.IsLinearReturnMoving =
        controller.IsHomeEndMoving = false;
    c.Mode(controller);
    Bound();
    // The start cell must be free, or the expected focus would say nothing about the key.
    ASSERT_TRUE(controller.TryFocus(c.Start.x(), c.Start.y()));
    // A copy, because the controller may overwrite the key and the cases are const.
    int key = c.Key;
    controller.ProcessKeyDown(key, c.Shift);
    EXPECT_EQ(Focus(), c.Focus);
    // The surface has to follow the controller; a difference would mean that the two disagree
    // about the focused cell.
    EXPECT_EQ(QPoint(grid->FocusedRecordIndex(), grid->FocusedItemIndex()), c.Focus);
    EXPECT_EQ(bound, c.Bound);
  }
}

// Tab on the last cell of a 3 x 3 grid has nowhere to go even with every linear mode on. With no
// handler the key becomes 0, which marks it as consumed; with a handler, the key keeps whatever
// value the handler leaves.
TEST_F(GridControllerTest, WithoutABoundKeyHandlerTheKeyIsSwallowed) {
  Make(3, 3);
  controller.IsLinearMoving = controller.IsLinearTabMoving = controller.IsLinearReturnMoving = true;
  controller.TryFocus(2, 2);
  int key = tmGridKey::Tab;
  controller.ProcessKeyDown(key, {});
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Focus(), QPoint(2, 2));
  // A handler that leaves the key lets it go on.
  Bound();
  controller.OnBoundKey = [](int&, Qt::KeyboardModifiers, int, int) {};
  key = tmGridKey::Tab;
  controller.ProcessKeyDown(key, {});
  EXPECT_EQ(key, tmGridKey::Tab);
}

// The same key either moves the caret or leaves the cell, depending on the edit state passed along
// with it.
TEST_F(GridControllerTest, EditorKeysFollowTheCaretAndTheDropDown) {
  struct Case {
    const char* Name;
    QPoint Start;
    int Key;
    TtmrGridEditState Edit;
    bool ReturnLinear;
    QPoint Focus;
  };
  // As the variable names show, the three numbers are the caret position, the text length and the
  // selected length; the second flag is the open drop-down.
  TtmrGridEditState inside{true, false, 2, 5, 0};
  TtmrGridEditState atStart{true, false, 0, 5, 0};
  TtmrGridEditState atEnd{true, false, 5, 5, 0};
  // The caret stands at 5 of 5 as in atEnd, and only the selection differs. That is enough to
  // reverse both arrows: Left leaves although the caret is not at 0, and Right stays although it
  // is at the end.
  TtmrGridEditState allSelected{true, false, 5, 5, 5};
  TtmrGridEditState dropDown{true, true, 0, 4, 0};
  const Case cases[] = {
      {"Left inside the text stays", {1, 2}, tmGridKey::Left, inside, false, {1, 2}},
      {"Left at 0 leaves", {1, 2}, tmGridKey::Left, atStart, false, {1, 0}},
      {"Left with all selected leaves", {1, 2}, tmGridKey::Left, allSelected, false, {1, 0}},
      {"Right at the end leaves", {1, 0}, tmGridKey::Right, atEnd, false, {1, 2}},
      {"Right with all selected stays", {1, 0}, tmGridKey::Right, allSelected, false, {1, 0}},
      {"Enter at the last column stays", {0, 2}, tmGridKey::Enter, atEnd, false, {0, 2}},
      {"Enter at the last column, linear Enter", {0, 2}, tmGridKey::Enter, atEnd, true, {1, 0}},
      {"Down in a drop-down stays", {0, 0}, tmGridKey::Down, dropDown, false, {0, 0}},
      {"Down in a text editor", {0, 0}, tmGridKey::Down, atEnd, false, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(3, 3);
    blockedColumns = {1};
    // Written for each case, true or false, so that the linear Enter case does not affect the
    // drop-down and text editor cases after it.
    controller.IsLinearReturnMoving = c.ReturnLinear;
    Bound();
    controller.TryFocus(c.Start.x(), c.Start.y());
    int key = c.Key;
    controller.ProcessEditKeyDown(key, {}, c.Edit);
    EXPECT_EQ(Focus(), c.Focus);
  }
}

// Down normally keeps the column and passes over records where it is blocked: (0, 1) to (2, 1).
// With linear moving it stays with the next record and looks for a free cell there, so blocking
// (1, 0) and (1, 1) leaves (1, 2).
TEST_F(GridControllerTest, DownOntoABlockedCell) {
  Make(4, 3);
  blockedCells = {{1, 1}};
  controller.TryFocus(0, 1);
  int key = tmGridKey::Down;
  controller.ProcessKeyDown(key, {});
  EXPECT_EQ(Focus(), QPoint(2, 1));  // skips to the record below
  controller.IsLinearMoving = true;
  controller.TryFocus(0, 1);
  blockedCells = {{1, 0}, {1, 1}};
  key = tmGridKey::Down;
  controller.ProcessKeyDown(key, {});
  EXPECT_EQ(Focus(), QPoint(1, 2));  // walks record 1 from column 0 rightwards
}

// The block belongs to a cell, but the surface can only switch whole columns. The controller
// therefore has to set the column again at each focus: off for (0, 1), back on for (1, 1).
TEST_F(GridControllerTest, FocusSwitchesColumnEditingByTheEditBlock) {
  Make(2, 2);
  editBlocked = {{0, 1}};
  controller.TryFocus(0, 1);
  EXPECT_FALSE(grid->IsColumnEditable(1));
  controller.TryFocus(1, 1);
  EXPECT_TRUE(grid->IsColumnEditable(1));
  EXPECT_GE(grid->KeyboardFocusCalls, 2);
}

TEST_F(GridControllerTest, RefreshAfterARefill) {
  Make(3, 2);
  controller.TryFocus(2, 1);
  grid->SetRecordCount(1);  // the focused record is gone
  blockedCells = {{0, 0}};
  // One record remains and its first cell is blocked, so (0, 1) is the only cell that can take the
  // focus.
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(0, 1));
  blockedColumns = {0, 1};
  // With both columns blocked no cell is left, and the focus becomes -1 / -1 instead of staying on
  // a blocked cell.
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(-1, -1));
}

TEST_F(GridControllerTest, ReservationsAreAppliedOnceAtTheNextRefresh) {
  Make(6, 2);
  QList<bool> results;
  controller.OnReservedFocusResultEvent = [&results](bool ok) { results << ok; };
  // Last two records blocked in column 1: the third from the end.
  blockedCells = {{4, 1}, {5, 1}};
  // Of the records 0 to 5, 5 and 4 are blocked in column 1, so the search from the end stops at 3.
  // Nothing moves until Refresh, which also clears the reservation.
  controller.ReserveFocusLast(1);
  EXPECT_TRUE(controller.IsReserved());
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(3, 1));
  EXPECT_FALSE(controller.IsReserved());

  controller.ReserveFocus(1);  // one record below the current
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(3, 1));  // (4, 1) is blocked: failure, the focus stays
  // Two records match on either side of the focused record 3. Landing on 2 shows that the search
  // does not simply go down from the focus.
  grid->SetValue(2, 0, "Busan");
  grid->SetValue(4, 0, "Busan");
  controller.ReserveFocus(0, QVariant("Busan"), 0);
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(2, 0));  // the first equal record
  // No record holds this value, so the reservation fails and adds the last false to the results.
  controller.ReserveFocus(0, QVariant("Kobe"), 0);
  controller.Refresh();
  EXPECT_EQ(results, (QList<bool>{true, false, true, false}));
}

TEST_F(GridControllerTest, FiveMovesInOneTurnNotifyOnceWithTheLastCell) {
  Make(5, 2);
  QList<QPoint> changes;
  controller.OnGridFocusChangedEvent = [&changes](int r, int i) { changes << QPoint(r, i); };
  // Visits (0, 0), (1, 1), (2, 0), (3, 1) and (4, 0). Each is a real move, yet only the last may
  // be reported once the queue runs.
  for (int r = 0; r < 5; ++r) controller.TryFocus(r, r % 2);
  EXPECT_TRUE(changes.isEmpty());
  TtmViewMessage::Process(true);
  EXPECT_EQ(changes, QList<QPoint>{QPoint(4, 0)});
}

TEST_F(GridControllerTest, ClickOnABlockedCellIsRefusedAndReported) {
  Make(3, 3);
  blockedCells = {{2, 1}};
  QList<QPoint> refused;
  controller.OnBlockedFocusWhenClickEvent = [&refused](int r, int i) { refused << QPoint(r, i); };
  controller.TryFocus(0, 0);
  // The platform moved its focus to the clicked cell.
  grid->SetFocusedRecord(2);
  // Set on the surface, not through the controller, which still remembers (0, 0) and can return
  // there.
  grid->SetFocusedItem(1);
  controller.ProcessFocusedItemChanged(0, 1);
  EXPECT_EQ(Focus(), QPoint(0, 0));
  EXPECT_EQ(refused, QList<QPoint>{QPoint(2, 1)});
  // The column stays open to the user's next click, also in the same turn.
  EXPECT_TRUE(grid->IsColumnFocusable(1));

  // With linear moving too the click passes to no other cell of its record:
  // what is typed next is not meant for one.
  controller.IsLinearMoving = true;
  // Emptied so that the next check sees the report of its own call only.
  refused.clear();
  controller.ProcessFocusedItemChanged(0, 1);
  EXPECT_EQ(Focus(), QPoint(0, 0));
  EXPECT_EQ(refused, QList<QPoint>{QPoint(2, 1)});
  // A click on a free cell is taken without report.
  grid->SetFocusedRecord(1);
  grid->SetFocusedItem(1);
  refused.clear();
  controller.ProcessFocusedRecordChanged(2, 1);
  EXPECT_EQ(Focus(), QPoint(1, 1));
  EXPECT_TRUE(refused.isEmpty());
}

TEST_F(GridControllerTest, EntryFromAnotherGridAndTheCloseUp) {
  Make(2, 3);
  blockedColumns = {0};
  int key = tmGridKey::Down;
  // This overload also takes the key with which the focus enters, and uses it to choose the
  // direction when the given cell is blocked.
  EXPECT_TRUE(controller.TryFocus(key, {}, 0, 0));  // (0, 0) blocked: walks down ... edge
  key = tmGridKey::Tab;
  // Tab searches to the right, so the blocked (0, 0) leads to (0, 1).
  EXPECT_TRUE(controller.TryFocus(key, {}, 0, 0));
  EXPECT_EQ(Focus(), QPoint(0, 1));
  key = tmGridKey::Home;
  // Home gives no direction for entering, so the call fails although (1, 1) itself is free.
  EXPECT_FALSE(controller.TryFocus(key, {}, 1, 1));
  // Closing the drop-down moves on within the record, from (0, 1) to (0, 2).
  controller.ProcessComboBoxPropertiesCloseUp();
  EXPECT_EQ(Focus(), QPoint(0, 2));
}

TEST(GridKeys, QtKeysTranslateToTheControllersCodes) {
  struct Case {
    Qt::Key Key;
    int Code;
  };
  // Backtab shares the code of Tab, so the direction has to come from the Shift modifier, as in
  // the Shift+Tab cases above. A key the controller does not handle gives 0, the same value that a
  // consumed key has.
  const Case cases[] = {{Qt::Key_Tab, 9},   {Qt::Key_Backtab, 9}, {Qt::Key_Return, 13},
                        {Qt::Key_Enter, 13}, {Qt::Key_End, 35},    {Qt::Key_Home, 36},
                        {Qt::Key_Left, 37},  {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                        {Qt::Key_Down, 40},  {Qt::Key_A, 0}};
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.Key, Qt::NoModifier);
    EXPECT_EQ(tmGridKey::FromKeyEvent(event), c.Code) << c.Key;
  }
}

}  // namespace
