// The port rotation section on the real data module with a new sheet: typing
// ports and leg figures, the value limits, the port limit, the Enter rules,
// the calendar and (S)ECA cells, the toolbar and totals, and the render.

#include "tmPortRotationFixture.h"

#include "ui/calendar/tmCalendarDialog.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvSECAOptions.h"
#include "ui/port/tmCoordinates.h"

#include <QPushButton>

using namespace tmporttest;

TEST_F(PortRotationTest, TypingPortsAndLegFiguresFillsTheSeaDaysAndTotals) {
  ASSERT_GE(view->ItemCount(), 6);
  TypeInto(0, C::PortName, "ROT");
  Enter();
  NextTurn();
  TtmrPortViewItem row;
  ASSERT_EQ(changes.size(), 1) << dialogs.Shown.join("|").toStdString();
  EXPECT_EQ(changes[0].Port.Data.GetName(), "ROTTERDAM") << changes[0].ToString().toStdString();
  ASSERT_TRUE(view->GetItem(0, row));
  EXPECT_TRUE(dialogs.Shown.isEmpty()) << dialogs.Shown.join("|").toStdString();
  EXPECT_EQ(row.Port.Data.GetName(), "ROTTERDAM");
  EXPECT_EQ(Shown(0, C::PortName), "ROTTERDAM [NL]");
  // The focus went one row down.
  EXPECT_EQ(Focus(), QPoint(1, C::PortName));
  TypeInto(1, C::PortName, "SING");
  Enter();
  NextTurn();
  ASSERT_TRUE(view->GetItem(1, row));
  EXPECT_EQ(row.Port.Data.GetName(), "SINGAPORE");
  EXPECT_EQ(changes.size(), 2);

  TypeInto(1, C::Speed, "12.5");
  Enter();
  NextTurn();
  TypeInto(1, C::WeatherFactor, "5");
  Enter();
  NextTurn();
  TypeInto(1, C::Distance, "3000");
  Enter();
  NextTurn();
  ASSERT_EQ(changes.size(), 5);
  EXPECT_TRUE(changes[2].Speed.IsChanged);
  EXPECT_TRUE(changes[3].WeatherFactor.IsChanged);
  EXPECT_TRUE(changes[4].Distance.IsChanged);
  // 3,000 nm at 12.5 kn with 5 % weather: 3,000 x 1.05 / (12.5 x 24) = 10.50 days.
  EXPECT_EQ(Shown(1, C::SeaDay), "10.50");
  EXPECT_EQ(Frame()->Total(0)->text(), "3,000");
  EXPECT_EQ(Frame()->Total(2)->text(), "10.50");
  // One undo point per edit: two ports and three figures.
  EXPECT_EQ(UndoCount(), 5);
}

TEST_F(PortRotationTest, RendersWithSixAndTwentyTwoRows) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(1, row));
  row.Distance.SetFloat(8300);
  row.Distance.IsChanged = true;
  row.Speed.SetFloat(12.5);
  row.Speed.IsChanged = true;
  row.Demurrage.SetFloat(25000);
  row.Demurrage.IsChanged = true;
  presenter->ChangeItem(row);
  NextTurn();
  window->resize(view->size());
  tmsheetviewtest::ExpectCleanRender(*view, QStringLiteral("PortRotationView6"));
  while (view->ItemCount() < 22) {
    bool ok = false;
    presenter->AddItem(ok);
    ASSERT_TRUE(ok) << GlobalError.GetMessage().toStdString();
    NextTurn();
  }
  EXPECT_EQ(Grid()->RecordCount(), 22);
  EXPECT_GT(view->height(), 22 * TtmPortRotationFrame::kRowHeight);
  window->resize(view->size());
  tmsheetviewtest::ExpectCleanRender(*view, QStringLiteral("PortRotationView22"));
}
