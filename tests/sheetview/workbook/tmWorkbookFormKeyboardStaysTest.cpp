// Where the keyboard stays after the user's own choices outside the grids: a
// zone chosen in the port rotation's time-zone box keeps the keyboard in the
// box (the next Down is meant for it, the next figure for no cell).

#include "tmWorkbookFormKeysFixture.h"

#include "ui/calendar/tmcxComboBoxForTimeZone.h"

#include <QApplication>

namespace tmworkbooktest {
namespace {

constexpr char kRotation[] = "PortRotationView";

using WorkbookFormKeyboardStaysTest = WorkbookFormKeysTest;

// Rotterdam and Busan with two days' work at Busan; the time-zone box takes
// the keyboard and Down chooses the next zone: the sheet takes the zone, the
// box keeps the keyboard, a 9 typed then reaches no cell and a second Down
// moves the box on again.
TEST_F(WorkbookFormKeyboardStaysTest, AZoneChosenInTheTimeZoneBoxKeepsTheKeyboardInTheBox) {
  const QString ports = QString::fromLatin1(kRotation);
  ClickCell(ports, QStringLiteral("PortName"), 0);
  Type("ROTTERDAM");
  Key(Qt::Key_Return);
  Settle();
  ClickCell(ports, QStringLiteral("PortName"), 1);
  Type("BUSAN");
  Key(Qt::Key_Return);
  Settle();
  ClickCell(ports, QStringLiteral("PortWorkDay"), 1);
  Type("2");
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(CellText(ports, QStringLiteral("PortWorkDay"), 1), "2.00");

  auto* zone = form->findChild<TtmcxComboBoxForTimeZone*>();
  ASSERT_NE(zone, nullptr);
  const int nine = zone->findText(QStringLiteral("GMT+09:00"));
  ASSERT_GE(nine, 0);
  zone->setCurrentIndex(nine);
  Settle();
  zone->setFocus(Qt::MouseFocusReason);
  Settle();
  ASSERT_TRUE(zone->hasFocus());
  // The entries after GMT+09:00 are GMT+09:30 and GMT+10:00.
  Key(Qt::Key_Down);
  Settle();
  EXPECT_EQ(zone->currentText(), "GMT+09:30");
  EXPECT_DOUBLE_EQ(vm->GetPortDataSet().TimeZone.Data.GmtTime, 9.5);
  EXPECT_EQ(QApplication::focusWidget(), zone);
  Type("9");
  Settle();
  EXPECT_EQ(CellText(ports, QStringLiteral("PortWorkDay"), 1), "2.00");
  EXPECT_EQ(QApplication::focusWidget(), zone);
  Key(Qt::Key_Down);
  Settle();
  EXPECT_EQ(zone->currentText(), "GMT+10:00");
  EXPECT_EQ(QApplication::focusWidget(), zone);
}

}  // namespace
}  // namespace tmworkbooktest
