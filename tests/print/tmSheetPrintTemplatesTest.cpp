// The two shipped sheet templates: each holds exactly the tags its layout
// uses, its blocks in the order the bottom-up deletion needs with the rows
// the sheet's limits ask for, the captions in the order of the report
// layouts, and a fill at those limits loses no write.
#include "print/template/tmSheetPrintView.h"
#include "tmRecordingShell.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// TM_SOURCE_DIR must be a string literal macro: the compiler joins it to the path behind it, so
// the tests load the templates from the source tree whatever the working directory is.
const QString kSheetPortrait = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
const QString kSheetLandscape = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");

// The tags of the sheet print that both layouts use.
QSet<QString> CommonTags() {
  // The names are collected into a set, so a tag listed twice here counts once and would not be
  // noticed; a name left out shows up as a difference in the layout test.
  QSet<QString> tags;
  const auto add = [&tags](std::initializer_list<const char*> ANames) {
    for (const char* name : ANames) tags << QString::fromLatin1(name);
  };
  add({"$S_Start", "$S_End", "$Approval1", "$Approval2", "$Approval3", "$Approval4", "$VesselName", "$VoyageName",
       "$Department", "$Name"});
  add({"$V_Type", "$V_DWT", "$V_Draft", "$V_SpdType", "$V_Ballast", "$V_Laden", "$FO_Type", "$FO_Ballast",
       "$FO_Laden", "$FO_Idle", "$FO_Work", "$DO_Type", "$DO_Sea", "$DO_Idle", "$DO_Work", "$LSFO_Type",
       "$LSFO_Ballast", "$LSFO_Laden", "$LSFO_Idle", "$LSFO_Work", "$LSDO_Type", "$LSDO_Sea", "$LSDO_Idle",
       "$LSDO_Work"});
  add({"$C_Start", "$C_Account", "$C_CargoName", "$C_Quantity", "$C_Unit", "$C_Frt", "$C_Term", "$C_Revenue",
       "$C_A.Comm", "$C_Brkg", "$C_FrtTax", "$C_LinerTerm", "$C_End", "$C_TotalQuantity", "$C_TotalFrt",
       "$C_TotalRevenue", "$C_TotalA.Comm", "$C_TotalBrkg", "$C_TotalFrtTax", "$C_TotalLinerTerm"});
  add({"$P_Type", "$P_Port", "$P_Distance", "$P_DistanceSECA", "$P_W.F", "$P_Sea", "$P_SeaSECA", "$P_Arrival",
       "$P_Depature", "$P_Spd", "$P_L/Drate", "$P_PortIdle", "$P_PortWork", "$P_Dem", "$P_Des", "$P_PortCharge",
       "$P_ShoreCrane", "$P_End", "$P_Summary", "$P_TotalDistance", "$P_TotalDistanceSECA", "$P_TotalSea",
       "$P_TotalSeaSECA", "$P_TotalArrival", "$P_TotalDepature", "$P_TotalPortIdle", "$P_TotalPortWork",
       "$P_TotalDem", "$P_TotalDes", "$P_TotalPortCharge"});
  add({"$FO_Price", "$LSFO_Price", "$DO_Price", "$LSDO_Price", "$FO_Consumption", "$LSFO_Consumption",
       "$DO_Consumption", "$LSDO_Consumption", "$FO_Expense", "$LSFO_Expense", "$DO_Expense", "$LSDO_Expense",
       "$B_TotalBunkerExpense"});
  add({"$O_PortCharge", "$O_Dem/Des", "$O_AddComm.", "$O_Brokerage", "$O_FreightTax", "$O_LinerTerms", "$O_C.E.V",
       "$O_ILoHC", "$O_BallastBonus", "$O_RoutingService", "$O_Others"});
  add({"$DailyHire", "$H.AddComm.", "$TotalRevenue", "$Op.Expense", "$Op.Profit", "$TotalHire", "$TotalExpense",
       "$DailyRevenue", "$DailyExpense", "$DailyProfit", "$DailyC/Base", "$Profit"});
  add({"$O1_Item", "$O1_Cost", "$O_Item_End", "$O_Cost_End"});
  return tags;
}

// What one template is expected to hold. The tags are compared in both directions, while the
// captions are compared as ordered lists of exact texts, so spacing and letter case count.
struct Layout {
  const char* Name;
  TtmePrintViewMode Mode;
  QSet<QString> Tags;
  QStringList CargoCaptions;
  QStringList PortCaptions;
  // Distance in rows from $O1_Item to $O_Item_End, which is the number of item rows before the
  // overflow row: 4 in portrait, 11 in landscape.
  int OtherRows;
};

std::vector<Layout> Layouts() {
  // Aggregate initialization follows the member order of Layout, so a new member must be added at
  // the matching place here and for landscape. The two empty lists are filled below.
  Layout portrait{"portrait", TtmePrintViewMode::tmePmPortrait, CommonTags(), {}, {}, 4};
  // Portrait repeats the port table under $P2_ tags and has three item and cost pairs side by
  // side. Its 4 rows of 3 pairs give 12 places, as many as the fill test has other expenses.
  portrait.Tags += {"$P2_Type", "$P2_Port", "$P2_Distance", "$P2_DistanceSECA", "$P2_End", "$P2_TotalDistance",
                    "$P2_TotalDistanceSECA", "$O2_Item", "$O2_Cost", "$O3_Item", "$O3_Cost"};
  portrait.CargoCaptions = {"Account", "Cargo name", "Quantity", "Freight", "Term", "Revenue",
                            "A. Comm", "Brkg", "Frt Tax", "Liner Terms"};
  // The double spaces in the sea caption are part of the expected text, since the lists are
  // compared exactly.
  portrait.PortCaptions = {"Type",        "Port name", "Distance", "/ (S)ECA", "W.F (%)",
                           "Speed",       "Sea  /  (S)ECA", "Arrival Time", "Departure Time"};
  Layout landscape{"landscape", TtmePrintViewMode::tmePmLandscape, CommonTags(), {}, {}, 11};
  // Landscape has a single port table and a single item and cost pair, so these two port columns
  // of the cargo table are all it adds to the common tags.
  landscape.Tags += {"$C_LoadingPort", "$C_DischargingPort"};
  landscape.CargoCaptions = {"Account", "Cargo Name", "Loading Port", "Discharging Port", "Quantity", "Freight",
                             "Term",    "Revenue",    "Add Comm",     "Brokerage",        "Frt Tax",  "Liner Terms"};
  landscape.PortCaptions = {"Type", "Port Name", "Distance / (S)ECA", "W.F (%)", "Speed", "Sea / (S)ECA", "L/D Rate",
                            "Idle", "Work",      "S.Crn",             "Dem",     "Des",   "Port Charge",  "Arrival Time",
                            "Departure Time"};
  return {portrait, landscape};
}

class SheetPrintTemplatesTest : public ::testing::Test {
 protected:
  // GlobalError outlives a single test. It is cleared before and after, so that a message printed
  // by a failing assertion does not come from an earlier test.
  void SetUp() override {
    GlobalError.Clear();
    view.Frame().PortraitTemplate().SetTemplatePath(kSheetPortrait);
    view.Frame().LandscapeTemplate().SetTemplatePath(kSheetLandscape);
  }
  void TearDown() override { GlobalError.Clear(); }

  // The texts of a row, left to right, without the empty ones.
  QStringList RowTexts(int ARow) {
    // Nothing is sorted here: the left-to-right order relies on Cells() iterating by ascending
    // column within a row. The key is a pair of row and column.
    QStringList texts;
    for (const auto& [position, cell] : view.Frame().SpreadSheet().SheetTable().Cells()) {
      if (position.first == ARow && !cell.Text.isEmpty()) texts << cell.Text;
    }
    return texts;
  }

  // Declared before the view, so the shell is constructed first and destroyed last.
  tmtest::RecordingShell shell;
  TtmSheetPrintView view;
};

TEST_F(SheetPrintTemplatesTest, EachLayoutHoldsItsTagsInTheBlockOrderTheDeletionNeeds) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.Name);
    TtmSpreadSheetTemplate& sheet = layout.Mode == TtmePrintViewMode::tmePmPortrait ? view.Frame().PortraitTemplate()
                                                                                     : view.Frame().LandscapeTemplate();
    // A tag found twice would fail the load.
    ASSERT_TRUE(sheet.LoadXLSTemplete()) << GlobalError.GetMessage().toStdString();
    QSet<QString> found;
    for (auto it = sheet.Tags().begin(); it != sheet.Tags().end(); ++it) found << it.key();
    // The two set differences name the offending tags in the failure output, which a plain
    // comparison of sizes would not do.
    EXPECT_EQ(found - layout.Tags, QSet<QString>()) << "tags no print writes";
    EXPECT_EQ(layout.Tags - found, QSet<QString>()) << "tags the layout lacks";

    // A tag's position is a QPoint with the column in x and the row in y.
    const auto row = [&sheet](const char* ATag) { return sheet.GetValue(QLatin1String(ATag)).y(); };
    // The approval block above the cargo, cargo above ports above the second
    // port table above the other expenses; the totals between the blocks.
    EXPECT_LT(row("$S_End"), row("$C_Account"));
    // Both ends are counted: with $C_Account on row r, $C_End must lie on row r + 19 to reserve 20
    // rows. The fill test adds exactly that many cargoes.
    EXPECT_EQ(row("$C_End") - row("$C_Account") + 1, 20);
    EXPECT_LT(row("$C_End"), row("$C_TotalQuantity"));
    EXPECT_LT(row("$C_TotalQuantity"), row("$P_Type"));
    EXPECT_EQ(row("$P_End") - row("$P_Type") + 1, 22);
    EXPECT_LT(row("$P_End"), row("$P_TotalDistance"));
    // Holds the totals row of the lowest port table so far. Portrait moves it down to the second
    // table's totals, so that the check against $O1_Item after the branch serves both layouts.
    int above = row("$P_TotalDistance");
    if (layout.Mode == TtmePrintViewMode::tmePmPortrait) {
      EXPECT_LT(above, row("$P2_Type"));
      EXPECT_EQ(row("$P2_End") - row("$P2_Type") + 1, 22);
      EXPECT_LT(row("$P2_End"), row("$P2_TotalDistance"));
      above = row("$P2_TotalDistance");
      for (const char* tag : {"$O2_Item", "$O3_Item", "$O2_Cost", "$O3_Cost"})
        EXPECT_EQ(row(tag), row("$O1_Item")) << tag;
    }
    EXPECT_LT(above, row("$O1_Item"));
    // The overflow row is a row of its own, right below the item rows.
    EXPECT_EQ(row("$O_Item_End"), row("$O1_Item") + layout.OtherRows);
    EXPECT_EQ(row("$O_Cost_End"), row("$O_Item_End"));
    // The item rows' tags lie on the first reserved row.
    for (const char* tag : {"$C_Start", "$C_CargoName", "$C_Quantity", "$C_LinerTerm"})
      EXPECT_EQ(row(tag), row("$C_Account")) << tag;
    for (const char* tag : {"$P_Port", "$P_Arrival", "$P_Depature", "$P_Sea"}) EXPECT_EQ(row(tag), row("$P_Type")) << tag;

    // The captions of the report layouts, in their order.
    EXPECT_EQ(RowTexts(row("$C_Account") - 1), layout.CargoCaptions);
    EXPECT_EQ(RowTexts(row("$P_Type") - 1), layout.PortCaptions);
  }
}

// Twenty cargoes, 22 port rows and twelve other expenses, every cell given a
// value: every write finds its cell, and no tag text is left.
TEST_F(SheetPrintTemplatesTest, AFillAtTheSheetsLimitsLosesNoWrite) {
  // Two decimals are set, yet the distance checked below is expected as "2,200": that column does
  // not follow this setting.
  view.DecimalPlace = 2;
  for (int i = 0; i < 20; ++i) {
    TtmrCargoViewItem cargo;
    cargo.Init();
    cargo.Account.SetString(QStringLiteral("Account %1").arg(i + 1));
    cargo.CargoName.SetString(QStringLiteral("Cargo %1").arg(i + 1));
    cargo.Quantity.SetFloat(1000 * (i + 1));
    cargo.AddComm.SetFloat(1.25);
    view.AddCargoItem(cargo);
  }
  for (int i = 0; i < 22; ++i) {
    TtmrPortViewItem port;
    port.Init();
    port.PortType.SetString(QStringLiteral("Loading"));
    port.Distance.SetFloat(100 * (i + 1));
    port.WeatherFactor.SetFloat(5);
    port.UseShoreCrane.SetBoolean(true);
    // The day is padded to two digits, giving 01 to 22, so every row gets a valid July date of the
    // same length.
    port.ArrivalString = QStringLiteral("2013/07/%1 05:00").arg(i + 1, 2, 10, QLatin1Char('0'));
    view.AddPortItem(port);
  }
  // Twelve is one more than landscape's 11 item rows, so that layout is also tried beyond them.
  for (int i = 0; i < 12; ++i) {
    TtmrOtherExpenseViewItem other;
    other.Init();
    other.Item.SetString(QStringLiteral("Other %1").arg(i + 1));
    other.Cost.SetFloat(10);
    view.AddOtherItem(other);
  }
  // The items are added once and both modes print from the same view, so the second pass also
  // shows that the first one left the lists usable.
  for (const TtmePrintViewMode mode : {TtmePrintViewMode::tmePmPortrait, TtmePrintViewMode::tmePmLandscape}) {
    SCOPED_TRACE(mode == TtmePrintViewMode::tmePmPortrait ? "portrait" : "landscape");
    // The mode has to be set before UpdateFrame, and the template and document are fetched after
    // it, anew in each pass.
    view.PrintOption().PrintMode = mode;
    ASSERT_TRUE(view.Frame().UpdateFrame(true)) << GlobalError.GetMessage().toStdString();
    EXPECT_EQ(view.Frame().LostWriteCount(), 0);
    const TtmSpreadSheetTemplate& sheet = view.Frame().CurrentTemplate();
    const TtmSpreadSheetDocument& document = view.Frame().SpreadSheet().SheetTable();
    const QPoint last = sheet.GetValue("$C_Account");
    // The tag marks the first cargo row, so the twentieth lies 19 below it. CellText takes the row
    // first, hence y before x. Using the template position in the filled document works only while
    // no row above it is removed.
    EXPECT_EQ(document.CellText(last.y() + 19, last.x()), "Account 20");
    const QPoint port = sheet.GetValue("$P_Distance");
    // The last port has i = 21: its distance is 100 * 22 = 2200, shown with a thousands separator,
    // 21 rows below the first.
    EXPECT_EQ(document.CellText(port.y() + 21, port.x()), "2,200");
    // Only the start of each text is tested, so a value that itself began with a dollar sign would
    // fail here too.
    for (const auto& [position, cell] : document.Cells())
      EXPECT_FALSE(cell.Text.startsWith('$')) << cell.Text.toStdString();
  }
}

}  // namespace
