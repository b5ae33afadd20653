#include "storage/file/tmSafeFile.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "platform/tmRegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kSafeFileSource = QStringLiteral("TtmReplacement");

QString ErrnoText(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

bool SafeFileFail(const QString& AReason) {
  ReportFailure(kSafeFileSource, AReason);
  return false;
}

// Copies every byte of ASource into the open AFile.
bool CopyInto(const QString& ASource, QFile& AFile) {
  // Only a regular file is read: a FIFO put in its place would never answer.
  QFile source(ASource);
  QString why;
  if (!tmplatform::OpenRegularFile(source, &why))
    return SafeFileFail(QStringLiteral("the file cannot be read (%1).").arg(why));
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = source.read(buffer, sizeof buffer);
    if (n < 0) return SafeFileFail(QStringLiteral("the file cannot be read (%1).").arg(source.errorString()));
    if (n == 0) break;
    // A write the file system takes in part sets no error; the rest is written
    // again, and that write fails with the reason (the disk is full, ...).
    for (qint64 done = 0; done < n;) {
      const qint64 written = AFile.write(buffer + done, n - done);
      if (written <= 0)
        return SafeFileFail(QStringLiteral("the copy cannot be written in the folder (%1).")
                                .arg(AFile.errorString()));
      done += written;
    }
  }
  if (!AFile.flush())
    return SafeFileFail(QStringLiteral("the copy cannot be written in the folder (%1).")
                    .arg(AFile.errorString()));
  return true;
}

// The temporary files of saves that never finished (the process was killed) are
// removed at the next save into their folder once they are a day old: a save still
// running in another process is never that old.
void RemoveStaleTemporaries(const QString& AFolder) {
  static const QRegularExpression name(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.saving(-journal)?$"));
  const QDateTime limit = QDateTime::currentDateTimeUtc().addDays(-1);
  const QFileInfoList entries =
      QDir(AFolder).entryInfoList({QStringLiteral(".*.saving"), QStringLiteral(".*.saving-journal")},
                                  QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    // A killed save leaves a regular file: a link (and what it leads to), a FIFO and
    // a socket of such a name stay.
    if (entry.isSymLink() || !entry.isFile() || !name.match(entry.fileName()).hasMatch() ||
        entry.ownerId() != ::geteuid())
      continue;
    if (entry.lastModified().toUTC() >= limit) continue;
    if (tmplatform::RemoveRegularFile(entry.absoluteFilePath()))
      TtmLog::Info(QStringLiteral("Removed %1, left by a save that did not finish.").arg(entry.absoluteFilePath()),
                   kSafeFileSource);
  }
}

// Flushes the new file, gives it its final access rights (ARights, when set; after the
// flush, which writes through the file), renames it over the target and flushes the
// folder.
bool PutInPlace(const QString& ANewPath, const QString& ATargetPath, std::optional<int> ARights) {
  if (!tmSafeFile::SyncFile(ANewPath)) return false;
  if (ARights) QFile::setPermissions(ANewPath, QFileDevice::Permissions(*ARights));
  if (std::rename(QFile::encodeName(ANewPath).constData(), QFile::encodeName(ATargetPath).constData()) != 0) {
    return SafeFileFail(QStringLiteral("the new content cannot take the file's place (%1).")
                    .arg(ErrnoText(errno)));
  }
  tmSafeFile::SyncFolder(QFileInfo(ATargetPath).absolutePath());
  return true;
}

}  // namespace

namespace tmSafeFile {

bool SyncFile(const QString& AFilePath) {
  const int fd = ::open(QFile::encodeName(AFilePath).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return SafeFileFail(QStringLiteral("the new content cannot be flushed (%1).").arg(ErrnoText(errno)));
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0) return SafeFileFail(QStringLiteral("the new content cannot be flushed (%1).").arg(ErrnoText(error)));
  return true;
}

bool SyncFolder(const QString& AFolderPath) {
  const int fd = ::open(QFile::encodeName(AFolderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    TtmLog::Warn(FailureText(QStringLiteral("the folder cannot be flushed (%1).").arg(ErrnoText(errno))),
                 kSafeFileSource);
    return false;
  }
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename has happened all the same, so
  // this is only logged.
  if (rc != 0 && error != EINVAL && error != EROFS) {
    TtmLog::Warn(FailureText(QStringLiteral("the folder cannot be flushed (%1).").arg(ErrnoText(error))),
                 kSafeFileSource);
    return false;
  }
  return true;
}

QString NewStagingPath(const QString& AFilePath) {
  const QFileInfo target(AFilePath);
  if (target.fileName().isEmpty() || !QFileInfo(target.absolutePath()).isDir()) return QString();
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  for (;;) {
    QString tag;
    for (int i = 0; i < 6; ++i)
      tag += letters.at(int(QRandomGenerator::global()->bounded(letters.size())));
    const QString path = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QLatin1Char('.') + tag + QStringLiteral(".saving");
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
  }
}

bool ReplaceFile(const QString& ANewPath, const QString& ATargetPath) {
  const QFileInfo target(ATargetPath);
  if (target.exists() && !target.isFile())
    return SafeFileFail(QStringLiteral("the path is a folder or another kind of entry, not a file."));
  std::optional<int> rights;
  if (target.exists()) rights = int(QFile::permissions(ATargetPath));
  return PutInPlace(ANewPath, ATargetPath, rights);
}

}  // namespace tmSafeFile

TtmReplacement::~TtmReplacement() { Discard(); }

bool TtmReplacement::Begin(const QString& ATargetPath, bool AWithCopy) {
  Discard();
  FCommitted = false;
  FTargetPath = ATargetPath;
  const QFileInfo target(ATargetPath);
  if (target.fileName().isEmpty()) return SafeFileFail(QStringLiteral("the path names no file."));
  if (target.exists() && !target.isFile())
    return SafeFileFail(QStringLiteral("the path is a folder or another kind of entry, not a file."));
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return SafeFileFail(QStringLiteral("the folder does not exist."));
  RemoveStaleTemporaries(target.absolutePath());
  QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX.saving"));
  temp.setAutoRemove(false);
  if (!temp.open())
    return SafeFileFail(QStringLiteral("the folder cannot be written (%1).").arg(temp.errorString()));
  FTempPath = temp.fileName();
  if (AWithCopy && !CopyInto(ATargetPath, temp)) {
    Discard();
    return false;
  }
  temp.close();
  // The new file keeps the access rights of the one it replaces; a new file gets the
  // usual read-write for its owner and read for everyone else.
  FRights = target.exists() ? int(QFile::permissions(ATargetPath))
                            : int(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // Writable while it is written; the final rights are set just before it takes the
  // target's place.
  QFile::setPermissions(FTempPath, QFileDevice::Permissions(FRights) | QFileDevice::WriteOwner |
                                       QFileDevice::WriteUser);
  return true;
}

bool TtmReplacement::Commit() {
  if (FTempPath.isEmpty() || FCommitted) return SafeFileFail(QStringLiteral("no new content was written."));
  if (!PutInPlace(FTempPath, FTargetPath, FRights)) return false;
  FCommitted = true;
  FTempPath.clear();
  return true;
}

void TtmReplacement::Discard() {
  if (FTempPath.isEmpty()) return;
  QFile::remove(FTempPath);
  QFile::remove(FTempPath + QStringLiteral("-journal"));
  FTempPath.clear();
}
