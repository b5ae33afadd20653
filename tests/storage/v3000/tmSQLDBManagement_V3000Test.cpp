// Loading, summaries and saving of schema-3000 files through the storage dispatcher:
// completion inside the read's transaction, sheet order, failed rows, the route column,
// the save that writes no rows, locked files, and the migration into the current schema.

#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmDistanceObject.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"
#include "../tmRowTestSupport.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmV3000Fixture.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tmv3000test;

namespace {

// AOrder is put in as raw SQL, so "NULL" stores a null. AExtra sets one more column, written as
// COLUMN=value with the value also in SQL.
QString Sheet(int AIndex, const QString& AOrder, const QString& AExtra = QString()) {
  TRow row = {{QStringLiteral("SHEET_IDX"), QString::number(AIndex)},
              {QStringLiteral("SHEET_ORD"), AOrder},
              {QStringLiteral("TITLE_NM"), Quote(QStringLiteral("Voyage %1").arg(AIndex))}};
  // The split is at the first equals sign: "VESSEL_MV='OCEAN STAR'" gives the column VESSEL_MV and
  // the value 'OCEAN STAR' with its quotes. Later equals signs stay in the value.
  if (!AExtra.isEmpty()) row << qMakePair(AExtra.section(QLatin1Char('='), 0, 0), AExtra.section(QLatin1Char('='), 1));
  return InsertStatement(QStringLiteral("Vessel_Manager"), row);
}

// The name is quoted here but AQuantity goes in as raw SQL, which lets a test store text where a
// number belongs.
QString Cargo(int ASheet, int AId, const QString& AName, const QString& AQuantity,
              int AOrder = 0) {
  return InsertStatement(QStringLiteral("CARGO_REVENUE"),
                         {{QStringLiteral("SHEET_IDX"), QString::number(ASheet)},
                          {QStringLiteral("CARGO_ID"), QString::number(AId)},
                          {QStringLiteral("CARGO_ORDER"), QString::number(AOrder)},
                          {QStringLiteral("CARGO_NM"), Quote(AName)},
                          {QStringLiteral("CARGO_QTY"), AQuantity}});
}

// The sheet as the current schema keeps it: the create and modify logs, which the
// record utility stamps when a record is made, are cleared everywhere, and so is the
// status of every section (the current schema keeps no status of its own for them) and
// the cargo a port serves (not stored there either).
TtmrSheetData Comparable(TtmrSheetData ASheet) {
  // Only the two logs go; the UID and the state type stay and are still compared. The sheet was
  // passed by value, so the caller's workbook is not changed.
  auto clear = [](TtmrStatus& AStatus) { AStatus.Create = AStatus.Modify = TtmrLog(); };
  auto& expense = ASheet.OperationExpenseSectionData;
  clear(ASheet.Status);
  for (TtmrStatus* status :
       {&ASheet.VesselSectionData.Status, &ASheet.CargoSectionData.Status,
        &ASheet.PortSectionData.Status, &expense.Status, &expense.BrokerageData.Status,
        &expense.CEVData.Status, &expense.OtherExpenseData.Status,
        &ASheet.BunkerExpenseSectionData.Status, &ASheet.ResultSectionData.Status,
        &ASheet.BunkerPriceSectionData.Status, &ASheet.LoadableQuantityData.Status,
        &ASheet.NavigationData.Status, &ASheet.PropertyData.Status})
    *status = TtmrStatus();
  // Cargoes and ports keep their own status apart from the logs, so a wrong UID or state in a
  // stored row still shows up. Only the parts nested in them lose the whole status.
  for (TtmrCargoItemData& cargo : ASheet.CargoSectionData.List) {
    clear(cargo.Status);
    cargo.LinerTermData.Status = TtmrStatus();
  }
  for (TtmrPortItemData& port : ASheet.PortSectionData.List) {
    clear(port.Status);
    port.CargoUID.clear();  // not kept by the current schema
    port.LayTimeData.Status = TtmrStatus();
    port.PortChargeData.Status = TtmrStatus();
    // The five lines made from the fixed charges are new records (state insert); once
    // stored they read back as stored ones.
    for (TtmrItemData& line : port.PortChargeData.List) {
      clear(line.Status);
      line.Status.StateType = TtmeStateType::tmeStUpdate;
    }
  }
  for (TtmrItemData& item : expense.OtherExpenseData.List) clear(item.Status);
  return ASheet;
}

// googletest makes a new fixture object for each test, so each test has its own home folder and
// file names need to be unique only within a test.
class SQLDBManagement3000 : public ::testing::Test {
 protected:
  QString Path(const char* AName) const { return QDir(home.Path()).filePath(QLatin1String(AName)); }
  // GlobalError is shared by the whole test program. Without this a message left by an earlier
  // test could satisfy or break the checks on it.
  void SetUp() override { GlobalError.Clear(); }

  tmtest::ScopedHome home;
};

TEST_F(SQLDBManagement3000, LoadCompletesTheFileAndKeepsTheSheetOrder) {
  const QString path = Path("old.tmd");
  // The second argument names tables to leave out, the third columns to leave out as Table.Column,
  // and the last gives the rows. Here the load has to create OTHER_EXP and add TALLYMAR_VERSION
  // before it can read.
  MakeFixture(path, {QStringLiteral("OTHER_EXP")}, {QStringLiteral("Vessel_Manager.TALLYMAR_VERSION")},
              {Sheet(1, QStringLiteral("2")), Sheet(2, QStringLiteral("NULL")),
               Sheet(3, QStringLiteral("1")),
               InsertStatement(QStringLiteral("USER_LOG"),
                               {{QStringLiteral("SEQ_ID"), QStringLiteral("1")},
                                {QStringLiteral("USER_ID"), Quote(QStringLiteral("captain"))}})});
  // A database with Vessel_Manager and no TM_SHEET is schema 3000.
  ASSERT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3000);

  TtmrWorkBookData workbook;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  // The UID of a sheet is its SHEET_IDX as text, so the UIDs reveal the order in which the sheets
  // were read. The size is asserted because the lines below index the list.
  ASSERT_EQ(workbook.SheetList.size(), 3u);
  // SHEET_ORD 2, NULL, 1: NULL sorts first.
  EXPECT_EQ(workbook.SheetList[0].Status.UID, QStringLiteral("2"));
  EXPECT_EQ(workbook.SheetList[1].Status.UID, QStringLiteral("3"));
  EXPECT_EQ(workbook.SheetList[2].Status.UID, QStringLiteral("1"));
  EXPECT_EQ(workbook.SheetList[2].Voyage, QStringLiteral("Voyage 1"));
  EXPECT_TRUE(workbook.SheetList[0].OperationExpenseSectionData.OtherExpenseData.List.empty());
  // The log of the file is not read.
  EXPECT_TRUE(workbook.LogList.empty());
  EXPECT_FALSE(GlobalError.HasMessage());

  // The missing table and column were added; the old rows got the column's default.
  EXPECT_EQ(tmrowtest::SelectValue(path, QStringLiteral("SELECT count(*) FROM OTHER_EXP")).toInt(), 0);
  for (const QVariantList& row : tmrowtest::SelectRows(
           path, QStringLiteral("SELECT TALLYMAR_VERSION FROM Vessel_Manager")))
    EXPECT_EQ(row.value(0).toInt(), 0);
  // A second load finds nothing left to complete, so the schema must come out unchanged.
  const QStringList schema = SchemaOf(path);
  workbook = {};
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  EXPECT_EQ(SchemaOf(path), schema);
}

// A row that cannot be read fails the load with the table and the row named, and the
// file is left as it was: the completion is rolled back with the read.
TEST_F(SQLDBManagement3000, UnreadableRowFailsTheLoadAndChangesNothing) {
  const QString path = Path("bad.tmd");
  // SQLite keeps text that it cannot convert to a number, so 'abc' goes into CARGO_QTY without
  // complaint and only the load trips over it. The missing table and column are there to give the
  // completion something that must be undone.
  MakeFixture(path, {QStringLiteral("OTHER_EXP")}, {QStringLiteral("Vessel_Manager.TALLYMAR_VERSION")},
              {Sheet(1, QStringLiteral("1")), Cargo(1, 1, QStringLiteral("COAL"), QStringLiteral("5")),
               Cargo(1, 2, QStringLiteral("ORE"), Quote(QStringLiteral("abc")))});
  // Taken before the load, so that a table or column which survived the rollback would show as a
  // difference.
  const QStringList before = SchemaOf(path);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  const QString message = GlobalError.GetMessage();
  // Table, row and column are looked for separately, which leaves the rest of the wording free to
  // change.
  EXPECT_TRUE(message.contains(QLatin1String("CARGO_REVENUE"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QLatin1String("row 2"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QLatin1String("CARGO_QTY"))) << message.toStdString();
  EXPECT_EQ(SchemaOf(path), before);
}

// A lost SHEET_IDX is not repaired, in contrast to the lost TALLYMAR_VERSION of the first test:
// the load fails and hands back no sheets.
TEST_F(SQLDBManagement3000, MissingLeadingColumnFailsTheCompletion) {
  const QString path = Path("nokey.tmd");
  MakeFixture(path, {QStringLiteral("OTHER_EXP")}, {QStringLiteral("CARGO_REVENUE.SHEET_IDX")},
              {Sheet(1, QStringLiteral("1"))});
  const QStringList before = SchemaOf(path);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  EXPECT_TRUE(workbook.SheetList.empty());
  // The table created before the failing statement is gone again.
  EXPECT_EQ(SchemaOf(path), before);
  // Makes sure that the fixture really lacked OTHER_EXP; otherwise the equal schemas would say
  // nothing about the created table being rolled back.
  EXPECT_FALSE(before.join(QLatin1Char('\n')).contains(QLatin1String("OTHER_EXP")));
}

// A route object that reads only route documents, standing in for the distance
// subsystem's object.
class TDocumentRoute : public TtmDistanceObject {
 public:
  QString GetText() const override { return FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FType; }
  void SetDistanceType(TtmeDistanceType AType) override { FType = AType; }
  bool SetByteArray(const QByteArray& AValue) override {
    // An empty value counts as success and leaves the text alone, which is how a NULL column gets
    // through.
    if (AValue.isEmpty()) return true;
    // False tells the loader that the bytes are no route document. The text is left as it was, and
    // the load is expected to fail on it.
    if (!AValue.startsWith("<RDML")) return false;
    FText = QString::fromUtf8(AValue);
    return true;
  }

 private:
  QString FText;
  TtmeDistanceType FType = TtmeDistanceType::tmeDtDefaultDistance;
};

TEST_F(SQLDBManagement3000, RouteColumnGoesToTheRouteObject) {
  // The factory is global, so it has to be in place before the first load and be taken out again
  // before this test ends.
  TtmDistanceObject::SetFactory([] { return std::make_unique<TDocumentRoute>(); });
  const QString good = Path("route.tmd");
  MakeFixture(good, {}, {},
              {Sheet(1, QStringLiteral("1"), QStringLiteral("XML_Data=CAST('<RDML/>' AS BLOB)")),
               Sheet(2, QStringLiteral("2"), QStringLiteral("XML_Data=NULL"))});
  TtmrWorkBookData workbook;
  // The result is only stored for now: an ASSERT at this point could return from the test with the
  // factory still set.
  const bool isRead = TtmSQLDBManagement::LoadData(&workbook, good, 3000);

  const QString bad = Path("badroute.tmd");
  // The first sheet is readable and the second is not, so the error must name row 2. OTHER_EXP is
  // left out so that a failed load has a completion to roll back.
  MakeFixture(bad, {QStringLiteral("OTHER_EXP")}, {},
              {Sheet(1, QStringLiteral("1")),
               Sheet(2, QStringLiteral("2"), QStringLiteral("XML_Data=x'8A1F00FF'"))});
  const QStringList before = SchemaOf(bad);
  TtmrWorkBookData refused;
  const bool isRefusedRead = TtmSQLDBManagement::LoadData(&refused, bad, 3000);
  // Removes the test's factory once both loads are done and before the first check, so no early
  // return can leave it behind for other tests. The workbooks keep the route objects they already
  // have.
  TtmDistanceObject::SetFactory({});

  ASSERT_TRUE(isRead);
  ASSERT_EQ(workbook.SheetList.size(), 2u);
  EXPECT_EQ(workbook.SheetList[0].PortSectionData.Distance->GetText(), QStringLiteral("<RDML/>"));
  EXPECT_EQ(workbook.SheetList[1].PortSectionData.Distance->GetText(), QString());
  EXPECT_FALSE(isRefusedRead);
  // The first load succeeded, so the message read here comes from the refused one.
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("Vessel_Manager")));
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("row 2")));
  EXPECT_EQ(SchemaOf(bad), before);
}

TEST_F(SQLDBManagement3000, SummariesComeOnePerSheet) {
  const QString path = Path("thumb.tmd");
  // Makes a port row. Both texts are quoted, so an empty name is stored as an empty string and not
  // as NULL.
  auto port = [](int ASheet, int AId, const char* AType, const char* AName) {
    return InsertStatement(QStringLiteral("PORT_ROTATION"),
                           {{QStringLiteral("SHEET_IDX"), QString::number(ASheet)},
                            {QStringLiteral("PORT_ID"), QString::number(AId)},
                            {QStringLiteral("PORT_TYPE"), Quote(QLatin1String(AType))},
                            {QStringLiteral("PORT_CRDN"), Quote(QLatin1String(AName))}});
  };
  MakeFixture(path, {QStringLiteral("OTHER_EXP")}, {},
              {Sheet(1, QStringLiteral("1")),
               Sheet(2, QStringLiteral("2"), QStringLiteral("VESSEL_MV='OCEAN STAR'")),
               Sheet(3, QStringLiteral("3")),
               // The cargo with the smallest id, not the first in cargo order.
               Cargo(3, 5, QStringLiteral("LATER"), QStringLiteral("10"), 1),
               Cargo(3, 2, QStringLiteral("FIRST"), QStringLiteral("20"), 2),
               Sheet(4, QStringLiteral("4")), port(4, 1, "Loading", "NEWCASTLE"),
               Sheet(5, QStringLiteral("5")), port(5, 1, "Loading", ""),
               Sheet(6, QStringLiteral("6"), QStringLiteral("UPT_DTM=45001.5"))});
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(TtmSQLDBManagement::LoadThumbData(&info, path, 3000));
  ASSERT_EQ(info.InfoList.size(), 6u);
  // A sheet counts as used once it has a vessel (2), a cargo (3) or a named port (4). A title
  // alone (1), a port with an empty name (5) or a modify time (6) is not enough.
  const bool inUse[] = {false, true, true, true, false, false};
  for (std::size_t i = 0; i < 6; ++i) {
    // The sheets were given equal SHEET_IDX and SHEET_ORD, so the summary at index i must carry
    // the UID i + 1.
    EXPECT_EQ(info.InfoList[i].Status.UID, QString::number(i + 1)) << i;
    EXPECT_EQ(info.InfoList[i].IsUse, inUse[i]) << i;
  }
  EXPECT_EQ(info.InfoList[1].MV, QStringLiteral("OCEAN STAR"));
  EXPECT_EQ(info.InfoList[2].Cargo, QStringLiteral("FIRST"));
  EXPECT_DOUBLE_EQ(info.InfoList[2].Quantity, 20);
  EXPECT_DOUBLE_EQ(info.InfoList[5].ModifyTime, 45001.5);
  // Reading the summaries completes the file as loading does.
  EXPECT_TRUE(SchemaOf(path).join(QLatin1Char('\n')).contains(QLatin1String("OTHER_EXP")));
}

// Saving in this schema can empty a file but not fill it. A workbook with content is refused and
// the stored rows stay; an empty one is accepted and clears the tables.
TEST_F(SQLDBManagement3000, SaveWritesNoRows) {
  const QString path = Path("save.tmd");
  MakeFixture(path, {}, {},
              {Sheet(1, QStringLiteral("1")), Cargo(1, 1, QStringLiteral("COAL"), QStringLiteral("5")),
               InsertStatement(QStringLiteral("USER_LOG"), {{QStringLiteral("SEQ_ID"), QStringLiteral("1")}})});
  TtmrWorkBookData one = TtmWorkBookDataUtility::NewData(1, 0);
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &one, 3000));
  // The refused save must not have removed the old rows on its way to failing.
  EXPECT_EQ(tmrowtest::SelectValue(path, QStringLiteral("SELECT count(*) FROM Vessel_Manager")).toInt(), 1);
  EXPECT_EQ(tmrowtest::SelectValue(path, QStringLiteral("SELECT count(*) FROM CARGO_REVENUE")).toInt(), 1);

  TtmrWorkBookData none;
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &none, 3000));
  // Goes through all tables of the format, so one that the save forgets to clear is reported by
  // name.
  for (const TTable& table : Tables())
    EXPECT_EQ(tmrowtest::SelectValue(path, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table.Name)))
                  .toInt(),
              0)
        << table.Name;
}

TEST_F(SQLDBManagement3000, LockedFileReportsTheDatabaseMessage) {
  const QString path = Path("locked.tmd");
  MakeFixture(path, {}, {}, {Sheet(1, QStringLiteral("1"))});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. The other connection then holds it until its
  // ROLLBACK, and the save below cannot start writing.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM USER_LOG;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // This test goes below the dispatcher: it prepares the connection itself and calls the schema's
  // own class, which takes the version code 17 where the dispatcher takes 3000.
  TtmSQLConnection connection;
  ASSERT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 17, false, path));
  TtmrWorkBookData none;
  // The outcome is kept until the lock is released, so that the row count at the end reads a file
  // nobody is holding.
  const bool isSaved = TtmSQLDBManagement_V3000().SaveData(connection, none, 17);
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(isSaved);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
  // Only the database's own words are required, in any case, so a prefix or suffix added around
  // them does no harm.
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
      << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(tmrowtest::SelectValue(path, QStringLiteral("SELECT count(*) FROM Vessel_Manager")).toInt(), 1);
}

// The migration: a schema-3000 workbook saved as 3210 into a new (encrypted) file reads
// back with the same sheets.
TEST_F(SQLDBManagement3000, LoadedWorkbookSavedAs3210ReadsBackEqual) {
  const QString path = Path("migrate.tmd");
  // Sheet 1 carries the vessel, cargo, port and port charge, and sheet 2 the commission, other
  // expense and loadable quantity, so the comparison covers filled sections as well as empty ones
  // in both sheets.
  MakeFixture(
      path, {}, {},
      {Sheet(1, QStringLiteral("1"), QStringLiteral("VESSEL_MV='OCEAN STAR'")),
       Sheet(2, QStringLiteral("2"), QStringLiteral("HADD_COMM=2.5")),
       Cargo(1, 1, QStringLiteral("COAL"), QStringLiteral("50000")),
       InsertStatement(QStringLiteral("PORT_ROTATION"),
                       {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                        {QStringLiteral("PORT_ID"), QStringLiteral("1")},
                        {QStringLiteral("PORT_CRDN"), Quote(QStringLiteral("NEWCASTLE"))},
                        {QStringLiteral("PORT_DIST"), QStringLiteral("420")},
                        {QStringLiteral("CARGO_NO"), QStringLiteral("1")}}),
       InsertStatement(QStringLiteral("port_charge"),
                       {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                        {QStringLiteral("PORT_ID"), QStringLiteral("1")},
                        {QStringLiteral("PILOT"), QStringLiteral("300")}}),
       InsertStatement(QStringLiteral("OTHER_EXP"),
                       {{QStringLiteral("SHEET_IDX"), QStringLiteral("2")},
                        {QStringLiteral("OTHER_EXP_ID"), QStringLiteral("1")},
                        {QStringLiteral("Caption"), Quote(QStringLiteral("Insurance"))},
                        {QStringLiteral("Cost"), QStringLiteral("800")}}),
       InsertStatement(QStringLiteral("LOADABLE_QUANTITY"),
                       {{QStringLiteral("Sheet_idx"), QStringLiteral("2")},
                        {QStringLiteral("LPDraftQty"), QStringLiteral("30")},
                        {QStringLiteral("LPLoadingPortDraftUnitF"), Quote(QStringLiteral("True"))}})});
  TtmrWorkBookData workbook;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  const QString target = Path("migrated.tmd3");
  // The target does not exist yet, so the save has to create the file with its schema as well as
  // write the rows.
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(target, &workbook, 3210));
  // A new file is encrypted: no plain header.
  EXPECT_FALSE(tmstoragetest::ReadFile(target).startsWith("SQLite format 3"));
  // The version is found although the caller passes no key: the storage layer opens the encrypted
  // file by itself.
  ASSERT_EQ(TtmSQLDBManagement::GetFileVersion(target), 3210);
  TtmrWorkBookData reread;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&reread, target, 3210));
  ASSERT_EQ(reread.SheetList.size(), 2u);
  // Both sides pass through Comparable, so whatever it does not clear has to survive the trip. A
  // field that the newer schema does not keep would need a line there.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(Comparable(reread.SheetList[i]) == Comparable(workbook.SheetList[i])) << i;
  // The old row set only PILOT, yet five lines come back, because the fixed charges become lines
  // whether or not they were filled in.
  EXPECT_EQ(reread.SheetList[0].PortSectionData.List.at(0).PortChargeData.List.size(), 5u);
}

}  // namespace
