// The cells of the port rotation grid: value limits, the port limit, the
// Enter rules, the calendar and (S)ECA cells and the coordinate row's pencil.

#include "tmPortRotationFixture.h"

#include "common/widgets/tmUserInput.h"
#include "ui/calendar/tmCalendarDialog.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvSECAOptions.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QRadioButton>

using namespace tmporttest;

namespace {

QString EditorText(QWidget* AEditor) {
  auto* edit = qobject_cast<QLineEdit*>(AEditor);
  return edit ? edit->text() : QStringLiteral("<no editor>");
}

}  // namespace

TEST_F(PortRotationTest, ValueLimitsAreWrittenBackIntoTheEditor) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  changes.clear();
  // Distance: 1,500,000 becomes 999,999.
  TypeInto(1, C::Distance, "1500000");
  EXPECT_EQ(EditorText(Editor()), "999999");
  Enter();
  NextTurn();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_DOUBLE_EQ(changes[0].Distance.GetFloat(), 999999);
  EXPECT_EQ(Shown(1, C::Distance), "999,999");

  // Days: 150 idle days become 99.
  ASSERT_EQ(view->DataSet.TimeUnit.Data.GetTimeType(), TtmeTimeType::tmeTtDAYS);
  TypeInto(1, C::PortIdleDay, "150");
  EXPECT_EQ(EditorText(Editor()), "99");
  Enter();
  NextTurn();
  ASSERT_EQ(changes.size(), 2);
  EXPECT_DOUBLE_EQ(changes[1].PortIdleDay.GetFloat(), 99);

  // Hours: 120 stays, 3000 becomes 2,376 (99 days x 24). The idle cell now
  // holds 2,376 hours (the 99 days above).
  QTest::mouseClick(Frame()->HoursButton(), Qt::LeftButton);
  NextTurn();
  ASSERT_EQ(view->DataSet.TimeUnit.Data.GetTimeType(), TtmeTimeType::tmeTtHOURS);
  changes.clear();
  EXPECT_EQ(Shown(1, C::PortIdleDay), "2,376.00");
  TypeInto(1, C::PortIdleDay, "120");
  EXPECT_EQ(EditorText(Editor()), "120");
  Enter();
  NextTurn();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_DOUBLE_EQ(changes[0].PortIdleDay.GetFloat(), 120);
  EXPECT_EQ(Shown(1, C::PortIdleDay), "120.00");
  TypeInto(1, C::PortWorkDay, "3000");
  EXPECT_EQ(EditorText(Editor()), "2376");
  Enter();
  NextTurn();
  ASSERT_EQ(changes.size(), 2);
  EXPECT_DOUBLE_EQ(changes[1].PortWorkDay.GetFloat(), 2376);
  // Speed and weather factor stop at 99.
  TypeInto(1, C::Speed, "150");
  EXPECT_EQ(EditorText(Editor()), "99");
  QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(PortRotationTest, PortPickedNearThePortLimitKeepsTheFocusAndTellsTheLimit) {
  while (view->ItemCount() < 22) {
    bool ok = false;
    presenter->AddItem(ok);
    ASSERT_TRUE(ok) << GlobalError.GetMessage().toStdString();
    NextTurn();
  }
  // Row 3: the focus goes one row down.
  TypeInto(3, C::PortName, "ROT");
  Enter();
  NextTurn();
  EXPECT_EQ(Focus(), QPoint(4, C::PortName));
  EXPECT_TRUE(dialogs.Shown.isEmpty()) << dialogs.Shown.join("|").toStdString();
  // Row 20 (the 21st) of a 22-row limit: the focus stays, the limit is told.
  TypeInto(20, C::PortName, "SING");
  Enter();
  NextTurn();
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(20, row));
  EXPECT_EQ(row.Port.Data.GetName(), "SINGAPORE");
  EXPECT_EQ(Focus(), QPoint(20, C::PortName));
  EXPECT_EQ(dialogs.Shown, QStringList{"Port limit is 21 lines!"});
}

// The port limit is told in answer to the Enter that takes a port on the
// 21st line: the keyboard cannot go on to a 22nd. What the user typed and
// clicked behind that Enter, queued before the box showed (the next port's
// name and Enter, meant for a line that cannot be; a click on the first line's
// port charge and a figure), answers nothing in it: the box shows until the
// user answers it, and then that input is dropped. The 21st line keeps its
// port and the keyboard.
TEST_F(PortRotationTest, InputQueuedBehindThePortLimitWaitsForItsBoxAndIsDropped) {
  while (view->ItemCount() < 22) {
    bool ok = false;
    presenter->AddItem(ok);
    ASSERT_TRUE(ok) << GlobalError.GetMessage().toStdString();
    NextTurn();
  }
  PutPort(0, "ROTTERDAM");
  NextTurn();
  TypeInto(20, C::PortName, "SING");
  // The box comes up as the program's does: modal, the window system's queue
  // taken in while it comes up; then the user reads it and clicks Ok.
  bool answeredByQueuedInput = true;
  dialogs.Then([&](QDialog& ADialog) {
    ADialog.setAttribute(Qt::WA_ShowModal, true);
    ADialog.show();
    QCoreApplication::processEvents();
    answeredByQueuedInput = !ADialog.isVisible();
    return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("Ok"));
  });
  QWindow* handle = window->windowHandle();
  const auto postKey = [handle](Qt::Key AKey, const QString& AText) {
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, AKey, Qt::NoModifier, AText));
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, AKey, Qt::NoModifier, AText));
  };
  const QPointF charge = Grid()->viewport()->mapTo(window.get(), Grid()->visualRect(Grid()->model()->index(0, C::PortCharge)).center());
  const QPointF global = window->mapToGlobal(charge.toPoint());
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  for (const char* letter : {"H", "O", "U"}) postKey(Qt::Key(letter[0]), QString::fromLatin1(letter));
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, charge, charge, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, charge, charge, global,
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  for (const char* digit : {"2", "5", "0", "0"}) postKey(Qt::Key(digit[0]), QString::fromLatin1(digit));
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  for (int i = 0; i < 4; ++i) NextTurn();
  EXPECT_EQ(dialogs.Shown, QStringList{"Port limit is 21 lines!"});
  EXPECT_FALSE(answeredByQueuedInput);
  EXPECT_FALSE(TtmUserInput::Instance().IsQueueing());
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(20, row));
  EXPECT_EQ(row.Port.Data.GetName(), "SINGAPORE");
  ASSERT_TRUE(view->GetItem(0, row));
  EXPECT_DOUBLE_EQ(row.PortCharge.GetFloat(), 0);
  EXPECT_EQ(Focus(), QPoint(20, C::PortName));
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(PortRotationTest, EnterRulesOfDemurrageAndPortCharge) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  // A demurrage value: Enter skips Despatch.
  TypeInto(0, C::Demurrage, "500");
  Enter();
  NextTurn();
  EXPECT_EQ(Focus(), QPoint(0, C::PortCharge));
  // An emptied demurrage editor walks on as usual.
  TypeInto(0, C::Demurrage, "5");
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  ASSERT_EQ(EditorText(Editor()), "");
  Enter();
  NextTurn();
  EXPECT_EQ(Focus(), QPoint(0, C::Despatch));
  // Port charge: on to the L/D rate of the next row with a port.
  TypeInto(0, C::PortCharge, "1000");
  Enter();
  NextTurn();
  EXPECT_EQ(Focus(), QPoint(1, C::LDRate));
  // Port work days: on to Demurrage of the same row.
  TypeInto(1, C::PortWorkDay, "2");
  Enter();
  NextTurn();
  EXPECT_EQ(Focus(), QPoint(1, C::Demurrage));
}

TEST_F(PortRotationTest, CalendarSetsClearsAndCancels) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  changes.clear();
  // OK takes the calendar's time; the gap is the section's zone in days.
  double gap = -100;
  dialogs.Then([&](QDialog&) {
    gap = Frame()->Calendar()->TimeGap();
    Frame()->Calendar()->SetUtcTime(46000.5);
    return 1;
  });
  FocusOn(0, C::Departure);
  QTest::keyClick(Grid(), Qt::Key_Return);
  NextTurn();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].Departure.IsChanged);
  EXPECT_DOUBLE_EQ(changes[0].Departure.GetTime(), 46000.5);
  EXPECT_DOUBLE_EQ(gap, view->DataSet.TimeZone.Data.GmtTime / 24.0);
  EXPECT_FALSE(Shown(0, C::Departure).isEmpty());

  // Cancel and Esc leave it.
  dialogs.ThenAnswer(2);
  dialogs.Then([](QDialog& ADialog) {
    QTest::keyClick(&ADialog, Qt::Key_Escape);
    return ADialog.result();
  });
  for (int i = 0; i < 2; ++i) {
    FocusOn(0, C::Departure);
    QTest::keyClick(Grid(), Qt::Key_Return);
    NextTurn();
  }
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(dialogs.Shown.size(), 3);

  // The clear button (No) empties it.
  dialogs.ThenAnswer(7);
  FocusOn(0, C::Departure);
  QTest::keyClick(Grid(), Qt::Key_Return);
  NextTurn();
  ASSERT_EQ(changes.size(), 2);
  EXPECT_DOUBLE_EQ(changes[1].Departure.GetTime(), 0);
  EXPECT_EQ(Shown(0, C::Departure), "");

  // Port local: the calendar opens in the port's own zone (ROTTERDAM, +1 h).
  QTest::mouseClick(Frame()->PortLocalButton(), Qt::LeftButton);
  NextTurn();
  ASSERT_EQ(view->DataSet.TimeZone.Data.ZoneType, TtmeZoneType::tmeZtPortLocal);
  dialogs.Then([&](QDialog&) {
    gap = Frame()->Calendar()->TimeGap();
    return 2;
  });
  FocusOn(0, C::Departure);
  QTest::keyClick(Grid(), Qt::Key_Return);
  NextTurn();
  EXPECT_DOUBLE_EQ(gap, 1.0 / 24.0);
}

TEST_F(PortRotationTest, SecaCellOpensTheOptionsAndStoresTheChoice) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  changes.clear();
  QString caption;
  dialogs.Then([&](QDialog& ADialog) {
    caption = ADialog.windowTitle();
    auto& form = static_cast<TSECAOptionsForm&>(ADialog);
    EXPECT_EQ(form.ItemIndex(), 0);
    form.SetItemIndex(2);
    return 1;
  });
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(Grid()->model()->index(1, C::SecaPort)).center());
  NextTurn();
  EXPECT_EQ(caption, "(S)ECA Options - SINGAPORE");
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].PortLsType.IsChanged);
  EXPECT_EQ(changes[0].PortLsType.GetString(), "SecaCustomPortAndDistance");
}

TEST_F(PortRotationTest, CoordinateRowShowsThePencilThatOpensTheCoordinates) {
  TtmrPortViewItem item;
  ASSERT_TRUE(view->GetItem(0, item));
  item.Port.Data.SetCoordinate(table.GetPort(1.0, 4.5, 51.9));
  item.Port.IsChanged = true;
  presenter->ChangeItem(item);
  NextTurn();
  ASSERT_TRUE(view->GetItem(0, item));
  ASSERT_EQ(item.Port.Data.FDataType, TtmePortViewDataType::tmePvdtCoordinate);
  FocusOn(0, C::PortName);
  Grid()->edit(Grid()->model()->index(0, C::PortName));
  auto* edit = qobject_cast<TmvcxButtonEdit*>(Editor());
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->actions().size(), 1);
  EXPECT_EQ(edit->actions()[0]->toolTip(), "Coordinates");
  dialogs.ThenAnswer(2);
  edit->actions()[0]->trigger();
  NextTurn();
  EXPECT_EQ(dialogs.Shown, QStringList{"Coordinates"});
}

TEST_F(PortRotationTest, TablePortEditorsCarryTheirButtons) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SUEZ Canal (RP)");
  QList<TtmrPortViewItem> raised;
  view->OnPortInfoClick = [&](const TtmrPortViewItem& AItem) { raised << AItem; };
  view->OnCanalCalcClick = [&](const TtmrPortViewItem& AItem) { raised << AItem; };
  FocusOn(0, C::PortName);
  Grid()->edit(Grid()->model()->index(0, C::PortName));
  auto* edit = qobject_cast<TmvcxButtonEdit*>(Editor());
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->actions().size(), 1);
  EXPECT_EQ(edit->actions()[0]->toolTip(), "Port Info");
  edit->actions()[0]->trigger();
  ASSERT_EQ(raised.size(), 1);
  EXPECT_EQ(raised[0].Port.Data.GetName(), "ROTTERDAM");
  QTest::keyClick(Editor(), Qt::Key_Escape);
  NextTurn();
  FocusOn(1, C::PortName);
  Grid()->edit(Grid()->model()->index(1, C::PortName));
  edit = qobject_cast<TmvcxButtonEdit*>(Editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->actions()[0]->toolTip(), "Canal Toll Calculator");
}

TEST_F(PortRotationTest, MinusIsUndoneAndTheShoreCraneToggles) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(1, row));
  row.Distance.SetFloat(3000);
  row.Distance.IsChanged = true;
  presenter->ChangeItem(row);
  NextTurn();
  changes.clear();
  // A minus typed into Distance: the stored 3,000 comes back on the next turn.
  FocusOn(1, C::Distance);
  QTest::keyClick(Grid(), Qt::Key_1);
  ASSERT_NE(Editor(), nullptr);
  QTest::keyClick(Editor(), Qt::Key_Home);
  QTest::keyClick(Editor(), Qt::Key_Minus);
  TtmViewMessage::Process(true);
  EXPECT_EQ(EditorText(Editor()).toDouble(), 3000);
  QTest::keyClick(Editor(), Qt::Key_Escape);
  NextTurn();
  EXPECT_TRUE(changes.isEmpty());

  // A click on the shore-crane cell of a row with a port inverts it and moves
  // on to the work days.
  const bool before = view->ItemAt(1)->UseShoreCrane.GetBoolean();
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                    Grid()->visualRect(Grid()->model()->index(1, C::UseShoreCraneInWork)).center());
  NextTurn();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].UseShoreCrane.IsChanged);
  EXPECT_EQ(changes[0].UseShoreCrane.GetBoolean(), !before);
  EXPECT_EQ(view->ItemAt(1)->UseShoreCrane.GetBoolean(), !before);
  EXPECT_EQ(Focus(), QPoint(1, C::PortWorkDay));
}

TEST_F(PortRotationTest, TypedNameThatIsNoPortIsNotStored) {
  PutPort(0, "ROTTERDAM");
  TypeInto(1, C::PortName, "XQZ");
  Enter();
  NextTurn();
  ASSERT_EQ(dialogs.Shown.size(), 1);
  EXPECT_TRUE(dialogs.Shown[0].contains("XQZ")) << dialogs.Shown[0].toStdString();
  EXPECT_TRUE(view->ItemAt(1)->Port.Data.IsNone());
  EXPECT_EQ(Shown(1, C::PortName), "");
  EXPECT_EQ(Focus(), QPoint(1, C::PortName));
  EXPECT_TRUE(changes.isEmpty());
}
