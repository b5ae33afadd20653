/*
 * Turns the table catalogue into schema statements: one script creates a whole table, the other
 * adds the columns an existing table lacks. Both walk the columns in the same order and are
 * reached through the version-checking class at the end. They complement each other, since the
 * creating script skips a table that already exists and leaves its columns as they are.
 */
#include "storage/sqldb/v3000/tmSQLDBScriptGeneration_V3000.h"

using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;
using V3000Column = tmSQLDBTables_V3000::TtmSQLColumn;

namespace {

template <typename F>
void V3000ForEachColumn(V3000Table ATable, F AVisit) {
  for (const V3000Column& column : LeadingColumns(ATable)) AVisit(column);
  for (const V3000Column& column : DataColumns(ATable)) AVisit(column);
}

}  // namespace

QString TtmSQLDBScriptGeneration_V3000_V3000::GetCreateTableScript(V3000Table ATable) {
  if (!IsTable(ATable)) return {};
  QString columns;
  V3000ForEachColumn(ATable, [&](const V3000Column& AColumn) {
    // Each column ends with a separator, the last one too, because the primary key clause always
    // follows.
    columns += QLatin1String(AColumn.Name) + QLatin1String(AColumn.Declaration) +
               QLatin1String(" , ");
  });
  QString constraints = QStringLiteral(" CONSTRAINT ") + PrimaryKeyClause(ATable);
  const QString foreignKey = ForeignKeyClause(ATable);
  if (!foreignKey.isEmpty())
    constraints += QStringLiteral(" , ") + QStringLiteral(" CONSTRAINT ") + foreignKey;
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + TableName(ATable) +
         QStringLiteral(" ( ") + columns + constraints + QStringLiteral(" ) ") +
         QStringLiteral(" ;");
}

QString TtmSQLDBScriptGeneration_V3000_V3000::GetAlterTableScript(const QStringList* AFieldList,
                                                                  V3000Table ATable) {
  QString script;
  // A null list gives no script, whereas an empty list would add every column.
  if (AFieldList == nullptr || !IsTable(ATable)) return script;
  V3000ForEachColumn(ATable, [&](const V3000Column& AColumn) {
    // SQLite ignores letter case in column names, so adding Cost beside an existing COST would
    // fail as a duplicate.
    if (AFieldList->contains(QLatin1String(AColumn.Name), Qt::CaseInsensitive)) return;
    // Each missing column gets its own complete statement, so the text may hold several and all of
    // them must be run, for example ALTER TABLE OTHER_EXP ADD COLUMN Cost REAL NULL ;
    script += QStringLiteral("ALTER TABLE ") + TableName(ATable) +
              QStringLiteral(" ADD COLUMN ") + QLatin1String(AColumn.Name) +
              QLatin1String(AColumn.Declaration) + QStringLiteral(" ;");
  });
  return script;
}

QString TtmSQLDBScriptGeneration::GetCreateTableScript(V3000Table ATable, int AVersion) {
  return AVersion == tmSQLDBTables_V3000::kVersionCode
             ? TtmSQLDBScriptGeneration_V3000_V3000::GetCreateTableScript(ATable)
             : QString();
}

QString TtmSQLDBScriptGeneration::GetAlterTableScript(const QStringList* AFieldList,
                                                      V3000Table ATable, int AVersion) {
  return AVersion == tmSQLDBTables_V3000::kVersionCode
             ? TtmSQLDBScriptGeneration_V3000_V3000::GetAlterTableScript(AFieldList, ATable)
             : QString();
}
