#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

struct sqlite3;

// The exception of the database layer: the database's own message and its
// result code. It never leaves the storage layer; the storage classes turn it
// into a False result.
class TtmSQLException : public std::runtime_error {
 public:
  explicit TtmSQLException(const QString& AMessage, int ACode = 1);
  const QString& Message() const { return FMessage; }
  int Code() const { return FCode; }

 private:
  QString FMessage;
  int FCode;
};

// A connection to one SQLite database file through SQLCipher. The provider
// options are kept as name and text pairs; the encryption mode and the key are
// read from them when the database is opened.
//
// Connect opens the file and runs a probe statement, so that a wrong or missing
// key fails here rather than at the first real statement. When the first
// attempt fails, the encryption setting is inverted and the file is opened once
// more; a second failure raises TtmSQLException. Statements outside an explicit
// transaction are committed as they run.
class TtmSQLConnection {
 public:
  TtmSQLConnection();
  ~TtmSQLConnection();
  TtmSQLConnection(const TtmSQLConnection&) = delete;
  TtmSQLConnection& operator=(const TtmSQLConnection&) = delete;

  void Connect();
  void Disconnect();
  bool Connected() const { return FHandle != nullptr; }
  bool InTransaction() const;

  bool StartTransaction();
  bool EndTransaction(bool AIsCommit, const QString& APoint);

  // The connection's own lists, refilled on every call; nullptr while closed.
  const QStringList* GetTableList();
  const QStringList* GetFieldList(const QString& ATableName);

  QString ProviderName() const { return FProviderName; }
  void SetProviderName(const QString& AValue);
  QString FilePath() const { return FFilePath; }
  void SetFilePath(const QString& AValue);  // an empty text keeps the path
  bool IsCreateFile() const;
  void SetIsCreateFile(bool AValue);
  bool IsEncryption() const;
  void SetIsEncryption(bool AValue);
  // Takes effect at the next write of IsEncryption.
  QString EncryptionKey() const { return FEncryptionKey; }
  void SetEncryptionKey(const QString& AValue) { FEncryptionKey = AValue; }

  // A file that its owner flushes to the disk itself once it is complete (the temporary
  // file of a save): statements neither wait for the disk nor keep a journal file
  // beside it (the journal stays in memory, so a rollback still works).
  bool IsDeferredSync() const { return FDeferredSync; }
  void SetIsDeferredSync(bool AValue) { FDeferredSync = AValue; }

  // The encrypted file whose key a new, empty file takes (the file that the new one is
  // to replace): the new file is written under that file's salt, so the page key
  // already derived for it serves without a new derivation. Empty: a new file gets a
  // salt of its own.
  QString KeySourcePath() const { return FKeySourcePath; }
  void SetKeySourcePath(const QString& AValue) { FKeySourcePath = AValue; }
  // Whether the page key of the encrypted file can be handed to a new file: only while
  // the derivation of the linked SQLCipher is the one the connection reproduces.
  static bool CanShareKeyOf(const QString& AFilePath, const QString& APassphrase);

  // Provider options by name; a missing option reads as an empty text.
  QString SpecificOption(const QString& AName) const;
  void SetSpecificOption(const QString& AName, const QString& AValue);
  const QList<QPair<QString, QString>>& SpecificOptions() const { return FOptions; }

  // Attaches another database file under AAlias, opened with the connection's key
  // (encrypted or plain as the connection is); raises TtmSQLException on failure, and for
  // an encrypted connection also when no derived page key can be handed to the file.
  void Attach(const QString& AFilePath, const QString& AAlias);
  void Detach(const QString& AAlias);

  // AName as an SQL identifier in double quotes (a quote inside it doubled), for a
  // table, alias or savepoint name that cannot be bound as a parameter.
  static QString QuoteIdentifier(const QString& AName);

  // Encrypted files are opened with the page key derived from the passphrase and the
  // file's salt, derived once per process; this forgets every derived key, so that the
  // next opening of each file derives it again.
  static void ForgetDerivedKeys();

  // The open database, for the query and script classes.
  sqlite3* Handle() const { return FHandle; }
  // Grows with every successful open, so that prepared statements of an
  // earlier open are known to be stale.
  quint64 OpenCount() const { return FOpenCount; }

 private:
  void Open();
  void Close();
  void ExecuteSimple(const char* ASQL);
  void ApplyDeferredSync();
  void ApplyPageCache();

  sqlite3* FHandle = nullptr;
  quint64 FOpenCount = 0;
  QString FProviderName;
  QString FFilePath;
  QString FEncryptionKey;
  QList<QPair<QString, QString>> FOptions;
  QStringList FTableList;
  QStringList FFieldList;
  bool FDeferredSync = false;
  QString FKeySourcePath;
};
