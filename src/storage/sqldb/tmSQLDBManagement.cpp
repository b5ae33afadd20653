#include "storage/sqldb/tmSQLDBManagement.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "model/tmVersionMap.h"
#include "storage/file/tmFileManagement.h"
#include "storage/file/tmSafeFile.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBShared.h"
#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"
#include "storage/sqldb/v3100/tmSQLDBManagement_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::GetDBVersionNumber;
using tmVersionMap::GetDBVersionType;
using tmVersionMap::kSQLFamily_V3000;
using tmVersionMap::kSQLFamily_V3100;

namespace {

const QString kProviderName = QStringLiteral("SQLite");
const QByteArray kFileHeader = QByteArrayLiteral("SQLite format 3");
// The b-tree page types a plain first page starts with.
constexpr char kPageTypes[] = {2, 5, 10, 13};
// The smallest page SQLite writes: a shorter file without the plain header
// cannot be an encrypted database either.
constexpr qint64 kMinimumPageSize = 512;

const TtmSQLDBFamily* gFamilies[2] = {nullptr, nullptr};

const TtmSQLDBFamily* BuiltInFamily(int AStorageCode) {
  static const TtmSQLDBManagement_V3000 kV3000;
  static const TtmSQLDBManagement_V3100 kV3100;
  if (AStorageCode == kSQLFamily_V3000) return &kV3000;
  if (AStorageCode == kSQLFamily_V3100) return &kV3100;
  return nullptr;
}

// The user version read through a connection; AOpened tells whether the file
// could be opened as a database at all.
int ReadUserVersion(const QString& AFilePath, bool& AOpened) {
  AOpened = false;
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kSQLFamily_V3100, false, AFilePath))
    return 0;
  try {
    connection.Connect();
    AOpened = true;
    TtmSQLQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("PRAGMA user_version;"));
    query.Open();
    const int version = query.Eof() ? 0 : query.FieldByName(QStringLiteral("user_version")).AsInteger();
    query.Close();
    connection.Disconnect();
    return version;
  } catch (const TtmSQLException&) {
    return 0;
  }
}

int GetTableVersion(const QString& AFilePath, int AStorageCode) {
  const TtmSQLDBFamily* family = TtmSQLDBManagement::Family(AStorageCode);
  TtmSQLConnection connection;
  if (!family || !TtmSQLDBManagement::PrepareConnection(&connection, AStorageCode, false, AFilePath))
    return 0;
  return family->GetFileVersion(connection);
}

const QString kSQLDBManagementSource = QStringLiteral("TtmSQLDBManagement");

// Writes the first version of AVersion's revision into the file's user version.
bool StampVersion(const QString& AFilePath, int AVersion, bool ADeferredSync);

bool FailStorageStep(const QString& AReason) {
  ReportFailure(kSQLDBManagementSource, AReason);
  return false;
}

// A step failed whose lower layer may have told why already.
bool FailUnexplained(const QString& AReason) {
  ReportUnexplainedFailure(kSQLDBManagementSource, AReason);
  return false;
}

// Holds a write lock on an existing database while its replacement is made, so that no
// other program writes into it meanwhile and a file that another program holds is
// refused: that lock goes into the error record as the database reports it, replacing
// what the record held.
class TtmWriteLock {
 public:
  bool Take(const QString& AFilePath, int AStorageCode) {
    if (!TtmSQLDBManagement::PrepareConnection(&FConnection, AStorageCode, false, AFilePath))
      return FailStorageStep(QStringLiteral("the file cannot be opened."));
    try {
      FConnection.Connect();
      TtmSQLQuery query;
      query.SetConnection(&FConnection);
      query.SetSQL(QStringLiteral("BEGIN IMMEDIATE;"));
      query.Execute();
      return true;
    } catch (const TtmSQLException& e) {
      FConnection.Disconnect();
      if (tmSQLDBShared::IsLockMessage(e.Message())) {
        ReportFailureReplacing(kSQLDBManagementSource, e.Message());
        return false;
      }
      return FailStorageStep(e.Message());
    }
  }

 private:
  TtmSQLConnection FConnection;  // closing it ends the transaction and the lock
};

// A database that another program holds locked shows no version and so looks like a
// file of another format; it must be neither moved away nor replaced.
bool IsLockedDatabase(const QString& AFilePath) {
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kSQLFamily_V3100, false, AFilePath))
    return false;
  try {
    connection.Connect();
    connection.Disconnect();
    return false;
  } catch (const TtmSQLException& e) {
    if (!tmSQLDBShared::IsLockMessage(e.Message())) return false;
    ReportFailureReplacing(kSQLDBManagementSource, e.Message());
    return true;
  }
}

using TtmFamilyLoad = std::function<bool(const TtmSQLDBFamily&, TtmSQLConnection&, int)>;

bool Load(const QString& AFilePath, int AVersion, bool AOnlyV3100, const TtmFamilyLoad& ALoad) {
  const TtmFailureScope scope(QStringLiteral("open"), AFilePath);
  const int code = GetDBVersionType(AVersion);
  if (AOnlyV3100 && code != kSQLFamily_V3100)
    return FailStorageStep(QStringLiteral("version %1 has no such data.").arg(AVersion));
  const TtmSQLDBFamily* family = TtmSQLDBManagement::Family(code);
  if (!family) return FailStorageStep(QStringLiteral("version %1 is no database format.").arg(AVersion));
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, code, false, AFilePath))
    return FailStorageStep(QStringLiteral("the file cannot be opened."));
  try {
    if (ALoad(*family, connection, GetDBSubVersionType(AVersion))) return true;
    return FailUnexplained(QStringLiteral("the data cannot be read."));
  } catch (const std::exception& e) {
    return FailStorageStep(QString::fromLocal8Bit(e.what()));
  }
}

// Puts into the new, empty file on AConnection (opened under the target's key) what a
// replace-all save keeps of the target it replaces: the target's schema (every table,
// index, view and trigger, as the target states it) and the rows of every table but
// AReplaced, the tables that the save fills anew. This is what a copy of the target with
// the replaced tables emptied holds, without reading, deleting and writing again the
// rows that are to go. False where any of it fails: the save then starts from a copy.
bool KeepUnreplacedContent(TtmSQLConnection& AConnection, const QString& ATargetPath,
                           const QStringList& AReplaced) {
  const QString alias = QStringLiteral("tm_kept");
  const QString kept = TtmSQLConnection::QuoteIdentifier(alias) + QLatin1Char('.');
  try {
    AConnection.Connect();
    AConnection.Attach(ATargetPath, alias);
    if (!AConnection.StartTransaction())
      throw TtmSQLException(QStringLiteral("A transaction is already open."));
    {
      // The schema is read whole before the new file's schema grows under it.
      TtmSQLQuery schema;
      schema.SetConnection(&AConnection);
      schema.SetSQL(QStringLiteral("SELECT type, name, sql FROM ") + kept +
                    QStringLiteral("sqlite_master WHERE sql IS NOT NULL ORDER BY CASE type "
                                   "WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 "
                                   "ELSE 3 END, rowid;"));
      schema.Open();
      TtmSQLQuery statement;
      statement.SetConnection(&AConnection);
      bool hasSequence = false;
      for (; !schema.Eof(); schema.Next()) {
        const TtmSQLCell typeCell = schema.CellByName("type");
        const TtmSQLCell nameCell = schema.CellByName("name");
        const TtmSQLCell sqlCell = schema.CellByName("sql");
        const QByteArray type(typeCell.Data, typeCell.Size);
        const QByteArray name(nameCell.Data, nameCell.Size);
        const QByteArray sql(sqlCell.Data, sqlCell.Size);
        // SQLite's own tables come with the tables that need them.
        if (name.toLower().startsWith("sqlite_")) {
          hasSequence = hasSequence || name.toLower() == "sqlite_sequence";
          continue;
        }
        // One statement of the target's schema: anything but a CREATE is refused, and the
        // query refuses a text of more than one statement.
        if (!sql.trimmed().toUpper().startsWith("CREATE "))
          throw TtmSQLException(QStringLiteral("The kept schema holds a statement that is no CREATE."));
        statement.SetSQL(QString::fromUtf8(sql));
        statement.Execute();
        const QString table = QString::fromUtf8(name);
        if (type == "table" && !AReplaced.contains(table, Qt::CaseInsensitive)) {
          const QString quoted = TtmSQLConnection::QuoteIdentifier(table);
          statement.SetSQL(QStringLiteral("INSERT INTO main.") + quoted +
                           QStringLiteral(" SELECT * FROM ") + kept + quoted + QLatin1Char(';'));
          statement.Execute();
        }
      }
      // The counters of AUTOINCREMENT tables stay where they were, as in a copy.
      if (hasSequence) {
        TtmSQLScript sequence;
        sequence.SetConnection(&AConnection);
        sequence.SetSQL(QStringLiteral("DELETE FROM main.sqlite_sequence;"
                                       "INSERT INTO main.sqlite_sequence (name, seq) "
                                       "SELECT name, seq FROM ") +
                        kept + QStringLiteral("sqlite_sequence;"));
        sequence.Execute();
      }
    }  // the statements are finished before the target is detached
    AConnection.EndTransaction(true, QString());
  } catch (const TtmSQLException&) {
    try {
      AConnection.EndTransaction(false, QString());
    } catch (const TtmSQLException&) {
      // Closing the connection below ends the transaction all the same.
    }
    AConnection.Detach(alias);
    AConnection.Disconnect();
    return false;
  }
  AConnection.Detach(alias);
  return true;
}

// Every save writes the new content completely (schema, rows and the version stamp)
// into a temporary file beside the target, flushes it and renames it over the target:
// a save that fails at any step, or is cut off, leaves the target as it was. A target
// of the same family is copied into the temporary file first, so that the tables a save
// does not replace keep their rows; for a save that replaces all rows of its tables in an
// encrypted target, the temporary file instead starts empty under the target's key and
// takes the target's schema and the rows of the other tables (KeepUnreplacedContent). A
// workbook of another family in the path is kept
// in the backup folder under its archived name (data saves); a thumbnail or history
// file of another family is simply replaced.
bool Save(const QString& AFilePath, int AMode, int AVersion, bool AOnlyV3100,
          const TtmFamilyLoad& ASave,
          std::optional<TtmSQLDBFamily::TtmeReplaceAll> AReplaceAll = std::nullopt) {
  const TtmFailureScope scope(QStringLiteral("save"), AFilePath);
  const int code = GetDBVersionType(AVersion);
  // A save that no family can take is refused before anything is touched.
  if (AOnlyV3100 && code != kSQLFamily_V3100)
    return FailStorageStep(QStringLiteral("version %1 cannot be written into this file.").arg(AVersion));
  const TtmSQLDBFamily* family = TtmSQLDBManagement::Family(code);
  if (!family) return FailStorageStep(QStringLiteral("version %1 is no database format.").arg(AVersion));
  if (AFilePath.isEmpty()) return FailStorageStep(QStringLiteral("no file is named."));

  const QFileInfo target(AFilePath);
  const bool exists = target.exists();
  if (exists && !target.isFile())
    return FailStorageStep(QStringLiteral("the path is a folder or another kind of entry, not a file."));
  const int fileVersion = exists ? TtmSQLDBManagement::GetFileVersion(AFilePath) : 0;
  if (exists && fileVersion == 0 && IsLockedDatabase(AFilePath)) return false;
  const bool sameFamily = exists && GetDBVersionType(fileVersion) == code;

  TtmWriteLock lock;
  if (fileVersion != 0 && !lock.Take(AFilePath, GetDBVersionType(fileVersion))) return false;
  const QStringList replaced =
      sameFamily && AReplaceAll ? family->ReplacedTables(*AReplaceAll) : QStringList();
  bool keyed = !replaced.isEmpty() &&
               TtmSQLConnection::CanShareKeyOf(AFilePath, TtmSQLDBManagement::EncryptionKey());
  TtmReplacement replacement;
  if (!replacement.Begin(AFilePath, sameFamily && !keyed)) return false;
  bool written = false;
  {
    TtmSQLConnection connection;
    if (!TtmSQLDBManagement::PrepareConnection(&connection, code, true, replacement.TempPath()))
      return FailStorageStep(QStringLiteral("the new file cannot be prepared."));
    // The temporary file is flushed once, whole, before it takes the target's place.
    connection.SetIsDeferredSync(true);
    if (keyed) {
      connection.SetKeySourcePath(AFilePath);
      if (!KeepUnreplacedContent(connection, AFilePath, replaced)) {
        // Started again from a copy of the target, as any other save.
        TtmLog::Info(QStringLiteral("The new file cannot take over the kept content of %1; "
                                    "the save starts from a copy of it.")
                         .arg(AFilePath),
                     kSQLDBManagementSource);
        connection.SetKeySourcePath(QString());
        if (!replacement.Begin(AFilePath, true)) return false;
        if (!TtmSQLDBManagement::PrepareConnection(&connection, code, true, replacement.TempPath()))
          return FailStorageStep(QStringLiteral("the new file cannot be prepared."));
      }
    }
    try {
      written = ASave(*family, connection, GetDBSubVersionType(AVersion));
    } catch (const std::exception& e) {
      return FailStorageStep(QString::fromLocal8Bit(e.what()));
    }
  }  // the file is closed before it is stamped
  if (!written) return FailUnexplained(QStringLiteral("the data cannot be written."));
  if (!StampVersion(replacement.TempPath(), AVersion, true))
    return FailUnexplained(QStringLiteral("the version cannot be stamped."));

  QString archive;
  const bool keepOld = exists && !sameFamily &&
                       (AMode == TtmSQLDBManagement::kSaveModeData || AMode == 3);
  if (keepOld) {
    archive = TtmFileManagement::ArchiveCopy(AFilePath);
    if (archive.isEmpty()) return false;
  }
  if (!replacement.Commit()) {
    if (!archive.isEmpty()) QFile::remove(archive);
    return false;
  }
  return true;
}

}  // namespace

QString TtmSQLDBManagement::EncryptionKey() {
  return QString::fromLatin1(
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWorkbookDatabase));
}

const TtmSQLDBFamily* TtmSQLDBManagement::Family(int AStorageCode) {
  if (AStorageCode != kSQLFamily_V3000 && AStorageCode != kSQLFamily_V3100) return nullptr;
  const TtmSQLDBFamily* installed = gFamilies[AStorageCode - kSQLFamily_V3000];
  return installed ? installed : BuiltInFamily(AStorageCode);
}

void TtmSQLDBManagement::SetFamily(int AStorageCode, const TtmSQLDBFamily* AFamily) {
  if (AStorageCode == kSQLFamily_V3000 || AStorageCode == kSQLFamily_V3100)
    gFamilies[AStorageCode - kSQLFamily_V3000] = AFamily;
}

bool TtmSQLDBManagement::IsSQLiteFile(const QString& AFilePath) {
  return QFileInfo(AFilePath).isFile() &&
         TtmFileManagement::GetByteArray(AFilePath, 0, kFileHeader.size()) == kFileHeader;
}

bool TtmSQLDBManagement::IsEncryptedHeader(const QString& AFilePath) {
  if (!QFileInfo(AFilePath).isFile()) return false;
  const QByteArray reserved = TtmFileManagement::GetByteArray(AFilePath, 72, 20);
  return reserved.size() != 20 || reserved != QByteArray(20, '\0');
}

bool TtmSQLDBManagement::IsEncryptedPage(const QString& AFilePath) {
  if (!QFileInfo(AFilePath).isFile()) return false;
  const QByteArray page = TtmFileManagement::GetByteArray(AFilePath, 100, 1);
  if (page.size() != 1) return true;
  for (char type : kPageTypes)
    if (page.at(0) == type) return false;
  return true;
}

int TtmSQLDBManagement::GetFileVersion(const QString& AFilePath) {
  const QFileInfo info(AFilePath);
  if (!info.isFile()) return 0;
  int version = 0;
  bool opened = false;
  if (IsSQLiteFile(AFilePath)) {
    version = IsEncryptedHeader(AFilePath)
                  ? ReadUserVersion(AFilePath, opened)
                  : TtmFileManagement::GetInteger(AFilePath, 60, TtmeEndianType::tmeEtBig);
  } else {
    // An encrypted database shows no plain header: only a keyed open tells it
    // from a file of another format.
    if (info.size() < kMinimumPageSize) return 0;
    version = ReadUserVersion(AFilePath, opened);
    if (!opened) return 0;
  }
  if (version == 0) version = GetTableVersion(AFilePath, kSQLFamily_V3100);
  if (version == 0) version = GetTableVersion(AFilePath, kSQLFamily_V3000);
  return version;
}

bool TtmSQLDBManagement::PrepareConnection(TtmSQLConnection* AConnection, int AStorageCode,
                                           bool ACreate, const QString& AFilePath) {
  if (!AConnection || AFilePath.isEmpty()) return false;
  if (AStorageCode != kSQLFamily_V3000 && AStorageCode != kSQLFamily_V3100) return false;
  AConnection->SetProviderName(kProviderName);
  AConnection->SetEncryptionKey(EncryptionKey());
  AConnection->SetIsEncryption((ACreate && !QFileInfo::exists(AFilePath)) ||
                               IsEncryptedHeader(AFilePath) || IsEncryptedPage(AFilePath));
  AConnection->SetFilePath(AFilePath);
  return true;
}

bool TtmSQLDBManagement::SetFileVersion(const QString& AFilePath, int AVersion) {
  return StampVersion(AFilePath, AVersion, false);
}

namespace {

bool StampVersion(const QString& AFilePath, int AVersion, bool ADeferredSync) {
  const int code = GetDBVersionType(AVersion);
  if (code != kSQLFamily_V3000 && code != kSQLFamily_V3100) return false;
  if (!QFileInfo(AFilePath).isFile()) return false;
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kSQLFamily_V3100, false, AFilePath))
    return false;
  connection.SetIsDeferredSync(ADeferredSync);
  const int number = GetDBVersionNumber(GetDBSubVersionType(AVersion));
  try {
    connection.Connect();
    TtmSQLQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("PRAGMA user_version = ") + QString::number(number) +
                 QStringLiteral(" ;"));
    query.Execute();
    connection.Disconnect();
    return true;
  } catch (const TtmSQLException& e) {
    return FailStorageStep(e.Message());
  }
}

}  // namespace

bool TtmSQLDBManagement::LoadData(TtmrWorkBookData* AData, const QString& AFilePath, int AVersion) {
  if (!AData) return false;
  return Load(AFilePath, AVersion, false,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.LoadData(*AData, c, v);
              });
}

bool TtmSQLDBManagement::LoadThumb(TtmrThumbData* AData, const QString& AFilePath, int AVersion) {
  if (!AData) return false;
  return Load(AFilePath, AVersion, true,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.LoadThumb(*AData, c, v);
              });
}

bool TtmSQLDBManagement::LoadThumbData(TtmrWorkBookInfoData* AData, const QString& AFilePath,
                                       int AVersion) {
  if (!AData) return false;
  return Load(AFilePath, AVersion, false,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.LoadThumbData(*AData, c, v);
              });
}

bool TtmSQLDBManagement::SaveData(const QString& AFilePath, const TtmrWorkBookData* AData,
                                  int AVersion) {
  if (!AData) return false;
  return Save(AFilePath, kSaveModeData, AVersion, false,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.SaveData(c, *AData, v);
              },
              TtmSQLDBFamily::TtmeReplaceAll::WorkBook);
}

bool TtmSQLDBManagement::SaveHistory(const QString& AFilePath, const TtmrHistoryData* AData,
                                     int AVersion) {
  if (!AData) return false;
  return Save(AFilePath, kSaveModeHistory, AVersion, true,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.SaveHistory(c, *AData, v);
              });
}

bool TtmSQLDBManagement::SaveThumb(const QString& AFilePath, const TtmrThumbData* AData,
                                   int AVersion) {
  if (!AData) return false;
  return Save(AFilePath, kSaveModeThumb, AVersion, true,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.SaveThumb(c, *AData, v);
              },
              TtmSQLDBFamily::TtmeReplaceAll::Thumb);
}

bool TtmSQLDBManagement::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                                       int AVersion) {
  if (!AData) return false;
  return Save(AFilePath, kSaveModeThumb, AVersion, true,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.SaveThumbData(c, *AData, v);
              },
              TtmSQLDBFamily::TtmeReplaceAll::ThumbData);
}
