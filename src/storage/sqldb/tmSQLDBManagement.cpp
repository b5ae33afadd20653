#include "storage/sqldb/tmSQLDBManagement.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/runtime/tmError.h"
#include "model/tmVersionMap.h"
#include "storage/file/tmFileManagement.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"
#include "storage/sqldb/v3100/tmSQLDBManagement_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::GetDBVersionNumber;
using tmVersionMap::GetDBVersionType;

namespace {

constexpr int kStorageV3000 = 17;
constexpr int kStorageV3100 = 18;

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
  if (AStorageCode == kStorageV3000) return &kV3000;
  if (AStorageCode == kStorageV3100) return &kV3100;
  return nullptr;
}

// The user version read through a connection; AOpened tells whether the file
// could be opened as a database at all.
int ReadUserVersion(const QString& AFilePath, bool& AOpened) {
  AOpened = false;
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kStorageV3100, false, AFilePath))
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

// A database that another program holds locked shows no version and so looks like a
// file of another format; it must be neither moved away nor deleted. The lock goes into
// the error record as the database reports it.
bool IsLockedDatabase(const QString& AFilePath) {
  TtmSQLConnection connection;
  if (!TtmSQLDBManagement::PrepareConnection(&connection, kStorageV3100, false, AFilePath))
    return false;
  try {
    connection.Connect();
    connection.Disconnect();
    return false;
  } catch (const TtmSQLException& e) {
    if (!e.Message().contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
      return false;
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, e.Message());
    return true;
  }
}

bool BeforeSave(const QString& AFilePath, int AMode, int AVersion) {
  if (!QFileInfo::exists(AFilePath)) return true;
  const int fileVersion = TtmSQLDBManagement::GetFileVersion(AFilePath);
  if (GetDBVersionType(fileVersion) == GetDBVersionType(AVersion)) return true;
  if (fileVersion == 0 && IsLockedDatabase(AFilePath)) return false;
  if (AMode == TtmSQLDBManagement::kSaveModeData || AMode == 3)
    return TtmFileManagement::CreateBackupFile(AFilePath);
  return QFile::remove(AFilePath);
}

// A file whose version could not be stamped would later be read as another
// revision and lose the columns of its own, so a failed stamp fails the save:
// the backup (if any) goes back in place, as for a failed write.
bool AfterSave(const QString& AFilePath, int AMode, bool AIsWritten, int AVersion) {
  if (!QFileInfo::exists(AFilePath)) return false;
  const bool stamped = TtmSQLDBManagement::SetFileVersion(AFilePath, AVersion);
  bool settled;
  if (AMode == TtmSQLDBManagement::kSaveModeData || AMode == 3)
    settled = TtmFileManagement::ModifyBackupFile(AFilePath, AIsWritten && stamped);
  else
    settled = QFileInfo::exists(AFilePath);
  return stamped && settled;
}

using TtmFamilyLoad = std::function<bool(const TtmSQLDBFamily&, TtmSQLConnection&, int)>;

bool Load(const QString& AFilePath, int AVersion, bool AOnlyV3100, const TtmFamilyLoad& ALoad) {
  const int code = GetDBVersionType(AVersion);
  if (AOnlyV3100 && code != kStorageV3100) return false;
  const TtmSQLDBFamily* family = TtmSQLDBManagement::Family(code);
  TtmSQLConnection connection;
  if (!family || !TtmSQLDBManagement::PrepareConnection(&connection, code, false, AFilePath))
    return false;
  try {
    return ALoad(*family, connection, GetDBSubVersionType(AVersion));
  } catch (const std::exception&) {
    return false;
  }
}

bool Save(const QString& AFilePath, int AMode, int AVersion, bool AOnlyV3100,
          const TtmFamilyLoad& ASave) {
  const int code = GetDBVersionType(AVersion);
  // A save that no family can take is refused before the file in the path is
  // moved away or deleted.
  if (AOnlyV3100 && code != kStorageV3100) return false;
  const TtmSQLDBFamily* family = TtmSQLDBManagement::Family(code);
  if (!family || AFilePath.isEmpty()) return false;
  if (!BeforeSave(AFilePath, AMode, AVersion)) return false;
  bool written = false;
  {
    TtmSQLConnection connection;
    if (TtmSQLDBManagement::PrepareConnection(&connection, code, true, AFilePath)) {
      try {
        written = ASave(*family, connection, GetDBSubVersionType(AVersion));
      } catch (const std::exception&) {
        written = false;
      }
    }
  }  // the file is closed before it is stamped or moved
  const bool settled = AfterSave(AFilePath, AMode, written, AVersion);
  return settled && written;
}

}  // namespace

QString TtmSQLDBManagement::EncryptionKey() {
  return QString::fromLatin1(
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWorkbookDatabase));
}

const TtmSQLDBFamily* TtmSQLDBManagement::Family(int AStorageCode) {
  if (AStorageCode != kStorageV3000 && AStorageCode != kStorageV3100) return nullptr;
  const TtmSQLDBFamily* installed = gFamilies[AStorageCode - kStorageV3000];
  return installed ? installed : BuiltInFamily(AStorageCode);
}

void TtmSQLDBManagement::SetFamily(int AStorageCode, const TtmSQLDBFamily* AFamily) {
  if (AStorageCode == kStorageV3000 || AStorageCode == kStorageV3100)
    gFamilies[AStorageCode - kStorageV3000] = AFamily;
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
  if (version == 0) version = GetTableVersion(AFilePath, kStorageV3100);
  if (version == 0) version = GetTableVersion(AFilePath, kStorageV3000);
  return version;
}

bool TtmSQLDBManagement::PrepareConnection(TtmSQLConnection* AConnection, int AStorageCode,
                                           bool ACreate, const QString& AFilePath) {
  if (!AConnection || AFilePath.isEmpty()) return false;
  if (AStorageCode != kStorageV3000 && AStorageCode != kStorageV3100) return false;
  AConnection->SetProviderName(kProviderName);
  AConnection->SetEncryptionKey(EncryptionKey());
  AConnection->SetIsEncryption((ACreate && !QFileInfo::exists(AFilePath)) ||
                               IsEncryptedHeader(AFilePath) || IsEncryptedPage(AFilePath));
  AConnection->SetFilePath(AFilePath);
  return true;
}

bool TtmSQLDBManagement::SetFileVersion(const QString& AFilePath, int AVersion) {
  const int code = GetDBVersionType(AVersion);
  if (code != kStorageV3000 && code != kStorageV3100) return false;
  if (!QFileInfo(AFilePath).isFile()) return false;
  TtmSQLConnection connection;
  if (!PrepareConnection(&connection, kStorageV3100, false, AFilePath)) return false;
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
    GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                               e.Message());
    return false;
  }
}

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
              });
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
              });
}

bool TtmSQLDBManagement::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                                       int AVersion) {
  if (!AData) return false;
  return Save(AFilePath, kSaveModeThumb, AVersion, true,
              [AData](const TtmSQLDBFamily& f, TtmSQLConnection& c, int v) {
                return f.SaveThumbData(c, *AData, v);
              });
}
