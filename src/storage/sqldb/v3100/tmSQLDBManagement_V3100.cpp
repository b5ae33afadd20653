#include "storage/sqldb/v3100/tmSQLDBManagement_V3100.h"

#include <functional>
#include <vector>

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBShared.h"
#include "storage/sqldb/v3100/tmSQLDBConversion_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBQueryGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"

namespace {

using V3100Table = tmSQLDBTables_V3100::TtmeTableNameType;

const QString kSQLDBManagementV3100Source = QStringLiteral("TtmSQLDBManagement_V3100");

// Converts the rows of one table with the query holding its statement.
using TtmTableConversion = std::function<bool(TtmSQLQuery&, V3100Table)>;

// The tables of a group, in ascending order.
std::vector<V3100Table> V3100GroupTables(int AGroup) {
  std::vector<V3100Table> tables;
  V3100Table first{};
  V3100Table last{};
  if (GroupRange(AGroup, first, last))
    for (int t = int(first); t <= int(last); ++t) tables.push_back(V3100Table(t));
  return tables;
}

bool HasV3100Table(const QStringList& ATables, V3100Table ATable) {
  return ATables.contains(TableName(ATable), Qt::CaseInsensitive);
}

void RunV3100Script(TtmSQLConnection& AConnection, const QString& AText) {
  if (AText.isEmpty()) return;
  TtmSQLScript script;
  script.SetConnection(&AConnection);
  script.SetSQL(AText);
  script.Execute();
}

// "CREATE TABLE IF NOT EXISTS" for every table of the group: existing tables stay.
void RunCreateScript(TtmSQLConnection& AConnection, int AGroup, int AVersion) {
  QStringList lines;
  for (V3100Table table : V3100GroupTables(AGroup))
    lines << TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(table, AVersion);
  RunV3100Script(AConnection, lines.join(QLatin1Char('\n')));
}

// Adds the columns of the revision that the group's existing tables lack.
void RunAlterScript(TtmSQLConnection& AConnection, int AGroup, int AVersion) {
  const QStringList tables = tmSQLDBShared::TableList(AConnection);
  QStringList lines;
  for (V3100Table table : V3100GroupTables(AGroup)) {
    if (!HasV3100Table(tables, table)) continue;
    const QString alter = TtmSQLDBScriptGeneration_V3100::GetAlterTableScript(
        AConnection.GetFieldList(TableName(table)), table, AVersion);
    if (!alter.isEmpty()) lines << alter;
  }
  RunV3100Script(AConnection, lines.join(QLatin1Char('\n')));
}

// Empties the group's tables, children before parents.
void RunDeleteScript(TtmSQLConnection& AConnection, int AGroup) {
  const QStringList tables = tmSQLDBShared::TableList(AConnection);
  std::vector<V3100Table> group = V3100GroupTables(AGroup);
  QStringList lines;
  for (auto it = group.rbegin(); it != group.rend(); ++it)
    if (HasV3100Table(tables, *it)) lines << TtmSQLDBQueryGeneration_V3100::GetDeleteTableQuery(*it);
  RunV3100Script(AConnection, lines.join(QLatin1Char('\n')));
}

// Keeps the newest ALimitCount history rows.
void RunHistoryTrim(TtmSQLConnection& AConnection, int ALimitCount, int AVersion) {
  const QString trim =
      TtmSQLDBQueryGeneration_V3100::GetDeleteTableHistoryQuery(ALimitCount, AVersion);
  if (trim.isEmpty()) throw TtmSQLException(QStringLiteral("No history trim for this revision."));
  RunV3100Script(AConnection, trim);
}

// The schema step: creates the missing tables and adds the missing columns of the
// group for the revision, outside a transaction, so that they are in the file before the
// data step begins. The connection stays open for the data step: every opening of an
// encrypted file derives its key anew, which costs more than the whole data step of a
// typical workbook. After a failure it is closed, and the data step opens it again.
bool PrepareV3100Schema(TtmSQLConnection& AConnection, int AGroup, bool ACreate, int AVersion) {
  try {
    AConnection.SetIsCreateFile(ACreate);
    AConnection.Connect();
    RunCreateScript(AConnection, AGroup, AVersion);
    RunAlterScript(AConnection, AGroup, AVersion);
    AConnection.SetIsCreateFile(false);
    return true;
  } catch (const TtmSQLException& e) {
    ReportFailure(kSQLDBManagementV3100Source, e.Message());
    AConnection.Disconnect();
    return false;
  }
}

// Reads every table of the group that the file holds, in ascending order; the first
// failing table ends the step.
bool LoadV3100Tables(TtmSQLConnection& AConnection, int AGroup, int AVersion,
                const TtmTableConversion& AConvert) {
  TtmSQLQuery query;
  query.SetConnection(&AConnection);
  // Each table is read once, from its first row to its last, straight into the records.
  query.SetUniDirectional(true);
  const QStringList tables = tmSQLDBShared::TableList(AConnection);
  for (V3100Table table : V3100GroupTables(AGroup)) {
    if (!HasV3100Table(tables, table)) continue;
    query.SetSQL(TtmSQLDBQueryGeneration_V3100::GetSelectTableQuery(table, AVersion));
    if (!AConvert(query, table)) return false;
  }
  return true;
}

// Inserts the rows of every table of the group that the file holds, parents first.
bool InsertV3100Tables(TtmSQLConnection& AConnection, int AGroup, int AVersion,
                  const TtmTableConversion& AConvert) {
  TtmSQLQuery query;
  query.SetConnection(&AConnection);
  const QStringList tables = tmSQLDBShared::TableList(AConnection);
  for (V3100Table table : V3100GroupTables(AGroup)) {
    if (!HasV3100Table(tables, table)) continue;
    query.SetSQL(TtmSQLDBQueryGeneration_V3100::GetInsertRecordQuery(table, AVersion));
    if (!AConvert(query, table)) return false;
  }
  return true;
}

// A file held by another program replaces whatever the error record held: it is the
// failure the user can act on. Any other failure is recorded unless an earlier one is.
void ReportV3100Locked(const TtmSQLException& AError) {
  if (tmSQLDBShared::IsLockMessage(AError.Message()))
    ReportFailureReplacing(kSQLDBManagementV3100Source, AError.Message());
  else
    ReportFailure(kSQLDBManagementV3100Source, AError.Message());
}

// Ends a data step that raised: the transaction is rolled back and the file closed.
void AbandonV3100Step(TtmSQLConnection& AConnection) {
  try {
    AConnection.EndTransaction(false, QString());
  } catch (const TtmSQLException&) {
  }
  AConnection.Disconnect();
}

bool LoadV3100Group(TtmSQLConnection& AConnection, int AGroup, int AVersion,
          const TtmTableConversion& AConvert) {
  bool ok = PrepareV3100Schema(AConnection, AGroup, false, AVersion);
  try {
    AConnection.Connect();
    ok = ok && AConnection.StartTransaction();
    ok = ok && LoadV3100Tables(AConnection, AGroup, AVersion, AConvert);
    const bool ended = AConnection.EndTransaction(ok, QString());
    AConnection.Disconnect();
    return ended && ok;
  } catch (const TtmSQLException& e) {
    ReportFailure(kSQLDBManagementV3100Source, e.Message());
    AbandonV3100Step(AConnection);
    return false;
  }
}

// The replace-all save of a group: delete every row, insert every record, in one
// transaction.
bool SaveV3100Group(TtmSQLConnection& AConnection, int AGroup, int AVersion,
          const TtmTableConversion& AConvert) {
  bool ok = PrepareV3100Schema(AConnection, AGroup, true, AVersion);
  try {
    AConnection.Connect();
    ok = ok && AConnection.StartTransaction();
    if (ok) RunDeleteScript(AConnection, AGroup);
    ok = ok && InsertV3100Tables(AConnection, AGroup, AVersion, AConvert);
    const bool ended = AConnection.EndTransaction(ok, QString());
    AConnection.Disconnect();
    return ended && ok;
  } catch (const TtmSQLException& e) {
    ReportV3100Locked(e);
    AbandonV3100Step(AConnection);
    return false;
  }
}

}  // namespace

int TtmSQLDBManagement_V3100::GetFileVersion(TtmSQLConnection& AConnection) const {
  try {
    AConnection.Connect();
    const QStringList* tables = AConnection.GetTableList();
    const bool found = tables && tables->contains(QStringLiteral("TM_SHEET"), Qt::CaseInsensitive);
    AConnection.Disconnect();
    return found ? tmVersionMap::GetDBVersionNumber(tmVersionMap::kSubVersion_V3100) : 0;
  } catch (const TtmSQLException&) {
    AConnection.Disconnect();
    return 0;
  }
}

bool TtmSQLDBManagement_V3100::LoadData(TtmrWorkBookData& AData, TtmSQLConnection& AConnection,
                                        int AVersion) const {
  return LoadV3100Group(AConnection, tmSQLDBTables_V3100::kGroupWorkBook, AVersion,
              [&](TtmSQLQuery& AQuery, V3100Table ATable) {
                return TtmSQLDBConversion_V3100::ConvertWorkBookFromQuery(&AData, &AQuery, AVersion,
                                                                          ATable);
              });
}

bool TtmSQLDBManagement_V3100::LoadThumb(TtmrThumbData& AData, TtmSQLConnection& AConnection,
                                         int AVersion) const {
  return LoadV3100Group(
      AConnection, tmSQLDBTables_V3100::kGroupThumb, AVersion, [&](TtmSQLQuery& AQuery, V3100Table ATable) {
        return TtmSQLDBConversion_V3100::ConverThumbFromQuery(&AData, &AQuery, AVersion, ATable);
      });
}

bool TtmSQLDBManagement_V3100::LoadThumbData(TtmrWorkBookInfoData& AData,
                                             TtmSQLConnection& AConnection, int AVersion) const {
  return LoadV3100Group(AConnection, tmSQLDBTables_V3100::kGroupSheetSummary, AVersion,
              [&](TtmSQLQuery& AQuery, V3100Table ATable) {
                return TtmSQLDBConversion_V3100::ConvertWorkBookInfoFromQuery(&AData, &AQuery,
                                                                              AVersion, ATable);
              });
}

bool TtmSQLDBManagement_V3100::SaveData(TtmSQLConnection& AConnection,
                                        const TtmrWorkBookData& AData, int AVersion) const {
  return SaveV3100Group(
      AConnection, tmSQLDBTables_V3100::kGroupWorkBook, AVersion, [&](TtmSQLQuery& AQuery, V3100Table ATable) {
        return TtmSQLDBConversion_V3100::ConvertWorkBookToQuery(&AQuery, &AData, AVersion, ATable);
      });
}

bool TtmSQLDBManagement_V3100::SaveThumb(TtmSQLConnection& AConnection, const TtmrThumbData& AData,
                                         int AVersion) const {
  return SaveV3100Group(
      AConnection, tmSQLDBTables_V3100::kGroupThumb, AVersion, [&](TtmSQLQuery& AQuery, V3100Table ATable) {
        return TtmSQLDBConversion_V3100::ConvertThumbToQuery(&AQuery, &AData, AVersion, ATable);
      });
}

bool TtmSQLDBManagement_V3100::SaveThumbData(TtmSQLConnection& AConnection,
                                             const TtmrWorkBookInfoData& AData,
                                             int AVersion) const {
  return SaveV3100Group(AConnection, tmSQLDBTables_V3100::kGroupSheetSummary, AVersion,
              [&](TtmSQLQuery& AQuery, V3100Table ATable) {
                return TtmSQLDBConversion_V3100::ConvertWorkBookInfoToQuery(&AQuery, &AData,
                                                                            AVersion, ATable);
              });
}

bool TtmSQLDBManagement_V3100::SaveHistory(TtmSQLConnection& AConnection,
                                           const TtmrHistoryData& AData, int AVersion) const {
  // The history database is plain; when opening it plain fails, the retry of Connect
  // tries it encrypted.
  AConnection.SetIsEncryption(false);
  bool ok = PrepareV3100Schema(AConnection, tmSQLDBTables_V3100::kGroupHistory, true, AVersion);
  try {
    AConnection.Connect();
    ok = ok && AConnection.StartTransaction();
    // Existing rows are kept: the new ones are appended.
    ok = ok && InsertV3100Tables(AConnection, tmSQLDBTables_V3100::kGroupHistory, AVersion,
                            [&](TtmSQLQuery& AQuery, V3100Table ATable) {
                              return TtmSQLDBConversion_V3100::ConvertHistoryToQuery(
                                  &AQuery, &AData, AVersion, ATable);
                            });
    if (ok) RunHistoryTrim(AConnection, AData.LimitCount, AVersion);
    const bool ended = AConnection.EndTransaction(ok, QString());
    AConnection.Disconnect();
    return ended && ok;
  } catch (const TtmSQLException& e) {
    ReportV3100Locked(e);
    AbandonV3100Step(AConnection);
    return false;
  }
}

QStringList TtmSQLDBManagement_V3100::ReplacedTables(TtmeReplaceAll AKind) const {
  const int group = AKind == TtmeReplaceAll::WorkBook ? tmSQLDBTables_V3100::kGroupWorkBook
                    : AKind == TtmeReplaceAll::Thumb  ? tmSQLDBTables_V3100::kGroupThumb
                                                      : tmSQLDBTables_V3100::kGroupSheetSummary;
  QStringList names;
  for (V3100Table table : V3100GroupTables(group)) names << TableName(table);
  return names;
}
