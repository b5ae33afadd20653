#include "tmSheetFixture.h"

#include "common/runtime/tmError.h"
#include "model/tmPortModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModelAssert.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <functional>

namespace {

// A port table in which every named port is a table port; "ROTTERDAM" lies inside
// the ECA. Counts the look-ups of port records, one per row and rebuild.
class CountingPortService : public ItmPortService {
 public:
  int lookUps = 0;
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT GetPort(const QString& AName) override { return Record(AName); }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override {
    ++lookUps;
    return Record(AItem.Name);
  }
  QString GetDisplayPortName(const TtmrPortItem& A, bool, bool) override { return A.Name; }
  bool IsPortInECA(const TtmrPortItem& AItem, const TtmrECA&) override {
    return AItem.Name == "ROTTERDAM";
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }

  static _PTD_PORT Record(const QString& AName) {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (!AName.isEmpty()) port.NameType = 'P';
    return port;
  }
};

// A calculator or simulator model that takes every sheet it is fed: with these
// attached every write of the sheet model commits and moves its update count.
template <typename TRecord>
class AcceptingTool : public ItmToolModel<TRecord> {
 public:
  bool SetModelEvent(const typename ItmToolModel<TRecord>::TEvent&) override { return true; }
  bool SetApplyData(const TRecord*, int) override { return true; }
};

bool Blocked(const TtmrViewSet& ACell) { return ACell.Controls == kReadOnlyControls; }
bool Has(const TtmrViewSet& ACell, TtmeViewEffect AEffect) { return ACell.Effects.Contains(AEffect); }

class PortRowsTest : public tmtest::SheetViewDBTest {
 protected:
  void SetUp() override {
    tmtest::SheetViewDBTest::SetUp();
    GlobalError.Clear();
    port.SetService(&ports);
    workbook.SetPortModel(&port);
    workbook.SetOptionModel(&options);
    SetTimeUnit(TtmeTimeType::tmeTtDAYS);
    handler.SetCargoHandler(&cargoHandler);
    cargoHandler.SetPortHandler(&handler);
    sheet.SetLoadableQuantity(&loadable);
    sheet.SetOtherExpense(&otherExpense);
    sheet.SetAnalysis(&sheetTool);
    sheet.SetBunkerSimulator(&sheetTool);
    sheet.SetFreightSimulator(&sheetTool);
    sheet.SetCBaseSimulator(&sheetTool);
    sheet.SetInteractionSimulator(&sheetTool);
    // Outside a bracket every write commits on its own.
    // The activator's layout: Ballast row, four rows, the margin row.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(handler.AppendItem());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(cargoHandler.AppendItem());
    SetRow(0, "", TtmePortType::tmePtBallast);
    SetRow(5, "", TtmePortType::tmePtMargin);
  }

  void SetTimeUnit(TtmeTimeType AUnit) {
    TtmrOption data = options.Data();
    data.GeneralOption.DefaultTimeType = AUnit;
    options.SetData(data);
  }

  void SetRow(int AIndex, const QString& AName, TtmePortType AType) {
    Change(AIndex, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
      item.Port.Name = AName;
      item.PortType = AType;
    });
  }

  // Changes a port item and its flags directly in the sheet model.
  void Change(int AIndex, const std::function<void(TtmrPortItemData&, TtmrPortViewDBItem&)>& A) {
    TtmrPortItemData item = sheet.GetPortItemData(AIndex);
    TtmrPortViewDBItem flags;
    portViewDB.GetItem(item.ViewProperty, true, flags);
    A(item, flags);
    portViewDB.SetItem(item.ViewProperty, flags);
    ASSERT_TRUE(sheet.SetPortItemData(AIndex, item));
  }

  TtmrPortViewDBItem Flags(int AIndex) {
    TtmrPortViewDBItem flags;
    portViewDB.GetItem(sheet.GetPortItemData(AIndex).ViewProperty, false, flags);
    return flags;
  }

  TtmrPortViewItem Row(int AIndex) {
    TtmrPortViewItem row;
    handler.GetItem(AIndex, row);
    return row;
  }

  // Enters AValue into one cell of a copy of row AIndex.
  static void Enter(TtmrPortViewItem& ARow, TtmrViewSet TtmrPortViewItem::*ACell, double AValue) {
    (ARow.*ACell).SetFloat(AValue);
    (ARow.*ACell).IsChanged = true;
  }

  void SetSectionTotals(const std::function<void(TtmrPortSectionData&)>& A) {
    TtmrPortSectionData section = sheet.PortSectionData();
    A(section);
    ASSERT_TRUE(sheet.SetPortSectionData(section));
  }

  QStringList log;
  bool veto = false;
  TtmrPortRotationEvents Events() {
    TtmrPortRotationEvents e;
    e.Change = [this](TtmrPortViewItem& AItem, bool& CanChange) {
      log << QString("change %1").arg(AItem.ItemID.GetItemID());
      CanChange = !veto;
    };
    e.Changed = [this](const TtmrPortViewItem& AItem) {
      log << QString("changed %1").arg(AItem.ItemID.GetItemID());
    };
    e.Generate = [this](int AIndex) { log << QString("generate %1").arg(AIndex); };
    e.Cleared = [this](int AIndex) { log << QString("cleared %1").arg(AIndex); };
    return e;
  }

  AcceptingTool<TtmrLoadableQuantityData> loadable;
  AcceptingTool<TtmrOtherExpenseData> otherExpense;
  AcceptingTool<TtmrSheetData> sheetTool;
  CountingPortService ports;
  TtmPortModel port;
  TtmOptionModel options;
  TtmPortItemViewDB portViewDB;
  TtmCargoItemViewDB cargoViewDB;
  TtmSheetPortRotationHandler handler{&standIn, &portViewDB, Events()};
  TtmSheetCargoHandler cargoHandler{&standIn, &cargoViewDB, {}};
};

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

  // Inside a bracket the count stands still while the working copy changes: every
  // read builds afresh, so a row written there is never served stale.
  ASSERT_TRUE(sheet.BeginUpdate());
  SetRow(3, "OSAKA", TtmePortType::tmePtDischarging);
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  EXPECT_EQ(ports.lookUps, 15);
  ASSERT_TRUE(sheet.EndUpdate(true));
  EXPECT_EQ(Row(3).Port.Data.GetPortName(), "OSAKA");
  const int afterCommit = ports.lookUps;
  Row(3);
  EXPECT_EQ(ports.lookUps, afterCommit);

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
  // Only the first port's departure (a Ballast port) may be focused, not edited.
  EXPECT_EQ(Row(0).Departure.Controls, TtmViewControls{TtmeViewControl::tmeVcBlockEdit});
  EXPECT_TRUE(Blocked(Row(0).Arrival));
  EXPECT_TRUE(Blocked(Row(1).Departure));
}

TEST_F(PortRowsTest, ADistanceBelowItsECAPartIsRefusedAndTheOtherCellsAreWritten) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
    item.Distance.Total.Modify = 150;
    item.Distance.ECA.Modify = 120;
    flags.ExistDistance = flags.ExistDistanceInSeca = true;
  });
  TtmrPortViewItem row = Row(2);
  EXPECT_EQ(row.ComingRouteType, TtmePortComingRouteType::tmePcrtSomeECA);
  Enter(row, &TtmrPortViewItem::Distance, 100);
  Enter(row, &TtmrPortViewItem::WeatherFactor, 10);
  handler.SetItem(2, row);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcBiggerSECADistance);
  EXPECT_EQ(GlobalError.GetMessage(), "The whole distance number should be bigger than (S)ECA!");
  TtmrPortItemData item = sheet.GetPortItemData(2);
  EXPECT_DOUBLE_EQ(item.Distance.Total.Modify, 150);
  EXPECT_DOUBLE_EQ(item.Weather, 0.10);

  // 100 is compared with the old ECA part 120 (refused), 80 with the kept 150 (taken).
  GlobalError.Clear();
  row = Row(2);
  Enter(row, &TtmrPortViewItem::Distance, 100);
  Enter(row, &TtmrPortViewItem::DistanceInSeca, 80);
  Enter(row, &TtmrPortViewItem::WeatherFactor, 12);
  handler.SetItem(2, row);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcBiggerSECADistance);
  item = sheet.GetPortItemData(2);
  EXPECT_DOUBLE_EQ(item.Distance.Total.Modify, 150);
  EXPECT_DOUBLE_EQ(item.Distance.ECA.Modify, 80);
  EXPECT_DOUBLE_EQ(item.Weather, 0.12);

  // An ECA part larger than the distance is refused too; equal is the full ECA leg.
  row = Row(2);
  Enter(row, &TtmrPortViewItem::DistanceInSeca, 151);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).Distance.ECA.Modify, 80);
  row = Row(2);
  Enter(row, &TtmrPortViewItem::DistanceInSeca, 150);
  handler.SetItem(2, row);
  EXPECT_EQ(Row(2).ComingRouteType, TtmePortComingRouteType::tmePcrtFullECA);
}

TEST_F(PortRowsTest, DemurrageAndDespatchShareTheLaytimeAmount) {
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  TtmrPortViewItem row = Row(2);
  Enter(row, &TtmrPortViewItem::Demurrage, 5000);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).LayTimeMoney, -5000);
  row = Row(2);
  EXPECT_DOUBLE_EQ(row.Demurrage.GetFloat(), 5000);
  EXPECT_TRUE(row.Despatch.IsEmpty());

  Enter(row, &TtmrPortViewItem::Despatch, 0);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).LayTimeMoney, 0);
  row = Row(2);
  EXPECT_FALSE(row.Despatch.IsEmpty());
  EXPECT_EQ(row.Despatch.GetFloatText(0), "0");
  EXPECT_TRUE(row.Demurrage.IsEmpty());
  EXPECT_TRUE(Flags(2).ExistDespatch);
  EXPECT_FALSE(Flags(2).ExistDemmurage);
}

TEST_F(PortRowsTest, AnLDRateFeedsTheLaytimeCalculator) {
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Port.UID = "L1"; });
  TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  cargo.LoadingPort = {"L1", "TOKYO"};
  cargo.Quantity.Value = 5000;
  ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));

  TtmrPortViewItem row = Row(2);
  Enter(row, &TtmrPortViewItem::LDRate, 8000);
  handler.SetItem(2, row);
  const TtmrPortItemData item = sheet.GetPortItemData(2);
  const auto& calculator = item.LayTimeData.LayTimeCalculator;
  EXPECT_DOUBLE_EQ(item.Rate, 8000);
  EXPECT_DOUBLE_EQ(calculator.Rate.Charter.Rate, 8000);
  EXPECT_DOUBLE_EQ(calculator.Rate.Actual.Rate, 8000);
  EXPECT_TRUE(item.Modify.IsLayTimeData);
  EXPECT_TRUE(calculator.WorkDay.IsApply);
  EXPECT_DOUBLE_EQ(item.LayTimeData.Charter.Quantity, 5000);
  EXPECT_TRUE(Flags(2).ExistLDRate);

  // A rated row with applied working days: focused, highlighted while the days
  // differ from the laytime's actual days.
  Change(2, [](TtmrPortItemData& i, TtmrPortViewDBItem&) {
    i.Duration.Total.Work = 2;
    i.LayTimeData.LayTimeCalculator.Rate.Actual.Day = 2.5;
    i.LayTimeData.Charter.TermType = TtmeLayTimeTermType::tmeLtttHINC;
  });
  EXPECT_TRUE(Has(Row(2).PortWorkDay, TtmeViewEffect::tmeVeFocus));
  EXPECT_TRUE(Has(Row(2).PortWorkDay, TtmeViewEffect::tmeVeHighlight));

  // Another term keeps the charter rate.
  row = Row(2);
  Enter(row, &TtmrPortViewItem::LDRate, 6000);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).LayTimeData.LayTimeCalculator.Rate.Charter.Rate, 8000);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).Rate, 6000);
}

TEST_F(PortRowsTest, APortInTheLastMovableRowAddsARowBeforeTheMargin) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  log.clear();
  TtmrPortViewItem row = Row(4);
  row.Port.Data.Assign(CountingPortService::Record("ROTTERDAM"), true);
  row.Port.IsChanged = true;
  handler.SetItem(4, row);
  EXPECT_EQ(handler.ItemCount(), 7);
  EXPECT_EQ(sheet.GetPortItemData(4).Port.Name, "ROTTERDAM");
  EXPECT_TRUE(sheet.GetPortItemData(4).IsECA);
  EXPECT_TRUE(sheet.GetPortItemData(5).Port.Name.isEmpty());
  EXPECT_EQ(sheet.GetPortItemData(6).PortType, TtmePortType::tmePtMargin);
  EXPECT_EQ(log, (QStringList{"change 4", "generate 5", "changed 4"}));

  // A port in a middle row adds nothing; emptying the port cell clears the row.
  row = Row(2);
  row.Port.Data.Assign(CountingPortService::Record("TOKYO"), true);
  row.Port.IsChanged = true;
  handler.SetItem(2, row);
  EXPECT_EQ(handler.ItemCount(), 7);
  row = Row(2);
  row.Port.Data.Init();
  row.Port.IsChanged = true;
  log.clear();
  handler.SetItem(2, row);
  EXPECT_TRUE(sheet.GetPortItemData(2).Port.Name.isEmpty());
  EXPECT_EQ(log, (QStringList{"change 2", "cleared 2", "changed 2"}));

  // A veto writes nothing and fires no changed event.
  veto = true;
  log.clear();
  row = Row(3);
  Enter(row, &TtmrPortViewItem::PortCharge, 900);
  handler.SetItem(3, row);
  EXPECT_FALSE(sheet.GetPortItemData(3).PortChargeData.LumpSum.IsLumpSum);
  EXPECT_EQ(log, QStringList{"change 3"});

  // A row handed to the wrong index is a caller error.
  EXPECT_THROW(handler.SetItem(2, row), EtmViewModelAssertion);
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

TEST_F(PortRowsTest, ReloadPortECAReevaluatesOnlyRowsThatHoldAPort) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem&) {
    item.IsECA = true;
    item.LSOption.IsPort = true;
  });
  Change(3, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.IsECA = true; });
  EXPECT_EQ(Row(2).PortLsType.GetString(), "SecaCustomPort");
  EXPECT_TRUE(Blocked(Row(3).PortLsType));
  handler.ReloadPortECA();
  EXPECT_TRUE(sheet.GetPortItemData(0).IsECA);
  EXPECT_FALSE(sheet.GetPortItemData(2).IsECA);
  EXPECT_TRUE(sheet.GetPortItemData(2).LSOption.IsPort);  // the custom choice stays
  EXPECT_TRUE(sheet.GetPortItemData(3).IsECA);            // an empty row is left alone
  EXPECT_EQ(Row(0).PortLsType.GetString(), "SecaPort");

  // Choosing the custom kind by text, and back to the polygons.
  TtmrPortViewItem row = Row(0);
  row.PortLsType.SetString("SecaCustomPortAndDistance");
  row.PortLsType.IsChanged = true;
  handler.SetItem(0, row);
  TtmrPortItemData item = sheet.GetPortItemData(0);
  EXPECT_TRUE(item.IsECA && item.LSOption.IsPort && item.LSOption.IsDistance);
  row = Row(2);
  row.PortLsType.SetNull();
  row.PortLsType.IsChanged = true;
  handler.SetItem(2, row);
  item = sheet.GetPortItemData(2);
  EXPECT_FALSE(item.IsECA || item.LSOption.IsPort || item.LSOption.IsDistance);
}

}  // namespace
