/*
 * Turns the contents of an SQLite file into lines of text and sets such lines back into a file.
 * StoredRowsText writes each value with a prefix for its type, and ApplyRows picks the bind call
 * by the same prefix, so a change to the format has to be made in both. Each opens its own
 * connection through TtmDatabase for the length of the call.
 */
#include "tmFuzzRows.h"

#include "storage/sqldb/tmSQLiteApi.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace tmfuzz {

namespace {

// Owns one connection for its scope. db is null when the file could not be opened, and a missing
// file is not created. Statements must be finalized before this is destroyed, or SQLite refuses to
// close.
struct TtmDatabase {
  explicit TtmDatabase(const QString& APath) {
    if (sqlite3_open_v2(QFile::encodeName(APath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails, and it has to be closed. Clearing
      // db then keeps the destructor from closing it twice.
      sqlite3_close(db);
      db = nullptr;
    }
  }
  ~TtmDatabase() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

QList<QByteArray> Column0(sqlite3* ADB, const char* ASQL) {
  QList<QByteArray> values;
  sqlite3_stmt* stmt = nullptr;
  // An SQL error gives an empty list. Each text is copied, as SQLite's pointer lasts only until
  // the next step.
  if (sqlite3_prepare_v2(ADB, ASQL, -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW)
      values << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return values;
}

}  // namespace

QByteArray StoredRowsText(const QString& APath) {
  TtmDatabase database(APath);
  if (!database.db) return {};
  QByteArray text;
  for (const QByteArray& table :
       Column0(database.db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;")) {
    sqlite3_stmt* stmt = nullptr;
    // Reads one row per table; an empty table adds no lines.
    if (sqlite3_prepare_v2(database.db, ("SELECT * FROM \"" + table + "\" LIMIT 1;").constData(), -1,
                           &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      continue;
    }
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const QByteArray name = table + '.' + sqlite3_column_name(stmt, c) + '=';
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: text += name + "i:" + QByteArray::number(sqlite3_column_int64(stmt, c)); break;
          // Seventeen significant digits are enough to read the same double back.
          case SQLITE_FLOAT: text += name + "r:" + QByteArray::number(sqlite3_column_double(stmt, c), 'g', 17); break;
          case SQLITE_NULL: text += name + "n:"; break;
          case SQLITE_BLOB:
            text += name + "x:" +
                    QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                               sqlite3_column_bytes(stmt, c)).toHex();
            break;
          default: text += name + reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        }
        text += '\n';
      }
    }
    sqlite3_finalize(stmt);
  }
  return text;
}

void ApplyRows(const QString& APath, const QByteArray& ALines) {
  TtmDatabase database(APath);
  if (!database.db) return;
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  for (const QByteArray& line : ALines.split('\n')) {
    const int dot = line.indexOf('.');
    const int equals = line.indexOf('=');
    // Skips lines with no table or column name. "A.=5" has its dot at 1 and equals sign at 2, so
    // the column would be empty.
    if (dot <= 0 || equals <= dot + 1) continue;
    const QString table = QString::fromLatin1(line.left(dot));
    const QString column = QString::fromLatin1(line.mid(dot + 1, equals - dot - 1));
    // Only plain names reach the statement: the text never changes what it does.
    if (!kName.match(table).hasMatch() || !kName.match(column).hasMatch()) continue;
    const QByteArray value = line.mid(equals + 1);
    // Without a WHERE clause the value goes into every row of the table.
    const QByteArray sql = "UPDATE \"" + table.toLatin1() + "\" SET \"" + column.toLatin1() + "\" = ?;";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(database.db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      continue;
    }
    const QByteArray body = value.mid(2);
    if (value.startsWith("i:")) {
      sqlite3_bind_int64(stmt, 1, body.toLongLong());
    } else if (value.startsWith("r:")) {
      sqlite3_bind_double(stmt, 1, body.toDouble());
    } else if (value.startsWith("n:")) {
      sqlite3_bind_null(stmt, 1);
    } else if (value.startsWith("x:")) {
      const QByteArray blob = QByteArray::fromHex(body);
      sqlite3_bind_blob(stmt, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
}

}  // namespace tmfuzz
