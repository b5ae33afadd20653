#include "common/runtime/tmMessage.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"

#include "tmSelectionCells.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace {

// A port row: name, a hidden identifier, distance, speed.
struct PortRow {
  TtmrViewSet Port;
  TtmrViewSet Uid;
  TtmrViewSet Distance;
  TtmrViewSet Speed;
};

class ControlledTableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.Cells = {[](PortRow& r) -> TtmrViewSet& { return r.Port; },
                  [](PortRow& r) -> TtmrViewSet& { return r.Uid; },
                  [](PortRow& r) -> TtmrViewSet& { return r.Distance; },
                  [](PortRow& r) -> TtmrViewSet& { return r.Speed; }};
    const char* ports[] = {"Busan", "Singapore", "Rotterdam"};
    for (int i = 0; i < 3; ++i) {
      PortRow row;
      row.Port.SetString(ports[i]);
      row.Uid.SetString(QStringLiteral("uid-%1").arg(i));
      row.Distance.SetFloat(1000.0 * (i + 1));
      row.Speed.SetFloat(12.5);
      rows.Rows.push_back(row);
    }
    rows.OnChange = [this](PortRow set) { changes << set; };
    auto column = [](const char* caption, const char* format, TtmeGridEditorKind editor) {
      TtmGridColumn c;
      c.Caption = caption;
      c.DisplayFormat = format;
      c.Editor = editor;
      return c;
    };
    TtmGridColumn port = column("Port", "", TtmeGridEditorKind::tmeGekText);
    port.IsPortName = true;
    TtmGridColumn uid = column("UID", "", TtmeGridEditorKind::tmeGekLabel);
    uid.Hidden = true;
    const TtmGridColumn distance = column("Distance", ",0", TtmeGridEditorKind::tmeGekCurrency);
    TtmGridColumn speed = column("Speed", ",0.0", TtmeGridEditorKind::tmeGekCurrency);
    speed.RaisesTypedFigure = speedRaisesTypedFigure;
    model = new TtmGridTableModel({port, uid, distance, speed}, &rows, &window);
    const TtmGridViewGetControls controls = [](int r, int i, TtmViewControls& c) {
      if (r == 1 && i == 2) c.Include(TtmeViewControl::tmeVcBlockFocus);
    };
    model->OnGetControls = controls;
    controller.OnGetControls = controls;
    controller.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers, int r, int i) {
      bound << QPoint(r, i);
      Key = 0;
    };
    controller.OnBlockedFocusWhenClickEvent = [this](int r, int i) { refused << QPoint(r, i); };
    view = new TtmControlledTableView(&window);
    view->Setup(model, &controller);
    view->setGeometry(0, 0, 360, 100);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    controller.TryFocus(0, 0);
  }
  void TearDown() override { TtmViewMessage::Process(true); }

  QPoint Current() const { return {view->currentIndex().row(), view->currentIndex().column()}; }
  QPoint Focus() const { return {controller.FocusedRecordIndex(), controller.FocusedItemIndex()}; }

  // Whether the speed column raises a figure typed equal to the stored one.
  bool speedRaisesTypedFigure = false;
  // The rows and the controller outlive the window that shows them.
  TtmGridRows<PortRow> rows;
  TtmGridController controller;
  QWidget window;
  TtmGridTableModel* model = nullptr;
  TtmControlledTableView* view = nullptr;
  QList<PortRow> changes;
  QList<QPoint> bound;
  QList<QPoint> refused;
};

TEST_F(ControlledTableViewTest, KeysFollowTheController) {
  struct Step {
    Qt::Key Key;
    Qt::KeyboardModifiers Shift;
    QPoint Expected;
  };
  const Step steps[] = {
      {Qt::Key_Tab, {}, {0, 2}},               // the hidden column 1 is skipped
      {Qt::Key_Backtab, Qt::ShiftModifier, {0, 0}},
      {Qt::Key_Right, {}, {0, 2}},
      {Qt::Key_Down, {}, {2, 2}},              // (1, 2) is blocked: the record below
      {Qt::Key_Right, {}, {2, 3}},
      {Qt::Key_Up, {}, {1, 3}},
      {Qt::Key_Left, {}, {1, 0}},              // (1, 2) blocked, (1, 1) hidden
  };
  for (const Step& s : steps) {
    QTest::keyClick(view, s.Key, s.Shift);
    EXPECT_EQ(Focus(), s.Expected) << s.Key;
    EXPECT_EQ(Current(), s.Expected) << s.Key;
  }
  EXPECT_TRUE(bound.isEmpty());
  // Tab at the last cell stays in the grid and reaches OnBoundKey.
  controller.TryFocus(2, 3);
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(bound, QList<QPoint>{QPoint(2, 3)});
  EXPECT_EQ(window.focusWidget(), view);
  EXPECT_EQ(Current(), QPoint(2, 3));
}

TEST_F(ControlledTableViewTest, ARefillOfTheSameRecordsReportsOnlyTheCellsThatShowSomethingElse) {
  QList<QPoint> changed;
  int whole = 0;  // the whole model reported: a reset, or every cell at once
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& AFirst, const QModelIndex& ALast) {
    if (AFirst == model->index(0, 0) && ALast == model->index(model->rowCount() - 1, model->columnCount() - 1)) {
      ++whole;
      return;
    }
    for (int r = AFirst.row(); r <= ALast.row(); ++r) {
      for (int c = AFirst.column(); c <= ALast.column(); ++c) changed << QPoint(r, c);
    }
  });
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++whole; });
  // Nothing known yet: the whole model.
  model->ReloadChanged();
  EXPECT_EQ(whole, 1);
  controller.TryFocus(2, 3);
  changed.clear();
  model->ReloadChanged();
  EXPECT_EQ(whole, 1);
  EXPECT_TRUE(changed.isEmpty());
  // A distance shown otherwise, one that still shows "1,000", a hidden cell.
  rows.Rows[1].Distance.SetFloat(2500);
  rows.Rows[0].Distance.SetFloat(1000.2);
  rows.Rows[2].Uid.SetString(QStringLiteral("uid-9"));
  model->ReloadChanged();
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(changed, (QList<QPoint>{{1, 2}, {2, 1}}));
  EXPECT_EQ(model->index(1, 2).data().toString(), "2,500");
  EXPECT_EQ(Current(), QPoint(2, 3));
  // A plain Reload in between: the next refill compares nothing stale.
  rows.Rows[1].Distance.SetFloat(3000);
  model->Reload();
  rows.Rows[1].Distance.SetFloat(2500);
  changed.clear();
  model->ReloadChanged();
  EXPECT_EQ(whole, 3);
  EXPECT_EQ(model->index(1, 2).data().toString(), "2,500");
  // Another number of records: the whole model again.
  rows.Rows.push_back(rows.Rows[0]);
  model->ReloadChanged();
  EXPECT_EQ(whole, 4);
  EXPECT_EQ(model->rowCount(), 4);
  // Another display format: the column's cells at once, the next refill whole.
  changed.clear();
  model->SetColumnDisplayFormat(3, QStringLiteral(",0.00"));
  EXPECT_EQ(changed, (QList<QPoint>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(model->index(0, 3).data().toString(), "12.50");
  model->ReloadChanged();
  EXPECT_EQ(whole, 5);
  // While the user types in a cell: the whole model, as Reload reports it.
  model->ReloadChanged();
  EXPECT_EQ(whole, 5);
  controller.TryFocus(0, 0);
  view->edit(model->index(0, 0));
  ASSERT_TRUE(view->IsEditing());
  model->ReloadChanged();
  EXPECT_EQ(whole, 6);
}

// A click on a blocked cell is refused; the user's next click, on a free
// cell of the same column, is taken even when the program takes both in one
// turn (it was busy as they were given).
TEST_F(ControlledTableViewTest, ClickOnABlockedCellIsRefusedAndTheNextClickOnItsColumnIsTaken) {
  const QPoint blocked = view->visualRect(model->index(1, 2)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blocked);
  EXPECT_EQ(Focus(), QPoint(0, 0));
  EXPECT_EQ(Current(), QPoint(0, 0));
  EXPECT_EQ(refused, QList<QPoint>{QPoint(1, 2)});
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(0, 2)).center());
  EXPECT_EQ(Current(), QPoint(0, 2));
  EXPECT_EQ(Focus(), QPoint(0, 2));
  EXPECT_FALSE(view->IsParked());
}

// A figure typed into (0, 3), then a click on the blocked (1, 2), as on a
// computed figure, and figures typed: the click commits the figure being
// typed and leaves no cell ready, so the keys change nothing and open no
// editor; no cell shows the selection. Tab goes on from the clicked cell to
// the next that takes input, (1, 3), where typing works again.
TEST_F(ControlledTableViewTest, AClickOnACellThatCannotBeEnteredLeavesNoCellReadyForWhatIsTypedNext) {
  controller.TryFocus(0, 3);
  QTest::keyClick(view, Qt::Key_3);
  ASSERT_NE(view->Delegate()->CurrentEditor(), nullptr);
  QTest::keyClicks(view->Delegate()->CurrentEditor(), "39");
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(1, 2)).center());
  ASSERT_EQ(changes.size(), 1);
  EXPECT_DOUBLE_EQ(changes.first().Speed.GetFloat(), 339);
  EXPECT_EQ(view->Delegate()->CurrentEditor(), nullptr);
  EXPECT_TRUE(view->IsParked());
  EXPECT_TRUE(view->hasFocus());
  EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());
  QTest::keyClicks(view, "341");
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(view->Delegate()->CurrentEditor(), nullptr);
  TtmViewMessage::Process(true);
  // Tab from the clicked cell.
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_FALSE(view->IsParked());
  EXPECT_EQ(Focus(), QPoint(1, 3));
  QTest::keyClick(view, Qt::Key_7);
  ASSERT_NE(view->Delegate()->CurrentEditor(), nullptr);
  EXPECT_EQ(qobject_cast<QLineEdit*>(view->Delegate()->CurrentEditor())->text(), "7");
  EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{model->index(1, 3)});
  QTest::keyClick(view->Delegate()->CurrentEditor(), Qt::Key_Escape);
}

// A figure being typed into (0, 3), then a click on a table beside it that
// takes no input at all (every cell computed, no keyboard): the figure is committed and the
// grid that had the keyboard keeps it with no cell ready, so what is typed next
// changes nothing; Down goes on from its own cell.
TEST_F(ControlledTableViewTest, AClickOnATableThatTakesNoInputLeavesTheKeyboardsGridWithNoCellReady) {
  TtmGridRows<PortRow> shown;
  shown.Cells = {[](PortRow& r) -> TtmrViewSet& { return r.Distance; }};
  shown.Rows = rows.Rows;
  TtmGridColumn total;
  total.Caption = "Total";
  total.Editor = TtmeGridEditorKind::tmeGekCurrency;
  auto* computedModel = new TtmGridTableModel({total}, &shown, &window);
  const TtmGridViewGetControls blocked = [](int, int, TtmViewControls& c) {
    c.Include(TtmeViewControl::tmeVcBlockFocus);
    c.Include(TtmeViewControl::tmeVcBlockEdit);
  };
  computedModel->OnGetControls = blocked;
  TtmGridController computedController;
  computedController.OnGetControls = blocked;
  auto* computed = new TtmControlledTableView(&window);
  computed->Setup(computedModel, &computedController);
  computed->setGeometry(0, 110, 200, 80);
  // It only shows figures: it takes no keyboard.
  computed->setFocusPolicy(Qt::NoFocus);
  computed->show();

  controller.TryFocus(0, 3);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_4);
  ASSERT_NE(view->Delegate()->CurrentEditor(), nullptr);
  QTest::mouseClick(computed->viewport(), Qt::LeftButton, {}, computed->visualRect(computedModel->index(1, 0)).center());
  ASSERT_EQ(changes.size(), 1);
  EXPECT_DOUBLE_EQ(changes.first().Speed.GetFloat(), 4);
  EXPECT_EQ(view->Delegate()->CurrentEditor(), nullptr);
  EXPECT_TRUE(view->IsParked());
  EXPECT_FALSE(computed->IsParked());
  QTest::keyClicks(QApplication::focusWidget(), "99");
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(view->Delegate()->CurrentEditor(), nullptr);
  TtmViewMessage::Process(true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_FALSE(view->IsParked());
  EXPECT_EQ(Focus(), QPoint(1, 3));
  // The table goes before the rows and the controller it shows.
  delete computed;
  delete computedModel;
}

// A click, the keyboard moved on by Tab, and a second click on the first
// cell soon after: the window passes the second press on only as a double
// click. It takes the keyboard back to the clicked cell, as a press does; a
// refused cell refuses it as it refuses a press.
TEST_F(ControlledTableViewTest, ASecondClickThatComesAsADoubleClickIsTheClickItIs) {
  const auto doubleClick = [this](int ARow, int AColumn) {
    const QPoint at = view->visualRect(model->index(ARow, AColumn)).center();
    const QPointF global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
  };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(0, 2)).center());
  ASSERT_EQ(Focus(), QPoint(0, 2));
  QTest::keyClick(view, Qt::Key_Tab);
  ASSERT_EQ(Focus(), QPoint(0, 3));
  doubleClick(0, 2);
  EXPECT_EQ(Focus(), QPoint(0, 2));
  EXPECT_EQ(Current(), QPoint(0, 2));
  EXPECT_EQ(view->Editor(), nullptr) << "a click on a cell that had no keyboard opens no editor";
  // On the focused cell a double click is one: its editor opens.
  doubleClick(0, 2);
  EXPECT_NE(view->Editor(), nullptr);
  // The blocked cell (1, 2) refuses it.
  doubleClick(1, 2);
  EXPECT_EQ(refused, QList<QPoint>{QPoint(1, 2)});
}

TEST_F(ControlledTableViewTest, TypingSendsOneChangeWithOnlyThatCellMarked) {
  EXPECT_EQ(model->columnCount(), 4);
  EXPECT_TRUE(view->isColumnHidden(1));
  EXPECT_EQ(model->index(1, 2).data().toString(), "2,000");
  controller.TryFocus(1, 3);
  QTest::keyClick(view, Qt::Key_1);
  QWidget* editor = view->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_2);
  EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "12");
  // Leaving the cell commits it: (1, 2) is blocked, (1, 1) hidden.
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), QPoint(1, 0));
  ASSERT_EQ(changes.size(), 1);
  const PortRow& set = changes.first();
  EXPECT_TRUE(set.Speed.IsChanged);
  EXPECT_DOUBLE_EQ(set.Speed.GetFloat(), 12);
  EXPECT_FALSE(set.Port.IsChanged);
  EXPECT_FALSE(set.Uid.IsChanged);
  EXPECT_FALSE(set.Distance.IsChanged);
  EXPECT_EQ(set.Port.GetString(), "Singapore");
  EXPECT_EQ(set.Uid.GetString(), "uid-1");  // the hidden column keeps its item index
  // The model stores nothing: the view model answers with a refill.
  EXPECT_DOUBLE_EQ(rows.Rows[1].Speed.GetFloat(), 12.5);
}

// A refill that comes while the user types in a cell (the sheet recalculated
// from an earlier commit): with the same rows the open editor and the typed
// digits stay, and the other cells show the new values; with other rows the
// grid starts afresh and the editor goes.
TEST_F(ControlledTableViewTest, ARefillWhileTypingKeepsTheEditorWhenTheRowsStay) {
  struct TCase {
    const char* Name;
    bool AddsRow;
    bool KeepsEditor;
  };
  const TCase cases[] = {{"same rows", false, true}, {"a row more", true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    changes.clear();
    controller.TryFocus(0, 3);
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view->Delegate()->CurrentEditor(), Qt::Key_4);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(view->Delegate()->CurrentEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "14");
    // The refill: another distance in the second row.
    rows.Rows[1].Distance.SetFloat(2500);
    if (c.AddsRow) rows.Rows.push_back(rows.Rows[2]);
    model->Reload();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->index(1, 2).data().toString(), "2,500");
    EXPECT_EQ(model->rowCount(), c.AddsRow ? 4 : 3);
    if (c.KeepsEditor) {
      ASSERT_FALSE(editor.isNull());
      EXPECT_EQ(view->Delegate()->CurrentEditor(), editor.data());
      EXPECT_EQ(editor->text(), "14");
      // Leaving the cell commits what was typed.
      QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(Focus(), QPoint(0, 2));
      ASSERT_EQ(changes.size(), 1);
      EXPECT_TRUE(changes.first().Speed.IsChanged);
      EXPECT_DOUBLE_EQ(changes.first().Speed.GetFloat(), 14);
    } else {
      EXPECT_TRUE(editor.isNull() || !editor->isVisible());
      EXPECT_TRUE(changes.isEmpty());
    }
    rows.Rows.resize(3);
    rows.Rows[1].Distance.SetFloat(2000);
    model->Reload();
    QCoreApplication::processEvents();
  }
}

// A focus reserved by a change (the next row's port after a port was taken)
// is applied by the refresh of that change, on a later turn. What the user
// gives meanwhile waits for it and then goes on, in order: keys typed at once
// land in the reserved cell; a click moves on from there, and what is typed
// after the click lands in the clicked cell.
TEST_F(ControlledTableViewTest, InputGivenBeforeTheRefreshWaitsForTheReservedFocus) {
  struct TCase {
    const char* Name;
    std::function<void()> Give;
    QPoint Focus;         // the cell with the editor afterwards
    const char* Typed;    // what its editor holds
  };
  const TCase cases[] = {
      {"keys", [&] { QTest::keyClicks(view, "Qi"); }, {1, 0}, "Qi"},
      {"a click, then keys",
       [&] {
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(2, 3)).center());
         QTest::keyClicks(QApplication::focusWidget(), "75");
       },
       {2, 3}, "75"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    controller.TryFocus(0, 3);
    controller.ReserveFocus(1, 0);
    c.Give();
    // Nothing has moved yet.
    EXPECT_EQ(Focus(), QPoint(0, 3));
    EXPECT_FALSE(view->IsEditing());
    model->Reload();
    controller.Refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(Focus(), c.Focus);
    auto* editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), c.Typed);
    QTest::keyClick(editor, Qt::Key_Escape);
    TtmMessage::Process(true);
  }
  EXPECT_TRUE(changes.isEmpty());
}

// The refresh that applies a reservation may come later than the change's
// notices (a change whose refresh is put off): input the user gave after
// they ran has reached the program. The user has gone on then (into an
// editor of the reserved cell, another grid, another cell of this grid, a
// control that is no grid): the reservation is spent where the user is, and a
// grid that did not take the keyboard shows no selection colour. The change's
// own editor, open when the focus was reserved, still gives way to the
// reserved cell, and a move the program made meanwhile does not count.
TEST_F(ControlledTableViewTest, AReservedFocusGivesWayToAUserWhoWentOnBeforeTheRefresh) {
  // A second grid beside this one, over the same rows, and a field that is
  // no grid (as the time-zone box beside the rotation).
  TtmGridController otherController;
  auto* other = new TtmControlledTableView(&window);
  other->Setup(new TtmGridTableModel(model->Columns(), &rows, &window), &otherController);
  other->setGeometry(0, 100, 360, 100);
  other->show();
  auto* field = new QLineEdit(&window);
  field->setGeometry(0, 170, 100, 20);
  field->show();
  QPalette palette = view->palette();
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(194, 218, 194));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(217, 217, 217));
  view->setPalette(palette);

  struct TCase {
    const char* Name;
    // What the user does between the reservation of (1, 0) and the refresh.
    std::function<void()> GoOn;
    // The widget that keeps the keyboard (the grid's own when none).
    std::function<QWidget*()> Keeps;
    QPoint Focus;  // the controller's cell after the refresh
  };
  // Two keys: the first opens the cell's editor, the second goes into it.
  QPointer<QLineEdit> typed;
  const auto typeInto = [&](QWidget* AGrid, Qt::Key AFirst, char ASecond) {
    QTest::keyClick(AGrid, AFirst);
    typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (typed) QTest::keyClick(typed, ASecond);
  };
  const TCase cases[] = {
      {"typed into the reserved cell",
       [&] {
         controller.TryFocus(1, 0);
         typeInto(view, Qt::Key_Q, 'i');
       },
       [&] { return static_cast<QWidget*>(typed.data()); }, {1, 0}},
      {"typed into the other grid",
       [&] {
         otherController.TryFocus(2, 3);
         typeInto(other, Qt::Key_1, '4');
       },
       [&] { return static_cast<QWidget*>(typed.data()); }, {0, 3}},
      {"clicked another cell of the grid",
       [&] {
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(2, 3)).center());
       },
       [&] { return static_cast<QWidget*>(view); }, {2, 3}},
      {"clicked into a field that is no grid and typed",
       [&] {
         QTest::mouseClick(field, Qt::LeftButton);
         QTest::keyClicks(field, "U");
       },
       [&] { return static_cast<QWidget*>(field); }, {0, 3}},
  };
  QList<bool> results;
  controller.OnReservedFocusResultEvent = [&results](bool ASuccess) { results << ASuccess; };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    changes.clear();
    results.clear();
    controller.TryFocus(0, 3);
    view->setFocus();
    controller.ReserveFocus(1, 0);
    typed = nullptr;
    // The change's notices run; its refresh is still to come.
    TtmMessage::Process(true);
    QCoreApplication::processEvents();
    c.GoOn();
    QWidget* keeps = c.Keeps();
    ASSERT_TRUE(keeps);
    const QString typedText = typed ? typed->text() : QString();
    model->Reload();
    controller.Refresh();
    EXPECT_EQ(results, QList<bool>{true});
    EXPECT_FALSE(controller.IsReserved());
    EXPECT_EQ(Focus(), c.Focus);
    EXPECT_EQ(QApplication::focusWidget(), keeps) << "the refresh took the keyboard";
    if (typed) {
      EXPECT_EQ(typed->text(), typedText) << "the refresh closed the editor the user typed in";
      QTest::keyClick(typed, Qt::Key_Escape);
    }
    if (keeps != view && !view->isAncestorOf(keeps)) {
      const QImage picture = window.grab().toImage();
      EXPECT_TRUE(tmtest::CellsInSelectionColour(picture, window.mapToGlobal(QPoint(0, 0)), {view}).isEmpty());
    }
    EXPECT_TRUE(changes.isEmpty());
  }

  // The change's own editor, open when the focus was reserved, and a move of
  // the program's own meanwhile: the refresh moves the focus to the reserved
  // cell as ever.
  controller.TryFocus(0, 3);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_1);
  ASSERT_TRUE(view->IsEditing());
  results.clear();
  controller.ReserveFocus(1, 0);
  controller.TryFocus(2, 2);
  controller.Refresh();
  EXPECT_EQ(results, QList<bool>{true});
  EXPECT_EQ(Focus(), QPoint(1, 0));
  EXPECT_EQ(Current(), QPoint(1, 0));
  EXPECT_EQ(QApplication::focusWidget(), view);
  controller.OnReservedFocusResultEvent = nullptr;
}

TEST_F(ControlledTableViewTest, AnEditorOpensWithTheColumnsEditFormat) {
  model->SetColumnEditFormat(2, QStringLiteral("0.00"));
  const auto openAt = [this](int r, int i) -> QLineEdit* {
    controller.TryFocus(r, i);
    QTest::keyClick(view, Qt::Key_F2);
    return qobject_cast<QLineEdit*>(view->Delegate()->CurrentEditor());
  };
  QLineEdit* editor = openAt(0, 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "1000.00");  // 1,000 by "0.00"
  QTest::keyClick(editor, Qt::Key_Escape);
  editor = openAt(0, 3);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "12.5");  // no edit format: the value as it is
  QTest::keyClick(editor, Qt::Key_Escape);
  // Typing opens the editor with the typed text only.
  controller.TryFocus(2, 2);
  QTest::keyClick(view, Qt::Key_7);
  editor = qobject_cast<QLineEdit*>(view->Delegate()->CurrentEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "7");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(changes.isEmpty());
}

// A speed column whose typed figure states the value even when it equals the
// stored one (a price typed as 0 over a shown 0).
class TypedFigureTableViewTest : public ControlledTableViewTest {
 protected:
  TypedFigureTableViewTest() { speedRaisesTypedFigure = true; }
};

namespace {

// Commits of the stored speed 12.5 in row 0: typed again, shown and left as it
// is, and typed, committed in place (as a scroll of the window does) and then
// left. Each row gives the changes raised with and without the column's rule.
enum class TCommit { TypedAgain, ShownAndLeft, TypedCommittedInPlaceThenLeft };
struct TUnchangedCommit {
  const char* Name;
  TCommit How;
  int Raised;           // a column that raises typed figures
  int RaisedElsewhere;  // any other number column
};
const TUnchangedCommit kUnchangedCommits[] = {
    {"typed again", TCommit::TypedAgain, 1, 0},
    {"shown and left as it is", TCommit::ShownAndLeft, 0, 0},
    {"typed, committed in place, then left", TCommit::TypedCommittedInPlaceThenLeft, 1, 0}};

void CheckUnchangedCommits(TtmControlledTableView* AView, TtmGridController& AController, QList<PortRow>& AChanges,
                           bool ARaises) {
  for (const TUnchangedCommit& c : kUnchangedCommits) {
    SCOPED_TRACE(c.Name);
    AChanges.clear();
    AController.TryFocus(0, 3);
    QPointer<QLineEdit> editor;
    if (c.How == TCommit::ShownAndLeft) {
      QTest::keyClick(AView, Qt::Key_F2);
      editor = qobject_cast<QLineEdit*>(AView->Delegate()->CurrentEditor());
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text(), "12.5");
    } else {
      QTest::keyClick(AView, Qt::Key_1);
      editor = qobject_cast<QLineEdit*>(AView->Delegate()->CurrentEditor());
      ASSERT_NE(editor, nullptr);
      QTest::keyClicks(editor, "2.5");
      if (c.How == TCommit::TypedCommittedInPlaceThenLeft) AView->PostEditValue();
    }
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(AChanges.size(), ARaises ? c.Raised : c.RaisedElsewhere);
    for (const PortRow& set : AChanges) {
      EXPECT_TRUE(set.Speed.IsChanged);
      EXPECT_DOUBLE_EQ(set.Speed.GetFloat(), 12.5);
      EXPECT_FALSE(set.Distance.IsChanged);
    }
  }
}

}  // namespace

TEST_F(TypedFigureTableViewTest, AFigureTypedEqualToTheStoredOneIsRaisedOnce) {
  CheckUnchangedCommits(view, controller, changes, true);
}

TEST_F(ControlledTableViewTest, AFigureTypedEqualToTheStoredOneRaisesNothing) {
  CheckUnchangedCommits(view, controller, changes, false);
}

TEST_F(ControlledTableViewTest, RendersWithoutClippedText) {
  view->FitHeight();
  EXPECT_EQ(view->height(), TtmViewUtils::CalculateGridHeight(view, false) + 2 * view->frameWidth());
  EXPECT_TRUE(tmuitest::RenderWindow(window, "grid-ports"));
}

TEST_F(ControlledTableViewTest, AFigureWiderThanItsCellIsDrawnWholeInASmallerFont) {
  // The distance column as narrow as the vessel's DWT column.
  view->setColumnWidth(2, 58);
  const QModelIndex index = model->index(0, 2);
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = view->visualRect(index);
  option.font = view->font();
  const int room = option.rect.width() - 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  // 1,000 fits: its own font.
  EXPECT_EQ(view->Delegate()->FittedFont(option, index), option.font);
  // 25,000,000 does not at the cell's own size: a smaller font shows it whole.
  rows.Rows[0].Distance.SetFloat(25000000);
  ASSERT_EQ(index.data().toString(), "25,000,000");
  ASSERT_GT(QFontMetrics(option.font).horizontalAdvance("25,000,000"), room);
  const QFont fitted = view->Delegate()->FittedFont(option, index);
  EXPECT_LT(fitted.pointSizeF(), option.font.pointSizeF());
  EXPECT_LE(QFontMetrics(fitted).horizontalAdvance("25,000,000"), room);
  // Drawn whole: the figure's ink spans most of the cell, as an elided "2,..." would not.
  const QImage shot = view->viewport()->grab().toImage();
  int left = option.rect.right();
  int right = option.rect.left();
  for (int y = option.rect.top() + 2; y < option.rect.bottom() - 1; ++y) {
    for (int x = option.rect.left() + 1; x < option.rect.right(); ++x) {
      if (qGray(shot.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  EXPECT_GT(right - left, room * 3 / 4) << "the figure's ink spans " << right - left << " of " << room;
  // The column widened again: the figure fits and takes the cell's own font back.
  view->setColumnWidth(2, 58 + QFontMetrics(option.font).horizontalAdvance("25,000,000"));
  QStyleOptionViewItem wide = option;
  wide.rect = view->visualRect(index);
  EXPECT_EQ(view->Delegate()->FittedFont(wide, index), option.font);
  // Narrowed again, it is fitted again.
  view->setColumnWidth(2, 58);
  EXPECT_LT(view->Delegate()->FittedFont(option, index).pointSizeF(), option.font.pointSizeF());
  // A name keeps its size (and its elision; its tip shows it whole).
  rows.Rows[0].Port.SetString("NEWCASTLE (AU) [+10:00] AND A VERY LONG PORT NAME");
  view->setColumnWidth(0, 40);
  QStyleOptionViewItem nameOption = option;
  nameOption.rect = view->visualRect(model->index(0, 0));
  EXPECT_EQ(view->Delegate()->FittedFont(nameOption, model->index(0, 0)), option.font);
}

TEST_F(ControlledTableViewTest, ALongPortNameLosesLettersOfItsNameNeverOfItsOffset) {
  const QModelIndex index = model->index(0, 0);
  const QFontMetrics metrics(view->font());
  // The cell's text keeps a margin each side, and the grid line takes a pixel
  // of the column.
  const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
  const auto shown = [&](const QString& AText, int AColumnWidth) {
    rows.Rows[0].Port.SetString(AText);
    view->setColumnWidth(0, AColumnWidth);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.font = view->font();
    return view->Delegate()->ShownText(option, index);
  };
  const QString thursday = QStringLiteral("THURSDAY ISLAND (AU) [+10:00]");
  const QString position = QStringLiteral("35\u00BA 06' 00\" N 129\u00BA 02' 24\" E [+09:00]");
  const QString ellipsis = QStringLiteral("\u2026");
  // The widths that matter, measured in the grid's font: the whole text, and
  // the offset with a blank before it.
  const int whole = metrics.horizontalAdvance(thursday) + margins;
  const int offset = metrics.horizontalAdvance(QStringLiteral(" [+10:00]")) + margins;
  struct Case {
    const char* Name;
    QString Text;
    int Width;           // the column's width
    QString Starts;      // what the shown text starts with
    QString Ends;        // and ends with
    bool Whole;          // shown as it stands
  };
  const Case cases[] = {
      {"room for all of it", thursday, whole, thursday, thursday, true},
      // Ten pixels short: "THURSDAY ISLAND (A… [+10:00]" or so.
      {"a little short", thursday, whole - 10, "THURSDAY", ellipsis + " [+10:00]", false},
      // Room for the offset and a few letters: "TH… [+10:00]".
      {"the offset and a few letters", thursday, offset + metrics.horizontalAdvance("THU" + ellipsis), "T",
       ellipsis + " [+10:00]", false},
      {"a position and its zone", position, metrics.horizontalAdvance(position) / 2 + margins, "35",
       ellipsis + " [+09:00]", false},
      // Without the zone shown (the option off) a name is cut at its end.
      {"no offset", "THURSDAY ISLAND (AU)", metrics.horizontalAdvance("THURSDAY ISLAND") + margins, "THURSDAY",
       ellipsis, false},
      // A cell narrower than the offset cannot show it: the text is cut at its end.
      {"narrower than the offset", thursday, offset - 4, "T", ellipsis, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString text = shown(c.Text, c.Width);
    EXPECT_TRUE(text.startsWith(c.Starts)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(c.Ends)) << text.toStdString();
    EXPECT_EQ(text == c.Text, c.Whole) << text.toStdString();
    // Whatever is shown fits the cell's room.
    EXPECT_LE(metrics.horizontalAdvance(text), c.Width - margins) << text.toStdString();
  }
  // A column of other names cuts a long one at its end, offset and all.
  TtmGridColumn plain;
  plain.Caption = QStringLiteral("Port");
  TtmGridRows<PortRow> other;
  other.Cells = rows.Cells;
  other.Rows.push_back(rows.Rows[0]);
  other.Rows[0].Port.SetString(thursday);
  TtmGridTableModel plainModel({plain}, &other);
  TtmGridDelegate delegate(&plainModel, nullptr);
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = QRect(0, 0, whole - 10, 19);
  option.font = view->font();
  option.textElideMode = Qt::ElideRight;  // as the grid draws its cells
  EXPECT_TRUE(delegate.ShownText(option, plainModel.index(0, 0)).endsWith(ellipsis));
}

}  // namespace
