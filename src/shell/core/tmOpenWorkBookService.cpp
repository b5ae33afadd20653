#include "shell/core/tmOpenWorkBookService.h"

#include "common/runtime/tmThreadPool.h"
#include "common/system/tmSystemUtility.h"
#include "common/system/tmmvUtility.h"
#include "common/types/tmDateTime.h"
#include "common/types/tmmvType.h"
#include "model/service/tmDBService.h"
#include "model/service/tmSheetService.h"
#include "model/tmDataUtility.h"
#include "model/tmVersionMap.h"
#include "platform/tmFileAttributes.h"
#include "shell/core/tmOpenWorkBookDataUtility.h"
#include "storage/file/tmFileManagement.h"
#include "storage/xml/tmXMLDBManagement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <filesystem>
#include <memory>
#include <system_error>

using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::GetServiceVersionType;

namespace {

const QString kBackupFolder = QStringLiteral("backup");
const QString kHiddenBackupFolder = QStringLiteral(".backup");
const QString kInfoSuffix = QStringLiteral("info");

// Any storage sub-version the program knows: only then are documents read and written.
bool IsKnownSubVersion(int AVersion) {
  switch (GetDBSubVersionType(AVersion)) {
    case tmVersionMap::kSubVersion_V0001:
    case tmVersionMap::kSubVersion_V0003:
    case tmVersionMap::kSubVersion_V2999:
    case tmVersionMap::kSubVersion_V3000:
    case tmVersionMap::kSubVersion_V3100:
    case tmVersionMap::kSubVersion_V3151:
    case tmVersionMap::kSubVersion_V3169:
    case tmVersionMap::kSubVersion_V3210:
      return true;
    default:
      return false;
  }
}

// ".tmdinfo", ".tmdxinfo", ".xtmdinfo" or ".tmd3info" in any letter case.
bool IsInfoFileName(const QString& AFileName) {
  static const QStringList extensions = {QStringLiteral("tmdinfo"), QStringLiteral("tmdxinfo"),
                                         QStringLiteral("xtmdinfo"), QStringLiteral("tmd3info")};
  const int dot = AFileName.lastIndexOf(u'.');
  if (dot < 0) return false;
  return extensions.contains(AFileName.mid(dot + 1), Qt::CaseInsensitive);
}

QString FolderOf(const QString& AFilePath) {
  const int slash = AFilePath.lastIndexOf(u'/');
  return slash < 0 ? QString() : AFilePath.left(slash);
}

QString JoinPath(const QString& AFolder, const QString& AName) {
  return AFolder + u'/' + AName;
}

// The files directly in the folder, hidden ones included, in name order.
QFileInfoList FilesOf(const QString& AFolder) {
  return QDir(AFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool IsFile(const QString& APath) { return QFileInfo(APath).isFile(); }

TDateTime LastWriteTime(const QString& APath) {
  return tmDateTime::FromQDateTime(QFileInfo(APath).lastModified());
}

}  // namespace

TtmOpenWorkBookService::TtmOpenWorkBookService(QObject* AOwner) : QObject(AOwner) {
  FSavePool = new TtmThreadPool(this);
  FSavePool->SetThreadName(QStringLiteral("OpenWorkBookService Save Thread"));
  FSavePool->SetThreadPoolCount(1);
  FSavePool->Start();
}

TtmOpenWorkBookService::~TtmOpenWorkBookService() {
  // Waits for the write in hand; the queued ones are dropped through their clear task.
  FSavePool->Terminate();
}

// Listing ---------------------------------------------------------------------------

bool TtmOpenWorkBookService::CreateData(TtmrOpenWorkBookData* AData) {
  if (AData == nullptr) return false;
  // The results refer into ThumbList: drop them before the folder entries change.
  AData->SearchList.clear();
  const int version = AData->Version;
  {
    TtmrThumbData entry = TtmThumbDataUtility::NewData(0);
    if (LoadFolderThumb(entry, AData->DirectoryPath, version))
      AData->ThumbList.push_back(std::move(entry));
  }
  if (AData->IsSubDirectory) {
    if (!tmSystemUtility::IsDirectoryPath(AData->DirectoryPath)) return false;
    // Every folder is collected first, so that a folder renamed while the ones above
    // it are read is simply not found any more.
    QStringList folders;
    QDirIterator walk(AData->DirectoryPath,
                      QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
      const QFileInfo folder = walk.nextFileInfo();
      if (folder.fileName().endsWith(kHiddenBackupFolder, Qt::CaseInsensitive)) continue;
      folders << folder.filePath();
    }
    for (const QString& folder : folders) {
      TtmrThumbData entry = TtmThumbDataUtility::NewData(0);
      if (LoadFolderThumb(entry, folder, version)) AData->ThumbList.push_back(std::move(entry));
    }
  }
  return TtmOpenWorkBookCalculation::CalculateData(AData, GetServiceVersionType(version));
}

bool TtmOpenWorkBookService::LoadFolderThumb(TtmrThumbData& AEntry, const QString& AFolder,
                                             int AVersion) {
  AEntry.DirectoryPath = AFolder;
  MigrateBackupFolder(AFolder);
  if (!IsKnownSubVersion(AVersion)) return false;
  if (!tmSystemUtility::IsDirectoryPath(AFolder)) return false;

  // Documents that could not be read although their workbook is there: the summary
  // comes from the workbook and the document is written again.
  QSet<QString> rewrite;
  // The workbooks (upper case) whose document was read, in whatever letter case its
  // extension is written: no second document is written beside it.
  QSet<QString> documented;
  const QFileInfoList files = FilesOf(AFolder);

  // The documents of the folder.
  for (const QFileInfo& file : files) {
    if (!IsInfoFileName(file.fileName())) continue;
    const QString documentPath = file.filePath();
    const QString workbookName = file.fileName().chopped(kInfoSuffix.size());
    const QString workbookPath = JoinPath(AFolder, workbookName);
    TtmrWorkBookInfoData summary = TtmWorkBookInfoDataUtility::NewData();
    const bool isRead = FDB != nullptr && FDB->LoadThumbData(&summary, documentPath);
    if (!IsFile(workbookPath)) {
      // Its workbook is gone (deleted, moved or renamed): the document goes too.
      QFile::remove(documentPath);
    } else if (isRead) {
      summary.FileName = workbookName;
      documented.insert(workbookName.toUpper());
      summary.ModifyTime = LastWriteTime(workbookPath);
      AEntry.List.push_back(std::move(summary));
    } else {
      rewrite.insert(workbookName.toUpper());
    }
    IncreaseProgress();
  }

  // Entries whose workbook is gone or changed since, from the last to the first.
  for (int i = int(AEntry.List.size()) - 1; i >= 0; --i) {
    const TtmrWorkBookInfoData& summary = AEntry.List[std::size_t(i)];
    const QString workbookPath = JoinPath(AFolder, summary.FileName);
    const bool isCurrent =
        IsFile(workbookPath) &&
        tmSystemUtility::IsSameDateTime(LastWriteTime(workbookPath), summary.ModifyTime);
    if (!isCurrent) {
      const QString documentPath = InfoFilePath(workbookPath);
      if (!IsFile(workbookPath) && IsFile(documentPath)) QFile::remove(documentPath);
      if (IsFile(workbookPath)) rewrite.insert(summary.FileName.toUpper());
      AEntry.List.erase(AEntry.List.begin() + i);
    }
    IncreaseProgress();
  }

  // Workbooks without a summary yet are read themselves.
  if (FDB == nullptr) return false;
  for (const QFileInfo& file : files) {
    if (!tmmvType::IsWorkbookFileExtension(file.fileName())) continue;
    if (TtmThumbDataUtility::IndexOfFileName(AEntry.List, file.fileName()) >= 0) continue;
    TtmrWorkBookInfoData summary = TtmWorkBookInfoDataUtility::NewData();
    if (FDB->LoadThumbData(&summary, file.filePath())) AEntry.List.push_back(std::move(summary));
    IncreaseProgress();
  }

  // The missing (or unreadable) documents are written in the background.
  for (const TtmrWorkBookInfoData& summary : AEntry.List) {
    if (!tmSystemUtility::IsDirectoryPath(AFolder)) return false;
    const QString documentPath = InfoFilePath(JoinPath(AFolder, summary.FileName));
    const QString key = summary.FileName.toUpper();
    if ((!IsFile(documentPath) && !documented.contains(key)) || rewrite.contains(key))
      QueueSaveInfoFile(documentPath, summary, AVersion);
    IncreaseProgress();
  }
  return true;
}

void TtmOpenWorkBookService::MigrateBackupFolder(const QString& AFolder) {
  const QString backup = JoinPath(AFolder, kBackupFolder);
  const QString hiddenBackup = JoinPath(AFolder, kHiddenBackupFolder);
  if (!QFileInfo(backup).isDir()) return;
  const qint32 attributes = tmSystemUtility::GetFileAttributesOf(backup);
  if (attributes == -1 || (quint32(attributes) & tmplatform::kFileAttributeHidden) == 0) return;
  QDir folder(AFolder);
  bool isMerged = false;
  if (QFileInfo(hiddenBackup).isDir()) {
    isMerged = TtmFileManagement::MoveFileInDirectory(backup, hiddenBackup) &&
               folder.rmdir(kBackupFolder);
  }
  if (!isMerged) folder.rename(kBackupFolder, kHiddenBackupFolder);
  if (QFileInfo(hiddenBackup).isDir())
    tmSystemUtility::SetFileAttributesOf(hiddenBackup, qint32(tmplatform::kFileAttributeHidden));
}

// Writing documents -----------------------------------------------------------------

void TtmOpenWorkBookService::QueueSaveInfoFile(const QString& APath,
                                               const TtmrWorkBookInfoData& AData, int AVersion) {
  auto* item = new TtmrOpenWorkBookThreadData;
  item->Path = APath;
  item->Data = TtmWorkBookInfoDataUtility::NewData(AData);
  item->Version = AVersion;
  {
    std::lock_guard<std::mutex> lock(FPendingMutex);
    ++FPendingCount;
  }
  const auto take = [](const QVariant& AParam) {
    return std::unique_ptr<TtmrOpenWorkBookThreadData>(
        reinterpret_cast<TtmrOpenWorkBookThreadData*>(AParam.value<quintptr>()));
  };
  FSavePool->AddTask(
      [this, take](const QVariant& AParam) {
        const std::unique_ptr<TtmrOpenWorkBookThreadData> work = take(AParam);
        // A failed write is silent: a later listing of the folder queues it again.
        SaveInfoFile(work->Path, work->Data, work->Version);
        WriteFinished();
      },
      QVariant::fromValue(reinterpret_cast<quintptr>(item)),
      [this, take](const QVariant& AParam) {
        take(AParam);
        WriteFinished();
      });
}

bool TtmOpenWorkBookService::SaveInfoFile(const QString& APath, const TtmrWorkBookInfoData& AData,
                                          int AVersion) {
  int version = AVersion;
  const std::uint8_t sub = GetDBSubVersionType(AVersion);
  if (sub == tmVersionMap::kSubVersion_V2999 || (sub >= tmVersionMap::kSubVersion_V3000 &&
                                                  sub <= tmVersionMap::kSubVersion_V3210)) {
    version = tmVersionMap::GetDBVersionNumber(tmVersionMap::kSubVersion_V0003);
  }
  // Storage objects of this write alone: nothing is shared with the listing thread.
  TtmXMLDBManagement xml;
  TtmDBService db;
  db.SetXMLDB(&xml);
  const QString temporary =
      APath + u'.' + QString::number(QRandomGenerator::global()->generate64(), 16) +
      QStringLiteral(".tmp");
  if (!db.SaveThumbData(temporary, &AData, version)) {
    QFile::remove(temporary);
    return false;
  }
  // The rename replaces an older document in one step.
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                          std::filesystem::path(APath.toStdU16String()), error);
  if (error) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

void TtmOpenWorkBookService::WriteFinished() {
  std::lock_guard<std::mutex> lock(FPendingMutex);
  --FPendingCount;
  FPendingCondition.notify_all();
}

int TtmOpenWorkBookService::PendingWriteCount() const {
  std::lock_guard<std::mutex> lock(FPendingMutex);
  return FPendingCount;
}

void TtmOpenWorkBookService::WaitForPendingWrites() const {
  std::unique_lock<std::mutex> lock(FPendingMutex);
  FPendingCondition.wait(lock, [this] { return FPendingCount == 0; });
}

void TtmOpenWorkBookService::IncreaseProgress() {
  if (FProgress != nullptr) FProgress->IncreaseProgress();
}

// Delete and move -------------------------------------------------------------------

bool TtmOpenWorkBookService::RefreshFolder(TtmrThumbData& AEntry, const QString& AFolder,
                                           int AVersion) {
  if (AEntry.DirectoryPath != AFolder) return true;
  AEntry.List.clear();
  if (!LoadFolderThumb(AEntry, AFolder, AVersion)) AEntry.List.clear();
  return true;
}

void TtmOpenWorkBookService::RefreshFolders(TtmrOpenWorkBookData& AData, const QString& AFolder) {
  // The results refer into the entries about to be rebuilt; the filter makes them anew.
  AData.SearchList.clear();
  for (TtmrThumbData& entry : AData.ThumbList) RefreshFolder(entry, AFolder, AData.Version);
}

bool TtmOpenWorkBookService::DeleteFile(const QString& AFilePath, TtmrOpenWorkBookData* AData) {
  if (IsFile(AFilePath) && !tmmvUtility::MoveToRecycleBinConfirmed(AFilePath)) return false;
  if (AData == nullptr) return false;
  RefreshFolders(*AData, FolderOf(AFilePath));
  return TtmOpenWorkBookCalculation::CalculateData(AData, GetServiceVersionType(AData->Version));
}

bool TtmOpenWorkBookService::MoveFile(const QString& ASourceFilePath,
                                      const QString& ADestFilePath, TtmrOpenWorkBookData* AData) {
  if (ASourceFilePath == ADestFilePath) return true;
  if (!IsFile(ASourceFilePath) || QFileInfo::exists(ADestFilePath) || AData == nullptr ||
      !tmSystemUtility::IsDirectoryPath(FolderOf(ADestFilePath))) {
    return false;
  }
  // A rename within one file system; across file systems a copy and a delete. A failed
  // move leaves the file at its source and no part of it at the destination.
  if (!QFile::rename(ASourceFilePath, ADestFilePath)) {
    if (IsFile(ASourceFilePath) && QFileInfo::exists(ADestFilePath)) QFile::remove(ADestFilePath);
    return false;
  }
  RefreshFolders(*AData, FolderOf(ASourceFilePath));
  RefreshFolders(*AData, FolderOf(ADestFilePath));
  return TtmOpenWorkBookCalculation::CalculateData(AData, GetServiceVersionType(AData->Version));
}
