/*
 * Finds or makes a folder that gives access to the current user alone. IsPrivateFolder is the
 * single judge: MakePrivateFolder creates or narrows a folder and then asks it, and
 * PrivateRuntimeFolder tries its candidates in order and returns the first one accepted. Each
 * refusal produces a reason, and the reasons are joined for the caller only when every candidate
 * has failed.
 */
#include "tmPrivateFolder.h"

#include "tmPlatformPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace tmplatform {

namespace {

void SetReason(QString* AReason, const QString& AText) {
  if (AReason) *AReason = AText;
}

}  // namespace

bool IsPrivateFolder(const QString& AFolder, QString* AReason) {
  if (AFolder.isEmpty()) {
    SetReason(AReason, QStringLiteral("No folder is named."));
    return false;
  }
  struct stat st {};
  // lstat looks at the entry itself; stat would follow a link and describe its target, and the
  // link test below could not succeed.
  if (::lstat(QFile::encodeName(AFolder).constData(), &st) != 0) {
    SetReason(AReason, QStringLiteral("%1 cannot be examined: %2").arg(AFolder, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    SetReason(AReason, QStringLiteral("%1 is a link.").arg(AFolder));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetReason(AReason, QStringLiteral("%1 is no folder.").arg(AFolder));
    return false;
  }
  // The effective user is compared, since that is the identity new files are created under.
  if (st.st_uid != ::geteuid()) {
    SetReason(AReason, QStringLiteral("%1 belongs to another user (uid %2).").arg(AFolder).arg(st.st_uid));
    return false;
  }
  // 077 covers all rights of group and others: mode 0750 leaves 050 and is refused, 0700 leaves 0.
  if ((st.st_mode & 077) != 0) {
    SetReason(AReason, QStringLiteral("%1 is open to other users (mode %2).")
                           .arg(AFolder)
                           .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return false;
  }
  return true;
}

bool MakePrivateFolder(const QString& AFolder, QString* AReason) {
  if (AFolder.isEmpty()) {
    SetReason(AReason, QStringLiteral("No folder is named."));
    return false;
  }
  const QByteArray path = QFile::encodeName(AFolder);
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) {
    // Only the parents are made here, with default rights; the folder itself follows with its own
    // mode.
    QDir().mkpath(QFileInfo(AFolder).path());
    // Made with the final rights at once: no moment in which others could enter.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
      SetReason(AReason, QStringLiteral("%1 cannot be made: %2").arg(AFolder, QString::fromLocal8Bit(std::strerror(errno))));
      return false;
    }
  } else if (S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) {
    ::chmod(path.constData(), 0700);
  }
  // The verdict comes from a fresh look, so a folder that appeared meanwhile (EEXIST) or a chmod
  // that had no effect is still judged by its actual state.
  return IsPrivateFolder(AFolder, AReason);
}

QString PrivateRuntimeFolder(const QString& ARuntimeDir, const QString& ATempDir, const QString& AFallbackDir,
                             QString* AReason) {
  QStringList refusals;
  QString reason;
  if (!ARuntimeDir.isEmpty()) {
    // The desktop's folder is checked but not created or narrowed, as it is not the program's own.
    if (IsPrivateFolder(ARuntimeDir, &reason)) return QDir::cleanPath(ARuntimeDir);
    refusals << reason;
  }
  // The uid in the name keeps the users of a shared temporary folder apart. The fallback is tried
  // only when this candidate is unknown or refused.
  for (const QString& folder :
       {ATempDir.isEmpty() ? QString() : QDir(ATempDir).filePath(QStringLiteral("tallymar-%1").arg(::geteuid())),
        AFallbackDir.isEmpty() ? QString() : QDir(AFallbackDir).filePath(QStringLiteral("run"))}) {
    if (folder.isEmpty()) continue;
    if (MakePrivateFolder(folder, &reason)) return QDir::cleanPath(folder);
    refusals << reason;
  }
  // No refusals means that all three folders were empty, which needs a text of its own.
  SetReason(AReason, refusals.isEmpty() ? QStringLiteral("No folder for the program's lock is known.")
                                        : refusals.join(QLatin1Char(' ')));
  return {};
}

QString PrivateRuntimeFolder(QString* AReason) {
  const QString data = SpecialFolder(TmvSpecialFolder::AppData);
  // Qt answers no temporary folder for a TMPDIR that does not exist.
  const QString temp = QDir::tempPath().isEmpty() ? QStringLiteral("/tmp") : QDir::tempPath();
  return PrivateRuntimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), temp,
                              data.isEmpty() ? QString() : data + QStringLiteral("/Mavrel/Tallymar"), AReason);
}

}  // namespace tmplatform
