// Rows of schema-3000 files into records: one fixture filled from one table of cases,
// each case a sheet with its own item rows, loaded once through the storage dispatcher.

#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "tmTestSupport.h"
#include "tmV3000Fixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

using namespace tmv3000test;

namespace {

// A row for a table other than Vessel_Manager. The same table may come up several times in one
// case, each time as a further row.
struct TItemRow {
  const char* Table;
  TRow Row;  // SHEET_IDX is added
};

// The position of a case in the list decides its SHEET_IDX and SHEET_ORD, and so which loaded
// sheet its Check receives. An empty Sheet still makes a sheet row, holding just the two added
// columns.
struct TCase {
  const char* Name;
  TRow Sheet;  // SHEET_IDX and SHEET_ORD are added
  std::vector<TItemRow> Items;
  std::function<void(const TtmrSheetData&)> Check;
};

// Goes into the statement unquoted. Passed through S it would become the text 'NULL'.
const QString kNull = QStringLiteral("NULL");
QString S(const char* AText) { return Quote(QString::fromUtf8(AText)); }
// 17 significant digits bring any double back unchanged from its text, so the checks can compare
// closely. Whole numbers come out without a point: 45000 gives "45000".
QString N(double AValue) { return QString::number(AValue, 'g', 17); }

// Uses at(), which throws when the port is missing, so the case fails instead of reading past the
// end of the list.
const TtmrPortItemData& Port(const TtmrSheetData& ASheet, std::size_t AIndex = 0) {
  return ASheet.PortSectionData.List.at(AIndex);
}

// Cases may be added or moved freely, because no Check relies on its own index. Some values are
// picked to expose a shortcut: 258 has the low byte 2, so a route type cut to one byte would pass
// for tmeRtOuter250 instead of falling back to the default.
std::vector<TCase> Cases() {
  using P = QPair<QString, QString>;
  // The value must already be an SQL literal, so it comes from N, S or kNull.
  auto p = [](const char* AColumn, const QString& AValue) { return P(QLatin1String(AColumn), AValue); };
  return {
      {"modify time from CREA_DTM when UPT_DTM is NULL",
       {p("CREA_DTM", N(45000.25)), p("UPT_DTM", kNull)}, {},
       [](const TtmrSheetData& s) { EXPECT_DOUBLE_EQ(s.ModifyState.ModifyTime, 45000.25); }},
      {"UPT_DTM replaces CREA_DTM", {p("CREA_DTM", N(45000)), p("UPT_DTM", N(45001.5))}, {},
       [](const TtmrSheetData& s) { EXPECT_DOUBLE_EQ(s.ModifyState.ModifyTime, 45001.5); }},
      {"time zone NULL is PC time", {p("TIMEZONEIDX", kNull)}, {},
       [](const TtmrSheetData& s) {
         // NULL and 0 both give a zone time of 0. The zone type alone tells the two apart, so a
         // reader that turns NULL into 0 fails here.
         EXPECT_EQ(s.PortSectionData.Option.ZoneType, TtmeZoneType::tmeZtPC_Time);
         EXPECT_DOUBLE_EQ(s.PortSectionData.Option.ZoneTime, 0);
       }},
      {"time zone 0 is each port's local time", {p("TIMEZONEIDX", N(0))}, {},
       [](const TtmrSheetData& s) {
         EXPECT_EQ(s.PortSectionData.Option.ZoneType, TtmeZoneType::tmeZtPortLocal);
         EXPECT_DOUBLE_EQ(s.PortSectionData.Option.ZoneTime, 0);
       }},
      // Entry 1 of the time-zone table is GMT-12:00: -12 h = -0.5 day.
      {"time zone 1 is UTC with the first entry", {p("TIMEZONEIDX", N(1))}, {},
       [](const TtmrSheetData& s) {
         // 0 is taken by local time, so the entries of the time-zone table count from 1.
         EXPECT_EQ(s.PortSectionData.Option.ZoneType, TtmeZoneType::tmeZtUTC_Time);
         EXPECT_DOUBLE_EQ(s.PortSectionData.Option.ZoneTime, -0.5);
       }},
      {"letter codes in any case", {p("CEV_GB", S("c")), p("BRKG_GB", S("l"))}, {},
       [](const TtmrSheetData& s) {
         // Both expected values are the opposite of what NULL gives in the next case, so a
         // lower-case code that was ignored would show.
         EXPECT_FALSE(s.OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum);
         EXPECT_TRUE(s.OperationExpenseSectionData.BrokerageData.LumpSum.IsLumpSum);
       }},
      {"letter codes NULL", {p("CEV_GB", kNull), p("BRKG_GB", kNull)}, {},
       [](const TtmrSheetData& s) {
         // The two defaults differ: without a code CEV is a lump sum and brokerage is not.
         EXPECT_TRUE(s.OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum);
         EXPECT_FALSE(s.OperationExpenseSectionData.BrokerageData.LumpSum.IsLumpSum);
       }},
      {"hire address commission is a percentage", {p("HADD_COMM", N(2.5)), p("DAILY_HIRE", N(12000))},
       {},
       [](const TtmrSheetData& s) {
         // 2.5 ÷ 100 = 0.025. The daily hire beside it is not scaled.
         EXPECT_DOUBLE_EQ(s.ResultSectionData.Hire.Address, 0.025);
         EXPECT_DOUBLE_EQ(s.ResultSectionData.Hire.Daily, 12000);
       }},
      {"rhumb line by the word", {p("Rhumbline_GB", S("TRUE")), p("Rhumbline_turning_point", N(300))},
       {},
       [](const TtmrSheetData& s) {
         EXPECT_EQ(s.NavigationData.NavigationType, TtmeNavigationType::tmeNtRhumbLine);
         EXPECT_DOUBLE_EQ(s.NavigationData.Point, 300);
       }},
      {"rhumb line by a number", {p("Rhumbline_GB", S("1"))}, {},
       [](const TtmrSheetData& s) {
         EXPECT_EQ(s.NavigationData.NavigationType, TtmeNavigationType::tmeNtRhumbLine);
       }},
      {"great circle for any other text", {p("Rhumbline_GB", S("Y"))}, {},
       [](const TtmrSheetData& s) {
         // Only the word for true or a number switches to the rhumb line; "Y" does not count as a
         // yes.
         EXPECT_EQ(s.NavigationData.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);
       }},
      {"route type 2", {p("ANTIPIRACY", N(2))}, {},
       [](const TtmrSheetData& s) { EXPECT_EQ(s.RouteType, TtmeRouteType::tmeRtOuter250); }},
      {"route type out of range", {p("ANTIPIRACY", N(258))}, {},
       [](const TtmrSheetData& s) { EXPECT_EQ(s.RouteType, TtmeRouteType::tmeRtDefaultRoute); }},
      // "Q2Fmw6k=" is Base64 of the UTF-8 bytes of "Café".
      {"remark and author in Base64",
       {p("RMRK", S("Q2Fmw6k=")), p("AUTHOR", S("QW5u")), p("PHONE", S("+47 1")), p("TITLE_NM", S("V-7"))},
       {},
       [](const TtmrSheetData& s) {
         EXPECT_EQ(s.Remark, QStringLiteral("Caf\u00E9"));
         // AUTHOR is decoded like the remark, while PHONE and TITLE_NM come back just as they were
         // written.
         EXPECT_EQ(s.PropertyData.Author, QStringLiteral("Ann"));
         EXPECT_EQ(s.PropertyData.Phone, QStringLiteral("+47 1"));
         EXPECT_EQ(s.Voyage, QStringLiteral("V-7"));
         // Fixed where the schema has nothing.
         EXPECT_EQ(s.Bunker, (TtmrBunkerState{true, true, true, true}));
         EXPECT_TRUE(s.ECA.IsGlobal);
         EXPECT_EQ(s.PortSectionData.Option.PassCanal, (TtmrCanal{true, true, false}));
       }},
      {"start prices", {p("START_FO_PRICE", N(450)), p("START_DO_PRICE", N(700))}, {},
       [](const TtmrSheetData& s) {
         EXPECT_DOUBLE_EQ(s.BunkerPriceSectionData.Start.FuelOil.UnitPrice, 450);
         EXPECT_DOUBLE_EQ(s.BunkerPriceSectionData.Start.DieselOil.UnitPrice, 700);
       }},
      {"vessel",
       {p("VESSEL_MV", S("OCEAN STAR")), p("VESSEL_ID", N(77)), p("VESSEL_DRAFT", N(12.5)),
        p("FO_TYPE", S("380")), p("FO_BALLAST", N(30)), p("DO_SEA", N(0.3)),
        p("ECO_FO_LADEN", N(28)), p("SPEED_TYPE", S("Eco")), p("FULL_SPD_LADEN", N(13))},
       {},
       [](const TtmrSheetData& s) {
         const TtmrVesselSectionData& v = s.VesselSectionData;
         // VESSEL_MV fills two fields, the sheet's own name and that of the vessel section.
         EXPECT_EQ(s.MV, QStringLiteral("OCEAN STAR"));
         EXPECT_EQ(v.MV, QStringLiteral("OCEAN STAR"));
         EXPECT_EQ(v.ID, 77);
         // The number is taken as stored, with unit type 18, the type a loadable quantity draft
         // gets when its feet flag is False.
         EXPECT_EQ(v.Draft, (TtmrUnit{12.5, 18}));
         // BunkerType is a code and not the grade itself: the text "380" becomes 8.
         EXPECT_EQ(v.Bunker.Full.FuelOil.BunkerType, 8);
         EXPECT_DOUBLE_EQ(v.Bunker.Full.FuelOil.Ballast, 30);
         EXPECT_DOUBLE_EQ(v.Bunker.Full.DieselOil.Sea(), 0.3);
         EXPECT_DOUBLE_EQ(v.Bunker.Economic.FuelOil.Laden, 28);
         EXPECT_EQ(v.SpeedType, TtmeSpeedType::tmeStEconomic);
         EXPECT_DOUBLE_EQ(v.Speed.Full.Laden, 13);
       }},
      {"loadable quantity in feet and TPC",
       {},
       {{"LOADABLE_QUANTITY",
         {p("LPDraftQty", N(30)), p("LPLoadingPortDraftUnitF", S("True")), p("LPTPCTPIQty", N(50)),
          p("LPTPIUse", S("False")), p("MTLoadableQtyUse", S("true")), p("MTDWT", N(55000))}}},
       [](const TtmrSheetData& s) {
         const auto& mt = s.LoadableQuantityData.MT;
         // The unit type records that the draft was given in feet, while the value itself is
         // converted to metres.
         EXPECT_EQ(mt.Loading.Draft.UnitType, 17);
         EXPECT_DOUBLE_EQ(mt.Loading.Draft.Value, 9.144);  // 30 × 0.3048
         // 257 marks tonnes per centimetre, 258 in the next case tonnes per inch. Either way the
         // value is held per metre, hence the division by the length of one centimetre or one
         // inch.
         EXPECT_EQ(mt.Loading.TPU.UnitType, 257);
         EXPECT_DOUBLE_EQ(mt.Loading.TPU.Value, 5000);  // 50 ÷ 0.01
         EXPECT_EQ(s.LoadableQuantityData.QuantityType, TtmeQuantityType::tmeQtMT);
         EXPECT_DOUBLE_EQ(mt.DWT, 55000);
       }},
      {"loadable quantity in metres and TPI",
       {},
       {{"LOADABLE_QUANTITY",
         {p("LPDraftQty", N(30)), p("LPLoadingPortDraftUnitF", S("False")), p("LPTPCTPIQty", N(50)),
          p("LPTPIUse", S("true")), p("GBGrainQty", N(1000)), p("GBUnitCBF", S("1"))}}},
       [](const TtmrSheetData& s) {
         const auto& q = s.LoadableQuantityData;
         // With the feet flag False the 30 is already in metres and stays unconverted.
         EXPECT_EQ(q.MT.Loading.Draft, (TtmrUnit{30, 18}));
         EXPECT_EQ(q.MT.Loading.TPU.UnitType, 258);
         EXPECT_NEAR(q.MT.Loading.TPU.Value, 1968.5039370078741, 1e-9);  // 50 ÷ 0.0254
         // GBUnitCBF "1" marks the grain quantity as cubic feet; the value is held in cubic
         // metres.
         EXPECT_EQ(q.GrainBale.Grain.UnitType, 51);
         EXPECT_NEAR(q.GrainBale.Grain.Value, 28.316846592, 1e-9);  // 1000 × 0.3048³
         // The row sets no stowage column, yet the stowage still gets a unit type.
         EXPECT_EQ(q.GrainBale.Stowage.UnitType, 50);
         // MTLoadableQtyUse is left out of this row, and the quantity type is then grain and bale.
         EXPECT_EQ(q.QuantityType, TtmeQuantityType::tmeQtGrainBale);
       }},
      {"cargo",
       {},
       {{"CARGO_REVENUE",
         {p("CARGO_ID", N(4)), p("CARGO_NM", S("COAL")), p("ACCOUNT_NM", S("ACME")),
          p("CARGO_ADD_COMM", N(3.75)), p("LINER_TERMS_GB", S("l")), p("CARGO_TERM", S("FILO")),
          p("CARGO_LP", S("NEWCASTLE")), p("CARGO_LP_COORD_TZ", N(5.30)),
          p("CARGO_QTY_UNIT", S("MT")), p("CARGO_QTY", N(50000))}}},
       [](const TtmrSheetData& s) {
         // A failed ASSERT leaves only this lambda, before the unchecked List[0]. The test then
         // goes on with the next case.
         ASSERT_EQ(s.CargoSectionData.List.size(), 1u);
         const TtmrCargoItemData& c = s.CargoSectionData.List[0];
         // The number in CARGO_ID becomes the UID as text. A port's CARGO_NO is turned into text
         // the same way, so the two can be matched.
         EXPECT_EQ(c.Status.UID, QStringLiteral("4"));
         EXPECT_EQ(c.Status.StateType, TtmeStateType::tmeStUpdate);
         EXPECT_DOUBLE_EQ(c.Address, 0.0375);
         EXPECT_TRUE(c.LinerTermData.LumpSum.IsLumpSum);
         EXPECT_EQ(c.TermType, TtmeLinerTermType::tmeLttFILO);
         EXPECT_EQ(c.LoadingPort.Name, QStringLiteral("NEWCASTLE"));
         // The row holds no UID for the port, so only the length can be checked: 36 characters, as
         // in a UUID written without braces.
         EXPECT_EQ(c.LoadingPort.UID.size(), 36);
         // The zone time is a fraction of a day, here about 0.2292. Taking 5.30 as decimal hours
         // would give about 0.2208.
         EXPECT_DOUBLE_EQ(c.LoadingPort.ZoneTime, 5.5 / 24);  // 5.30 is 5 h 30 min
         EXPECT_EQ(c.Quantity, (TtmrUnit{50000, 66}));
       }},
      {"ports",
       {},
       {{"PORT_ROTATION",
         {p("PORT_ID", N(1)), p("PORT_ORD", N(2)), p("PORT_CRDN", S("QINGDAO")),
          p("PORT_SECA_DIST", S("12,5")), p("PORT_DES", N(1000)), p("PORT_DEM", N(2500)),
          p("PORT_CHARGE_GB", S("use")), p("CARGO_NO", N(7)), p("LD_RATE", N(9000)),
          p("LD_ACT_RATE", N(11000)), p("PORT_SPD", N(13))}},
        {"PORT_ROTATION",
         {p("PORT_ID", N(2)), p("PORT_ORD", N(1)), p("PORT_CRDN", S("NEWCASTLE")),
          p("PORT_SECA_DIST_ORG", N(100)), p("PORT_SECA_DIST", S("100.00000001")),
          p("PORT_CHARGE_GB", kNull)}}},
       [](const TtmrSheetData& s) {
         // The rows go in with PORT_ORD 2 before 1, so a list left in insertion order fails the
         // name check below.
         ASSERT_EQ(s.PortSectionData.List.size(), 2u);
         // In PORT_ORD order.
         const TtmrPortItemData& first = Port(s, 0);
         const TtmrPortItemData& second = Port(s, 1);
         EXPECT_EQ(first.Port.Name, QStringLiteral("NEWCASTLE"));
         EXPECT_EQ(first.Distance.ECA.Modify, 100.0);  // nearly equal: exactly the origin
         EXPECT_TRUE(first.PortChargeData.LumpSum.IsLumpSum);
         // The distance is stored as the text "12,5", and its comma is read as the decimal point.
         EXPECT_DOUBLE_EQ(second.Distance.ECA.Modify, 12.5);
         EXPECT_DOUBLE_EQ(second.LayTimeMoney, -1500);  // 1000 − 2500
         // "use" asks for itemised charges. NULL, as in the other port, means a lump sum.
         EXPECT_FALSE(second.PortChargeData.LumpSum.IsLumpSum);
         EXPECT_EQ(second.CargoUID, QStringLiteral("7"));
         EXPECT_DOUBLE_EQ(second.Rate, 9000);
         // LD_RATE fills both the port's rate and the calculator's actual rate; LD_ACT_RATE fills
         // the charter rate.
         EXPECT_DOUBLE_EQ(second.LayTimeData.LayTimeCalculator.Rate.Actual.Rate, 9000);
         EXPECT_DOUBLE_EQ(second.LayTimeData.LayTimeCalculator.Rate.Charter.Rate, 11000);
         // The single PORT_SPD serves as both full and economic speed.
         EXPECT_EQ(second.Speed.Full, 13.0);
         EXPECT_EQ(second.Speed.Economic, 13.0);
       }},
      {"fixed port charges alone become the five lines",
       {},
       {{"PORT_ROTATION", {p("PORT_ID", N(1)), p("PORT_CRDN", S("A"))}},
        {"port_charge",
         {p("PORT_ID", N(1)), p("PILOT", N(1)), p("TUGGAGE", N(2)), p("DOCKAGE", N(3)),
          p("PORT_DUE", N(4)), p("OTHER", N(5))}}},
       [](const TtmrSheetData& s) {
         const auto& lines = Port(s).PortChargeData.List;
         ASSERT_EQ(lines.size(), 5u);
         // Two names do not follow their columns: DOCKAGE becomes "Port Charge" and PORT_DUE
         // becomes "Agency Fee".
         const char* names[] = {"Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"};
         for (std::size_t i = 0; i < 5; ++i) {
           EXPECT_EQ(lines[i].Name, QLatin1String(names[i]));
           // Each cost equals its place in the list, so two swapped columns would show.
           EXPECT_DOUBLE_EQ(lines[i].Cost, double(i + 1));  // PILOT 1 ... OTHER 5
         }
       }},
      {"itemised lines win over the fixed charges",
       {},
       {{"PORT_ROTATION", {p("PORT_ID", N(1)), p("PORT_CRDN", S("A"))}},
        {"port_ITEM_charge", {p("PORT_ID", N(1)), p("SEQ_ID", N(1)), p("ITEM", S("Pilot")), p("COST", N(10))}},
        {"port_ITEM_charge", {p("PORT_ID", N(1)), p("SEQ_ID", N(2)), p("ITEM", S("Tug")), p("COST", N(20))}},
        {"port_charge", {p("PORT_ID", N(1)), p("PILOT", N(1))}}},
       [](const TtmrSheetData& s) {
         const auto& lines = Port(s).PortChargeData.List;
         // PILOT 1 adds nothing. Merging the five fixed lines with the itemised ones would give 7.
         ASSERT_EQ(lines.size(), 2u);
         EXPECT_EQ(lines[1].Name, QStringLiteral("Tug"));
         EXPECT_DOUBLE_EQ(lines[1].Cost, 20);
       }},
      {"rows of a port that does not exist are skipped",
       {},
       {{"port_ITEM_charge", {p("PORT_ID", N(9)), p("SEQ_ID", N(1)), p("ITEM", S("x"))}},
        {"OTHER_EXP", {p("OTHER_EXP_ID", N(3)), p("Caption", S("Insurance")), p("Cost", N(800))}}},
       [](const TtmrSheetData& s) {
         // The charge row for port 9 must neither create a port nor stop the load: the OTHER_EXP
         // row after it still arrives.
         EXPECT_TRUE(s.PortSectionData.List.empty());
         const auto& others = s.OperationExpenseSectionData.OtherExpenseData.List;
         ASSERT_EQ(others.size(), 1u);
         EXPECT_EQ(others[0].Status.UID, QStringLiteral("3"));
         EXPECT_EQ(others[0].Name, QStringLiteral("Insurance"));
         EXPECT_DOUBLE_EQ(others[0].Cost, 800);
       }},
  };
}

// All cases share one file and one load, so a row that makes the load fail takes every case down
// with it. The checks start only after the whole workbook is read.
TEST(SQLDBValues3000, RowsMapAsTheSchemaSays) {
  tmtest::ScopedHome home;
  const QString path = QDir(home.Path()).filePath(QStringLiteral("cases.tmd"));
  const std::vector<TCase> cases = Cases();
  QStringList inserts;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Starting at 10 keeps SHEET_IDX different from SHEET_ORD: case 0 has index 10 and order 0, so
    // mixing up the two columns shows in the UID check.
    const QString index = QString::number(10 + i);
    TRow sheet = cases[i].Sheet;
    // The order follows the case list, which lets SheetList[i] be paired with cases[i] below.
    sheet.prepend({QStringLiteral("SHEET_ORD"), QString::number(i)});
    sheet.prepend({QStringLiteral("SHEET_IDX"), index});
    inserts << InsertStatement(QStringLiteral("Vessel_Manager"), sheet);
    for (const TItemRow& item : cases[i].Items) {
      TRow row = item.Row;
      row.prepend({QStringLiteral("SHEET_IDX"), index});
      inserts << InsertStatement(QLatin1String(item.Table), row);
    }
  }
  // Rows of a sheet that does not exist are skipped.
  inserts << InsertStatement(QStringLiteral("CARGO_REVENUE"),
                             {{QStringLiteral("SHEET_IDX"), QStringLiteral("99")},
                              {QStringLiteral("CARGO_ID"), QStringLiteral("1")}});
  MakeFixture(path, {}, {}, inserts);

  ASSERT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3000);
  TtmrWorkBookData workbook;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  // Guards the indexing below, and also shows that the cargo row of sheet 99 made no sheet of its
  // own.
  ASSERT_EQ(workbook.SheetList.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Puts the case name into every failure reported from this pass, including those inside Check.
    SCOPED_TRACE(cases[i].Name);
    const TtmrSheetData& sheet = workbook.SheetList[i];
    EXPECT_EQ(sheet.Status.UID, QString::number(10 + i));
    EXPECT_EQ(sheet.Status.StateType, TtmeStateType::tmeStUpdate);
    cases[i].Check(sheet);
  }
}

}  // namespace
