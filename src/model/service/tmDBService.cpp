#include "model/service/tmDBService.h"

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

#include <QFileInfo>

using tmVersionMap::GetDBStorageType;
using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::kSQLStorage;
using tmVersionMap::kSubVersion_V0001;
using tmVersionMap::kSubVersion_V0003;
using tmVersionMap::kSubVersion_V2999;
using tmVersionMap::kSubVersion_V3000;
using tmVersionMap::kXMLStorage;

namespace {

bool IsFile(const QString& AFilePath) {
  return !AFilePath.isEmpty() && QFileInfo(AFilePath).isFile();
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
  if (AData == nullptr || !IsFile(AFilePath)) return false;
  const int version = GetFileVersion(AFilePath);
  if (!ReadData(*AData, AFilePath, version)) return false;
  if (!ApplyReferenceData(*AData, version)) return false;
  AData->FileVersion = version;
  return TtmDBCalculation::LoadWorkBookCalculation(*AData, GetDBSubVersionType(version));
}

bool TtmDBService::ReadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) {
  ItmDBManagement* storage = Storage(AVersion);
  return storage != nullptr && storage->LoadData(AData, AFilePath, AVersion);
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

bool TtmDBService::SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                            TtmrWorkBookData* AData, int AFileVersion) {
  if (AData == nullptr || IsReadOnlyFile(ASaveFilePath)) return false;
  if (ALoadFilePath != ASaveFilePath &&
      (FFileManagement == nullptr || !FFileManagement->CreateBackupFile(ALoadFilePath))) {
    return false;
  }
  const bool isWritten = WriteData(ASaveFilePath, *AData, AFileVersion);
  // Settles the backup: archived after a good write, moved back after a failed one.
  const bool isSettled = FFileManagement != nullptr &&
                         FFileManagement->ModifyBackupFile(ALoadFilePath, isWritten);
  return isWritten && isSettled;
}

bool TtmDBService::WriteData(const QString& ASaveFilePath, TtmrWorkBookData& AData,
                             int AFileVersion) {
  if (FSession == nullptr) return false;
  if (!TtmDBCalculation::SaveWorkBookCalculation(AData, FSession->SessionData().ID,
                                                 GetDBSubVersionType(AFileVersion))) {
    return false;
  }
  if (GetDBStorageType(AFileVersion) != kSQLStorage || FSQLDB == nullptr) return false;
  return FSQLDB->SaveData(ASaveFilePath, AData, AFileVersion);
}

bool TtmDBService::SaveHistory(const QString& AFilePath, TtmrHistoryData* AData) {
  if (AData == nullptr || GetDBStorageType(AData->Version) != kSQLStorage || FSQLDB == nullptr)
    return false;
  if (!FSQLDB->SaveHistory(AFilePath, *AData, AData->Version)) return false;
  AData->DBCount = int(AData->CargoItemList.size());
  return true;
}

bool TtmDBService::LoadThumb(TtmrThumbData* AData, const QString& AFilePath) {
  if (AData == nullptr || !IsFile(AFilePath)) return false;
  const int version = GetFileVersion(AFilePath);
  if (GetDBStorageType(version) != kSQLStorage || FSQLDB == nullptr) return false;
  return FSQLDB->LoadThumb(*AData, AFilePath, version);
}

bool TtmDBService::SaveThumb(const QString& AFilePath, const TtmrThumbData* AData,
                             int AFileVersion) {
  if (AData == nullptr || GetDBStorageType(AFileVersion) != kSQLStorage || FSQLDB == nullptr)
    return false;
  if (!FSQLDB->SaveThumb(AFilePath, *AData, AFileVersion)) return false;
  HideFile(AFilePath);
  return true;
}

bool TtmDBService::LoadThumbData(TtmrWorkBookInfoData* AData, const QString& AFilePath) {
  if (AData == nullptr || !IsFile(AFilePath)) return false;
  const int version = GetFileVersion(AFilePath);
  ItmDBManagement* storage = Storage(version);
  if (storage == nullptr || !storage->LoadThumbData(*AData, AFilePath, version)) return false;
  const QFileInfo info(AFilePath);
  AData->FileName = info.fileName();
  AData->ModifyTime = tmDateTime::FromQDateTime(info.lastModified());
  return true;
}

bool TtmDBService::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                                 int AFileVersion) {
  ItmDBManagement* storage = Storage(AFileVersion);
  if (AData == nullptr || AFilePath.isEmpty() || storage == nullptr ||
      !storage->SaveThumbData(AFilePath, *AData, AFileVersion)) {
    return false;
  }
  HideFile(AFilePath);
  return true;
}
