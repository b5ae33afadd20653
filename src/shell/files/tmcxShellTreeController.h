#pragma once

// The folder tree of the open-workbook dialog and its controller.
//
// TtmShellTreeView shows folders only: the root folder as the one top node with the
// folders below it (the desktop when no root is set), without context menus or
// tool tips. Folder names can be edited in place. It accepts drops of workbook rows
// dragged from the file list (their MIME type alone; nothing else is accepted).
//
// TtmcxShellTreeController drives such a tree: RootPath and CurrentPath, a deferred
// OnChangeCurrentPath after the user selects another folder or renames one (several
// changes within one turn of the event loop raise it once; CurrentPath already holds
// the new folder then), new folders named in place, and OnDragDrop with the folder
// a row was dropped on.

#include <QObject>
#include <QString>
#include <QTreeView>

#include <functional>

class QFileSystemModel;
class QSortFilterProxyModel;
class TtmShellTreeFilter;

class TtmShellTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit TtmShellTreeView(QWidget* AParent = nullptr);

  // Shows the folder (the desktop for an empty path) as the one top node.
  void SetRoot(const QString& APath);
  QString Root() const { return FRoot; }
  // Selects the folder (below the root); False when it is not in the tree.
  bool SelectPath(const QString& APath);
  void ClearSelection();
  // The selected folder; empty when none is selected.
  QString SelectedPath() const;
  QString PathOf(const QModelIndex& AIndex) const;
  QModelIndex IndexOf(const QString& APath) const;
  // Reads the folders from disk again.
  void Reread();
  // Starts the in-place edit of the folder's name.
  bool EditPath(const QString& APath);
  QFileSystemModel* FileSystem() const { return FFileSystem; }

  // Raised on drag-over with the drag's data: True accepts the drag.
  std::function<bool(const QMimeData* AMime)> OnDragOver;
  // Raised on a drop with the folder under the drop point (empty for none).
  std::function<void(const QString& APath)> OnDrop;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QFileSystemModel* FFileSystem;
  TtmShellTreeFilter* FFilter;
  QString FRoot;
};

class TtmcxShellTreeController : public QObject {
  Q_OBJECT
 public:
  explicit TtmcxShellTreeController(QObject* AOwner = nullptr);

  TtmShellTreeView* ShellTreeView() const { return FShellTreeView; }
  // Hooks the tree's selection change, end of a name edit, drag-over and drop.
  void SetShellTreeView(TtmShellTreeView* AValue);

  QString RootPath() const { return FRootPath; }
  void SetRootPath(const QString& AValue) { FRootPath = AValue; }
  QString CurrentPath() const { return FCurrentPath; }
  void SetCurrentPath(const QString& AValue) { FCurrentPath = AValue; }
  // Whether the tree has the input focus.
  bool Focused() const;

  // Shows the tree below the root (the desktop when the root is no folder, and the
  // root path is cleared then) with the current folder selected.
  void Refresh();
  // Makes "New Folder" (then "New Folder (1)" ...) in the current folder and starts
  // the edit of its name; on failure shows why when asked. True when it exists.
  bool CreateNewFolder(QWidget* AOwnerControl, bool AIsShowPopupOnError);

  std::function<void(QObject* ASender)> OnChangeCurrentPath;
  std::function<void(const QString& APath)> OnDragDrop;

 private:
  void SelectionChanged();
  void RequestNotify();
  void DoNotify(const QVariant& AParam);
  void DoEditNewFolder(const QVariant& AParam);

  TtmShellTreeView* FShellTreeView = nullptr;
  QString FRootPath;
  QString FCurrentPath;
  bool FIsUpdating = false;
  bool FIsNotifiedCurrentPathChange = false;
};
