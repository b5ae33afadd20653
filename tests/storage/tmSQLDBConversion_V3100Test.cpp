// Every stored field of every record kind, through a save and a load of each revision,
// driven by one table of (table, column, field, rule).

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <array>

#include "common/runtime/tmError.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/calc/tmWorkBookCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/v3100/tmSQLDBConversion_V3100.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "tmRowColumnTable.h"
#include "tmRowTestSupport.h"
#include "tmStorageTestSupport.h"

using namespace tmrowtest;

namespace {

// The parameter is an index from 0 to 3 into kFileVersion, one for each file revision under test.
class RowRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  // GlobalError is shared by the whole program; clearing it keeps errors of earlier tests out of
  // the check at the end.
  void SetUp() override { GlobalError.Clear(); }
  QString Path(const char* AName) const { return dir_.filePath(QLatin1String(AName)); }
  QTemporaryDir dir_;
};

TEST_P(RowRoundTrip, EveryStoredFieldSurvivesSaveAndLoad) {
  // Indexes 0 to 3 become the revision codes 18 to 21, which the column table uses to say since
  // when a column exists.
  const int code = 18 + GetParam();
  const int version = kFileVersion[GetParam()];
  // A column with since 20, for example, belongs to codes 20 and 21 and must be missing from files
  // of codes 18 and 19.
  const auto inRevision = [code](const Column& c) { return c.since <= code; };

  Records saved = NewRecords();
  // This is pass 0 of the value patterns; NoTwoColumnsAreMixedUp goes through passes 1 to 6.
  SetColumns(saved, code, 0);

  const QString book = Path("book.tmd3");
  const QString history = Path("user.hdb");
  const QString thumb = Path("Thumb.tmddb");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(book, &saved.workbook, version));
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(history, &saved.history, version));
  ASSERT_TRUE(TtmSQLDBManagement::SaveThumb(thumb, &saved.thumb, version));
  // The workbook is stored encrypted and the history is not, which the readable SQLite header
  // gives away.
  EXPECT_FALSE(tmstoragetest::ReadFile(book).startsWith("SQLite format 3"));
  EXPECT_TRUE(tmstoragetest::ReadFile(history).startsWith("SQLite format 3"));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(book), version);

  // The file holds each value in its column, and no column of a later revision.
  QHash<QString, QList<QVariantMap>> tables =
      SelectTables(book, {kSheet, kVessel, kLQ, kCargo, kPort, kOther, kCharge, kLog});
  // The history and thumbnail tables come from files of their own; they are merged in so that the
  // loop below can find any table by name.
  tables.insert(SelectTables(history, {kHistory}));
  tables.insert(SelectTables(thumb, {kBook, kInfo}));
  for (const Column& column : Columns()) {
    const QString table = QLatin1String(column.table);
    const QList<QVariantMap>& rows = tables[table];
    // One record of each kind was saved, so one row is expected and no key is needed to find it.
    ASSERT_EQ(rows.size(), 1) << Describe(column).toStdString();
    const QString name = QLatin1String(column.name);
    // A later column must be missing from the table altogether; a column present but empty would
    // fail here.
    if (!inRevision(column)) {
      EXPECT_FALSE(rows[0].contains(name)) << Describe(column).toStdString();
      continue;
    }
    ASSERT_TRUE(rows[0].contains(name)) << Describe(column).toStdString();
    const QVariant stored = rows[0].value(name);
    const QVariant expected = Stored(column, saved);
    // Types are compared on their own because QVariant converts between number types when
    // comparing: an integer 1 equals a real 1.0.
    EXPECT_EQ(stored.typeId(), expected.typeId()) << Describe(column).toStdString();
    EXPECT_EQ(stored, expected) << Describe(column).toStdString();
  }
  // The history row leaves DWT empty, whatever the cargo holds.
  EXPECT_TRUE(SelectValue(history, "SELECT DWT FROM TM_HISTORY;").isNull());

  Records loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded.workbook, book, version));
  ASSERT_TRUE(TtmSQLDBManagement::LoadThumb(&loaded.thumb, thumb, version));
  // The sizes are asserted before the first elements are used below, so a missing record ends the
  // test instead of reading outside a list.
  ASSERT_EQ(loaded.workbook.SheetList.size(), 1u);
  ASSERT_EQ(loaded.workbook.LogList.size(), 1u);
  const TtmrSheetData& sheet = loaded.workbook.SheetList[0];
  ASSERT_EQ(sheet.CargoSectionData.List.size(), 1u);
  ASSERT_EQ(sheet.PortSectionData.List.size(), 1u);
  ASSERT_EQ(sheet.PortSectionData.List[0].PortChargeData.List.size(), 1u);
  ASSERT_EQ(sheet.OperationExpenseSectionData.OtherExpenseData.List.size(), 1u);

  // These records never receive test values, so they show what a column that is not read back must
  // look like after loading.
  Records fresh = NewRecords();
  for (const Column& column : Columns()) {
    // History records are not loaded here, so their columns are checked in the file above and
    // skipped now.
    if (!inRevision(column) || QLatin1String(column.table) == QLatin1String(kHistory)) continue;
    // A column written only leaves the loaded record as a new record has it.
    Records& expected = column.isRead ? saved : fresh;
    // Both sides go through Stored, so the comparison is made in the form the column has in the
    // file, and a value that the column form rounds is rounded on both sides.
    EXPECT_EQ(Stored(column, loaded), Stored(column, expected)) << Describe(column).toStdString();
  }

  // Keys: every record is found again under its UID, and marked as stored.
  const TtmrSheetData& original = saved.workbook.SheetList[0];
  EXPECT_EQ(sheet.Status.UID, original.Status.UID);
  EXPECT_EQ(sheet.CargoSectionData.List[0].Status.UID,
            original.CargoSectionData.List[0].Status.UID);
  EXPECT_EQ(sheet.PortSectionData.List[0].Status.UID, original.PortSectionData.List[0].Status.UID);
  EXPECT_EQ(sheet.PortSectionData.List[0].PortChargeData.List[0].Status.UID,
            original.PortSectionData.List[0].PortChargeData.List[0].Status.UID);
  EXPECT_EQ(sheet.OperationExpenseSectionData.OtherExpenseData.List[0].Status.UID,
            original.OperationExpenseSectionData.OtherExpenseData.List[0].Status.UID);
  EXPECT_EQ(loaded.thumb.List[0].FileName, "Book.tmd3");
  EXPECT_EQ(loaded.thumb.List[0].InfoList[0].Status.UID, "SHEET-SUMMARY-1");
  const auto update = TtmeStateType::tmeStUpdate;
  for (TtmeStateType state :
       {sheet.Status.StateType,
        sheet.VesselSectionData.Status.StateType,
        sheet.LoadableQuantityData.Status.StateType,
        sheet.CargoSectionData.Status.StateType,
        sheet.PortSectionData.Status.StateType,
        sheet.OperationExpenseSectionData.Status.StateType,
        sheet.OperationExpenseSectionData.BrokerageData.Status.StateType,
        sheet.OperationExpenseSectionData.CEVData.Status.StateType,
        sheet.OperationExpenseSectionData.OtherExpenseData.Status.StateType,
        sheet.BunkerExpenseSectionData.Status.StateType,
        sheet.ResultSectionData.Status.StateType,
        sheet.BunkerPriceSectionData.Status.StateType,
        sheet.NavigationData.Status.StateType,
        sheet.PropertyData.Status.StateType,
        sheet.CargoSectionData.List[0].Status.StateType,
        sheet.CargoSectionData.List[0].LinerTermData.Status.StateType,
        sheet.PortSectionData.List[0].Status.StateType,
        sheet.PortSectionData.List[0].LayTimeData.Status.StateType,
        sheet.PortSectionData.List[0].PortChargeData.Status.StateType,
        sheet.PortSectionData.List[0].PortChargeData.List[0].Status.StateType,
        sheet.OperationExpenseSectionData.OtherExpenseData.List[0].Status.StateType,
        loaded.thumb.List[0].InfoList[0].Status.StateType})
    EXPECT_EQ(state, update);

  // The port call's own rate is the laytime calculator's actual rate.
  EXPECT_EQ(sheet.PortSectionData.List[0].Rate,
            original.PortSectionData.List[0].LayTimeData.LayTimeCalculator.Rate.Actual.Rate);
  // Files before revision 3169 know only the global ECA.
  if (code < 20) {
    EXPECT_TRUE(sheet.ECA.IsGlobal);
  }

  // The sheet summary of the workbook file, read without converting the sheets.
  TtmrWorkBookInfoData summary;
  // The summary is read from the workbook file, not from the thumbnail file loaded above, and is
  // compared with the values that were saved.
  ASSERT_TRUE(TtmSQLDBManagement::LoadThumbData(&summary, book, version));
  ASSERT_EQ(summary.InfoList.size(), 1u);
  const TtmrSheetInfoData& info = summary.InfoList[0];
  EXPECT_EQ(info.Status.UID, original.Status.UID);
  EXPECT_EQ(info.Voyage, original.Voyage);
  EXPECT_EQ(info.MV, original.MV);
  EXPECT_EQ(info.Account, original.CargoSectionData.Thumb.Account);
  EXPECT_EQ(info.Cargo, original.CargoSectionData.Thumb.Name);
  EXPECT_EQ(info.Quantity, original.CargoSectionData.Thumb.Quantity);
  EXPECT_EQ(info.CBase, original.ResultSectionData.CBase);
  EXPECT_EQ(info.Hire, original.ResultSectionData.Hire.Daily);
  EXPECT_EQ(info.Profit, original.ResultSectionData.Total.Profit);
  EXPECT_EQ(info.ModifyTime, original.ModifyState.ModifyTime);
  EXPECT_TRUE(info.IsUse);
  EXPECT_FALSE(GlobalError.IsError());
}

// Range leaves out its upper bound, so the indexes are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Revisions, RowRoundTrip, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                           // The file version becomes the test's name suffix, so a failure tells
                           // the revision and not just an index; GoogleTest accepts digits there.
                           return std::to_string(kFileVersion[AInfo.param]);
                         });

// Each field goes to its own column: over the passes, every two Boolean columns differ
// at least once, and so do all other columns.
TEST(RowColumnTable, NoTwoColumnsAreMixedUp) {
  QTemporaryDir dir;
  const int passes = 7;  // the 2^6 patterns cover the Boolean columns of a file
  // The loop makes six passes, 1 to 6. A Boolean column has one of two values in each, so up to 64
  // columns can have different patterns, and two swapped columns disagree in at least one pass.
  for (int pass = 1; pass < passes; ++pass) {
    Records saved = NewRecords();
    // Code 21 is the highest in use, so the columns of all tested revisions are present and no
    // revision check is needed in the loop below.
    SetColumns(saved, 21, pass);
    const QString book = dir.filePath(QStringLiteral("pass%1.tmd3").arg(pass));
    ASSERT_TRUE(TtmSQLDBManagement::SaveData(book, &saved.workbook, 3210));
    const QHash<QString, QList<QVariantMap>> tables =
        SelectTables(book, {kSheet, kVessel, kLQ, kCargo, kPort, kOther, kCharge, kLog});
    for (const Column& column : Columns()) {
      const QString table = QLatin1String(column.table);
      // Columns of the history and thumbnail tables are skipped, since only the workbook file is
      // written here.
      if (!tables.contains(table)) continue;
      ASSERT_EQ(tables[table].size(), 1);
      EXPECT_EQ(tables[table][0].value(QLatin1String(column.name)), Stored(column, saved))
          << Describe(column).toStdString() << " pass " << pass;
    }
  }
}

// ---------------------------------------------------------------------------------
// Whole workbooks

// The calculated figures of a sheet, without the status blocks (whose UIDs and times are
// not stored) and without the inputs. The bunker-price section is an input here: the
// sheet calculation costs the bunkers on copies of it.
struct TtmSheetFigures {
  // The lists below run in parallel, with one entry for each port call in the order of the sheet.
  TtmrCargoSectionData::TTotal cargo;
  TtmrPortSectionData::TTotal port;
  std::vector<TtmrDurationSet> durations;
  std::vector<double> charges;
  std::vector<double> layTimeMoney;
  std::vector<TDateTime> arrivals;
  std::vector<TDateTime> departures;
  std::vector<TtmrConsumptionSet> consumptions;
  std::vector<TtmrROB> remains;
  std::array<double, 12> operation{};
  TtmrBunkerExpenseSectionData bunker;
  TtmrResultSectionData result;
  TtmrResultPlusData plus;
  TtmrLoadableQuantityData loadable;

  // Compares member by member and demands exactly equal doubles and equal list lengths; there is
  // no tolerance.
  bool operator==(const TtmSheetFigures&) const = default;
};

// Copies the figures out of a sheet so that two sheets can be compared while their inputs and
// record keys are left aside.
TtmSheetFigures FiguresOf(const TtmrSheetData& ASheet) {
  TtmSheetFigures f;
  f.cargo = ASheet.CargoSectionData.Total;
  f.port = ASheet.PortSectionData.Total;
  for (const TtmrPortItemData& call : ASheet.PortSectionData.List) {
    f.durations.push_back(call.Duration);
    f.charges.push_back(call.Charge);
    f.layTimeMoney.push_back(call.LayTimeMoney);
    f.arrivals.push_back(call.ArrivalTime);
    f.departures.push_back(call.DepartureTime);
    f.consumptions.push_back(call.Consumption);
    f.remains.push_back(call.DepartureROB);
  }
  const auto& e = ASheet.OperationExpenseSectionData;
  // Only the position tells these twelve amounts apart, so an added amount also needs the array
  // size in TtmSheetFigures raised.
  f.operation = {e.LayTimeMoney, e.Address, e.Brokerage, e.Tax,     e.Term,    e.Charge,
                 e.Bunker,       e.CEV,     e.ILOHC,     e.Ballast, e.Service, e.Other};
  f.bunker = ASheet.BunkerExpenseSectionData;
  // The status is reset on the copy, not on the sheet; otherwise differing UIDs or times would
  // make equal figures look different.
  f.bunker.Status = {};
  f.result = ASheet.ResultSectionData;
  f.result.Status = {};
  f.plus = ASheet.ResultPlusData;
  f.loadable = ASheet.LoadableQuantityData;
  f.loadable.Status = {};
  return f;
}

TEST(RowWholeWorkBook, SampleAndLimitSheetsReopenEqualAndRecalculateTheSame) {
  GlobalError.Clear();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sample.tmd3"));
  // All three calculations use this same service version, so a difference between them cannot come
  // from the choice of rules.
  constexpr auto kVersion = TtmeServiceVersionType::tmeSvtVersion_V3151;

  Records saved;
  saved.workbook.SheetList = {SampleSheet(), LimitSheet()};
  saved.workbook.LogList = {
      TtmrLogData{{QStringLiteral("planner"), 45'123.5}, 3218, QStringLiteral("<view/>")}};
  // The sizes are asserted so that the test cannot quietly lose its large sheet if LimitSheet
  // changes.
  ASSERT_EQ(saved.workbook.SheetList[1].CargoSectionData.List.size(), 20u);
  ASSERT_EQ(saved.workbook.SheetList[1].PortSectionData.List.size(), 22u);
  // As the program saves: after the last calculation.
  ASSERT_TRUE(TtmWorkBookCalculation::CalculateData(&saved.workbook, kVersion));
  // With a profit of zero the comparisons further down could succeed without anything having been
  // calculated.
  ASSERT_NE(saved.workbook.SheetList[0].ResultSectionData.Total.Profit, 0);
  ASSERT_NE(saved.workbook.SheetList[1].ResultSectionData.Total.Profit, 0);

  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &saved.workbook, 3218));
  // The version asked for need not be the one stored: saving with 3218 gives a file of revision
  // 3210, and that number is used for loading.
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3210);
  Records loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded.workbook, path, 3210));
  ExpectStoredFieldsEqual(saved, loaded);
  // Distance is reached through a pointer, so its bytes are compared; comparing the pointers would
  // tell nothing about the content.
  EXPECT_EQ(loaded.workbook.SheetList[1].PortSectionData.Distance->GetByteArray(),
            saved.workbook.SheetList[1].PortSectionData.Distance->GetByteArray());

  // The copy is calculated once more, as the loaded workbook is, so both sides have the same
  // number of calculations behind them. The saved one stays untouched for the last comparison.
  TtmrWorkBookData recalculated = saved.workbook;
  ASSERT_TRUE(TtmWorkBookCalculation::CalculateData(&recalculated, kVersion));
  ASSERT_TRUE(TtmWorkBookCalculation::CalculateData(&loaded.workbook, kVersion));
  for (std::size_t s = 0; s < recalculated.SheetList.size(); ++s) {
    const TtmSheetFigures actual = FiguresOf(loaded.workbook.SheetList[s]);
    const TtmSheetFigures expected = FiguresOf(recalculated.SheetList[s]);
// The macro puts the member's name and the sheet number into the message, since a failed
// comparison of whole records would not tell which figure differs.
#define TM_EXPECT_FIGURE(member) \
  EXPECT_TRUE(actual.member == expected.member) << #member " of sheet " << s
    TM_EXPECT_FIGURE(cargo);
    TM_EXPECT_FIGURE(port);
    TM_EXPECT_FIGURE(durations);
    TM_EXPECT_FIGURE(charges);
    TM_EXPECT_FIGURE(layTimeMoney);
    TM_EXPECT_FIGURE(arrivals);
    TM_EXPECT_FIGURE(departures);
    TM_EXPECT_FIGURE(consumptions);
    TM_EXPECT_FIGURE(remains);
    TM_EXPECT_FIGURE(operation);
    TM_EXPECT_FIGURE(bunker);
    TM_EXPECT_FIGURE(result);
    TM_EXPECT_FIGURE(plus);
    TM_EXPECT_FIGURE(loadable);
#undef TM_EXPECT_FIGURE
  }
  // The workbook has a result of its own beside those of its sheets, which the loop above does not
  // reach.
  EXPECT_EQ(loaded.workbook.ResultData, recalculated.ResultData);
  // And the figures are those of the sheets as they were saved.
  for (std::size_t s = 0; s < recalculated.SheetList.size(); ++s)
    EXPECT_EQ(loaded.workbook.SheetList[s].ResultSectionData.Total.Profit,
              saved.workbook.SheetList[s].ResultSectionData.Total.Profit)
        << "sheet " << s;
  EXPECT_FALSE(GlobalError.IsError());
}

// The table above names every column of the schema (HISTORY_ID and the key and index
// columns are the storage's own; DWT of the history stays empty).
TEST(RowColumnTable, CoversEveryDataColumnOfTheSchema) {
  using namespace tmSQLDBTables_V3100;
  // Goes through the tables of the schema by number, so a table added there is checked without a
  // change here.
  for (int t = 0; t < kTableCount; ++t) {
    const auto table = TtmeTableNameType(t);
    if (table == TtmeTableNameType::tmeTntSheetThumb) continue;  // the sheet table again
    QSet<QString> schema;
    for (const TtmSQLColumn& c : DataColumns(table)) schema << QLatin1String(c.Name);
    // The columns added by codes 19 to 21 join the data columns of the table, which makes the set
    // that of the newest file. Names that occur twice do no harm in a set.
    for (int code = 19; code <= 21; ++code)
      for (const TtmSQLColumn& c : RevisionColumns(table, code)) schema << QLatin1String(c.Name);
    if (table == TtmeTableNameType::tmeTntHistory) schema.remove(QStringLiteral("DWT"));
    QSet<QString> listed;
    for (const Column& column : Columns())
      if (TableName(table) == QLatin1String(column.table)) listed << QLatin1String(column.name);
    // Equal sets catch both mistakes: a schema column that the test table does not list, and a
    // listed column that the schema does not have.
    EXPECT_EQ(listed, schema) << TableName(table).toStdString();
  }
}

}  // namespace
