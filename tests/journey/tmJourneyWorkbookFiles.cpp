/*
 * Changes a saved workbook in place: shifts the stored total profit in every listed table with
 * that column, then, with the connection closed, sets the file's version.
 */
#include "tmJourneyWorkbookFiles.h"

#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLQuery.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tmjourney {

bool AsSavedBeforeTheAreasChanged(const QString& AFilePath, double AShift) {
  try {
    TtmSQLConnection connection;
    if (!TtmSQLDBManagement::PrepareConnection(&connection, tmVersionMap::kSQLFamily_V3100, false, AFilePath))
      return false;
    connection.Connect();
    int shifted = 0;
    const QStringList tables = *connection.GetTableList();
    for (const QString& table : tables) {
      if (!connection.GetFieldList(table)->contains(QStringLiteral("RESULT_TOTAL_PROFIT"))) continue;
      TtmSQLQuery update;
      update.SetConnection(&connection);
      // The shift is relative: a second call with 5 leaves the values 10 higher, and a NULL stays
      // NULL.
      update.SetSQL(QStringLiteral("UPDATE %1 SET RESULT_TOTAL_PROFIT = RESULT_TOTAL_PROFIT + %2")
                        .arg(TtmSQLConnection::QuoteIdentifier(table))
                        .arg(AShift));
      update.Execute();
      ++shifted;
    }
    connection.Disconnect();
    // Counts tables, not rows, so an empty table with the column suffices; with none, the version
    // stays untouched and the answer is false.
    return shifted > 0 && TtmSQLDBManagement::SetFileVersion(AFilePath, 3169);
  } catch (const TtmSQLException& e) {
    ADD_FAILURE() << e.Message().toStdString();
    return false;
  }
}

}  // namespace tmjourney
