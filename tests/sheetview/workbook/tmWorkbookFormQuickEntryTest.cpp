// A quick typist ahead of a busy window: each entry's keys come before the
// window has run what the commit of the entry before posted (the port
// rotation's own refresh, which brings the focus reserved on the next port
// line, and the sheet's refresh). Every key must reach the cell it was typed
// into, and Get Distance then runs on the ports typed.

#include "tmWorkbookFormKeysFixture.h"

#include "common/types/tmUserMessage.h"

namespace tmworkbooktest {
namespace {

constexpr char kPorts[] = "PortRotationView";
constexpr char kVessel[] = "VesselParticularView";

using WorkbookFormQuickEntryTest = WorkbookFormKeysTest;

TEST_F(WorkbookFormQuickEntryTest, APortAndAFigureTypedBeforeTheEntryBeforeIsShownKeepTheirCells) {
  UseDistanceService();
  const QString ports = QString::fromLatin1(kPorts);
  const QString vessel = QString::fromLatin1(kVessel);
  ClickCell(ports, QStringLiteral("PortName"), 1);
  Type("ROTTERDAM");
  Key(Qt::Key_Return);
  // The next line is clicked and its first letter typed before the window ran
  // anything the first port's commit posted; that runs while the letter stands
  // in the editor.
  ClickCellNow(ports, QStringLiteral("PortName"), 2);
  Type("S");
  Turn();
  Type("INGAPORE");
  Key(Qt::Key_Return);
  // The fuel-oil ballast consumption, begun before the second port's refreshes
  // ran (the port rotation reserved its next line meanwhile).
  ClickCellNow(vessel, QStringLiteral("Ballast"), 0, 1);
  Type("2");
  Turn();
  Type("5.5");
  Key(Qt::Key_Return);
  Settle();

  EXPECT_TRUE(CellText(ports, QStringLiteral("PortName"), 1).startsWith(QLatin1String("ROTTERDAM")))
      << CellText(ports, QStringLiteral("PortName"), 1).toStdString();
  EXPECT_TRUE(CellText(ports, QStringLiteral("PortName"), 2).startsWith(QLatin1String("SINGAPORE")))
      << CellText(ports, QStringLiteral("PortName"), 2).toStdString();
  EXPECT_EQ(CellText(ports, QStringLiteral("PortName"), 3), "");
  EXPECT_EQ(CellText(vessel, QStringLiteral("Ballast"), 0, 1), "25.50");
  EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();

  // F9: the distance of both ports is asked for, no box says a port is missing.
  Key(Qt::Key_F9);
  Settle();
  EXPECT_FALSE(loop.Shown.contains(TtmUserMessage::MsgRequiredTwoMorePortForGetDistance()))
      << loop.Shown.join('|').toStdString();
  EXPECT_EQ(communication.Requested, (QStringList{"ROTTERDAM", "SINGAPORE"}));
}

}  // namespace
}  // namespace tmworkbooktest
