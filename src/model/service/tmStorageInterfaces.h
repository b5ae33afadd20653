#pragma once

// What the database service needs of the workbook storage: one storage per family of
// workbook files (the database files and the older XML files) and the backups of
// workbook files. The storage layer implements these; the service data module wires
// them; tests give fakes.

#include <QString>

struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

// The files of one storage family. A family that does not keep a kind of data answers
// 0 or False for it, which is what every operation answers by default.
class ItmDBManagement {
 public:
  virtual ~ItmDBManagement() = default;

  // The version of a file of this family; 0 for any other file.
  virtual int GetFileVersion(const QString& AFilePath);
  // Reads the workbook (status, sheets with every section, save history, view state).
  virtual bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion);
  // Writes the workbook in the version's format and stamps the version into the file.
  virtual bool SaveData(const QString& AFilePath, const TtmrWorkBookData& AData, int AVersion);
  // Appends the cargo items from DBCount on to the history database at the path, then
  // keeps only the newest LimitCount rows.
  virtual bool SaveHistory(const QString& AFilePath, const TtmrHistoryData& AData, int AVersion);
  // The folder thumbnail database.
  virtual bool LoadThumb(TtmrThumbData& AData, const QString& AFilePath, int AVersion);
  virtual bool SaveThumb(const QString& AFilePath, const TtmrThumbData& AData, int AVersion);
  // A workbook summary.
  virtual bool LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath, int AVersion);
  virtual bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                             int AVersion);
};

// Backups of workbook files in the hidden ".backup" folder beside them.
class ItmFileManagement {
 public:
  virtual ~ItmFileManagement() = default;
  // Moves the file into the backup folder; True when there is no file to move.
  virtual bool CreateBackupFile(const QString& AFilePath) = 0;
  // After a save: on success the backup is archived under a time-stamped name; on
  // failure it is moved back to the path.
  virtual bool ModifyBackupFile(const QString& AFilePath, bool AIsSuccess) = 0;
};
