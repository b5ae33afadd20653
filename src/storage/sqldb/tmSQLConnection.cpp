#include "storage/sqldb/tmSQLConnection.h"

#include "platform/tmRegularFile.h"
#include "storage/sqldb/tmSQLiteApi.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

const QString kProviderSQLite = QStringLiteral("SQLite");
const QString kOptUseUnicode = QStringLiteral("UseUnicode");
const QString kOptForceCreate = QStringLiteral("ForceCreateDatabase");
const QString kOptDirect = QStringLiteral("Direct");
const QString kOptAlgorithm = QStringLiteral("EncryptionAlgorithm");
const QString kOptKey = QStringLiteral("EncryptionKey");
const QString kAlgorithmAES256 = QStringLiteral("leAES256");
const QString kAlgorithmDefault = QStringLiteral("leDefault");

QString BoolToText(bool AValue) {
  return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

// The texts a Boolean option may hold; anything else gives the default.
bool TextToBoolDef(const QString& AText, bool ADefault) {
  const QString t = AText.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n != 0 : ADefault;
}

// SQLCipher 3 derives the page key of a database from the passphrase and the salt in
// the first 16 bytes of the file, with PBKDF2-HMAC-SHA1 and many iterations, on every
// open. That derivation is costly by design and every storage step opens its file
// again. The key derived for a passphrase and salt is therefore kept for the process
// and handed to SQLCipher as a raw key with that salt, which it uses as is: the file
// format does not change. A file that refuses the derived key is opened with the
// passphrase as before.
class TtmDerivedKeys {
 public:
  static TtmDerivedKeys& Instance() {
    static TtmDerivedKeys keys;
    return keys;
  }

  void Forget() {
    std::lock_guard<std::mutex> lock(FMutex);
    FKeys.clear();
  }

  // The raw-key text for the file (a new, empty one gets a fresh random salt, or the
  // salt of AKeySourcePath where that is named), or an empty text when the library's
  // derivation is not the one reproduced here.
  QByteArray RawKey(const QByteArray& APassphrase, const QString& AFilePath,
                    const QString& AKeySourcePath = QString()) {
    if (FIterations <= 0) return QByteArray();
    QFile file(AFilePath);
    QByteArray salt;
    if (file.exists() && file.size() == 0 && AKeySourcePath.isEmpty()) {
      // A new database: its salt is chosen here at random and handed to SQLCipher with
      // the key, which writes it into the file as it would its own; the key is then
      // derived once for the file's whole life in this process.
      salt.resize(kSaltSize);
      if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize) != 1)
        return QByteArray();
    } else {
      // A new database that replaces another takes that one's salt, and so its key.
      if (file.exists() && file.size() == 0) file.setFileName(AKeySourcePath);
      if (!tmplatform::OpenRegularFile(file)) return QByteArray();
      salt = file.read(kSaltSize);
    }
    if (salt.size() != kSaltSize || salt.startsWith("SQLite format 3")) return QByteArray();
    std::lock_guard<std::mutex> lock(FMutex);
    auto& key = FKeys[{APassphrase, salt}];
    if (key.isEmpty()) {
      if (FKeys.size() > kMaxKeys) {
        FKeys.clear();
        return QByteArray();
      }
      QByteArray derived(kKeySize, '\0');
      if (PKCS5_PBKDF2_HMAC_SHA1(APassphrase.constData(), int(APassphrase.size()),
                                 reinterpret_cast<const unsigned char*>(salt.constData()),
                                 int(salt.size()), FIterations, int(derived.size()),
                                 reinterpret_cast<unsigned char*>(derived.data())) != 1)
        return QByteArray();
      key = derived;
    }
    return "x'" + key.toHex().toUpper() + salt.toHex().toUpper() + "'";
  }

 private:
  static constexpr int kSaltSize = 16;
  static constexpr int kKeySize = 32;
  static constexpr std::size_t kMaxKeys = 64;

  TtmDerivedKeys() {
    // The derivation of SQLCipher 3 with its default iteration count; any other
    // release derives as it likes and is always given the passphrase.
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
      QByteArray version;
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        version = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      sqlite3_finalize(stmt);
      stmt = nullptr;
      if (version.startsWith("3.") &&
          sqlite3_prepare_v2(db, "PRAGMA cipher_default_kdf_iter;", -1, &stmt, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        FIterations = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
#ifdef TM_FUZZ_ONE_ITERATION
      // Fuzz builds only: keys are derived with one iteration (files they write open
      // nowhere else), so that a keyed input costs no more than a plain one.
      if (FIterations > 0) FIterations = 1;
#endif
    }
    sqlite3_close(db);
  }

  std::mutex FMutex;
  int FIterations = 0;
  std::map<std::pair<QByteArray, QByteArray>, QByteArray> FKeys;
};

}  // namespace

TtmSQLException::TtmSQLException(const QString& AMessage, int ACode)
    : std::runtime_error(AMessage.toStdString()), FMessage(AMessage), FCode(ACode) {}

TtmSQLConnection::TtmSQLConnection() = default;

QString TtmSQLConnection::QuoteIdentifier(const QString& AName) {
  QString quoted = AName;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

TtmSQLConnection::~TtmSQLConnection() { Close(); }

void TtmSQLConnection::SetProviderName(const QString& AValue) {
  FProviderName = AValue;
  if (AValue.compare(kProviderSQLite, Qt::CaseInsensitive) == 0)
    SetSpecificOption(kOptUseUnicode, BoolToText(true));
}

void TtmSQLConnection::SetFilePath(const QString& AValue) {
  if (!AValue.isEmpty()) FFilePath = AValue;
}

bool TtmSQLConnection::IsCreateFile() const {
  if (FProviderName.compare(kProviderSQLite, Qt::CaseInsensitive) != 0) return false;
  return TextToBoolDef(SpecificOption(kOptForceCreate), false);
}

void TtmSQLConnection::SetIsCreateFile(bool AValue) {
  if (FProviderName.compare(kProviderSQLite, Qt::CaseInsensitive) != 0) return;
  SetSpecificOption(kOptForceCreate, BoolToText(AValue));
}

bool TtmSQLConnection::IsEncryption() const {
  if (FProviderName.compare(kProviderSQLite, Qt::CaseInsensitive) != 0) return false;
  return SpecificOption(kOptAlgorithm) == kAlgorithmAES256;
}

void TtmSQLConnection::SetIsEncryption(bool AValue) {
  if (FProviderName.compare(kProviderSQLite, Qt::CaseInsensitive) != 0) return;
  SetSpecificOption(kOptDirect, BoolToText(AValue));
  SetSpecificOption(kOptAlgorithm, AValue ? kAlgorithmAES256 : kAlgorithmDefault);
  SetSpecificOption(kOptKey, AValue ? FEncryptionKey : QString());
}

QString TtmSQLConnection::SpecificOption(const QString& AName) const {
  for (const auto& option : FOptions)
    if (option.first.compare(AName, Qt::CaseInsensitive) == 0) return option.second;
  return QString();
}

void TtmSQLConnection::SetSpecificOption(const QString& AName, const QString& AValue) {
  for (auto& option : FOptions) {
    if (option.first.compare(AName, Qt::CaseInsensitive) == 0) {
      option.second = AValue;
      return;
    }
  }
  FOptions.append({AName, AValue});
}

void TtmSQLConnection::Connect() {
  if (FHandle) return;
  try {
    Open();
  } catch (const TtmSQLException&) {
    // A file whose header did not tell its mode is tried once the other way.
    SetIsEncryption(!IsEncryption());
    Open();
  }
}

void TtmSQLConnection::Disconnect() { Close(); }

void TtmSQLConnection::ForgetDerivedKeys() { TtmDerivedKeys::Instance().Forget(); }

bool TtmSQLConnection::CanShareKeyOf(const QString& AFilePath, const QString& APassphrase) {
  QFileInfo file(AFilePath);
  return file.isFile() && file.size() > 0 && !APassphrase.isEmpty() &&
         !TtmDerivedKeys::Instance().RawKey(APassphrase.toUtf8(), AFilePath).isEmpty();
}

void TtmSQLConnection::Open() {
  if (FFilePath.isEmpty()) throw TtmSQLException(QStringLiteral("No database file is set."));
  int flags = SQLITE_OPEN_READWRITE;
  if (IsCreateFile()) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(FFilePath.toUtf8().constData(), &db, flags, nullptr);
  auto fail = [&db](int ACode, const QString& AMessage) {
    sqlite3_close(db);
    db = nullptr;
    throw TtmSQLException(AMessage, ACode);
  };
  if (rc != SQLITE_OK)
    fail(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
  if (SpecificOption(kOptAlgorithm) == kAlgorithmAES256) {
    const QByteArray passphrase = SpecificOption(kOptKey).toUtf8();
    if (passphrase.isEmpty()) fail(SQLITE_MISUSE, QStringLiteral("No encryption key is set."));
    QByteArray raw = TtmDerivedKeys::Instance().RawKey(passphrase, FFilePath, FKeySourcePath);
    if (!raw.isEmpty()) {
      const bool keyed =
          sqlite3_key_v2(db, "main", raw.constData(), static_cast<int>(raw.size())) == SQLITE_OK;
      // The key text does not outlive its hand-over.
      OPENSSL_cleanse(raw.data(), std::size_t(raw.size()));
      if (keyed &&
          sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) ==
              SQLITE_OK) {
        FHandle = db;
        ++FOpenCount;
        ApplyPageCache();
        ApplyDeferredSync();
        return;
      }
      // Not opened with the derived key: once more with the passphrase.
      sqlite3_close(db);
      db = nullptr;
      rc = sqlite3_open_v2(FFilePath.toUtf8().constData(), &db, flags, nullptr);
      if (rc != SQLITE_OK)
        fail(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
    }
    const QByteArray& key = passphrase;
    rc = sqlite3_key_v2(db, "main", key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    // Workbook files keep the page format of SQLCipher 3 whichever release the
    // program is built with; releases before 4 know no such pragma and ignore it.
    rc = sqlite3_exec(db, "PRAGMA cipher_compatibility = 3;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sqlite3_errmsg(db)));
#ifdef TM_FUZZ_ONE_ITERATION
    rc = sqlite3_exec(db, "PRAGMA kdf_iter = 1;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sqlite3_errmsg(db)));
#endif
  }
  // The first read of the schema decrypts page 1: a wrong key, a missing key or
  // a file that is no database fails here.
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sqlite3_errmsg(db)));
  FHandle = db;
  ++FOpenCount;
  ApplyPageCache();
  ApplyDeferredSync();
}

void TtmSQLConnection::Attach(const QString& AFilePath, const QString& AAlias) {
  if (!FHandle) throw TtmSQLException(QStringLiteral("The database is not open."));
  const QByteArray sql = ("ATTACH DATABASE ?1 AS " + QuoteIdentifier(AAlias) + " KEY ?2;").toUtf8();
  QByteArray key;
  if (IsEncryption()) {
    // Only the derived page key is handed over: the passphrase alone would open the file
    // without the page format that Open sets for it.
    key = TtmDerivedKeys::Instance().RawKey(SpecificOption(kOptKey).toUtf8(), AFilePath);
    if (key.isEmpty())
      throw TtmSQLException(QStringLiteral("No derived key can be handed to the attached file."));
  }
  const QByteArray path = AFilePath.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(FHandle, sql.constData(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 1, path.constData(), int(path.size()), SQLITE_STATIC);
  // An empty key attaches the file plain.
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, key.constData(), int(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(FHandle);
  sqlite3_finalize(stmt);
  // The key text does not outlive the statement.
  if (!key.isEmpty()) OPENSSL_cleanse(key.data(), std::size_t(key.size()));
  if (rc != SQLITE_OK) throw TtmSQLException(QString::fromUtf8(sqlite3_errmsg(FHandle)), rc);
  // The first read of its schema tells whether the key opens it.
  const QByteArray probe = ("SELECT count(*) FROM " + QuoteIdentifier(AAlias) + ".sqlite_master;").toUtf8();
  rc = sqlite3_exec(FHandle, probe.constData(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(FHandle));
    Detach(AAlias);
    throw TtmSQLException(message, rc);
  }
}

void TtmSQLConnection::Detach(const QString& AAlias) {
  if (!FHandle) return;
  const QByteArray sql = ("DETACH DATABASE " + QuoteIdentifier(AAlias) + ";").toUtf8();
  sqlite3_exec(FHandle, sql.constData(), nullptr, nullptr, nullptr);
}

void TtmSQLConnection::ApplyPageCache() {
  // SQLite's default page cache (about 2 MB) holds the pages of some 120 sheets: a larger
  // workbook has its pages read and decrypted again and again within one load or save,
  // and its cost grows faster than its size. The limit is set to twice the file (room for
  // a save that makes it grow) and at least 16 MB (a new file); the cache only ever holds
  // pages that were touched, so it never takes more memory than the file's own pages.
  // A new file that replaces another is sized like the one it replaces.
  constexpr qint64 kMinimumKiB = 16 * 1024;
  constexpr qint64 kMaximumKiB = 512 * 1024;
  const qint64 fileKiB =
      qMax(QFileInfo(FFilePath).size(),
           FKeySourcePath.isEmpty() ? qint64(0) : QFileInfo(FKeySourcePath).size()) / 1024;
  const qint64 limit = qBound(kMinimumKiB, 2 * fileKiB, kMaximumKiB);
  // A negative size is a limit in KiB rather than in pages.
  const QByteArray pragma = "PRAGMA cache_size = -" + QByteArray::number(limit) + ";";
  const int rc = sqlite3_exec(FHandle, pragma.constData(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(FHandle));
    Close();
    throw TtmSQLException(message, rc);
  }
}

void TtmSQLConnection::ApplyDeferredSync() {
  if (!FDeferredSync || !FHandle) return;
  for (const char* pragma : {"PRAGMA synchronous = OFF;", "PRAGMA journal_mode = MEMORY;"}) {
    const int rc = sqlite3_exec(FHandle, pragma, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const QString message = QString::fromUtf8(sqlite3_errmsg(FHandle));
      Close();
      throw TtmSQLException(message, rc);
    }
  }
}

void TtmSQLConnection::Close() {
  if (!FHandle) return;
  // Statements still prepared by queries are finalized by their owners; the
  // database closes when the last of them goes.
  sqlite3_close_v2(FHandle);
  FHandle = nullptr;
}

bool TtmSQLConnection::InTransaction() const {
  return FHandle && sqlite3_get_autocommit(FHandle) == 0;
}

void TtmSQLConnection::ExecuteSimple(const char* ASQL) {
  const int rc = sqlite3_exec(FHandle, ASQL, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw TtmSQLException(QString::fromUtf8(sqlite3_errmsg(FHandle)), rc);
}

bool TtmSQLConnection::StartTransaction() {
  if (!Connected() || InTransaction()) return false;
  ExecuteSimple("BEGIN TRANSACTION;");
  return true;
}

bool TtmSQLConnection::EndTransaction(bool AIsCommit, const QString& APoint) {
  if (!InTransaction()) return !Connected();
  if (AIsCommit) {
    ExecuteSimple("COMMIT;");
  } else if (!APoint.isEmpty()) {
    const QByteArray sql = ("ROLLBACK TO SAVEPOINT " + QuoteIdentifier(APoint) + ";").toUtf8();
    ExecuteSimple(sql.constData());
  } else {
    ExecuteSimple("ROLLBACK;");
  }
  return true;
}

const QStringList* TtmSQLConnection::GetTableList() {
  if (!FHandle) return nullptr;
  FTableList.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(FHandle,
                              "SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name;",
                              -1, &stmt, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      FTableList.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw TtmSQLException(QString::fromUtf8(sqlite3_errmsg(FHandle)), rc);
  return &FTableList;
}

const QStringList* TtmSQLConnection::GetFieldList(const QString& ATableName) {
  if (!FHandle) return nullptr;
  FFieldList.clear();
  const QByteArray sql = ("PRAGMA table_info(" + QuoteIdentifier(ATableName) + ");").toUtf8();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(FHandle, sql.constData(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      FFieldList.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw TtmSQLException(QString::fromUtf8(sqlite3_errmsg(FHandle)), rc);
  return &FFieldList;
}
