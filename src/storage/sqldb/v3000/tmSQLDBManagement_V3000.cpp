/*
 * Recognises a schema-3000 file and loads, previews or saves its workbook. Loading and saving run
 * as a step inside InTransaction, which connects, opens one transaction, completes the tables and
 * then commits or rolls back the completion and the step together. Rows are handled table by table
 * in ascending order, with generated queries and the conversion class moving the values. Failures
 * come back as False, and only lock errors are reported to GlobalError.
 */
#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"

#include "common/runtime/tmError.h"
#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBShared.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"
#include "storage/sqldb/v3000/tmSQLDBConversion_V3000.h"
#include "storage/sqldb/v3000/tmSQLDBQueryGeneration_V3000.h"
#include "storage/sqldb/v3000/tmSQLDBScriptGeneration_V3000.h"

#include <vector>

// Returns the schema's version number if the table Vessel_Manager exists, otherwise 0. A file that
// can't be opened or listed also gives 0.
int TtmSQLDBManagement_V3000::GetFileVersion(TtmSQLConnection& AConnection) const {
  try {
    AConnection.Connect();
    // The list may be null, which counts as not found. It is searched before Disconnect, while the
    // connection that supplied it is still open.
    const QStringList* tables = AConnection.GetTableList();
    const bool found =
        tables && tables->contains(QStringLiteral("Vessel_Manager"), Qt::CaseInsensitive);
    AConnection.Disconnect();
    return found ? tmVersionMap::GetDBVersionNumber(tmVersionMap::kSubVersion_V3000) : 0;
  } catch (const TtmSQLException&) {
    AConnection.Disconnect();
    return 0;
  }
}

namespace {

using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;

// The tables that are completed, read and written, in ascending order.
std::vector<V3000Table> V3000WorkBookTables() {
  // Relies on the table numbers being consecutive. The ascending order puts the fixed port charges
  // last, so that itemised lines are in place when their reader checks for them.
  std::vector<V3000Table> tables;
  for (int t = int(tmSQLDBTables_V3000::kFirstTable); t <= int(tmSQLDBTables_V3000::kLastTable);
       ++t)
    tables.push_back(V3000Table(t));
  return tables;
}

bool HasV3000Table(const QStringList& ATables, V3000Table ATable) {
  return ATables.contains(TableName(ATable), Qt::CaseInsensitive);
}

void RunV3000Script(TtmSQLConnection& AConnection, const QString& AText) {
  if (AText.trimmed().isEmpty()) return;
  TtmSQLScript script;
  script.SetConnection(&AConnection);
  script.SetSQL(AText);
  script.Execute();
}

// Creates the missing tables and adds the missing columns, inside the transaction
// that the caller has opened: the changes stay only when the caller commits.
void CompleteV3000Tables(TtmSQLConnection& AConnection, int AVersion) {
  QStringList create;
  for (V3000Table table : V3000WorkBookTables())
    create << TtmSQLDBScriptGeneration::GetCreateTableScript(table, AVersion);
  RunV3000Script(AConnection, create.join(QLatin1Char('\n')));
  // The list is fetched after the create script, so that tables just created are included.
  const QStringList tables = tmSQLDBShared::TableList(AConnection);
  QStringList alter;
  for (V3000Table table : V3000WorkBookTables()) {
    if (!HasV3000Table(tables, table)) continue;
    alter << TtmSQLDBScriptGeneration::GetAlterTableScript(
        AConnection.GetFieldList(TableName(table)), table, AVersion);
  }
  RunV3000Script(AConnection, alter.join(QLatin1Char('\n')));
}

// Other errors are not reported here; the caller sees them only as False.
void ReportV3000Locked(const TtmSQLException& AError) {
  if (tmSQLDBShared::IsLockMessage(AError.Message()))
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         AError.Message());
}

// The error may have struck before a transaction was open, so a failing rollback is swallowed and
// the connection is closed regardless. The create flag is reset because Connect may have failed
// while it was set.
void AbandonV3000Step(TtmSQLConnection& AConnection) {
  try {
    AConnection.EndTransaction(false, QString());
  } catch (const TtmSQLException&) {
  }
  AConnection.Disconnect();
  AConnection.SetIsCreateFile(false);
}

// One transaction: completion, then the step; committed only when both succeed.
template <typename F>
bool InTransaction(TtmSQLConnection& AConnection, bool ACreate, int AVersion, F AStep) {
  try {
    AConnection.SetIsCreateFile(ACreate);
    AConnection.Connect();
    // The flag holds for this one Connect only, so a later connection can't create a file by
    // accident.
    AConnection.SetIsCreateFile(false);
    if (!AConnection.StartTransaction()) {
      AConnection.Disconnect();
      return false;
    }
    CompleteV3000Tables(AConnection, AVersion);
    const bool ok = AStep();
    // A step that returns False rolls back the added tables and columns too. After a successful
    // load they are committed, so even reading can change the file.
    const bool ended = AConnection.EndTransaction(ok, QString());
    AConnection.Disconnect();
    return ended && ok;
  } catch (const TtmSQLException& e) {
    ReportV3000Locked(e);
    AbandonV3000Step(AConnection);
    return false;
  }
}

}  // namespace

bool TtmSQLDBManagement_V3000::LoadData(TtmrWorkBookData& AData, TtmSQLConnection& AConnection,
                                        int AVersion) const {
  return InTransaction(AConnection, false, AVersion, [&] {
    TtmSQLQuery query;
    query.SetConnection(&AConnection);
    const QStringList tables = tmSQLDBShared::TableList(AConnection);
    for (V3000Table table : V3000WorkBookTables()) {
      if (!HasV3000Table(tables, table)) continue;
      query.SetSQL(TtmSQLDBQueryGeneration_V3000::GetSelectTableQuery(table, AVersion));
      // A reader that fails ends the load; AData keeps what the earlier tables filled.
      if (!TtmSQLDBConversion_V3000::ConvertWorkBookFromQuery(&AData, &query, table, AVersion))
        return false;
    }
    return true;
  });
}

bool TtmSQLDBManagement_V3000::LoadThumbData(TtmrWorkBookInfoData& AData,
                                             TtmSQLConnection& AConnection, int AVersion) const {
  // The preview also completes the tables first, so its query can count on the columns.
  return InTransaction(AConnection, false, AVersion, [&] {
    TtmSQLQuery query;
    query.SetConnection(&AConnection);
    query.SetSQL(TtmSQLDBQueryGeneration_V3000::GetSelectTableThumbQuery(AVersion));
    return TtmSQLDBConversion_V3000::ConvertWorkBookInfoFromQuery(&AData, &query, AVersion);
  });
}

bool TtmSQLDBManagement_V3000::SaveData(TtmSQLConnection& AConnection,
                                        const TtmrWorkBookData& AData, int AVersion) const {
  return InTransaction(AConnection, true, AVersion, [&] {
    const QStringList tables = tmSQLDBShared::TableList(AConnection);
    // Children first: fixed port charges down to the log.
    QStringList empty;
    // Counts down to 0 rather than to kFirstTable, so tables numbered below the range are emptied
    // although nothing is inserted into them.
    for (int t = int(tmSQLDBTables_V3000::kLastTable); t >= 0; --t)
      if (HasV3000Table(tables, V3000Table(t)))
        empty << TtmSQLDBQueryGeneration_V3000::GetDeleteTableQuery(V3000Table(t));
    // Deleting and inserting share the transaction, so a failed insert brings the old rows back.
    RunV3000Script(AConnection, empty.join(QLatin1Char('\n')));
    TtmSQLQuery query;
    query.SetConnection(&AConnection);
    for (V3000Table table : V3000WorkBookTables()) {
      if (!HasV3000Table(tables, table)) continue;
      query.SetSQL(TtmSQLDBQueryGeneration_V3000::GetInsertRecordQuery(table, AVersion));
      if (!TtmSQLDBConversion_V3000::ConvertWorkBookToQuery(&query, &AData, table, AVersion))
        return false;
    }
    return true;
  });
}
