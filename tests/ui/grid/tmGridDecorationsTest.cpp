/*
 * Checks the extras laid over a grid: the box of four strips round a cell, the drop-down button in
 * empty combo cells, the switch for the selection of an unfocused grid, and a copy guard on one
 * column. The box arithmetic is tested first by itself, then through a boxer that gets its cell
 * places from a fake surface. The later tests use a real view, which Setup joins to its model and
 * controller before the delegate, key hooks or focus are touched.
 */
#include "common/runtime/tmLog.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"

#include "tmFakeGridSurface.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

namespace {

TEST(GridBoxer, StripsFollowTheCellInTheParentsCoordinates) {
  // Cell (100, 42, 50 x 20) in a grid at (10, 30), round 1, box 1, pictures 2 thick:
  // T = 42 + 30 - 1 = 71, L = 100 + 10 - 1 = 109, R = 150 + 10 + 1 - 1 = 160,
  // B = 62 + 30 + 1 = 93.
  const TtmrBoxStrips s = TtmBoxStrips({100, 42, 50, 20}, {10, 30}, 1, 1, 2, 2);
  EXPECT_EQ(QList<int>({s.T, s.L, s.B, s.R}), QList<int>({71, 109, 93, 160}));
  // Each strip straddles its edge line, half of its 2 pixels on either side: y = T - 1 = 70, and
  // the width is R - L = 160 - 109 = 51.
  EXPECT_EQ(s.Top, QRect(109, 70, 51, 2));
  EXPECT_EQ(s.Bottom, QRect(109, 92, 51, 2));  // ends at 93 + 1
  // The upright strips run from T to B: 93 - 71 = 22 high, starting at x = L - 1 = 108.
  EXPECT_EQ(s.Left, QRect(108, 71, 2, 22));
  EXPECT_EQ(s.Right, QRect(159, 71, 2, 22));   // ends at 160 + 1
}

TEST(GridBoxer, ShowsLogsAndKeepsTheOldPlaceForAnInvalidCell) {
  QWidget window;
  auto* gridControl = new QWidget(&window);
  gridControl->move(10, 30);
  FakeGridSurface grid(3, 4);  // cell (r, i) at (i * 50, 22 + r * 20), 50 x 20
  TtmGridBoxer boxer(gridControl, &grid);
  QPixmap line(2, 2);
  line.fill(Qt::red);
  // The pictures give the thickness of 2 and no other setting is changed, so the strips must land
  // where the first test puts them.
  boxer.SetHorizontalPicture(line);
  boxer.SetVerticalPicture(line);
  // The log mode is static, so it is set back to none below, before any check can end the test.
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  testing::internal::CaptureStdout();
  boxer.ShowBox(1, 2);
  const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  EXPECT_TRUE(boxer.Visible());
  // Cell (100, 42): the figures of the arithmetic above.
  EXPECT_TRUE(log.contains("DrawBox at Record 1, Item 2 (T:71/L:109/B:93/R:160)")) << log.toStdString();
  EXPECT_EQ(boxer.Strips()[0]->geometry(), QRect(109, 70, 51, 2));
  // The strips are children of the grid's parent, which is why the grid's own offset (10, 30) goes
  // into their places.
  EXPECT_EQ(boxer.Strips()[0]->parentWidget(), &window);
  boxer.ShowBox(7, 2);  // no such record: the strips stay where they were
  // The index asked for is kept though nothing was moved, so it does not tell where the strips
  // are.
  EXPECT_EQ(boxer.RecordIndex(), 7);
  EXPECT_EQ(boxer.Strips()[0]->geometry(), QRect(109, 70, 51, 2));
  EXPECT_FALSE(boxer.Strips()[0]->isHidden());
  boxer.HideBox();
  EXPECT_FALSE(boxer.Visible());
  EXPECT_TRUE(boxer.Strips()[3]->isHidden());
}

struct CargoRow {
  TtmrViewSet Name;
  TtmrViewSet Unit;
};

TEST(GridComboBoxStyler, DropDownButtonOnlyInEmptyCells) {
  TtmGridRows<CargoRow> rows;
  // One accessor per column, in the order of the model's columns: item 1 is Unit.
  rows.Cells = {[](CargoRow& r) -> TtmrViewSet& { return r.Name; },
                [](CargoRow& r) -> TtmrViewSet& { return r.Unit; }};
  CargoRow filled;
  filled.Name.SetString("Wheat");
  filled.Unit.SetString("MT");
  CargoRow empty;
  empty.Name.SetString("Coal");
  empty.Unit.SetNull();
  rows.Rows = {filled, empty};
  TtmGridColumn name;
  name.Caption = "Cargo";
  TtmGridColumn unit;
  unit.Caption = "Unit";
  unit.Editor = TtmeGridEditorKind::tmeGekCombo;
  unit.Items = {"MT", "LT", "M3"};
  QWidget window;
  TtmGridTableModel model({name, unit}, &rows);
  TtmGridController controller;
  // The window owns the view as its Qt parent and deletes it.
  auto* view = new TtmControlledTableView(&window);
  view->Setup(&model, &controller);
  TtmGridComboBoxStyler combo;
  // The value is the item index of the styled column, here Unit.
  combo.Columns[0] = 1;
  view->Delegate()->ComboBoxStyler = &combo;
  EXPECT_FALSE(combo.ShowsDropDownButton(model.index(0, 1)));  // filled: plain text
  EXPECT_TRUE(combo.ShowsDropDownButton(model.index(1, 1)));   // empty: the button
  EXPECT_FALSE(combo.ShowsDropDownButton(model.index(1, 0)));  // not a styled column
  view->setGeometry(0, 0, 200, 70);
  window.resize(220, 90);
  window.show();
  EXPECT_TRUE(tmuitest::RenderWindow(window, "grid-combo-styler"));

  // Editing always uses the column's combo editor, filled or not.
  QStyleOptionViewItem option;
  // createEditor is called directly, so the test owns the editor and deletes it before the window
  // goes.
  std::unique_ptr<QWidget> editor(view->Delegate()->createEditor(view->viewport(), option, model.index(0, 1)));
  EXPECT_NE(qobject_cast<QComboBox*>(editor.get()), nullptr);

  // The select-style controller switches the grid's delegate between hiding
  // and showing the selection of the unfocused grid (drawn: tmGridSelectionPaintTest).
  TtmGridSelectStyleController select(view);
  EXPECT_TRUE(select.IsInactiveSelectionShown());
  select.HideInactiveSelection();
  EXPECT_FALSE(select.IsInactiveSelectionShown());
  // The delegate's flag is the opposite of the controller's answer.
  EXPECT_TRUE(view->Delegate()->HidesUnfocusedSelection);
  select.ShowInactiveSelection();
  EXPECT_TRUE(select.IsInactiveSelectionShown());
  EXPECT_FALSE(view->Delegate()->HidesUnfocusedSelection);
}

}  // namespace

namespace {

TEST(GridGuardsOnTheView, CopyGuardInThePortColumnOnly) {
  TtmGridRows<CargoRow> rows;
  rows.Cells = {[](CargoRow& r) -> TtmrViewSet& { return r.Name; },
                [](CargoRow& r) -> TtmrViewSet& { return r.Unit; }};
  CargoRow row;
  row.Name.SetString("Busan");
  row.Unit.SetString("MT");
  rows.Rows = {row};
  TtmGridColumn port;
  port.Caption = "Port";
  TtmGridColumn unit;
  unit.Caption = "Unit";
  QWidget window;
  TtmGridTableModel model({port, unit}, &rows);
  TtmGridController controller;
  auto* view = new TtmControlledTableView(&window);
  view->Setup(&model, &controller);
  TtmGridValueCopyBlocker blocker(view, 0);
  // The answer is false whatever the blocker did, so any blocking comes from the blocker itself.
  view->KeyHooks << [&blocker](int& Key, Qt::KeyboardModifiers Shift) {
    blocker.ProcessKeyDownEvent(Key, Shift);
    return false;
  };
  window.show();
  controller.TryFocus(0, 0);
  // A known text tells three outcomes apart: "before" if nothing happened, "Busan" if the copy
  // went through, empty if the guard worked.
  QApplication::clipboard()->setText("before");
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  TtmViewMessage::Process(true);
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  controller.TryFocus(0, 1);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  // The clipboard was empty until now, so "MT" can only come from the second key press.
  EXPECT_EQ(QApplication::clipboard()->text(), "MT");  // copied as usual
}

}  // namespace
