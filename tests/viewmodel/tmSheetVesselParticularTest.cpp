// The vessel particulars through the sheet view model: picking a vessel of the list
// (expenses, speed mode, refusal), typed particulars and their display, the vessel
// state, clearing the vessel, the speed mode and the consumption sets.

#include "tmSheetRowsFixture.h"
#include "tmVesselListFake.h"

#include "model/service/tmVesselService.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheet/vessel/tmSheetVesselParticularHandler.h"
#include "viewmodel/tmViewModelAssert.h"

using namespace tmtest;

namespace {

constexpr auto kFull = TtmeSpeedType::tmeStFull;
constexpr auto kEco = TtmeSpeedType::tmeStEconomic;
constexpr auto kHighlight = TtmeViewEffect::tmeVeHighlight;

class SheetVesselTest : public SheetRowsTest {
 protected:
  void SetUp() override {
    SheetRowsTest::SetUp();
    vessels.SetService(&vesselService);
    vessels.SetOption(&options);
    vm.SetVLS(&vesselList);
    // Vessel 10: a TCT bulker of 58,000 t, draft 12.5 m, with speeds, one
    // consumption figure and the three expense figures.
    TmvVesselData& sea = vesselList.Add(10, QStringLiteral("SEA BREEZE"));
    sea.GeneralType = QStringLiteral("TCT");
    sea.DWT = 58000;
    sea.Draft = 12.5;
    sea.DraftType = QStringLiteral("M");
    sea.FSBallast = 13;
    sea.FSLaden = 13.5;
    sea.ECBallast = 11;
    sea.ECLaden = 11.5;
    sea.FSFOIdle = 3.5;
    sea.CEV = 1500;
    sea.ILOHC = 5000;
    sea.DailyHire = 12000;
    // Vessel 20: another vessel without C/E/V.
    TmvVesselData& ocean = vesselList.Add(20, QStringLiteral("OCEAN STAR"));
    ocean.DWT = 75000;
    ocean.DraftType = QStringLiteral("M");
    ocean.Draft = 14;
  }

  void Select(int AID) {
    TtmrVesselInfoViewSet set = vm.GetVesselInfoSet();
    set.VesselID.SetInteger(AID);
    set.VesselID.IsChanged = true;
    vm.SetVesselInfoSet(set);
  }
  void TypeInfo(TtmrViewSet TtmrVesselInfoViewSet::*ACell, const std::function<void(TtmrViewSet&)>& A) {
    TtmrVesselInfoViewSet set = vm.GetVesselInfoSet();
    A(set.*ACell);
    (set.*ACell).IsChanged = true;
    vm.SetVesselInfoSet(set);
  }
  void TypeDWT(double AValue) {
    TypeInfo(&TtmrVesselInfoViewSet::VesselDWT, [&](TtmrViewSet& c) { c.SetFloat(AValue); });
  }
  TtmrVesselSpeedViewSet Speeds(TtmeSpeedType AType) {
    TtmrVesselSpeedViewSet set;
    vm.GetVesselSpeedSet(AType, set);
    return set;
  }
  void SetSpeedMode(TtmeSpeedType AType) {
    TtmViewData mode;
    mode.SetSpeedType(AType);
    vm.SetVesselSpeedMode(mode);
  }

  TtmVesselService vesselService;
  VesselListFake vesselList;
};

}  // namespace

TEST_F(SheetVesselTest, SelectingAVesselCopiesItAndSetsTheExpensesFromIt) {
  struct Case {
    int ID;
    bool CevIsLumpSum;
    double CevCalculate;
  };
  // C/E/V 1,500 is calculated with 1,500; C/E/V 0 becomes lump sum 0.
  for (const Case& c : {Case{10, false, 1500}, Case{20, true, 0}}) {
    SCOPED_TRACE(c.ID);
    NewAndActivate();
    SetSpeedMode(kEco);
    Select(c.ID);
    const TtmrVesselSectionData section = sheet.VesselSectionData();
    EXPECT_EQ(section.ID, c.ID);
    EXPECT_EQ(section.SpeedType, kEco);  // the sheet's speed mode is kept
    const TtmrCEVData cev = sheet.OperationExpenseSectionCEVData();
    EXPECT_EQ(cev.LumpSum.IsLumpSum, c.CevIsLumpSum);
    if (c.CevIsLumpSum) EXPECT_EQ(cev.LumpSum.Value, 0.0);
    else EXPECT_EQ(cev.Calculate, c.CevCalculate);

    const TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
    EXPECT_EQ(info.VesselID.GetInteger(), c.ID);
    EXPECT_EQ(info.VesselState, TtmeVesselViewState::tmeVvsLoaded);
    for (const TtmrViewSet* cell : {&info.VesselName, &info.VesselType, &info.VesselDWT,
                                    &info.VesselDraft}) {
      EXPECT_FALSE(cell->Effects.Contains(kHighlight));
    }
  }
  // The last one is vessel 20; vessel 10 again: its particulars, speeds,
  // consumptions, ILOHC and daily hire.
  Select(10);
  const TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
  EXPECT_EQ(info.VesselName.GetString(), "SEA BREEZE");
  EXPECT_EQ(info.VesselType.GetVesselType(), TtmeVesselType::tmeVtTCT);
  EXPECT_EQ(info.VesselDWT.GetFloat(), 58000.0);
  EXPECT_DOUBLE_EQ(info.VesselDraft.GetFloat(), 12.5);
  EXPECT_EQ(info.VesselDraftUnit.Controls, kReadOnlyControls);
  EXPECT_EQ(Speeds(kFull).Laden.GetFloat(), 13.5);
  TtmrVesselFoConsViewSet fo;
  vm.GetVesselFoConsSet(kFull, fo);
  EXPECT_EQ(fo.FoIdle.GetFloat(), 3.5);
  EXPECT_EQ(sheet.OperationExpenseSectionData().ILOHC, 5000.0);
  EXPECT_EQ(sheet.ResultSectionData().Hire.Daily, 12000.0);
  EXPECT_EQ(vm.GetVesselSpeedMode().GetSpeedType(), kEco);
}

TEST_F(SheetVesselTest, SpeedsAreHighlightedAgainstTheSelectedVessel) {
  NewAndActivate();
  Select(10);  // full laden 13.5
  const auto typeLaden = [&](double AValue) {
    TtmrVesselSpeedViewSet set = Speeds(kFull);
    set.Laden.SetFloat(AValue);
    set.Laden.IsChanged = true;
    vm.SetVesselSpeedSet(kFull, set);
    return Speeds(kFull).Laden.Effects.Contains(kHighlight);
  };
  EXPECT_TRUE(typeLaden(14));
  EXPECT_FALSE(typeLaden(13.5));
}

TEST_F(SheetVesselTest, ARefusedOrUnknownSelectionLeavesSheetAndViewStateAsBefore) {
  NewAndActivate();
  int nameEvents = 0;
  TtmSheetVesselParticularHandler refusing(
      &vm, vm.SheetViewDB(), vm.StatusChecker(),
      [](TtmrVesselSectionData&, bool& CanSelect) { CanSelect = false; },
      [](TtmViewData&, bool&) {}, [&](const QString&) { ++nameEvents; });
  const auto selectRefused = [&](int AID) {
    Edit([&] { refusing.SelectVessel(AID); });
  };

  // A typed vessel: DWT 0 never entered, so its cell is empty.
  TypeInfo(&TtmrVesselInfoViewSet::VesselName, [](TtmrViewSet& c) { c.SetString("MY SHIP"); });
  const TtmrVesselSectionData typed = sheet.VesselSectionData();
  ASSERT_TRUE(vm.GetVesselInfoSet().VesselDWT.IsEmpty());
  for (int id : {20, 999}) {  // refused; unknown to the list
    SCOPED_TRACE(id);
    if (id == 999) Select(id);
    else selectRefused(id);
    EXPECT_EQ(sheet.VesselSectionData(), typed);
    const TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
    EXPECT_EQ(info.VesselID.GetInteger(), 0);
    EXPECT_TRUE(info.VesselDWT.IsEmpty());
    EXPECT_EQ(info.VesselState, TtmeVesselViewState::tmeVvsChanged);
  }

  // A list vessel with an edited DWT (highlighted against the list's 58,000).
  Select(10);
  TypeDWT(60000);
  const TtmrVesselSectionData loaded = sheet.VesselSectionData();
  for (int id : {20, 999}) {
    SCOPED_TRACE(id);
    if (id == 999) Select(id);
    else selectRefused(id);
    EXPECT_EQ(sheet.VesselSectionData(), loaded);
    const TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
    EXPECT_EQ(info.VesselID.GetInteger(), 10);
    EXPECT_EQ(info.VesselDWT.GetFloat(), 60000.0);
    EXPECT_TRUE(info.VesselDWT.Effects.Contains(kHighlight));
    EXPECT_FALSE(info.VesselDraft.Effects.Contains(kHighlight));
    EXPECT_EQ(info.VesselState, TtmeVesselViewState::tmeVvsLoaded);
  }
  EXPECT_EQ(nameEvents, 0);
  // The same handler without refusal takes the vessel and tells its new name.
  TtmSheetVesselParticularHandler taking(
      &vm, vm.SheetViewDB(), vm.StatusChecker(), [](TtmrVesselSectionData&, bool&) {},
      [](TtmViewData&, bool&) {}, [&](const QString& AName) {
        ++nameEvents;
        EXPECT_EQ(AName, "OCEAN STAR");
      });
  Edit([&] { taking.SelectVessel(20); });
  EXPECT_EQ(sheet.VesselSectionData().ID, 20);
  EXPECT_EQ(nameEvents, 1);
}

TEST_F(SheetVesselTest, VesselStateFollowsNameListAndRights) {
  NewAndActivate();
  EXPECT_EQ(vm.GetVesselInfoSet().VesselState, TtmeVesselViewState::tmeVvsNone);
  Select(10);
  ASSERT_EQ(vm.GetVesselInfoSet().VesselState, TtmeVesselViewState::tmeVvsLoaded);

  // A typed name: the sheet's vessel is no longer the list's, but the DWT and
  // draft cells stay visible.
  TypeInfo(&TtmrVesselInfoViewSet::VesselName, [](TtmrViewSet& c) { c.SetString("SEA BREEZE II"); });
  TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
  EXPECT_EQ(info.VesselState, TtmeVesselViewState::tmeVvsChanged);
  EXPECT_EQ(info.VesselID.GetInteger(), 0);
  EXPECT_EQ(sheet.VesselSectionData().ID, 0);
  EXPECT_EQ(info.VesselDWT.GetFloat(), 58000.0);
  TypeDWT(0);
  EXPECT_FALSE(vm.GetVesselInfoSet().VesselDWT.IsEmpty());

  // A vessel shared to the user for reading only.
  vesselList.Vessels[20].Linked = true;
  vesselList.Vessels[20].Grant = QStringLiteral("R");
  Select(20);
  EXPECT_EQ(vm.GetVesselInfoSet().VesselState, TtmeVesselViewState::tmeVvsReadOnly);
  vesselList.Vessels[20].Grant = QStringLiteral("RW");
  Select(20);
  EXPECT_EQ(vm.GetVesselInfoSet().VesselState, TtmeVesselViewState::tmeVvsLoaded);
}

TEST_F(SheetVesselTest, TypedParticularsAndTheirDisplay) {
  NewAndActivate();
  // No vessel, nothing entered: DWT and draft 0 are empty cells; a typed 0 shows.
  TtmrVesselInfoViewSet info = vm.GetVesselInfoSet();
  EXPECT_TRUE(info.VesselDWT.IsEmpty());
  EXPECT_TRUE(info.VesselDraft.IsEmpty());
  TypeDWT(0);
  info = vm.GetVesselInfoSet();
  EXPECT_FALSE(info.VesselDWT.IsEmpty());
  EXPECT_EQ(info.VesselDWT.GetFloat(), 0.0);
  EXPECT_TRUE(info.VesselDraft.IsEmpty());

  // Unit and draft in one set: the draft is read in the new unit.
  // 33 ft x 0.3048 m/ft = 10.0584 m.
  info = vm.GetVesselInfoSet();
  info.VesselDraftUnit.SetUnitType(17);
  info.VesselDraftUnit.IsChanged = true;
  info.VesselDraft.SetFloat(33);
  info.VesselDraft.IsChanged = true;
  info.VesselType.SetVesselType(TtmeVesselType::tmeVtOwned);
  info.VesselType.IsChanged = true;
  vm.SetVesselInfoSet(info);
  const TtmrVesselSectionData section = sheet.VesselSectionData();
  EXPECT_EQ(section.Draft.UnitType, 17);
  EXPECT_NEAR(section.Draft.Value, 10.0584, 1e-9);
  EXPECT_EQ(section.VesselType, TtmeVesselType::tmeVtOwned);
  info = vm.GetVesselInfoSet();
  EXPECT_NEAR(info.VesselDraft.GetFloat(), 33, 1e-9);
  EXPECT_EQ(info.VesselDraftUnit.GetString(), "F");
  // Emptied again: hidden again.
  TypeInfo(&TtmrVesselInfoViewSet::VesselDWT, [](TtmrViewSet& c) { c.SetNull(); });
  EXPECT_TRUE(vm.GetVesselInfoSet().VesselDWT.IsEmpty());
}

TEST_F(SheetVesselTest, ClearVesselKeepsTheSpeedsOnlyWhileThePortRotationIsUsed) {
  for (bool withPorts : {true, false}) {
    SCOPED_TRACE(withPorts);
    NewAndActivate();
    Select(10);
    if (withPorts) EnterRotationPort(1, "TOKYO");
    ASSERT_TRUE(vm.ClearVessel()) << GlobalError.GetMessage().toStdString();
    const TtmrVesselSectionData section = sheet.VesselSectionData();
    EXPECT_EQ(section.ID, 0);
    EXPECT_TRUE(section.MV.isEmpty());
    EXPECT_EQ(section.DWT, 0.0);
    EXPECT_EQ(section.SpeedType, kFull);
    // The vessel's expenses are taken back: C/E/V lump sum 0, ILOHC and hire 0.
    const TtmrCEVData cev = sheet.OperationExpenseSectionCEVData();
    EXPECT_TRUE(cev.LumpSum.IsLumpSum);
    EXPECT_EQ(cev.LumpSum.Value, 0.0);
    EXPECT_EQ(sheet.OperationExpenseSectionData().ILOHC, 0.0);
    EXPECT_EQ(sheet.ResultSectionData().Hire.Daily, 0.0);
    EXPECT_EQ(vm.GetVesselInfoSet().VesselState, TtmeVesselViewState::tmeVvsNone);

    const double fullBallast = withPorts ? 13 : 0;
    const double ecoLaden = withPorts ? 11.5 : 0;
    EXPECT_EQ(section.Speed.Full.Ballast, fullBallast);
    EXPECT_EQ(section.Speed.Full.Laden, withPorts ? 13.5 : 0);
    EXPECT_EQ(section.Speed.Economic.Ballast, withPorts ? 11 : 0);
    EXPECT_EQ(section.Speed.Economic.Laden, ecoLaden);
    // Kept speeds are shown (flags set); cleared ones are empty cells.
    EXPECT_EQ(Speeds(kFull).Ballast.IsEmpty(), !withPorts);
    EXPECT_EQ(Speeds(kEco).Laden.IsEmpty(), !withPorts);
    EXPECT_EQ(vm.SheetViewDB()->GetExistVesselSpeed(kEco, 2), withPorts);
    // The consumptions went with the vessel.
    TtmrVesselFoConsViewSet fo;
    vm.GetVesselFoConsSet(kFull, fo);
    EXPECT_TRUE(fo.FoIdle.IsEmpty());
  }
}

TEST_F(SheetVesselTest, SpeedModeAndConsumptionSetsGoByTheSpeedType) {
  NewAndActivate();
  // The port rotation refuses the new mode: the speed type stays.
  TtmSheetVesselParticularHandler refusing(
      &vm, vm.SheetViewDB(), vm.StatusChecker(), [](TtmrVesselSectionData&, bool&) {},
      [](TtmViewData&, bool& CanChange) { CanChange = false; }, [](const QString&) {});
  TtmViewData eco;
  eco.SetSpeedType(kEco);
  Edit([&] { refusing.SetSpeedMode(eco); });
  EXPECT_EQ(sheet.VesselSectionData().SpeedType, vm.GetVesselSpeedMode().GetSpeedType());
  EXPECT_NE(sheet.VesselSectionData().SpeedType, kEco);
  SetSpeedMode(kEco);
  EXPECT_EQ(sheet.VesselSectionData().SpeedType, kEco);

  // FO idle in the economic set, LSDO sea in the full set: each lands in its
  // own record only.
  TtmrVesselFoConsViewSet fo;
  vm.GetVesselFoConsSet(kEco, fo);
  fo.FoIdle.SetFloat(2.5);
  fo.FoIdle.IsChanged = true;
  fo.LsfoWork.SetFloat(4);  // not marked changed: not written
  vm.SetVesselFoConsSet(kEco, fo);
  TtmrVesselDoConsViewSet dieselOil;
  vm.GetVesselDoConsSet(kFull, dieselOil);
  dieselOil.LsdoSea.SetFloat(0.2);
  dieselOil.LsdoSea.IsChanged = true;
  vm.SetVesselDoConsSet(kFull, dieselOil);
  const TtmrVesselSectionData section = sheet.VesselSectionData();
  EXPECT_EQ(section.Bunker.Economic.FuelOil.Idle, 2.5);
  EXPECT_EQ(section.Bunker.Full.FuelOil.Idle, 0.0);
  EXPECT_EQ(section.Bunker.Economic.LSFuelOil.Work, 0.0);
  EXPECT_EQ(section.Bunker.Full.LSDieselOil.Ballast, 0.2);  // sea is the ballast field
  EXPECT_EQ(section.Bunker.Economic.LSDieselOil.Ballast, 0.0);
  vm.GetVesselFoConsSet(kEco, fo);
  EXPECT_EQ(fo.FoIdle.GetFloat(), 2.5);

  for (const auto& call : std::vector<std::function<void()>>{
           [&] { vm.GetVesselFoConsSet(TtmeSpeedType::tmeStDefaultSpeed, fo); },
           [&] { vm.SetVesselFoConsSet(TtmeSpeedType::tmeStDefaultSpeed, fo); },
           [&] { vm.GetVesselDoConsSet(TtmeSpeedType::tmeStDefaultSpeed, dieselOil); },
           [&] { vm.SetVesselDoConsSet(TtmeSpeedType::tmeStDefaultSpeed, dieselOil); }}) {
    try {
      call();
      ADD_FAILURE() << "no assertion";
    } catch (const EtmViewModelAssertion& e) {
      EXPECT_EQ(e.Message(), "SpeedType is not set!");
    }
  }
}
