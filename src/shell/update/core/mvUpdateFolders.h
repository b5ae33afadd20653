#pragma once

// The folders of the program updater and what a file list may do with them (Qt Core
// only; the program and the separate updater program both link this target).
//
// A file's target folder is its "destdir" with the folder macros expanded
// (ExpandDirMacros). The service's reply decides where files are written, so a list is
// taken only when every file of it stays where the updater may write: a plain file
// name, a target folder at or below the program folder, the application-data folder
// or the temporary folder (no ".." step), and an https download address whose file
// name is a plain file name too, since a download is kept under that name
// (CheckFileListTargets). Folders end in "/".

#include "shell/update/core/mvUpdateFileList.h"

#include <QString>

struct TmvUpdateFolders {
  QString ProgramDir;  // the program's folder ("{app}")
  QString AppDataDir;  // the roaming application-data folder ("{appdata}")
  QString MyDocDir;    // AppDataDir + "Mavrel/" ("{doc}", "{userdoc}", "{comm}")
  QString TempDir;     // "{tmp}", "{temp}"
  QString WindowsDir;  // "{win}": the system's root folder here
  QString SystemDir;   // "{sys}": none here (empty)

  // The folders of this user for a program in AProgramDir.
  static TmvUpdateFolders ForProgram(const QString& AProgramDir);
};

namespace mvUpdateFolders {

// Replaces, case-sensitively and everywhere, "{app}", "{win}", "{sys}", "{tmp}",
// "{temp}", "{doc}", "{userdoc}", "{appdata}" and "{comm}" by their folders, turns
// "\" into "/", folds doubled separators and appends "/" when missing.
QString ExpandDirMacros(const QString& ADestDir, const TmvUpdateFolders& AFolders);

// A name without a folder: not empty, no "/" or "\", not "." or "..".
bool IsPlainFileName(const QString& AName);
// An absolute folder without a ".." step at or below the program, application-data or
// temporary folder.
bool IsAllowedFolder(const QString& AExpandedDir, const TmvUpdateFolders& AFolders);
// The absolute path with every link in it resolved on disk: the longest part of it
// that exists is resolved, the rest (which holds no link, as it does not exist) is
// appended. Empty for a relative path, a path with a ".." step, or one through a link
// that leads nowhere (where it would lead cannot be told).
QString ResolvedPath(const QString& APath);
// IsAllowedFolder for where the folder is on disk: the folder and the allowed folders
// with their links resolved (ResolvedPath). A folder through a link that leads out of
// the allowed folders is not one of them.
bool IsAllowedFolderOnDisk(const QString& AFolder, const TmvUpdateFolders& AFolders);
bool IsHttpsURL(const QString& AURL);
// The file name of a download address: the text after its last "/". Every download
// is kept under this name in its download folder.
QString URLFileName(const QString& AURL);

// The size and CRC-32 of a regular file (or a link to one), both taken through one
// open of it; False (both 0) for anything else or a file that cannot be read.
bool SizeAndChecksum(const QString& APath, qint64& ASize, quint32& AChecksum);
// A regular file present with exactly this size and CRC-32.
bool IsSameFile(const QString& APath, qint64 ASize, quint32 AChecksum);

// Every file and basic file of the list (and a forced installer it names) checked as
// above; False with the first offence in AReason.
bool CheckFileListTargets(const TmvFileListDocument& ADocument, const TmvUpdateFolders& AFolders,
                          QString& AReason);

// Every download address of the list (files, basic files and a forced installer)
// lies on one of the maker's hosts over https (mvURL::IsMakerSecureAddress: the hosts
// the built-in settings name for the service, the web site and the downloads). False
// with the first address that does not in AReason. Size and CRC-32 alone cannot tell
// a forged file, so nothing is fetched from another host.
bool CheckFileListHosts(const TmvFileListDocument& ADocument, QString& AReason);

// Renames ASource onto ATarget in one step, replacing a file there: the target path
// holds the old or the new file throughout. False when the rename fails.
bool RenameOver(const QString& ASource, const QString& ATarget);

// Whether this user may make, rename and remove files in the folder: a file can be
// made there (a read-only file in it is still renamed over or removed).
bool CanMakeFilesIn(const QString& AFolder);
// Whether this user may write the folder and every file directly in it: a file can be
// made there and no file in it is read-only to the user.
bool IsFolderWritable(const QString& AFolder);

}  // namespace mvUpdateFolders
