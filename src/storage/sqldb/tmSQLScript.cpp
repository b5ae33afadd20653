/*
 * Runs the script one statement at a time: SQLite compiles the first statement of the remaining
 * text and reports where it ended, so a later statement can use a table that an earlier one
 * created.
 */
#include "storage/sqldb/tmSQLScript.h"

#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLiteApi.h"

void TtmSQLScript::Execute() {
  if (!FConnection || !FConnection->Connected())
    throw TtmSQLException(QStringLiteral("The connection is not open."));
  sqlite3* db = FConnection->Handle();
  const QByteArray sql = FSQL.toUtf8();
  const char* next = sql.constData();
  while (next && *next) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, next, -1, &stmt, &tail);
    // Blank text or a trailing comment compiles to OK without a statement.
    if (rc == SQLITE_OK && stmt) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // The database's own message, taken before finalizing resets it.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) throw TtmSQLException(message, rc);
    next = tail;
  }
}
