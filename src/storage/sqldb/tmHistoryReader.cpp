#include "storage/sqldb/tmHistoryReader.h"

#include "common/runtime/tmLog.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLQuery.h"

#include <QFileInfo>

namespace {

const QString kHistoryReaderSource = QStringLiteral("TtmHistoryReader");
constexpr int kStorageV3100 = 18;

double Number(const TtmSQLQuery& AQuery, const char* AName) {
  const TtmSQLField field = AQuery.FieldByName(QLatin1String(AName));
  return field.IsNull() ? 0.0 : field.AsFloat();
}

QString Text(const TtmSQLQuery& AQuery, const char* AName) {
  return AQuery.FieldByName(QLatin1String(AName)).AsString();
}

TtmrHistoryRow ReadRow(const TtmSQLQuery& AQuery) {
  TtmrHistoryRow row;
  row.HistoryID = AQuery.FieldByName(QStringLiteral("HISTORY_ID")).AsLargeInt();
  row.MV = Text(AQuery, "MV");
  row.Account = Text(AQuery, "ACCOUNT");
  row.Cargo = Text(AQuery, "CARGO");
  row.LoadingPort.Name = Text(AQuery, "LOADING_PORT_NAME");
  row.LoadingPort.Latitude = Number(AQuery, "LOADING_PORT_LATITUDE");
  row.LoadingPort.Longitude = Number(AQuery, "LOADING_PORT_LONGITUDE");
  row.LoadingPort.ZoneTime = Number(AQuery, "LOADING_PORT_ZONE_TIME");
  row.DischargingPort.Name = Text(AQuery, "DISCHARGING_PORT_NAME");
  row.DischargingPort.Latitude = Number(AQuery, "DISCHARGING_PORT_LATITUDE");
  row.DischargingPort.Longitude = Number(AQuery, "DISCHARGING_PORT_LONGITUDE");
  row.DischargingPort.ZoneTime = Number(AQuery, "DISCHARGING_PORT_ZONE_TIME");
  row.Quantity = Number(AQuery, "QUANTITY");
  row.Freight = Number(AQuery, "FREIGHT");
  row.Address = Number(AQuery, "ADDRESS");
  row.Brokerage = Number(AQuery, "BROKERAGE");
  row.Tax = Number(AQuery, "TAX");
  row.LinerTerm = Number(AQuery, "LINER_TERM");
  row.LoadingTime = Number(AQuery, "LOADING_TIME");
  row.DischargingTime = Number(AQuery, "DISCHARGING_TIME");
  row.ModifyTime = Number(AQuery, "MODIFY_TIME");
  return row;
}

}  // namespace

std::vector<TtmrHistoryRow> TtmHistoryReader::Read(const QString& AHistoryDBPath,
                                                   TtmeHistoryKind AKind, const QString& AName) {
  std::vector<TtmrHistoryRow> rows;
  if (AHistoryDBPath.isEmpty() || !QFileInfo(AHistoryDBPath).isFile()) return rows;
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kStorageV3100, false, AHistoryDBPath)) {
    return rows;
  }
  const QString column =
      AKind == TtmeHistoryKind::tmeHkVessel ? QStringLiteral("MV") : QStringLiteral("CARGO");
  try {
    connection.Connect();
    TtmSQLQuery query;
    query.SetConnection(&connection);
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
    for (query.First(); !query.Eof(); query.Next()) rows.push_back(ReadRow(query));
    query.Close();
    connection.Disconnect();
  } catch (const TtmSQLException& e) {
    // The window shows an empty list; the reason goes to the log only.
    TtmLog::Warn(QStringLiteral("The history database %1 cannot be read: %2")
                     .arg(AHistoryDBPath, e.Message()),
                 kHistoryReaderSource);
    rows.clear();
  }
  return rows;
}
