#pragma once

#include "storage/sqldb/tmSQLConnection.h"

#include <QString>
#include <QStringList>

// Small helpers that the database management and both schema families share.
namespace tmSQLDBShared {

// The tables the open database holds (empty while it is closed).
inline QStringList TableList(TtmSQLConnection& AConnection) {
  const QStringList* tables = AConnection.GetTableList();
  return tables ? *tables : QStringList();
}

// Whether a database message tells that another program holds the file locked.
inline bool IsLockMessage(const QString& AMessage) {
  return AMessage.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

}  // namespace tmSQLDBShared
