#pragma once

#include "model/tmVersionMap.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Backups of workbook files and positional reads of file bytes.
//
// The backup folder of a file is the hidden folder ".backup" beside it. Before
// a file is replaced it moves there under its own name (the current backup);
// after the save the current backup is either archived under a time-stamped
// name (success) or moved back over the file (failure). No step raises; each
// reports by its result.
class TtmFileManagement {
 public:
  static bool CreateBackupFile(const QString& AFilePath);
  static bool ModifyBackupFile(const QString& AFilePath, bool AIsSuccess);
  // Puts a copy of the file (a second link to it where the file system allows) into its
  // backup folder under the archived name, leaving the file in place. Returns the
  // archive's path, or an empty text (with the reason recorded) when that fails; a
  // backup folder made for it then goes again.
  static QString ArchiveCopy(const QString& AFilePath);
  // Moves every file directly in one folder into another; a file of the same
  // name already in the target is first archived there under a time-stamped
  // name. Stops at the first failed move.
  static bool MoveFileInDirectory(const QString& ACurrentDirectoryPath,
                                  const QString& ANewDirectoryPath);

  // Exactly ACount bytes from APosition, or an empty array when the file is
  // missing, too short or unreadable.
  static QByteArray GetByteArray(const QString& AFilePath, qint64 APosition, qint64 ACount);
  // Four bytes in the given order; 0 for tmeEtDefaultEndian or a failed read.
  static qint32 GetInteger(const QString& AFilePath, qint64 APosition, TtmeEndianType AEndianType);
  // Bytes of the system's 8-bit code page as text; empty for a failed read.
  static QString GetString(const QString& AFilePath, qint64 APosition, qint64 ACount);

  static QString GetBackupDirectoryPath(const QString& AFilePath);
  static QString GetBackupFilePath(const QString& AFilePath);
  // The archived name of a file in its own folder: the name with
  // "_yyyyMMdd_hhmmss" of ATime before the extension. When that name is taken
  // (a second archive within the same second) " (2)", " (3)", ... follows the
  // time stamp, so an archive never replaces another.
  static QString GetArchiveFilePath(const QString& AFilePath, const QDateTime& ATime);
};
