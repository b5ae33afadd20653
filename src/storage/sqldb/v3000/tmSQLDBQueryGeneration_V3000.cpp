/*
 * Builds the row statements of this schema as text; nothing here touches a database. The
 * generators that take a version check the code first and then draw on the class for the one code
 * served, which walks the table catalogue through V3000ColumnList. The summary query is the
 * exception, a fixed text that does not follow the catalogue. A refused version or table comes
 * back as an empty text, so a caller has to test for that before running the result.
 */
#include "storage/sqldb/v3000/tmSQLDBQueryGeneration_V3000.h"

using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;
using V3000Column = tmSQLDBTables_V3000::TtmSQLColumn;

namespace {

// The columns, leading ones first, each made into a text by AText and joined by " , ".
template <typename F>
QString V3000ColumnList(V3000Table ATable, F AText) {
  QString list;
  auto add = [&](const V3000Column& AColumn) {
    // The separator goes before every name but the first, so nothing has to be trimmed at the end;
    // an unknown table has no columns and gives an empty list.
    if (!list.isEmpty()) list += QStringLiteral(" , ");
    list += AText(QLatin1String(AColumn.Name));
  };
  for (const V3000Column& column : LeadingColumns(ATable)) add(column);
  for (const V3000Column& column : DataColumns(ATable)) add(column);
  return list;
}

// One row per sheet in sheet order: its own columns, the columns of its cargo with the
// smallest CARGO_ID (NULL without cargo) and the number of its port rows with both a
// type and a port name.
const char kThumbQuery[] =
    "SELECT A.SHEET_IDX, nullif('E', A.SHEET_GB) SHEET_GB, A.SHEET_ORD     , A.VESSEL_MV,  "
    "A.VESSEL_TYPE      , A.VESSEL_DWT     ,  A.TITLE_NM         , A.RMRK           ,  "
    "A.RESULT_CBASE     , A.RESULT_HIRE    , A.PROFIT_LOSS    ,  A.CREA_USR_ID      , "
    "A.CREA_DTM       ,  A.UPT_USR_ID       , A.UPT_DTM UPT_DTM,  B.CARGO_ID         , "
    "B.CARGO_NM       , B.CARGO_QTY, B.CARGO_QTY_UNIT, B.ACCOUNT_NM,  (SELECT COUNT(*) FROM "
    "PORT_ROTATION WHERE SHEET_IDX = A.SHEET_IDX AND PORT_TYPE <> '' AND PORT_CRDN <> '' ) "
    "PORT_EXISTS  FROM VESSEL_MANAGER A LEFT JOIN  (SELECT SUA.SHEET_IDX, SUA.CARGO_NM, "
    "SUA.CARGO_ID, SUA.CARGO_QTY, SUA.ACCOUNT_NM, SUA.CARGO_QTY_UNIT  FROM CARGO_REVENUE SUA  "
    "WHERE CARGO_ID = (SELECT MIN(TUA.CARGO_ID) FROM CARGO_REVENUE TUA WHERE TUA.SHEET_IDX = "
    "SUA.SHEET_IDX) ) B ON (A.SHEET_IDX = B.SHEET_IDX)  ORDER BY A.SHEET_ORD, A.SHEET_IDX ";

}  // namespace

QString TtmSQLDBQueryGeneration_V3000_V3000::GetSelectTableQuery(V3000Table ATable) {
  if (!IsTable(ATable)) return {};
  // Columns are named one by one, so the statement fails on a table that lacks one of them; the
  // table must be completed first. For OTHER_EXP the text is SELECT SHEET_IDX , OTHER_EXP_ID ,
  // Caption , Cost FROM OTHER_EXP ORDER BY SHEET_IDX, OTHER_EXP_ID ;
  return QStringLiteral("SELECT ") + V3000ColumnList(ATable, [](QLatin1String AName) {
           return QString(AName);
         }) +
         QStringLiteral(" FROM ") + TableName(ATable) + QStringLiteral(" ORDER BY ") +
         OrderByList(ATable) + QStringLiteral(" ;");
}

bool TtmSQLDBQueryGeneration_V3000_V3000::GenerateInsertRecordQuery(V3000Table ATable,
                                                                    QString& AColumnQuery,
                                                                    QString& AValueQuery) {
  // Both lists come from the same walk over the catalogue, so the nth parameter belongs to the nth
  // column.
  AColumnQuery = V3000ColumnList(ATable, [](QLatin1String AName) { return QString(AName); });
  AValueQuery = V3000ColumnList(ATable, [](QLatin1String AName) {
    return QStringLiteral(" :") + AName;
  });
  return true;
}

// A column renamed in the catalogue must be renamed in this text by hand. The primary key makes
// CARGO_ID unique within a sheet, which is why the join adds at most one cargo row to each sheet.
QString TtmSQLDBQueryGeneration_V3000_V3000::GetSelectTableThumbQuery() {
  return QString::fromLatin1(kThumbQuery);
}

QString TtmSQLDBQueryGeneration_V3000::GetSelectTableQuery(V3000Table ATable,
                                                           int AVersion) {
  return AVersion == tmSQLDBTables_V3000::kVersionCode ? TtmSQLDBQueryGeneration_V3000_V3000::GetSelectTableQuery(ATable)
                                  : QString();
}

QString TtmSQLDBQueryGeneration_V3000::GetInsertRecordQuery(V3000Table ATable,
                                                            int AVersion) {
  if (AVersion != tmSQLDBTables_V3000::kVersionCode || !IsTable(ATable)) return {};
  QString columns;
  QString values;
  // The generator returns true even for empty lists, so the emptiness test is what stops an INSERT
  // without columns.
  if (!TtmSQLDBQueryGeneration_V3000_V3000::GenerateInsertRecordQuery(ATable, columns, values) ||
      columns.isEmpty() || values.isEmpty())
    return {};
  return QStringLiteral("INSERT INTO ") + TableName(ATable) + QStringLiteral(" ( ") + columns +
         QStringLiteral(" ) ") + QStringLiteral(" VALUES ") + QStringLiteral(" ( ") + values +
         QStringLiteral(" ) ") + QStringLiteral(" ;");
}

// Without a WHERE the whole table is emptied. Where foreign keys are enforced, both port charge
// tables must be emptied before PORT_ROTATION, and Vessel_Manager after the tables that refer to
// it.
QString TtmSQLDBQueryGeneration_V3000::GetDeleteTableQuery(V3000Table ATable) {
  if (!IsTable(ATable)) return {};
  return QStringLiteral("DELETE FROM ") + TableName(ATable) + QStringLiteral(" ;");
}

QString TtmSQLDBQueryGeneration_V3000::GetSelectTableThumbQuery(int AVersion) {
  return AVersion == tmSQLDBTables_V3000::kVersionCode ? TtmSQLDBQueryGeneration_V3000_V3000::GetSelectTableThumbQuery()
                                  : QString();
}
