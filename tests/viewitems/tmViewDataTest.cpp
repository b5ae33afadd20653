/*
 * Covers the value cell that the view sets are built from, along with its flag sets, the time zone
 * data and the text form of a grid position. A cell holds one value of varying kind, and its
 * getters fall back to an empty, zero or false answer when the value does not fit. Unit-aware
 * setters convert the model's figure to the shown unit on the way in, and the matching getters
 * convert it back. Expected texts rely on the C locale.
 */
#include "ui/viewitems/core/tmGridCellPoint.h"
#include "ui/viewitems/core/tmViewType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ViewDataTest, NullCellReadsAsEmptyZeroFalseAndNoneMember) {
  TtmrViewSet cell;
  cell.Init();
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_EQ(cell.GetString(), QString());
  EXPECT_EQ(cell.GetInteger(), 0);
  EXPECT_EQ(cell.GetFloat(), 0.0);
  EXPECT_FALSE(cell.GetBoolean());
  EXPECT_EQ(cell.GetPortType(), TtmePortType::tmePtDefaultPort);
  EXPECT_EQ(cell.GetTimeType(), TtmeTimeType::tmeTtDefaultTime);
  EXPECT_EQ(cell.GetUnitType(), 0);
  EXPECT_EQ(cell.GetDateTimeText(), QString());
  EXPECT_TRUE(cell.Controls.IsEmpty());
  EXPECT_TRUE(cell.Effects.IsEmpty());
  EXPECT_FALSE(cell.IsChanged);
}

TEST(ViewDataTest, TextIsReadAsNumberOnlyWhenItIsOne) {
  TtmViewData data;
  // Text is converted when it is read, not when it is set, so text that is no number is accepted
  // and simply reads as 0.
  data.SetString("12.5");
  EXPECT_DOUBLE_EQ(data.GetFloat(), 12.5);
  data.SetString("abc");
  EXPECT_EQ(data.GetFloat(), 0.0);
  data.SetString("");
  EXPECT_TRUE(data.IsEmpty());  // an empty text counts as empty
  data.SetBoolean(true);
  EXPECT_TRUE(data.GetBoolean());
  EXPECT_EQ(data.GetString(), "True");
}

// Each setter stores the figure in the unit the user sees; the getter gives back the
// model's figure.
struct ScaledCase {
  const char* name;
  std::function<void(TtmViewData&)> set;
  // The figure held in the cell, in the shown unit, as a plain GetFloat returns it.
  double stored;
  std::function<double(const TtmViewData&)> get;
  double readBack;
  // Applies to both the stored and the read-back figure; it is wider for cubic feet because the
  // expected 35.3147 is itself rounded.
  double tolerance;
};

TEST(ViewDataTest, ScaledSettersStoreTheShownUnit) {
  const std::vector<ScaledCase> cases = {
      // 1.5 days * 24 = 36 hours.
      {"duration in hours", [](TtmViewData& d) { d.SetDuration(TtmeTimeType::tmeTtHOURS, 1.5); },
       36.0, [](const TtmViewData& d) { return d.GetDuration(TtmeTimeType::tmeTtHOURS); }, 1.5,
       1e-12},
      {"duration in days", [](TtmViewData& d) { d.SetDuration(TtmeTimeType::tmeTtDAYS, 1.5); },
       1.5, [](const TtmViewData& d) { return d.GetDuration(TtmeTimeType::tmeTtDAYS); }, 1.5,
       1e-12},
      // 1 m3 / 0.028316846592 m3 per ft3 = 35.3147 ft3.
      {"volume in cubic feet", [](TtmViewData& d) { d.SetVolume(51, 1.0); }, 35.3147,
       [](const TtmViewData& d) { return d.GetVolume(51); }, 1.0, 1e-4},
      {"volume in other unit", [](TtmViewData& d) { d.SetVolume(50, 1.0); }, 1.0,
       [](const TtmViewData& d) { return d.GetVolume(50); }, 1.0, 1e-12},
      // 10.0584 m / 0.3048 m per ft = 33 ft.
      {"length in feet", [](TtmViewData& d) { d.SetLength(17, 10.0584); }, 33.0,
       [](const TtmViewData& d) { return d.GetLength(17); }, 10.0584, 1e-9},
      // 50 t per metre / 100 cm per metre = 0.5 t per cm.
      {"tonnes per cm", [](TtmViewData& d) { d.SetTonnagePerDepth(257, 50); }, 0.5,
       [](const TtmViewData& d) { return d.GetTonnagePerDepth(257); }, 50.0, 1e-9},
      // 39.370078740157 t per metre / 39.370078740157 in per metre = 1 t per inch.
      {"tonnes per inch", [](TtmViewData& d) { d.SetTonnagePerDepth(258, 39.370078740157); },
       1.0, [](const TtmViewData& d) { return d.GetTonnagePerDepth(258); }, 39.370078740157,
       1e-9},
      // 0.0125 / 0.01 = 1.25 percent.
      {"percent", [](TtmViewData& d) { d.SetPercent(0.0125); }, 1.25,
       [](const TtmViewData& d) { return d.GetPercent(); }, 0.0125, 1e-12},
  };
  for (const ScaledCase& c : cases) {
    SCOPED_TRACE(c.name);
    TtmViewData data;
    c.set(data);
    // GetFloat applies no unit, so it exposes the stored figure. Checking the round trip alone
    // would also pass if setter and getter both left out the conversion.
    EXPECT_NEAR(data.GetFloat(), c.stored, c.tolerance);
    EXPECT_NEAR(c.get(data), c.readBack, c.tolerance);
  }
}

TEST(ViewDataTest, FloatTextOfEmptyCellDependsOnEmptyAsNumber) {
  TtmrViewSet cell;
  cell.Init();
  // The second argument decides whether an empty cell prints as nothing or is formatted like a 0
  // with the requested decimals.
  EXPECT_EQ(cell.GetFloatText(2, false), QString());
  EXPECT_EQ(cell.GetFloatText(2, true), "0.00");
  cell.SetFloat(1234567.891);
  // Thousands separators and two decimals (C locale in tests).
  EXPECT_EQ(cell.GetFloatText(2), "1,234,567.89");
}

TEST(ViewDataTest, DateTimeTextOfZeroDateIsEmpty) {
  TtmViewData data;
  // Zero stands for no date here, so it prints as nothing instead of as the first day of the date
  // count.
  data.SetDateTime(0);
  EXPECT_EQ(data.GetDateTimeText(0), QString());
  data.SetFloat(45000);  // a number is no date
  EXPECT_EQ(data.GetDateTimeText(0), QString());
}

TEST(ViewDataTest, CellTextMarksChangedCells) {
  TtmrViewSet cell;
  cell.Init();
  cell.SetString("ROTTERDAM");
  EXPECT_EQ(cell.ToString(), "ROTTERDAM");
  cell.IsChanged = true;
  EXPECT_EQ(cell.ToString(), "ROTTERDAM (*)");
}

TEST(ViewDataTest, FlagSetsHoldMembersAsBits) {
  TtmViewControls controls = kReadOnlyControls;
  // The two members take the lowest two bits, 1 + 2 = 3. Excluding one below must clear its bit
  // and leave the other set.
  EXPECT_EQ(controls.Bits(), 0b11);
  controls.Exclude(TtmeViewControl::tmeVcBlockEdit);
  EXPECT_FALSE(controls.Contains(TtmeViewControl::tmeVcBlockEdit));
  EXPECT_TRUE(controls.Contains(TtmeViewControl::tmeVcBlockFocus));
  TtmViewEffects effects = {TtmeViewEffect::tmeVeInvalid};
  // The member sits at bit 3, so the set reads 1 << 3 = 8. The order of the enum's members
  // therefore decides the bits, and inserting one earlier would shift this value.
  EXPECT_EQ(effects.Bits(), 0b1000);
  EXPECT_EQ(sizeof(TtmViewEffects), 1u);
}

TEST(TimeZoneViewDataTest, GmtOffsetPicksTheMatchingZoneOrTheDefault) {
  TtmrTimeZoneViewData zone;
  // The offset is given in hours and matched to a zone by whole minutes: 9 h is 540 min. The sign
  // carries over to the minutes, so -3.5 h is -210 min and reads as -03:30.
  zone.InitByGmtTime(9);
  EXPECT_EQ(zone.ZoneType, TtmeZoneType::tmeZtUTC_Time);
  EXPECT_EQ(zone.TimeZoneName, "GMT+09:00");
  EXPECT_EQ(zone.GmtTime, 9.0);

  zone.InitByGmtTime(-3.5);  // -3 h 30 min
  EXPECT_EQ(zone.TimeZoneName, "GMT-03:30");
  zone.InitByGmtTime(5.75);  // 5 h 45 min = 345 min, a zone of the table
  EXPECT_EQ(zone.TimeZoneName, "GMT+05:45");
  EXPECT_EQ(zone.GmtTime, 5.75);

  // 1.1 h is 66 minutes: no zone has that offset.
  zone.InitByGmtTime(1.1);
  EXPECT_EQ(zone.ZoneType, TtmeZoneType::tmeZtDefaultZone);
  EXPECT_EQ(zone.TimeZoneName, QString());
  EXPECT_EQ(zone.GmtTime, -2.0);

  zone.InitPortLocal();
  EXPECT_EQ(zone.ZoneType, TtmeZoneType::tmeZtPortLocal);
  EXPECT_EQ(zone.TimeZoneName, "Port local time");
  // Port local time and the default zone share the figure -2.0, so GmtTime cannot tell them apart;
  // ZoneType has to be checked.
  EXPECT_EQ(zone.GmtTime, -2.0);

  TtmrTimeZoneViewSet set;
  set.Init();
  // Offset 0 is named plain "GMT", without "+00:00".
  set.Data.InitByGmtTime(0);
  set.IsChanged = true;
  EXPECT_EQ(set.ToString(), "GMT (*)");
}

TEST(GridCellPointTest, TextHasAThirdNumberOnlyWithAGridIndex) {
  // Names are registered under a grid id outside the point object, and the point looks its name up
  // when it is printed. The entry is removed at the end so that it does not remain for other
  // tests.
  TtmGridViewNames::Register(7, "CargoGrid");
  TtmrGridCellPoint point;
  point.Init(7, 2, 5, -1);
  EXPECT_EQ(point.ToString(), "[CargoGrid] 2, 5");
  point.Init(7, 2, 5, 1);
  EXPECT_EQ(point.ToString(), "[CargoGrid] 2, 5, 1");
  // No name is registered for id -1, so the text shows NULL in its place; the row and column
  // figures are still printed.
  point.Init(-1, 0, 3, -1);
  EXPECT_EQ(point.ToString(), "[NULL] 0, 3");
  TtmGridViewNames::Unregister(7);
}

}  // namespace
