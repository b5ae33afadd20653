#pragma once

// The workbook storage behind the model's database service: the database files
// through TtmSQLDBManagement and the backups and file replacements through
// TtmFileManagement and tmSafeFile. The service
// data module hands these to the database service.

#include "model/service/tmStorageInterfaces.h"

class TtmSQLDBStorage : public ItmDBManagement {
 public:
  int GetFileVersion(const QString& AFilePath) override;
  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) override;
  bool SaveData(const QString& AFilePath, const TtmrWorkBookData& AData, int AVersion) override;
  bool SaveHistory(const QString& AFilePath, const TtmrHistoryData& AData, int AVersion) override;
  bool LoadThumb(TtmrThumbData& AData, const QString& AFilePath, int AVersion) override;
  bool SaveThumb(const QString& AFilePath, const TtmrThumbData& AData, int AVersion) override;
  bool LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath,
                     int AVersion) override;
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                     int AVersion) override;
};

class TtmFileStorage : public ItmFileManagement {
 public:
  QString NewStagingPath(const QString& AFilePath) override;
  // A second link to the file in its backup folder (a copy where the file system has
  // no links).
  QString ArchiveCopy(const QString& AFilePath) override;
  bool ReplaceFile(const QString& ANewPath, const QString& AFilePath) override;
  // Removes the file, or a link in its place (never what the link leads to); a backup
  // folder that this leaves empty goes too.
  bool RemoveFile(const QString& AFilePath) override;
};
