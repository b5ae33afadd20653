#include "storage/tmDBStorage.h"

#include "storage/file/tmFileManagement.h"
#include "storage/sqldb/tmSQLDBManagement.h"

int TtmSQLDBStorage::GetFileVersion(const QString& AFilePath) {
  return TtmSQLDBManagement::GetFileVersion(AFilePath);
}

bool TtmSQLDBStorage::LoadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) {
  return TtmSQLDBManagement::LoadData(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveData(const QString& AFilePath, const TtmrWorkBookData& AData,
                               int AVersion) {
  return TtmSQLDBManagement::SaveData(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::SaveHistory(const QString& AFilePath, const TtmrHistoryData& AData,
                                  int AVersion) {
  return TtmSQLDBManagement::SaveHistory(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::LoadThumb(TtmrThumbData& AData, const QString& AFilePath, int AVersion) {
  return TtmSQLDBManagement::LoadThumb(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveThumb(const QString& AFilePath, const TtmrThumbData& AData,
                                int AVersion) {
  return TtmSQLDBManagement::SaveThumb(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath,
                                    int AVersion) {
  return TtmSQLDBManagement::LoadThumbData(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                                    int AVersion) {
  return TtmSQLDBManagement::SaveThumbData(AFilePath, &AData, AVersion);
}

bool TtmFileStorage::CreateBackupFile(const QString& AFilePath) {
  return TtmFileManagement::CreateBackupFile(AFilePath);
}

bool TtmFileStorage::ModifyBackupFile(const QString& AFilePath, bool AIsSuccess) {
  return TtmFileManagement::ModifyBackupFile(AFilePath, AIsSuccess);
}
