#include "common/widgets/tmModalBackend.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvCoordinateEditFrame.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmGridPortFieldController.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include "tmFakePortTable.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <functional>

namespace {

struct PortRow {
  TtmrViewSet Port;
  TtmrViewSet Distance;
};

struct Raised {
  TtmePortEvent Event;
  int Record;
  int Item;
  TtmrPortViewSet Cell;
};

// The frame's rows: an edit of the port column is the grid's edit-value change
// and goes to the controller; other columns change as usual.
class PortRows : public TtmGridRows<PortRow> {
 public:
  TtmGridPortFieldController* Controller = nullptr;
  QObject* Grid = nullptr;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    if (AItemIndex == 0) {
      if (Controller) Controller->ProcessEditValueChanged(Grid, AItemIndex);
      return true;
    }
    return TtmGridRows<PortRow>::Change(AGrid, ARecordIndex, AItemIndex, AValue);
  }
};

// Counts the mouse presses a widget receives.
class PortFieldPressCounter : public QObject {
 public:
  explicit PortFieldPressCounter(QWidget* AWidget) { AWidget->installEventFilter(this); }
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::MouseButtonPress) ++Count;
    return false;
  }
};

class PortFieldControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row 0 holds BUSAN, row 1 nothing, row 2 SINGAPORE.
    stored.resize(3);
    stored[0].SetPort(&table.Ports[1]);
    stored[2].SetPort(&table.Ports[30]);
    rows.Cells = {[](PortRow& r) -> TtmrViewSet& { return r.Port; },
                  [](PortRow& r) -> TtmrViewSet& { return r.Distance; }};
    for (const TtmrPortViewData& port : stored) {
      PortRow row;
      if (!port.IsNone()) row.Port.SetString(port.GetName());
      row.Distance.SetFloat(1000);
      rows.Rows.push_back(row);
    }
    TtmGridColumn port;
    port.Caption = "Port";
    port.Width = 160;
    TtmGridColumn distance;
    distance.Caption = "Distance";
    distance.DisplayFormat = ",0";
    distance.Editor = TtmeGridEditorKind::tmeGekCurrency;
    model = new TtmGridTableModel({port, distance}, &rows, &window);

    window.resize(420, 260);
    area = new QWidget(&window);
    area->setGeometry(0, 0, 420, 260);
    view = new TtmControlledTableView(area);
    view->Setup(model, &gridController);
    view->setGeometry(10, 10, 300, 100);

    list = new TtmcxListBoxforPortList(area);
    list->SetPTD(&table);
    list->SetParentForListBox(area);
    list->ForPortListData().Width = 160;
    list->ForPortListData().Height = 90;
    coordinates.PTD = &table;

    controller.SetGrid(view);
    controller.SetPortField(0);
    controller.PortListBox = list;
    controller.Coordinates = &coordinates;
    controller.OnGetPort = [this](int r, int, bool& ok, TtmrPortViewData& data) {
      ok = r >= 0 && r < int(stored.size());
      if (ok) data = stored[size_t(r)];
    };
    controller.OnChangedPort = [this](TtmePortEvent e, int r, int i, const TtmrPortViewSet& cell) {
      raised.push_back({e, r, i, cell});
    };
    rows.Controller = &controller;
    rows.Grid = view;
    controller.Bind();

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
  }
  void TearDown() override { TtmViewMessage::Process(true); }

  // Keys go to the widget with the focus: the view, then its editor.
  void Type(const char* AText) {
    for (const char* c = AText; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
  void Key(Qt::Key AKey, Qt::KeyboardModifiers AShift = {}) {
    QTest::keyClick(QApplication::focusWidget(), AKey, AShift);
  }
  void NextTurn() { TtmViewMessage::Process(true); }
  // A few turns of the event loop: the sheet's answers and what they post.
  void Turns() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }
  void OwnAsTheRotation(std::function<void()> AAnswer = {});
  QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(view->Editor()); }
  QPoint Focus() const { return {view->FocusedRecordIndex(), view->FocusedItemIndex()}; }
  // Rothesay taken on the first line with Enter, the first line's distance
  // clicked and 25 typed there (1,000 before), then Shift+Tab back to the
  // port: the letters typed into the new line before the click rolled back.
  void ExpectThePortTakenAndTheClickedDistance25() {
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].GetName(), "ROTHESAY");
    EXPECT_TRUE(stored[1].IsNone());
    ASSERT_TRUE(distances.contains(0));
    EXPECT_EQ(distances[0].GetFloat(), 25.0);
    EXPECT_FALSE(distances.contains(1));
    EXPECT_EQ(Focus(), QPoint(0, 0));
    std::vector<QPoint> events;
    for (const Raised& r : raised) events.push_back({int(r.Event), r.Record});
    EXPECT_EQ(events, (std::vector<QPoint>{{int(TtmePortEvent::tmePeSelect), 0}, {int(TtmePortEvent::tmePeRollback), 1}}));
  }

  // The distances typed, by line, and the reserved focus's fallbacks (the
  // owner of OwnAsTheRotation); they outlive the grid, which may commit an
  // editor when it goes.
  QMap<int, TtmrViewSet> distances;
  int fallbacks = 0;
  tmtest::ScopedHome home;
  tmuitest::FakePortTable table;
  std::vector<TtmrPortViewData> stored;
  PortRows rows;
  TtmGridController gridController;
  TtmCoordinates coordinates;
  TtmGridPortFieldController controller;
  QWidget window;
  QWidget* area = nullptr;
  TtmGridTableModel* model = nullptr;
  TtmControlledTableView* view = nullptr;
  TtmcxListBoxforPortList* list = nullptr;
  std::vector<Raised> raised;
};

TEST_F(PortFieldControllerTest, TypedLettersListPortsUnderTheCellAndEnterSelectsOne) {
  gridController.TryFocus(1, 0);
  Type("ro");
  EXPECT_FALSE(list->isVisible());
  Type("t");
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 5);
  EXPECT_EQ(controller.ShowListRecordIndex(), 1);
  // Under the cell: the editor's bottom edge in the area.
  const QRect cell = Editor()->geometry();
  EXPECT_EQ(list->pos(), Editor()->parentWidget()->mapTo(area, cell.bottomLeft() + QPoint(0, 1)));
  EXPECT_TRUE(tmuitest::RenderWindow(window, QStringLiteral("PortFieldList")));
  // Down walks the list, not the grid.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(Focus(), QPoint(1, 0));
  Key(Qt::Key_Up);
  EXPECT_EQ(list->currentItem()->text(), "ROTHESAY [CA]");
  // Enter: one selection at once, with that port; the list closes.
  Key(Qt::Key_Return);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeSelect);
  EXPECT_EQ(raised[0].Record, 1);
  EXPECT_EQ(raised[0].Item, 0);
  EXPECT_TRUE(raised[0].Cell.IsChanged);
  EXPECT_EQ(raised[0].Cell.Data.FDataType, TtmePortViewDataType::tmePvdtPort);
  EXPECT_STREQ(raised[0].Cell.Data.FDataValue.Name, "ROTHESAY");
  EXPECT_FALSE(list->isVisible());
  NextTurn();
  for (const Raised& r : raised) EXPECT_NE(r.Event, TtmePortEvent::tmePeInput);
  EXPECT_EQ(std::count_if(raised.begin(), raised.end(),
                          [](const Raised& r) { return r.Event == TtmePortEvent::tmePeSelect; }),
            1);
}

TEST_F(PortFieldControllerTest, PageKeysWalkTheListAndClickSelects) {
  gridController.TryFocus(1, 0);
  Type("san");
  ASSERT_EQ(list->count(), 20);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(list->currentRow(), 8);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(Focus(), QPoint(1, 0));
  // A click on an entry takes it.
  const QRect third = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeSelect);
  EXPECT_STREQ(raised[0].Cell.Data.FDataValue.Name, "SAN PORT 03");
  EXPECT_FALSE(list->isVisible());
}

TEST_F(PortFieldControllerTest, ArrowsAtTheTextEndsStayInTheCellWhileTheListIsOpen) {
  gridController.TryFocus(1, 0);
  Type("rot");
  ASSERT_TRUE(list->isVisible());
  Key(Qt::Key_Right);  // caret at the end
  EXPECT_EQ(Focus(), QPoint(1, 0));
  Key(Qt::Key_Home);
  Key(Qt::Key_Left);  // caret at the start
  EXPECT_EQ(Focus(), QPoint(1, 0));
  // With the list shut (no port begins with "xrot") Right at the end walks on.
  Type("x");
  EXPECT_FALSE(list->isVisible());
  Key(Qt::Key_End);
  Key(Qt::Key_Right);
  EXPECT_EQ(Focus(), QPoint(1, 1));
}

TEST_F(PortFieldControllerTest, AnUnknownNameIsAnInputOnTheNextTurn) {
  gridController.TryFocus(1, 0);
  Type("atlantis");
  EXPECT_FALSE(list->isVisible());
  Key(Qt::Key_Return);
  EXPECT_TRUE(raised.empty());
  NextTurn();
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeInput);
  EXPECT_EQ(raised[0].Record, 1);
  EXPECT_EQ(raised[0].Cell.Data.FDataType, TtmePortViewDataType::tmePvdtInput);
  EXPECT_EQ(raised[0].Cell.Data.GetName(), "atlantis");
  EXPECT_TRUE(raised[0].Cell.IsChanged);
}

TEST_F(PortFieldControllerTest, ADigitOpensTheCoordinatesDialog) {
  tmtest::ScriptedModalBackend backend;
  QString latitude;
  backend.Then([&](QDialog& d) {
    auto* form = qobject_cast<TSetCoordinatesForm*>(&d);
    latitude = form->CoordinateEdit()->FirstField()->text();
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  gridController.TryFocus(2, 0);
  Type("3");
  // The dialog opens once the editor's text change is over, and the editor
  // ends before it shows.
  EXPECT_TRUE(backend.Shown.isEmpty());
  NextTurn();
  EXPECT_EQ(latitude, "3");
  EXPECT_EQ(backend.Shown, QStringList{"Coordinates"});
  // Cancel: nothing raised, no editor left open, the cell as it was.
  EXPECT_EQ(Editor(), nullptr);
  NextTurn();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(model->index(2, 0).data().toString(), "SINGAPORE");
  // OK with a position selects a coordinate at once.
  backend.Then([&](QDialog& d) {
    auto* form = qobject_cast<TSetCoordinatesForm*>(&d);
    form->CoordinateEdit()->SetLongitude(139.65);
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  Type("5");
  NextTurn();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeSelect);
  EXPECT_EQ(raised[0].Cell.Data.FDataType, TtmePortViewDataType::tmePvdtCoordinate);
  EXPECT_DOUBLE_EQ(raised[0].Cell.Data.FDataValue.Latitude, 5);
  EXPECT_DOUBLE_EQ(raised[0].Cell.Data.FDataValue.Longitude, 139.65);
}

TEST_F(PortFieldControllerTest, BackspaceAndDeleteRemoveAStoredPortOnTheNextTurn) {
  // Backspace in the emptied editor of a port cell.
  gridController.TryFocus(0, 0);
  Type("a");
  Key(Qt::Key_Backspace);  // removes the "a"
  EXPECT_TRUE(raised.empty());
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(view->IsEditing());  // the edit is cancelled
  NextTurn();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeDelete);
  EXPECT_EQ(raised[0].Record, 0);
  EXPECT_EQ(raised[0].Cell.Data.FDataType, TtmePortViewDataType::tmePvdtNone);
  EXPECT_TRUE(raised[0].Cell.IsChanged);
  raised.clear();
  // The same on the empty cell: nothing.
  gridController.TryFocus(1, 0);
  Type("a");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Escape);
  NextTurn();
  EXPECT_TRUE(raised.empty());
  // Delete outside the editor: deferred, and the focus stays.
  view->setFocus();
  gridController.TryFocus(2, 0);
  QTest::keyClick(view, Qt::Key_Delete);
  EXPECT_TRUE(raised.empty());
  NextTurn();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeDelete);
  EXPECT_EQ(raised[0].Record, 2);
  EXPECT_EQ(Focus(), QPoint(2, 0));
  EXPECT_TRUE(view->hasFocus());
  raised.clear();
  gridController.TryFocus(1, 0);
  QTest::keyClick(view, Qt::Key_Delete);
  NextTurn();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Focus(), QPoint(1, 0));
}

TEST_F(PortFieldControllerTest, LeavingAnEditedCellRollsBackAndEscapeKeepsTheListShut) {
  gridController.TryFocus(0, 0);
  Type("rot");
  ASSERT_TRUE(list->isVisible());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  NextTurn();
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(raised.empty());
  // Typed, then Tab away without a choice.
  Type("hamb");
  ASSERT_TRUE(list->isVisible());
  view->setFocus();
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), QPoint(0, 1));
  EXPECT_FALSE(list->isVisible());
  NextTurn();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeRollback);
  EXPECT_EQ(raised[0].Record, 0);
  EXPECT_FALSE(raised[0].Cell.IsChanged);
  raised.clear();
  // Down to the next record: the rollback names the edited record, not the
  // one the focus went to.
  gridController.TryFocus(1, 0);
  Type("xyz");
  Key(Qt::Key_Down);
  EXPECT_EQ(Focus(), QPoint(2, 0));
  NextTurn();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].Event, TtmePortEvent::tmePeRollback);
  EXPECT_EQ(raised[0].Record, 1);
}

// An owner as the port rotation is one. A chosen port goes out with the grid's
// edited value committed first (the change pipeline), and the focus is
// reserved one row down; the sheet answers on a later turn with rows rebuilt,
// a new empty line before the margin row (blocked for focus) when the last
// empty one got a port. A rollback shows the rows as they stand. Enter keeps
// the focus on the port cell: the reservation moves it. AAnswer, when given,
// runs on the turn the sheet answers, after the rows are rebuilt.
void PortFieldControllerTest::OwnAsTheRotation(std::function<void()> AAnswer) {
  // One empty line and the margin row.
  stored.assign(2, TtmrPortViewData());
  rows.Rows.assign(2, PortRow());
  rows.Rows[1].Port.Controls = kReadOnlyControls;
  const auto controls = [this](int r, int i, TtmViewControls& AControls) {
    if (const TtmrViewSet* cell = rows.Cell(r, i)) AControls = cell->Controls;
  };
  gridController.OnGetControls = controls;
  model->OnGetControls = controls;
  gridController.OnReservedFocusResultEvent = [this](bool ASuccess) {
    // As the rotation: the line above the margin row.
    if (ASuccess) return;
    ++fallbacks;
    gridController.TryFocus(model->rowCount() - 2, 0);
  };
  const auto show = [this] {
    model->Reload();
    gridController.Refresh();
  };
  const auto rebuild = [this, show] {
    rows.Rows.assign(stored.size(), PortRow());
    for (size_t r = 0; r < stored.size(); ++r) {
      if (!stored[r].IsNone()) rows.Rows[r].Port.SetString(stored[r].GetName());
      rows.Rows[r].Distance = distances.value(int(r));
    }
    rows.Rows.back().Port.Controls = kReadOnlyControls;
    show();
  };
  const auto answer = [rebuild, AAnswer] {
    rebuild();
    if (AAnswer) AAnswer();
  };
  controller.OnChangedPort = [this, show, answer](TtmePortEvent AEvent, int r, int i, const TtmrPortViewSet& ACell) {
    raised.push_back({AEvent, r, i, ACell});
    if (AEvent == TtmePortEvent::tmePeRollback) show();
    if (AEvent != TtmePortEvent::tmePeSelect) return;
    TtmViewUtils::UpdateChangedGridValue(view);
    stored[size_t(r)] = ACell.Data;
    if (size_t(r) + 2 == stored.size()) stored.insert(stored.begin() + r + 1, TtmrPortViewData());
    gridController.ReserveFocus(r + 1, 0);
    QMetaObject::invokeMethod(qApp, answer, Qt::QueuedConnection);
  };
  // A distance typed is stored at once (the rows of the test are the sheet).
  rows.OnChange = [this](PortRow ASet) {
    if (ASet.Distance.IsChanged) distances[view->FocusedRecordIndex()] = ASet.Distance;
  };
  view->Delegate()->EditorKeyHooks << [this](QWidget*, int& Key, Qt::KeyboardModifiers) {
    if (Key != tmGridKey::Enter || gridController.FocusedItemIndex() != 0) return false;
    gridController.TryFocus();
    return true;
  };
  rebuild();
  gridController.TryFocus(0, 0);
}

// Typed one name + Enter after another from the last empty line, every name
// lands on a line of its own, also one typed before the sheet answered the last.
TEST_F(PortFieldControllerTest, ANameTypedAfterEnterGoesToTheLineThatEnterAdded) {
  OwnAsTheRotation();
  // ROTHESAY and at once SINGAPORE, before the sheet answers; then BUSAN
  // after it has.
  Type("rothesay");
  Key(Qt::Key_Return);
  Type("singapore");
  Key(Qt::Key_Return);
  Turns();
  EXPECT_EQ(Focus(), QPoint(2, 0));
  Type("busan");
  Key(Qt::Key_Return);
  Turns();
  // Three ports, the new empty line, the margin row.
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[0].GetName(), "ROTHESAY");
  EXPECT_EQ(stored[1].GetName(), "SINGAPORE");
  EXPECT_EQ(stored[2].GetName(), "BUSAN");
  EXPECT_TRUE(stored[3].IsNone());
  EXPECT_EQ(Focus(), QPoint(3, 0));
  EXPECT_EQ(fallbacks, 0);
  // Only the chosen ports went out: no rollback answered an Enter.
  for (const Raised& r : raised) EXPECT_EQ(r.Event, TtmePortEvent::tmePeSelect) << r.Record;
}

// A click that comes before the sheet answered a taken port (the program was
// busy) waits for the keys typed before it: they go to the line the answer
// focuses, as they would have had the program answered at once; then the
// click puts the focus on its cell and the keys typed after it go there. A
// name typed and left by the click is rolled back, nothing more.
TEST_F(PortFieldControllerTest, AClickWaitsForTheKeysTypedBeforeIt) {
  OwnAsTheRotation();
  Type("rothesay");
  Key(Qt::Key_Return);
  Type("sin");
  // A click on the distance of the first line, as the window system gives it.
  const QPoint distance = view->viewport()->mapTo(&window, view->visualRect(model->index(0, 1)).center());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, distance);
  Type("25");
  // Back to the port: the distance is committed on the way.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Turns();
  // "sin", typed into the new line and left there by the click, rolled back.
  ExpectThePortTakenAndTheClickedDistance25();
}

// What the user types and clicks while the program is busy waits in the
// window system's queue and comes in at once, behind the Enter that takes a
// port: the first letter of the next name, a click on the distance of the
// line just filled, a figure typed there and Shift+Tab. The sheet's answer
// (the rows rebuilt, the focus reserved on the new line) is a step that takes
// in events itself. The letter goes to the new line, where the focus was
// going; the click and what follows it go on in order: the figure lands in
// the clicked distance, none of it in the new line's port.
TEST_F(PortFieldControllerTest, KeysAClickAndKeysQueuedBehindAPortKeepTheirOrderWhenTheAnswerTakesInEvents) {
  OwnAsTheRotation([] { QCoreApplication::processEvents(); });
  Type("rothesay");
  QWindow* handle = window.windowHandle();
  const auto postKey = [handle](Qt::Key AKey, const QString& AText, Qt::KeyboardModifiers AShift = {}) {
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, AKey, AShift, AText));
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, AKey, AShift, AText));
  };
  const QPointF distance = view->viewport()->mapTo(&window, view->visualRect(model->index(0, 1)).center());
  const QPointF global = window.mapToGlobal(distance.toPoint());
  // In the order the window system queues them.
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  postKey(Qt::Key_B, QStringLiteral("b"));
  QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, distance, distance, global,
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, distance, distance, global,
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  postKey(Qt::Key_2, QStringLiteral("2"));
  postKey(Qt::Key_5, QStringLiteral("5"));
  postKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  Turns();
  Turns();
  // "b", typed into the new line and left there by the click, rolled back;
  // no input for the new line.
  ExpectThePortTakenAndTheClickedDistance25();
}

// A box that the answer brings up (through the one modal entry, as the
// program's boxes come) is not answered by a click that came before it: the
// click waits until the box has closed and then reaches its cell.
TEST_F(PortFieldControllerTest, ABoxTheAnswerBringsUpIsNotAnsweredByTheClickThatWaited) {
  int boxes = 0;
  int pressesWhileTheBoxShowed = 0;
  OwnAsTheRotation([&] {
    QDialog box(&window);
    TtmModalBackend::MarkAsBox(box);
    tmtest::ScriptedModalBackend backend;
    backend.Then([&](QDialog& ADialog) {
      ++boxes;
      PortFieldPressCounter presses(view->viewport());
      QCoreApplication::processEvents();
      pressesWhileTheBoxShowed = presses.Count;
      ADialog.reject();
      return ADialog.result();
    });
    TtmModalBackend::Execute(box);
  });
  PortFieldPressCounter pressesOnTheGrid(view->viewport());
  Type("rothesay");
  Key(Qt::Key_Return);
  const QPoint distance = view->viewport()->mapTo(&window, view->visualRect(model->index(0, 1)).center());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, distance);
  EXPECT_EQ(pressesOnTheGrid.Count, 0);
  Turns();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(pressesWhileTheBoxShowed, 0);
  Turns();
  EXPECT_EQ(pressesOnTheGrid.Count, 1);
  EXPECT_EQ(Focus(), QPoint(0, 1));
}

// A digit asks for the Coordinates dialog on the next turn; a click that comes
// before (the program was busy) waits for the dialog, which opens for the line
// the digit was typed into and, being modal, takes the click.
TEST_F(PortFieldControllerTest, ADigitTypedBeforeAClickOpensItsDialogFirst) {
  tmtest::ScriptedModalBackend backend;
  QString latitude;
  backend.Then([&](QDialog& d) {
    latitude = qobject_cast<TSetCoordinatesForm*>(&d)->CoordinateEdit()->FirstField()->text();
    QTimer::singleShot(0, &d, &QDialog::reject);
    return d.exec();
  });
  PortFieldPressCounter pressesOnTheGrid(view->viewport());
  gridController.TryFocus(1, 0);
  Type("4");
  ASSERT_TRUE(backend.Shown.isEmpty());
  const QPoint distance = view->viewport()->mapTo(&window, view->visualRect(model->index(0, 1)).center());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, distance);
  EXPECT_EQ(backend.Shown, QStringList{"Coordinates"});
  EXPECT_EQ(latitude, "4");
  EXPECT_EQ(pressesOnTheGrid.Count, 0);
  EXPECT_EQ(Focus(), QPoint(1, 0));
}

// The owner answers a rollback with a refresh that takes the grid's edited
// value first, as the frames' rebuild does, while the edited cell's editor is
// still open: one rollback, not one rollback after another.
TEST_F(PortFieldControllerTest, TheRefreshThatAnswersARollbackAsksForNoOther) {
  int rollbacks = 0;
  controller.OnChangedPort = [&](TtmePortEvent AEvent, int, int, const TtmrPortViewSet&) {
    if (AEvent != TtmePortEvent::tmePeRollback || ++rollbacks > 3) return;
    TtmViewUtils::UpdateChangedGridValue(view);
  };
  gridController.TryFocus(1, 0);
  Type("xyz");
  ASSERT_TRUE(view->IsEditing());
  // The grid takes the value while the editor stays.
  TtmViewUtils::UpdateChangedGridValue(view);
  for (int turn = 0; turn < 3; ++turn) NextTurn();
  EXPECT_EQ(rollbacks, 1);
  Key(Qt::Key_Escape);
}

TEST_F(PortFieldControllerTest, CopyInThePortColumnLeavesTheClipboardEmpty) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  gridController.TryFocus(0, 0);
  clipboard->setText("before");
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  NextTurn();
  EXPECT_EQ(clipboard->text(), "");
  // In the editor as well.
  Type("rot");
  Editor()->selectAll();
  clipboard->setText("before");
  Key(Qt::Key_C, Qt::ControlModifier);
  NextTurn();
  EXPECT_EQ(clipboard->text(), "");
  Key(Qt::Key_Escape);
}

}  // namespace
