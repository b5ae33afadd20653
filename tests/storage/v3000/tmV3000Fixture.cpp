/*
 * Turns the column tables into SQL text and builds test databases from it. MakeFixture walks
 * Tables(), gets a CREATE statement for each table that is wanted, adds the caller's inserts and
 * hands the whole list to MakeDatabase. Values travel as finished SQL literals, so text has to
 * pass through Quote before it reaches InsertStatement. SchemaOf reads the schema back from a
 * file.
 */
#include "tmV3000Fixture.h"

#include "../tmRowTestSupport.h"
#include "../tmStorageTestSupport.h"

#include <gtest/gtest.h>

namespace tmv3000test {

// Ignores case. An unknown name marks the test as failed but still returns the first table, so the
// reference is valid.
const TTable& Table(const QString& AName) {
  for (const TTable& table : Tables())
    if (AName.compare(QLatin1String(table.Name), Qt::CaseInsensitive) == 0) return table;
  ADD_FAILURE() << "no table " << AName.toStdString();
  return Tables().front();
}

QString CreateStatement(const TTable& ATable, const QSet<QString>& AMissingColumns) {
  QStringList parts;
  for (const TColumn& column : ATable.Columns)
    if (!AMissingColumns.contains(QLatin1String(column.Name)))
      parts << QStringLiteral("%1 %2").arg(QLatin1String(column.Name), QLatin1String(column.Declaration));
  // A key over a missing column cannot be declared; such a table has none.
  bool keyed = true;
  // Splits at comma and blank exactly as PrimaryKey is written; a list without the blank would
  // count as one column name.
  for (const QString& column : QString::fromLatin1(ATable.PrimaryKey).split(QStringLiteral(", ")))
    keyed = keyed && !AMissingColumns.contains(column);
  if (keyed)
    parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                 .arg(QLatin1String(ATable.PrimaryKeyName), QLatin1String(ATable.PrimaryKey));
  if (ATable.ForeignKey.Name && keyed)
    parts << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                 .arg(QLatin1String(ATable.ForeignKey.Name), QLatin1String(ATable.ForeignKey.Columns),
                      QLatin1String(ATable.ForeignKey.Parent),
                      QLatin1String(ATable.ForeignKey.ParentColumns));
  return QStringLiteral("CREATE TABLE %1 (%2);")
      .arg(QLatin1String(ATable.Name), parts.join(QStringLiteral(", ")));
}

// Doubles each apostrophe: O'Neil becomes 'O''Neil'.
QString Quote(const QString& AText) {
  return QLatin1Char('\'') + QString(AText).replace(QLatin1Char('\''), QStringLiteral("''")) +
         QLatin1Char('\'');
}

QString InsertStatement(const QString& ATable, const TRow& ARow) {
  QStringList columns;
  QStringList values;
  for (const auto& [column, value] : ARow) {
    columns << column;
    values << value;
  }
  // One arg call with all three texts, so a "%1" inside a value is not replaced.
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
      .arg(ATable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

void MakeFixture(const QString& APath, const QSet<QString>& AMissingTables,
                 const QSet<QString>& AMissingColumns, const QStringList& AInserts) {
  QStringList statements;
  for (const TTable& table : Tables()) {
    const QString name = QLatin1String(table.Name);
    // Unlike Table(), this and the column prefix below respect case.
    if (AMissingTables.contains(name)) continue;
    QSet<QString> missing;
    for (const QString& column : AMissingColumns)
      if (column.startsWith(name + QLatin1Char('.'))) missing << column.mid(name.size() + 1);
    statements << CreateStatement(table, missing);
  }
  // The inserts come last, when every table exists.
  statements << AInserts;
  tmstoragetest::MakeDatabase(APath, statements);
}

// An index that SQLite makes itself for a key has NULL here and gives an empty text.
QStringList SchemaOf(const QString& APath) {
  QStringList schema;
  for (const QVariantList& row :
       tmrowtest::SelectRows(APath, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")))
    schema << row.value(0).toString();
  return schema;
}

}  // namespace tmv3000test
