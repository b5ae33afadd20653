#pragma once

// Schema-3000 workbook files made by the tests with their own CREATE and INSERT
// statements, written from the format's column tables (tmV3000Columns.cpp), not with
// the generators under test.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace tmv3000test {

struct TColumn {
  const char* Name;
  const char* Declaration;
};

struct TForeignKey {
  const char* Name = nullptr;
  const char* Columns = nullptr;
  const char* Parent = nullptr;
  const char* ParentColumns = nullptr;
};

struct TTable {
  const char* Name;
  std::span<const TColumn> Columns;
  const char* PrimaryKeyName;
  const char* PrimaryKey;  // column list
  TForeignKey ForeignKey;
};

// The eight tables in the order of their ordinals (log, sheet, loadable quantity,
// cargo, port, other expense, port-charge line, fixed port charges).
const std::vector<TTable>& Tables();
const TTable& Table(const QString& AName);

// The CREATE statement of a table without the listed columns.
QString CreateStatement(const TTable& ATable, const QSet<QString>& AMissingColumns = {});

// One row: column name and SQL literal ("1", "'text'", "NULL", "x'0102'").
using TRow = QList<QPair<QString, QString>>;
QString InsertStatement(const QString& ATable, const TRow& ARow);
// A text as an SQL literal.
QString Quote(const QString& AText);

// A plain file with every table except AMissingTables, the listed columns left out of
// theirs ("TABLE.COLUMN"), and the rows of AInserts.
void MakeFixture(const QString& APath, const QSet<QString>& AMissingTables,
                 const QSet<QString>& AMissingColumns, const QStringList& AInserts);

// The "sql" texts of sqlite_master, in name order: the file's schema.
QStringList SchemaOf(const QString& APath);

}  // namespace tmv3000test
