/*
 * Checks how port data turns a port record or typed text into a type, a name and a display text,
 * and how the rows and sets built on it report emptiness, print themselves and reset. Records are
 * made by hand and go in through Assign or SetPort, while a fake table answers the display and
 * canal questions, so no expectation rests on real port data. One data object is reused for
 * several inputs within a test, so each new input has to replace the state left by the one before.
 */
#include "ui/viewitems/core/tmPortViewType.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The record starts zeroed and at most size minus one characters are copied, so Name is terminated
// even when the given text is too long; the excess is dropped silently.
_PTD_PORT MakePort(const char* name, char nameType, double timeZone = 0) {
  _PTD_PORT port{};
  std::strncpy(port.Name, name, sizeof port.Name - 1);
  port.NameType = nameType;
  port.TimeZone = timeZone;
  return port;
}

// Answers a fixed display text and the canal rule of the port table.
class FakePortTable : public ItmPortViewTable {
 public:
  QString display;
  QString GetDisplayPortName(const _PTD_PORT&) override { return display; }
  // The suffix itself has 10 characters, so the size test demands at least one more in front:
  // "Suez Canal (RP)" with 15 passes, a bare "Canal (RP)" does not.
  bool IsCanal(const QString& name) override {
    return name.size() > 10 && name.endsWith("Canal (RP)", Qt::CaseInsensitive);
  }
};

struct AssignCase {
  const char* name;
  _PTD_PORT port;
  bool entered;
  TtmePortViewDataType expected;
};

TEST(PortViewDataTest, AssignClassifiesWhatWasEntered) {
  // The two empty rows hold the same record and differ only in the entered flag, which alone
  // decides between none and malformed.
  const AssignCase cases[] = {
      {"coordinate wins over name type", MakePort("DEC: 35.1N 129.0E", 'P'), false,
       TtmePortViewDataType::tmePvdtCoordinate},
      {"table port", MakePort("BUSAN", 'P'), true, TtmePortViewDataType::tmePvdtPort},
      {"unknown name", MakePort("NOWHERE", 0), true, TtmePortViewDataType::tmePvdtMalformed},
      {"empty, not entered", MakePort("", 0), false, TtmePortViewDataType::tmePvdtNone},
      {"empty, entered", MakePort("", 0), true, TtmePortViewDataType::tmePvdtMalformed},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.name);
    TtmrPortViewData data;
    data.Assign(c.port, c.entered);
    EXPECT_EQ(data.FDataType, c.expected);
  }
}

TEST(PortViewDataTest, DisplayNameByTypeAndShortForm) {
  FakePortTable table;
  table.display = "BUSAN (KR) [+09:00]";
  TtmrPortViewData data;
  data.Assign(MakePort("BUSAN", 'P'), true);
  EXPECT_EQ(data.GetDisplayName(&table, false), "BUSAN (KR) [+09:00]");
  // Cut at "[", "(" becomes "-", ")" goes; the blank before "[" stays.
  EXPECT_EQ(data.GetDisplayName(&table, true), "BUSAN -KR ");
  EXPECT_EQ(data.GetDisplayName(nullptr, false), QString());  // no table, no display name

  data.Assign(MakePort("", 0), true);
  EXPECT_EQ(data.GetDisplayName(&table, false), "Invalid Port");
  data.Assign(MakePort("NOWHERE", 0), true);
  EXPECT_EQ(data.GetDisplayName(&table, false), "NOWHERE");
  EXPECT_EQ(data.GetPortName(), QString());  // malformed has no port name

  // Typed text that is not yet resolved can be read through GetName but gives no display name,
  // even with a table at hand.
  data.SetInput("BUS");
  EXPECT_EQ(data.GetDisplayName(&table, false), QString());
  EXPECT_EQ(data.GetName(), "BUS");
  data.Init();
  EXPECT_EQ(data.GetDisplayName(&table, false), QString());
}

TEST(PortViewDataTest, InputKeepsFortyNineCharacters) {
  TtmrPortViewData data;
  const QString sixty(60, u'A');
  data.SetInput(sixty);
  EXPECT_EQ(data.FDataType, TtmePortViewDataType::tmePvdtInput);
  // Of the 60 characters 49 are kept, at indexes 0 to 48, which leaves index 49 for the
  // terminator.
  EXPECT_EQ(data.GetName(), QString(49, u'A'));
  EXPECT_EQ(data.FDataValue.Name[49], 0);
}

TEST(PortViewDataTest, CanalOnlyForTablePorts) {
  FakePortTable table;
  TtmrPortViewData data;
  data.Assign(MakePort("Suez Canal (RP)", 'R'), true);
  EXPECT_TRUE(data.IsCanal(&table));
  EXPECT_FALSE(data.IsCanal(nullptr));
  // The name is the same as above and would satisfy the table's rule; only the missing name type
  // turns the answer to false.
  data.Assign(MakePort("Suez Canal (RP)", 0), true);  // malformed
  EXPECT_FALSE(data.IsCanal(&table));
}

TEST(PortViewDataTest, TimeZoneInDays) {
  TtmrPortViewData data;
  data.SetPort(nullptr);
  EXPECT_TRUE(data.IsNone());
  // The zone is written as hours.minutes, so 9.30 means 9 h 30 min. Read as decimal hours it would
  // give 9.3 / 24 = 0.3875 and miss the expected value.
  const _PTD_PORT port = MakePort("TOKYO", 'P', 9.30);
  data.SetPort(&port);
  // 9 h / 24 + 30 min / 1440 = 0.375 + 0.0208333 = 0.3958333 days.
  EXPECT_NEAR(data.GetTimeZone(), 0.3958333, 1e-6);
}

TEST(PortViewItemTest, EmptinessLooksOnlyAtTheUserCells) {
  TtmrPortViewItem item;
  item.Init(3);
  EXPECT_EQ(item.ItemID.GetItemID(), 3);
  EXPECT_TRUE(item.IsEmpty());
  item.UseShoreCrane.SetBoolean(true);
  EXPECT_TRUE(item.IsEmpty());
  // A stored 0 counts as a value, whereas the crane flag above leaves the row empty even when
  // true.
  item.Departure.SetFloat(0);
  EXPECT_FALSE(item.IsEmpty());
  item.Init();
  EXPECT_EQ(item.ItemID.GetItemID(), -1);
  item.PortType.SetPortType(TtmePortType::tmePtLoading);
  EXPECT_FALSE(item.IsEmpty());
  item.Init();
  const _PTD_PORT port = MakePort("BUSAN", 'P');
  item.Port.Data.SetPort(&port);
  EXPECT_FALSE(item.IsEmpty());
}

TEST(PortViewSetTest, TextsMarkFlagsAndChanges) {
  TtmrPortViewSet set;
  set.Init();
  const _PTD_PORT port = MakePort("ROTTERDAM", 'P');
  set.Data.SetPort(&port);
  EXPECT_EQ(set.ToString(), "ROTTERDAM");
  set.IsChanged = true;
  EXPECT_EQ(set.ToString(), "ROTTERDAM (*)");

  TtmrPortTypeViewSet type;
  type.Init();
  type.SetString("Ballast");
  type.IsExpectedBallastButLaden = true;
  type.IsChanged = true;
  EXPECT_EQ(type.ToString(), "Ballast [IsExpectedBallastButLaden] (*)");
}

TEST(PortResultViewSetTest, InitGivesDefaultZone) {
  TtmrPortResultViewSet set;
  // Both fields are moved off their defaults first, so the checks below fail if Init skips either
  // of them.
  set.IsCustomDistance = true;
  set.TimeZone.Data.InitByGmtTime(9);
  set.Init();
  EXPECT_FALSE(set.IsCustomDistance);
  EXPECT_EQ(set.TimeZone.Data.ZoneType, TtmeZoneType::tmeZtDefaultZone);
  EXPECT_EQ(set.TimeZone.Data.GmtTime, -2.0);
  EXPECT_TRUE(set.ResultOfDistance.IsEmpty());
}

}  // namespace
