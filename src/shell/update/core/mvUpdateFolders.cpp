/*
 * Works out where an update's files may be written and holds a parsed file list against that.
 * ForProgram gathers the folders. CheckFileListTargets runs each entry's destdir through
 * ExpandDirMacros and then IsAllowedFolder, which compares path text alone, while
 * IsAllowedFolderOnDisk repeats the comparison with links resolved. CheckFileListHosts judges the
 * download addresses separately. The remaining functions touch the disk for the installer:
 * comparing a download with its listed size and CRC-32, renaming over a target and probing write
 * access. No state is kept between calls.
 */
#include "shell/update/core/mvUpdateFolders.h"

#include "common/crypto/CRC32.h"
#include "common/system/mvSystemInfo.h"
#include "common/text/mvURL.h"
#include "platform/tmRegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// An empty folder stays empty: a slash added to it would turn an unknown folder into the file
// system's root.
QString WithSlash(const QString& AFolder) {
  if (AFolder.isEmpty() || AFolder.endsWith(u'/')) return AFolder;
  return AFolder + u'/';
}

// True when APath is ARoot or lies below it (both cleaned, absolute).
bool IsAtOrBelow(const QString& APath, const QString& ARoot) {
  // An empty root must match nothing. Without this test it would become the prefix "/" below, and
  // every absolute path would count as lying under it.
  if (ARoot.isEmpty() || !QDir::isAbsolutePath(ARoot)) return false;
  const QString root = QDir::cleanPath(ARoot);
  if (APath == root) return true;
  // The slash ends the prefix at a whole folder name: with root "/opt/app", "/opt/app/x" passes
  // and "/opt/app2" does not. The root "/" already ends in one, and "//" would match no cleaned
  // path.
  return APath.startsWith(root == QLatin1String("/") ? root : root + u'/');
}

}  // namespace

TmvUpdateFolders TmvUpdateFolders::ForProgram(const QString& AProgramDir) {
  TmvUpdateFolders folders;
  folders.ProgramDir = WithSlash(AProgramDir);
  folders.AppDataDir = TmvSystemInfo::GetApplicationDataDir();
  // The name is appended directly, so this relies on AppDataDir ending in "/". An unknown
  // AppDataDir leaves MyDocDir empty rather than a relative "Mavrel/".
  folders.MyDocDir = folders.AppDataDir.isEmpty() ? QString() : folders.AppDataDir + QStringLiteral("Mavrel/");
  folders.TempDir = TmvSystemInfo::GetUserTempDir();
  folders.WindowsDir = TmvSystemInfo::GetWindowsDir();
  folders.SystemDir = TmvSystemInfo::GetSystemDir();
  return folders;
}

namespace mvUpdateFolders {

QString ExpandDirMacros(const QString& ADestDir, const TmvUpdateFolders& AFolders) {
  QString dir = ADestDir;
  dir.replace(QLatin1String("{app}"), AFolders.ProgramDir);
  dir.replace(QLatin1String("{win}"), AFolders.WindowsDir);
  dir.replace(QLatin1String("{sys}"), AFolders.SystemDir);
  dir.replace(QLatin1String("{tmp}"), AFolders.TempDir);
  dir.replace(QLatin1String("{temp}"), AFolders.TempDir);
  dir.replace(QLatin1String("{doc}"), AFolders.MyDocDir);
  dir.replace(QLatin1String("{userdoc}"), AFolders.MyDocDir);
  dir.replace(QLatin1String("{appdata}"), AFolders.AppDataDir);
  dir.replace(QLatin1String("{comm}"), AFolders.AppDataDir + QStringLiteral("Mavrel/"));
  // Backslashes are turned before the folding, so that doubled ones fold too. With ProgramDir
  // "/opt/app/", "{app}\sub" becomes "/opt/app/\sub", then "/opt/app//sub" and at last
  // "/opt/app/sub/".
  dir.replace(u'\\', u'/');
  while (dir.contains(QLatin1String("//"))) dir.replace(QLatin1String("//"), QLatin1String("/"));
  if (!dir.endsWith(u'/')) dir += u'/';
  return dir;
}

bool IsPlainFileName(const QString& AName) {
  if (AName.isEmpty() || AName == QLatin1String(".") || AName == QLatin1String("..")) return false;
  // A NUL is refused because C file calls end a path there, so the file touched would bear a
  // shorter name than the one checked.
  return !AName.contains(u'/') && !AName.contains(u'\\') && !AName.contains(QChar(0));
}

bool IsAllowedFolder(const QString& AExpandedDir, const TmvUpdateFolders& AFolders) {
  if (!QDir::isAbsolutePath(AExpandedDir)) return false;
  // Looked for before cleanPath, which would resolve the step and hide it.
  if (AExpandedDir.split(u'/').contains(QLatin1String(".."))) return false;
  const QString dir = QDir::cleanPath(AExpandedDir);
  return IsAtOrBelow(dir, AFolders.ProgramDir) || IsAtOrBelow(dir, AFolders.AppDataDir) ||
         IsAtOrBelow(dir, AFolders.TempDir);
}

QString ResolvedPath(const QString& APath) {
  if (!QDir::isAbsolutePath(APath) || APath.split(u'/').contains(QLatin1String(".."))) return {};
  QString existing = QDir::cleanPath(APath);
  QStringList rest;
  // Moves trailing parts into rest until an existing folder is found. If "/opt/app" is a link to
  // "/srv/app" and holds no "new", "/opt/app/new/sub" leaves "new" and "sub" in rest and gives
  // "/srv/app/new/sub".
  while (!QFileInfo::exists(existing)) {
    // exists() follows links, so a link to nowhere looks missing. Without this test its name would
    // be appended as if it were a folder yet to be made.
    if (QFileInfo(existing).isSymLink()) return {};
    const qsizetype slash = existing.lastIndexOf(u'/');
    if (slash < 0) return {};
    rest.prepend(existing.mid(slash + 1));
    existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
  }
  const QString resolved = QFileInfo(existing).canonicalFilePath();
  if (resolved.isEmpty() || rest.isEmpty()) return resolved;
  return (resolved == QLatin1String("/") ? QString() : resolved) + u'/' + rest.join(u'/');
}

bool IsAllowedFolderOnDisk(const QString& AFolder, const TmvUpdateFolders& AFolders) {
  const QString folder = ResolvedPath(AFolder);
  if (folder.isEmpty()) return false;
  // The roots are resolved as well, since the program folder may itself be reached through a link;
  // a resolved folder would then never match the unresolved root.
  for (const QString& root : {AFolders.ProgramDir, AFolders.AppDataDir, AFolders.TempDir})
    if (!root.isEmpty() && IsAtOrBelow(folder, ResolvedPath(root))) return true;
  return false;
}

bool IsHttpsURL(const QString& AURL) {
  return AURL.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) && AURL.size() > 8;
}

// Without a slash lastIndexOf gives -1 and the whole text is returned. An address ending in "/"
// gives an empty name, which CheckFileListTargets refuses. A query stays part of the name.
QString URLFileName(const QString& AURL) { return AURL.mid(AURL.lastIndexOf(u'/') + 1); }

bool SizeAndChecksum(const QString& APath, qint64& ASize, quint32& AChecksum) {
  // One open, and the size and the checksum taken from what it opened: a regular
  // file only, looked at through its descriptor.
  ASize = 0;
  AChecksum = 0;
  QFile file(APath);
  if (!tmplatform::OpenRegularFile(file)) return false;
  ASize = file.size();
  CRC32::DeviceCRC32(file, AChecksum);
  return true;
}

bool IsSameFile(const QString& APath, qint64 ASize, quint32 AChecksum) {
  qint64 size = 0;
  quint32 checksum = 0;
  return SizeAndChecksum(APath, size, checksum) && size == ASize && checksum == AChecksum;
}

bool CheckFileListTargets(const TmvFileListDocument& ADocument, const TmvUpdateFolders& AFolders,
                          QString& AReason) {
  // Stops at the first offence. The address is tested as well as the name, because the download is
  // kept under the address's last part, which may differ from Name.
  const auto check = [&](const TFileData& AFile, const char* AKind) {
    const QString kind = QLatin1String(AKind);
    if (!IsPlainFileName(AFile.Name)) {
      AReason = QStringLiteral("%1 \"%2\": the name is not a plain file name").arg(kind, AFile.Name);
      return false;
    }
    const QString dir = ExpandDirMacros(AFile.DestDir, AFolders);
    if (!IsAllowedFolder(dir, AFolders)) {
      // All values go into one arg call, so a "%2" inside a name from the list is not taken for a
      // placeholder.
      AReason = QStringLiteral("%1 \"%2\": the folder \"%3\" (%4) lies outside the program, "
                               "application-data and temporary folders")
                    .arg(kind, AFile.Name, AFile.DestDir, dir);
      return false;
    }
    if (!IsHttpsURL(AFile.Path)) {
      AReason = QStringLiteral("%1 \"%2\": the download address \"%3\" is not https")
                    .arg(kind, AFile.Name, AFile.Path);
      return false;
    }
    if (!IsPlainFileName(URLFileName(AFile.Path))) {
      AReason = QStringLiteral("%1 \"%2\": the download address \"%3\" names no file to keep the download in")
                    .arg(kind, AFile.Name, AFile.Path);
      return false;
    }
    return true;
  };
  for (const TFileData& file : ADocument.Files)
    if (!check(file, "file")) return false;
  for (const TFileData& file : ADocument.Basics)
    if (!check(file, "basic file")) return false;
  // The full installer of a forced update is written into the download folder under
  // its name and fetched from its path.
  if (ADocument.ForceName && !ADocument.ForceName->isEmpty() && !IsPlainFileName(*ADocument.ForceName)) {
    AReason = QStringLiteral("installer \"%1\": the name is not a plain file name").arg(*ADocument.ForceName);
    return false;
  }
  // An absent or empty ForcePath passes, as the list then gives no installer address to judge.
  if (ADocument.ForcePath && !ADocument.ForcePath->isEmpty() && !IsHttpsURL(*ADocument.ForcePath)) {
    AReason = QStringLiteral("installer: the download address \"%1\" is not https").arg(*ADocument.ForcePath);
    return false;
  }
  return true;
}

bool CheckFileListHosts(const TmvFileListDocument& ADocument, QString& AReason) {
  const auto check = [&](const QString& AURL, const QString& AWhat) {
    if (mvURL::IsMakerSecureAddress(AURL)) return true;
    AReason = QStringLiteral("%1: the download address \"%2\" is not on one of the maker's hosts over https")
                  .arg(AWhat, AURL);
    return false;
  };
  for (const TFileData& file : ADocument.Files)
    if (!check(file.Path, QStringLiteral("file \"%1\"").arg(file.Name))) return false;
  for (const TFileData& file : ADocument.Basics)
    if (!check(file.Path, QStringLiteral("basic file \"%1\"").arg(file.Name))) return false;
  if (ADocument.ForcePath && !ADocument.ForcePath->isEmpty() &&
      !check(*ADocument.ForcePath, QStringLiteral("installer \"%1\"").arg(ADocument.ForceName.value_or(QString()))))
    return false;
  return true;
}

bool RenameOver(const QString& ASource, const QString& ATarget) {
  // QFile::rename refuses an existing target; the POSIX rename replaces it in one step, but only
  // within one file system. If both names are links to the same file it succeeds and leaves both,
  // which is why the installer's rollback removes the backup afterwards.
  return std::rename(QFile::encodeName(ASource).constData(), QFile::encodeName(ATarget).constData()) == 0;
}

bool CanMakeFilesIn(const QString& AFolder) {
  const QFileInfo folder(AFolder);
  if (!folder.isDir() || !folder.isWritable()) return false;
  // Permission bits alone do not prove that a file can be made, so one is really created.
  // QTemporaryFile fills in the X's with a unique name and removes the file when probe goes out of
  // scope.
  QTemporaryFile probe(QDir(AFolder).filePath(QStringLiteral(".tallymar-write-XXXXXX")));
  return probe.open();
}

bool IsFolderWritable(const QString& AFolder) {
  if (!CanMakeFilesIn(AFolder)) return false;
  // Subfolders are not entered, and a folder without files passes. Hidden is needed for dot files
  // to be tested too.
  QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    if (!it.nextFileInfo().isWritable()) return false;
  }
  return true;
}

}  // namespace mvUpdateFolders
