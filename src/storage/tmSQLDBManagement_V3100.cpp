/*
 * Recognises a schema-3100 database by its sheet table, matched without regard to case; a
 * connection error counts as not recognised, and both paths disconnect before returning.
 */
#include "storage/tmSQLDBManagement_V3100.h"

#include "model/tmVersionMap.h"
#include "storage/tmSQLConnection.h"

int TtmSQLDBManagement_V3100::GetFileVersion(TtmSQLConnection& AConnection) const {
  try {
    AConnection.Connect();
    const QStringList* tables = AConnection.GetTableList();
    const bool found = tables && tables->contains(QStringLiteral("TM_SHEET"), Qt::CaseInsensitive);
    AConnection.Disconnect();
    return found ? tmVersionMap::GetDBVersionNumber(18) : 0;
  } catch (const TtmSQLException&) {
    AConnection.Disconnect();
    return 0;
  }
}
