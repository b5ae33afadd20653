/*
 * Checks the records of the sheet and tool views: what their descriptions list, what Init leaves
 * behind, when a row counts as empty and how file names are derived. Descriptions are compared as
 * text, so two helpers first pull out the outermost keys or a single value, and a test fails when
 * a field is added, dropped, renamed or moved. The Init tests read the controls and effects of
 * single cells, since these decide which cells the user may edit. Most records are plain data and
 * need Init before their defaults can be relied on.
 */
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmBunkerExpenseDetailViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/sheet/tmWorkbookViewType.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"
#include "ui/viewitems/tools/tmLinerTermViewType.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"
#include "ui/viewitems/tools/tmPortChargeViewType.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The keys of the outermost record of a description: lines indented by exactly two
// blanks, up to ": ".
QStringList TopKeys(const QString& description) {
  // Lines of nested records are indented deeper and so are skipped, which makes a nested record
  // count as one key. For "  HireDay: 5" the separator is at index 9, so 9 - 2 = 7 characters are
  // taken from index 2.
  QStringList keys;
  for (const QString& line : description.split("\r\n")) {
    if (line.startsWith("  ") && !line.startsWith("   ") && line.contains(": ")) {
      keys << line.mid(2, line.indexOf(": ") - 2);
    }
  }
  return keys;
}

// The value written under a top-level key.
QString ValueOf(const QString& description, const QString& key) {
  for (const QString& line : description.split("\r\n")) {
    // The 4 covers the two leading blanks and the ": " after the key, so for "ItemID" the value
    // starts at 6 + 4 = 10. For a nested record only the rest of its first line is returned, the
    // opening brace.
    if (line.startsWith("  " + key + ": ")) return line.mid(key.size() + 4);
  }
  // A marker is returned instead of an empty text, so a missing key cannot pass for a field with
  // an empty value.
  return "<missing>";
}

TEST(ViewSetDescriptionTest, ResultSetListsTwentyCellsInOrder) {
  TtmrResultViewSet set;
  set.Init();
  const QStringList keys = TopKeys(set.ToString());
  ASSERT_EQ(keys.size(), 20);
  EXPECT_EQ(keys.front(), "HireDay");
  EXPECT_EQ(keys.back(), "OthersRate");
  // Checking the neighbours fixes the position of DemDesRate without spelling out all twenty keys.
  const qsizetype demDes = keys.indexOf("DemDesRate");
  EXPECT_EQ(keys.indexOf("PortChargeRate"), demDes - 1);
  EXPECT_EQ(keys.indexOf("HireRate"), demDes + 1);
  EXPECT_TRUE(set.ToString().startsWith("{\r\n  HireDay: "));
  EXPECT_TRUE(set.ToString().endsWith("\r\n}"));
}

TEST(ViewSetDescriptionTest, KeysAsListed) {
  struct Case {
    const char* name;
    QString description;
    QStringList keys;
  };
  TtmrBunkerExpenseViewSet bunker;
  bunker.Init();
  TtmrBunkerSimulatorTotalViewItemSet totals;
  totals.Init();
  TtmrLoadableQuantityBulkViewSet bulk;
  bulk.Init();
  TtmrPortViewItem port;
  port.Init();
  TtmrCargoViewItem cargo;
  cargo.Init();
  TtmrSheetViewSet sheet;
  sheet.Init();
  // The descriptions are taken when the table is built, so each record has to be initialised
  // before this point.
  const Case cases[] = {
      {"bunker expense, grade by grade", bunker.ToString(),
       {"FoUnitPrice", "FoConsumption", "FoExpense", "LsfoUnitPrice", "LsfoConsumption",
        "LsfoExpense", "DoUnitPrice", "DoConsumption", "DoExpense", "LsdoUnitPrice",
        "LsdoConsumption", "LsdoExpense"}},
      {"simulator totals without the title row", totals.ToString(),
       {"DailyHirage", "FullSpeedTotal", "EcoSpeedTotal", "BalanceTotal", "Summary"}},
      {"bulk keeps its spelling", bulk.ToString(), {"Volumn", "StowageFactor", "LoadableQuantity"}},
      {"sheet", sheet.ToString(), {"ItemUID", "VoyageName", "Remark"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are compared as a whole, so the order of the keys matters as well as their names.
    EXPECT_EQ(TopKeys(c.description), c.keys);
  }
  const QStringList portKeys = TopKeys(port.ToString());
  ASSERT_EQ(portKeys.size(), 29);
  EXPECT_EQ(portKeys.last(), "ComingRouteType");
  // The route type is written as its number, not as a name; after Init that is 0.
  EXPECT_EQ(ValueOf(port.ToString(), "ComingRouteType"), "0");
  EXPECT_EQ(ValueOf(port.ToString(), "ItemID"), "-1");
  EXPECT_EQ(TopKeys(cargo.ToString()).size(), 18);
}

TEST(ViewSetDescriptionTest, LaytimeResultNamesItsAmountsBySavedOrLost) {
  TtmrLaytimeResultViewSet result;
  result.Init();
  // Amounts are stored once and without a direction; the flag only picks the key they are printed
  // under. Switching it below changes the first two keys while the cells stay untouched.
  result.SaveLossLaytime.SetFloat(1.5);
  result.DemDes.SetFloat(3000);
  QStringList keys = TopKeys(result.ToString());
  ASSERT_GE(keys.size(), 2);
  EXPECT_EQ(keys.mid(0, 2), (QStringList{"LossLaytime", "Demmurage"}));
  EXPECT_EQ(ValueOf(result.ToString(), "Demmurage"), "3000");
  result.IsLaytimeSaved = true;
  keys = TopKeys(result.ToString());
  EXPECT_EQ(keys.mid(0, 2), (QStringList{"SaveLaytime", "Despatch"}));
  EXPECT_EQ(keys.size(), 8);  // IsLaytimeSaved is not described itself
}

TEST(ViewSetDescriptionTest, NestedRecordsAreOneFieldEach) {
  TtmrLinerTermViewSet set;
  set.Init();
  const QStringList keys = TopKeys(set.ToString());
  EXPECT_EQ(keys, (QStringList{"Account", "IsLumpsum", "Lumpsum", "LoadingPortItem",
                               "DischargingPortItem", "TotalLinerTerm"}));
  // The two port items each appear as one key above, and their value opens a record of its own.
  EXPECT_TRUE(ValueOf(set.ToString(), "LoadingPortItem").startsWith("{"));

  TtmrBunkerSimulatorBunkerSupplyViewSet supply;
  // Init takes the bunker type here, and the description prints it by its display name, not by its
  // number.
  supply.Init(TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO);
  // A negative remainder is stored and printed as it is, not clamped to 0.
  supply.DepartureROB.SetFloat(-5);
  supply.SupplyPrice.SetFloat(1000);
  EXPECT_EQ(ValueOf(supply.ToString(), "BunkerType"), "L.S.F.O");
  EXPECT_EQ(ValueOf(supply.ToString(), "DepartureROB"), "-5");
  EXPECT_EQ(ValueOf(supply.ToString(), "SupplyPrice"), "1000");

  TtmrVesselInfoViewSet vessel;
  vessel.Init();
  vessel.VesselState = TtmeVesselViewState::tmeVvsReadOnly;
  EXPECT_EQ(ValueOf(vessel.ToString(), "VesselState"), "ReadOnly");

  TtmrLoadableQuantityViewSet measure;
  measure.Init();
  measure.UnitType.SetString("M3");
  measure.Value.SetFloat(12);
  // This record prints on one line as unit and value, without braces or keys, so TopKeys would
  // find nothing in it.
  EXPECT_EQ(measure.ToString(), "M3 12");
}

TEST(ViewSetInitTest, BunkerSimulatorControls) {
  TtmrBunkerSimulatorTotalViewItemSet totals;
  // Set before Init on purpose: Init writes the title texts, and the check further down shows that
  // it does not reset the controls of these cells.
  totals.ItemTitle.Duration.Controls = {TtmeViewControl::tmeVcBlockEdit};
  totals.Init();
  EXPECT_EQ(totals.ItemTitle.Duration.GetString(), "Duration");
  EXPECT_EQ(totals.ItemTitle.TotalHirage.GetString(), "Total Hirage");
  EXPECT_EQ(totals.ItemTitle.Consumption.GetString(), "Consumption(MT)");
  EXPECT_EQ(totals.ItemTitle.ConsumptionExpense.GetString(), "Consumption(USD)");
  EXPECT_EQ(totals.ItemTitle.TotalExpense.GetString(), "Total Expense");
  EXPECT_EQ(totals.ItemTitle.DailyCbase.GetString(), "Daily C/Base");
  // The titles' controls are left as they were.
  EXPECT_EQ(totals.ItemTitle.Duration.Controls,
            TtmViewControls{TtmeViewControl::tmeVcBlockEdit});
  EXPECT_EQ(totals.FullSpeedTotal.Duration.Controls, kReadOnlyControls);
  // Unlike the speed totals, the daily hire stays open for input.
  EXPECT_TRUE(totals.DailyHirage.Controls.IsEmpty());

  TtmrBunkerSimulatorBunkerPriceViewItemSet prices;
  prices.Init();
  struct Row {
    // Held by reference, so the rows look at the items inside prices, which outlives the loop.
    const TtmrBunkerSimulatorBunkerPriceViewItem& item;
    bool editable;
  };
  for (const Row& row : {Row{prices.StartROB, true}, Row{prices.Supply, false},
                         Row{prices.Consumption, false}, Row{prices.Remain, false}}) {
    SCOPED_TRACE(tmBunkerSimulatorBunkerPriceViewItemTypeName(row.item.ItemType).toStdString());
    // Only the starting stock takes input for quantity and unit price; the other three rows are
    // blocked. The price and the row total are read-only in every row, the editable one included.
    EXPECT_EQ(row.item.FoPrice.Quantity.Controls.IsEmpty(), row.editable);
    EXPECT_EQ(row.item.LsdoPrice.UnitPrice.Controls.IsEmpty(), row.editable);
    EXPECT_EQ(row.item.DoPrice.Price.Controls, kReadOnlyControls);
    EXPECT_EQ(row.item.TotalPrice.Controls, kReadOnlyControls);
  }
  // The focus effect marks the consumption row's unit price and must not spread to the supply row.
  EXPECT_TRUE(prices.Consumption.LsfoPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeFocus));
  EXPECT_TRUE(prices.Supply.LsfoPrice.UnitPrice.Effects.IsEmpty());
  EXPECT_EQ(prices.Remain.LsdoPrice.OilType, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO);

  TtmrBunkerSimulatorBunkerSupplyViewItem supply;
  supply.Init();
  EXPECT_EQ(supply.Port.Controls, kReadOnlyControls);
  // Within one supply data set the supplied quantity is open for input while the arrival stock is
  // read-only, so controls have to be set cell by cell.
  EXPECT_TRUE(supply.FoSupplyDataSet.SupplyQuantity.Controls.IsEmpty());
  EXPECT_EQ(supply.FoSupplyDataSet.ArrivalROB.Controls, kReadOnlyControls);
  EXPECT_EQ(supply.DoSupplyDataSet.BunkerType, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO);
}

TEST(ViewSetInitTest, InitClearsEveryCell) {
  TtmrPortChargeViewItem charge;
  // Value, controls and change mark are all altered first, so that the checks after Init prove
  // each one is reset.
  charge.ItemID.SetItemID(4);
  charge.Cost.SetFloat(12);
  charge.Cost.Controls = kReadOnlyControls;
  charge.Cost.IsChanged = true;
  charge.Init();
  EXPECT_EQ(charge.ItemID.GetItemID(), -1);
  EXPECT_TRUE(charge.Item.IsEmpty());
  EXPECT_TRUE(charge.Cost.IsEmpty());
  EXPECT_TRUE(charge.Cost.Controls.IsEmpty());
  EXPECT_FALSE(charge.Cost.IsChanged);

  TtmrBunkerExpenseViewSet bunker;
  bunker.LsdoExpense.Total.SetFloat(1);
  bunker.Init();
  EXPECT_TRUE(bunker.LsdoExpense.Total.IsEmpty());

  TtmrSyncTryDataSet sync;
  // Result, item list and flag are moved off their defaults. Init has to empty the list as well,
  // or items from an earlier attempt would stay beside the fresh "impossible" result.
  sync.TryResult = TtmeSyncTryResult::tmeStsAvailable;
  sync.TryItems.push_back({true, 1, 2, true});
  sync.IsRequiredSyncQuantity = true;
  sync.Init();
  EXPECT_EQ(sync.TryResult, TtmeSyncTryResult::tmeStsImpossible);
  EXPECT_TRUE(sync.TryItems.empty());
  EXPECT_FALSE(sync.IsRequiredSyncQuantity);
}

TEST(ViewSetEmptinessTest, OtherExpenseAndCargoRows) {
  TtmrOtherExpenseViewItem expense;
  expense.Init();
  EXPECT_TRUE(expense.IsEmpty());
  // An empty text does not make the row count as filled, so the cost of 0 alone decides the
  // result.
  expense.Item.SetString("");
  expense.Cost.SetFloat(0);  // a cost of 0 is a value
  EXPECT_FALSE(expense.IsEmpty());

  TtmrCargoViewItem cargo;
  cargo.Init();
  cargo.ItemNo.SetInteger(1);
  cargo.ItemUID.SetItemUID("{uid}");
  EXPECT_TRUE(cargo.IsEmpty());  // ids and the row number do not count
  // Typed text that has not been resolved to a port is already enough for the row to count as
  // filled.
  cargo.DischargingPort.Data.SetInput("X");
  EXPECT_FALSE(cargo.IsEmpty());
}

TEST(ViewSetFileNameTest, ValidAndShortFileNames) {
  TtmrSheetViewSet sheet;
  sheet.Init();
  // Characters that a file name cannot hold are dropped, not replaced, so "A/B:C" closes up to
  // "ABC".
  sheet.VoyageName.SetString("A/B:C");
  EXPECT_EQ(sheet.GetValidFileName(), "ABC");

  TtmrWorkBookFileViewItem row;
  row.Init();
  row.FileName.SetString("/data/voyage.tmd3");
  EXPECT_EQ(row.GetFileName(), "voyage.tmd3");
  // A backslash separates folders too, whatever platform the test runs on, so a stored Windows
  // path is also cut to its last part.
  row.FileName.SetString("C:\\Work\\old.tmd");
  EXPECT_EQ(row.GetFileName(), "old.tmd");
}

}  // namespace
