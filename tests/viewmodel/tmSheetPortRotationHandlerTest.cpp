#include "tmSheetFixture.h"

#include "common/runtime/tmError.h"
#include "model/tmPortModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModelAssert.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The port table's canal and coordinate tests.
class RotationFakePortService : public ItmPortService {
 public:
  TtmrPortItem PortItemFromPort(const _PTD_PORT&) override { return {}; }
  _PTD_PORT GetPort(const QString&) override { return {}; }
  _PTD_PORT GetPort(const TtmrPortItem&) override { return {}; }
  QString GetDisplayPortName(const TtmrPortItem& A, bool, bool) override { return A.Name; }
  bool IsPortInECA(const TtmrPortItem&, const TtmrECA&) override { return false; }
  bool IsCanal(const QString& AName) override {
    return AName.size() > 10 && AName.endsWith("Canal (RP)", Qt::CaseInsensitive);
  }
  bool IsCoordinate(const QString& AName) override { return AName.contains("DEC:"); }
};

class PortRotationTest : public tmtest::SheetViewDBTest {
 protected:
  void SetUp() override {
    tmtest::SheetViewDBTest::SetUp();
    GlobalError.Clear();
    port.SetService(&ports);
    workbook.SetPortModel(&port);
    workbook.SetOptionModel(&options);
    // The handler runs inside the view model's bracket: every write goes to the one
    // working copy.
    ASSERT_TRUE(sheet.BeginUpdate());
    // The activator's layout: Ballast row, four rows, the margin row.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(handler.AppendItem());
    SetRow(0, "", TtmePortType::tmePtBallast);
    SetRow(5, "", TtmePortType::tmePtMargin);
    log.clear();
  }

  void SetRow(int AIndex, const QString& AName, TtmePortType AType) {
    TtmrPortItemData item = sheet.GetPortItemData(AIndex);
    item.Port.Name = AName;
    item.PortType = AType;
    sheet.SetPortItemData(AIndex, item);
  }

  QStringList log;
  TtmrPortRotationEvents Events() {
    TtmrPortRotationEvents e;
    e.Invalidated = [this] { log << "invalidated"; };
    e.Generate = [this](int i) { log << QString("generate %1").arg(i); };
    e.Clear = [this](int i, bool& can) {
      log << QString("clear %1").arg(i);
      can = !vetoClear;
    };
    e.Move = [this](int a, int b, bool&) { log << QString("move %1 %2").arg(a).arg(b); };
    e.Cleared = [this](int i) { log << QString("cleared %1").arg(i); };
    e.Moved = [this](int a, int b) { log << QString("moved %1 %2").arg(a).arg(b); };
    return e;
  }

  bool vetoClear = false;
  RotationFakePortService ports;
  TtmPortModel port;
  TtmOptionModel options;
  TtmPortItemViewDB portViewDB;
  TtmSheetPortRotationHandler handler{&standIn, &portViewDB, Events()};
};

TEST_F(PortRotationTest, InsertRespectsTheFixedRowAndTheLimit) {
  EXPECT_FALSE(handler.InsertItem(0, false));
  EXPECT_EQ(handler.ItemCount(), 6);
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(handler.InsertItem(0, true));
  EXPECT_EQ(log, QStringList{"generate 0"});
  EXPECT_FALSE(handler.InsertItem(9, false));  // no insert position

  ASSERT_TRUE(handler.FullItems());
  EXPECT_EQ(handler.ItemCount(), 22);
  EXPECT_EQ(sheet.LastPortItemData().PortType, TtmePortType::tmePtMargin);
  log.clear();
  EXPECT_FALSE(handler.InsertItem(5, false));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcMaxPort);
  EXPECT_EQ(GlobalError.GetMessage(), "Port limit is 21 lines!");
  EXPECT_TRUE(handler.FullItems());
  EXPECT_EQ(handler.ItemCount(), 22);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(PortRotationTest, ClearFiresItsEventsInOrderOnlyForValidRows) {
  EXPECT_TRUE(handler.ClearItem(2));  // empty: nothing to clear
  EXPECT_TRUE(log.isEmpty());
  SetRow(2, "BUSAN", TtmePortType::tmePtLoading);
  EXPECT_TRUE(handler.ClearItem(2));
  EXPECT_EQ(log, (QStringList{"clear 2", "invalidated", "cleared 2"}));
  EXPECT_FALSE(handler.IsValidPort(2));

  SetRow(2, "BUSAN", TtmePortType::tmePtLoading);
  vetoClear = true;
  EXPECT_FALSE(handler.ClearItem(2));
  EXPECT_TRUE(handler.IsValidPort(2));
  EXPECT_FALSE(handler.ClearItem(6));
}

TEST_F(PortRotationTest, DeleteClearsFixedRowsAndKeepsTheMinimum) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(5, "MARGIN", TtmePortType::tmePtMargin);
  SetRow(2, "BUSAN", TtmePortType::tmePtLoading);
  struct Case {
    int index;
    TtmePortType typeAfter;
  };
  for (const Case& c : {Case{0, TtmePortType::tmePtBallast}, Case{5, TtmePortType::tmePtMargin},
                        Case{2, TtmePortType::tmePtDefaultPort}}) {
    SCOPED_TRACE(c.index);
    EXPECT_TRUE(handler.DeleteItem(c.index));
    EXPECT_EQ(handler.ItemCount(), 6);  // six rows: only cleared
    EXPECT_EQ(sheet.GetPortItemData(c.index).PortType, c.typeAfter);
    EXPECT_TRUE(sheet.GetPortItemData(c.index).Port.Name.isEmpty());
  }
  ASSERT_TRUE(handler.InsertItem(5, false));
  SetRow(3, "KOBE", TtmePortType::tmePtDischarging);
  EXPECT_TRUE(handler.DeleteItem(3));
  EXPECT_EQ(handler.ItemCount(), 6);  // seven rows: a movable row goes
}

TEST_F(PortRotationTest, MoveRefusesFixedRowsBeforeAsking) {
  EXPECT_FALSE(handler.MoveItem(0, 2));
  EXPECT_FALSE(handler.MoveItem(2, 5));
  EXPECT_TRUE(log.isEmpty());
  SetRow(1, "BUSAN", TtmePortType::tmePtLoading);
  EXPECT_TRUE(handler.MoveItem(1, 3));
  EXPECT_EQ(log, (QStringList{"move 1 3", "moved 1 3"}));  // an empty row resets no leg
  EXPECT_EQ(sheet.GetPortItemData(3).Port.Name, "BUSAN");
}

TEST_F(PortRotationTest, CompactRemovesEmptyRowsAndKeepsOneSpare) {
  ASSERT_TRUE(handler.FullItems());
  ASSERT_TRUE(handler.CompactItems(true));
  EXPECT_EQ(handler.ItemCount(), 6);  // all movable rows empty: no spare row added
  // A port in the last movable row: one spare row is added before the margin row.
  for (int i = 1; i <= 4; ++i) SetRow(i, QString("PORT%1").arg(i), TtmePortType::tmePtLoading);
  ASSERT_TRUE(handler.CompactItems(true));
  EXPECT_EQ(handler.ItemCount(), 7);
  EXPECT_TRUE(handler.IsValidPort(4));
  EXPECT_FALSE(handler.IsValidPort(5));
  // Empty rows between ports go; padding fills up to six before the margin row.
  SetRow(2, "", TtmePortType::tmePtDefaultPort);
  SetRow(3, "", TtmePortType::tmePtDefaultPort);
  ASSERT_TRUE(handler.CompactItems(false));
  EXPECT_EQ(handler.ItemCount(), 6);
  EXPECT_EQ(sheet.GetPortItemData(1).Port.Name, "PORT1");
  EXPECT_EQ(sheet.GetPortItemData(2).Port.Name, "PORT4");
  EXPECT_EQ(sheet.LastPortItemData().PortType, TtmePortType::tmePtMargin);
}

TEST_F(PortRotationTest, LegDefaultsFollowTheArrivalKind) {
  TtmrVesselSectionData vessel = sheet.VesselSectionData();
  vessel.Speed.Full = {13.5, 12.0};
  vessel.Speed.Economic = {11.0, 10.0};
  sheet.SetVesselSectionData(vessel);
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultWeatherFactor = 5;  // percent
  options.SetData(option);
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(1, "GIBRALTAR", TtmePortType::tmePtBunker);
  SetRow(2, "BUSAN", TtmePortType::tmePtLoading);
  handler.ValidateItems(false);
  // Into the Bunker port after the Ballast port: ballast speeds, 5 % weather.
  EXPECT_EQ(sheet.GetPortItemData(1).Speed.Full, 13.5);
  EXPECT_EQ(sheet.GetPortItemData(1).Speed.Economic, 11.0);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(1).Weather, 0.05);
  // After a Bunker port the leg is laden.
  EXPECT_EQ(sheet.GetPortItemData(2).Speed.Full, 12.0);
  EXPECT_EQ(sheet.GetPortItemData(2).Speed.Economic, 10.0);
  TtmrPortViewDBItem flags;
  portViewDB.GetItem(sheet.GetPortItemData(2).ViewProperty, false, flags);
  EXPECT_TRUE(flags.ExistSpeed && flags.ExistDistance && flags.ExistSeaDay);
  EXPECT_FALSE(flags.InvalidDate);

  // The first valid row gets neither.
  TtmrPortItemData first = sheet.GetPortItemData(0);
  first.Speed.Full = 9;
  handler.ApplyLegDefaults(0, first, flags, true, false);
  EXPECT_EQ(first.Speed.Full, 0.0);
  EXPECT_EQ(first.Weather, 0.0);
  EXPECT_FALSE(flags.ExistSpeed);

  // "Eco" writes the economic speeds only.
  vessel.Speed.Economic = {10.5, 9.5};
  sheet.SetVesselSectionData(vessel);
  TtmViewData mode;
  mode.SetString("Eco");
  bool can = true;
  handler.ProcessVesselChangeSpeedMode(mode, can);
  EXPECT_EQ(sheet.GetPortItemData(1).Speed.Economic, 10.5);
  EXPECT_EQ(sheet.GetPortItemData(2).Speed.Economic, 9.5);
  EXPECT_EQ(sheet.GetPortItemData(1).Speed.Full, 13.5);
  EXPECT_TRUE(can);
}

TEST_F(PortRotationTest, ExpectedPortTypeAndSpeedAssertion) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  EXPECT_EQ(handler.GetExpectedPortType(2, "SUEZ CANAL (RP)"), TtmePortType::tmePtBallast);
  SetRow(1, "BUSAN", TtmePortType::tmePtLoading);
  EXPECT_EQ(handler.GetExpectedPortType(2, "SUEZ CANAL (RP)"), TtmePortType::tmePtCanal);
  EXPECT_EQ(handler.GetExpectedPortType(2, "DEC: 10N 20E"), TtmePortType::tmePtPassing);
  EXPECT_EQ(handler.GetExpectedPortType(2, "KOBE"), TtmePortType::tmePtBunker);

  TtmrVesselSpeedViewSet speeds;
  speeds.Init();
  bool can = true;
  try {
    handler.ProcessVesselSpeedChange(TtmeSpeedType::tmeStDefaultSpeed, speeds, can);
    FAIL() << "no assertion";
  } catch (const EtmViewModelAssertion& e) {
    EXPECT_EQ(e.Message(), "SpeedType is not set!");
  }
}

}  // namespace
