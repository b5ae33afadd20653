// The freight simulator view model over the sample sheet (three cargo rows, the
// third empty; seven port rows: New York ballast, two loading, two discharging).

#include "common/types/tmUserMessage.h"
#include "ui/viewitems/tools/tmFreightSimulatorViewType.h"

#include "tmFetchedRoute.h"
#include "tmToolViewModelFixture.h"

namespace tmtest {
namespace {

class FreightSimulatorTest : public ToolViewModelTest {
 protected:
  // The sample with a route text, as after Get Distance.
  void SampleWithDistances() {
    TtmDistanceObject::SetFactory([] { return std::make_unique<FetchedRoute>(); });
    SampleSheet();
    ASSERT_TRUE(vm.GetIsValidPortDistance());
  }

  // Gives the cargo's discharging port another link key: the name still pairs it
  // with its port row, the key no longer does.
  void RekeyDischargingPort(int ACargo, const QString& AUID) {
    TtmrCargoItemData cargo = sheet.GetCargoItemData(ACargo);
    cargo.DischargingPort.UID = AUID;
    ASSERT_TRUE(sheet.SetCargoItemData(ACargo, cargo));
  }

  void TearDown() override {
    TtmDistanceObject::SetFactory({});
    ToolViewModelTest::TearDown();
  }

  void ExpectActivationFails(const QString& AText, TtmeErrorCode ACode) {
    GlobalError.Clear();
    EXPECT_FALSE(freight.Activate());
    EXPECT_EQ(GlobalError.GetMessage(), AText);
    EXPECT_EQ(GlobalError.FCode, ACode);
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElInfo);
    EXPECT_FALSE(freight.GetIsActivated());
    EXPECT_FALSE(sheet.IsActiveFreightSimulator());
  }
};

}  // namespace

TEST_F(FreightSimulatorTest, ActivationChecksPortsThenDistances) {
  SampleSheet();
  // Without a route text.
  ExpectActivationFails("Please click \"Get Distance\" first.", TtmeErrorCode::tmeEcSystemError);
  // One named port left: New York (rows 1 to 4 deleted).
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(sheet.DeletePortItemData(1));
  ASSERT_EQ(sheet.GetPortItemData(0).Port.Name, "New York");
  ASSERT_TRUE(sheet.GetPortItemData(1).Port.Name.isEmpty());
  ExpectActivationFails("Please input more than 2 ports.",
                        TtmeErrorCode::tmeEcFewValidPortCountForGetDistance);
}

TEST_F(FreightSimulatorTest, CargoesThatCannotPairWithTheRotationFailActivation) {
  SampleWithDistances();
  // Cargo 1 discharging at Rotterdam, which is not in the rotation: no discharging
  // row carries that name, so cargoes and rotation cannot be put in step. Cargo 0
  // still matches its rows, so the later "no valid cargo" check would have passed.
  TtmrCargoItemData cargo = sheet.GetCargoItemData(1);
  cargo.DischargingPort.Name = "Rotterdam";
  cargo.DischargingPort.UID = "{00000000-0000-0000-0000-000000000004}";
  ASSERT_TRUE(sheet.SetCargoItemData(1, cargo));
  ASSERT_NE(vm.TrySynchonize().TryResult, TtmeSyncTryResult::tmeStsAvailable);
  ExpectActivationFails(
      "Cargo loading and discharging port is not valid.\r\nCheck port input and try again.",
      TtmeErrorCode::tmeEcSystemError);
}

TEST_F(FreightSimulatorTest, CargoesOffTheRotationAreHidden) {
  SampleWithDistances();
  ASSERT_EQ(vm.TrySynchonize().TryResult, TtmeSyncTryResult::tmeStsAvailable);
  // Still pairs by name, so activation goes on to the per-cargo check.
  RekeyDischargingPort(1, "{00000000-0000-0000-0000-000000000002}");
  ASSERT_TRUE(freight.Activate()) << GlobalError.GetMessage().toStdString();
  ASSERT_EQ(freight.GetFreightItemCount(), 3);
  TtmrFreightSimulatorViewItem item;
  const bool expectedHidden[] = {false, true, true};  // row 2 has no ports at all
  for (int i = 0; i < 3; ++i) {
    freight.GetFreightItem(i, item);
    EXPECT_EQ(item.ItemID.GetItemID(), i);
    EXPECT_EQ(item.IsHidden, expectedHidden[i]) << i;
  }
  // The checker on its own: a discharging port named as in the rotation but with
  // another UID does not match either.
  TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  EXPECT_FALSE(freight.ItemChecker()->IsHiddenItem(cargo));
  cargo.DischargingPort.UID = "{00000000-0000-0000-0000-000000000001}";
  EXPECT_TRUE(freight.ItemChecker()->IsHiddenItem(cargo));
  EXPECT_TRUE(freight.Deactivate(false));

  // Every cargo hidden: nothing to simulate.
  RekeyDischargingPort(0, "{00000000-0000-0000-0000-000000000003}");
  ASSERT_EQ(vm.TrySynchonize().TryResult, TtmeSyncTryResult::tmeStsAvailable);
  ExpectActivationFails(TtmUserMessage::MsgNoValidCargoItem(), TtmeErrorCode::tmeEcSystemError);
}

TEST_F(FreightSimulatorTest, FirstOpeningSetsDistanceRateAndTheSheetsProfit) {
  SampleWithDistances();
  const double profit = sheet.ResultSectionData().Total.Profit;
  ASSERT_TRUE(freight.Activate()) << GlobalError.GetMessage().toStdString();
  TtmrFreightSimulatorViewSet set;
  freight.GetFreightSet(set);
  EXPECT_EQ(set.RateType.GetString(), "Distance Rate");
  EXPECT_NEAR(set.TotalExpectedProfit.GetFloat(), profit, 1e-3);
  EXPECT_FALSE(tools.FreightSimulator.FreightSimulatorData().Modify.IsDaily);
  // Revenue total: 100 and 200 freight on the sample's quantities, as the sheet has it.
  EXPECT_GT(set.TotalRevenue.GetFloat(), 0.0);

  // The first-use rule looks at the rate type only: a simulator record that was used
  // keeps the user's rate type and expected profit.
  TtmrFreightSimulatorData used = tools.FreightSimulator.FreightSimulatorData();
  used.RateType = TtmeFreightType::tmeFtNormal;
  used.Modify.IsDaily = true;
  used.Profit.Expect.Total = 123456;
  tools.FreightSimulator.SetFreightSimulatorData(used);
  TtmFreightSimulatorViewDB viewDB;
  TtmFreightSimulatorUpdater updater(&freight, &viewDB, [this] { return &tools.FreightSimulator; });
  TtmFreightSimulatorActivator activator(&updater, &freight, freight.ItemChecker());
  ASSERT_TRUE(activator.DoActivate());
  const TtmrFreightSimulatorData kept = tools.FreightSimulator.FreightSimulatorData();
  EXPECT_EQ(kept.RateType, TtmeFreightType::tmeFtNormal);
  EXPECT_TRUE(kept.Modify.IsDaily);
  EXPECT_DOUBLE_EQ(kept.Profit.Expect.Total, 123456.0);
}

TEST_F(FreightSimulatorTest, ExpectedProfitSwitchesBetweenDailyAndTotal) {
  // The calculation turns the entered figure into the other one over the voyage days
  // (total = days x daily), so the mode shows in which figure is kept as entered.
  SampleWithDistances();
  ASSERT_TRUE(freight.Activate());
  TtmrFreightSimulatorViewSet set;

  freight.GetFreightSet(set);
  set.DailyExpectedProfit.SetFloat(20000);
  set.DailyExpectedProfit.IsChanged = true;
  freight.SetFreightSet(set);
  TtmrFreightSimulatorData data = tools.FreightSimulator.FreightSimulatorData();
  EXPECT_DOUBLE_EQ(data.Profit.Expect.Daily, 20000.0);
  const double days = data.Profit.Expect.Total / 20000.0;
  ASSERT_GT(days, 1.0);

  freight.GetFreightSet(set);
  set.TotalExpectedProfit.SetFloat(900000);
  set.TotalExpectedProfit.IsChanged = true;
  set.RateType.SetFreightType(TtmeFreightType::tmeFtNormal);
  set.RateType.IsChanged = true;
  freight.SetFreightSet(set);
  data = tools.FreightSimulator.FreightSimulatorData();
  EXPECT_DOUBLE_EQ(data.Profit.Expect.Total, 900000.0);
  EXPECT_NEAR(data.Profit.Expect.Daily, 900000.0 / days, 1e-6);
  EXPECT_EQ(data.RateType, TtmeFreightType::tmeFtNormal);

  // Both marked: total wins, the daily figure follows from it.
  freight.GetFreightSet(set);
  set.DailyExpectedProfit.SetFloat(15000);
  set.DailyExpectedProfit.IsChanged = true;
  set.TotalExpectedProfit.SetFloat(800000);
  set.TotalExpectedProfit.IsChanged = true;
  freight.SetFreightSet(set);
  data = tools.FreightSimulator.FreightSimulatorData();
  EXPECT_DOUBLE_EQ(data.Profit.Expect.Total, 800000.0);
  EXPECT_NEAR(data.Profit.Expect.Daily, 800000.0 / days, 1e-6);

  // A value not marked changed is ignored.
  freight.GetFreightSet(set);
  set.TotalExpectedProfit.SetFloat(1);
  freight.SetFreightSet(set);
  EXPECT_DOUBLE_EQ(tools.FreightSimulator.FreightSimulatorData().Profit.Expect.Total, 800000.0);
}

TEST_F(FreightSimulatorTest, FixedCargoFreightIsBlocked) {
  SampleWithDistances();
  ASSERT_TRUE(freight.Activate());
  TtmrFreightSimulatorViewItem item;
  freight.GetFreightItem(0, item);
  EXPECT_TRUE(item.Freight.Controls.IsEmpty());
  EXPECT_EQ(item.Account.Controls, kReadOnlyControls);
  EXPECT_EQ(item.Revenue.Controls, kReadOnlyControls);
  EXPECT_TRUE(item.Revenue.Effects.Contains(TtmeViewEffect::tmeVeHighlight));

  auto setFixed = [&](bool AFixed) {
    freight.GetFreightItem(0, item);
    item.IsFixed.SetBoolean(AFixed);
    item.IsFixed.IsChanged = true;
    freight.SetFreightItem(0, item);
    freight.GetFreightItem(0, item);
  };
  setFixed(true);
  EXPECT_TRUE(item.IsFixed.GetBoolean());
  EXPECT_EQ(item.Freight.Controls, kReadOnlyControls);
  setFixed(false);
  EXPECT_TRUE(item.Freight.Controls.IsEmpty());

  // A freight entered becomes the figure the calculation keeps.
  item.Freight.SetFloat(12.5);
  item.Freight.IsChanged = true;
  freight.SetFreightItem(0, item);
  // That commit's calculation keeps it and prices the cargo: revenue = quantity x 12.5.
  const TtmrCargoItemData cargo = tools.FreightSimulator.GetCargoItemData(0);
  EXPECT_DOUBLE_EQ(cargo.Freight, 12.5);
  EXPECT_DOUBLE_EQ(cargo.Revenue, cargo.Quantity.Value * 12.5);

  // Outside the list: an initialised item, and a write changes nothing.
  freight.GetFreightItem(3, item);
  EXPECT_EQ(item.ItemID.GetItemID(), -1);
  EXPECT_TRUE(item.Freight.IsEmpty());
  const TtmrCargoItemData before = tools.FreightSimulator.GetCargoItemData(1);
  item.Freight.SetFloat(1);
  item.Freight.IsChanged = true;
  freight.SetFreightItem(-1, item);
  EXPECT_EQ(tools.FreightSimulator.GetCargoItemData(1), before);
}

}  // namespace tmtest
