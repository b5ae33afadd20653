#include "common/system/tmFileUtils.h"

#include "platform/tmPlatformPaths.h"
#include "platform/tmShell.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

using tmplatform::SpecialFolder;
using tmplatform::TmvSpecialFolder;

namespace {

constexpr QStringView kInvalidFileNameChars = u"\\/:*?\"<>|";

QString Join(const QString& folder, const QString& name) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder + name;
  return folder + u'/' + name;
}

// Whether something (a file, a folder, even a dangling link) has the name.
bool NameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString FolderIfMade(const QString& folder) {
  if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
  return folder;
}

}  // namespace

QString TtmFileUtils::GetAppDataDir() { return SpecialFolder(TmvSpecialFolder::AppData); }

QString TtmFileUtils::GetAppDataDirForTallymar() {
  const QString appData = GetAppDataDir();
  if (appData.isEmpty()) return {};
  const QString folder = appData + QStringLiteral("/Mavrel/Tallymar");
  QDir().mkpath(folder);
  return folder;
}

QString TtmFileUtils::GetTallymarDefaultDataDir() {
  const QString documents = GetMyDocumentDir();
  if (documents.isEmpty()) return {};
  return documents + QStringLiteral("/Tallymar Data");
}

QString TtmFileUtils::GetMyDocumentDir() { return SpecialFolder(TmvSpecialFolder::Documents); }

QString TtmFileUtils::GetDesktopDir() { return SpecialFolder(TmvSpecialFolder::Desktop); }

QString TtmFileUtils::GetMyTemporaryDir() {
  const QString local = SpecialFolder(TmvSpecialFolder::LocalAppData);
  if (local.isEmpty()) return {};
  return FolderIfMade(local + QStringLiteral("/Temp"));
}

QString TtmFileUtils::BuildHistoryDBDir(const QString& userId) {
  if (userId.isEmpty()) return {};
  // The id becomes a file name as it is: one that holds a separator or another
  // character no file name can carry is refused rather than altered, so that
  // two users never share a file and no id reaches outside the folder.
  for (QChar c : userId) {
    if (kInvalidFileNameChars.contains(c) || c.category() == QChar::Other_Control) return {};
  }
  return Join(GetAppDataDirForTallymar(), userId + QStringLiteral(".hdb"));
}

QString TtmFileUtils::BuildValidFileName(const QString& fileName) {
  QString result;
  result.reserve(fileName.size());
  for (QChar c : fileName) {
    if (!kInvalidFileNameChars.contains(c)) result += c;
  }
  return result;
}

QString TtmFileUtils::BuildDifferentFilePath(const QString& folder, const QString& baseName,
                                             const QString& extension, qint32 firstNumber) {
  const QString name = BuildValidFileName(baseName);
  const QString ext = BuildValidFileName(extension);
  // An empty extension gives a name without a dot, as Windows would store it.
  const QString suffix = ext.isEmpty() ? QString() : u'.' + ext;
  qint64 n = firstNumber;
  for (;; ++n) {
    const QString candidate =
        Join(folder, n == 0 ? name + suffix : QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(suffix));
    if (!NameTaken(candidate)) return candidate;
  }
}

QString TtmFileUtils::BuildDifferentDirectory(const QString& basePath, qint32 firstNumber) {
  qint64 n = firstNumber;
  for (;; ++n) {
    const QString candidate =
        n == 0 ? basePath : QStringLiteral("%1 (%2)").arg(basePath).arg(n);
    if (!NameTaken(candidate)) return candidate;
  }
}

bool TtmFileUtils::EnsureDirectory(const QString& folder) {
  if (folder.isEmpty()) return false;
  if (QFileInfo(folder).isDir()) return true;
  return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool TtmFileUtils::IsExistDirectory(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0) return S_ISDIR(info.st_mode);
  switch (errno) {
    case ENOENT:        // nothing there
    case ENOTDIR:       // a parent is not a folder
    case ENAMETOOLONG:  // not a valid name
    case ELOOP:
    case EINVAL:
      return false;
    default:
      // It exists but cannot be examined (no permission, an unreachable mount).
      return true;
  }
}

bool TtmFileUtils::IsExistFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool TtmFileUtils::IsSameExtension(const QString& path, const QString& extension) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString actual = dot < 0 ? QString() : name.mid(dot);
  return actual.compare(u'.' + extension, Qt::CaseInsensitive) == 0;
}

bool TtmFileUtils::IsWritable(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(folder);
  // Creating an entry in a folder needs the right to search it as well.
  const int mode = QFileInfo(folder).isDir() ? (W_OK | X_OK) : W_OK;
  return ::access(native.constData(), mode) == 0;
}

qint64 TtmFileUtils::GetFileSize(const QString& path) {
  if (path.isEmpty()) return -1;
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  if (S_ISDIR(info.st_mode)) return 0;  // a folder's attributes carry no size
  return qint64(info.st_size);
}

bool TtmFileUtils::GetFiles(QStringList& files, const QString& folder, const QString& pattern,
                            TtmSearchOption option) {
  files.clear();
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
  // "*.*" names every file on Windows, also those without a dot.
  const QString filter = pattern == u"*.*" ? QStringLiteral("*") : pattern;
  QDirIterator it(folder, QStringList{filter}, QDir::Files | QDir::Hidden | QDir::System,
                  option == TtmSearchOption::soAllDirectories ? QDirIterator::Subdirectories
                                                              : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) files << it.next();
  return true;
}

bool TtmFileUtils::GetFiles(QStringList& list, const QString& folder, const QString& pattern,
                            bool sort) {
  QStringList found;
  const bool listed = GetFiles(found, folder, pattern);
  list += found;
  if (sort) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  }
  return listed;
}

bool TtmFileUtils::RenameFile(const QString& sourcePath, const QString& destinationPath) {
  if (sourcePath.isEmpty() || destinationPath.isEmpty() || NameTaken(destinationPath)) {
    return false;
  }
  return QFile::rename(sourcePath, destinationPath);
}

bool TtmFileUtils::OpenFile(const QString& path) {
  if (!IsExistFile(path)) return false;
  tmplatform::TmvShellBackend::Current().OpenUrl(
      QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  return true;
}

bool TtmFileUtils::MoveToRecycleBin(const QString& path) {
  if (tmplatform::ShellDeleteFiles(path, false, true)) return true;
  // The trash refused; what counts is whether the file or folder is gone.
  return !NameTaken(path);
}
