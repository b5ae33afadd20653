// Loads and saves of schema-3100 files through the dispatcher: the schema step, the
// transactional replace-all save, the history, locked files and unreadable rows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/v3100/tmSQLDBManagement_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "storage/sqldb/tmSQLScript.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "tmRowColumnTable.h"
#include "tmRowTestSupport.h"
#include "tmStorageTestSupport.h"

using namespace tmrowtest;

namespace {

// Works with the built-in families, so each save and load here runs the real schema code. The
// error record is global and is cleared on both sides, because several tests end by checking that
// it is empty.
class SQLDBManagement3100 : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  // A table name cannot be bound as a parameter, so it is pasted into the statement; pass fixed
  // names only.
  qint64 Count(const QString& APath, const char* ATable) const {
    return SelectValue(APath, QStringLiteral("SELECT count(*) FROM %1;").arg(QLatin1String(ATable)))
        .toLongLong();
  }
  // Takes the first column of each row in the order of the query, so callers that compare whole
  // lists need an ORDER BY. NULL comes out as an empty string.
  QStringList Texts(const QString& APath, const QString& ASQL) const {
    QStringList texts;
    for (const QVariantList& row : SelectRows(APath, ASQL)) texts << row.value(0).toString();
    return texts;
  }
  QStringList ColumnsOf(const QString& APath, const char* ATable) const {
    QStringList names;
    for (const QVariantList& row :
         SelectRows(APath, QStringLiteral("PRAGMA table_info(%1);").arg(QLatin1String(ATable))))
      names << row.value(1).toString();
    return names;
  }

  QTemporaryDir dir_;
};

// A workbook of revision 3100 as an earlier program wrote it, made with plain SQL: two
// sheets, a vessel section for the first, cargoes, ports with charge lines, an
// other-expense line and a log entry.
QString MakeV3100File(const QString& APath) {
  using namespace tmSQLDBTables_V3100;
  QStringList statements;
  // Walks the table kinds by number, which relies on them running without gaps from 0 to
  // tmeTntPortChargeItem. Code 18 asks for the tables as they were at revision 3100, without later
  // columns such as IS_LOCAL_ECA.
  for (int t = 0; t <= int(TtmeTableNameType::tmeTntPortChargeItem); ++t)
    statements << TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(TtmeTableNameType(t), 18);
  // The values are picked so that each can be recognised after conversion. One sheet has a NULL
  // route and the other a two-byte one, and the charge lines go in with index 1 before index 0, so
  // that reading them in plain row order would show.
  statements << "INSERT INTO TM_WORKBOOK_LOG (LOG_INDEX, USER, TIME, VERSION, VIEW_PROPERTY) "
                "VALUES (0, 'planner', 45000.5, 3100, '<log/>');"
             << "INSERT INTO TM_SHEET (SHEET_UID, SHEET_INDEX, VOYAGE, IS_USE, ROUTE_TYPE, "
                "BUNKER_PRICE_TYPE, RESULT_TOTAL_PROFIT, IS_PORT_SUEZ, PORT_DISTANCE) VALUES "
                "('S-ONE', 0, 'Voyage one', 1, 8, 2, 12345.5, 1, NULL), "
                "('S-TWO', 1, 'Voyage two', 0, 0, 0, -50, 0, X'0102');"
             << "INSERT INTO TM_VESSEL_SECTION (SHEET_UID, ID, MV, BUNKER_FULL_DO_SEA, "
                "BUNKER_FULL_FO_LADEN) VALUES ('S-ONE', 42, 'MV Alpha', 12, 30);"
             << "INSERT INTO TM_CARGO_ITEM (SHEET_UID, CARGO_UID, CARGO_INDEX, NAME, QUANTITY, "
                "TERM_TYPE) VALUES ('S-ONE', 'C-ONE', 0, 'Coal', 50000, 5), "
                "('S-TWO', 'C-TWO', 0, 'Grain', 30000, 1);"
             << "INSERT INTO TM_PORT_ITEM (SHEET_UID, PORT_UID, PORT_INDEX, PORT_TYPE, PORT_NAME, "
                "IS_SECA, DISTANCE_SECA_ORIGIN, DISTANCE_SECA_MODIFY, LAYTIME_LAYTIME_RATE_ACTUAL, "
                "LAYTIME_CHARTER_TERM_TYPE) VALUES "
                "('S-ONE', 'P-ONE', 0, 5, 'Suez', 1, 120, 110, 6000, 5), "
                "('S-ONE', 'P-TWO', 1, 3, 'Jeddah', 0, 0, 0, 0, 0);"
             << "INSERT INTO TM_OTHER_EXPENSE_ITEM (SHEET_UID, OTHER_EXPENSE_UID, "
                "OTHER_EXPENSE_INDEX, NAME, COST) VALUES ('S-ONE', 'O-ONE', 0, 'Canal dues', 800);"
             << "INSERT INTO TM_PORT_CHARGE_ITEM (SHEET_UID, PORT_UID, PORT_CHARGE_UID, "
                "PORT_CHARGE_INDEX, NAME, COST) VALUES "
                "('S-ONE', 'P-ONE', 'G-TWO', 1, 'Tuggage', 200), "
                "('S-ONE', 'P-ONE', 'G-ONE', 0, 'Pilotage', 100);"
             << "PRAGMA user_version = 3100;";
  // The key makes this an encrypted workbook, so the save further on has to keep it encrypted.
  tmstoragetest::MakeDatabase(APath, statements, tmstoragetest::WorkBookKey());
  return APath;
}

// Follows one file through load, save and second load. The load must fill what revision 3100 lacks
// without touching the file, the save must add the newer columns, and the second load, now reading
// those, must give the same records as the first.
TEST_F(SQLDBManagement3100, UpgradesA3100FileInPlaceKeepingItsRows) {
  const QString path = MakeV3100File(Path("old.tmd3"));
  ASSERT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3100);

  Records first;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&first.workbook, path, 3100));
  const auto& sheets = first.workbook.SheetList;
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].Voyage, "Voyage one");
  EXPECT_EQ(sheets[1].Voyage, "Voyage two");
  // Stored numbers become enumeration values: ROUTE_TYPE 8 here, BUNKER_PRICE_TYPE 2 on the next
  // line.
  EXPECT_EQ(sheets[0].RouteType, TtmeRouteType::tmeRtJWLA022);
  EXPECT_EQ(sheets[0].BunkerPriceSectionData.PriceType, TtmePriceType::tmePtFIFO);
  // Revision 3100 has no column for the kind of ECA, so both sheets come out as global.
  EXPECT_TRUE(sheets[0].ECA.IsGlobal);
  EXPECT_TRUE(sheets[1].ECA.IsGlobal);
  EXPECT_EQ(sheets[0].VesselSectionData.MV, "MV Alpha");
  EXPECT_EQ(sheets[0].VesselSectionData.Bunker.Full.DieselOil.Sea(), 12);
  EXPECT_EQ(sheets[0].VesselSectionData.Bunker.Full.FuelOil.Laden, 30);
  ASSERT_EQ(sheets[0].CargoSectionData.List.size(), 1u);
  EXPECT_EQ(sheets[0].CargoSectionData.List[0].TermType, TtmeLinerTermType::tmeLttBTBT);
  ASSERT_EQ(sheets[0].PortSectionData.List.size(), 2u);
  const TtmrPortItemData& suez = sheets[0].PortSectionData.List[0];
  EXPECT_EQ(suez.PortType, TtmePortType::tmePtCanal);
  // Filled from IS_SECA and the two DISTANCE_SECA columns, the only source at this revision.
  EXPECT_TRUE(suez.IsECA);
  EXPECT_EQ(suez.Distance.ECA.Origin, 120);
  EXPECT_EQ(suez.Distance.ECA.Modify, 110);
  EXPECT_EQ(suez.Rate, 6000);
  EXPECT_EQ(suez.LayTimeData.Charter.TermType, TtmeLayTimeTermType::tmeLtttHINC);
  // No such column exists in the file yet, so the field keeps its default of false.
  EXPECT_FALSE(suez.IsShoreCrane);
  EXPECT_FALSE(suez.LSOption.IsPort);
  ASSERT_EQ(suez.PortChargeData.List.size(), 2u);
  EXPECT_EQ(suez.PortChargeData.List[0].Name, "Pilotage");  // in index order
  EXPECT_EQ(suez.PortChargeData.List[1].Name, "Tuggage");
  // A NULL route and a stored one must stay distinguishable: the first gives no bytes, the second
  // exactly the two that were written.
  EXPECT_TRUE(sheets[0].PortSectionData.Distance->GetByteArray().isEmpty());
  EXPECT_EQ(sheets[1].PortSectionData.Distance->GetByteArray(), QByteArray("\x01\x02", 2));
  // Loading keeps the file at its revision.
  EXPECT_FALSE(ColumnsOf(path, "TM_SHEET").contains("IS_LOCAL_ECA"));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3100);

  // Version 3218 belongs to the revision that begins at 3210, and that is the number stamped.
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &first.workbook, 3218));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3210);
  // These totals include the columns added by the schema step; a change to the newest revision's
  // columns has to be followed here.
  EXPECT_EQ(ColumnsOf(path, "TM_SHEET").size(), 61);
  EXPECT_EQ(ColumnsOf(path, "TM_PORT_ITEM").size(), 60);
  EXPECT_EQ(Texts(path, "SELECT VOYAGE FROM TM_SHEET ORDER BY SHEET_INDEX;"),
            QStringList({"Voyage one", "Voyage two"}));
  // The counts equal those of the old file. Rows added without removing the old ones would show as
  // doubled.
  EXPECT_EQ(Count(path, "TM_CARGO_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_PORT_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_PORT_CHARGE_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_OTHER_EXPENSE_ITEM"), 1);
  EXPECT_EQ(Count(path, "TM_WORKBOOK_LOG"), 1);
  // The new columns hold what the loaded records hold: the global ECA of an old file,
  // the ECA figures of its SECA columns, and the defaults.
  EXPECT_EQ(Texts(path,
                  "SELECT IS_ECA_GLOBAL || IS_ECA_LOCAL || IS_ECA_SELECTIVE || "
                  "IS_LOCAL_ECA || IS_PORT_KIEL FROM TM_SHEET ORDER BY SHEET_INDEX;"),
            QStringList({"10000", "10000"}));
  EXPECT_EQ(Texts(path,
                  "SELECT IS_ECA || IS_SHORE_CRANE || IS_LS_OPTION_PORT || "
                  "IS_LS_OPTION_DISTANCE || ' ' || DISTANCE_ECA_ORIGIN || ' ' || "
                  "DISTANCE_ECA_MODIFY FROM TM_PORT_ITEM ORDER BY PORT_INDEX;"),
            QStringList({"1000 120.0 110.0", "0000 0.0 0.0"}));

  // Comparing whole records catches fields that the checks above do not name, including any that
  // the save dropped or changed.
  Records again;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&again.workbook, path, 3210));
  ExpectStoredFieldsEqual(first, again);
  EXPECT_FALSE(GlobalError.IsError());
}

// A save whose cargo table fails (two cargoes of a sheet under one UID) writes nothing:
// the file keeps every row it had and every byte (not even the schema step's new
// columns reach it), and the error record names the file and the failed row.
TEST_F(SQLDBManagement3100, FailedCargoConversionRollsTheWholeSaveBack) {
  const QString path = MakeV3100File(Path("old.tmd3"));
  TtmrWorkBookData workbook;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3100));
  // The new name and the extra sheet are valid changes. If part of the save were committed, one of
  // them would show in the file.
  workbook.SheetList[0].Voyage = QStringLiteral("Renamed");
  workbook.SheetList.push_back(TtmSheetDataUtility::NewData());
  auto& cargoes = workbook.SheetList[1].CargoSectionData.List;
  // Sheet S-TWO now has C-TWO twice, which breaks the table's key only when the second cargo is
  // inserted, after the sheets have been handled.
  cargoes.push_back(cargoes[0]);
  // Taken after the load and before the save, so a difference can only come from the save.
  const QByteArray before = tmstoragetest::ReadFile(path);

  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  EXPECT_EQ(tmstoragetest::ReadFile(path), before);
  const QString message = GlobalError.GetMessage();
  // The message has to begin with the path, so that a user with several workbooks knows which one
  // failed.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QLatin1String("TM_CARGO_ITEM"))) << message.toStdString();
  // The rows are checked table by table as well, which also proves that the file still opens with
  // its key.
  EXPECT_EQ(Texts(path, "SELECT VOYAGE FROM TM_SHEET ORDER BY SHEET_INDEX;"),
            QStringList({"Voyage one", "Voyage two"}));
  EXPECT_EQ(Texts(path, "SELECT NAME FROM TM_CARGO_ITEM ORDER BY SHEET_UID;"),
            QStringList({"Coal", "Grain"}));
  EXPECT_EQ(Count(path, "TM_VESSEL_SECTION"), 1);
  EXPECT_EQ(Count(path, "TM_PORT_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_PORT_CHARGE_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_OTHER_EXPENSE_ITEM"), 1);
  EXPECT_EQ(Count(path, "TM_WORKBOOK_LOG"), 1);

  TtmrWorkBookData reread;
  // Asks for 3210 although the file is still at 3100, so the load has to cope with columns that
  // are not there yet.
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&reread, path, 3210));
  ASSERT_EQ(reread.SheetList.size(), 2u);
  EXPECT_EQ(reread.SheetList[0].Voyage, "Voyage one");
}

// Saves three sheets and then only the middle one over them. Whatever belonged to the first and
// third sheets must be gone from each table, and what is left must load back unchanged.
TEST_F(SQLDBManagement3100, SaveReplacesEveryRowOfTheWorkBook) {
  const QString path = Path("book.tmd3");
  // The arguments are the numbers of sheets, cargoes per sheet, ports per sheet, charges per port
  // and other expenses per sheet.
  TtmrWorkBookData three = MakeWorkBook(3, 2, 3, 2, 2);
  three.LogList.push_back(TtmLogDataUtility::NewData());
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &three, 3210));
  // 3 sheets with 3 ports of 2 charges each make 18.
  EXPECT_EQ(Count(path, "TM_PORT_CHARGE_ITEM"), 18);

  TtmrWorkBookData one;
  one.SheetList = {three.SheetList[1]};  // no log entries
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &one, 3210));
  const QString uid = one.SheetList[0].Status.UID;
  // One distinct UID per table proves two things at once: no row of another sheet survived, and no
  // table was left without rows, since that would give an empty list.
  for (const char* table :
       {"TM_SHEET", "TM_VESSEL_SECTION", "TM_LOADABLE_QUANTITY", "TM_CARGO_ITEM", "TM_PORT_ITEM",
        "TM_OTHER_EXPENSE_ITEM", "TM_PORT_CHARGE_ITEM"})
    EXPECT_EQ(
        Texts(path, QStringLiteral("SELECT DISTINCT SHEET_UID FROM %1;").arg(QLatin1String(table))),
        QStringList{uid})
        << table;
  EXPECT_EQ(Count(path, "TM_CARGO_ITEM"), 2);
  EXPECT_EQ(Count(path, "TM_PORT_ITEM"), 3);
  // One sheet with 3 ports of 2 charges.
  EXPECT_EQ(Count(path, "TM_PORT_CHARGE_ITEM"), 6);
  // The log belongs to what a save replaces, so a workbook without entries empties the table that
  // held one.
  EXPECT_EQ(Count(path, "TM_WORKBOOK_LOG"), 0);

  Records saved;
  saved.workbook = one;
  Records loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded.workbook, path, 3210));
  ExpectStoredFieldsEqual(saved, loaded);
}

// A save into an existing encrypted workbook keeps all it does not replace: another
// program's table with its rows, index, view, trigger and AUTOINCREMENT counter. The
// workbook tables hold the new rows only, the file keeps its salt (so it opens with the
// passphrase alone), and the twelve sheets that went leave no free pages behind: the
// new file is written without them rather than as a copy with them deleted.
TEST_F(SQLDBManagement3100, ASaveKeepsWhatItDoesNotReplaceAndNoFreedPages) {
  const QString path = Path("book.tmd3");
  TtmrWorkBookData twelve = MakeWorkBook(12, 3, 4, 2, 2);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &twelve, 3210));
  // Sets up the foreign objects. Deleting note 3 leaves the AUTOINCREMENT counter at 3 while the
  // highest row is 2, so a lost counter would show in the next ID.
  Execute(path, {"CREATE TABLE NOTES (ID INTEGER PRIMARY KEY AUTOINCREMENT, BODY TEXT);",
                 "CREATE INDEX NOTES_BODY ON NOTES (BODY);",
                 "INSERT INTO NOTES (BODY) VALUES ('first'), ('second'), ('third');",
                 "DELETE FROM NOTES WHERE ID = 3;",
                 "CREATE VIEW NOTE_COUNT AS SELECT count(*) AS N FROM NOTES;",
                 "CREATE TRIGGER SHEET_NOTE AFTER INSERT ON TM_SHEET BEGIN "
                 "INSERT INTO NOTES (BODY) VALUES (NEW.VOYAGE); END;"});
  // An encrypted file begins with its 16-byte salt, from which the page key is derived together
  // with the passphrase.
  const QByteArray salt = tmstoragetest::ReadFile(path).left(16);

  TtmrWorkBookData one;
  // Index 5 is the sheet whose voyage reads "Voyage 5"; the trigger copies that text into NOTES.
  one.SheetList = {twelve.SheetList[5]};
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &one, 3210));

  // The counter stood at 3 after the third note went: the trigger's note is the 4th.
  QStringList notes;
  for (const QVariantList& row : SelectRows(path, "SELECT ID, BODY FROM NOTES ORDER BY ID;"))
    notes << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
  // Had the counter not been carried over, the new note would have the ID 3. A single new note
  // also shows that the trigger ran once, for the one sheet inserted.
  EXPECT_EQ(notes, QStringList({"1 first", "2 second", "4 Voyage 5"}));
  // The view is evaluated and not merely looked up, so it has to work against the new table.
  EXPECT_EQ(SelectValue(path, "SELECT N FROM NOTE_COUNT;").toInt(), 3);
  // Indexes that SQLite makes itself for keys and UNIQUE columns are named sqlite_autoindex and
  // are left out of the comparison.
  EXPECT_EQ(Texts(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                        "name NOT LIKE 'sqlite_autoindex%' ORDER BY name;"),
            QStringList{"NOTES_BODY"});
  EXPECT_EQ(Count(path, "TM_SHEET"), 1);
  EXPECT_EQ(Count(path, "TM_CARGO_ITEM"), 3);
  // One sheet with 4 ports of 2 charges.
  EXPECT_EQ(Count(path, "TM_PORT_CHARGE_ITEM"), 8);
  // Free pages would mean that the old rows had been deleted inside a copied file.
  EXPECT_EQ(SelectValue(path, "PRAGMA freelist_count;").toInt(), 0);
  EXPECT_EQ(tmstoragetest::ReadFile(path).left(16), salt);
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3210);

  // Without this the load could reuse the cached key and would pass even if the file no longer
  // opened by its passphrase.
  TtmSQLConnection::ForgetDerivedKeys();
  Records saved;
  saved.workbook = one;
  Records loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded.workbook, path, 3210));
  ExpectStoredFieldsEqual(saved, loaded);
  EXPECT_FALSE(GlobalError.IsError());
}

// A plain workbook (no key) is saved plain, with its other tables, as before.
TEST_F(SQLDBManagement3100, APlainWorkBookStaysPlainWithItsOtherTables) {
  const QString path = Path("plain.tmd3");
  QStringList statements;
  // The same walk over the table kinds as in MakeV3100File, which cannot be used here because it
  // always sets a key.
  for (int t = 0; t <= int(tmSQLDBTables_V3100::TtmeTableNameType::tmeTntPortChargeItem); ++t)
    statements << TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(
        tmSQLDBTables_V3100::TtmeTableNameType(t), 18);
  statements << "CREATE TABLE NOTES (BODY TEXT);" << "INSERT INTO NOTES VALUES ('kept');"
             << "PRAGMA user_version = 3100;";
  // No key argument, so the file is plain.
  tmstoragetest::MakeDatabase(path, statements);

  TtmrWorkBookData two = MakeWorkBook(2, 1, 2, 1, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &two, 3210));
  // The signature is readable only in a file that is not encrypted; a save that applied the key
  // would lose it.
  EXPECT_TRUE(tmstoragetest::ReadFile(path).startsWith("SQLite format 3"));
  EXPECT_EQ(tmstoragetest::QueryInteger(path, "SELECT count(*) FROM TM_SHEET;"), 2);
  // Asks for the row's text and not only for the table, since recreating the schema alone would
  // leave NOTES empty.
  EXPECT_EQ(tmstoragetest::QueryInteger(path, "SELECT count(*) FROM NOTES WHERE BODY = 'kept';"), 1);
}

// A table whose schema a new file refuses (its column names a collation that only the
// program which made it had): the save falls back to a copy of the whole file, which
// keeps the table and its rows, and succeeds without an error.
int ReverseOrder(void*, int ALeft, const void* ALeftText, int ARight, const void* ARightText) {
  // Reverses the byte order of the two texts by negating the comparison. The lengths are passed on
  // because SQLite does not end the texts with a zero.
  return -QByteArray(static_cast<const char*>(ALeftText), ALeft)
              .compare(QByteArray(static_cast<const char*>(ARightText), ARight));
}

// Builds a file holding a table that other connections can read but cannot create, then saves over
// it. The save has to notice the refusal, take the slower way and leave no trace of the first
// attempt.
TEST_F(SQLDBManagement3100, ASaveFallsBackToACopyWhereANewFileRefusesTheSchema) {
  const QString path = Path("book.tmd3");
  TtmrWorkBookData twelve = MakeWorkBook(12, 3, 4, 2, 2);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &twelve, 3210));
  {
    // The inner block closes this connection before the save. A collation is registered for one
    // connection only, so afterwards TM_REVERSE exists as a name in the schema and nowhere else.
    TtmSQLConnection connection;
    ASSERT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 18, false, path));
    connection.Connect();
    ASSERT_EQ(sqlite3_create_collation(connection.Handle(), "TM_REVERSE", SQLITE_UTF8, nullptr,
                                       ReverseOrder),
              SQLITE_OK);
    // The table has to be created here, while the collation is known; SQLite refuses the statement
    // on a connection without it.
    ASSERT_EQ(sqlite3_exec(connection.Handle(),
                           "CREATE TABLE LIMITS (V TEXT COLLATE TM_REVERSE);"
                           "INSERT INTO LIMITS VALUES ('a'), ('b');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }

  TtmrWorkBookData one;
  one.SheetList = {twelve.SheetList[2]};
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &one, 3210));
  // Ordered by rowid because sorting by V would need the unknown collation and fail.
  EXPECT_EQ(Texts(path, "SELECT V FROM LIMITS ORDER BY rowid;"), QStringList({"a", "b"}));
  EXPECT_EQ(Texts(path, "SELECT VOYAGE FROM TM_SHEET;"), QStringList{"Voyage 2"});
  // The copy still holds the pages of the eleven sheets that went.
  EXPECT_GT(SelectValue(path, "PRAGMA freelist_count;").toInt(), 0);
  // The first attempt's refusal is dealt with inside the save and must not stay in the error
  // record.
  EXPECT_FALSE(GlobalError.IsError());
  // The file started by the abandoned attempt must be gone, hidden or not.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.tmd3"});
}

// A workbook may lack a table. The load then makes it and leaves the fields it would have filled
// at their defaults, while the other tables load as usual.
TEST_F(SQLDBManagement3100, LoadCreatesAMissingTableAndReadsTheRest) {
  const QString path = Path("book.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(2, 1, 1, 0, 0);
  // Any value other than the default will do: the 0 found after the load then shows that the
  // figure went with the table.
  workbook.SheetList[0].LoadableQuantityData.MT.DWT = 55'000;
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  Execute(path, {"DROP TABLE TM_LOADABLE_QUANTITY;"});

  TtmrWorkBookData loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded, path, 3210));
  ASSERT_EQ(loaded.SheetList.size(), 2u);
  // "Cargo 1.0" is sheet 1, cargo 0. The second sheet is checked to show that reading went on past
  // the gap.
  EXPECT_EQ(loaded.SheetList[1].CargoSectionData.List[0].Name, "Cargo 1.0");
  EXPECT_EQ(loaded.SheetList[0].LoadableQuantityData.MT.DWT, 0);
  EXPECT_EQ(Count(path, "TM_LOADABLE_QUANTITY"), 0);  // there again, empty
}

// Rows whose parent is missing are not the workbook's: they are passed over.
TEST_F(SQLDBManagement3100, RowsWithoutTheirParentArePassedOver) {
  // One sheet with 2 cargoes and 2 ports of 2 charges each, so every list that loses a row keeps
  // one to compare.
  const QString path = Path("book.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 2, 2, 2, 0);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  const QString cargo = workbook.SheetList[0].CargoSectionData.List[0].Status.UID;
  const QString charge =
      workbook.SheetList[0].PortSectionData.List[1].PortChargeData.List[0].Status.UID;
  // The rows stay in their tables but point to a sheet and a port that do not exist. The charge
  // keeps its valid SHEET_UID, so only the port lookup can reject it.
  Execute(path,
          {QStringLiteral("UPDATE TM_CARGO_ITEM SET SHEET_UID = 'nowhere' WHERE CARGO_UID = '%1';")
               .arg(cargo),
           QStringLiteral("UPDATE TM_PORT_CHARGE_ITEM SET PORT_UID = 'nowhere' "
                          "WHERE PORT_CHARGE_UID = '%1';")
               .arg(charge)});

  TtmrWorkBookData loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded, path, 3210));
  const TtmrSheetData& sheet = loaded.SheetList.at(0);
  ASSERT_EQ(sheet.CargoSectionData.List.size(), 1u);
  // The first cargo was orphaned, so the second, numbered 1, is now alone in the list.
  EXPECT_EQ(sheet.CargoSectionData.List[0].Name, "Cargo 0.1");
  EXPECT_EQ(sheet.PortSectionData.List[0].PortChargeData.List.size(), 2u);
  // Only the port that lost a charge is affected; its neighbour above still has both.
  EXPECT_EQ(sheet.PortSectionData.List[1].PortChargeData.List.size(), 1u);
  // Orphaned rows are neither a failure nor a reported error, in contrast to rows that cannot be
  // converted.
  EXPECT_FALSE(GlobalError.IsError());
}

// A revision-3169 file written by another program with differing old and new columns:
// the revision's own columns win; read as 3151 the old columns are used.
TEST_F(SQLDBManagement3100, LaterRevisionColumnsWinOverEarlierOnes) {
  const QString path = Path("book.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 0, 1, 0, 0);
  // Saving at 3169 creates the columns of both generations, which the next statement then sets
  // against each other.
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3169));
  // Old and new columns now contradict each other: IS_LOCAL_ECA says 0 where IS_ECA_LOCAL says 1,
  // and the origin distance is 5 in the SECA column but 7 in the ECA one. Each figure found later
  // thus tells which column was read.
  Execute(path, {"UPDATE TM_SHEET SET IS_LOCAL_ECA = 0, IS_ECA_LOCAL = 1, IS_ECA_GLOBAL = 0;",
                 "UPDATE TM_PORT_ITEM SET IS_SECA = 0, IS_ECA = 1, DISTANCE_SECA_ORIGIN = 5, "
                 "DISTANCE_ECA_ORIGIN = 7;"});
  TtmrWorkBookData as3169;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&as3169, path, 3169));
  EXPECT_TRUE(as3169.SheetList[0].ECA.IsLocal);
  EXPECT_FALSE(as3169.SheetList[0].ECA.IsGlobal);
  EXPECT_TRUE(as3169.SheetList[0].PortSectionData.List[0].IsECA);
  EXPECT_EQ(as3169.SheetList[0].PortSectionData.List[0].Distance.ECA.Origin, 7);

  // The file is the same and still stamped 3169; the version passed in chooses the columns.
  TtmrWorkBookData as3151;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&as3151, path, 3151));
  EXPECT_FALSE(as3151.SheetList[0].ECA.IsLocal);
  // IS_ECA_GLOBAL holds 0, so this true cannot come from it: at 3151 a sheet that is not local
  // counts as global.
  EXPECT_TRUE(as3151.SheetList[0].ECA.IsGlobal);
  EXPECT_FALSE(as3151.SheetList[0].PortSectionData.List[0].IsECA);
  EXPECT_EQ(as3151.SheetList[0].PortSectionData.List[0].Distance.ECA.Origin, 5);
}

// Values written by other programs that still convert, and NULL columns.
TEST_F(SQLDBManagement3100, TolerableStoredValuesLoad) {
  const QString path = Path("book.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 0, 0);
  // Not zero, so that the 0 read back for the NULL cannot be the saved figure.
  workbook.SheetList[0].CargoSectionData.List[0].Freight = 21.5;
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  // Covers the lenient conversions: truth values as words in either case, a number stored as text,
  // a whole number stored as a real, and NULL in columns of several kinds.
  Execute(path, {"UPDATE TM_SHEET SET ROUTE_TYPE = 8, IS_USE = 'TRUE', IS_SYNC = 'false', "
                 "VOYAGE = NULL, NAVIGATION_POINT = '12.5', PORT_DISTANCE = NULL;",
                 "UPDATE TM_CARGO_ITEM SET FREIGHT = NULL, NAME = NULL, QUANTITY = 3, "
                 "IS_LINER_TERM_LUMPSUM = NULL, TERM_TYPE = 5.0;"});
  TtmrWorkBookData loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded, path, 3210));
  const TtmrSheetData& sheet = loaded.SheetList.at(0);
  EXPECT_EQ(sheet.RouteType, TtmeRouteType::tmeRtJWLA022);
  // The text 'TRUE' counts as true, and 'false' on the next line as false although it is not
  // empty.
  EXPECT_TRUE(sheet.IsUse);
  EXPECT_FALSE(sheet.IsSync);
  EXPECT_TRUE(sheet.Voyage.isEmpty());
  EXPECT_EQ(sheet.NavigationData.Point, 12.5);
  // A NULL route is an empty one, not an unreadable one, so it does not fail the load.
  EXPECT_TRUE(sheet.PortSectionData.Distance->GetByteArray().isEmpty());
  const TtmrCargoItemData& cargo = sheet.CargoSectionData.List.at(0);
  // NULL falls back to the default of the field's kind: 0 for the freight, an empty name, false
  // for the lump sum flag.
  EXPECT_EQ(cargo.Freight, 0);
  EXPECT_TRUE(cargo.Name.isEmpty());
  EXPECT_EQ(cargo.Quantity.Value, 3);
  EXPECT_FALSE(cargo.LinerTermData.LumpSum.IsLumpSum);
  EXPECT_EQ(cargo.TermType, TtmeLinerTermType::tmeLttBTBT);
}

// A row that cannot be converted fails the load and says which row and why; the file
// is left as it is (a later replace-all save must not delete what could not be read).
TEST_F(SQLDBManagement3100, UnreadableRowFailsTheLoadWithItsReason) {
  // One row of each kind and a log entry, so that every table tried below has exactly one row to
  // spoil.
  TtmrWorkBookData workbook = MakeWorkBook(1, 1, 1, 1, 1);
  workbook.LogList.push_back(TtmLogDataUtility::NewData());
  const QString original = Path("good.tmd3");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(original, &workbook, 3210));
  const TtmrSheetData& sheet = workbook.SheetList[0];
  const TtmrPortItemData& port = sheet.PortSectionData.List[0];
  // One way to spoil a row: the statement that does it, and the three things the error message
  // then has to name.
  struct Case {
    const char* table;
    QString key;  // what names the row
    const char* update;
    const char* column;
  };
  // The bad values differ in kind: numbers outside an enumeration, words where a number or truth
  // value belongs, a blob, and a decimal comma. The log version 5000000000 does not fit 32 bits;
  // cut down instead of refused it would pass as 705032704.
  const Case cases[] = {
      {"TM_WORKBOOK_LOG", "0", "UPDATE TM_WORKBOOK_LOG SET VERSION = 5000000000;", "VERSION"},
      {"TM_SHEET", sheet.Status.UID, "UPDATE TM_SHEET SET ROUTE_TYPE = 9;", "ROUTE_TYPE"},
      {"TM_VESSEL_SECTION", sheet.Status.UID, "UPDATE TM_VESSEL_SECTION SET VESSEL_TYPE = 4;",
       "VESSEL_TYPE"},
      {"TM_LOADABLE_QUANTITY", sheet.Status.UID,
       "UPDATE TM_LOADABLE_QUANTITY SET MT_DRAFT_TYPE = 70000;", "MT_DRAFT_TYPE"},
      {"TM_CARGO_ITEM", sheet.CargoSectionData.List[0].Status.UID,
       "UPDATE TM_CARGO_ITEM SET TERM_TYPE = 6;", "TERM_TYPE"},
      {"TM_PORT_ITEM", port.Status.UID, "UPDATE TM_PORT_ITEM SET WEATHER = 'heavy';", "WEATHER"},
      {"TM_PORT_ITEM", port.Status.UID, "UPDATE TM_PORT_ITEM SET IS_ECA = 'maybe';", "IS_ECA"},
      {"TM_OTHER_EXPENSE_ITEM",
       sheet.OperationExpenseSectionData.OtherExpenseData.List[0].Status.UID,
       "UPDATE TM_OTHER_EXPENSE_ITEM SET COST = X'00';", "COST"},
      {"TM_PORT_CHARGE_ITEM", port.PortChargeData.List[0].Status.UID,
       "UPDATE TM_PORT_CHARGE_ITEM SET COST = '1,5';", "COST"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own copy, so a file holds one bad row and the message cannot be about an
    // earlier one.
    const QString path = Path(QStringLiteral("bad%1.tmd3").arg(n++));
    ASSERT_TRUE(QFile::copy(original, path));
    Execute(path, {QLatin1String(c.update)});
    const QString& key = c.key;
    // Read after the row was spoiled, because it is the load that must not change the file.
    const QByteArray before = tmstoragetest::ReadFile(path);

    // Needed in each round: the previous case left its error behind, and its message could satisfy
    // the checks.
    GlobalError.Clear();
    TtmrWorkBookData loaded;
    EXPECT_FALSE(TtmSQLDBManagement::LoadData(&loaded, path, 3210)) << c.update;
    EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError) << c.update;
    EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError) << c.update;
    const QString message = GlobalError.GetMessage();
    EXPECT_TRUE(message.contains(QLatin1String(c.table))) << message.toStdString();
    EXPECT_TRUE(message.contains(key)) << message.toStdString();
    // The column is required as well as the row, since a port row alone has dozens of fields that
    // could be at fault.
    EXPECT_TRUE(message.contains(QLatin1String(c.column))) << message.toStdString();
    EXPECT_EQ(tmstoragetest::ReadFile(path), before) << c.update;
  }
}

// A route object that cannot read the stored route bytes fails the load, rather than
// dropping the sheet.
TEST_F(SQLDBManagement3100, RejectedRouteFailsTheLoad) {
  // Only SetByteArray matters, whose false says that the bytes cannot be read. The other overrides
  // are there because a class with pure virtual methods left open could not be created.
  class RejectingRoute : public TtmDistanceObject {
   public:
    QString GetText() const override { return {}; }
    void SetText(const QString&) override {}
    TtmeDistanceType GetDistanceType() const override { return {}; }
    void SetDistanceType(TtmeDistanceType) override {}
    bool SetByteArray(const QByteArray&) override { return false; }
  };
  const QString path = Path("book.tmd3");
  TtmrWorkBookData workbook = MakeWorkBook(2, 0, 0, 0, 0);
  // Gives the second sheet a route to store, so that its row is the one the load stumbles over.
  workbook.SheetList[1].PortSectionData.Distance->SetByteArray("enciphered route");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));

  // Installed after the save, so the workbook above keeps its ordinary route objects and only the
  // load creates rejecting ones.
  TtmDistanceObject::SetFactory([] { return std::make_unique<RejectingRoute>(); });
  TtmrWorkBookData loaded;
  const bool ok = TtmSQLDBManagement::LoadData(&loaded, path, 3210);
  // The factory is shared by all tests and is put back before the first check, so that no outcome
  // below can leave it in place.
  TtmDistanceObject::SetFactory({});
  EXPECT_FALSE(ok);
  EXPECT_TRUE(GlobalError.GetMessage().contains("PORT_DISTANCE"))
      << GlobalError.GetMessage().toStdString();
  // The UID has to be that of the sheet whose route was refused.
  EXPECT_TRUE(GlobalError.GetMessage().contains(workbook.SheetList[1].Status.UID));
}

// Another program holds a lock on the file: the save fails with the database's own
// message in the error record, and the file keeps its rows.
TEST_F(SQLDBManagement3100, LockedFileReportsTheDatabaseMessage) {
  // The two locks stop a save at different points. After BEGIN IMMEDIATE with a write, others can
  // still read but not write; BEGIN EXCLUSIVE shuts out readers too, so even reading the old
  // content fails.
  for (const char* lock : {"BEGIN IMMEDIATE; DELETE FROM TM_WORKBOOK_LOG;", "BEGIN EXCLUSIVE;"}) {
    // The length of the lock text, 45 or 16, merely gives each round its own file name.
    const QString path = Path(QStringLiteral("locked%1.tmd3").arg(QLatin1String(lock).size()));
    TtmrWorkBookData before = MakeWorkBook(2, 1, 1, 0, 0);
    ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &before, 3210));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    const QByteArray key = tmstoragetest::WorkBookKey();
    // Without the key this connection could not read the file, and the lock statement would fail.
    sqlite3_key(other, key.constData(), int(key.size()));
    ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK) << lock;

    GlobalError.Clear();
    // One sheet against the two in the file, so the count at the end tells which workbook is
    // stored.
    TtmrWorkBookData after = MakeWorkBook(1, 0, 0, 0, 0);
    EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &after, 3210)) << lock;
    EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError) << lock;
    EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError) << lock;
    EXPECT_TRUE(GlobalError.GetMessage().contains("database is locked", Qt::CaseInsensitive))
        << lock << ": " << GlobalError.GetMessage().toStdString();

    // Also takes back the DELETE of the first variant. The lock must be gone before the file is
    // loaded again.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    TtmrWorkBookData reread;
    ASSERT_TRUE(TtmSQLDBManagement::LoadData(&reread, path, 3210)) << lock;
    EXPECT_EQ(reread.SheetList.size(), 2u) << lock;
  }
}

// AName needs a %1, which becomes the entry's index. ADBCount is the number of leading entries
// that count as already stored; with the default of 0 all of them are new.
TtmrHistoryData History(int ACount, const QString& AName, int ADBCount = 0) {
  TtmrHistoryData history;
  // The most rows that the table may keep after a save.
  history.LimitCount = 1000;
  history.DBCount = ADBCount;
  for (int i = 0; i < ACount; ++i) {
    TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
    cargo.Name = AName.arg(i);
    history.CargoItemList.push_back(cargo);
  }
  return history;
}

// 990 stored rows and 20 new ones make 1010, which is 10 over the limit. The oldest ten have to
// go, leaving the IDs 11 to 1010.
TEST_F(SQLDBManagement3100, HistoryKeepsItsNewest1000Rows) {
  const QString path = Path("user.hdb");
  const TtmrHistoryData old = History(990, QStringLiteral("old %1"));
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &old, 3218));
  EXPECT_EQ(Count(path, "TM_HISTORY"), 990);
  const TtmrHistoryData fresh = History(20, QStringLiteral("new %1"));
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &fresh, 3218));

  // A history file is created plain, whereas a new workbook is created encrypted.
  EXPECT_TRUE(tmstoragetest::ReadFile(path).startsWith("SQLite format 3"));
  EXPECT_EQ(Count(path, "TM_HISTORY"), 1000);
  // The surviving rows keep their IDs; they are not renumbered from 1.
  EXPECT_EQ(SelectValue(path, "SELECT min(HISTORY_ID) FROM TM_HISTORY;").toLongLong(), 11);
  const QStringList names = Texts(path, "SELECT CARGO FROM TM_HISTORY ORDER BY HISTORY_ID;");
  ASSERT_EQ(names.size(), 1000);
  EXPECT_EQ(names.front(), "old 10");  // the ten oldest are gone
  // The old entries now start at number 10, so number 989 stands at index 989 - 10 = 979 and the
  // new ones follow from 980.
  EXPECT_EQ(names.at(979), "old 989");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(names.at(980 + i), QStringLiteral("new %1").arg(i));
}

// Only the entries from DBCount on are new to the history.
TEST_F(SQLDBManagement3100, HistoryWritesTheEntriesFromDBCountOn) {
  const QString path = Path("user.hdb");
  // Four entries of which the first two are already stored, so only indexes 2 and 3 are to be
  // written.
  const TtmrHistoryData history = History(4, QStringLiteral("cargo %1"), 2);
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &history, 3218));
  EXPECT_EQ(Texts(path, "SELECT CARGO FROM TM_HISTORY ORDER BY HISTORY_ID;"),
            QStringList({"cargo 2", "cargo 3"}));
  // DBCount equals the length of the list. Such a save has nothing to add and must still succeed
  // without writing the entries again.
  const TtmrHistoryData nothing = History(2, QStringLiteral("cargo %1"), 2);
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(path, &nothing, 3218));
  EXPECT_EQ(Count(path, "TM_HISTORY"), 2);
}

}  // namespace

namespace {

// The page key derived once per file opens what the passphrase opens, in both
// directions; a file under another passphrase still refuses to open.
TEST(SQLConnectionDerivedKey, OpensWhatThePassphraseOpens) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keyed.tmd3"));
  const QByteArray key = tmstoragetest::WorkBookKey();
  tmstoragetest::MakeDatabase(path, {"CREATE TABLE T (A INTEGER);", "INSERT INTO T VALUES (1);"},
                              key);
  // Clears the cache, which is shared by the whole process, so that the first round really has to
  // derive the key.
  TtmSQLConnection::ForgetDerivedKeys();
  for (int round = 0; round < 3; ++round) {  // derives, then reuses the derived key
    TtmSQLConnection connection;
    ASSERT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 18, false, path));
    // A wrong key shows up as an exception here, not in PrepareConnection.
    ASSERT_NO_THROW(connection.Connect()) << round;
    EXPECT_TRUE(connection.IsEncryption());
    TtmSQLScript script;
    script.SetConnection(&connection);
    // Rounds 0 to 2 add the values 2, 3 and 4 to the 1 already there, so each round leaves its
    // mark in the sum.
    script.SetSQL(QStringLiteral("INSERT INTO T VALUES (%1);").arg(round + 2));
    ASSERT_NO_THROW(script.Execute());
  }
  // Reads with the passphrase through the test's own helper, so pages written under the derived
  // key must be the same as those the passphrase gives.
  EXPECT_EQ(tmstoragetest::QueryInteger(path, "SELECT sum(A) FROM T;", key), 1 + 2 + 3 + 4);
  EXPECT_EQ(tmstoragetest::ProbeDatabase(path, "another passphrase"), SQLITE_NOTADB);

  const QString other = dir.filePath(QStringLiteral("other.tmd3"));
  tmstoragetest::MakeDatabase(other, {"CREATE TABLE T (A INTEGER);"}, "another passphrase");
  // Tried twice, because a key kept from the failed first attempt must not let the second one
  // through.
  for (int round = 0; round < 2; ++round) {
    TtmSQLConnection connection;
    // Succeeds even though the key is wrong: preparing only sees that the file is not plain, and
    // the passphrase is first tested by Connect.
    ASSERT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 18, false, other));
    EXPECT_THROW(connection.Connect(), TtmSQLException) << round;
  }
}

}  // namespace
