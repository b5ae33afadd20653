/*
 * Drives edits of port rows through the sheet's row handler and checks what reaches the stored
 * items. Each test seeds rows with SetRow and Change, takes a view row from Row, enters cells in
 * it and hands it to handler.SetItem, then reads back the stored item, the flags, the event log or
 * GlobalError. The view row is a snapshot, so it is fetched again before each further edit.
 * GlobalError outlives a call and has to be cleared where a later check must see a fresh error.
 */
#include "tmSheetPortRowsFixture.h"

#include "common/runtime/tmError.h"
#include "viewmodel/tmViewModelAssert.h"

namespace {

using tmtest::Blocked;
using tmtest::CountingPortService;
using tmtest::Has;
using tmtest::PortRowsTest;

// Cells of one edit are judged separately: a refused distance sets GlobalError but does not stop
// the weather factor in the same row from being stored.
TEST_F(PortRowsTest, ADistanceBelowItsECAPartIsRefusedAndTheOtherCellsAreWritten) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem& flags) {
    // 120 of the 150 lie inside the ECA, so the leg reads back as partly ECA. The two flags mark
    // both distances as present.
    item.Distance.Total.Modify = 150;
    item.Distance.ECA.Modify = 120;
    flags.ExistDistance = flags.ExistDistanceInSeca = true;
  });
  TtmrPortViewItem row = Row(2);
  EXPECT_EQ(row.ComingRouteType, TtmePortComingRouteType::tmePcrtSomeECA);
  Enter(row, &TtmrPortViewItem::Distance, 100);
  // The weather factor is entered in percent and stored as a fraction: 10 becomes 0.10.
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
  // One above the stored total of 150. GlobalError still holds the previous refusal here, so the
  // unchanged 80 is what shows that 151 was not taken.
  Enter(row, &TtmrPortViewItem::DistanceInSeca, 151);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).Distance.ECA.Modify, 80);
  row = Row(2);
  Enter(row, &TtmrPortViewItem::DistanceInSeca, 150);
  handler.SetItem(2, row);
  EXPECT_EQ(Row(2).ComingRouteType, TtmePortComingRouteType::tmePcrtFullECA);
}

// Both cells map to one signed amount. Demurrage is stored negated, so an entry of 5000 becomes
// -5000 and reads back as 5000 in the demurrage cell, with despatch empty.
TEST_F(PortRowsTest, DemurrageAndDespatchShareTheLaytimeAmount) {
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  TtmrPortViewItem row = Row(2);
  Enter(row, &TtmrPortViewItem::Demurrage, 5000);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).LayTimeMoney, -5000);
  row = Row(2);
  EXPECT_DOUBLE_EQ(row.Demurrage.GetFloat(), 5000);
  EXPECT_TRUE(row.Despatch.IsEmpty());

  // Zero has no sign to tell the two apart, so the flags have to: ExistDespatch is true, the
  // despatch cell shows "0" and demurrage is empty.
  Enter(row, &TtmrPortViewItem::Despatch, 0);
  handler.SetItem(2, row);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(2).LayTimeMoney, 0);
  row = Row(2);
  EXPECT_FALSE(row.Despatch.IsEmpty());
  EXPECT_EQ(row.Despatch.GetFloatText(0), "0");
  EXPECT_TRUE(row.Demurrage.IsEmpty());
  EXPECT_TRUE(Flags(2).ExistDespatch);
  EXPECT_FALSE(Flags(2).ExistDemmurage);

  // A port charge becomes the port-charge lump sum.
  row = Row(2);
  Enter(row, &TtmrPortViewItem::PortCharge, 900);
  handler.SetItem(2, row);
  const TtmrPortChargeData charge = sheet.GetPortItemData(2).PortChargeData;
  EXPECT_TRUE(charge.LumpSum.IsLumpSum);
  EXPECT_DOUBLE_EQ(charge.LumpSum.Value, 900);
  EXPECT_TRUE(Flags(2).ExistPortCharge);
}

TEST_F(PortRowsTest, AnLDRateFeedsTheLaytimeCalculator) {
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  // The row carries the same key, L1, as the cargo's loading port below. That link explains the
  // charter quantity of 5000 expected later, which is never entered on the row itself.
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.Port.UID = "L1"; });
  TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  cargo.LoadingPort = {"L1", "TOKYO"};
  cargo.Quantity.Value = 5000;
  ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));

  TtmrPortViewItem row = Row(2);
  // One entry feeds three rates: the row's own, the calculator's charter rate and its actual rate,
  // all 8000. It also marks the laytime data as modified and applies the working days.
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
    // 2 working days against 2.5 actual days give the difference that the highlight reports.
    i.Duration.Total.Work = 2;
    i.LayTimeData.LayTimeCalculator.Rate.Actual.Day = 2.5;
    // This term also decides the next edit: an entry of 6000 then changes the row's rate, while
    // the charter rate stays 8000.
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

// Row 4 is the last one above the margin. Filling it inserts an empty row at 5 and moves the
// margin to 6, so a free row remains for the next port.
TEST_F(PortRowsTest, APortInTheLastMovableRowAddsARowBeforeTheMargin) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  // Drops whatever the seeding logged, so that the exact comparison below sees the events of this
  // edit alone.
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
  // The order matters: the change is announced first, the new row is generated next, and the
  // changed event comes last.
  EXPECT_EQ(log, (QStringList{"change 4", "generate 5", "changed 4"}));

  // A port in a middle row adds nothing; emptying the port cell clears the row.
  row = Row(2);
  row.Port.Data.Assign(CountingPortService::Record("TOKYO"), true);
  row.Port.IsChanged = true;
  handler.SetItem(2, row);
  EXPECT_EQ(handler.ItemCount(), 7);
  row = Row(2);
  // An empty port cell marked as changed means clear the row, hence the extra cleared event
  // between the two others.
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

// Reloading looks up the ECA state again by port: ROTTERDAM comes out inside, TOKYO outside.
TEST_F(PortRowsTest, ReloadPortECAReevaluatesOnlyRowsThatHoldAPort) {
  SetRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
  SetRow(2, "TOKYO", TtmePortType::tmePtLoading);
  Change(2, [](TtmrPortItemData& item, TtmrPortViewDBItem&) {
    item.IsECA = true;
    item.LSOption.IsPort = true;
  });
  // No port name but IsECA set: if the reload touched empty rows, this flag would be lost.
  Change(3, [](TtmrPortItemData& item, TtmrPortViewDBItem&) { item.IsECA = true; });
  EXPECT_EQ(Row(2).PortLsType.GetString(), "SecaCustomPort");
  EXPECT_TRUE(Blocked(Row(3).PortLsType));
  handler.ReloadPortECA();
  EXPECT_TRUE(sheet.GetPortItemData(0).IsECA);
  EXPECT_FALSE(sheet.GetPortItemData(2).IsECA);
  EXPECT_TRUE(sheet.GetPortItemData(2).LSOption.IsPort);  // the custom choice stays
  EXPECT_TRUE(sheet.GetPortItemData(3).IsECA);            // an empty row is left alone
  EXPECT_EQ(Row(0).PortLsType.GetString(), "SecaPort");

  // Inside a bracket a port written just before is seen by the reload.
  ASSERT_TRUE(sheet.BeginUpdate());
  SetRow(4, "ROTTERDAM", TtmePortType::tmePtBunker);
  handler.ReloadPortECA();
  EXPECT_TRUE(sheet.GetPortItemData(4).IsECA);
  ASSERT_TRUE(sheet.EndUpdate(true));

  // Choosing the custom kind by text, and back to the polygons.
  TtmrPortViewItem row = Row(0);
  // One text stands for three stored flags: this one sets IsECA and both the port and the distance
  // option.
  row.PortLsType.SetString("SecaCustomPortAndDistance");
  row.PortLsType.IsChanged = true;
  handler.SetItem(0, row);
  TtmrPortItemData item = sheet.GetPortItemData(0);
  EXPECT_TRUE(item.IsECA && item.LSOption.IsPort && item.LSOption.IsDistance);
  row = Row(2);
  // A null choice drops both custom options. TOKYO lies outside the ECA, so IsECA is false as
  // well.
  row.PortLsType.SetNull();
  row.PortLsType.IsChanged = true;
  handler.SetItem(2, row);
  item = sheet.GetPortItemData(2);
  EXPECT_FALSE(item.IsECA || item.LSOption.IsPort || item.LSOption.IsDistance);
}

}  // namespace
