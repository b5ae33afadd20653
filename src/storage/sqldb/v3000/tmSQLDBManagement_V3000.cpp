#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"

#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLConnection.h"

int TtmSQLDBManagement_V3000::GetFileVersion(TtmSQLConnection& AConnection) const {
  try {
    AConnection.Connect();
    const QStringList* tables = AConnection.GetTableList();
    const bool found =
        tables && tables->contains(QStringLiteral("Vessel_Manager"), Qt::CaseInsensitive);
    AConnection.Disconnect();
    return found ? tmVersionMap::GetDBVersionNumber(17) : 0;
  } catch (const TtmSQLException&) {
    AConnection.Disconnect();
    return 0;
  }
}
