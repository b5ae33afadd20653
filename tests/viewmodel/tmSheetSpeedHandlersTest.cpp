// Vessel speeds (defaults, display rule, highlights against the loaded vessel),
// brokerage and C/E/V sets through the sheet view model.

#include "tmSheetRowsFixture.h"

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tmViewModelAssert.h"

using namespace tmtest;

namespace {

TtmrVesselSpeedViewSet Speeds(TtmSheetViewModel& AViewModel, TtmeSpeedType AType) {
  TtmrVesselSpeedViewSet set;
  AViewModel.GetVesselSpeedSet(AType, set);
  return set;
}

TtmrVesselSpeedViewSet Typed(TtmSheetViewModel& AViewModel, TtmeSpeedType AType,
                             TtmrViewSet TtmrVesselSpeedViewSet::*ACell, double AValue) {
  TtmrVesselSpeedViewSet set = Speeds(AViewModel, AType);
  (set.*ACell).SetFloat(AValue);
  (set.*ACell).IsChanged = true;
  return set;
}

}  // namespace

TEST_F(SheetRowsTest, FirstPortEntryFillsTheSpeedsStillZero) {
  SetOptions([](TtmrOption& o) { o.GeneralOption.DefaultVesselSpeed = 12.5; });
  NewAndActivate();
  const auto full = TtmeSpeedType::tmeStFull;
  const auto eco = TtmeSpeedType::tmeStEconomic;
  // Nothing typed and no vessel: the cells are empty; a typed 0 shows as 0.
  EXPECT_TRUE(Speeds(vm, eco).Ballast.IsEmpty());
  vm.SetVesselSpeedSet(eco, Typed(vm, eco, &TtmrVesselSpeedViewSet::Ballast, 0));
  EXPECT_FALSE(Speeds(vm, eco).Ballast.IsEmpty());
  EXPECT_EQ(Speeds(vm, eco).Ballast.GetFloat(), 0.0);

  vm.SetVesselSpeedSet(full, Typed(vm, full, &TtmrVesselSpeedViewSet::Ballast, 12));
  EnterRotationPort(1, "TOKYO");
  const TtmrVesselSectionData vessel = sheet.VesselSectionData();
  EXPECT_EQ(vessel.Speed.Full.Ballast, 12.0);  // set by the user: kept
  EXPECT_EQ(vessel.Speed.Full.Laden, 12.5);
  EXPECT_EQ(vessel.Speed.Economic.Ballast, 12.5);  // a typed 0 is still 0
  EXPECT_EQ(vessel.Speed.Economic.Laden, 12.5);

  EXPECT_THROW(Speeds(vm, TtmeSpeedType::tmeStDefaultSpeed), EtmViewModelAssertion);
}

TEST_F(SheetRowsTest, SpeedsDifferingFromTheLoadedVesselAreHighlighted) {
  NewAndActivate();
  // Vessel 77 of the list; without a vessel service its section holds no speeds,
  // so the loaded reference speed is 0.
  Edit([&] { vm.SheetViewDB()->LoadVessel(77); });
  ASSERT_TRUE(vm.SheetViewDB()->IsLoadedVessel());
  const auto full = TtmeSpeedType::tmeStFull;
  // With a vessel loaded a speed of 0 is shown, and matches.
  EXPECT_FALSE(Speeds(vm, full).Laden.IsEmpty());
  EXPECT_FALSE(Speeds(vm, full).Laden.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  struct Step {
    double Laden;
    bool Highlighted;
  };
  for (const Step& step : {Step{14, true}, Step{0, false}, Step{0.1, true}}) {
    SCOPED_TRACE(step.Laden);
    vm.SetVesselSpeedSet(full, Typed(vm, full, &TtmrVesselSpeedViewSet::Laden, step.Laden));
    const TtmrVesselSpeedViewSet set = Speeds(vm, full);
    EXPECT_EQ(set.Laden.GetFloat(), step.Laden);
    EXPECT_EQ(set.Laden.Effects.Contains(TtmeViewEffect::tmeVeHighlight), step.Highlighted);
  }
}

TEST_F(SheetRowsTest, BrokerageAndCevSetsWriteOnlyTheChangedCells) {
  NewAndActivate();
  TtmrBrokerageViewSet brokerage = vm.GetBrokerageDataSet();
  EXPECT_FALSE(brokerage.IsLumpsum.GetBoolean());
  brokerage.IsLumpsum.SetBoolean(true);
  brokerage.IsLumpsum.IsChanged = true;
  brokerage.Lumpsum.SetFloat(800);
  brokerage.Lumpsum.IsChanged = true;
  vm.SetBrokerageDataSet(brokerage);

  // Only the amount changed: the stored lump-sum flag stays, although the cell
  // passed along says otherwise.
  brokerage = vm.GetBrokerageDataSet();
  brokerage.IsLumpsum.SetBoolean(false);
  brokerage.Lumpsum.SetFloat(900);
  brokerage.Lumpsum.IsChanged = true;
  vm.SetBrokerageDataSet(brokerage);
  const TtmrBrokerageData stored = sheet.OperationExpenseSectionBrokerageData();
  EXPECT_TRUE(stored.LumpSum.IsLumpSum);
  EXPECT_EQ(stored.LumpSum.Value, 900.0);

  TtmrCEVViewSet cev = vm.GetCevDataSet();
  EXPECT_TRUE(cev.IsLumpsum.GetBoolean());  // a new sheet: lump sum 0
  EXPECT_EQ(cev.Lumpsum.GetFloat(), 0.0);
  cev.IsLumpsum.SetBoolean(false);
  cev.IsLumpsum.IsChanged = true;
  cev.Calculate.SetFloat(1500);
  cev.Calculate.IsChanged = true;
  vm.SetCevDataSet(cev);
  const TtmrCEVData storedCev = sheet.OperationExpenseSectionCEVData();
  EXPECT_FALSE(storedCev.LumpSum.IsLumpSum);
  EXPECT_EQ(storedCev.Calculate, 1500.0);
  EXPECT_EQ(vm.GetCevDataSet().Calculate.GetFloat(), 1500.0);
}
