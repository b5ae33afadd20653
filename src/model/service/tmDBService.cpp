#include "model/service/tmDBService.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLoadNotes.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmDateTime.h"
#include "common/system/tmSystemUtility.h"
#include "model/service/tmApplication.h"
#include "model/service/tmDBCalculation.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmStorageInterfaces.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"
#include "platform/tmFileAttributes.h"
#include "platform/tmRegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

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

// A save of a workbook that came from another file, or into its own workbook file in
// another format, replaces that file: the workbook takes the new path and the loaded
// file goes into the backup folder. A source in a folder that cannot be written (a
// read-only share, a medium) cannot go into a backup folder there: a save to another
// path leaves it where it is, untouched, and is an ordinary save.
bool TtmDBService::IsSourceReplaced(const QString& ASaveFilePath, const QString& ALoadFilePath,
                                    int AFileVersion) const {
  if (!IsFile(ALoadFilePath)) return false;
  if (ALoadFilePath == ASaveFilePath) {
    const int version = GetFileVersion(ALoadFilePath);
    return version != 0 && version != AFileVersion;
  }
  const QString sourceFolder = QFileInfo(ALoadFilePath).absolutePath();
  if (::access(QFile::encodeName(sourceFolder).constData(), W_OK) == 0) return true;
  TtmLog::Info(QStringLiteral("%1 stays where it is: its folder cannot be written.").arg(ALoadFilePath),
               kDBServiceSource);
  return false;
}

bool TtmDBService::SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                            TtmrWorkBookData* AData, int AFileVersion,
                            const TtmSummaryWriter& ASummary) {
  if (AData == nullptr) return false;
  {
    const TtmFailureScope scope(QStringLiteral("save"), ASaveFilePath);
    if (IsReadOnlyFile(ASaveFilePath)) return Fail(QStringLiteral("the file is read-only."));
  }
  if (IsSourceReplaced(ASaveFilePath, ALoadFilePath, AFileVersion))
    return SaveReplacingSource(ASaveFilePath, ALoadFilePath, *AData, AFileVersion, ASummary);
  {
    const TtmFailureScope scope(QStringLiteral("save"), ASaveFilePath);
    if (!WriteData(ASaveFilePath, *AData, AFileVersion)) return false;
  }
  return !ASummary || ASummary(TtmWorkBookService::InfoFilePath(ASaveFilePath), ASaveFilePath,
                                ASaveFilePath);
}

namespace {

// A failure reported while a file was written under its staging name names the file
// that is being saved.
void NameStagedFile(const QString& AStagingPath, const QString& AFilePath) {
  if (!AStagingPath.isEmpty()) GlobalError.FMessage.replace(AStagingPath, AFilePath);
}

// The steps of a save that replaces its source, as far as they have come. Undo takes
// back what changed the folder, last step first, so that a failed save leaves the
// source and its folder as they were. The source's kept copy is what restores it, so it
// is only removed once nothing needs it.
class TtmSourceReplacement {
 public:
  TtmSourceReplacement(ItmFileManagement& AFiles, const QString& ATarget, const QString& ASource)
      : FFiles(AFiles), FTarget(ATarget), FSource(ASource) {}

  // A staging path beside AFilePath, removed again by Undo.
  QString Stage(const QString& AFilePath) {
    const QString path = FFiles.NewStagingPath(AFilePath);
    if (path.isEmpty()) {
      const TtmFailureScope scope(QStringLiteral("save"), AFilePath);
      Fail(QStringLiteral("the folder does not exist."));
    } else {
      FStaged << path;
    }
    return path;
  }
  // A copy of the source in the backup folder; the source stays in place.
  bool KeepSource() {
    const TtmFailureScope scope(QStringLiteral("move into the backup folder"), FSource);
    FArchive = FFiles.ArchiveCopy(FSource);
    if (!FArchive.isEmpty()) return true;
    return FailUnexplained(QStringLiteral("the file cannot be kept in the backup folder."));
  }
  // The staged file takes its place.
  bool Publish(const QString& AStagingPath, const QString& AFilePath) {
    const TtmFailureScope scope(QStringLiteral("save"), AFilePath);
    if (!FFiles.ReplaceFile(AStagingPath, AFilePath))
      return FailUnexplained(QStringLiteral("the new file cannot take its place."));
    FStaged.removeAll(AStagingPath);
    if (AFilePath == FTarget) FIsTargetPublished = true;
    return true;
  }
  // A source of another name leaves its folder: its copy is in the backup folder.
  bool RetireSource() {
    if (FSource == FTarget) return true;
    const TtmFailureScope scope(QStringLiteral("move into the backup folder"), FSource);
    if (!FFiles.RemoveFile(FSource))
      return FailUnexplained(QStringLiteral("the file cannot leave its folder."));
    FIsSourceRetired = true;
    return true;
  }

  // The source's copy in the backup folder, once kept.
  const QString& Archive() const { return FArchive; }

  void Undo() {
    for (const QString& path : std::as_const(FStaged)) FFiles.RemoveFile(path);
    FStaged.clear();
    bool isCopyNeeded = false;
    if (FIsSourceRetired) isCopyNeeded = !Restore(FSource);
    if (FIsTargetPublished) {
      if (FTarget == FSource) {
        isCopyNeeded = !Restore(FTarget) || isCopyNeeded;
      } else if (!isCopyNeeded) {
        FFiles.RemoveFile(FTarget);
      }
    }
    if (isCopyNeeded) {
      TtmLog::Warn(QStringLiteral("%1 is kept as %2: it cannot be put back.").arg(FSource, FArchive),
                   kDBServiceSource);
    } else if (!FArchive.isEmpty()) {
      // Also when the copy went back: the backup folder made for it goes with it.
      FFiles.RemoveFile(FArchive);
    }
  }

 private:
  // The source's copy goes back to the path in one step.
  bool Restore(const QString& AFilePath) {
    return !FArchive.isEmpty() && FFiles.ReplaceFile(FArchive, AFilePath);
  }

  ItmFileManagement& FFiles;
  QString FTarget;
  QString FSource;
  QStringList FStaged;
  QString FArchive;
  bool FIsTargetPublished = false;
  bool FIsSourceRetired = false;
};

}  // namespace

// All or nothing, and no path is ever empty: the new workbook and its summary are
// written completely under staging names beside their targets; then a copy of the
// source is kept in the backup folder while the source stays in place; then the
// workbook takes its path in one step (over the source itself when it keeps its
// name); then a source of another name leaves its folder; last the summary takes its
// path in one step. A step that fails undoes the ones before it.
bool TtmDBService::SaveReplacingSource(const QString& ATarget, const QString& ASource,
                                       TtmrWorkBookData& AData, int AFileVersion,
                                       const TtmSummaryWriter& ASummary) {
  if (FFileManagement == nullptr) {
    const TtmFailureScope scope(QStringLiteral("save"), ATarget);
    return Fail(QStringLiteral("no backup folder can be kept."));
  }
  TtmSourceReplacement replacement(*FFileManagement, ATarget, ASource);
  const QString workbook = replacement.Stage(ATarget);
  bool ok = !workbook.isEmpty();
  if (ok) {
    const TtmFailureScope scope(QStringLiteral("save"), ATarget);
    ok = WriteData(workbook, AData, AFileVersion);
    NameStagedFile(workbook, ATarget);
  }
  const QString summaryPath = TtmWorkBookService::InfoFilePath(ATarget);
  QString summary;
  if (ok && ASummary) {
    summary = replacement.Stage(summaryPath);
    if (!summary.isEmpty()) {
      const TtmFailureScope scope(QStringLiteral("save"), summaryPath);
      ok = ASummary(summary, workbook, ATarget) ||
           FailUnexplained(QStringLiteral("the workbook summary cannot be written."));
      NameStagedFile(summary, summaryPath);
    } else {
      ok = false;
    }
  }
  ok = ok && replacement.KeepSource() && replacement.Publish(workbook, ATarget) &&
       replacement.RetireSource() && (summary.isEmpty() || replacement.Publish(summary, summaryPath));
  if (!ok) {
    replacement.Undo();
    return false;
  }
  if (!summary.isEmpty()) HideFile(summaryPath);
  // Where the file as it was is kept, for the open that converted it to tell.
  GlobalLoadNotes.KeptSource = replacement.Archive();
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
