#pragma once

// "Set Root Directory": a small modal chooser of a folder over the whole file system
// (the desktop selected when no start folder is given). Made once at start-up and
// reused.

#include "ui/tmForm.h"

class QFileSystemModel;
class QTreeView;

class TtmDirectoryExplorerForm : public TtmSubForm {
  Q_OBJECT
 public:
  explicit TtmDirectoryExplorerForm(QWidget* AParent = nullptr);

  // Re-reads the tree, selects AStartPath when it is a folder and
  // shows the form centred over the owner: 1 for "OK", 2 for "Cancel".
  int SelectFolder(QWidget* AOwnerForm, const QString& AStartPath);
  // The folder selected in the tree; empty for none.
  QString SelectedPath() const;
  // Selects the folder; False when it is not in the tree.
  bool SelectPath(const QString& APath);

  QTreeView* Tree() const { return FTree; }

 private:
  QFileSystemModel* FFileSystem;
  QTreeView* FTree;
};
