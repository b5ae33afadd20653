#pragma once

#include <QString>

// File types on a freedesktop.org desktop: a shared-mime-info package names the
// type, its file pattern and its icon, a desktop entry names the program that
// opens it, and the icon's files lie in the user's part of the "hicolor" icon
// theme, where desktops look a type's icon up by its name. All live in the
// user's data folder ($XDG_DATA_HOME, by default ~/.local/share), so no
// administrator rights are needed.
namespace tmXdgAssociation {

struct TXdgFileType {
  QString Extension;    // ".tmd3"
  QString ContentType;  // "application/x-tmd3"
  QString Description;  // comment of the type
  QString Handler;      // file name of the package and the desktop entry, without ending
  QString HandlerName;  // the program's name in "Open with" lists
  QString ProgramFile;  // absolute path of the program that opens the files
  QString IconName;     // the type's icon in the icon theme ("application-x-tmd3")
  QString GenericIcon;  // the icon a desktop shows when it lacks IconName
  QString IconTheme;    // the "hicolor" folder the program brings the icon's files in
};

// Writes "<data>/mime/packages/<Handler>.xml" and
// "<data>/applications/<Handler>.desktop", and copies every file of IconTheme
// named IconName (any size and ending) to the same place below
// "<data>/icons/hicolor". False when one of them cannot be written.
bool RegisterFileType(const TXdgFileType& type);

// Rebuilds the desktop's caches of the user's file types and icons from those
// folders (update-mime-database, update-desktop-database,
// gtk-update-icon-cache). Folders that do not exist and tools that are not
// installed are passed over.
void NotifyAssociationsChanged();

}  // namespace tmXdgAssociation
