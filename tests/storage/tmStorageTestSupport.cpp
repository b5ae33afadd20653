/*
 * Builds, reads and queries SQLite files for the storage tests through the C API. The database
 * helpers each open their own connection through OpenRaw, do one job and close it again, so no
 * handle or lock outlives a call and the code under test can open the same file next.
 */
#include "tmStorageTestSupport.h"

#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tmstoragetest {

namespace {

sqlite3* OpenRaw(const QString& APath, const QByteArray& AKey, int AFlags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(APath.toUtf8().constData(), &db, AFlags, nullptr) != SQLITE_OK) {
    // A failed sqlite3_open_v2 usually still hands back a handle that must be released; closing
    // null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // The key must be set before a statement touches the file. Setting it checks nothing, so a wrong
  // key surfaces only at the first read.
  if (!AKey.isEmpty()) sqlite3_key(db, AKey.constData(), static_cast<int>(AKey.size()));
  return db;
}

}  // namespace

void MakeDatabase(const QString& APath, const QStringList& AStatements, const QByteArray& AKey) {
  sqlite3* db = OpenRaw(APath, AKey, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_NE(db, nullptr) << APath.toStdString();
  for (const QString& statement : AStatements) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &error);
    // EXPECT, not ASSERT: an early return here would leak the error text and the connection.
    EXPECT_EQ(rc, SQLITE_OK) << statement.toStdString() << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  sqlite3_close(db);
}

int ProbeDatabase(const QString& APath, const QByteArray& AKey) {
  sqlite3* db = OpenRaw(APath, AKey, SQLITE_OPEN_READONLY);
  if (!db) return SQLITE_CANTOPEN;
  const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

qint64 QueryInteger(const QString& APath, const QString& ASQL, const QByteArray& AKey) {
  sqlite3* db = OpenRaw(APath, AKey, SQLITE_OPEN_READONLY);
  if (!db) return -1;
  sqlite3_stmt* stmt = nullptr;
  qint64 value = -1;
  if (sqlite3_prepare_v2(db, ASQL.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int64(stmt, 0);
  // The statement goes first, since sqlite3_close refuses while one is open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

QByteArray ReadFile(const QString& APath) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

void WriteFile(const QString& APath, const QByteArray& AContent) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << APath.toStdString();
  file.write(AContent);
}

QByteArray WorkBookKey() { return TtmSQLDBManagement::EncryptionKey().toUtf8(); }

}  // namespace tmstoragetest
