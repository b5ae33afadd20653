/*
 * Checks a combo box that offers time zones: its entries and their offsets, what it reports with
 * nothing selected, and how its selection responds to calls. Each test builds its own box, so no
 * selection carries over. The entry texts and the list from TimeZones() run in step, so one index
 * serves both. The port-local entry at index 0 can be taken out, which moves every table zone up
 * by one.
 */
#include "ui/calendar/tmcxComboBoxForTimeZone.h"

#include <gtest/gtest.h>

namespace {

TtmrTimeZoneViewData Zone(TtmeZoneType type, const QString& name, double hours) {
  TtmrTimeZoneViewData zone;
  zone.ZoneType = type;
  zone.TimeZoneName = name;
  zone.GmtTime = hours;
  return zone;
}

TEST(TimeZoneBox, ListsPortLocalThenTheZoneTableInOrderWithOffsetsInHours) {
  TtmcxComboBoxForTimeZone box;
  ASSERT_EQ(box.count(), 36);  // the port-local entry and the 35 zones of the table
  ASSERT_EQ(box.TimeZones().size(), 36);
  EXPECT_EQ(box.itemText(0), "Port local time");
  EXPECT_EQ(box.TimeZones()[0].ZoneType, TtmeZoneType::tmeZtPortLocal);
  // The port-local entry carries the same -2.0 as GMT-02:00, so the offset alone cannot tell the
  // two apart; ZoneType has to.
  EXPECT_DOUBLE_EQ(box.TimeZones()[0].GmtTime, -2.0);
  // Rows of the table: "-12.00" first, "+00.00" GMT 15th, "+13.00" last.
  struct Row {
    int Index;
    const char* Name;
    double Hours;
  };
  // Minutes become fractions of an hour: 04:30 west is -4.5 and 05:45 east is 5.75.
  const Row rows[] = {{1, "GMT-12:00", -12.0}, {9, "GMT-04:30", -4.5}, {15, "GMT", 0.0},
                      {24, "GMT+05:45", 5.75}, {29, "GMT+09:00", 9.0}, {35, "GMT+13:00", 13.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(box.itemText(row.Index), row.Name);
    EXPECT_EQ(box.TimeZones()[row.Index].TimeZoneName, row.Name);
    EXPECT_EQ(box.TimeZones()[row.Index].ZoneType, TtmeZoneType::tmeZtUTC_Time);
    EXPECT_NEAR(box.TimeZones()[row.Index].GmtTime, row.Hours, 1e-9);
  }
  for (int i = 0; i < box.count(); ++i) EXPECT_EQ(box.itemText(i), box.TimeZones()[i].TimeZoneName);
  EXPECT_FALSE(box.isEditable());
}

TEST(TimeZoneBox, NothingSelectedGivesTheDefaultZone) {
  TtmcxComboBoxForTimeZone box;
  // QComboBox selects the first item added to an empty box by itself, so -1 holds only if that
  // selection is undone or prevented.
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_TRUE(box.currentText().isEmpty());
  const TtmrTimeZoneViewData zone = box.GetTimeZone();
  EXPECT_EQ(zone.ZoneType, TtmeZoneType::tmeZtDefaultZone);
  EXPECT_TRUE(zone.TimeZoneName.isEmpty());
  EXPECT_DOUBLE_EQ(zone.GmtTime, -2.0);
}

TEST(TimeZoneBox, UsePortLocalRemovesAndPutsBackTheFirstEntryKeepingTheSelection) {
  TtmcxComboBoxForTimeZone box;
  EXPECT_TRUE(box.UsePortLocal());
  box.setCurrentIndex(29);  // GMT+09:00
  box.SetUsePortLocal(false);
  EXPECT_EQ(box.count(), 35);
  EXPECT_EQ(box.itemText(0), "GMT-12:00");
  // The selected zone has moved from index 29 to 28, so the text is compared, not the index.
  EXPECT_EQ(box.currentText(), "GMT+09:00");
  EXPECT_DOUBLE_EQ(box.GetTimeZone().GmtTime, 9.0);
  // A removal that did not check the current state would take GMT-12:00 here and leave 34 entries.
  box.SetUsePortLocal(false);  // no change: nothing removed
  EXPECT_EQ(box.count(), 35);
  box.SetUsePortLocal(true);
  EXPECT_EQ(box.count(), 36);
  EXPECT_EQ(box.itemText(0), "Port local time");
  EXPECT_EQ(box.currentText(), "GMT+09:00");
}

TEST(TimeZoneBox, SetTimeZoneSelectsByOffsetAndKind) {
  // Differs from portLocal in kind and name only. Without the port-local entry it must not fall
  // back on GMT-02:00, although the offsets match.
  const auto defaultZone = Zone(TtmeZoneType::tmeZtDefaultZone, "", -2.0);
  const auto portLocal = Zone(TtmeZoneType::tmeZtPortLocal, "Port local time", -2.0);
  struct Case {
    const char* Name;
    bool UsePortLocal;
    TtmrTimeZoneViewData Zone;
    const char* Expected;  // the text selected from "GMT+01:00"
  };
  const Case cases[] = {
      {"default zone", true, defaultZone, "Port local time"},
      {"port local", true, portLocal, "Port local time"},
      {"UTC nine hours", true, Zone(TtmeZoneType::tmeZtUTC_Time, "GMT+09:00", 9.0), "GMT+09:00"},
      // GMT-02:00 shares -2.0 with the port-local entry; a clock zone takes the table's zone.
      {"UTC minus two", true, Zone(TtmeZoneType::tmeZtUTC_Time, "GMT-02:00", -2.0), "GMT-02:00"},
      {"PC time 5:45", true, Zone(TtmeZoneType::tmeZtPC_Time, "GMT+05:45", 5.75), "GMT+05:45"},
      {"offset no entry has", true, Zone(TtmeZoneType::tmeZtUTC_Time, "x", 1.1), "GMT+01:00"},
      {"default zone without port local", false, defaultZone, "GMT+01:00"},
      {"minus two without port local", false,
       Zone(TtmeZoneType::tmeZtUTC_Time, "GMT-02:00", -2.0), "GMT-02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmcxComboBoxForTimeZone box;
    box.SetUsePortLocal(c.UsePortLocal);
    // Looked up by text because the index depends on UsePortLocal, hence after that call. No case
    // asks for GMT+01:00, so finding it still selected means SetTimeZone changed nothing.
    box.setCurrentIndex(box.findText("GMT+01:00"));
    box.SetTimeZone(c.Zone);
    EXPECT_EQ(box.currentText(), c.Expected);
  }
}

}  // namespace
