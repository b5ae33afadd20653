#pragma once

#include <QString>

// The new content of a file, written beside it and put in its place in one step.
//
// Begin creates a hidden temporary file in the target's own folder (so that the final
// rename never crosses a file system), optionally filled with a copy of the target's
// bytes. The caller writes the temporary file completely; Commit flushes it to the
// disk, renames it over the target and flushes the folder, so that after a crash the
// path holds either the old or the new content, whole. A replacement that is not
// committed removes its temporary file (and the database journal beside it) when it
// goes. Temporary files of this kind that a killed save left in the folder are
// removed by Begin once they are a day old. The new file keeps the target's access
// rights. Every failure is logged and recorded with its reason (ReportFailure).
class TtmReplacement {
 public:
  TtmReplacement() = default;
  ~TtmReplacement();
  TtmReplacement(const TtmReplacement&) = delete;
  TtmReplacement& operator=(const TtmReplacement&) = delete;

  // AWithCopy: the temporary file starts as a copy of the target (which must exist).
  bool Begin(const QString& ATargetPath, bool AWithCopy);
  QString TempPath() const { return FTempPath; }
  bool Commit();
  // Drops the temporary file now.
  void Discard();

 private:
  QString FTargetPath;
  QString FTempPath;
  bool FCommitted = false;
  int FRights = 0;  // the access rights the new file ends with
};

namespace tmSafeFile {

// A free, hidden name in the file's own folder of the form the temporary files of
// saves have (".<name>.XXXXXX.saving"), so that a copy a killed process left behind is
// removed as theirs are. Nothing is created; empty when the folder does not exist.
QString NewStagingPath(const QString& AFilePath);
// Flushes the file at ANewPath and renames it over ATargetPath (which need not exist),
// then flushes the folder: the target holds either its old or the new content, whole.
// An existing target's access rights go over to the new file first.
bool ReplaceFile(const QString& ANewPath, const QString& ATargetPath);

// Writes the file's content and its size to the disk (fsync); False with the reason
// recorded when that fails.
bool SyncFile(const QString& AFilePath);
// Writes the folder's entries to the disk, so that a rename inside it survives a crash.
// A failure is only logged: the rename it follows has happened.
bool SyncFolder(const QString& AFolderPath);

}  // namespace tmSafeFile
