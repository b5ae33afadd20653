// The bunker simulator view model over the sample sheet (port items: New York
// ballast, New Amsterdam and New Castle loading, New Bedford and New Glasgow
// discharging, an empty item, the margin port; full speeds 20/15 knots ballast/laden,
// economic 15/10) with a route text as after Get Distance.

#include "common/types/tmUserMessage.h"
#include "model/tmDistanceObject.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "viewmodel/tmViewModelAssert.h"

#include "tmFetchedRoute.h"
#include "tmToolsFixture.h"

#include <array>

namespace tmtest {
namespace {

using Fuel = TtmeBunkerSimulatorBunkerViewType;
constexpr TtmeSpeedType kFull = TtmeSpeedType::tmeStFull;
constexpr TtmeSpeedType kEco = TtmeSpeedType::tmeStEconomic;
constexpr TtmeSpeedType kBase = TtmeSpeedType::tmeStDefaultSpeed;

class BunkerSimulatorTest : public ToolsTest {
 protected:
  void TearDown() override {
    TtmDistanceObject::SetFactory({});
    ToolsTest::TearDown();
  }

  void Open() {
    TtmDistanceObject::SetFactory([] { return std::make_unique<FetchedRoute>(); });
    SampleSheet();
    ASSERT_TRUE(bunker.Activate()) << GlobalError.GetMessage().toStdString();
  }

  TtmBunkerSimulatorModel& Model() { return tools.BunkerSimulator; }

  // Makes the sheet look as if the simulator was never used on it: no costing mode,
  // no fuels, no start prices; applied into the sheet and the simulator closed.
  void ForgetSimulatorUse() {
    TtmrBunkerPriceSectionData prices = Model().GetBunkerPriceSectionData(kBase);
    prices.PriceType = TtmePriceType::tmePtDefaultPrice;
    prices.Start = {};
    Model().SetBunkerPriceSectionData(kBase, prices);
    TtmrSheetData data = Model().Data();
    data.Bunker = {};
    Model().SetData(data);
    ASSERT_TRUE(bunker.Deactivate(true));
    ASSERT_EQ(sheet.Data().BunkerPriceSectionData.PriceType, TtmePriceType::tmePtDefaultPrice);
  }

  TtmrBunkerSimulatorBunkerPriceViewItemSet Prices(TtmeSpeedType ASpeed) {
    TtmrBunkerSimulatorBunkerPriceViewItemSet set;
    bunker.GetBunkerPriceSet(ASpeed, set);
    return set;
  }
  TtmrBunkerSimulatorBunkerSupplyViewItem Row(TtmeSpeedType ASpeed, int ARow) {
    TtmrBunkerSimulatorBunkerSupplyViewItem item;
    bunker.GetBunkerSupplyItem(ASpeed, ARow, item);
    return item;
  }

  static void Mark(TtmrViewSet& ACell, double AValue) {
    ACell.SetFloat(AValue);
    ACell.IsChanged = true;
  }

  void ExpectActivationFails(const QString& AText, TtmeErrorCode ACode) {
    GlobalError.Clear();
    EXPECT_FALSE(bunker.Activate());
    EXPECT_EQ(GlobalError.GetMessage(), AText);
    EXPECT_EQ(GlobalError.FCode, ACode);
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElInfo);
    EXPECT_FALSE(sheet.IsActiveBunkerSimulator());
  }

  static QString FilterText() {
    return TtmRegistryUtil::EnsureString(QStringLiteral("BunkerSimulatorFilter"), "<missing>");
  }
};

}  // namespace

// Filter --------------------------------------------------------------------------

TEST_F(BunkerSimulatorTest, TheFilterIsReadAndWrittenAsFourWords) {
  // Missing: the default is written and every fuel shows.
  TtmeBunkerSimulatorBunkerViewTypes types = bunker.GetFilterTypes();
  EXPECT_EQ(FilterText(), "True, True, True, True");
  for (Fuel fuel : {Fuel::tmeBsbvtFO, Fuel::tmeBsbvtDO, Fuel::tmeBsbvtLSFO, Fuel::tmeBsbvtLSDO}) {
    EXPECT_TRUE(types.Contains(fuel));
  }

  struct Case {
    const char* Stored;
    TtmeBunkerSimulatorBunkerViewTypes Expected;
  };
  for (const Case& c : {
           Case{"True, False, True, False", {Fuel::tmeBsbvtFO, Fuel::tmeBsbvtLSFO}},
           Case{"False", {Fuel::tmeBsbvtDO, Fuel::tmeBsbvtLSFO, Fuel::tmeBsbvtLSDO}},
           Case{" False ,True,false,  False", {Fuel::tmeBsbvtDO, Fuel::tmeBsbvtLSFO}},
       }) {
    TtmRegistryUtil::SaveString(QStringLiteral("BunkerSimulatorFilter"), c.Stored);
    EXPECT_EQ(bunker.GetFilterTypes(), c.Expected) << c.Stored;
  }

  bunker.SetFilterTypes({Fuel::tmeBsbvtDO});
  EXPECT_EQ(FilterText(), "False, True, False, False");
}

// Activation ----------------------------------------------------------------------

TEST_F(BunkerSimulatorTest, ActivationNeedsPortsAndDistances) {
  NewAndActivate();
  ExpectActivationFails("Please input more than 2 ports.",
                        TtmeErrorCode::tmeEcFewValidPortCountForGetDistance);
  ASSERT_TRUE(vm.LoadSample());
  ExpectActivationFails("Please click \"Get Distance\" first.", TtmeErrorCode::tmeEcSystemError);
}

TEST_F(BunkerSimulatorTest, FirstUseFillsFuelsCostingAndStartPricesLaterUsesKeepThem) {
  Open();
  ForgetSimulatorUse();
  // First use: all four fuels, average costing, the sheet's unit prices 600, 900,
  // 650 and 950 as start prices.
  ASSERT_TRUE(bunker.Activate()) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(Model().Data().Bunker, (TtmrBunkerState{true, true, true, true}));
  TtmrBunkerSimulatorBunkerPriceViewItemSet set = Prices(kFull);
  EXPECT_EQ(set.PriceMode.GetString(), "Average");
  EXPECT_DOUBLE_EQ(set.StartROB.FoPrice.UnitPrice.GetFloat(), 600);
  EXPECT_DOUBLE_EQ(set.StartROB.DoPrice.UnitPrice.GetFloat(), 900);
  EXPECT_DOUBLE_EQ(set.StartROB.LsfoPrice.UnitPrice.GetFloat(), 650);
  EXPECT_DOUBLE_EQ(set.StartROB.LsdoPrice.UnitPrice.GetFloat(), 950);

  // The user switches to FIFO and starts FO at 700; OK; open again.
  set.PriceMode.SetPriceType(TtmePriceType::tmePtFIFO);
  set.PriceMode.IsChanged = true;
  Mark(set.StartROB.FoPrice.UnitPrice, 700);
  bunker.SetBunkerPriceSet(kFull, set);
  ASSERT_TRUE(bunker.Deactivate(true));
  ASSERT_TRUE(bunker.Activate());
  set = Prices(kEco);
  EXPECT_EQ(set.PriceMode.GetString(), "FIFO");
  EXPECT_DOUBLE_EQ(set.StartROB.FoPrice.UnitPrice.GetFloat(), 700);
  EXPECT_DOUBLE_EQ(set.StartROB.DoPrice.UnitPrice.GetFloat(), 900);
}

TEST_F(BunkerSimulatorTest, ImportTakesTheSheetPricesIntoBothSpeedsWithOneCalculation) {
  Open();
  TtmrBunkerExpenseSectionData expense = sheet.BunkerExpenseSectionData();
  expense.FuelOil.Price.Price = 450;
  expense.DieselOil.Price.Price = 600;
  expense.LSFuelOil.Price.Price = 500;
  expense.LSDieselOil.Price.Price = 650;
  ASSERT_TRUE(sheet.SetBunkerExpenseSectionData(expense));
  const int updates = bunker.UpdateCount();
  ASSERT_TRUE(bunker.ImportBunkerUnitPrice());
  EXPECT_EQ(bunker.UpdateCount(), updates + 1);
  for (TtmeSpeedType speed : {kFull, kEco}) {
    const TtmrBunkerSimulatorBunkerPriceViewItem start = Prices(speed).StartROB;
    EXPECT_DOUBLE_EQ(start.FoPrice.UnitPrice.GetFloat(), 450);
    EXPECT_DOUBLE_EQ(start.DoPrice.UnitPrice.GetFloat(), 600);
    EXPECT_DOUBLE_EQ(start.LsfoPrice.UnitPrice.GetFloat(), 500);
    EXPECT_DOUBLE_EQ(start.LsdoPrice.UnitPrice.GetFloat(), 650);
  }
}

TEST_F(BunkerSimulatorTest, MissingLinksAndTheDefaultSpeedAreRefused) {
  TtmBunkerSimulatorViewModel lone;
  GlobalError.Clear();
  EXPECT_FALSE(lone.Activate());
  EXPECT_EQ(GlobalError.GetMessage(), "BunkerSimulatorModel is not attached.");
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
  lone.SetBunkerSimulatorModel(&Model());
  EXPECT_FALSE(lone.Apply());
  EXPECT_EQ(GlobalError.GetMessage(), "SheetViewModel is not attached.");

  Open();
  TtmrVesselSpeedViewSet speed;
  try {
    bunker.GetVesselSpeedSet(kBase, speed);
    ADD_FAILURE() << "no assertion";
  } catch (const EtmViewModelAssertion& e) {
    EXPECT_EQ(e.Message(), "SpeedType is not set!");
  }
}

// Handlers ------------------------------------------------------------------------

TEST_F(BunkerSimulatorTest, SupplyRowsAreTheNamedPortsWithTheirLegs) {
  Open();
  ASSERT_EQ(bunker.GetBunkerSupplyItemCount(kFull), 5);
  const TtmrBunkerSimulatorBunkerSupplyViewItem first = Row(kFull, 0);
  EXPECT_EQ(first.ItemID.GetItemID(), 0);
  EXPECT_TRUE(first.WeatherFactor.IsEmpty());
  EXPECT_TRUE(first.Speed.IsEmpty());
  EXPECT_TRUE(first.Days.IsEmpty());
  // New Amsterdam after the ballast port New York: the full ballast leg speed 20.
  EXPECT_DOUBLE_EQ(Row(kFull, 1).Speed.GetFloat(), 20);
  EXPECT_DOUBLE_EQ(Row(kEco, 1).Speed.GetFloat(), 15);

  // Ballast A (New York), a route point without a name, Loading B (New Castle); the
  // discharging ports lose their names: two rows, B reached on a ballast leg. Its
  // item speed 15 differs from the vessel's full ballast speed 20: highlighted.
  TtmrPortItemData point = Model().GetPortItemData(1, kBase);
  point.Port = {};
  Model().SetPortItemData(1, kBase, point);
  for (int i : {3, 4}) {
    TtmrPortItemData item = Model().GetPortItemData(i, kBase);
    item.Port = {};
    Model().SetPortItemData(i, kBase, item);
  }
  bunker.Refresh(true);
  ASSERT_EQ(bunker.GetBunkerSupplyItemCount(kFull), 2);
  const TtmrBunkerSimulatorBunkerSupplyViewItem b = Row(kFull, 1);
  EXPECT_DOUBLE_EQ(b.Speed.GetFloat(), 15);
  EXPECT_TRUE(b.Speed.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_FALSE(b.Days.IsEmpty());
}

TEST_F(BunkerSimulatorTest, AChangedFullBallastSpeedSetsEveryLegFromABallastPort) {
  Open();
  // Make New Bedford (index 3) a ballast port too: legs from index 0 and 3 start
  // at a ballast port, so items 1 and 4 take the new speed.
  TtmrPortItemData bedford = Model().GetPortItemData(3, kBase);
  bedford.PortType = TtmePortType::tmePtBallast;
  Model().SetPortItemData(3, kBase, bedford);
  bunker.Refresh(true);
  std::vector<TtmrPortItemData> before;
  for (int i = 0; i < Model().GetPortItemListCount(kBase); ++i) {
    before.push_back(Model().GetPortItemData(i, kBase));
  }

  TtmrVesselSpeedViewSet set;
  bunker.GetVesselSpeedSet(kFull, set);
  ASSERT_DOUBLE_EQ(set.Ballast.GetFloat(), 20);
  Mark(set.Ballast, 12.5);
  bunker.SetVesselSpeedSet(kFull, set);

  EXPECT_DOUBLE_EQ(Model().VesselSectionData().Speed.Full.Ballast, 12.5);
  EXPECT_DOUBLE_EQ(Model().VesselSectionData().Speed.Economic.Ballast, 15);
  for (int i = 0; i < int(before.size()); ++i) {
    const TtmrPortItemData item = Model().GetPortItemData(i, kBase);
    const bool fromBallast = i == 1 || i == 4;
    EXPECT_DOUBLE_EQ(item.Speed.Full, fromBallast ? 12.5 : before[std::size_t(i)].Speed.Full)
        << "item " << i;
    EXPECT_DOUBLE_EQ(item.Speed.Economic, before[std::size_t(i)].Speed.Economic) << "item " << i;
  }
  // The full copy sails the new speed.
  EXPECT_DOUBLE_EQ(Model().GetPortItemData(1, kFull).Speed.Full, 12.5);
}

TEST_F(BunkerSimulatorTest, ShortagesAndTheFilterMarkTheSupplyCells) {
  Open();
  const int last = bunker.GetBunkerSupplyItemCount(kFull) - 1;
  // Without start ROB or supply, New Glasgow departs with negative LSFO (consumed in
  // the ECA): the last row marks its LSFO supply quantity.
  TtmrBunkerSimulatorBunkerSupplyViewItem row = Row(kFull, last);
  ASSERT_LT(row.LsfoSupplyDataSet.DepartureROB.GetFloat(), 0);
  EXPECT_TRUE(row.LsfoSupplyDataSet.DepartureROB.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(row.LsfoSupplyDataSet.SupplyQuantity.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  // 100,000 t supplied there: no shortage follows any more.
  Mark(row.LsfoSupplyDataSet.SupplyQuantity, 100000);
  bunker.SetBunkerSupplyItem(kFull, last, row);
  EXPECT_DOUBLE_EQ(Model().GetPortItemData(4, kBase).Supply.LSFuelOil.Quantity, 100000);
  row = Row(kFull, last);
  EXPECT_GT(row.LsfoSupplyDataSet.DepartureROB.GetFloat(), 0);
  EXPECT_FALSE(row.LsfoSupplyDataSet.SupplyQuantity.Effects.Contains(TtmeViewEffect::tmeVeHighlight));

  // FO filtered out: its supply cannot be entered, its ROBs are still shown.
  EXPECT_TRUE(Row(kFull, 0).FoSupplyDataSet.SupplyQuantity.Controls.IsEmpty());
  bunker.SetFilterTypes({Fuel::tmeBsbvtDO, Fuel::tmeBsbvtLSFO, Fuel::tmeBsbvtLSDO});
  row = Row(kFull, 1);
  EXPECT_EQ(row.FoSupplyDataSet.SupplyQuantity.Controls, kReadOnlyControls);
  EXPECT_EQ(row.FoSupplyDataSet.SupplyUnitPrice.Controls, kReadOnlyControls);
  EXPECT_FALSE(row.FoSupplyDataSet.ArrivalROB.IsEmpty());
  EXPECT_FALSE(row.FoSupplyDataSet.DepartureROB.IsEmpty());
  EXPECT_TRUE(row.DoSupplyDataSet.SupplyQuantity.Controls.IsEmpty());
}

TEST_F(BunkerSimulatorTest, TheDayTotalsNeedTheMarginPortLast) {
  Open();
  TtmrBunkerSimulatorBunkerSupplyTotalViewSet totals;
  bunker.GetBunkerSupplyTotalSet(kFull, totals);
  const TtmrPortSectionData section = Model().GetPortSectionData(kFull);
  EXPECT_DOUBLE_EQ(totals.SeaDays.GetFloat(), section.Total.Duration.Total.Sea);
  EXPECT_GT(totals.SeaDays.GetFloat(), 0);

  TtmrPortItemData margin = Model().GetPortItemData(6, kBase);
  margin.PortType = TtmePortType::tmePtDefaultPort;
  Model().SetPortItemData(6, kBase, margin);
  bunker.Refresh(true);
  try {
    bunker.GetBunkerSupplyTotalSet(kFull, totals);
    ADD_FAILURE() << "no assertion";
  } catch (const EtmViewModelAssertion& e) {
    EXPECT_EQ(e.Message(), "Last port is not margin port");
  }
}

TEST_F(BunkerSimulatorTest, TheBalanceIsColouredBySign) {
  Open();
  struct Case {
    double CBase;
    TtmeSpeedType Better;
    TtmeViewEffect Effect;
    const char* Summary;
  };
  for (const Case& c : {Case{-150, kEco, TtmeViewEffect::tmeVeHighlight,
                             "* C/Base : Economic speed is better."},
                        Case{150, kFull, TtmeViewEffect::tmeVeSpecial,
                             "* C/Base : Full speed is better."}}) {
    TtmrBunkerSimulatorData data = Model().BunkerSimulatorData();
    data.Balance.CBase = c.CBase;
    data.Balance.Hire = c.CBase;
    data.Better.SpeedType = c.Better;
    Model().SetBunkerSimulatorData(data);
    TtmrBunkerSimulatorTotalViewItemSet set;
    bunker.GetTotalSet(set);
    EXPECT_EQ(set.BalanceTotal.DailyCbase.Effects, TtmViewEffects{c.Effect}) << c.CBase;
    EXPECT_EQ(set.BalanceTotal.TotalHirage.Effects, TtmViewEffects{c.Effect}) << c.CBase;
    EXPECT_EQ(set.Summary.GetString(), c.Summary);
  }
}

// The economic sea consumptions typed away: while the diesel oils still burn at
// sea there is a verdict; with none there is no economic voyage, so its column,
// the balance and the verdict are empty. The sample's figures typed back bring
// back its verdict (full speed earns more a day).
TEST_F(BunkerSimulatorTest, WithoutEconomicSeaConsumptionTheEconomicColumnAndTheVerdictStayEmpty) {
  Open();
  const auto totals = [this] {
    TtmrBunkerSimulatorTotalViewItemSet set;
    bunker.GetTotalSet(set);
    return set;
  };
  const auto cells = [](const TtmrBunkerSimulatorTotalViewItem& AItem) {
    return std::array<const TtmrViewSet*, 6>{&AItem.Duration,           &AItem.TotalHirage,  &AItem.Consumption,
                                             &AItem.ConsumptionExpense, &AItem.TotalExpense, &AItem.DailyCbase};
  };
  const QString fullIsBetter = QStringLiteral("* C/Base : Full speed is better.");
  ASSERT_EQ(totals().Summary.GetString(), fullIsBetter);

  TtmrVesselFoConsViewSet fo;
  bunker.GetVesselFoConsSet(kEco, fo);
  for (TtmrViewSet* cell : {&fo.FoBallast, &fo.FoLaden, &fo.LsfoBallast, &fo.LsfoLaden}) Mark(*cell, 0);
  bunker.SetVesselFoConsSet(kEco, fo);
  // Diesel oil at sea still burns: still a voyage, with a verdict.
  TtmrBunkerSimulatorTotalViewItemSet set = totals();
  EXPECT_TRUE(set.Summary.GetString().endsWith(" speed is better.")) << set.Summary.GetString().toStdString();
  EXPECT_FALSE(set.EcoSpeedTotal.Duration.IsEmpty());

  TtmrVesselDoConsViewSet dos;
  bunker.GetVesselDoConsSet(kEco, dos);
  for (TtmrViewSet* cell : {&dos.DoSea, &dos.LsdoSea}) Mark(*cell, 0);
  bunker.SetVesselDoConsSet(kEco, dos);
  set = totals();
  EXPECT_EQ(set.Summary.GetString(), QString());
  for (const TtmrBunkerSimulatorTotalViewItem* item : {&set.EcoSpeedTotal, &set.BalanceTotal}) {
    for (const TtmrViewSet* cell : cells(*item)) {
      EXPECT_TRUE(cell->IsEmpty());
      EXPECT_TRUE(cell->Effects.IsEmpty());
    }
  }
  // The full speed's voyage is shown as before: 117 days.
  EXPECT_DOUBLE_EQ(set.FullSpeedTotal.Duration.GetFloat(), 117);
  for (const TtmrViewSet* cell : cells(set.FullSpeedTotal)) EXPECT_FALSE(cell->IsEmpty());

  // The sample's economic figures typed back (15 / 20 t of each fuel oil, 15 t
  // of each diesel oil at sea): the verdict as at the start.
  bunker.GetVesselFoConsSet(kEco, fo);
  for (TtmrViewSet* cell : {&fo.FoBallast, &fo.LsfoBallast}) Mark(*cell, 15);
  for (TtmrViewSet* cell : {&fo.FoLaden, &fo.LsfoLaden}) Mark(*cell, 20);
  bunker.SetVesselFoConsSet(kEco, fo);
  bunker.GetVesselDoConsSet(kEco, dos);
  for (TtmrViewSet* cell : {&dos.DoSea, &dos.LsdoSea}) Mark(*cell, 15);
  bunker.SetVesselDoConsSet(kEco, dos);
  set = totals();
  EXPECT_EQ(set.Summary.GetString(), fullIsBetter);
  for (const TtmrViewSet* cell : cells(set.EcoSpeedTotal)) EXPECT_FALSE(cell->IsEmpty());
}

TEST_F(BunkerSimulatorTest, VesselCellsChangedFromTheListAreHighlighted) {
  // The simulated vessel (ID 77) is in the list with a laden full speed of 14 knots
  // instead of the sheet's 15 and the same ballast speed 20.
  vesselList.Vessel.ID = 77;
  vesselList.Vessel.FSBallast = 20;
  vesselList.Vessel.FSLaden = 14;
  TtmDistanceObject::SetFactory([] { return std::make_unique<FetchedRoute>(); });
  SampleSheet();
  TtmrVesselSectionData section = sheet.VesselSectionData();
  section.ID = 77;
  ASSERT_TRUE(sheet.SetVesselSectionData(section));
  ASSERT_TRUE(bunker.Activate()) << GlobalError.GetMessage().toStdString();
  TtmrVesselSpeedViewSet speed;
  bunker.GetVesselSpeedSet(kFull, speed);
  EXPECT_FALSE(speed.Ballast.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(speed.Laden.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  TtmrVesselInfoViewSet info;
  bunker.GetVesselInfoSet(info);
  EXPECT_EQ(info.VesselDWT.Controls, kReadOnlyControls);

  // Without the entry nothing is compared.
  vesselList.Vessel.ID = 0;
  bunker.Refresh(false);
  bunker.GetVesselSpeedSet(kFull, speed);
  EXPECT_TRUE(speed.Laden.Effects.IsEmpty());
}

}  // namespace tmtest
