#include "model/service/tmDBService.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmDateTime.h"
#include "common/system/tmSystemUtility.h"
#include "model/service/tmApplication.h"
#include "model/service/tmDBCalculation.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmStorageInterfaces.h"
#include "model/service/tmVesselService.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"
#include "platform/tmFileAttributes.h"
#include "platform/tmRegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using tmVersionMap::GetDBStorageType;
using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::kSQLStorage;
using tmVersionMap::kSubVersion_V0001;
using tmVersionMap::kSubVersion_V0003;
using tmVersionMap::kSubVersion_V2999;
using tmVersionMap::kSubVersion_V3000;
using tmVersionMap::kXMLStorage;

namespace {

const QString kDBServiceSource = QStringLiteral("TtmDBService");

bool Fail(const QString& AReason) {
  ReportFailure(kDBServiceSource, AReason);
  return false;
}

// A step failed whose lower layer may have told why already.
bool FailUnexplained(const QString& AReason) {
  ReportUnexplainedFailure(kDBServiceSource, AReason);
  return false;
}

bool IsFile(const QString& AFilePath) {
  return !AFilePath.isEmpty() && QFileInfo(AFilePath).isFile();
}

// Whether anything stands at the path: nothing, and a link that leads nowhere, is a
// file that does not exist; a FIFO, a socket, a device, a folder or a link loop is
// there, and CheckReadable names what it is.
bool IsThere(const QString& AFilePath) {
  struct stat info {};
  return !AFilePath.isEmpty() && (::stat(QFile::encodeName(AFilePath).constData(), &info) == 0 || errno == ELOOP);
}

// A file that exists but cannot be opened for reading (no permission, no regular
// file, ...) is named with that reason, before its format is looked for.
bool CheckReadable(const QString& AFilePath) {
  QFile file(AFilePath);
  QString why;
  if (tmplatform::OpenRegularFile(file, &why)) return true;
  return Fail(QStringLiteral("the file cannot be read (%1).").arg(why));
}

bool IsReadOnlyFile(const QString& AFilePath) {
  if (!IsFile(AFilePath)) return false;
  const qint32 attributes = tmSystemUtility::GetFileAttributesOf(AFilePath);
  return attributes != -1 && (quint32(attributes) & tmplatform::kFileAttributeReadOnly) != 0;
}

void HideFile(const QString& AFilePath) {
  const qint32 attributes = tmSystemUtility::GetFileAttributesOf(AFilePath);
  if (attributes == -1) return;
  tmSystemUtility::SetFileAttributesOf(
      AFilePath, qint32(quint32(attributes) | tmplatform::kFileAttributeHidden));
}

}  // namespace

ItmDBManagement* TtmDBService::Storage(int AVersion) const {
  switch (GetDBStorageType(AVersion)) {
    case kXMLStorage: return FXMLDB;
    case kSQLStorage: return FSQLDB;
    default: return nullptr;
  }
}

int TtmDBService::GetFileVersion(const QString& AFilePath) const {
  if (!IsFile(AFilePath)) return 0;
  int version = FSQLDB != nullptr ? FSQLDB->GetFileVersion(AFilePath) : 0;
  if (version == 0 && FXMLDB != nullptr) version = FXMLDB->GetFileVersion(AFilePath);
  return version;
}

bool TtmDBService::LoadData(TtmrWorkBookData* AData, const QString& AFilePath) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("open"), AFilePath);
  if (!IsThere(AFilePath)) return Fail(QStringLiteral("the file does not exist."));
  if (!CheckReadable(AFilePath)) return false;
  const int version = GetFileVersion(AFilePath);
  if (!ReadData(*AData, AFilePath, version)) return false;
  if (!ApplyReferenceData(*AData, version))
    return Fail(QStringLiteral("the port table or the vessel list is not available."));
  AData->FileVersion = version;
  if (TtmDBCalculation::LoadWorkBookCalculation(*AData, GetDBSubVersionType(version))) return true;
  return Fail(QStringLiteral("the workbook of version %1 cannot be brought up to date.")
                  .arg(version));
}

bool TtmDBService::ReadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) {
  ItmDBManagement* storage = Storage(AVersion);
  if (storage == nullptr)
    return Fail(QStringLiteral("the file is no workbook of a format this program reads."));
  if (storage->LoadData(AData, AFilePath, AVersion)) return true;
  return FailUnexplained(QStringLiteral("the workbook cannot be read."));
}

// Port references of the older formats are looked up again in the port table; the
// first database format also takes the vessels' draft units from the vessel list.
bool TtmDBService::ApplyReferenceData(TtmrWorkBookData& AData, int AVersion) {
  if (FVessel == nullptr || FPort == nullptr) return false;
  switch (GetDBSubVersionType(AVersion)) {
    case kSubVersion_V0001:
    case kSubVersion_V0003:
    case kSubVersion_V2999: return TtmWorkBookApplication::ApplyPortItemData(&AData, FPort->PTD());
    case kSubVersion_V3000:
      return TtmWorkBookApplication::ApplyPortItemData(&AData, FPort->PTD()) &&
             TtmWorkBookApplication::ApplyVesselSectionData(&AData, FVessel->VLS());
    default: return true;
  }
}

// The workbook is written first; the storage puts the new file in place in one step, so
// a failed write leaves both files as they were and there is nothing to restore. Only
// after a good write is the file it was loaded from (when that is another path) moved
// into the backup folder and archived there. A save therefore never puts back a backup:
// a copy found in the backup folder may be older than the file and is not this save's.
bool TtmDBService::SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                            TtmrWorkBookData* AData, int AFileVersion) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("save"), ASaveFilePath);
  if (IsReadOnlyFile(ASaveFilePath)) return Fail(QStringLiteral("the file is read-only."));
  if (ALoadFilePath != ASaveFilePath && FFileManagement == nullptr)
    return Fail(QStringLiteral("no backup folder can be kept."));
  if (!WriteData(ASaveFilePath, *AData, AFileVersion)) return false;
  if (ALoadFilePath == ASaveFilePath || !IsFile(ALoadFilePath)) return true;
  // The workbook is saved. A source in a folder that cannot be written (a read-only
  // share, a medium) cannot move into a backup folder there: it stays where it is,
  // untouched, and the save has still succeeded.
  const QString sourceFolder = QFileInfo(ALoadFilePath).absolutePath();
  if (::access(QFile::encodeName(sourceFolder).constData(), W_OK) != 0) {
    TtmLog::Info(QStringLiteral("%1 stays where it is: its folder cannot be written.").arg(ALoadFilePath),
                 kDBServiceSource);
    return true;
  }
  const TtmFailureScope source(QStringLiteral("move into the backup folder"), ALoadFilePath);
  if (!FFileManagement->CreateBackupFile(ALoadFilePath))
    return FailUnexplained(QStringLiteral("the file stays where it is."));
  if (!FFileManagement->ModifyBackupFile(ALoadFilePath, true))
    return FailUnexplained(QStringLiteral("its backup cannot be archived."));
  return true;
}

bool TtmDBService::WriteData(const QString& ASaveFilePath, TtmrWorkBookData& AData,
                             int AFileVersion) {
  if (FSession == nullptr) return Fail(QStringLiteral("no session is open."));
  if (!TtmDBCalculation::SaveWorkBookCalculation(AData, FSession->SessionData().ID,
                                                 GetDBSubVersionType(AFileVersion))) {
    return Fail(QStringLiteral("version %1 cannot be written.").arg(AFileVersion));
  }
  if (GetDBStorageType(AFileVersion) != kSQLStorage || FSQLDB == nullptr)
    return Fail(QStringLiteral("version %1 cannot be written.").arg(AFileVersion));
  if (FSQLDB->SaveData(ASaveFilePath, AData, AFileVersion)) return true;
  return FailUnexplained(QStringLiteral("the workbook cannot be written."));
}

bool TtmDBService::SaveHistory(const QString& AFilePath, TtmrHistoryData* AData) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("save the cargo history into"), AFilePath);
  if (GetDBStorageType(AData->Version) != kSQLStorage || FSQLDB == nullptr)
    return Fail(QStringLiteral("version %1 keeps no cargo history.").arg(AData->Version));
  if (!FSQLDB->SaveHistory(AFilePath, *AData, AData->Version))
    return FailUnexplained(QStringLiteral("the history cannot be written."));
  AData->DBCount = int(AData->CargoItemList.size());
  return true;
}

bool TtmDBService::LoadThumb(TtmrThumbData* AData, const QString& AFilePath) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("open"), AFilePath);
  if (!IsFile(AFilePath)) return Fail(QStringLiteral("the file does not exist."));
  const int version = GetFileVersion(AFilePath);
  if (GetDBStorageType(version) != kSQLStorage || FSQLDB == nullptr)
    return Fail(QStringLiteral("the file is no thumbnail database."));
  if (FSQLDB->LoadThumb(*AData, AFilePath, version)) return true;
  return FailUnexplained(QStringLiteral("the thumbnails cannot be read."));
}

bool TtmDBService::SaveThumb(const QString& AFilePath, const TtmrThumbData* AData,
                             int AFileVersion) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("save"), AFilePath);
  if (GetDBStorageType(AFileVersion) != kSQLStorage || FSQLDB == nullptr)
    return Fail(QStringLiteral("version %1 cannot be written.").arg(AFileVersion));
  if (!FSQLDB->SaveThumb(AFilePath, *AData, AFileVersion))
    return FailUnexplained(QStringLiteral("the thumbnails cannot be written."));
  HideFile(AFilePath);
  return true;
}

bool TtmDBService::LoadThumbData(TtmrWorkBookInfoData* AData, const QString& AFilePath) {
  if (AData == nullptr) return false;
  const TtmFailureScope scope(QStringLiteral("open"), AFilePath);
  if (!IsThere(AFilePath)) return Fail(QStringLiteral("the file does not exist."));
  if (!CheckReadable(AFilePath)) return false;
  const int version = GetFileVersion(AFilePath);
  ItmDBManagement* storage = Storage(version);
  if (storage == nullptr)
    return Fail(QStringLiteral("the file is no workbook of a format this program reads."));
  if (!storage->LoadThumbData(*AData, AFilePath, version))
    return FailUnexplained(QStringLiteral("the workbook summary cannot be read."));
  const QFileInfo info(AFilePath);
  AData->FileName = info.fileName();
  AData->ModifyTime = tmDateTime::FromQDateTime(info.lastModified());
  return true;
}

bool TtmDBService::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                                 int AFileVersion) {
  if (AData == nullptr || AFilePath.isEmpty()) return false;
  const TtmFailureScope scope(QStringLiteral("save"), AFilePath);
  ItmDBManagement* storage = Storage(AFileVersion);
  if (storage == nullptr)
    return Fail(QStringLiteral("version %1 cannot be written.").arg(AFileVersion));
  if (!storage->SaveThumbData(AFilePath, *AData, AFileVersion))
    return FailUnexplained(QStringLiteral("the workbook summary cannot be written."));
  HideFile(AFilePath);
  return true;
}
