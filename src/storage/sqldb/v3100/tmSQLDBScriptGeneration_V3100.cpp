/*
 * Builds the CREATE TABLE and ALTER TABLE texts of schema 3100 from lists of column descriptions.
 * The static entry points turn a sub-version code into a shared generator object and switch on the
 * table to call that table's method. In a later revision the method first lets the preceding
 * revision write its columns and then appends its own, so the text grows from oldest to newest.
 * CREATE starts with the leading columns and closes with the key constraints, while ALTER covers
 * the data and revision columns that the given field list lacks. Nothing is executed here; the
 * result is text for the caller to run.
 */
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"

using V3100Table = tmSQLDBTables_V3100::TtmeTableNameType;
using V3100Column = tmSQLDBTables_V3100::TtmSQLColumn;

namespace {

// Each column as name, declaration and separator; the history table puts its
// separator in front instead, so that its list ends without one.
void AppendCreateColumns(QString& AScript, V3100Table ATable, std::span<const V3100Column> AColumns) {
  // Name and Declaration are joined with nothing between them, so Declaration has to bring its own
  // leading space: "Id" and " INTEGER" give "Id INTEGER".
  for (const V3100Column& column : AColumns) {
    if (ATable == V3100Table::tmeTntHistory) {
      // AScript also holds what earlier calls wrote, so the test looks at the whole text and not
      // at the position in the loop. With "A INTEGER" already there, a column B declared as TEXT
      // gives "A INTEGER , B TEXT". The string has to be empty before the first call, or the list
      // would open with a separator.
      if (!AScript.isEmpty()) AScript += QLatin1String(" , ");
      AScript += QLatin1String(column.Name) + QLatin1String(column.Declaration);
    } else {
      // The separator after the last column stays in the text. GetCreateTableScript relies on it
      // to divide the columns from the constraint that follows.
      AScript += QLatin1String(column.Name) + QLatin1String(column.Declaration) +
                 QLatin1String(" , ");
    }
  }
}

// Writes one complete ALTER TABLE statement per missing column, so AScript can gain several
// statements, or none when AFieldList already names every column. AFieldList stands for the
// columns the table has now and is not updated as statements are added; a column present in both
// the data list and a revision list would therefore be added twice.
void AppendAlterColumns(QString& AScript, V3100Table ATable, std::span<const V3100Column> AColumns,
                        const QStringList& AFieldList) {
  for (const V3100Column& column : AColumns) {
    const QString name = QLatin1String(column.Name);
    // Case is ignored, so an existing field "sheetid" counts as "SheetId". An exact comparison
    // would ask for a second column whose name differs only in case, which a database with
    // case-insensitive names rejects as a duplicate.
    if (AFieldList.contains(name, Qt::CaseInsensitive)) continue;
    // CREATE and ALTER share the same Declaration text, so it has to be acceptable in both,
    // including for a table that already holds rows.
    AScript += QLatin1String("ALTER TABLE ") + TableName(ATable) + QLatin1String(" ADD COLUMN ") +
               name + QLatin1String(column.Declaration) + QLatin1String(" ;");
  }
}

}  // namespace

// The base methods write the leading columns alone, and the 3100 overrides call them before adding
// the data columns. The ALTER methods below never look at the leading columns, so one missing from
// an existing table is not added by these scripts.
void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookLog(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntWorkBookLog, LeadingColumns(V3100Table::tmeTntWorkBookLog));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_Sheet(QString& AScript) const {
  // The table is named twice: the first value selects the separator style, the second the column
  // list. Both have to name the same table.
  AppendCreateColumns(AScript, V3100Table::tmeTntSheet, LeadingColumns(V3100Table::tmeTntSheet));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_VesselSection(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntVesselSection, LeadingColumns(V3100Table::tmeTntVesselSection));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_LoadableQuantity(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntLoadableQuantity, LeadingColumns(V3100Table::tmeTntLoadableQuantity));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_CargoItem(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntCargoItem, LeadingColumns(V3100Table::tmeTntCargoItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortItem(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntPortItem, LeadingColumns(V3100Table::tmeTntPortItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_OtherExpenseItem(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntOtherExpenseItem, LeadingColumns(V3100Table::tmeTntOtherExpenseItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortChargeItem(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntPortChargeItem, LeadingColumns(V3100Table::tmeTntPortChargeItem));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookInfo(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntWorkBookInfo, LeadingColumns(V3100Table::tmeTntWorkBookInfo));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetInfo(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntSheetInfo, LeadingColumns(V3100Table::tmeTntSheetInfo));
}

void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetThumb(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntSheetThumb, LeadingColumns(V3100Table::tmeTntSheetThumb));
}

// Unlike the other lists, this one ends without a separator. The columns that follow must be
// appended with the same table value, so that the helper puts the separator between the two parts.
void TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_History(QString& AScript) const {
  AppendCreateColumns(AScript, V3100Table::tmeTntHistory, LeadingColumns(V3100Table::tmeTntHistory));
}

// Each CREATE override of this class writes the leading columns and then the data columns. The
// order of the two calls is the column order of the new table.
void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_WorkBookLog(QString& AScript) const {
  // The class-qualified call bypasses virtual dispatch. An unqualified call would land in this
  // same override again and recurse without end.
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookLog(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntWorkBookLog, DataColumns(V3100Table::tmeTntWorkBookLog));
}

// The Sheet methods of 3151, 3169 and 3210 all build on this text, so a change to the data columns
// reaches each of them.
void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheet, DataColumns(V3100Table::tmeTntSheet));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_VesselSection(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_VesselSection(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntVesselSection, DataColumns(V3100Table::tmeTntVesselSection));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_LoadableQuantity(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_LoadableQuantity(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntLoadableQuantity, DataColumns(V3100Table::tmeTntLoadableQuantity));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_CargoItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_CargoItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntCargoItem, DataColumns(V3100Table::tmeTntCargoItem));
}

// The 3151 and 3169 PortItem methods start from this text and add their own columns after it.
void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntPortItem, DataColumns(V3100Table::tmeTntPortItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_OtherExpenseItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_OtherExpenseItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntOtherExpenseItem, DataColumns(V3100Table::tmeTntOtherExpenseItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortChargeItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_PortChargeItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntPortChargeItem, DataColumns(V3100Table::tmeTntPortChargeItem));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_WorkBookInfo(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_WorkBookInfo(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntWorkBookInfo, DataColumns(V3100Table::tmeTntWorkBookInfo));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_SheetInfo(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetInfo(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheetInfo, DataColumns(V3100Table::tmeTntSheetInfo));
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_SheetThumb(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_SheetThumb(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheetThumb, DataColumns(V3100Table::tmeTntSheetThumb));
}

// If the leading part is "A INTEGER" and the data columns are B and C, both TEXT, the outcome is
// "A INTEGER , B TEXT , C TEXT". No separator is left at the end.
void TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_History(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_Base::GetCreateTableScript_History(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntHistory, DataColumns(V3100Table::tmeTntHistory));
}

// The ALTER methods of this class call no base method and check the data columns only. They append
// to AScript without clearing it, which lets a later revision add its statements behind these.
void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_WorkBookLog(const QStringList& AFieldList,
                                                                           QString& AScript) const {
  // Here the first table value ends up in the statement and the second picks the columns. If they
  // differed, one table would be given the columns of another.
  AppendAlterColumns(AScript, V3100Table::tmeTntWorkBookLog, DataColumns(V3100Table::tmeTntWorkBookLog), AFieldList);
}

// The Sheet ALTER chain ends here: the later revisions call down to this method, so its statements
// stand first in their scripts.
void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntSheet, DataColumns(V3100Table::tmeTntSheet), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_VesselSection(const QStringList& AFieldList,
                                                                             QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntVesselSection, DataColumns(V3100Table::tmeTntVesselSection), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_LoadableQuantity(const QStringList& AFieldList,
                                                                                QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntLoadableQuantity, DataColumns(V3100Table::tmeTntLoadableQuantity), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_CargoItem(const QStringList& AFieldList,
                                                                         QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntCargoItem, DataColumns(V3100Table::tmeTntCargoItem), AFieldList);
}

// The last step down for PortItem as well, reached from the 3151 and 3169 overrides.
void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntPortItem, DataColumns(V3100Table::tmeTntPortItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_OtherExpenseItem(const QStringList& AFieldList,
                                                                                QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntOtherExpenseItem, DataColumns(V3100Table::tmeTntOtherExpenseItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortChargeItem(const QStringList& AFieldList,
                                                                              QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntPortChargeItem, DataColumns(V3100Table::tmeTntPortChargeItem), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_WorkBookInfo(const QStringList& AFieldList,
                                                                            QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntWorkBookInfo, DataColumns(V3100Table::tmeTntWorkBookInfo), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_SheetInfo(const QStringList& AFieldList,
                                                                         QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntSheetInfo, DataColumns(V3100Table::tmeTntSheetInfo), AFieldList);
}

void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_SheetThumb(const QStringList& AFieldList,
                                                                          QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntSheetThumb, DataColumns(V3100Table::tmeTntSheetThumb), AFieldList);
}

// History needs no special separators for ALTER, because each column is a statement of its own
// with its own semicolon.
void TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_History(const QStringList& AFieldList,
                                                                       QString& AScript) const {
  AppendAlterColumns(AScript, V3100Table::tmeTntHistory, DataColumns(V3100Table::tmeTntHistory), AFieldList);
}

// Sheet at 3151 consists of the leading columns, the data columns and then the columns this
// revision brought.
void TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3151));
}

// Missing data columns are requested before missing 3151 columns. ADD COLUMN normally places a
// column at the end of the table, so a table that lacks just the newer revisions ends up in the
// order that CREATE would give it.
void TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  // The field list is passed on unchanged, so both levels test their columns against the same
  // state of the table.
  TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3151), AFieldList);
}

// The separator left after the last 3100 column is what divides it from the first 3151 column
// appended here.
void TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntPortItem, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3151));
}

// A PortItem table that already has the 3151 columns gains nothing from the second step, so
// running the upgrade again with a fresh field list yields no statement for them.
void TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3100::GetAlterTableScript_PortItem(AFieldList, AScript);
  AppendAlterColumns(AScript, V3100Table::tmeTntPortItem, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3151), AFieldList);
}

// Calls the 3151 method, not the 3100 one. Skipping a level would leave the 3151 columns out of
// newly created tables.
void TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3169));
}

// A Sheet table that stopped at 3100 gets the 3151 and then the 3169 columns in one script, while
// a table already at 3151 gets just the 3169 ones. No step-by-step upgrade by the caller is
// needed.
void TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3169), AFieldList);
}

// Completes PortItem with leading, data, 3151 and 3169 columns, in that order.
void TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_PortItem(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetCreateTableScript_PortItem(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntPortItem, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3169));
}

// Each level contributes only its own columns, so a new PortItem revision should call this method
// and then append its own list.
void TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_PortItem(const QStringList& AFieldList,
                                                                        QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3151::GetAlterTableScript_PortItem(AFieldList, AScript);
  AppendAlterColumns(AScript, V3100Table::tmeTntPortItem, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3169), AFieldList);
}

// The longest chain in this code. The calls go down from 3210 through 3169, 3151 and 3100 to the
// base, and the columns are written on the way back: leading, data, 3151, 3169, 3210.
void TtmSQLDBScriptGeneration_V3100_V3210::GetCreateTableScript_Sheet(QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3169::GetCreateTableScript_Sheet(AScript);
  AppendCreateColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3210));
}

// One level shorter than the CREATE chain, as it stops at 3100 and leaves the leading columns out.
// Up to four column lists are compared with the field list.
void TtmSQLDBScriptGeneration_V3100_V3210::GetAlterTableScript_Sheet(const QStringList& AFieldList,
                                                                     QString& AScript) const {
  TtmSQLDBScriptGeneration_V3100_V3169::GetAlterTableScript_Sheet(AFieldList, AScript);
  AppendAlterColumns(AScript, V3100Table::tmeTntSheet, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3210), AFieldList);
}

namespace {

// The returned object has static storage, so the caller must not delete it. The pointer is of the
// 3100 class whatever the revision, so the methods called through it have to be virtual for the
// later overrides to be reached.
const TtmSQLDBScriptGeneration_V3100_V3100* ScriptRevisionOf(int ASubVersion) {
  // Function-local statics are initialised once and then shared by later calls; since C++11 that
  // initialisation is also thread-safe.
  static const TtmSQLDBScriptGeneration_V3100_V3100 k3100;
  static const TtmSQLDBScriptGeneration_V3100_V3151 k3151;
  static const TtmSQLDBScriptGeneration_V3100_V3169 k3169;
  static const TtmSQLDBScriptGeneration_V3100_V3210 k3210;
  switch (ASubVersion) {
    case tmSQLDBTables_V3100::kSubVersion3100: return &k3100;
    case tmSQLDBTables_V3100::kSubVersion3151: return &k3151;
    case tmSQLDBTables_V3100::kSubVersion3169: return &k3169;
    case tmSQLDBTables_V3100::kSubVersion3210: return &k3210;
    // An unknown code does not fall back to the nearest revision. The null pointer makes both
    // entry points return an empty string, and a new revision needs a case here besides its class.
    default: return nullptr;
  }
}

}  // namespace

// Joins columns and constraints into one statement. For a table T with the column text "Id INTEGER
// , " and a primary key text P, the result is, apart from extra spaces, "CREATE TABLE IF NOT
// EXISTS T ( Id INTEGER , CONSTRAINT P ) ;".
QString TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(V3100Table ATableNameType, int ASubVersion) {
  const TtmSQLDBScriptGeneration_V3100_V3100* generation = ScriptRevisionOf(ASubVersion);
  if (!generation) return QString();
  // Starts empty for each call, as the history list requires for its first column.
  QString columns;
  // There is no default case. A table type added later needs its own line, or the column text
  // stays empty.
  switch (ATableNameType) {
    case V3100Table::tmeTntWorkBookLog: generation->GetCreateTableScript_WorkBookLog(columns); break;
    case V3100Table::tmeTntSheet: generation->GetCreateTableScript_Sheet(columns); break;
    case V3100Table::tmeTntVesselSection: generation->GetCreateTableScript_VesselSection(columns); break;
    case V3100Table::tmeTntLoadableQuantity: generation->GetCreateTableScript_LoadableQuantity(columns); break;
    case V3100Table::tmeTntCargoItem: generation->GetCreateTableScript_CargoItem(columns); break;
    case V3100Table::tmeTntPortItem: generation->GetCreateTableScript_PortItem(columns); break;
    case V3100Table::tmeTntOtherExpenseItem: generation->GetCreateTableScript_OtherExpenseItem(columns); break;
    case V3100Table::tmeTntPortChargeItem: generation->GetCreateTableScript_PortChargeItem(columns); break;
    case V3100Table::tmeTntWorkBookInfo: generation->GetCreateTableScript_WorkBookInfo(columns); break;
    case V3100Table::tmeTntSheetInfo: generation->GetCreateTableScript_SheetInfo(columns); break;
    case V3100Table::tmeTntSheetThumb: generation->GetCreateTableScript_SheetThumb(columns); break;
    case V3100Table::tmeTntHistory: generation->GetCreateTableScript_History(columns); break;
  }
  // Both helpers supply the text that comes after the keyword CONSTRAINT, and an empty string
  // means that the table has no such key.
  QString constraints;
  const QString primaryKey = PrimaryKeyConstraint(ATableNameType);
  const QString foreignKey = ForeignKeyConstraint(ATableNameType);
  // No comma is written before the primary key, because the column list of the tables other than
  // history already ends with one.
  if (!primaryKey.isEmpty()) constraints = QLatin1String(" CONSTRAINT ") + primaryKey;
  // The foreign key brings its own comma and so counts on a primary key standing before it. With
  // keys P and F the text becomes, apart from extra spaces, "CONSTRAINT P , CONSTRAINT F".
  if (!foreignKey.isEmpty())
    constraints += QLatin1String(" , ") + QLatin1String(" CONSTRAINT ") + foreignKey;
  // IF NOT EXISTS leaves an existing table as it is, even when it lacks columns of the requested
  // revision. Bringing such a table up to date is the work of GetAlterTableScript.
  return QLatin1String("CREATE TABLE IF NOT EXISTS ") + TableName(ATableNameType) +
         QLatin1String(" ( ") + columns + constraints + QLatin1String(" ) ") + QLatin1String(" ;");
}

// AFieldList is only read during the call and has to name the columns the table has now. A list
// that is empty but not null requests all data and revision columns, while a null pointer yields
// no script.
QString TtmSQLDBScriptGeneration_V3100::GetAlterTableScript(const QStringList* AFieldList,
                                                            V3100Table ATableNameType, int ASubVersion) {
  const TtmSQLDBScriptGeneration_V3100_V3100* generation = ScriptRevisionOf(ASubVersion);
  // An empty result is ambiguous: it comes from an unknown sub-version or a null list as well as
  // from a table that lacks nothing.
  if (!generation || !AFieldList) return QString();
  QString script;
  // As in the CREATE switch, each table type needs its own case; without one the script stays
  // empty, which looks the same as an up-to-date table.
  switch (ATableNameType) {
    case V3100Table::tmeTntWorkBookLog: generation->GetAlterTableScript_WorkBookLog(*AFieldList, script); break;
    case V3100Table::tmeTntSheet: generation->GetAlterTableScript_Sheet(*AFieldList, script); break;
    case V3100Table::tmeTntVesselSection: generation->GetAlterTableScript_VesselSection(*AFieldList, script); break;
    case V3100Table::tmeTntLoadableQuantity: generation->GetAlterTableScript_LoadableQuantity(*AFieldList, script); break;
    case V3100Table::tmeTntCargoItem: generation->GetAlterTableScript_CargoItem(*AFieldList, script); break;
    case V3100Table::tmeTntPortItem: generation->GetAlterTableScript_PortItem(*AFieldList, script); break;
    case V3100Table::tmeTntOtherExpenseItem: generation->GetAlterTableScript_OtherExpenseItem(*AFieldList, script); break;
    case V3100Table::tmeTntPortChargeItem: generation->GetAlterTableScript_PortChargeItem(*AFieldList, script); break;
    case V3100Table::tmeTntWorkBookInfo: generation->GetAlterTableScript_WorkBookInfo(*AFieldList, script); break;
    case V3100Table::tmeTntSheetInfo: generation->GetAlterTableScript_SheetInfo(*AFieldList, script); break;
    case V3100Table::tmeTntSheetThumb: generation->GetAlterTableScript_SheetThumb(*AFieldList, script); break;
    case V3100Table::tmeTntHistory: generation->GetAlterTableScript_History(*AFieldList, script); break;
  }
  // May hold several statements in a row, each ended by a semicolon, so the caller has to run them
  // all and not just the first.
  return script;
}
