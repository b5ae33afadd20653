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

// The file steps of a save that replaces the file a workbook came from: a new file is
// written completely under a staging name beside its target and then put in the
// target's place in one step; the file it replaces is kept in the hidden ".backup"
// folder beside it. Each step reports a failure with its reason in the error record.
class ItmFileManagement {
 public:
  virtual ~ItmFileManagement() = default;
  // A free, hidden name beside the file for the new content that is to take its place;
  // empty when the folder does not exist.
  virtual QString NewStagingPath(const QString& AFilePath) = 0;
  // Keeps the file's present content in its backup folder under the file's name with
  // a time stamp, leaving the file where it is. The kept copy's path; empty when it
  // cannot be kept.
  virtual QString ArchiveCopy(const QString& AFilePath) = 0;
  // Puts the file at ANewPath in the place of AFilePath in one step (an existing file
  // there is replaced, never moved aside first, and its access rights kept).
  virtual bool ReplaceFile(const QString& ANewPath, const QString& AFilePath) = 0;
  // Removes the file; True when there is none (any more). A backup folder that this
  // leaves empty may go too.
  virtual bool RemoveFile(const QString& AFilePath) = 0;
};
