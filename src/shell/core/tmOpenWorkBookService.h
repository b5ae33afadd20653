#pragma once

// The open-workbook browser's service: lists the workbook summaries of a folder (and
// of every folder below it), deletes a workbook to the trash, moves one to another
// folder, and rebuilds the affected folders afterwards.
//
// A summary comes from the hidden workbook-info document beside its workbook (the
// workbook's file name with "info" appended) when that can be read, else from the
// workbook itself; the missing document is then written on the one worker thread of
// the save pool. Everything else runs on the calling thread.
//
// The writes never share state with the calling thread: each one works on its own copy
// of the summary through storage objects of its own, writes a temporary file in the
// same folder and renames it into place, so a listing never sees half a document.

#include "model/tmModelDataType.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>

class TtmDBService;
class TtmProgressService;
class TtmThreadPool;

class TtmOpenWorkBookService : public QObject {
 public:
  // The workbook-info document of a workbook file.
  static QString InfoFilePath(const QString& AFilePath) { return AFilePath + QStringLiteral("info"); }

  explicit TtmOpenWorkBookService(QObject* AOwner = nullptr);
  // Lets the write in hand finish; queued writes that have not run are dropped (a later
  // listing writes them again).
  ~TtmOpenWorkBookService() override;

  TtmDBService* DB() const { return FDB; }
  void SetDB(TtmDBService* ADB) { FDB = ADB; }
  TtmProgressService* Progress() const { return FProgress; }
  void SetProgress(TtmProgressService* AProgress) { FProgress = AProgress; }

  // Builds AData.ThumbList from the disk (its lists must be empty) and runs the filter.
  // A missing root folder lists nothing; with IsSubDirectory set it fails.
  bool CreateData(TtmrOpenWorkBookData* AData);
  // Moves the file to the trash, then rebuilds its folder and filters again.
  bool DeleteFile(const QString& AFilePath, TtmrOpenWorkBookData* AData);
  // Moves the file into another folder (never over an existing file), then rebuilds
  // the source and destination folders and filters again. A failed move answers False
  // and leaves the file where it was.
  bool MoveFile(const QString& ASourceFilePath, const QString& ADestFilePath,
                TtmrOpenWorkBookData* AData);
  // No background pool is ever made here: always False.
  bool EndBackgroundThreadPool() { return false; }

  // A hidden sub-folder "backup" of the folder becomes ".backup" (its files are moved
  // into an existing ".backup"); ".backup" is then hidden alone.
  static void MigrateBackupFolder(const QString& AFolder);
  // Writes one workbook-info document in the document format of the program version,
  // through a temporary file renamed into place. Safe on any thread.
  static bool SaveInfoFile(const QString& APath, const TtmrWorkBookInfoData& AData,
                           int AVersion);

  // Writes queued and not yet finished.
  int PendingWriteCount() const;
  // Blocks until every queued write has run.
  void WaitForPendingWrites() const;

 private:
  bool LoadFolderThumb(TtmrThumbData& AEntry, const QString& AFolder, int AVersion);
  bool RefreshFolder(TtmrThumbData& AEntry, const QString& AFolder, int AVersion);
  void RefreshFolders(TtmrOpenWorkBookData& AData, const QString& AFolder);
  void QueueSaveInfoFile(const QString& APath, const TtmrWorkBookInfoData& AData, int AVersion);
  void WriteFinished();
  void IncreaseProgress();

  TtmDBService* FDB = nullptr;
  TtmProgressService* FProgress = nullptr;
  TtmThreadPool* FSavePool = nullptr;

  mutable std::mutex FPendingMutex;
  mutable std::condition_variable FPendingCondition;
  int FPendingCount = 0;
};
