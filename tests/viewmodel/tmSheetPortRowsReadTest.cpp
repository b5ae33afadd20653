#include "tmSheetPortRowsFixture.h"

#include "common/runtime/tmError.h"
#include "viewmodel/tmViewModelAssert.h"

namespace {

using tmtest::Blocked;
using tmtest::CountingPortService;
using tmtest::Has;
using tmtest::PortRowsTest;

TEST_F(PortRowsTest, RowsAreRebuiltOncePerModelChange) {
  SetRow(2, "BUSAN", TtmePortType::tmePtLoading);
  const TtmrPortViewItem first = Row(3);
  // One rebuild looks up the five rows that are not the margin row.
  EXPECT_EQ(ports.lookUps, 5);
  Row(3);
  handler.ResultSet();
  EXPECT_EQ(ports.lookUps, 5);
  EXPECT_EQ(first.ItemID.GetItemID(), 3);
  EXPECT_EQ(Row(2).Port.Data.GetPortName(), "BUSAN");

  SetRow(3, "KOBE", TtmePortType::tmePtDischarging);
  const TtmrPortViewItem second = Row(3);
  EXPECT_EQ(ports.lookUps, 10);
  EXPECT_EQ(second.Port.Data.GetPortName(), "KOBE");

  // Inside a bracket the update count stands still while the working copy changes:
  // a read after a write builds afresh, so a row written there is never served
  // stale, and the reads between two writes (a window's refresh) share one build.
  ASSERT_TRUE(sheet.BeginUpdate());
  SetRow(3, "OSAKA", TtmePortType::tmePtDischarging);
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  EXPECT_EQ(ports.lookUps, 15);
  for (int i = 0; i < 6; ++i) Row(i);
  handler.ResultSet();
  EXPECT_EQ(ports.lookUps, 15);
  SetRow(2, "NAGOYA", TtmePortType::tmePtLoading);
  EXPECT_EQ(Row(2).Port.Data.GetPortName(), "NAGOYA");
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  EXPECT_EQ(ports.lookUps, 20);
  ASSERT_TRUE(sheet.EndUpdate(true));
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  const int afterCommit = ports.lookUps;
  Row(3);
  EXPECT_EQ(ports.lookUps, afterCommit);

  // A bracket dropped after a write: the rows show the sheet as it was before.
  ASSERT_TRUE(sheet.BeginUpdate());
  SetRow(3, "DROPPED", TtmePortType::tmePtDischarging);
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "DROPPED");
  ASSERT_TRUE(sheet.EndUpdate(false));
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  EXPECT_EQ(Row(2).Port.Data.GetPortName(), "NAGOYA");

  // An option the rows read changes them without a change of the sheet.
  SetRow(3, "KOBE", TtmePortType::tmePtDischarging);
  Change(3, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
    item.Duration.Total.Sea = 1.5;
    flags.ExistSeaDay = true;
  });
  EXPECT_DOUBLE_EQ(Row(3).SeaDay.GetFloat(), 1.5);
  SetTimeUnit(TtmeTimeType::tmeTtHOURS);
  EXPECT_DOUBLE_EQ(Row(3).SeaDay.GetFloat(), 36);

  // Outside the list: an empty row.
  EXPECT_EQ(Row(6).ItemID.GetItemID(), -1);
  EXPECT_EQ(Row(-1).ItemID.GetItemID(), -1);
  EXPECT_TRUE(Row(6).IsEmpty());
}

TEST_F(PortRowsTest, NumbersFixedRowsAndCargoLinks) {
  SetRow(1, "TOKYO", TtmePortType::tmePtLoading);
  SetRow(3, "KOBE", TtmePortType::tmePtDischarging);
  Change(1, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Port.UID = "L1"; });
  Change(3, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Port.UID = "D1"; });
  TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  cargo.Account = "ACME";
  cargo.Name = "COAL";
  cargo.LoadingPort = {"L1", "TOKYO"};
  cargo.DischargingPort = {"D1", "KOBE"};
  ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));

  // Without synchronisation the link shows, but nothing is blocked or marked.
  TtmrPortViewItem row = Row(1);
  EXPECT_TRUE(row.IsSynchronized);
  EXPECT_EQ(row.CargoAccount, "ACME");
  EXPECT_EQ(row.CargoName, "COAL");
  EXPECT_FALSE(Blocked(row.PortType));
  EXPECT_TRUE(row.Port.Effects.IsEmpty());
  EXPECT_FALSE(Row(2).IsSynchronized);

  TtmrSheetData data = sheet.Data();
  data.IsSync = true;
  ASSERT_TRUE(sheet.SetData(data));
  row = Row(1);
  EXPECT_TRUE(Blocked(row.PortType));
  EXPECT_TRUE(row.Port.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(Row(3).Port.Effects.Contains(TtmeViewEffect::tmeVeSpecial));

  // Running numbers 1..5 over every row but the margin row; fixed rows 0 and 5.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(i).ItemNo.GetInteger(), i + 1);
  EXPECT_TRUE(Row(5).ItemNo.IsEmpty());
  EXPECT_TRUE(Row(0).IsFixedItem);
  EXPECT_TRUE(Row(5).IsFixedItem);
  EXPECT_FALSE(Row(2).IsFixedItem);
  EXPECT_TRUE(Blocked(Row(0).PortType));
}

TEST_F(PortRowsTest, ABunkerPortAfterBallastIsMarkedAsExpectedBallast) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(1, "GIBRALTAR", TtmePortType::tmePtBunker);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  const TtmrPortViewItem bunker = Row(1);
  EXPECT_TRUE(bunker.PortType.IsExpectedBallastButLaden);
  EXPECT_TRUE(Has(bunker.PortType, TtmeViewEffect::tmeVeHighlight));
  EXPECT_FALSE(Row(2).PortType.IsExpectedBallastButLaden);  // a cargo port
}

// The first valid row has no leg of its own: whether it is row 0 or a later row
// after an empty row 0, its leg cells are blocked and empty.
TEST_F(PortRowsTest, TheFirstPortHidesItsLeg) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    if (first == 1) {
      Change(0, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
        item = TtmrPortItemData{};
        item.PortType = TtmePortType::tmePtBallast;
        flags = {};
      });
      ASSERT_FALSE(handler.IsValidPort(0));
    }
    SetRow(first, "ROTTERDAM", TtmePortType::tmePtBallast);
    SetRow(first + 1, "TOKYO", TtmePortType::tmePtLoading);
    for (int i : {first, first + 1}) {
      Change(i, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
        item.Distance.Total.Modify = 300;
        item.Weather = 0.05;
        item.Speed.Full = 13;
        item.Duration.Total.Sea = 2;
        flags.ExistDistance = flags.ExistWeatherFactor = flags.ExistSpeed = true;
        flags.ExistSeaDay = true;
      });
    }
    const TtmrPortViewItem hidden = Row(first);
    for (const TtmrViewSet* cell :
         {&hidden.Distance, &hidden.WeatherFactor, &hidden.Speed, &hidden.SeaDay}) {
      EXPECT_TRUE(Blocked(*cell));
      EXPECT_TRUE(cell->IsEmpty());
    }
    const TtmrPortViewItem shown = Row(first + 1);
    EXPECT_DOUBLE_EQ(shown.Distance.GetFloat(), 300);
    EXPECT_FALSE(Blocked(shown.Distance));
    EXPECT_DOUBLE_EQ(shown.WeatherFactor.GetFloat(), 5);  // 0.05 as a percentage
    EXPECT_DOUBLE_EQ(shown.Speed.GetFloat(), 13);
    EXPECT_DOUBLE_EQ(shown.SeaDay.GetFloat(), 2);
    EXPECT_TRUE(Blocked(shown.SeaDay));
    EXPECT_TRUE(Has(shown.SeaDay, TtmeViewEffect::tmeVeHighlight));
  }
}

// A leg is highlighted where it departs from the defaults: the vessel's speed of
// the current speed type for a ballast or laden leg, the default weather factor.
TEST_F(PortRowsTest, LegCellsAreHighlightedWhereTheyDepartFromTheDefaults) {
  TtmrOption data = options.Data();
  data.GeneralOption.DefaultWeatherFactor = 5;
  options.SetData(data);
  TtmrVesselSectionData vessel = sheet.VesselSectionData();
  vessel.SpeedType = TtmeSpeedType::tmeStFull;
  vessel.Speed.Full = {14, 12};
  vessel.Speed.Economic = {11, 10};
  ASSERT_TRUE(sheet.SetVesselSectionData(vessel));
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(1, "TOKYO", TtmePortType::tmePtLoading);  // a ballast leg
  SetRow(2, "KOBE", TtmePortType::tmePtDischarging);  // a laden leg
  struct Case {
    int row;
    double full, economic, weather;
    TtmeSpeedType type;
    bool speedMarked, weatherMarked;
  };
  const Case cases[] = {
      {1, 14, 0, 0.05, TtmeSpeedType::tmeStFull, false, false},
      {1, 12, 0, 0.06, TtmeSpeedType::tmeStFull, true, true},  // the laden speed
      {2, 12, 0, 0.05, TtmeSpeedType::tmeStFull, false, false},
      {2, 12, 10, 0.05, TtmeSpeedType::tmeStEconomic, false, false},
      {2, 12, 11, 0.05, TtmeSpeedType::tmeStEconomic, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.full << " " << c.economic);
    vessel.SpeedType = c.type;
    ASSERT_TRUE(sheet.SetVesselSectionData(vessel));
    Change(c.row, [&](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
      item.Speed.Full = c.full;
      item.Speed.Economic = c.economic;
      item.Weather = c.weather;
      flags.ExistSpeed = flags.ExistWeatherFactor = true;
    });
    const TtmrPortViewItem row = Row(c.row);
    EXPECT_DOUBLE_EQ(row.Speed.GetFloat(),
                     c.type == TtmeSpeedType::tmeStEconomic ? c.economic : c.full);
    EXPECT_EQ(Has(row.Speed, TtmeViewEffect::tmeVeHighlight), c.speedMarked);
    EXPECT_EQ(Has(row.WeatherFactor, TtmeViewEffect::tmeVeHighlight), c.weatherMarked);
  }
  // Speeds entered in the grid go to the current speed type.
  TtmrPortViewItem row = Row(2);
  Enter(row, &TtmrPortViewItem::Speed, 9.5);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).Speed.Economic, 9.5);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).Speed.Full, 12);
}

TEST_F(PortRowsTest, TheMarginRowTakesSeaDaysAndIdleDaysOnlyAfterAPortHasSome) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  TtmrPortViewItem margin = Row(5);
  EXPECT_TRUE(margin.SeaDay.Controls.IsEmpty());
  EXPECT_FALSE(Has(margin.SeaDay, TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(Blocked(margin.PortIdleDay));
  EXPECT_TRUE(Blocked(margin.PortWorkDay));
  EXPECT_TRUE(Blocked(margin.Arrival));
  EXPECT_TRUE(Blocked(margin.Departure));
  EXPECT_EQ(margin.Port.Controls, kReadOnlyControls);
  EXPECT_TRUE(Blocked(margin.LDRate));

  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Duration.Total.Idle = 0.5; });
  margin = Row(5);
  EXPECT_TRUE(margin.PortIdleDay.Controls.IsEmpty());
  EXPECT_TRUE(Blocked(margin.PortWorkDay));  // no working days anywhere
  // A port row's idle cell is open, an empty movable row's blocked.
  EXPECT_TRUE(Row(2).PortIdleDay.Controls.IsEmpty());
  EXPECT_TRUE(Blocked(Row(3).PortIdleDay));
}

TEST_F(PortRowsTest, AnInvalidDateEmptiesTheDatesOfItsRowAndEveryLaterRow) {
  const TDateTime day = 46023;  // 2026-01-01
  for (int i : {0, 1, 2, 3}) {
    SetRow(i, QString("PORT%1").arg(i), i == 0 ? TtmePortType::tmePtBallast
                                                : TtmePortType::tmePtBunker);
    Change(i, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
      item.ArrivalTime = day + i;
      item.DepartureTime = day + i + 0.5;
    });
  }
  Change(2, [](TtmrPortItemData&, TtmrPortViewDBItem& flags) { flags.InvalidDate = true; });
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(Row(i).Arrival.GetTime(), day + i);
    EXPECT_FALSE(Row(i).DepartureString.isEmpty());
  }
  for (int i : {2, 3}) {
    SCOPED_TRACE(i);
    const TtmrPortViewItem row = Row(i);
    EXPECT_TRUE(row.Arrival.IsEmpty());
    EXPECT_TRUE(row.Departure.IsEmpty());
    EXPECT_TRUE(row.ArrivalString.isEmpty());
    EXPECT_TRUE(row.DepartureString.isEmpty());
  }
  // A date entered on row 2 makes its dates valid again (and the rows after it).
  TtmrPortViewItem row = Row(2);
  row.Arrival.SetTime(day + 2);
  row.Arrival.IsChanged = true;
  handler.SetItem(2, row);
  EXPECT_FALSE(Flags(2).InvalidDate);
  EXPECT_EQ(sheet.GetPortItemData(2).Modify.TimeType,
            TtmePortItemTimeModifyType::tmePitmtArrivalTime);
  EXPECT_DOUBLE_EQ(Row(3).Departure.GetTime(), day + 3.5);
  // Emptied, it is invalid once more.
  row = Row(2);
  row.Departure.SetNull();
  row.Departure.IsChanged = true;
  handler.SetItem(2, row);
  EXPECT_TRUE(Flags(2).InvalidDate);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).DepartureTime, 0);
  EXPECT_TRUE(Row(3).Departure.IsEmpty());

  // Only the first port's departure (a Ballast port) may be focused, not edited.
  EXPECT_EQ(Row(0).Departure.Controls, TtmViewControls{TtmeViewControl::tmeVcBlockEdit});
  EXPECT_TRUE(Blocked(Row(0).Arrival));
  EXPECT_TRUE(Blocked(Row(1).Departure));
}

TEST_F(PortRowsTest, SummaryInDaysAndHours) {
  SetSectionTotals([](TtmrPortSectionData& s) {
    s.Total.Duration.Total.Total = 10.5;
    s.Total.Duration.Total.Ballast = 3;
    s.Total.Duration.Total.Laden = 6;
    s.Total.Duration.ECA.Total = 1.25;
    s.Total.Duration.Total.Port = 1.5;
  });
  Row(0);
  EXPECT_EQ(handler.ResultSet().Summary.GetString(),
            "Total Duration : 10.50 Days (Ballast: 3.00, Laden: 6.00, Seca: 1.25, Port: 1.50)");
  EXPECT_EQ(handler.ResultSet().TimeUnit.GetString(), "Days");

  // In hours: 1.5 days are 36 hours; a zero stays "0".
  SetTimeUnit(TtmeTimeType::tmeTtHOURS);
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
    item.Duration.Total.Sea = 1.5;
    flags.ExistSeaDay = true;
  });
  SetSectionTotals([](TtmrPortSectionData& s) {
    s.Total.Duration = {};
    s.Total.Duration.Total.Total = 1.5;
    s.Total.Duration.Total.Sea = 1.5;
  });
  EXPECT_DOUBLE_EQ(Row(2).SeaDay.GetFloat(), 36);
  EXPECT_DOUBLE_EQ(handler.ResultSet().ResultOfSeaDay.GetFloat(), 36);
  EXPECT_EQ(handler.ResultSet().Summary.GetString(),
            "Total Duration : 36.00 Hours (Ballast: 0, Laden: 0, Seca: 0, Port: 0)");

  // Entered hours are stored as days: 12 hours on the margin row are 0.5 days.
  TtmrPortViewItem margin = Row(5);
  Enter(margin, &TtmrPortViewItem::SeaDay, 12);
  Enter(margin, &TtmrPortViewItem::SeaDayInSeca, 6);
  handler.SetItem(5, margin);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(5).Duration.Total.Sea, 0.5);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(5).Duration.ECA.Sea, 0.25);
  EXPECT_TRUE(Flags(5).ExistSeaDay);
  EXPECT_DOUBLE_EQ(Row(5).SeaDayInSeca.GetFloat(), 6);
}

TEST_F(PortRowsTest, TheSummaryCarriesTheZoneUnlessTheMarginRowHasADuration) {
  const TDateTime day = 46023;  // 2026-01-01 00:00 UTC
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(0, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.DepartureTime = day; });
  Change(2, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
    item.ArrivalTime = day + 10;
    item.DepartureTime = day + 12;
  });
  TtmrPortResultViewSet zone;
  zone.Init();
  zone.TimeZone.Data.InitByGmtTime(9.0);
  zone.TimeZone.IsChanged = true;
  zone.IsPassSuez.SetBoolean(true);
  zone.IsPassSuez.IsChanged = true;
  zone.IsPassKiel.SetBoolean(true);  // not marked changed: not taken
  handler.SetResultSet(zone);
  const TtmrPortSectionData section = sheet.PortSectionData();
  EXPECT_EQ(section.Option.ZoneType, TtmeZoneType::tmeZtUTC_Time);
  EXPECT_DOUBLE_EQ(section.Option.ZoneTime, 0.375);  // 9 hours
  EXPECT_TRUE(section.Option.PassCanal.IsSuez);
  EXPECT_FALSE(section.Option.PassCanal.IsKiel);

  // Shown nine hours later: the same text as the UTC time plus 0.375 days.
  TtmViewData shifted;
  shifted.SetTime(day + 12 + 0.375);
  const TtmrPortViewItem row = Row(2);
  EXPECT_EQ(row.DepartureString, shifted.GetDateTimeText());
  TtmrPortResultViewSet result = handler.ResultSet();
  EXPECT_EQ(result.TimeZone.GetTimeZoneName(), "GMT+09:00");
  EXPECT_TRUE(result.IsPassSuez.GetBoolean());
  // Row 0 is a Ballast port with a departure only: no arrival text, so no suffix.
  EXPECT_TRUE(result.ResultOfArrival.IsEmpty());
  EXPECT_FALSE(result.Summary.GetString().contains(" / ("));

  Change(0, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.ArrivalTime = day - 1; });
  Row(0);
  result = handler.ResultSet();
  EXPECT_EQ(result.ResultOfDeparture.GetString(), row.DepartureString);
  EXPECT_TRUE(result.Summary.GetString().endsWith(
      QString(" / (GMT+09:00) %1 ~ %2").arg(Row(0).ArrivalString, row.DepartureString)));

  // A margin row with a duration is the last valid row, and it has no departure.
  Change(5, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Duration.Total.Total = 1; });
  Row(0);
  result = handler.ResultSet();
  EXPECT_TRUE(result.ResultOfDeparture.IsEmpty());
  EXPECT_FALSE(result.Summary.GetString().contains(" / ("));
}

// A margin row that adds days to the voyage (at sea, idle or working, as the
// user enters them in its cells) ends it after the last port: the totals line
// shows no departure and the summary no dates. The calculation keeps the
// margin's days in their own figures and leaves its total at 0. Without days
// the margin row is no row of the voyage, and the last port's departure shows.
TEST_F(PortRowsTest, AMarginRowWithDaysLeavesTheTotalsWithoutADeparture) {
  const TDateTime day = 46023;  // 2026-01-01 00:00 UTC
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(0, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
    item.ArrivalTime = day - 1;
    item.DepartureTime = day;
  });
  Change(2, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
    item.ArrivalTime = day + 10;
    item.DepartureTime = day + 12;
  });
  struct Case {
    const char* Days;
    double Sea, Idle, Work;
    bool Departs;
  };
  const Case cases[] = {
      {"no margin", 0, 0, 0, true},
      {"half a day at sea", 0.5, 0, 0, false},
      {"a day idle", 0, 1, 0, false},
      {"six hours working", 0, 0, 0.25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Days);
    Change(5, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
      item.Duration.Total = {};
      item.Duration.Total.Sea = c.Sea;
      item.Duration.Total.Idle = c.Idle;
      item.Duration.Total.Work = c.Work;
    });
    const QString arrival = Row(0).ArrivalString;
    const QString departure = Row(2).DepartureString;
    ASSERT_FALSE(arrival.isEmpty());
    ASSERT_FALSE(departure.isEmpty());
    const TtmrPortResultViewSet result = handler.ResultSet();
    EXPECT_EQ(result.ResultOfArrival.GetString(), arrival);
    if (c.Departs) {
      EXPECT_EQ(result.ResultOfDeparture.GetString(), departure);
      EXPECT_TRUE(result.Summary.GetString().endsWith(QString(" %1 ~ %2").arg(arrival, departure)))
          << result.Summary.GetString().toStdString();
    } else {
      EXPECT_TRUE(result.ResultOfDeparture.IsEmpty()) << result.ResultOfDeparture.GetString().toStdString();
      EXPECT_FALSE(result.Summary.GetString().contains(" / (")) << result.Summary.GetString().toStdString();
    }
  }

  // Entered in the margin row's sea-day cell as the user does: 2 days.
  Change(5, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Duration.Total = {}; });
  Row(0);
  ASSERT_FALSE(handler.ResultSet().ResultOfDeparture.IsEmpty());
  TtmrPortViewItem margin = Row(5);
  Enter(margin, &TtmrPortViewItem::SeaDay, 2);
  handler.SetItem(5, margin);
  ASSERT_DOUBLE_EQ(sheet.GetPortItemData(5).Duration.Total.Sea, 2);
  Row(0);
  EXPECT_TRUE(handler.ResultSet().ResultOfDeparture.IsEmpty());
  EXPECT_FALSE(handler.ResultSet().Summary.GetString().contains(" / ("));
}

}  // namespace
