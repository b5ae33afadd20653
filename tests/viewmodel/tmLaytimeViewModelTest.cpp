// The laytime view model on port row 1 of a new sheet.

#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"

#include "tmSheetPortRowsFixture.h"
#include "tmToolViewModelFixture.h"

namespace tmtest {
namespace {

class LaytimeTest : public ToolViewModelTest {
 protected:
  // AArrange runs on the prepared sheet just before the calculator opens.
  void Open(const std::function<void()>& AArrange = {}) {
    NewAndActivate();
    while (sheet.PortItemListCount() < 2) ASSERT_TRUE(sheet.AddPortItemData());
    TtmrPortItemData port = sheet.GetPortItemData(1);
    port.Port.Name = "New Amsterdam";
    port.Port.UID = "{00000000-0000-0000-0000-000000000010}";
    port.PortType = TtmePortType::tmePtLoading;
    ASSERT_TRUE(sheet.SetPortItemData(1, port));
    if (AArrange) AArrange();
    vm.SetActivePortIndex(1);
    ASSERT_TRUE(laytime.Activate()) << GlobalError.GetMessage().toStdString();
  }

  TtmrLaytimeViewSet Read() {
    TtmrLaytimeViewSet set;
    laytime.GetLaytimeSet(set);
    return set;
  }

  static void Mark(TtmrViewSet& ACell, double AValue) {
    ACell.SetFloat(AValue);
    ACell.IsChanged = true;
  }

  TtmrLayTimeData Data() { return tools.LayTime.Data().LayTimeData; }

  // A port table, so that port rows show their ports by name.
  void UsePortTable() { ports.SetService(&portTable); }

  CountingPortService portTable;
};

}  // namespace

TEST_F(LaytimeTest, FirstActivationFillsTheDefaultTerms) {
  Open();
  const TtmrLaytimeViewSet set = Read();
  EXPECT_TRUE(set.CharterPartySet.IsDHD.GetBoolean());
  EXPECT_EQ(set.CharterPartySet.Terms.Data.GetLayTimeTermType(), TtmeLayTimeTermType::tmeLtttHEX_EIU);
  EXPECT_EQ(set.CharterPartySet.Terms.GetString(), "SHEX EIU");
  EXPECT_EQ(set.Interval.GetString(), "Days");
  EXPECT_EQ(set.CharterPartySet.HolidayType.GetString(), "Manual");
  EXPECT_EQ(set.CharterPartySet.QuantityUnit.GetString(), "MT");
  EXPECT_EQ(Data().Modify, TtmrLayTimeData::TModify{});

  vm.SetActivePortIndex(-1);
  GlobalError.Clear();
  EXPECT_FALSE(laytime.Activate());
  EXPECT_EQ(GlobalError.GetMessage(), "Port is not active.");
}

TEST_F(LaytimeTest, LinkedCargoOfASynchronisedSheetGivesTheQuantityUnit) {
  auto setSync = [this](bool AValue) {
    TtmrSheetData data = sheet.Data();
    data.IsSync = AValue;
    sheet.SetData(data);
  };
  auto setCargoLoadingUID = [this](const QString& AUID) {
    TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
    cargo.LoadingPort.UID = AUID;
    ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));
  };
  // Cargo 0 loads at port row 1 (same name and link key) in long tons (unit 65, "LT").
  Open([&] {
    UsePortTable();
    TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
    cargo.LoadingPort = sheet.GetPortItemData(1).Port;
    cargo.Quantity.UnitType = 65;
    ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));
    setSync(true);
  });
  ASSERT_TRUE(vm.GetIsSyncPortAndCargo());
  TtmrLaytimeViewSet set = Read();
  EXPECT_EQ(set.CharterPartySet.QuantityUnit.GetString(), "LT");
  EXPECT_TRUE(set.CharterPartySet.CargoQuantity.Controls.Contains(TtmeViewControl::tmeVcBlockFocus));
  ASSERT_TRUE(laytime.Deactivate(false));

  // Each activation looks again. Not synchronised: no cargo is tied to the port.
  setSync(false);
  ASSERT_TRUE(laytime.Activate());
  set = Read();
  EXPECT_EQ(set.CharterPartySet.QuantityUnit.GetString(), "MT");
  EXPECT_FALSE(set.CharterPartySet.CargoQuantity.Controls.Contains(TtmeViewControl::tmeVcBlockFocus));
  ASSERT_TRUE(laytime.Deactivate(false));

  // Synchronised, but the cargo's loading port carries another link key.
  setSync(true);
  setCargoLoadingUID("{00000000-0000-0000-0000-000000000011}");
  ASSERT_TRUE(laytime.Activate());
  set = Read();
  EXPECT_EQ(set.CharterPartySet.QuantityUnit.GetString(), "MT");
  EXPECT_FALSE(set.CharterPartySet.CargoQuantity.Controls.Contains(TtmeViewControl::tmeVcBlockFocus));
}

TEST_F(LaytimeTest, CharterRateFillsAnEmptyActualRateOnly) {
  Open();
  TtmrLaytimeViewSet set = Read();
  Mark(set.CharterPartySet.LDRate, 10000);
  laytime.SetLaytimeSet(set);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.Rate.Actual.Rate, 10000.0);

  set = Read();
  Mark(set.ActualSet.LDRate, 8000);
  laytime.SetLaytimeSet(set);
  set = Read();
  Mark(set.CharterPartySet.LDRate, 12000);
  laytime.SetLaytimeSet(set);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.Rate.Charter.Rate, 12000.0);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.Rate.Actual.Rate, 8000.0);
}

TEST_F(LaytimeTest, DurationsFollowTheIntervalAndHolidaysAreChecked) {
  Open();
  TtmrLaytimeViewSet set = Read();
  // Stay holidays 0: working holidays cannot be entered.
  EXPECT_EQ(set.CharterPartySet.WorkHolidays.Controls, kReadOnlyControls);

  // In hours a stay of 48 is 48 / 24 = 2 days.
  set.Interval.SetTimeType(TtmeTimeType::tmeTtHOURS);
  set.Interval.IsChanged = true;
  Mark(set.CharterPartySet.StayHolidays, 48);
  laytime.SetLaytimeSet(set);
  EXPECT_EQ(Data().LayTimeCalculator.TimeType, TtmeTimeType::tmeTtHOURS);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.HoliDay.Day, 2.0);
  set = Read();
  EXPECT_TRUE(set.CharterPartySet.WorkHolidays.Controls.IsEmpty());
  EXPECT_DOUBLE_EQ(set.CharterPartySet.StayHolidays.GetFloat(), 48.0);

  // Working holidays of 72 hours (3 days) above the 2 stay days: refused, nothing of
  // the set written, the observers still hear of it.
  CountingObserver observer;
  laytime.AttachObserver(&observer, &CountingObserver::Changed);
  Turn();
  observer.Calls = 0;
  set = Read();
  Mark(set.CharterPartySet.WorkHolidays, 72);
  Mark(set.CharterPartySet.DemurrageRate, 15000);
  GlobalError.Clear();
  laytime.SetLaytimeSet(set);
  EXPECT_EQ(GlobalError.GetMessage(), "Whole holidays are few than working holidays.");
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcFewHolidays);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.HoliDay.Work, 0.0);
  EXPECT_DOUBLE_EQ(Data().Charter.Demurrage, 0.0);
  Turn();
  EXPECT_EQ(observer.Calls, 1);

  // 24 hours (1 day) fits.
  set = Read();
  Mark(set.CharterPartySet.WorkHolidays, 24);
  laytime.SetLaytimeSet(set);
  EXPECT_DOUBLE_EQ(Data().LayTimeCalculator.HoliDay.Work, 1.0);
  laytime.DetachObserver(&observer, &CountingObserver::Changed);
}

TEST_F(LaytimeTest, ARecalculationThatChangesTheMoneySwitchesItsApplyOn) {
  Open();
  // 10,000 t at a charter rate of 5,000 t/day: 2 days allowed; the actual rate takes
  // the charter rate, so 2 days used and no money: the flag stays off.
  TtmrLaytimeViewSet set = Read();
  Mark(set.CharterPartySet.CargoQuantity, 10000);
  Mark(set.CharterPartySet.LDRate, 5000);
  Mark(set.CharterPartySet.DemurrageRate, 10000);
  laytime.SetLaytimeSet(set);
  set = Read();
  EXPECT_DOUBLE_EQ(set.ResultSet.DemDes.GetFloat(), 0.0);
  EXPECT_FALSE(set.ResultSet.IsDemDesApply.GetBoolean());

  // Actual 4,000 t/day: 10,000 / 4,000 = 2.5 days, 0.5 day over at 10,000 a day is
  // 5,000 of demurrage; the changed money is offered to the sheet.
  Mark(set.ActualSet.LDRate, 4000);
  laytime.SetLaytimeSet(set);
  set = Read();
  EXPECT_DOUBLE_EQ(set.ResultSet.DemDes.GetFloat(), 5000.0);
  EXPECT_TRUE(set.ResultSet.IsDemDesApply.GetBoolean());
  EXPECT_TRUE(Data().LayTimeCalculator.LayTimeMoney.IsApply);
}

TEST_F(LaytimeTest, OkMarksThePortItemByTheActualRate) {
  Open();
  TtmrLaytimeViewSet set = Read();
  Mark(set.ActualSet.LDRate, 5000);
  laytime.SetLaytimeSet(set);
  ASSERT_TRUE(laytime.Deactivate(true));
  EXPECT_TRUE(sheet.GetPortItemData(1).Modify.IsLayTimeData);
  EXPECT_DOUBLE_EQ(sheet.GetPortItemData(1).LayTimeData.LayTimeCalculator.Rate.Actual.Rate, 5000.0);

  ASSERT_TRUE(laytime.Activate());
  set = Read();
  Mark(set.ActualSet.LDRate, 0);
  laytime.SetLaytimeSet(set);
  ASSERT_TRUE(laytime.Deactivate(true));
  EXPECT_FALSE(sheet.GetPortItemData(1).Modify.IsLayTimeData);
}

}  // namespace tmtest
