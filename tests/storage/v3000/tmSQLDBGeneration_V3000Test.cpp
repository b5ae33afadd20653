// The statements of schema 3000 checked against the format: each CREATE run on an empty
// file and read back with PRAGMA table_info and foreign_key_list, the ALTER, SELECT,
// INSERT and DELETE texts, and the version code they serve.

#include "storage/sqldb/v3000/tmSQLDBQueryGeneration_V3000.h"
#include "storage/sqldb/v3000/tmSQLDBScriptGeneration_V3000.h"
#include "../tmRowTestSupport.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmV3000Fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

using namespace tmv3000test;
using V3000TestTable = tmSQLDBTables_V3000::TtmeTableNameType;

namespace {

// The version code that the generators accept for this schema; the last test shows 0, 18 and 21
// being turned down.
constexpr int kCode = 17;

// The loops use one index for both Tables() and the enumeration, so the two must keep the same
// order.
V3000TestTable Ordinal(int AIndex) { return V3000TestTable(AIndex); }

TEST(SQLDBGeneration3000, CreateGivesTheColumnsTypesDefaultsAndKeysOfTheFormat) {
  tmtest::ScopedHome home;
  for (int t = 0; t < 8; ++t) {
    const TTable& table = Tables()[std::size_t(t)];
    SCOPED_TRACE(table.Name);
    // Each table gets a file of its own. The parent of a foreign key is absent there, which SQLite
    // allows when a table is created.
    const QString path = QDir(home.Path()).filePath(QStringLiteral("create%1.db").arg(t));
    const QString create = TtmSQLDBScriptGeneration::GetCreateTableScript(Ordinal(t), kCode);
    ASSERT_TRUE(create.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS ") +
                                  QLatin1String(table.Name) + QStringLiteral(" ( ")));
    tmstoragetest::MakeDatabase(path, {create});

    // The names are split in key order because the position matters: the second name has index 1
    // and must be reported as 2, while a column outside the key gives -1 + 1 = 0.
    const QStringList primaryKey = QString::fromLatin1(table.PrimaryKey).split(QStringLiteral(", "));
    // table_info returns one row per column, holding its index, name, type, NOT NULL flag, default
    // and key position, which are row[0] to row[5] below.
    const QList<QVariantList> info = tmrowtest::SelectRows(
        path, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table.Name)));
    ASSERT_EQ(info.size(), qsizetype(table.Columns.size()));
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
      const QString declaration = QLatin1String(table.Columns[c].Declaration);
      const QVariantList& row = info[qsizetype(c)];
      SCOPED_TRACE(table.Columns[c].Name);
      EXPECT_EQ(row[1].toString(), QLatin1String(table.Columns[c].Name));
      EXPECT_EQ(row[2].toString(), declaration.section(QLatin1Char(' '), 0, 0));
      EXPECT_EQ(row[3].toInt(), declaration.contains(QLatin1String("NOT NULL")) ? 1 : 0);
      if (declaration.endsWith(QLatin1String("DEFAULT 0")))
        EXPECT_EQ(row[4].toString(), QStringLiteral("0"));
      else
        EXPECT_TRUE(row[4].isNull());
      // Position in the primary key (from 1), 0 outside it.
      EXPECT_EQ(row[5].toInt(), primaryKey.indexOf(QLatin1String(table.Columns[c].Name)) + 1);
    }

    const QList<QVariantList> keys = tmrowtest::SelectRows(
        path, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(QLatin1String(table.Name)));
    if (!table.ForeignKey.Name) {
      EXPECT_TRUE(keys.isEmpty());
      EXPECT_FALSE(create.contains(QLatin1String("FOREIGN KEY")));
      continue;
    }
    const QStringList from = QString::fromLatin1(table.ForeignKey.Columns).split(QStringLiteral(", "));
    const QStringList to =
        QString::fromLatin1(table.ForeignKey.ParentColumns).split(QStringLiteral(", "));
    // foreign_key_list has one row per key column, with the parent table, the child column and the
    // parent column at 2, 3 and 4. Equal sizes rule out a second foreign key and keep from[k] in
    // range.
    ASSERT_EQ(keys.size(), from.size());
    for (qsizetype k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(keys[k][2].toString(), QLatin1String(table.ForeignKey.Parent));
      EXPECT_EQ(keys[k][3].toString(), from[k]);
      EXPECT_EQ(keys[k][4].toString(), to[k]);
    }
    EXPECT_TRUE(create.contains(QStringLiteral(" CONSTRAINT ") + QLatin1String(table.ForeignKey.Name)));
    EXPECT_TRUE(create.contains(QStringLiteral(" CONSTRAINT ") + QLatin1String(table.PrimaryKeyName)));
  }
}

TEST(SQLDBGeneration3000, AlterAddsOnlyTheMissingColumns) {
  // The names are given in lower case, so an empty result also shows that existing columns are
  // matched without regard to case.
  QStringList fields;
  for (const TColumn& column : Table(QStringLiteral("Vessel_Manager")).Columns)
    fields << QString::fromLatin1(column.Name).toLower();
  EXPECT_EQ(TtmSQLDBScriptGeneration::GetAlterTableScript(&fields, V3000TestTable::tmeTntSheet, kCode),
            QString());
  fields.removeAll(QStringLiteral("tallymar_version"));
  const QString alter =
      TtmSQLDBScriptGeneration::GetAlterTableScript(&fields, V3000TestTable::tmeTntSheet, kCode);
  EXPECT_EQ(alter.count(QLatin1String("ALTER TABLE")), 1);
  // simplified() folds runs of white space, so only the words and their order are fixed here.
  EXPECT_EQ(alter.simplified(),
            QStringLiteral("ALTER TABLE Vessel_Manager ADD COLUMN TALLYMAR_VERSION INTEGER NULL DEFAULT 0 ;"));
  // Leading columns come first: both missing ids of a cargo table, in table order.
  const QStringList cargo = {QStringLiteral("CARGO_ORDER"), QStringLiteral("ACCOUNT_NM")};
  const QString cargoAlter =
      TtmSQLDBScriptGeneration::GetAlterTableScript(&cargo, V3000TestTable::tmeTntCargoItem, kCode);
  EXPECT_TRUE(cargoAlter.startsWith(
      QStringLiteral("ALTER TABLE CARGO_REVENUE ADD COLUMN SHEET_IDX INTEGER NOT NULL ;")))
      << cargoAlter.toStdString();
  // The table has 25 columns and the list holds two of them, which leaves 23 statements, since
  // SQLite adds one column per ALTER TABLE.
  EXPECT_EQ(cargoAlter.count(QLatin1String("ALTER TABLE")), 25 - 2);
  // A null list gives no text, unlike a list that merely lacks columns.
  EXPECT_EQ(TtmSQLDBScriptGeneration::GetAlterTableScript(nullptr, V3000TestTable::tmeTntSheet, kCode),
            QString());
}

TEST(SQLDBGeneration3000, RowStatementsNameEveryColumn) {
  EXPECT_EQ(TtmSQLDBQueryGeneration_V3000::GetSelectTableQuery(V3000TestTable::tmeTntOtherExpenseItem,
                                                               kCode),
            QStringLiteral("SELECT SHEET_IDX , OTHER_EXP_ID , Caption , Cost FROM OTHER_EXP ORDER BY "
                           "SHEET_IDX, OTHER_EXP_ID ;"));
  EXPECT_TRUE(TtmSQLDBQueryGeneration_V3000::GetSelectTableQuery(V3000TestTable::tmeTntSheet, kCode)
                  .endsWith(QStringLiteral(" FROM Vessel_Manager ORDER BY SHEET_ORD, SHEET_IDX ;")));

  const QString insert = TtmSQLDBQueryGeneration_V3000::GetInsertRecordQuery(
      V3000TestTable::tmeTntLoadableQuantity, kCode);
  // The doubled spaces around VALUES are part of the expected text. The two groups capture the
  // column list and the value list.
  static const QRegularExpression shape(
      QStringLiteral("^INSERT INTO LOADABLE_QUANTITY \\( (.*) \\)  VALUES  \\( (.*) \\)  ;$"));
  const QRegularExpressionMatch match = shape.match(insert);
  ASSERT_TRUE(match.hasMatch()) << insert.toStdString();
  const QStringList columns = match.captured(1).split(QStringLiteral(" , "));
  const QStringList values = match.captured(2).split(QStringLiteral(" , "));
  // Both counts are asserted before the loop, which indexes the two lists up to 38.
  ASSERT_EQ(columns.size(), 39);
  ASSERT_EQ(values.size(), 39);
  EXPECT_EQ(columns.front(), QStringLiteral("Sheet_idx"));
  EXPECT_EQ(values.front().trimmed(), QStringLiteral(":Sheet_idx"));
  // Each placeholder is a colon and the name of the column at the same position, so a value bound
  // by column name lands in its own column.
  for (qsizetype i = 0; i < 39; ++i)
    EXPECT_EQ(values[i].trimmed(), QLatin1Char(':') + columns[i]) << i;

  EXPECT_EQ(TtmSQLDBQueryGeneration_V3000::GetDeleteTableQuery(V3000TestTable::tmeTntPortCharge),
            QStringLiteral("DELETE FROM port_charge ;"));
}

TEST(SQLDBGeneration3000, OtherVersionCodesGiveEmptyTexts) {
  // With the right code an empty list would mean that every column is missing, so an empty ALTER
  // text here can only come from the version code.
  const QStringList fields;
  for (int t = 0; t < 8; ++t) {
    for (const int code : {0, 18, 21}) {
      EXPECT_EQ(TtmSQLDBScriptGeneration::GetCreateTableScript(Ordinal(t), code), QString());
      EXPECT_EQ(TtmSQLDBScriptGeneration::GetAlterTableScript(&fields, Ordinal(t), code), QString());
      EXPECT_EQ(TtmSQLDBQueryGeneration_V3000::GetSelectTableQuery(Ordinal(t), code), QString());
      EXPECT_EQ(TtmSQLDBQueryGeneration_V3000::GetInsertRecordQuery(Ordinal(t), code), QString());
    }
  }
  EXPECT_EQ(TtmSQLDBQueryGeneration_V3000::GetSelectTableThumbQuery(18), QString());
  // The code is right this time, but the ordinal is one past the eight tables.
  EXPECT_EQ(TtmSQLDBScriptGeneration::GetCreateTableScript(Ordinal(8), kCode), QString());
}

}  // namespace
