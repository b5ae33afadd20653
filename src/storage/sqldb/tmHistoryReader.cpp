/*
 * Looks up past estimates by vessel or cargo in a history database and returns them as plain
 * records. Read checks the path, prepares a connection, runs one query with the name bound as a
 * parameter, and turns each result row into a record through the helpers above it. Connection and
 * query are local to the call, so nothing stays open between calls.
 */
#include "storage/sqldb/tmHistoryReader.h"

#include "common/runtime/tmLog.h"
#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLQuery.h"

#include <QFileInfo>

namespace {

const QString kHistoryReaderSource = QStringLiteral("TtmHistoryReader");

// A NULL column reads as 0.0, so a caller cannot tell a missing number from a stored zero.
double HistoryNumber(const TtmSQLQuery& AQuery, const char* AName) {
  const TtmSQLField field = AQuery.FieldByName(QLatin1String(AName));
  return field.IsNull() ? 0.0 : field.AsFloat();
}

QString HistoryText(const TtmSQLQuery& AQuery, const char* AName) {
  return AQuery.FieldByName(QLatin1String(AName)).AsString();
}

// Reads the row the query currently stands on and does not move it. The column names must match
// those in the SELECT list of Read.
TtmrHistoryRow ReadHistoryRow(const TtmSQLQuery& AQuery) {
  TtmrHistoryRow row;
  row.HistoryID = AQuery.FieldByName(QStringLiteral("HISTORY_ID")).AsLargeInt();
  row.MV = HistoryText(AQuery, "MV");
  row.Account = HistoryText(AQuery, "ACCOUNT");
  row.Cargo = HistoryText(AQuery, "CARGO");
  row.LoadingPort.Name = HistoryText(AQuery, "LOADING_PORT_NAME");
  row.LoadingPort.Latitude = HistoryNumber(AQuery, "LOADING_PORT_LATITUDE");
  row.LoadingPort.Longitude = HistoryNumber(AQuery, "LOADING_PORT_LONGITUDE");
  row.LoadingPort.ZoneTime = HistoryNumber(AQuery, "LOADING_PORT_ZONE_TIME");
  row.DischargingPort.Name = HistoryText(AQuery, "DISCHARGING_PORT_NAME");
  row.DischargingPort.Latitude = HistoryNumber(AQuery, "DISCHARGING_PORT_LATITUDE");
  row.DischargingPort.Longitude = HistoryNumber(AQuery, "DISCHARGING_PORT_LONGITUDE");
  row.DischargingPort.ZoneTime = HistoryNumber(AQuery, "DISCHARGING_PORT_ZONE_TIME");
  row.Quantity = HistoryNumber(AQuery, "QUANTITY");
  row.Freight = HistoryNumber(AQuery, "FREIGHT");
  row.Address = HistoryNumber(AQuery, "ADDRESS");
  row.Brokerage = HistoryNumber(AQuery, "BROKERAGE");
  row.Tax = HistoryNumber(AQuery, "TAX");
  row.LinerTerm = HistoryNumber(AQuery, "LINER_TERM");
  row.LoadingTime = HistoryNumber(AQuery, "LOADING_TIME");
  row.DischargingTime = HistoryNumber(AQuery, "DISCHARGING_TIME");
  row.ModifyTime = HistoryNumber(AQuery, "MODIFY_TIME");
  return row;
}

}  // namespace

std::vector<TtmrHistoryRow> TtmHistoryReader::Read(const QString& AHistoryDBPath,
                                                   TtmeHistoryKind AKind, const QString& AName) {
  std::vector<TtmrHistoryRow> rows;
  // A missing file or a directory ends here without a log entry; only exceptions raised further
  // down are logged.
  if (AHistoryDBPath.isEmpty() || !QFileInfo(AHistoryDBPath).isFile()) return rows;
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, tmVersionMap::kSQLFamily_V3100, false, AHistoryDBPath)) {
    return rows;
  }
  // A column name cannot be a bound parameter, so it is put into the SQL text; it comes from these
  // two literals, not from the caller's input. Each kind other than vessel selects CARGO.
  const QString column =
      AKind == TtmeHistoryKind::tmeHkVessel ? QStringLiteral("MV") : QStringLiteral("CARGO");
  try {
    // Connect tries the file a second time with encryption switched the other way if the first
    // attempt fails, so the catch below sees only the second failure.
    connection.Connect();
    TtmSQLQuery query;
    query.SetConnection(&connection);
    // HISTORY_ID breaks ties, so rows with the same MODIFY_TIME still come in a fixed order, the
    // highest ID first.
    query.SetSQL(QStringLiteral(
                     "SELECT HISTORY_ID, MV, ACCOUNT, CARGO, LOADING_PORT_NAME, "
                     "LOADING_PORT_LATITUDE, LOADING_PORT_LONGITUDE, LOADING_PORT_ZONE_TIME, "
                     "DISCHARGING_PORT_NAME, DISCHARGING_PORT_LATITUDE, DISCHARGING_PORT_LONGITUDE, "
                     "DISCHARGING_PORT_ZONE_TIME, QUANTITY, FREIGHT, ADDRESS, BROKERAGE, TAX, "
                     "LINER_TERM, LOADING_TIME, DISCHARGING_TIME, MODIFY_TIME FROM TM_HISTORY "
                     "WHERE %1 = :NAME ORDER BY MODIFY_TIME DESC, HISTORY_ID DESC")
                     .arg(column));
    query.ParamByName("NAME").SetAsString(AName);
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) rows.push_back(ReadHistoryRow(query));
    query.Close();
    connection.Disconnect();
  } catch (const TtmSQLException& e) {
    // The window shows an empty list; the reason goes to the log only.
    TtmLog::Warn(QStringLiteral("The history database %1 cannot be read: %2")
                     .arg(AHistoryDBPath, e.Message()),
                 kHistoryReaderSource);
    // An error midway through the loop leaves rows already read; dropping them keeps a partial
    // list from passing for a complete one.
    rows.clear();
  }
  return rows;
}
