/*
 * Checks the INSERT, SELECT and DELETE texts that TtmSQLDBQueryGeneration_V3100 builds for the
 * catalogue tables in revisions 18 to 21. The first tests look at the texts alone, without a
 * database. The SQLDBStatements tests then run them on a new SQLite file whose tables come from
 * TtmSQLDBScriptGeneration_V3100, so a column that the two generators name differently makes a
 * statement fail. The create scripts therefore have to run before the queries.
 */
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/v3100/tmSQLDBQueryGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"

#include "tmStorageTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using QueryT = tmSQLDBTables_V3100::TtmeTableNameType;
using Gen = TtmSQLDBQueryGeneration_V3100;

namespace {

QueryT QueryTable(int AOrdinal) { return static_cast<QueryT>(AOrdinal); }

// The names between "INSERT INTO X ( " and " ) ", and the parameters after VALUES.
void SplitInsert(const QString& AInsert, QStringList& AColumns, QStringList& AParams) {
  // The separators are matched with their exact spacing: column names are parted by a comma and
  // one space, parameters by a comma and two. A change of spacing in the generator therefore shows
  // up here as a wrong count.
  const int open = static_cast<int>(AInsert.indexOf(QLatin1String(" ( ")));
  const int close = static_cast<int>(AInsert.indexOf(QLatin1String(" )  VALUES  (  ")));
  AColumns = AInsert.mid(open + 3, close - open - 3).split(QLatin1String(" , "));
  const int start = close + static_cast<int>(QStringLiteral(" )  VALUES  (  ").size());
  const int end = static_cast<int>(AInsert.lastIndexOf(QLatin1String(" )  ;")));
  AParams = AInsert.mid(start, end - start).split(QLatin1String(" ,  "));
}

TEST(SQLDBQueryGeneration, MatchesTheQuotedStatements) {
  // Later revisions add columns to some tables, but these four texts must be the same in all four
  // revisions.
  for (int sub : {18, 19, 20, 21}) {
    EXPECT_EQ(Gen::GetInsertRecordQuery(QueryT::tmeTntWorkBookLog, sub),
              QStringLiteral("INSERT INTO TM_WORKBOOK_LOG ( LOG_INDEX , USER , TIME , VERSION , "
                             "VIEW_PROPERTY )  VALUES  (  :LOG_INDEX ,  :USER ,  :TIME ,  :VERSION ,  "
                             ":VIEW_PROPERTY )  ;"));
    EXPECT_EQ(Gen::GetSelectTableQuery(QueryT::tmeTntWorkBookLog, sub),
              QStringLiteral("SELECT LOG_INDEX , USER , TIME , VERSION , VIEW_PROPERTY FROM "
                             "TM_WORKBOOK_LOG ORDER BY LOG_INDEX ;"));
    EXPECT_EQ(Gen::GetSelectTableQuery(QueryT::tmeTntSheetThumb, sub),
              QStringLiteral("SELECT SHEET_UID , SHEET_INDEX , VOYAGE , MV , CARGO_ACCOUNT , "
                             "CARGO_NAME , CARGO_QUANTITY , RESULT_CBASE , RESULT_HIRE_DAILY , "
                             "RESULT_TOTAL_PROFIT , MODIFY_STATE_TIME , IS_USE FROM TM_SHEET ORDER "
                             "BY SHEET_INDEX ;"));
    // The inner LIMIT is the number of rows above the cap: 1003 rows give 3, so the three lowest
    // HISTORY_ID values go. With 400 rows the difference is -600 and max makes it 0; SQLite reads
    // a negative LIMIT as no limit, which would empty the whole table.
    EXPECT_EQ(Gen::GetDeleteTableHistoryQuery(1000, sub),
              QStringLiteral("DELETE FROM   TM_HISTORY WHERE  HISTORY_ID IN (SELECT HISTORY_ID "
                             "FROM   TM_HISTORY ORDER  BY HISTORY_ID ASC LIMIT  (SELECT max(0, "
                             "(count(HISTORY_ID) - 1000))FROM   TM_HISTORY));"));
  }
  EXPECT_EQ(Gen::GetDeleteTableQuery(QueryT::tmeTntCargoItem), QStringLiteral("DELETE FROM TM_CARGO_ITEM ;"));
  EXPECT_TRUE(Gen::GetSelectTableQuery(QueryT::tmeTntPortChargeItem, 18).endsWith(QStringLiteral(
      " FROM TM_PORT_CHARGE_ITEM ORDER BY SHEET_UID,   PORT_UID,            PORT_CHARGE_INDEX ;")));
}

TEST(SQLDBQueryGeneration, ColumnAndParameterCounts) {
  struct Case {
    QueryT table;
    int sub;
    int columns;
  };
  // The counts grow with the revision: the sheet table gains 1, 3 and 1 columns after revision 18,
  // the port table 1 and 5, and then none in 21.
  const Case cases[] = {
      {QueryT::tmeTntSheet, 18, 56},    {QueryT::tmeTntSheet, 19, 57},    {QueryT::tmeTntSheet, 20, 60},
      {QueryT::tmeTntSheet, 21, 61},    {QueryT::tmeTntPortItem, 18, 54}, {QueryT::tmeTntPortItem, 19, 55},
      {QueryT::tmeTntPortItem, 20, 60}, {QueryT::tmeTntPortItem, 21, 60}, {QueryT::tmeTntHistory, 21, 23},
  };
  for (const Case& c : cases) {
    QStringList columns;
    QStringList params;
    SplitInsert(Gen::GetInsertRecordQuery(c.table, c.sub), columns, params);
    EXPECT_EQ(columns.size(), c.columns) << c.sub;
    // This has to stop the test on a mismatch, because the loop below indexes params by the size
    // of columns.
    ASSERT_EQ(params.size(), columns.size());
    for (int i = 0; i < columns.size(); ++i) EXPECT_EQ(params[i], QLatin1Char(':') + columns[i]);
  }
  EXPECT_EQ(Gen::GetInsertRecordQuery(QueryT::tmeTntPortItem, 20), Gen::GetInsertRecordQuery(QueryT::tmeTntPortItem, 21));
  // The database assigns HISTORY_ID itself, so the INSERT leaves it out while the SELECT still
  // reads it first.
  EXPECT_FALSE(Gen::GetInsertRecordQuery(QueryT::tmeTntHistory, 21).contains(QLatin1String("HISTORY_ID")));
  EXPECT_TRUE(Gen::GetSelectTableQuery(QueryT::tmeTntHistory, 21).startsWith(QLatin1String("SELECT HISTORY_ID , VESSEL_ID , ")));
  // 17 and 22 are the nearest values outside the range; an unknown revision gives an empty text
  // instead of that of a neighbouring one.
  for (int sub : {0, 17, 22}) {
    for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
      EXPECT_TRUE(Gen::GetInsertRecordQuery(QueryTable(t), sub).isEmpty());
      EXPECT_TRUE(Gen::GetSelectTableQuery(QueryTable(t), sub).isEmpty());
    }
    EXPECT_TRUE(Gen::GetDeleteTableHistoryQuery(1000, sub).isEmpty());
  }
}

// Gives each test its own database file in a temporary directory, so no rows or tables carry over
// between tests.
class SQLDBStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_.SetProviderName(QStringLiteral("SQLite"));
    // The directory starts out empty, so the connection has to be allowed to create the file
    // before Connect is called.
    connection_.SetIsCreateFile(true);
    connection_.SetFilePath(dir_.filePath(QStringLiteral("s.db")));
    connection_.Connect();
  }
  void Run(const QString& ASQL) {
    TtmSQLScript script;
    script.SetConnection(&connection_);
    script.SetSQL(ASQL);
    script.Execute();
  }
  // Declared before the connection so that it is destroyed after it: the directory is removed only
  // once the connection object is gone.
  QTemporaryDir dir_;
  TtmSQLConnection connection_;
};

// Every INSERT fits its table: each parameter is bound, the row reads back in
// the SELECT's column order, and DELETE empties the table.
TEST_F(SQLDBStatements, InsertSelectAndDeleteRunOnTheCreatedTables) {
  for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
    // The summary entry uses TM_SHEET as well, which the full sheet definition creates with all
    // its columns.
    if (QueryTable(t) == QueryT::tmeTntSheetThumb) continue;
    Run(TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(QueryTable(t), 21));
  }
  // The summary entry is included here and runs against the full TM_SHEET. Each table is emptied
  // before the next is filled, so child rows go in without their parent rows; this works only
  // while the connection does not enforce foreign keys.
  for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
    TtmSQLQuery insert;
    insert.SetConnection(&connection_);
    insert.SetSQL(Gen::GetInsertRecordQuery(QueryTable(t), 21));
    int n = 0;
    // Each parameter gets a different text, v1 and so on, holding a quote and a DROP statement
    // that must be stored as plain data. SQLite keeps such text unchanged even in a REAL or
    // BOOLEAN column, but refuses it in an integer row id.
    for (const QString& name : insert.ParamNames()) {
      ++n;
      // The log index is the table's integer key (the row id).
      if (name == QLatin1String("LOG_INDEX"))
        insert.ParamByName(name).SetAsInteger(n);
      else
        insert.ParamByName(name).SetAsString(QStringLiteral("v%1'); DROP TABLE TM_SHEET; --").arg(n));
    }
    try {
      insert.Execute();
    } catch (const TtmSQLException& e) {
      FAIL() << t << ": " << e.what();
    }

    TtmSQLQuery select;
    select.SetConnection(&connection_);
    select.SetSQL(Gen::GetSelectTableQuery(QueryTable(t), 21));
    ASSERT_NO_THROW(select.Open()) << t;
    ASSERT_FALSE(select.Eof());
    QStringList expected = insert.ParamNames();
    if (QueryTable(t) == QueryT::tmeTntHistory) expected.prepend(QStringLiteral("HISTORY_ID"));
    EXPECT_EQ(select.FieldNames(), expected) << t;
    // After the loop n equals the number of parameters, so the last column must hold the text made
    // with that number, for example v5 in the log table.
    EXPECT_EQ(select.FieldByName(expected.last()).AsString(),
              QStringLiteral("v%1'); DROP TABLE TM_SHEET; --").arg(n));

    TtmSQLQuery erase;
    erase.SetConnection(&connection_);
    erase.SetSQL(Gen::GetDeleteTableQuery(QueryTable(t)));
    erase.Execute();
    // Opening the same query again has to run it anew, not show the row read before.
    select.Open();
    EXPECT_TRUE(select.Eof()) << t;
  }
  // Would fail if one of the bound texts had been executed as SQL.
  EXPECT_TRUE(connection_.GetTableList()->contains(QStringLiteral("TM_SHEET")));
}

TEST_F(SQLDBStatements, HistoryTrimKeepsTheNewestRows) {
  Run(TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(QueryT::tmeTntHistory, 21));
  TtmSQLQuery insert;
  insert.SetConnection(&connection_);
  insert.SetSQL(Gen::GetInsertRecordQuery(QueryT::tmeTntHistory, 21));
  // One transaction around the batch spares a commit for each row. A failed ASSERT leaves only the
  // lambda, not the test.
  auto add = [this, &insert](int ACount, int AFirst) {
    ASSERT_TRUE(connection_.StartTransaction());
    for (int i = 0; i < ACount; ++i) {
      // The number in CARGO equals the HISTORY_ID the row will get, since the ids of a new table
      // count up from 1.
      insert.ParamByName(QStringLiteral("CARGO")).SetAsString(QStringLiteral("C%1").arg(AFirst + i));
      insert.Execute();
    }
    ASSERT_TRUE(connection_.EndTransaction(true, QString()));
  };
  TtmSQLQuery check;
  check.SetConnection(&connection_);
  // The number after the C is compared as an integer, because as text C10 would sort before C4.
  check.SetSQL(QStringLiteral(
      "SELECT count(*) AS N, min(HISTORY_ID) AS LO, max(HISTORY_ID) AS HI, "
      "min(CAST(substr(CARGO, 2) AS INTEGER)) AS C FROM TM_HISTORY;"));
  auto trim = [this] { Run(Gen::GetDeleteTableHistoryQuery(1000, 21)); };

  // Exactly at the cap, 1000 - 1000 gives a LIMIT of 0 and nothing is deleted.
  add(1000, 1);
  trim();
  check.Open();
  EXPECT_EQ(check.FieldByName(QStringLiteral("N")).AsInteger(), 1000);
  EXPECT_EQ(check.FieldByName(QStringLiteral("LO")).AsInteger(), 1);

  // Now 1003 rows exist, so ids 1 to 3 are deleted and 4 to 1003 remain. CARGO shows that the rows
  // themselves are the newest, not just their ids.
  add(3, 1001);
  trim();
  check.Open();
  EXPECT_EQ(check.FieldByName(QStringLiteral("N")).AsInteger(), 1000);
  EXPECT_EQ(check.FieldByName(QStringLiteral("LO")).AsInteger(), 4);
  EXPECT_EQ(check.FieldByName(QStringLiteral("HI")).AsInteger(), 1003);
  EXPECT_EQ(check.FieldByName(QStringLiteral("C")).AsInteger(), 4);
}

}  // namespace
