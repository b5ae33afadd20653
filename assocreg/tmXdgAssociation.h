#pragma once

#include <QString>

// File types on a freedesktop.org desktop: a shared-mime-info package names the
// type and its file pattern, a desktop entry names the program that opens it.
// Both live in the user's data folder ($XDG_DATA_HOME, by default
// ~/.local/share), so no administrator rights are needed.
namespace tmXdgAssociation {

struct TXdgFileType {
  QString Extension;    // ".tmd3"
  QString ContentType;  // "application/x-tmd3"
  QString Description;  // comment of the type
  QString Handler;      // file name of the package and the desktop entry, without ending
  QString HandlerName;  // the program's name in "Open with" lists
  QString ProgramFile;  // absolute path of the program that opens the files
  QString IconFile;     // absolute path of the program's icon
};

// Writes "<data>/mime/packages/<Handler>.xml" and
// "<data>/applications/<Handler>.desktop". False when either cannot be written.
bool RegisterFileType(const TXdgFileType& type);

// Rebuilds the desktop's caches of the user's file types from those folders
// (update-mime-database, update-desktop-database). Folders that do not exist
// and tools that are not installed are passed over.
void NotifyAssociationsChanged();

}  // namespace tmXdgAssociation
