#pragma once

#include <QString>
#include <QStringList>

// Where the product keeps its files and how it names new ones. Folders come
// from tmplatform::SpecialFolder, so TALLYMAR_HOME moves every one of them.
// Paths use "/" and never end in a separator. No operation raises: each
// answers with its empty or negative result instead.

enum class TtmSearchOption { soTopDirectoryOnly, soAllDirectories };

class TtmFileUtils {
 public:
  // The roaming per-user application-data folder; empty when unknown.
  static QString GetAppDataDir();
  // Application data + "/Mavrel/Tallymar", created with its parents.
  static QString GetAppDataDirForTallymar();
  // Documents + "/Tallymar Data" (not created).
  static QString GetTallymarDefaultDataDir();
  static QString GetMyDocumentDir();
  static QString GetDesktopDir();
  // Local application data + "/Temp", created; empty when it cannot be made.
  static QString GetMyTemporaryDir();

  // The user's history database, "<product data>/<user id>.hdb". Empty for an
  // empty user id, and for one that is not a plain file name (a separator,
  // one of the characters BuildValidFileName removes, a control character),
  // so that no user id can point outside the product data folder.
  static QString BuildHistoryDBDir(const QString& userId);

  // The name with \ / : * ? " < > | removed.
  static QString BuildValidFileName(const QString& fileName);
  // The first free "<folder>/<name>.<ext>", "<folder>/<name> (n).<ext>", ...
  // counting from firstNumber (0 stands for the plain name).
  static QString BuildDifferentFilePath(const QString& folder, const QString& baseName,
                                        const QString& extension, qint32 firstNumber);
  // The first free "<base>", "<base> (n)", ... counting from firstNumber.
  static QString BuildDifferentDirectory(const QString& basePath, qint32 firstNumber);

  static bool EnsureDirectory(const QString& folder);
  // Whether the path is a folder; a path that exists but cannot be examined
  // (no permission, an unreachable mount) counts as one.
  static bool IsExistDirectory(const QString& path);
  // Whether the path is an existing file (following links).
  static bool IsExistFile(const QString& path);
  // Whether the path's extension is "." + extension, ignoring case.
  static bool IsSameExtension(const QString& path, const QString& extension);
  // Whether the current user may write into the folder.
  static bool IsWritable(const QString& folder);
  // The file's size in bytes; -1 when it cannot be read.
  static qint64 GetFileSize(const QString& path);

  // Full paths of the folder's files matching the wildcard pattern (matched
  // without regard to case). The list is replaced. False when the folder
  // cannot be listed.
  static bool GetFiles(QStringList& files, const QString& folder, const QString& pattern,
                       TtmSearchOption option = TtmSearchOption::soTopDirectoryOnly);
  // Appends the folder's top-level matches to the list (which is not cleared),
  // then sorts the whole list when asked (case-insensitive, locale order).
  static bool GetFiles(QStringList& list, const QString& folder, const QString& pattern,
                       bool sort);

  // Moves the file; an existing destination is never replaced.
  static bool RenameFile(const QString& sourcePath, const QString& destinationPath);
  // Opens an existing file with its associated program; the result is whether
  // the file exists.
  static bool OpenFile(const QString& path);
  // Moves the file or folder to the desktop's trash. True exactly when it is
  // gone from its place afterwards.
  static bool MoveToRecycleBin(const QString& path);
};
