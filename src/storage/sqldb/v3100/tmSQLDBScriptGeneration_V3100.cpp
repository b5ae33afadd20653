#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"

using namespace tmSQLDBTables_V3100;

namespace {

using T = TtmeTableNameType;

// Each column as name, declaration and separator; the history table puts its
// separator in front instead, so that its list ends without one.
void AppendCreateColumns(QString& AScript, T ATable, std::span<const TtmSQLColumn> AColumns) {
  for (const TtmSQLColumn& column : AColumns) {
    if (ATable == T::tmeTntHistory) {
      if (!AScript.isEmpty()) AScript += QLatin1String(" , ");
      AScript += QLatin1String(column.Name) + QLatin1String(column.Declaration);
    } else {
      AScript += QLatin1String(column.Name) + QLatin1String(column.Declaration) +
                 QLatin1String(" , ");
    }
  }
}

void AppendAlterColumns(QString& AScript, T ATable, std::span<const TtmSQLColumn> AColumns,
                        const QStringList& AFieldList) {
  for (const TtmSQLColumn& column : AColumns) {
    const QString name = QLatin1String(column.Name);
    if (AFieldList.contains(name, Qt::CaseInsensitive)) continue;
    AScript += QLatin1String("ALTER TABLE ") + TableName(ATable) + QLatin1String(" ADD COLUMN ") +
               name + QLatin1String(column.Declaration) + QLatin1String(" ;");
  }
}

}  // namespace

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookLog(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntWorkBookLog, LeadingColumns(T::tmeTntWorkBookLog));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_Sheet(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntSheet, LeadingColumns(T::tmeTntSheet));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_VesselSection(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntVesselSection, LeadingColumns(T::tmeTntVesselSection));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_LoadableQuantity(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntLoadableQuantity, LeadingColumns(T::tmeTntLoadableQuantity));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_CargoItem(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntCargoItem, LeadingColumns(T::tmeTntCargoItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortItem(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntPortItem, LeadingColumns(T::tmeTntPortItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_OtherExpenseItem(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntOtherExpenseItem, LeadingColumns(T::tmeTntOtherExpenseItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortChargeItem(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntPortChargeItem, LeadingColumns(T::tmeTntPortChargeItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookInfo(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntWorkBookInfo, LeadingColumns(T::tmeTntWorkBookInfo));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetInfo(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntSheetInfo, LeadingColumns(T::tmeTntSheetInfo));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetThumb(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntSheetThumb, LeadingColumns(T::tmeTntSheetThumb));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_History(QString& AScript) const {
  AppendCreateColumns(AScript, T::tmeTntHistory, LeadingColumns(T::tmeTntHistory));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_WorkBookLog(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookLog(AScript);
  AppendCreateColumns(AScript, T::tmeTntWorkBookLog, DataColumns(T::tmeTntWorkBookLog));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheet, DataColumns(T::tmeTntSheet));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_VesselSection(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_VesselSection(AScript);
  AppendCreateColumns(AScript, T::tmeTntVesselSection, DataColumns(T::tmeTntVesselSection));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_LoadableQuantity(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_LoadableQuantity(AScript);
  AppendCreateColumns(AScript, T::tmeTntLoadableQuantity, DataColumns(T::tmeTntLoadableQuantity));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_CargoItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_CargoItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntCargoItem, DataColumns(T::tmeTntCargoItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntPortItem, DataColumns(T::tmeTntPortItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_OtherExpenseItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_OtherExpenseItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntOtherExpenseItem, DataColumns(T::tmeTntOtherExpenseItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortChargeItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortChargeItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntPortChargeItem, DataColumns(T::tmeTntPortChargeItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_WorkBookInfo(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookInfo(AScript);
  AppendCreateColumns(AScript, T::tmeTntWorkBookInfo, DataColumns(T::tmeTntWorkBookInfo));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_SheetInfo(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetInfo(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheetInfo, DataColumns(T::tmeTntSheetInfo));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_SheetThumb(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetThumb(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheetThumb, DataColumns(T::tmeTntSheetThumb));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_History(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_History(AScript);
  AppendCreateColumns(AScript, T::tmeTntHistory, DataColumns(T::tmeTntHistory));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_WorkBookLog(const QStringList& AFieldList,
                                                                           QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntWorkBookLog, DataColumns(T::tmeTntWorkBookLog), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntSheet, DataColumns(T::tmeTntSheet), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_VesselSection(const QStringList& AFieldList,
                                                                             QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntVesselSection, DataColumns(T::tmeTntVesselSection), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_LoadableQuantity(const QStringList& AFieldList,
                                                                                QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntLoadableQuantity, DataColumns(T::tmeTntLoadableQuantity), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_CargoItem(const QStringList& AFieldList,
                                                                         QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntCargoItem, DataColumns(T::tmeTntCargoItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntPortItem, DataColumns(T::tmeTntPortItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_OtherExpenseItem(const QStringList& AFieldList,
                                                                                QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntOtherExpenseItem, DataColumns(T::tmeTntOtherExpenseItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortChargeItem(const QStringList& AFieldList,
                                                                              QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntPortChargeItem, DataColumns(T::tmeTntPortChargeItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_WorkBookInfo(const QStringList& AFieldList,
                                                                            QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntWorkBookInfo, DataColumns(T::tmeTntWorkBookInfo), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_SheetInfo(const QStringList& AFieldList,
                                                                         QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntSheetInfo, DataColumns(T::tmeTntSheetInfo), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_SheetThumb(const QStringList& AFieldList,
                                                                          QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntSheetThumb, DataColumns(T::tmeTntSheetThumb), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_History(const QStringList& AFieldList,
                                                                       QString& AScript) const {
  AppendAlterColumns(AScript, T::tmeTntHistory, DataColumns(T::tmeTntHistory), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3151));
}

void TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3151), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntPortItem, RevisionColumns(T::tmeTntPortItem, kSubVersion3151));
}

void TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortItem(AFieldList, AScript);
  AppendAlterColumns(AScript, T::tmeTntPortItem, RevisionColumns(T::tmeTntPortItem, kSubVersion3151), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3169));
}

void TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3169), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, T::tmeTntPortItem, RevisionColumns(T::tmeTntPortItem, kSubVersion3169));
}

void TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_PortItem(AFieldList, AScript);
  AppendAlterColumns(AScript, T::tmeTntPortItem, RevisionColumns(T::tmeTntPortItem, kSubVersion3169), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3210::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3210));
}

void TtmSQLDBScriptGeneration_V3100_V3210::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, T::tmeTntSheet, RevisionColumns(T::tmeTntSheet, kSubVersion3210), AFieldList);
}

namespace {

const TtmSQLDBScriptGeneration_V3100_V3100* ScriptRevisionOf(int ASubVersion) {
  static const TtmSQLDBScriptGeneration_V3100_V3100 k3100;
  static const TtmSQLDBScriptGeneration_V3100_V3151 k3151;
  static const TtmSQLDBScriptGeneration_V3100_V3169 k3169;
  static const TtmSQLDBScriptGeneration_V3100_V3210 k3210;
  switch (ASubVersion) {
    case kSubVersion3100: return &k3100;
    case kSubVersion3151: return &k3151;
    case kSubVersion3169: return &k3169;
    case kSubVersion3210: return &k3210;
    default: return nullptr;
  }
}

}  // namespace

QString TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(T ATableNameType, int ASubVersion) {
  const TtmSQLDBScriptGeneration_V3100_V3100* generation = ScriptRevisionOf(ASubVersion);
  if (!generation) return QString();
  QString columns;
  switch (ATableNameType) {
    case T::tmeTntWorkBookLog: generation->GetCreateTableScript_WorkBookLog(columns); break;
    case T::tmeTntSheet: generation->GetCreateTableScript_Sheet(columns); break;
    case T::tmeTntVesselSection: generation->GetCreateTableScript_VesselSection(columns); break;
    case T::tmeTntLoadableQuantity: generation->GetCreateTableScript_LoadableQuantity(columns); break;
    case T::tmeTntCargoItem: generation->GetCreateTableScript_CargoItem(columns); break;
    case T::tmeTntPortItem: generation->GetCreateTableScript_PortItem(columns); break;
    case T::tmeTntOtherExpenseItem: generation->GetCreateTableScript_OtherExpenseItem(columns); break;
    case T::tmeTntPortChargeItem: generation->GetCreateTableScript_PortChargeItem(columns); break;
    case T::tmeTntWorkBookInfo: generation->GetCreateTableScript_WorkBookInfo(columns); break;
    case T::tmeTntSheetInfo: generation->GetCreateTableScript_SheetInfo(columns); break;
    case T::tmeTntSheetThumb: generation->GetCreateTableScript_SheetThumb(columns); break;
    case T::tmeTntHistory: generation->GetCreateTableScript_History(columns); break;
  }
  QString constraints;
  const QString primaryKey = PrimaryKeyConstraint(ATableNameType);
  const QString foreignKey = ForeignKeyConstraint(ATableNameType);
  if (!primaryKey.isEmpty()) constraints = QLatin1String(" CONSTRAINT ") + primaryKey;
  if (!foreignKey.isEmpty())
    constraints += QLatin1String(" , ") + QLatin1String(" CONSTRAINT ") + foreignKey;
  return QLatin1String("CREATE TABLE IF NOT EXISTS ") + TableName(ATableNameType) +
         QLatin1String(" ( ") + columns + constraints + QLatin1String(" ) ") + QLatin1String(" ;");
}

QString TtmSQLDBScriptGeneration_V3100::GetAlterTableScript(const QStringList* AFieldList,
                                                            T ATableNameType, int ASubVersion) {
  const TtmSQLDBScriptGeneration_V3100_V3100* generation = ScriptRevisionOf(ASubVersion);
  if (!generation || !AFieldList) return QString();
  QString script;
  switch (ATableNameType) {
    case T::tmeTntWorkBookLog: generation->GetAlterTableScript_WorkBookLog(*AFieldList, script); break;
    case T::tmeTntSheet: generation->GetAlterTableScript_Sheet(*AFieldList, script); break;
    case T::tmeTntVesselSection: generation->GetAlterTableScript_VesselSection(*AFieldList, script); break;
    case T::tmeTntLoadableQuantity: generation->GetAlterTableScript_LoadableQuantity(*AFieldList, script); break;
    case T::tmeTntCargoItem: generation->GetAlterTableScript_CargoItem(*AFieldList, script); break;
    case T::tmeTntPortItem: generation->GetAlterTableScript_PortItem(*AFieldList, script); break;
    case T::tmeTntOtherExpenseItem: generation->GetAlterTableScript_OtherExpenseItem(*AFieldList, script); break;
    case T::tmeTntPortChargeItem: generation->GetAlterTableScript_PortChargeItem(*AFieldList, script); break;
    case T::tmeTntWorkBookInfo: generation->GetAlterTableScript_WorkBookInfo(*AFieldList, script); break;
    case T::tmeTntSheetInfo: generation->GetAlterTableScript_SheetInfo(*AFieldList, script); break;
    case T::tmeTntSheetThumb: generation->GetAlterTableScript_SheetThumb(*AFieldList, script); break;
    case T::tmeTntHistory: generation->GetAlterTableScript_History(*AFieldList, script); break;
  }
  return script;
}
