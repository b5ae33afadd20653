/*
 * Lets the user pick one folder from a tree over the file system. SelectFolder resets the tree,
 * preselects a folder and runs the dialog; after a result of 1 the caller reads the choice through
 * SelectedPath.
 */
#include "shell/files/tmDirectoryExplorerForm.h"

#include "common/system/tmFileUtils.h"
#include "ui/tmViewUtils.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TtmDirectoryExplorerForm::TtmDirectoryExplorerForm(QWidget* AParent)
    : TtmSubForm(AParent), FFileSystem(new QFileSystemModel(this)), FTree(new QTreeView(this)) {
  setWindowTitle(QStringLiteral("Set Root Directory"));
  resize(360, 420);
  FFileSystem->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  FFileSystem->setReadOnly(true);
  FTree->setModel(FFileSystem);
  // Column 0, the name, stays; the other columns of the file system model are hidden.
  for (int column = 1; column < FFileSystem->columnCount(); ++column) FTree->setColumnHidden(column, true);
  FTree->header()->hide();
  FTree->setContextMenuPolicy(Qt::NoContextMenu);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // The codes 1 and 2 are what SelectFolder returns; callers compare with 1.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(2); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FTree, 1);
  layout->addWidget(buttons);
}

int TtmDirectoryExplorerForm::SelectFolder(QWidget* AOwnerForm, const QString& AStartPath) {
  // The whole file system is shown (on Windows the desktop holds every drive), the
  // desktop selected unless the start folder exists.
  FFileSystem->setRootPath(QString());
  FTree->setRootIndex(QModelIndex());
  // The form is reused, so the last choice is dropped first; otherwise it would remain if neither
  // folder below could be selected.
  FTree->setCurrentIndex(QModelIndex());
  if (!TtmFileUtils::IsExistDirectory(AStartPath) || !SelectPath(AStartPath))
    SelectPath(TtmFileUtils::GetDesktopDir());
  if (AOwnerForm) TtmViewUtils::SetCenterPosition(this, AOwnerForm);
  return ShowModal();
}

bool TtmDirectoryExplorerForm::SelectPath(const QString& APath) {
  const QModelIndex index = FFileSystem->index(APath);
  if (!index.isValid()) return false;
  FTree->setCurrentIndex(index);
  FTree->scrollTo(index);
  return true;
}

// Reads the tree's current index, which closing the dialog does not clear, so it can be called
// after SelectFolder returns.
QString TtmDirectoryExplorerForm::SelectedPath() const {
  const QModelIndex index = FTree->currentIndex();
  return index.isValid() ? FFileSystem->filePath(index) : QString();
}
