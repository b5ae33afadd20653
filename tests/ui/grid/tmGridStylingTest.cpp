/*
 * Checks how the look of a grid cell is worked out from style sets and handlers, how the table
 * model hands that look to a view through its roles, and how the key guards of a grid treat a key
 * press. The styler tests share one set of handlers that fixes which cells are blocked or
 * highlighted, so each test only fills in styles. The guards take the key by reference and change
 * it to tell the grid what is left to do. Follow-up work of the negative value, confirmation and
 * copy guards waits in the TtmViewMessage queue, so those tests look at the state before and after
 * TtmViewMessage::Process.
 */
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"

#include "tmFakeGridSurface.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>

namespace {

const QColor kGrey(200, 200, 200);
const QColor kRed(Qt::red);

// An invalid QColor means the style leaves that colour alone, so a colour from an earlier style
// survives. Boldness has no such unassigned state here: a style built with false also takes back
// the bold of the one before it.
TtmGridCellStyle Style(QColor text, QColor container, bool bold) {
  TtmGridCellStyle style;
  style.TextColor = text;
  style.ContainerColor = container;
  style.IsBold = bold;
  return style;
}

// The handlers give four kinds of cell. Row 0, item 1 is blocked for editing and highlighted; row
// 1, items 0 and 1 are highlighted only; row 0, item 0 and the items from 2 on have neither. The
// grid is declared before the styler because the styler keeps a pointer to it and must be
// destroyed first.
class StylerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    styler.GridView = &grid;
    styler.OnGetControls = [this](int r, int i, TtmViewControls& c) {
      if (r == 0 && i == 1) c.Include(TtmeViewControl::tmeVcBlockEdit);
    };
    styler.OnGetEffects = [this](int r, int i, TtmViewEffects& e) {
      if (i == 1 || (r == 1 && i == 0)) e.Include(TtmeViewEffect::tmeVeHighlight);
    };
  }
  FakeGridSurface grid{2, 12};
  TtmGridStyler styler;
};

TEST_F(StylerTest, StylesApplyInOrderAndTheLastDecidesBoldness) {
  TtmGridCellStyleSet set;
  set.ControlBlockEditCellStyle = Style(QColor(), kGrey, true);
  set.EffectHighlightCellStyle = Style(kRed, QColor(), false);
  styler.GridViewCellStyleSet = set;
  // Block edit (grey, bold) then highlight (red text, not bold).
  const TtmGridContentStyle style = styler.CellStyle(0, 1);
  // The highlight style has no container colour, so the grey of the block edit style stays.
  EXPECT_EQ(style.Color, kGrey);
  EXPECT_EQ(style.TextColor, kRed);
  EXPECT_FALSE(style.Bold);
  // The block edit style asked for bold, but the final result is not bold, and so no font is
  // assigned.
  EXPECT_FALSE(style.FontAssigned);
  // Highlight alone: no container colour assigned.
  const TtmGridContentStyle highlight = styler.CellStyle(1, 0);
  EXPECT_FALSE(highlight.ColorAssigned);
  EXPECT_TRUE(highlight.TextColorAssigned);
}

TEST_F(StylerTest, BoldResultUsesTheAlternativeStyleWhenAssigned) {
  TtmGridCellStyleSet set;
  set.EffectHighlightCellStyle = Style(kRed, QColor(), true);
  styler.GridViewCellStyleSet = set;
  EXPECT_FALSE(styler.CellStyle(1, 0).IsAlternative);  // not assigned: Style
  // Two things are needed for the alternative style: a bold result and this flag. Cell (1, 0) was
  // bold before the flag was set and still answered false.
  styler.HasStyleForAlternative = true;
  EXPECT_TRUE(styler.CellStyle(1, 0).IsAlternative);
  EXPECT_TRUE(styler.CellStyle(1, 0).Bold);
  EXPECT_FALSE(styler.CellStyle(0, 0).IsAlternative);  // not bold
}

TEST_F(StylerTest, ColumnSetsAndTheGridWideSet) {
  styler.GridViewCellStyleSet.DefaultCellStyle = Style(Qt::black, Qt::white, false);
  // Columns and ColumnCellStyleSets share the slot number, which is not the item number: slot 0
  // serves item 3 here and slot 9, the last one, serves item 7. Setting only one of the two arrays
  // would leave the style without its column.
  styler.Columns[0] = 3;
  styler.ColumnCellStyleSets[0].DefaultCellStyle = Style(Qt::blue, QColor(), false);
  styler.Columns[9] = 7;
  styler.ColumnCellStyleSets[9].DefaultCellStyle = Style(Qt::green, QColor(), false);
  EXPECT_EQ(styler.CellStyle(0, 3).TextColor, QColor(Qt::blue));
  EXPECT_EQ(styler.CellStyle(0, 7).TextColor, QColor(Qt::green));
  EXPECT_EQ(styler.CellStyle(0, 11).TextColor, QColor(Qt::black));  // no column set: grid-wide
  EXPECT_EQ(styler.CellStyle(0, 11).Color, QColor(Qt::white));
  // The handler runs after the sets are applied and changes the result in place, so the blue of
  // item 3 becomes magenta.
  styler.OnGetCellStyleEvent = [](int, int i, TtmGridContentStyle& s) {
    if (i == 3) s.TextColor = Qt::magenta;
  };
  EXPECT_EQ(styler.CellStyle(0, 3).TextColor, QColor(Qt::magenta));  // last word
}

TEST_F(StylerTest, AColumnStyleSetStartsFromTheGridWideSet) {
  // Grid-wide: pale yellow behind blocked cells, red highlighted text.
  styler.GridViewCellStyleSet.ControlBlockEditCellStyle = Style(QColor(), QColor(254, 254, 203), false);
  styler.GridViewCellStyleSet.EffectHighlightCellStyle = Style(kRed, QColor(), false);
  // Column 0 of its own: grey behind every cell, highlighted text blue.
  TtmGridCellStyleSet* own = styler.ColumnStyleSet(0);
  ASSERT_NE(own, nullptr);
  // The pointer leads into the styler's own slot, so a write through it counts at once and nothing
  // has to be assigned back. Only single fields are changed; the other fields of the set stay as
  // the slot holds them.
  own->DefaultCellStyle.ContainerColor = QColor(242, 242, 242);
  own->EffectHighlightCellStyle.TextColor = Qt::blue;
  EXPECT_EQ(styler.ColumnStyleSet(0), own);  // the same slot again
  // The slot records the item it was given to, which lets a second request for the same item find
  // it instead of using up another one.
  EXPECT_EQ(styler.Columns[0], 0);
  // Row 1, item 0 is highlighted, not blocked: grey container, blue text.
  EXPECT_EQ(styler.CellStyle(1, 0).Color, QColor(242, 242, 242));
  EXPECT_EQ(styler.CellStyle(1, 0).TextColor, QColor(Qt::blue));
  // Row 0, item 1 (blocked for editing, highlighted) keeps the grid-wide look.
  EXPECT_EQ(styler.CellStyle(0, 1).Color, QColor(254, 254, 203));
  EXPECT_EQ(styler.CellStyle(0, 1).TextColor, kRed);
  // Nine more columns fill the slots; an eleventh finds none.
  for (int item = 10; item < 19; ++item) EXPECT_NE(styler.ColumnStyleSet(item), nullptr) << item;
  EXPECT_EQ(styler.ColumnStyleSet(19), nullptr);
  EXPECT_EQ(styler.ColumnStyleSet(-1), nullptr);
}

TEST_F(StylerTest, TheTableModelAnswersTheResolvedColours) {
  struct Row {
    TtmrViewSet A;
    TtmrViewSet B;
  };
  TtmGridRows<Row> rows;
  // Each entry of Cells picks the value of one column out of a row, so the list needs as many
  // entries, in the same order, as the model has columns. The model works on a pointer to rows,
  // which therefore has to outlive it.
  rows.Cells = {[](Row& r) -> TtmrViewSet& { return r.A; }, [](Row& r) -> TtmrViewSet& { return r.B; }};
  rows.Rows.resize(2);
  TtmGridColumn column;
  TtmGridTableModel model({column, column}, &rows);
  TtmGridCellStyleSet set;
  set.ControlBlockEditCellStyle = Style(QColor(), kGrey, true);
  set.EffectHighlightCellStyle = Style(kRed, QColor(), false);
  styler.GridViewCellStyleSet = set;
  model.Styler = &styler;
  const QModelIndex cell = model.index(0, 1);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), kGrey);
  EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), kRed);
  // The highlight style comes last and is not bold, so the model has no font to offer.
  EXPECT_FALSE(cell.data(Qt::FontRole).isValid());
  // This cell has no control or effect and the default style is empty. An invalid value leaves the
  // background to the view, while a default brush would override it.
  EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());

  // As a view reads them: all roles of a cell at once, cell after cell. Each
  // cell answers its own look, and a look changed between two reads shows.
  const auto read = [&model](int ARow, int AColumn) {
    std::array<QModelRoleData, 3> roles{QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::ForegroundRole),
                                        QModelRoleData(Qt::FontRole)};
    model.multiData(model.index(ARow, AColumn), roles);
    return roles;
  };
  auto blocked = read(0, 1);
  EXPECT_EQ(blocked[0].data().value<QBrush>().color(), kGrey);
  EXPECT_EQ(blocked[1].data().value<QBrush>().color(), kRed);
  EXPECT_FALSE(blocked[2].data().isValid());
  const auto plain = read(0, 0);
  EXPECT_FALSE(plain[0].data().isValid());
  // Nothing tells the model about this change. A look kept from the reads above would still answer
  // grey.
  styler.GridViewCellStyleSet.ControlBlockEditCellStyle = Style(QColor(), Qt::blue, true);
  blocked = read(0, 1);
  EXPECT_EQ(blocked[0].data().value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::blue));
}

class GuardTest : public ::testing::Test {
 protected:
  // The message queue is shared by all tests of the program, so anything still waiting is run
  // here, before it can reach the next test.
  void TearDown() override { TtmViewMessage::Process(true); }
  FakeGridSurface grid{3, 3};
};

TEST_F(GuardTest, NegativeInputPutsTheStoredValueBackOnTheNextTurn) {
  // After is the edit value once the queue has run: the stored number 1200 if the input was
  // refused, or the typed text if it was left alone.
  struct Case {
    const char* Name;
    int Key;
    const char* Typed;
    bool Negative;
    QVariant After;
  };
  // Either sign of a negative is enough. The minus key counts even when the text is a lone "-",
  // which is no number yet, and the text "-3" counts although the last key was a 3.
  const Case cases[] = {
      {"minus key", tmGridKey::Minus, "-1200", true, 1200},
      {"numeric pad minus", tmGridKey::NumMinus, "-", true, 1200},
      {"digit", '5', "12005", false, "12005"},
      {"no number counts as 0", 'a', "abc", false, "abc"},
      {"negative text", '3', "-3", true, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QLineEdit editor;
    grid.EditorWidget = &editor;
    grid.SetValue(1, 2, 1200);
    grid.SetFocusedRecord(1);
    grid.SetFocusedItem(2);
    // A new guard for each case, so the key saved in one case cannot decide the next. SaveKey has
    // to come before ResetNegativeValue, which looks at that key as well as at the text.
    TtmGridNegativeValueBlocker blocker(&grid);
    blocker.SaveKey(c.Key);
    grid.StartEdit(c.Typed);
    editor.setText(c.Typed);
    EXPECT_EQ(blocker.ResetNegativeValue(), c.Negative);
    EXPECT_EQ(editor.text(), c.Typed);  // nothing changes inside the event
    TtmViewMessage::Process(true);
    EXPECT_EQ(grid.EditText, c.After);
  }
}

TEST_F(GuardTest, DestroyedGuardRunsNothingAfterwards) {
  QLineEdit editor;
  grid.EditorWidget = &editor;
  grid.SetValue(0, 0, 1200);
  grid.SetFocusedRecord(0);
  grid.SetFocusedItem(0);
  grid.StartEdit("-5");
  editor.setText("-5");
  {
    TtmGridNegativeValueBlocker blocker(&grid);
    blocker.SaveKey(tmGridKey::Minus);
    // True means the reset is now waiting in the queue. The guard goes out of scope before the
    // queue runs, so it has to withdraw the message, or the message would reach a destroyed
    // object.
    EXPECT_TRUE(blocker.ResetNegativeValue());
  }
  int confirms = 0;
  {
    TtmGridDeleteConfirmCellController confirm(&grid);
    confirm.GridField = 0;
    confirm.OnGetOriginalCellValue = [](int, int, bool& ok, QString& value) {
      ok = true;
      value = "Wheat";
    };
    confirm.OnDeleteConfirmEvent = [&confirms](int, int) { ++confirms; };
    int key = tmGridKey::Delete;
    confirm.ProcessKeyDown(key, {});
    // A key of 0 shows that the request was accepted. Without this check, the count of 0 below
    // could also mean that nothing was ever asked.
    EXPECT_EQ(key, 0);
  }
  TtmViewMessage::Process(true);
  EXPECT_EQ(grid.EditText, QVariant("-5"));
  EXPECT_EQ(confirms, 0);
}

TEST_F(GuardTest, DeleteWithConfirmationOnTheNameColumn) {
  QString stored;
  QList<QPoint> confirms;
  TtmGridDeleteConfirmCellController confirm(&grid);
  confirm.GridField = 1;
  // The handler captures stored by reference, so assigning a new name below changes what the guard
  // sees at its next key.
  confirm.OnGetOriginalCellValue = [&stored](int, int, bool& ok, QString& value) {
    ok = true;
    value = stored;
  };
  confirm.OnDeleteConfirmEvent = [&confirms](int r, int i) { confirms << QPoint(r, i); };
  grid.SetFocusedRecord(2);
  grid.SetFocusedItem(1);
  // An empty stored name: nothing happens.
  int key = tmGridKey::Delete;
  confirm.ProcessKeyDown(key, {});
  // The untouched key tells the grid to treat Delete as usual. It also still holds Delete for the
  // next call, which does not set it again.
  EXPECT_EQ(key, tmGridKey::Delete);
  TtmViewMessage::Process(true);
  EXPECT_TRUE(confirms.isEmpty());
  // A filled one: raised once, after the key handling.
  stored = "Wheat";
  confirm.ProcessKeyDown(key, {});
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(confirms.isEmpty());
  TtmViewMessage::Process(true);
  // The point is the focused row and item, (2, 1).
  EXPECT_EQ(confirms, QList<QPoint>{QPoint(2, 1)});
  // Backspace in an emptied editor cancels the edit and asks the same way.
  QLineEdit editor;
  key = tmGridKey::Backspace;
  confirm.ProcessEditKeyDown(1, &editor, key, {});
  // Changing the key to Escape makes the grid leave the edit, while the question itself waits in
  // the queue.
  EXPECT_EQ(key, tmGridKey::Escape);
  editor.setText("Whe");  // text left: an ordinary Backspace
  key = tmGridKey::Backspace;
  confirm.ProcessEditKeyDown(1, &editor, key, {});
  EXPECT_EQ(key, tmGridKey::Backspace);
  TtmViewMessage::Process(true);
  // One from Delete and one from Backspace in the empty editor. Backspace with text left added
  // none.
  EXPECT_EQ(confirms.size(), 2);
}

TEST_F(GuardTest, CopyGuardSwallowsCopyAndCutAndClearsTheClipboard) {
  // The guarded column is item 1. For a key in the grid the guard goes by the focused item; for a
  // key in an editor it gets the item as an argument.
  TtmGridValueCopyBlocker blocker(&grid, 1);
  QApplication::clipboard()->setText("Busan internal");
  grid.SetFocusedItem(1);
  int key = tmGridKey::C;
  blocker.ProcessKeyDownEvent(key, Qt::ControlModifier);
  EXPECT_EQ(key, 0);
  key = tmGridKey::X;
  blocker.ProcessEditKeyDownEvent(1, key, Qt::ControlModifier);
  EXPECT_EQ(key, 0);
  // The clipboard is cleared by a message, not inside the key handling, and this flag shows that
  // the message is on its way.
  EXPECT_TRUE(blocker.IsSendedMessage());
  TtmViewMessage::Process(true);
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  // Another column, or C without Ctrl, passes.
  grid.SetFocusedItem(2);
  key = tmGridKey::C;
  blocker.ProcessKeyDownEvent(key, Qt::ControlModifier);
  EXPECT_EQ(key, tmGridKey::C);
  grid.SetFocusedItem(1);
  // The key still holds C, because the call for item 2 let it through. Column and Ctrl must both
  // match before the guard steps in.
  blocker.ProcessKeyDownEvent(key, Qt::NoModifier);
  EXPECT_EQ(key, tmGridKey::C);
}

TEST_F(GuardTest, DeleteOnANumericCellSendsOneChangeWithThatCellEmpty) {
  struct Row {
    TtmrViewSet Name;
    TtmrViewSet Quantity;
  };
  TtmGridRows<Row> rows;
  rows.Cells = {[](Row& r) -> TtmrViewSet& { return r.Name; },
                [](Row& r) -> TtmrViewSet& { return r.Quantity; }};
  Row row;
  row.Name.SetString("Wheat");
  row.Quantity.SetFloat(50000);
  rows.Rows = {row, row};
  QList<Row> changes;
  // The handler gets a whole row by value, so the copies in changes stay as they were sent.
  rows.OnChange = [&changes](Row set) { changes << set; };
  FakeGridSurface two(2, 2);
  two.SetFocusedRecord(1);
  two.SetFocusedItem(1);
  TtmGridDeleteCellController deleter(&two, &rows);
  int key = 'A';
  deleter.ProcessKeyDown(key);
  EXPECT_TRUE(changes.isEmpty());
  key = tmGridKey::Delete;
  deleter.ProcessKeyDown(key);
  // This controller acts inside the key handling: the change is already there without running the
  // queue.
  EXPECT_EQ(key, 0);
  ASSERT_EQ(changes.size(), 1);
  // Changed and empty together say that the value is to be cleared. The name is sent along filled
  // but not marked as changed, so a receiver can tell the two apart.
  EXPECT_TRUE(changes[0].Quantity.IsChanged);
  EXPECT_TRUE(changes[0].Quantity.IsEmpty());
  EXPECT_FALSE(changes[0].Name.IsChanged);
  EXPECT_EQ(changes[0].Name.GetString(), "Wheat");
}

}  // namespace
