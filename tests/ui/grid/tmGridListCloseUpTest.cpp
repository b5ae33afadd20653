// The close-up of a drop-down cell's open list, as a vessel's Type is chosen
// between its name and its DWT: only a choice moves on to the next cell; Tab
// moves on as Tab does; Escape leaves the keyboard in the cell; a press that
// closes the list elsewhere in the program is the click it was, there; one
// outside the program's windows moves nothing. The figure typed next lands
// where the user put it, never in the DWT of a list the user only left.

#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QTest>

#include <functional>

namespace {

struct ListVesselRow {
  TtmrViewSet Name;
  TtmrViewSet Type;
  TtmrViewSet DWT;
};

struct ListCargoRow {
  TtmrViewSet Account;
  TtmrViewSet Quantity;
};

TtmGridColumn ListColumn(const char* ACaption, TtmeGridEditorKind AEditor) {
  TtmGridColumn c;
  c.Caption = ACaption;
  c.Editor = AEditor;
  c.Width = 90;
  return c;
}

// One grid of the window, with its controller and rows; a change is stored
// in the row at once (the rows are the sheet). A key that would leave the
// grid goes nowhere: Enter in its last cell commits the figure in place.
template <typename T>
struct ListGrid {
  TtmGridRows<T> Rows;
  TtmGridController Controller;
  TtmGridTableModel* Model = nullptr;
  TtmControlledTableView* View = nullptr;

  void Setup(QWidget* AParent, const QList<TtmGridColumn>& AColumns, QRect AGeometry) {
    Model = new TtmGridTableModel(AColumns, &Rows, AParent);
    Rows.OnChange = [this](T ARow) { Rows.Rows[size_t(View->FocusedRecordIndex())] = ARow; };
    Controller.OnBoundKey = [](int&, Qt::KeyboardModifiers, int, int) {};
    View = new TtmControlledTableView(AParent);
    View->Setup(Model, &Controller);
    View->setGeometry(AGeometry);
  }
  // The centre of a cell in the window's coordinates.
  QPoint CellPoint(int ARecordIndex, int AItemIndex) const {
    return View->viewport()->mapTo(View->window(), View->visualRect(Model->index(ARecordIndex, AItemIndex)).center());
  }
};

constexpr int kName = 0;
constexpr int kType = 1;
constexpr int kDWT = 2;
constexpr int kQuantity = 1;

class GridListCloseUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vessel.Rows.Cells = {[](ListVesselRow& r) -> TtmrViewSet& { return r.Name; },
                         [](ListVesselRow& r) -> TtmrViewSet& { return r.Type; },
                         [](ListVesselRow& r) -> TtmrViewSet& { return r.DWT; }};
    ListVesselRow vessel;
    vessel.Name.SetString(QStringLiteral("Ocean Star"));
    Vessel.Rows.Rows.push_back(vessel);
    TtmGridColumn type = ListColumn("Type", TtmeGridEditorKind::tmeGekCombo);
    type.Items = {QStringLiteral("Owned"), QStringLiteral("TCT"), QStringLiteral("LTC")};
    type.ImmediateDropDown = true;
    TtmGridColumn dwt = ListColumn("DWT", TtmeGridEditorKind::tmeGekCurrency);
    dwt.DisplayFormat = QStringLiteral(",0");
    Vessel.Setup(&Window, {ListColumn("MV", TtmeGridEditorKind::tmeGekText), type, dwt}, QRect(10, 10, 300, 60));

    Cargo.Rows.Cells = {[](ListCargoRow& r) -> TtmrViewSet& { return r.Account; },
                        [](ListCargoRow& r) -> TtmrViewSet& { return r.Quantity; }};
    Cargo.Rows.Rows.resize(2);
    TtmGridColumn quantity = ListColumn("Quantity", TtmeGridEditorKind::tmeGekCurrency);
    quantity.DisplayFormat = QStringLiteral(",0");
    Cargo.Setup(&Window, {ListColumn("Account", TtmeGridEditorKind::tmeGekText), quantity}, QRect(10, 200, 300, 80));

    Window.setGeometry(100, 100, 400, 320);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    TtmViewMessage::Process(true);
  }

  // Runs the event loop until the condition holds (two seconds at most).
  static bool Eventually(const std::function<bool()>& ACondition) {
    QElapsedTimer waited;
    waited.start();
    while (!ACondition() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return ACondition();
  }
  // A few turns: what the last input posted has run.
  static void Turns() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }

  // Tab from the name into the Type cell: its editor opens with the list down.
  TmvcxComboBox* OpenTheTypeList() {
    Vessel.Controller.TryFocus(0, kName);
    QTest::keyClick(Vessel.View, Qt::Key_Tab);
    const bool open = Eventually([this] {
      auto* combo = qobject_cast<TmvcxComboBox*>(Vessel.View->Editor());
      return combo && combo->view()->isVisible();
    });
    return open ? qobject_cast<TmvcxComboBox*>(Vessel.View->Editor()) : nullptr;
  }
  void Type(const char* AText) {
    for (const char* c = AText; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
  // A press while the list is open: the window system gives it to the list
  // (which holds the pointer), wherever it lands on the screen.
  static void PressWhileTheListIsOpen(TmvcxComboBox* ACombo, QPoint AGlobal) {
    QWidget* list = ACombo->view()->window();
    QTest::mousePress(list->windowHandle(), Qt::LeftButton, {}, list->mapFromGlobal(AGlobal));
    if (list->windowHandle()) QTest::mouseRelease(list->windowHandle(), Qt::LeftButton, {}, list->mapFromGlobal(AGlobal));
  }

  QString TypeShown() const { return Vessel.Rows.Rows[0].Type.GetString(); }
  bool DWTEmpty() const { return Vessel.Rows.Rows[0].DWT.IsEmpty(); }
  QPoint VesselFocus() const { return {Vessel.Controller.FocusedRecordIndex(), Vessel.Controller.FocusedItemIndex()}; }

  ListGrid<ListVesselRow> Vessel;
  ListGrid<ListCargoRow> Cargo;
  QWidget Window;
};

// A choice moves on to the DWT: Enter on a marked entry, or a click on one.
TEST_F(GridListCloseUpTest, AChoiceFromTheListMovesOnToTheNextCell) {
  struct TCase {
    const char* Name;
    std::function<void(TmvcxComboBox*)> Choose;
    const char* Chosen;
  };
  const TCase cases[] = {
      {"Enter on a marked entry",
       [](TmvcxComboBox* ACombo) {
         QAbstractItemView* list = ACombo->view();
         for (int i = 0; i < 3 && list->currentIndex().row() != 1; ++i) QTest::keyClick(list, Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_Return);
       },
       "TCT"},
      {"a click on an entry",
       [](TmvcxComboBox* ACombo) {
         QAbstractItemView* list = ACombo->view();
         const QPoint ltc = list->visualRect(list->model()->index(2, 0)).center();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ltc);
       },
       "LTC"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Vessel.Rows.Rows[0].Type.SetNull();
    Vessel.Model->Reload();
    TmvcxComboBox* combo = OpenTheTypeList();
    ASSERT_TRUE(combo);
    c.Choose(combo);
    ASSERT_TRUE(Eventually([this] { return VesselFocus() == QPoint(0, kDWT) && !Vessel.View->IsEditing(); }))
        << VesselFocus().x() << "," << VesselFocus().y();
    EXPECT_EQ(TypeShown(), c.Chosen);
    EXPECT_TRUE(Vessel.View->hasFocus());
    Type("74000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Turns();
    EXPECT_EQ(Vessel.Rows.Rows[0].DWT.GetFloat(), 74000.0);
    Vessel.Rows.Rows[0].DWT.SetNull();
  }
}

// Tab with the list open moves on as Tab does, leaving the Type as it was;
// Escape closes the list and keeps the keyboard in the Type cell: nothing
// typed next reaches the DWT.
TEST_F(GridListCloseUpTest, TabMovesOnAndEscapeStaysInTheCell) {
  QPointer<TmvcxComboBox> combo = OpenTheTypeList();
  ASSERT_TRUE(combo);
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Tab);
  ASSERT_TRUE(Eventually([this] { return VesselFocus() == QPoint(0, kDWT) && !Vessel.View->IsEditing(); }));
  EXPECT_TRUE(Vessel.Rows.Rows[0].Type.IsEmpty()) << TypeShown().toStdString();

  combo = OpenTheTypeList();
  ASSERT_TRUE(combo);
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  Turns();
  EXPECT_FALSE(combo && combo->view()->isVisible());
  EXPECT_EQ(VesselFocus(), QPoint(0, kType));
  EXPECT_FALSE(Vessel.View->IsEditing());
  EXPECT_TRUE(Vessel.View->hasFocus());
  EXPECT_TRUE(Vessel.Rows.Rows[0].Type.IsEmpty()) << TypeShown().toStdString();
  Type("777");
  Turns();
  EXPECT_TRUE(DWTEmpty()) << Vessel.Rows.Rows[0].DWT.GetFloat();
  EXPECT_EQ(VesselFocus(), QPoint(0, kType));
}

// A press on a cell of another grid closes the list without a choice and is
// that click: the cargo's quantity gets the keyboard and the figure typed
// next; the Type and the DWT stay as they were. A press on another cell of
// the same grid is that cell's click as well.
TEST_F(GridListCloseUpTest, APressElsewhereInTheProgramIsTheClickItWas) {
  QPointer<TmvcxComboBox> combo = OpenTheTypeList();
  ASSERT_TRUE(combo);
  PressWhileTheListIsOpen(combo, Window.mapToGlobal(Cargo.CellPoint(1, kQuantity)));
  ASSERT_TRUE(Eventually([this] { return Cargo.View->hasFocus(); }));
  EXPECT_EQ(Cargo.Controller.FocusedRecordIndex(), 1);
  EXPECT_EQ(Cargo.Controller.FocusedItemIndex(), kQuantity);
  Type("50001");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Turns();
  EXPECT_EQ(Cargo.Rows.Rows[1].Quantity.GetFloat(), 50001.0);
  EXPECT_TRUE(DWTEmpty()) << Vessel.Rows.Rows[0].DWT.GetFloat();
  EXPECT_TRUE(Vessel.Rows.Rows[0].Type.IsEmpty()) << TypeShown().toStdString();

  combo = OpenTheTypeList();
  ASSERT_TRUE(combo);
  PressWhileTheListIsOpen(combo, Window.mapToGlobal(Vessel.CellPoint(0, kName)));
  ASSERT_TRUE(Eventually([this] { return VesselFocus() == QPoint(0, kName); })) << VesselFocus().y();
  EXPECT_FALSE(Vessel.View->IsEditing());
  EXPECT_TRUE(Vessel.Rows.Rows[0].Type.IsEmpty()) << TypeShown().toStdString();
}

// A key closes the list while the program is busy, and a click given after
// the key comes to the program after it: the window system sent it to the
// list, which held the pointer when it was given, and the list's window is
// hidden by then. The click reaches the cell under it, and what is typed next
// goes there.
TEST_F(GridListCloseUpTest, AClickTakenAfterAKeyClosedTheListReachesItsCell) {
  const struct {
    const char* Name;
    Qt::Key Key;
  } keys[] = {{"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab}};
  int row = 0;
  for (const auto& key : keys) {
    SCOPED_TRACE(key.Name);
    QPointer<TmvcxComboBox> combo = OpenTheTypeList();
    ASSERT_TRUE(combo);
    QWidget* list = combo->view()->window();
    const QPointer<QWindow> listWindow = list->windowHandle();
    const QPoint global = Window.mapToGlobal(Cargo.CellPoint(row, kQuantity));
    const QPoint local = list->mapFromGlobal(global);
    QTest::keyClick(combo->view(), key.Key);
    ASSERT_FALSE(combo && combo->view()->isVisible());
    ASSERT_TRUE(listWindow);
    QTest::mousePress(listWindow, Qt::LeftButton, {}, local);
    if (listWindow) QTest::mouseRelease(listWindow, Qt::LeftButton, {}, local);
    ASSERT_TRUE(Eventually([this, row] {
      return Cargo.View->hasFocus() && Cargo.Controller.FocusedRecordIndex() == row &&
             Cargo.Controller.FocusedItemIndex() == kQuantity;
    })) << "keyboard in vessel cell " << VesselFocus().y();
    Type("50001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Turns();
    EXPECT_EQ(Cargo.Rows.Rows[size_t(row)].Quantity.GetFloat(), 50001.0);
    EXPECT_TRUE(DWTEmpty()) << Vessel.Rows.Rows[0].DWT.GetFloat();
    ++row;
  }
}

// A press outside the program's windows (another program's) closes the list
// without a choice and moves nothing: the keyboard stays in the Type cell.
TEST_F(GridListCloseUpTest, APressOutsideTheProgramMovesNothing) {
  QPointer<TmvcxComboBox> combo = OpenTheTypeList();
  ASSERT_TRUE(combo);
  const QPoint elsewhere = Window.frameGeometry().bottomRight() + QPoint(150, 150);
  ASSERT_EQ(QApplication::widgetAt(elsewhere), nullptr);
  PressWhileTheListIsOpen(combo, elsewhere);
  Turns();
  EXPECT_FALSE(combo && combo->view()->isVisible());
  EXPECT_EQ(VesselFocus(), QPoint(0, kType));
  EXPECT_FALSE(Vessel.View->IsEditing());
  EXPECT_TRUE(Vessel.Rows.Rows[0].Type.IsEmpty()) << TypeShown().toStdString();
  EXPECT_TRUE(Vessel.View->hasFocus());
  EXPECT_TRUE(DWTEmpty());
}

// A drop-down that is no grid's (a time-zone box, a box of a tool window)
// leaves the press that closes its list to the window system, which passes it
// on to the widget under the mouse as ever; only a grid's list, whose owner
// hands the press on as a click itself, keeps it (the tests above). The
// offscreen test display has no pointer grab and replays no press, so what is
// read here is the list's own mark that it keeps the press.
TEST_F(GridListCloseUpTest, ADropDownOutsideAGridLeavesThePressThatClosesItsListToTheWindowSystem) {
  auto* box = new TmvcxComboBox(&Window);
  box->addItems({QStringLiteral("GMT"), QStringLiteral("UTC+9")});
  box->setGeometry(10, 100, 120, 24);
  box->show();
  box->setFocus();
  box->showPopup();
  ASSERT_TRUE(Eventually([box] { return box->view()->isVisible(); }));
  QWidget* list = box->view()->window();
  PressWhileTheListIsOpen(box, Window.mapToGlobal(QPoint(300, 120)));
  EXPECT_TRUE(Eventually([box] { return !box->view()->isVisible(); }));
  EXPECT_EQ(box->CloseUpCause(), TmvcxComboBox::TCloseUpCause::PressOutside);
  EXPECT_FALSE(list->testAttribute(Qt::WA_NoMouseReplay));
  EXPECT_EQ(box->currentText(), QStringLiteral("GMT"));
}

}  // namespace

namespace {

// A click on the Type cell and the keys typed right after it reach the
// program together (it was busy): the list the click opens takes the keys,
// as when they come one by one. Down marks the entry after the cell's one,
// Enter takes it and moves on to the DWT.
TEST_F(GridListCloseUpTest, KeysGivenRightAfterTheClickThatOpensTheListReachTheList) {
  Vessel.Rows.Rows[0].Type.SetString(QStringLiteral("Owned"));
  Vessel.Model->Reload();
  Vessel.Controller.TryFocus(0, kName);
  Vessel.View->setFocus();
  Turns();
  QWindow* window = Window.windowHandle();
  ASSERT_TRUE(window);
  const QPointF cell(Vessel.CellPoint(0, kType));
  const QPointF global(Window.mapToGlobal(Vessel.CellPoint(0, kType)));
  // Posted to the window, as the window system queues them.
  QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, cell, cell, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, cell, cell, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  }
  ASSERT_TRUE(Eventually([this] { return VesselFocus() == QPoint(0, kDWT) && !Vessel.View->IsEditing(); }))
      << VesselFocus().y() << " " << TypeShown().toStdString();
  Turns();
  EXPECT_EQ(TypeShown(), "TCT");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(DWTEmpty());
}

}  // namespace
