#include "storage/sqldb/v3000/tmSQLDBScriptGeneration_V3000.h"

using namespace tmSQLDBTables_V3000;

namespace {

template <typename F>
void ForEachColumn(TtmeTableNameType ATable, F AVisit) {
  for (const TtmSQLColumn& column : LeadingColumns(ATable)) AVisit(column);
  for (const TtmSQLColumn& column : DataColumns(ATable)) AVisit(column);
}

}  // namespace

QString TtmSQLDBScriptGeneration_V3000_V3000::GetCreateTableScript(TtmeTableNameType ATable) {
  if (!IsTable(ATable)) return {};
  QString columns;
  ForEachColumn(ATable, [&](const TtmSQLColumn& AColumn) {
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
                                                                  TtmeTableNameType ATable) {
  QString script;
  if (AFieldList == nullptr || !IsTable(ATable)) return script;
  ForEachColumn(ATable, [&](const TtmSQLColumn& AColumn) {
    if (AFieldList->contains(QLatin1String(AColumn.Name), Qt::CaseInsensitive)) return;
    script += QStringLiteral("ALTER TABLE ") + TableName(ATable) +
              QStringLiteral(" ADD COLUMN ") + QLatin1String(AColumn.Name) +
              QLatin1String(AColumn.Declaration) + QStringLiteral(" ;");
  });
  return script;
}

QString TtmSQLDBScriptGeneration::GetCreateTableScript(TtmeTableNameType ATable, int AVersion) {
  return AVersion == kVersionCode
             ? TtmSQLDBScriptGeneration_V3000_V3000::GetCreateTableScript(ATable)
             : QString();
}

QString TtmSQLDBScriptGeneration::GetAlterTableScript(const QStringList* AFieldList,
                                                      TtmeTableNameType ATable, int AVersion) {
  return AVersion == kVersionCode
             ? TtmSQLDBScriptGeneration_V3000_V3000::GetAlterTableScript(AFieldList, ATable)
             : QString();
}
