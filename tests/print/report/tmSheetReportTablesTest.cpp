// The seven report tables filled from one sheet's print data: formats, cuts,
// the one-row tables and the others' slots by print mode.
#include "print/report/tmSheetReportTables.h"

#include "ui/viewitems/core/tmPortViewType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Every port's display name is the name given, whatever the record.
class TablesPortTable : public ItmPortViewTable {
 public:
  // Stays null unless a case sets it, so the cases that do not look at port names can share the
  // same setup.
  QString Display;
  QString GetDisplayPortName(const _PTD_PORT&) override { return Display; }
  bool IsCanal(const QString&) override { return false; }
};

// Gives the cases a port item with a filled record and otherwise only what Init leaves. A case
// then sets the one cell it checks, so the value it reads back can come from nowhere else.
TtmrPortViewItem TablesPort() {
  TtmrPortViewItem item;
  item.Init(0);
  _PTD_PORT port{};
  // The record was zeroed above and at most size - 1 bytes are copied, so the last byte stays zero
  // and Name is terminated even if a longer name is put here.
  std::strncpy(port.Name, "BUSAN", sizeof port.Name - 1);
  port.NameType = 'P';
  item.Port.Data.Assign(port, true);
  return item;
}

// A cargo item straight after Init. The empty-commission case depends on its cells being unset,
// which is not the same as zero.
TtmrCargoViewItem TablesCargo() {
  TtmrCargoViewItem item;
  item.Init();
  return item;
}

// One line of the format table. Set writes into fresh data and may also choose the port table's
// display name; Read runs after the fill and picks the one text to compare with Expected.
struct TablesCase {
  const char* Name;
  int Decimals;
  std::function<void(TtmrPrintPreviewData&, TablesPortTable&)> Set;
  std::function<QString(const TtmSheetReportTables&)> Read;
  QString Expected;
};

// Reads record 0 by field name, so a case checks the name-to-field map along with the format. Its
// Set must have added a cargo item, because the cargo table has no row otherwise.
QString TablesCargoField(const TtmSheetReportTables& ATables, const char* AField) {
  return ATables.MemCargo.FieldValue(0, QString::fromLatin1(AField));
}
QString TablesPortField(const TtmSheetReportTables& ATables, const char* AField) {
  return ATables.MemPortRotation.FieldValue(0, QString::fromLatin1(AField));
}

// Each case fills the tables from data with one cell set and compares one printed text. Decimals
// is chosen to tell the two kinds of format apart: where the field has its own fixed decimals, the
// case uses a different setting, so following the setting by mistake changes the text.
TEST(SheetReportTablesTest, FieldsTakeTheirFormatsAndWidths) {
  // Five characters over the 40 that the port fields hold, so the port cases can see the cut.
  const QString longPort = QString(45, u'P');
  // The 20 characters that remain end with the space before the Q. The expected text therefore
  // keeps a trailing space, and trimming after the cut would fail the case.
  const QString longVoyage = QStringLiteral("Voyage 2026 Pacific Q");  // 21 characters
  // Nine characters but 23 bytes in UTF-8, so a width counted in bytes would treat this name as
  // far longer than it is.
  const QString korean = QStringLiteral("부산 철광석 화물");
  const TablesCase cases[] = {
      {"commission 1.5 at two decimals", 2,
       [](auto& d, auto&) {
         TtmrCargoViewItem c = TablesCargo();
         c.AddComm.SetFloat(1.5);
         d.AddCargoItem(c);
       },
       [](const auto& t) { return TablesCargoField(t, "C_AComm"); }, "1.50%"},
      {"empty commission has no per cent sign", 2, [](auto& d, auto&) { d.AddCargoItem(TablesCargo()); },
       [](const auto& t) { return TablesCargoField(t, "C_AComm"); }, ""},
      {"brokerage 0 is a figure", 2,
       [](auto& d, auto&) {
         TtmrCargoViewItem c = TablesCargo();
         // A cell set to 0 differs from an unset one: this prints 0.00%, while the unset
         // commission in the case before prints nothing, not even the sign.
         c.Brokerage.SetFloat(0);
         d.AddCargoItem(c);
       },
       [](const auto& t) { return TablesCargoField(t, "C_Brkg"); }, "0.00%"},
      {"quantity at D with thousands", 3,
       [](auto& d, auto&) {
         TtmrCargoViewItem c = TablesCargo();
         // Three decimals pad 65432.1 to 65,432.100, which shows the thousands separator and the
         // trailing zeros in one text.
         c.Quantity.SetFloat(65432.1);
         d.AddCargoItem(c);
       },
       [](const auto& t) { return TablesCargoField(t, "C_Quantity"); }, "65,432.100"},
      {"a Korean cargo name prints whole", 2,
       [korean](auto& d, auto&) {
         TtmrCargoViewItem c = TablesCargo();
         c.CargoName.SetString(korean);
         d.AddCargoItem(c);
       },
       [](const auto& t) { return TablesCargoField(t, "C_CargoName"); }, korean},
      {"weather factor 5 at one decimal", 2,
       [](auto& d, auto&) {
         TtmrPortViewItem p = TablesPort();
         // The setting is two decimals, yet 5.0% is expected: this field keeps one decimal of its
         // own.
         p.WeatherFactor.SetFloat(5);
         d.AddPortItem(p);
       },
       [](const auto& t) { return TablesPortField(t, "P_WF"); }, "5.0%"},
      {"empty weather factor", 2, [](auto& d, auto&) { d.AddPortItem(TablesPort()); },
       [](const auto& t) { return TablesPortField(t, "P_WF"); }, ""},
      {"port idle always two decimals", 0,
       [](auto& d, auto&) {
         TtmrPortViewItem p = TablesPort();
         // With the setting at 0 this still prints 3.00, while the footer's total in the next case
         // follows the setting and prints 3. The two formats differ on purpose in the
         // expectations, so do not merge them.
         p.PortIdleDay.SetFloat(3);
         d.AddPortItem(p);
       },
       [](const auto& t) { return TablesPortField(t, "P_PortIdle"); }, "3.00"},
      {"total port idle at D", 0, [](auto& d, auto&) { d.PortDataSet.ResultOfPortIdleDay.SetFloat(3); },
       [](const auto& t) { return t.MemFooter.FieldValue(0, "P_TotalPortIdle"); }, "3"},
      {"distance without decimals", 2,
       [](auto& d, auto&) {
         TtmrPortViewItem p = TablesPort();
         // Rounds up to 12,346 although the setting asks for two decimals; cutting off the
         // fraction would give 12,345.
         p.Distance.SetFloat(12345.6);
         d.AddPortItem(p);
       },
       [](const auto& t) { return TablesPortField(t, "P_Distance"); }, "12,346"},
      {"shore crane used", 2,
       [](auto& d, auto&) {
         TtmrPortViewItem p = TablesPort();
         p.UseShoreCrane.SetBoolean(true);
         d.AddPortItem(p);
       },
       [](const auto& t) { return TablesPortField(t, "P_ShoreCrane"); }, "Use"},
      {"shore crane not used", 2,
       [](auto& d, auto&) {
         TtmrPortViewItem p = TablesPort();
         // False prints as empty text and not as a word, so on the report it looks the same as an
         // unset cell.
         p.UseShoreCrane.SetBoolean(false);
         d.AddPortItem(p);
       },
       [](const auto& t) { return TablesPortField(t, "P_ShoreCrane"); }, ""},
      {"port name in the short form", 2,
       [](auto& d, auto& ptd) {
         // In the short form the opening bracket becomes a hyphen and the country in square
         // brackets is gone. One space remains at the end, and the comparison counts it.
         ptd.Display = QStringLiteral("Busan (Pusan) [KR]");
         d.AddPortItem(TablesPort());
       },
       [](const auto& t) { return TablesPortField(t, "P_Port"); }, "Busan -Pusan "},
      {"a 45-character port name keeps 40", 2,
       [longPort](auto& d, auto& ptd) {
         ptd.Display = longPort;
         d.AddPortItem(TablesPort());
       },
       [](const auto& t) { return TablesPortField(t, "P_Port"); }, QString(40, u'P')},
      {"a loading port keeps 40 too", 2,
       [longPort](auto& d, auto& ptd) {
         ptd.Display = longPort;
         TtmrCargoViewItem c = TablesCargo();
         // Borrows the record of a port item, so the loading port's name also comes from the port
         // table and meets the same 40-character limit.
         c.LoadingPort.Data = TablesPort().Port.Data;
         d.AddCargoItem(c);
       },
       [](const auto& t) { return TablesCargoField(t, "C_LoadingPort"); }, QString(40, u'P')},
      {"a 21-character voyage name keeps 20", 2,
       [longVoyage](auto& d, auto&) { d.SheetDataSet.VoyageName.SetString(longVoyage); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).VoyageName; }, longVoyage.left(20)},
      {"a vessel name keeps 50", 2,
       [](auto& d, auto&) { d.VesselInfoDataSet.VesselName.SetString(QString(55, u'V')); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).VesselName; }, QString(50, u'V')},
      {"DWT without decimals", 2, [](auto& d, auto&) { d.VesselInfoDataSet.VesselDWT.SetFloat(82000.4); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).V_DWT; }, "82,000"},
      {"draft at two decimals whatever D", 0, [](auto& d, auto&) { d.VesselInfoDataSet.VesselDraft.SetFloat(14.2); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).V_Draft; }, "14.20"},
      {"speed mode as text", 2, [](auto& d, auto&) { d.VesselSpeedMode.SetString(QStringLiteral("Eco")); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).V_SpdType; }, "Eco"},
      {"department from the author block", 2,
       [](auto& d, auto&) { d.AuthorDataSet.Department.SetString(QStringLiteral("Chartering")); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).Department; }, "Chartering"},
      {"fourth approval heading", 2,
       [](auto& d, auto&) { d.ApprovalInfoSet.Approval4.SetString(QStringLiteral("CEO")); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).Approval4; }, "CEO"},
      {"LSDO work at two decimals", 0, [](auto& d, auto&) { d.VesselDoConsDataSet.LsdoWork.SetFloat(0.5); },
       [](const auto& t) { return t.MemVesselInfo.Row(0).LSDO_Work; }, "0.50"},
      {"departure total as text", 2,
       [](auto& d, auto&) { d.PortDataSet.ResultOfDeparture.SetString(QStringLiteral("2 Apr 2013 05:00")); },
       [](const auto& t) { return t.MemFooter.FieldValue(0, "P_TatalDeparture"); }, "2 Apr 2013 05:00"},
      {"summary keeps 200", 2, [](auto& d, auto&) { d.PortDataSet.Summary.SetString(QString(230, u's')); },
       [](const auto& t) { return t.MemFooter.Row(0).P_Summary; }, QString(200, u's')},
      {"total commission with per cent", 1, [](auto& d, auto&) { d.CargoDataSet.ResultOfAddComm.SetFloat(2.5); },
       [](const auto& t) { return t.MemFooter.Row(0).C_TotalAComm; }, "2.5%"},
      {"FO price from its unit price cell", 2,
       [](auto& d, auto&) { d.BunkerExpenseDataSet.FoUnitPrice.UnitPrice.SetFloat(600); },
       [](const auto& t) { return t.MemExpense.Row(0).FO_Price; }, "600.00"},
      {"LSDO expense from its total cell", 2,
       [](auto& d, auto&) { d.BunkerExpenseDataSet.LsdoExpense.Total.SetFloat(12345); },
       [](const auto& t) { return t.MemExpense.Row(0).LSDO_Expense; }, "12,345.00"},
      {"total bunker expense from the operation expenses", 2,
       [](auto& d, auto&) { d.OperationExpenseDataSet.BunkerExpense.SetFloat(1931800); },
       [](const auto& t) { return t.MemExpense.Row(0).B_TotalBunkerExpense; }, "1,931,800.00"},
      {"hire commission with per cent", 2, [](auto& d, auto&) { d.ResultDataSet.HireAddComm.SetFloat(1.25); },
       [](const auto& t) { return t.MemResult.Row(0).H_AddComm; }, "1.25%"},
      {"daily profit from the daily profit/loss", 2,
       [](auto& d, auto&) { d.ResultDataSet.DailyProfitLoss.SetFloat(-1234.5); },
       [](const auto& t) { return t.MemResult.Row(0).DailyProfit; }, "-1,234.50"},
  };
  // Data, port table and report tables are all new in each round, so no cell or display name set
  // by one case can reach the next.
  for (const TablesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmrPrintPreviewData data;
    data.DecimalPlace = c.Decimals;
    TablesPortTable ptd;
    c.Set(data, ptd);
    TtmSheetReportTables tables;
    // The decimals and cells must be in place before this call, as the texts are made here. The
    // print mode does not matter to these cases, since none of them reads the others table.
    tables.FillTables(data, TtmePrintViewMode::tmePmPortrait, &ptd);
    EXPECT_EQ(c.Read(tables), c.Expected);
  }
}

// Empty data must still give one row in each one-row table, while cargo and port rotation get a
// row per item and so none. The second half fills the same tables object again to prove that rows
// do not pile up.
TEST(SheetReportTablesTest, OneRowTablesAlwaysHoldOneRowAndRefillsStartEmpty) {
  TtmrPrintPreviewData data;
  TtmSheetReportTables tables;
  // No port table is given here or in the refills below, where the data does hold a port, so
  // filling has to cope with a null one.
  tables.FillTables(data, TtmePrintViewMode::tmePmLandscape, nullptr);
  const auto expectOneEmptyRow = [](const auto& ATable, const char* AName) {
    SCOPED_TRACE(AName);
    // The assertion guards the FieldValue calls on row 0. In a lambda it leaves only the lambda,
    // so the remaining tables are still checked after one of them fails.
    ASSERT_EQ(ATable.RecordCount(), 1);
    for (const QString& field : ATable.FieldNames()) EXPECT_EQ(ATable.FieldValue(0, field), "") << field.toStdString();
  };
  expectOneEmptyRow(tables.MemVesselInfo, "vessel info");
  expectOneEmptyRow(tables.MemFooter, "footer");
  expectOneEmptyRow(tables.MemExpense, "expense");
  expectOneEmptyRow(tables.MemResult, "result");
  expectOneEmptyRow(tables.MemOthers, "others");
  EXPECT_EQ(tables.MemCargo.RecordCount(), 0);
  EXPECT_EQ(tables.MemPortRotation.RecordCount(), 0);

  // A second sheet: every table is emptied before it is filled again.
  data.AddCargoItem(TablesCargo());
  // Two cargoes and one port give the tables different row counts, so a mix-up between them would
  // show.
  data.AddCargoItem(TablesCargo());
  data.AddPortItem(TablesPort());
  tables.FillTables(data, TtmePrintViewMode::tmePmLandscape, nullptr);
  // Same data once more: if rows were appended, there would be 4 cargoes and 2 ports here instead
  // of 2 and 1.
  tables.FillTables(data, TtmePrintViewMode::tmePmLandscape, nullptr);
  EXPECT_EQ(tables.MemCargo.RecordCount(), 2);
  EXPECT_EQ(tables.MemPortRotation.RecordCount(), 1);
  EXPECT_EQ(tables.MemVesselInfo.RecordCount(), 1);
  EXPECT_EQ(tables.MemOthers.RecordCount(), 1);
  EXPECT_EQ(tables.MemFooter.ReportName(), "frxFooterDataSet");
}

// The names are looked up as text, so a renamed field is not caught by the compiler; these
// expectations catch it. The maps are asked through the type, without a filled table.
TEST(SheetReportTablesTest, FieldMapsKeepTheReportNamesAndWidths) {
  struct Width {
    QString Field;
    int Expected;
  };
  const Width footer[] = {{"P_TatalDeparture", 20}, {"P_Summary", 200}, {"C_TotalLinerTerm", 20}};
  for (const Width& w : footer) EXPECT_EQ(TtmReportDataSet<TtmrReportFooter>::FieldWidth(w.Field), w.Expected);
  // An unknown name answers width 0. The field is known only by the spelling in the list above,
  // and this line fails if that spelling is changed.
  EXPECT_EQ(TtmReportDataSet<TtmrReportFooter>::FieldWidth("P_TotalDeparture"), 0);
  EXPECT_EQ(TtmReportDataSet<TtmrReportPortRotation>::FieldWidth("P_Port"), 40);
  EXPECT_EQ(TtmReportDataSet<TtmrReportCargo>::FieldWidth("C_DischargingPort"), 40);
  EXPECT_EQ(TtmReportDataSet<TtmrReportVesselInfo>::FieldWidth("VesselName"), 50);
  EXPECT_EQ(TtmReportDataSet<TtmrReportOthers>::FieldWidth("Cost12"), 20);
  // Matches an item and a cost for each of twelve slots.
  EXPECT_EQ(TtmReportDataSet<TtmrReportOthers>::FieldNames().size(), 24);
  EXPECT_EQ(TtmReportDataSet<TtmrReportVesselInfo>::FieldNames().size(), 32);
}

// The width counts UTF-16 units, but a character made of two units is kept or dropped as a whole.
TEST(SheetReportTablesTest, CutKeepsCharactersWhole) {
  // Shorter text comes back as it is, without padding.
  EXPECT_EQ(tmCutReportText(QStringLiteral("abc"), 20), "abc");
  EXPECT_EQ(tmCutReportText(QString(25, u'x'), 20), QString(20, u'x'));
  // 19 letters and a character of two UTF-16 units: it does not fit the 20th place.
  const QString face = QString::fromUcs4(U"\U0001F600");
  // 19 + 2 = 21 units. A plain cut at 20 would leave half of the pair, so the result stops at 19.
  EXPECT_EQ(tmCutReportText(QString(19, u'a') + face + "b", 20), QString(19, u'a'));
  // 18 + 2 = 20 units fit exactly, so the pair stays and only the b is dropped.
  EXPECT_EQ(tmCutReportText(QString(18, u'a') + face + "b", 20), QString(18, u'a') + face);
}

// Describes the expected row for Count items: slots 1 to Single hold one item each, LastSlot holds
// the rest together, and the slots after that are empty.
struct OthersCase {
  TtmePrintViewMode Mode;
  int Count;
  int Single;  // slots holding one item each
  QString LastItem;
  QString LastCost;
  int LastSlot;  // 0: no overflow slot
};

// Landscape has 11 slots and portrait 12. While the items fit, each has its own slot; one item
// more, and the last slot turns into a summary of itself and the surplus. With 12 items in
// landscape, slots 1 to 10 stay single and slot 11 holds items 11 and 12.
TEST(SheetReportTablesTest, OthersFillTheSlotsOfTheLayout) {
  // Expected cost texts by slot, counted from index 0, at the two decimals set below.
  const char* const kOthersCosts[] = {"100.00", "200.00", "300.00", "400.00",   "500.00",   "600.00",
                                      "700.00", "800.00", "900.00", "1,000.00", "1,100.00", "1,200.00"};
  const auto landscape = TtmePrintViewMode::tmePmLandscape;
  const auto portrait = TtmePrintViewMode::tmePmPortrait;
  // Item i costs i x 100: 11 + 12 = 2,300; 12 + 13 = 2,500; 12 + 13 + 14 = 3,900.
  const OthersCase cases[] = {
      {landscape, 11, 11, {}, {}, 0},
      {landscape, 12, 10, "And 2Other(s)", "2,300.00", 11},
      {portrait, 12, 12, {}, {}, 0},
      {portrait, 13, 11, "And 2Other(s)", "2,500.00", 12},
      {portrait, 14, 11, "And 3Other(s)", "3,900.00", 12},
      {landscape, 3, 3, {}, {}, 0},
  };
  for (const OthersCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Mode == landscape ? "landscape " : "portrait ") << c.Count);
    TtmrPrintPreviewData data;
    data.DecimalPlace = 2;
    // Counting from 1 makes item number, slot number and cost agree: item 7 belongs in slot 7 and
    // costs 700.
    for (int i = 1; i <= c.Count; ++i) {
      TtmrOtherExpenseViewItem item;
      item.Init();
      item.Item.SetString(QStringLiteral("Cost %1").arg(i));
      item.Cost.SetFloat(i * 100);
      data.AddOtherItem(item);
    }
    TtmSheetReportTables tables;
    tables.FillTables(data, c.Mode, nullptr);
    const TtmrReportOthers& row = tables.MemOthers.Row(0);
    // Goes through every slot of the row in both layouts, so landscape also proves that the slot
    // it does not use stays empty.
    for (int slot = 1; slot <= TtmrReportOthers::kSlotCount; ++slot) {
      SCOPED_TRACE(testing::Message() << "slot " << slot);
      if (slot <= c.Single) {
        EXPECT_EQ(row.Item[slot - 1], QStringLiteral("Cost %1").arg(slot));
        EXPECT_EQ(row.Cost[slot - 1], kOthersCosts[slot - 1]);
      } else if (slot == c.LastSlot) {
        EXPECT_EQ(row.Item[slot - 1], c.LastItem);
        EXPECT_EQ(row.Cost[slot - 1], c.LastCost);
      } else {
        EXPECT_EQ(row.Item[slot - 1], "");
        EXPECT_EQ(row.Cost[slot - 1], "");
      }
    }
  }
}

// A cost cell can hold text. In the overflow sum it adds nothing, but its item still counts in the
// number shown.
TEST(SheetReportTablesTest, OverflowSumCountsATextCostAsNothing) {
  TtmrPrintPreviewData data;
  data.DecimalPlace = 0;
  // Thirteen is one more than portrait holds, so the text cost of item 13 lands in the summary
  // slot together with item 12.
  for (int i = 1; i <= 13; ++i) {
    TtmrOtherExpenseViewItem item;
    item.Init();
    item.Item.SetString(QStringLiteral("Cost %1").arg(i));
    if (i == 13) item.Cost.SetString(QStringLiteral("n/a"));
    else item.Cost.SetFloat(i * 100);
    data.AddOtherItem(item);
  }
  TtmSheetReportTables tables;
  tables.FillTables(data, TtmePrintViewMode::tmePmPortrait, nullptr);
  // Items 12 and 13: 1,200 and nothing.
  EXPECT_EQ(tables.MemOthers.Row(0).Item[11], "And 2Other(s)");
  EXPECT_EQ(tables.MemOthers.Row(0).Cost[11], "1,200");
}

// An index outside the list answers an empty item instead of failing, and Clear brings the data
// back to its starting state.
TEST(SheetReportTablesTest, OtherItemOutsideTheListIsAnEmptyItem) {
  TtmrPrintPreviewData data;
  TtmrOtherExpenseViewItem item;
  item.Init();
  // Any number but -1 would do: -1 is what the empty item answers, so the two can be told apart.
  item.ItemID.SetItemID(4);
  item.Item.SetString(QStringLiteral("Pilot"));
  data.AddOtherItem(item);
  EXPECT_EQ(data.GetOtherItem(0).Item.GetString(), "Pilot");
  // With one item at index 0, these are the nearest positions on either side of the list.
  for (int index : {-1, 1}) {
    const TtmrOtherExpenseViewItem empty = data.GetOtherItem(index);
    EXPECT_EQ(empty.ItemID.GetItemID(), -1) << index;
    EXPECT_TRUE(empty.IsEmpty()) << index;
  }
  // Set to something other than 0 so that the reset by Clear can be seen.
  data.DecimalPlace = 3;
  data.Clear();
  EXPECT_EQ(data.DecimalPlace, 0);
  EXPECT_EQ(data.OtherItemCount(), 0);
}

}  // namespace
