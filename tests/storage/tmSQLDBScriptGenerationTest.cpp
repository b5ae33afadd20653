/*
 * Checks the CREATE TABLE and ALTER TABLE texts that TtmSQLDBScriptGeneration_V3100 builds for
 * revisions 18 to 21. The first group of tests compares the texts with literals and counts the
 * columns in them. The SQLDBSchemaUpgrade tests run the scripts on SQLite files: tables are
 * created for an older revision, their field list is read back, and the ALTER script made from
 * that list must bring them to the newest layout. This ties the order of columns in a CREATE text
 * to the order in which ALTER appends them.
 */
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"

#include "tmStorageTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ScriptT = tmSQLDBTables_V3100::TtmeTableNameType;
using ScriptGen = TtmSQLDBScriptGeneration_V3100;

namespace {

const int kSubVersions[] = {18, 19, 20, 21};

ScriptT ScriptTable(int AOrdinal) { return static_cast<ScriptT>(AOrdinal); }

// The stored texts turn each Boolean default into a number.
QString WithNumericBooleans(QString AText) {
  // Lets the expected texts below be written with DEFAULT FALSE while the comparison uses DEFAULT
  // 0.
  return AText.replace(QLatin1String("DEFAULT FALSE"), QLatin1String("DEFAULT 0"));
}

// The column names of a create statement, in order.
QStringList CreatedColumns(const QString& AStatement) {
  const int open = static_cast<int>(AStatement.indexOf(QLatin1String(" ( ")));
  // Cutting at the first CONSTRAINT keeps the key clauses, which have commas of their own, out of
  // the list. The history table has no such clause, so its list ends at the last closing bracket
  // instead.
  int end = static_cast<int>(AStatement.indexOf(QLatin1String(" CONSTRAINT ")));
  if (end < 0) end = static_cast<int>(AStatement.lastIndexOf(QLatin1String(" ) ")));
  QStringList names;
  const QString list = AStatement.mid(open + 3, end - open - 3);
  // Where a CONSTRAINT follows, the list still ends in a comma, which leaves an empty last part
  // that must not count as a column. The first word of each other part is the name; type and
  // default come after it.
  for (const QString& part : list.split(QLatin1String(" , "), Qt::SkipEmptyParts)) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) names << trimmed.section(QLatin1Char(' '), 0, 0);
  }
  return names;
}

TEST(SQLDBScriptGeneration, MatchesTheQuotedStatements) {
  // These two tables have the same text in all four revisions. The runs of spaces are part of the
  // comparison.
  for (int sub : kSubVersions) {
    EXPECT_EQ(ScriptGen::GetCreateTableScript(ScriptT::tmeTntWorkBookLog, sub),
              QStringLiteral("CREATE TABLE IF NOT EXISTS TM_WORKBOOK_LOG ( LOG_INDEX INTEGER NOT NULL , "
                             "USER TEXT    NULL , TIME REAL    NULL , VERSION INTEGER NULL , "
                             "VIEW_PROPERTY TEXT    NULL ,  CONSTRAINT PK_TM_WORKBOOK_LOG       "
                             "PRIMARY KEY (LOG_INDEX ASC) )  ;"));
    EXPECT_EQ(ScriptGen::GetCreateTableScript(ScriptT::tmeTntWorkBookInfo, sub),
              QStringLiteral("CREATE TABLE IF NOT EXISTS TM_WORKBOOK_INFO ( FILE_NAME TEXT NOT NULL , "
                             "MODIFY_STATE_TIME REAL NULL ,  CONSTRAINT PK_TM_WORKBOOK_INFO      "
                             "PRIMARY KEY (FILE_NAME ASC) )  ;"));
  }
  // Builds the field list of a sheet table as revision 18 has it, with 2 leading and 54 data
  // columns. The script for 21 must then add just the five later ones, in the order of the
  // revisions that brought them: 56 + 5 = 61.
  const QString sheet3100Alter = [] {
    QStringList existing;
    for (const auto& c : LeadingColumns(ScriptT::tmeTntSheet)) existing << c.Name;
    for (const auto& c : DataColumns(ScriptT::tmeTntSheet)) existing << c.Name;
    return ScriptGen::GetAlterTableScript(&existing, ScriptT::tmeTntSheet, 21);
  }();
  EXPECT_EQ(sheet3100Alter,
            WithNumericBooleans(QStringLiteral(
                "ALTER TABLE TM_SHEET ADD COLUMN IS_LOCAL_ECA BOOLEAN NULL DEFAULT FALSE ;"
                "ALTER TABLE TM_SHEET ADD COLUMN IS_ECA_GLOBAL BOOLEAN NULL DEFAULT FALSE ;"
                "ALTER TABLE TM_SHEET ADD COLUMN IS_ECA_LOCAL BOOLEAN NULL DEFAULT FALSE ;"
                "ALTER TABLE TM_SHEET ADD COLUMN IS_ECA_SELECTIVE BOOLEAN NULL DEFAULT FALSE ;"
                "ALTER TABLE TM_SHEET ADD COLUMN IS_PORT_KIEL BOOLEAN NULL DEFAULT FALSE ;")));
}

TEST(SQLDBScriptGeneration, HistoryAndForeignKeyTexts) {
  const QString history = ScriptGen::GetCreateTableScript(ScriptT::tmeTntHistory, 21);
  EXPECT_TRUE(history.startsWith(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS TM_HISTORY ( HISTORY_ID INTEGER PRIMARY KEY AUTOINCREMENT , "
      "VESSEL_ID INTEGER NULL           , MV TEXT    NULL           , DWT REAL    NULL DEFAULT 0 , ")))
      << history.toStdString();
  EXPECT_TRUE(history.endsWith(QStringLiteral(
      " , MODIFY_TIME REAL    NULL           )  ;")))
      << history.toStdString();
  // The history key is declared on the column itself, since SQLite accepts AUTOINCREMENT only
  // there; no key clause may follow.
  EXPECT_FALSE(history.contains(QLatin1String("CONSTRAINT")));

  const QString charges = ScriptGen::GetCreateTableScript(ScriptT::tmeTntPortChargeItem, 18);
  EXPECT_TRUE(charges.endsWith(QStringLiteral(
      "VIEW_PROPERTY TEXT NULL ,  CONSTRAINT PK_TM_PORT_CHARGE_ITEM   PRIMARY KEY (PORT_CHARGE_UID ASC,   "
      "PORT_UID ASC,   SHEET_UID ASC) ,  CONSTRAINT FK_TM_PORT_CHARGE_ITEM   FOREIGN KEY (PORT_UID,              "
      "SHEET_UID)                     REFERENCES TM_PORT_ITEM     (PORT_UID, SHEET_UID) )  ;")))
      << charges.toStdString();
  const QString info = ScriptGen::GetCreateTableScript(ScriptT::tmeTntSheetInfo, 18);
  EXPECT_TRUE(info.contains(QStringLiteral(" , VOYAGE TEXT     NULL               , ")));
  EXPECT_TRUE(info.contains(QStringLiteral(" , IS_USE BOOLEAN  NULL DEFAULT 0 ,  CONSTRAINT ")));
  EXPECT_TRUE(info.endsWith(QStringLiteral(
      "FOREIGN KEY (FILE_NAME)                                            REFERENCES TM_WORKBOOK_INFO "
      "(FILE_NAME)           )  ;")));
  const QString port = ScriptGen::GetCreateTableScript(ScriptT::tmeTntPortItem, 18);
  // These spellings are the real column names in the files. With a corrected spelling the field
  // list of an existing file would no longer match, and ALTER would add a second column beside the
  // old one. The space after the name makes sure it is not just the start of a longer one.
  for (const char* name : {"IS_LATIME_WORKDAY_APPLY", "IS_LAYTIME_IDLEDAY_APLLY",
                           "IS_LAYTIME_LAYTIME_APLLY", "LAYTIME_CHARTER_DEMURRAGER"})
    EXPECT_TRUE(port.contains(QLatin1String(name) + QLatin1Char(' '))) << name;
}

// Column counts as the catalogue gives them: (leading, revision-3100 data).
TEST(SQLDBScriptGeneration, ColumnCountsAndRevisionTails) {
  // Indexed by the table's ordinal, so a new or moved enum value needs its pair at the same place.
  // The second entry, 2 + 54, is the sheet table with its 56 columns in revision 18.
  const int counts[tmSQLDBTables_V3100::kTableCount][2] = {{1, 4},  {2, 54}, {1, 48}, {1, 30}, {3, 25}, {3, 51},
                                      {3, 3},  {4, 3},  {1, 1},  {3, 10}, {2, 10}, {1, 23}};
  for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
    EXPECT_EQ(CreatedColumns(ScriptGen::GetCreateTableScript(ScriptTable(t), 18)).size(),
              counts[t][0] + counts[t][1])
        << t;
    EXPECT_EQ(static_cast<int>(LeadingColumns(ScriptTable(t)).size()), counts[t][0]) << t;
  }
  // One expected table layout: the total number of columns and the names of the last two.
  struct Tail {
    ScriptT table;
    int sub;
    int count;
    QStringList last;
  };
  // New columns must come at the very end, even after VIEW_PROPERTY in the port table, because
  // ALTER TABLE ADD COLUMN can only append. Placing one further up would give new files another
  // column order than upgraded ones.
  const Tail tails[] = {
      {ScriptT::tmeTntSheet, 18, 56, {"IS_PORT_SUEZ", "IS_PORT_PANAMA"}},
      {ScriptT::tmeTntSheet, 19, 57, {"IS_PORT_PANAMA", "IS_LOCAL_ECA"}},
      {ScriptT::tmeTntSheet, 20, 60, {"IS_ECA_LOCAL", "IS_ECA_SELECTIVE"}},
      {ScriptT::tmeTntSheet, 21, 61, {"IS_ECA_SELECTIVE", "IS_PORT_KIEL"}},
      {ScriptT::tmeTntPortItem, 18, 54, {"IS_PORT_CHARGE_LUMPSUM", "VIEW_PROPERTY"}},
      {ScriptT::tmeTntPortItem, 19, 55, {"VIEW_PROPERTY", "IS_SHORE_CRANE"}},
      {ScriptT::tmeTntPortItem, 20, 60, {"DISTANCE_ECA_ORIGIN", "DISTANCE_ECA_MODIFY"}},
      {ScriptT::tmeTntPortItem, 21, 60, {"DISTANCE_ECA_ORIGIN", "DISTANCE_ECA_MODIFY"}},
  };
  for (const Tail& tail : tails) {
    const QStringList columns = CreatedColumns(ScriptGen::GetCreateTableScript(tail.table, tail.sub));
    EXPECT_EQ(columns.size(), tail.count) << tail.sub;
    EXPECT_EQ(columns.mid(columns.size() - 2), tail.last) << tail.sub;
  }
  // Revision 21 adds a column to the sheet table only.
  EXPECT_EQ(ScriptGen::GetCreateTableScript(ScriptT::tmeTntPortItem, 21),
            ScriptGen::GetCreateTableScript(ScriptT::tmeTntPortItem, 20));
  // Tables that no revision changes are the same in every revision.
  for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
    if (ScriptTable(t) == ScriptT::tmeTntSheet || ScriptTable(t) == ScriptT::tmeTntPortItem) continue;
    EXPECT_EQ(ScriptGen::GetCreateTableScript(ScriptTable(t), 21), ScriptGen::GetCreateTableScript(ScriptTable(t), 18)) << t;
  }
}

TEST(SQLDBScriptGeneration, BooleanDefaultsAreNumbers) {
  for (int sub : kSubVersions) {
    for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
      const QString create = ScriptGen::GetCreateTableScript(ScriptTable(t), sub);
      // With an empty field list the ALTER script names every data column, so all their defaults
      // are checked too.
      const QStringList none;
      const QString alter = ScriptGen::GetAlterTableScript(&none, ScriptTable(t), sub);
      EXPECT_FALSE(create.contains(QLatin1String("FALSE")) || create.contains(QLatin1String("TRUE")));
      EXPECT_FALSE(alter.contains(QLatin1String("FALSE")) || alter.contains(QLatin1String("TRUE")));
      // Both counts agree only if each BOOLEAN column is nullable and has the default 0. The
      // pattern allows several spaces after the type, because the padding differs between tables.
      EXPECT_EQ(create.count(QLatin1String("BOOLEAN")),
                create.count(QRegularExpression(QStringLiteral("BOOLEAN +NULL DEFAULT 0 "))))
          << create.toStdString();
    }
  }
}

TEST(SQLDBScriptGeneration, OutsideTheRevisionsOrWithoutAListNothingIsGenerated) {
  const QStringList fields;
  // 17 and 22 lie directly beside the valid range; 0 and -1 stand for values far from it.
  for (int sub : {0, 17, 22, -1}) {
    for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
      EXPECT_TRUE(ScriptGen::GetCreateTableScript(ScriptTable(t), sub).isEmpty());
      EXPECT_TRUE(ScriptGen::GetAlterTableScript(&fields, ScriptTable(t), sub).isEmpty());
    }
  }
  // A null list gives no script at all, unlike the empty list below, which means that the table
  // has no known columns.
  EXPECT_TRUE(ScriptGen::GetAlterTableScript(nullptr, ScriptT::tmeTntSheet, 21).isEmpty());
  // An empty list asks for every data column, never a leading one.
  const QString all = ScriptGen::GetAlterTableScript(&fields, ScriptT::tmeTntCargoItem, 21);
  // 25 is the data column count of this table in the counts array above. Its 3 leading columns are
  // not added even when the list lacks them, so they have to come from the CREATE script.
  EXPECT_EQ(all.count(QLatin1String("ALTER TABLE TM_CARGO_ITEM ADD COLUMN ")), 25);
  EXPECT_FALSE(all.contains(QLatin1String("CARGO_UID")));
  // Names are compared without regard to case.
  QStringList lower;
  // SQLite ignores case in column names, so adding a column that exists in another case would fail
  // as a duplicate.
  for (const QString& name : CreatedColumns(ScriptGen::GetCreateTableScript(ScriptT::tmeTntSheet, 21)))
    lower << name.toLower();
  EXPECT_TRUE(ScriptGen::GetAlterTableScript(&lower, ScriptT::tmeTntSheet, 21).isEmpty());
}

// Offers one temporary directory for several database files, since an upgraded and a new file are
// compared side by side. The connections are locals of the tests and so are gone before the
// directory is removed.
class SQLDBSchemaUpgrade : public ::testing::Test {
 protected:
  void Open(TtmSQLConnection& AConnection, const QString& AName) {
    AConnection.SetProviderName(QStringLiteral("SQLite"));
    AConnection.SetIsCreateFile(true);
    AConnection.SetFilePath(dir_.filePath(AName));
    AConnection.Connect();
  }
  static void Run(TtmSQLConnection& AConnection, const QString& ASQL) {
    TtmSQLScript script;
    script.SetConnection(&AConnection);
    script.SetSQL(ASQL);
    script.Execute();
  }
  // Every column of PRAGMA table_info: position, name, type, not-null, default, key.
  static QStringList TableInfo(TtmSQLConnection& AConnection, const QString& ATable) {
    TtmSQLQuery query;
    query.SetConnection(&AConnection);
    query.SetSQL(QStringLiteral("PRAGMA table_info(") + ATable + QStringLiteral(");"));
    query.Open();
    QStringList rows;
    for (; !query.Eof(); query.Next()) {
      QStringList row;
      // A missing default is written as a marker so that it differs from an empty text. The first
      // column of the log table gives 0|LOG_INDEX|INTEGER|1|<null>|1.
      for (const QString& field : query.FieldNames())
        row << (query.FieldByName(field).IsNull() ? QStringLiteral("<null>")
                                                  : query.FieldByName(field).AsString());
      rows << row.join(QLatin1Char('|'));
    }
    return rows;
  }
  QTemporaryDir dir_;
};

// A file created with an older revision and brought up to date has exactly
// the columns of a file created for the newest one.
TEST_F(SQLDBSchemaUpgrade, UpgradedTablesEqualFreshTables) {
  for (int from : {18, 19, 20}) {
    TtmSQLConnection old;
    TtmSQLConnection fresh;
    // All rounds share the directory, so the starting revision goes into the file name; otherwise
    // the second round would find the tables of the first.
    Open(old, QStringLiteral("old%1.db").arg(from));
    Open(fresh, QStringLiteral("fresh%1.db").arg(from));
    for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
      if (ScriptTable(t) == ScriptT::tmeTntSheetThumb) continue;  // the sheet table once more
      Run(old, ScriptGen::GetCreateTableScript(ScriptTable(t), from));
      Run(fresh, ScriptGen::GetCreateTableScript(ScriptTable(t), 21));
    }
    // The rows go in before the upgrade, so that the added columns have to take their defaults in
    // rows that already exist.
    Run(old, QStringLiteral("INSERT INTO TM_SHEET (SHEET_UID) VALUES ('S1');"
                            "INSERT INTO TM_PORT_ITEM (SHEET_UID, PORT_UID) VALUES ('S1', 'P1');"));
    for (int t = 0; t < tmSQLDBTables_V3100::kTableCount; ++t) {
      if (ScriptTable(t) == ScriptT::tmeTntSheetThumb) continue;
      // The script depends on the columns the file really has, not on its revision. From 18 the
      // sheet table gains 5 columns and the port table 6; from 20 they gain 1 and 0. For a table
      // that lacks nothing the text is empty, and Run has to accept that.
      const QString alter =
          ScriptGen::GetAlterTableScript(old.GetFieldList(TableName(ScriptTable(t))), ScriptTable(t), 21);
      Run(old, alter);
      // A second pass must find nothing to do, which also requires GetFieldList to report the
      // columns added a moment ago.
      EXPECT_TRUE(ScriptGen::GetAlterTableScript(old.GetFieldList(TableName(ScriptTable(t))), ScriptTable(t), 21)
                      .isEmpty());
      // The rows include the column position, so the order has to match as well as names, types
      // and defaults.
      EXPECT_EQ(TableInfo(old, TableName(ScriptTable(t))), TableInfo(fresh, TableName(ScriptTable(t))))
          << from << " " << TableName(ScriptTable(t)).toStdString();
    }
    // Rows that were there take the defaults of the added columns: numbers.
    TtmSQLQuery query;
    query.SetConnection(&old);
    query.SetSQL(QStringLiteral(
        "SELECT IS_PORT_KIEL, typeof(IS_PORT_KIEL) AS K FROM TM_SHEET;"));
    query.Open();
    // The type is checked as well as the value because a NULL might also read as false; typeof
    // would then give null.
    EXPECT_EQ(query.FieldByName(QStringLiteral("K")).AsString(), QStringLiteral("integer"));
    EXPECT_FALSE(query.FieldByName(QStringLiteral("IS_PORT_KIEL")).AsBoolean());
    // In the round that starts at 20 the port columns come from the CREATE script and not from
    // ALTER, and must show the same defaults.
    query.SetSQL(QStringLiteral(
        "SELECT typeof(IS_ECA) AS A, typeof(DISTANCE_ECA_MODIFY) AS B, DISTANCE_ECA_MODIFY FROM "
        "TM_PORT_ITEM;"));
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("A")).AsString(), QStringLiteral("integer"));
    // The REAL type of the column turns the default 0 into a floating point value, so typeof gives
    // real here and not integer.
    EXPECT_EQ(query.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("real"));
    EXPECT_EQ(query.FieldByName(QStringLiteral("DISTANCE_ECA_MODIFY")).AsFloat(), 0.0);
  }
}

// The summary definition of the sheet table is skipped where the full table exists.
TEST_F(SQLDBSchemaUpgrade, SummaryDefinitionKeepsAnExistingSheetTable) {
  TtmSQLConnection connection;
  Open(connection, QStringLiteral("summary.db"));
  // The full definition has to run first. CREATE TABLE IF NOT EXISTS does nothing when TM_SHEET is
  // present, so in the reverse order the summary layout would stay and the full one would be
  // skipped.
  Run(connection, ScriptGen::GetCreateTableScript(ScriptT::tmeTntSheet, 21));
  Run(connection, ScriptGen::GetCreateTableScript(ScriptT::tmeTntSheetThumb, 21));
  // All 61 columns of revision 21 are still there, so the second script neither replaced nor
  // shortened the table.
  EXPECT_EQ(connection.GetFieldList(QStringLiteral("TM_SHEET"))->size(), 61);
}

}  // namespace
