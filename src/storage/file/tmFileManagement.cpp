/*
 * Keeps backups of files around a save and reads bytes at given positions. A save first calls
 * CreateBackupFile, which moves the file into the backup folder, then writes the new file, then
 * calls ModifyBackupFile to archive the backup or put it back. The two calls share no state in
 * memory: both derive the same backup path from the file's path, so they must be given the same
 * one. ArchiveCopy leaves the file where it is, and the read methods all rest on one helper that
 * delivers the exact count or fails.
 */
#include "storage/file/tmFileManagement.h"

#include "common/runtime/tmError.h"
#include "common/system/tmSystemUtility.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr qint32 kHiddenAttribute = 2;

bool ReadBytes(const QString& AFilePath, qint64 APosition, qint64 ACount, QByteArray& AResult) {
  if (APosition < 0 || ACount < 0) return false;
  QFile file(AFilePath);
  if (!tmplatform::OpenRegularFile(file)) return false;
  // The size is tested first, so a range running past the end fails instead of giving a shorter
  // result.
  if (file.size() < APosition + ACount || !file.seek(APosition)) return false;
  AResult = file.read(ACount);
  return AResult.size() == ACount;
}

const QString kFileManagementSource = QStringLiteral("TtmFileManagement");

// Records the reason and returns false, so a failing step can report and leave in one statement.
bool FailBackupStep(const QString& AReason) {
  ReportFailure(kFileManagementSource, AReason);
  return false;
}

bool RenameToArchive(const QString& AFilePath) {
  QFile file(AFilePath);
  if (file.rename(TtmFileManagement::GetArchiveFilePath(AFilePath, QDateTime::currentDateTime())))
    return true;
  return FailBackupStep(QStringLiteral("the backup \"%1\" cannot be archived (%2).")
                  .arg(AFilePath, file.errorString()));
}

bool MakeBackupFolder(const QString& AFolder) {
  if (QFileInfo(AFolder).isDir()) return true;
  if (QDir().mkpath(AFolder)) return true;
  return FailBackupStep(QStringLiteral("the backup folder \"%1\" cannot be made.").arg(AFolder));
}

}  // namespace

QString TtmFileManagement::GetBackupDirectoryPath(const QString& AFilePath) {
  return QFileInfo(AFilePath).absolutePath() + QLatin1String("/.backup");
}

QString TtmFileManagement::GetBackupFilePath(const QString& AFilePath) {
  // For example, "/data/book.xml" has its current backup at "/data/.backup/book.xml".
  return GetBackupDirectoryPath(AFilePath) + QLatin1Char('/') + QFileInfo(AFilePath).fileName();
}

QString TtmFileManagement::GetArchiveFilePath(const QString& AFilePath, const QDateTime& ATime) {
  const QFileInfo info(AFilePath);
  const QString folder = info.absolutePath() + QLatin1Char('/');
  // The base name runs to the last dot: "book.v2.xml" becomes "book.v2", the time stamp and
  // ".xml". If that is taken, " (2)" goes between stamp and extension.
  const QString name = info.completeBaseName() + ATime.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
  const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  QString path = folder + name + extension;
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder + name + QStringLiteral(" (%1)").arg(n) + extension;
  return path;
}

bool TtmFileManagement::CreateBackupFile(const QString& AFilePath) {
  // With no file there yet, as at a first save, there is nothing to back up and the save may go
  // on.
  if (!QFileInfo(AFilePath).isFile()) return true;
  const QString folder = GetBackupDirectoryPath(AFilePath);
  if (!MakeBackupFolder(folder)) return false;
  // A current backup left from an earlier save is archived first.
  ModifyBackupFile(AFilePath, true);
  QFile file(AFilePath);
  const bool moved = file.rename(GetBackupFilePath(AFilePath));
  tmSystemUtility::SetFileAttributesOf(folder, kHiddenAttribute);
  if (!moved)
    FailBackupStep(QStringLiteral("the file cannot be moved into the backup folder (%1).")
             .arg(file.errorString()));
  return moved;
}

bool TtmFileManagement::ModifyBackupFile(const QString& AFilePath, bool AIsSuccess) {
  const QString backup = GetBackupFilePath(AFilePath);
  const bool hasBackup = QFileInfo(GetBackupDirectoryPath(AFilePath)).isDir() &&
                         QFileInfo(backup).isFile();
  // Success without a backup is fine, since a first save leaves none; a failed save without one
  // cannot be undone and gives false.
  if (AIsSuccess) return hasBackup ? RenameToArchive(backup) : true;
  if (!hasBackup) return false;
  QFile file(AFilePath);
  // The half-written or unwanted file has to go first, because the rename below fails while its
  // target exists.
  if (file.exists() && !file.remove())
    return FailBackupStep(QStringLiteral("the file cannot be replaced by its backup (%1).")
                    .arg(file.errorString()));
  QFile copy(backup);
  if (copy.rename(AFilePath)) return true;
  return FailBackupStep(QStringLiteral("the backup cannot be moved back (%1).").arg(copy.errorString()));
}

QString TtmFileManagement::ArchiveCopy(const QString& AFilePath) {
  const QString folder = GetBackupDirectoryPath(AFilePath);
  const bool isNewFolder = !QFileInfo(folder).isDir();
  if (!MakeBackupFolder(folder)) return QString();
  tmSystemUtility::SetFileAttributesOf(folder, kHiddenAttribute);
  // The name is built from the backup path, not the file's own, so the archive lands in the backup
  // folder.
  const QString archive =
      GetArchiveFilePath(GetBackupFilePath(AFilePath), QDateTime::currentDateTime());
  // A hard link costs no copying but shares its content with the file: the archive keeps the old
  // state only if the file is later replaced, not rewritten in place.
  if (::link(QFile::encodeName(AFilePath).constData(), QFile::encodeName(archive).constData()) == 0)
    return archive;
  // No second link on this file system: a copy does as well.
  QFile file(AFilePath);
  if (file.copy(archive)) return archive;
  FailBackupStep(QStringLiteral("the file cannot be kept in the backup folder (%1).").arg(file.errorString()));
  // rmdir removes only an empty folder, and only one made by this call is tried.
  if (isNewFolder) QDir().rmdir(folder);
  return QString();
}

bool TtmFileManagement::MoveFileInDirectory(const QString& ACurrentDirectoryPath,
                                            const QString& ANewDirectoryPath) {
  if (!QFileInfo(ACurrentDirectoryPath).isDir() || !QFileInfo(ANewDirectoryPath).isDir())
    return false;
  const QDir source(ACurrentDirectoryPath);
  const QStringList names =
      source.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    const QString target = QDir(ANewDirectoryPath).filePath(name);
    // If archiving fails, the target still exists, so the rename below fails and ends the loop.
    // Files moved before that stay in the new folder.
    if (QFileInfo::exists(target)) RenameToArchive(target);
    if (!QFile::rename(source.filePath(name), target)) return false;
  }
  return true;
}

QByteArray TtmFileManagement::GetByteArray(const QString& AFilePath, qint64 APosition,
                                           qint64 ACount) {
  QByteArray bytes;
  // A short read may leave some bytes in the buffer, so an empty array is returned instead. A
  // count of 0 also gives an empty array, though it succeeds.
  return ReadBytes(AFilePath, APosition, ACount, bytes) ? bytes : QByteArray();
}

qint32 TtmFileManagement::GetInteger(const QString& AFilePath, qint64 APosition,
                                     TtmeEndianType AEndianType) {
  if (AEndianType != TtmeEndianType::tmeEtBig && AEndianType != TtmeEndianType::tmeEtLittle)
    return 0;
  QByteArray bytes;
  if (!ReadBytes(AFilePath, APosition, 4, bytes)) return 0;
  // The step through quint8 matters where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF
  // and spoil the other bytes. Bytes 00 00 01 02 read as 258 in big-endian order and as 33619968
  // in little-endian order.
  const auto b = [&bytes](int i) { return static_cast<quint32>(static_cast<quint8>(bytes[i])); };
  const quint32 value = AEndianType == TtmeEndianType::tmeEtBig
                            ? (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3)
                            : b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
  return static_cast<qint32>(value);
}

QString TtmFileManagement::GetString(const QString& AFilePath, qint64 APosition, qint64 ACount) {
  QByteArray bytes;
  if (!ReadBytes(AFilePath, APosition, ACount, bytes)) return QString();
  return tmplatform::AnsiToString(bytes);
}
