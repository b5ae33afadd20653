// The toolbar, totals and section controls of the port rotation view.

#include "tmPortRotationFixture.h"

#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/tmcxControls.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace tmporttest;

namespace {

// The tests click the buttons and labels of the port rotation frame and check which event, row
// change or focus move follows. The enumerators are the positions passed to Frame()->Button(),
// from kClear = 0 to kMoveDown = 5, so their order has to match the toolbar. Values written
// straight into the view's data set or flags reach the controls only with view->Refresh(). Some
// tests put their own handlers on the view to see whether a click gets as far as an event.
enum { kClear, kAppend, kInsert, kRemove, kMoveUp, kMoveDown };

}  // namespace

TEST_F(PortRotationTest, DistanceTotalIsRedExactlyWhileTheDistanceIsCustom) {
  // The palette is read anew at each call, so the same lambda gives the colour before and after a
  // refresh.
  const auto colour = [this] { return Frame()->Total(0)->palette().color(QPalette::WindowText); };
  view->DataSet.ResultOfDistance.SetFloat(12345);
  view->DataSet.IsCustomDistance = true;
  view->Refresh();
  EXPECT_EQ(Frame()->Total(0)->text(), "12,345");
  EXPECT_EQ(colour(), QColor(Qt::red));
  view->DataSet.IsCustomDistance = false;
  view->Refresh();
  EXPECT_EQ(colour(), QColor(Qt::black));
  // Get Distance is asked for: the label flickers and the hint shows until the
  // mouse passes over it.
  view->IsRequiredGetDistance = true;
  view->Refresh();
  EXPECT_TRUE(Frame()->GetDistanceLabel()->ForFlicker()->Enable());
  EXPECT_TRUE(Frame()->HintForGetDistance()->isVisible());
  QEvent enter(QEvent::Enter);
  // The event is sent straight to the hint and handled before sendEvent returns, so the test needs
  // no real mouse movement.
  QCoreApplication::sendEvent(Frame()->HintForGetDistance(), &enter);
  EXPECT_FALSE(Frame()->HintForGetDistance()->isVisible());
  view->IsRequiredGetDistance = false;
  view->Refresh();
  EXPECT_FALSE(Frame()->GetDistanceLabel()->ForFlicker()->Enable());
}

TEST_F(PortRotationTest, WithoutRowsOnlyAppendRaisesAnEvent) {
  QStringList raised;
  // These handlers only note their names and add no row, so the table stays empty for the whole
  // loop of clicks.
  view->OnAddItem = [&](bool& ok) {
    raised << "add";
    ok = true;
  };
  view->OnInsertItem = [&](int, bool&) { raised << "insert"; };
  view->OnDeleteItem = [&](int, bool&) { raised << "delete"; };
  view->OnClearItem = [&](int, bool&) { raised << "clear"; };
  view->OnClearItems = [&](bool&) { raised << "clear all"; };
  view->OnMoveUpItem = [&](int, bool&) { raised << "up"; };
  view->OnMoveDownItem = [&](int, bool&) { raised << "down"; };
  StopObserving();
  view->ClearItems();
  view->Refresh();
  ASSERT_EQ(Grid()->RecordCount(), 0);
  // Append comes last, so the buttons that need a row are all tried first.
  for (int b : {kInsert, kMoveUp, kMoveDown, kRemove, kClear, kAppend}) {
    QTest::mouseClick(Frame()->Button(b), Qt::LeftButton);
    NextTurn();
  }
  EXPECT_EQ(raised, QStringList{"add"});
  EXPECT_TRUE(dialogs.Shown.isEmpty());
}

TEST_F(PortRotationTest, RemoveAtTheMinimumEmptiesTheRowAndAboveItDeletes) {
  ASSERT_EQ(view->ItemCount(), 6);
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  // The toolbar acts on the focused row, so the focus is set before the click.
  FocusOn(1, C::PortName);
  dialogs.ThenPress("Yes");
  QTest::mouseClick(Frame()->Button(kRemove), Qt::LeftButton);
  NextTurn();
  EXPECT_EQ(dialogs.Shown, QStringList{"Are you sure you want to delete the port row, \"SINGAPORE [SG]\""});
  // The count stays at the minimum of 6 although the answer was Yes: row 1 lost its port but was
  // not taken out.
  EXPECT_EQ(view->ItemCount(), 6);
  EXPECT_TRUE(view->ItemAt(1)->Port.Data.IsNone());
  EXPECT_EQ(view->ItemAt(0)->Port.Data.GetName(), "ROTTERDAM");
  // Append, then Remove on the new empty row: deleted without question.
  QTest::mouseClick(Frame()->Button(kAppend), Qt::LeftButton);
  NextTurn();
  ASSERT_EQ(view->ItemCount(), 7);
  FocusOn(3, C::PortName);
  QTest::mouseClick(Frame()->Button(kRemove), Qt::LeftButton);
  NextTurn();
  EXPECT_EQ(view->ItemCount(), 6);
  // Still the one question from the first removal; the empty row added none.
  EXPECT_EQ(dialogs.Shown.size(), 1);
  // Move a port down and up again; the focus follows it.
  PutPort(1, "SINGAPORE");
  FocusOn(1, C::PortName);
  QTest::mouseClick(Frame()->Button(kMoveDown), Qt::LeftButton);
  NextTurn();
  EXPECT_EQ(view->ItemAt(2)->Port.Data.GetName(), "SINGAPORE");
  // Focus() gives the row as x and the column as y, so the move from row 1 to row 2 changes x
  // only.
  EXPECT_EQ(Focus(), QPoint(2, C::PortName));
  QTest::mouseClick(Frame()->Button(kMoveUp), Qt::LeftButton);
  NextTurn();
  EXPECT_EQ(view->ItemAt(1)->Port.Data.GetName(), "SINGAPORE");
  EXPECT_EQ(Focus(), QPoint(1, C::PortName));
  EXPECT_EQ(dialogs.Shown.size(), 1) << dialogs.Shown.join("|").toStdString();
}

TEST_F(PortRotationTest, ClearAsksWhenARowHoldsAPort) {
  int cleared = 0;
  // Counts the event and then passes it to the presenter, which does the clearing. The question is
  // asked before the event is raised, so cleared stays 0 after No and becomes 1 after Yes.
  view->OnClearItems = [&](bool& ok) {
    ++cleared;
    presenter->ClearItems(ok);
  };
  // Every row empty at the minimum count: nothing happens.
  QTest::mouseClick(Frame()->Button(kClear), Qt::LeftButton);
  EXPECT_EQ(cleared, 0);
  EXPECT_TRUE(dialogs.Shown.isEmpty());
  PutPort(0, "ROTTERDAM");
  dialogs.ThenPress("No");
  QTest::mouseClick(Frame()->Button(kClear), Qt::LeftButton);
  EXPECT_EQ(cleared, 0);
  ASSERT_EQ(dialogs.Shown.size(), 1);
  dialogs.ThenPress("Yes");
  QTest::mouseClick(Frame()->Button(kClear), Qt::LeftButton);
  NextTurn();
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(view->ItemAt(0)->Port.Data.IsNone());
}

TEST_F(PortRotationTest, TabLeavesThroughTheZoneBoxAndTheTabCatcher) {
  QList<int> bound;
  // Collects the keys that the view passes on to its surroundings, which shows when Tab really
  // leaves the section.
  view->SetOnBoundKey([&](int& Key, Qt::KeyboardModifiers, int, int) { bound << Key; });
  PutPort(0, "ROTTERDAM");
  // The last focusable cell of the grid: Tab goes into the zone box.
  const int last = Grid()->RecordCount() - 1;
  // Starts at the departure column and steps left until the controller accepts a cell as
  // focusable, stopping at column 0 at the latest.
  int item = C::Departure;
  while (item > 0 && !Frame()->Controller().IsFocusable(last, item)) --item;
  FocusOn(last, item);
  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_TRUE(Frame()->TimeZoneBox()->hasFocus());
  // Moving from the grid into the zone box stays inside the section, so no key has been raised
  // yet.
  EXPECT_TRUE(bound.isEmpty());
  // Tab out of the box: the catcher hands the focus back and raises the key.
  QTest::keyClick(Frame()->TimeZoneBox(), Qt::Key_Tab);
  EXPECT_EQ(bound, QList<int>{tmGridKey::Tab});
  EXPECT_TRUE(Frame()->TimeZoneBox()->hasFocus());
}

TEST_F(PortRotationTest, ToolbarLabelsRunTheWindowActions) {
  QAction getDistance;
  QAction toDistance;
  int gets = 0;
  int tos = 0;
  QObject::connect(&getDistance, &QAction::triggered, [&] { ++gets; });
  QObject::connect(&toDistance, &QAction::triggered, [&] { ++tos; });
  // The view is given the actions from outside; a click on a label triggers the matching one,
  // which the counters record.
  view->GetDistanceAction = &getDistance;
  view->ToDistanceAction = &toDistance;
  QTest::mouseClick(Frame()->GetDistanceLabel(), Qt::LeftButton);
  QTest::mouseClick(Frame()->ToDistanceLabel(), Qt::LeftButton);
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(tos, 1);
  // To Distance waits for its interval; EnableToDistance ends the wait.
  EXPECT_FALSE(Frame()->ToDistanceLabel()->isEnabled());
  view->EnableToDistance();
  EXPECT_TRUE(Frame()->ToDistanceLabel()->isEnabled());
}
