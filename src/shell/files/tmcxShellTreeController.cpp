/*
 * Shows a folder tree confined to one root and turns what the user does in it into events. The
 * view stacks a filter proxy on a QFileSystemModel; IndexOf and PathOf translate between paths and
 * the proxy's indexes. The controller hooks the view's signals and callbacks, and its path setters
 * only store values until Refresh applies them. Selection changes and renames meet in
 * RequestNotify, and DoNotify then updates the current path before raising the event.
 */
#include "shell/files/tmcxShellTreeController.h"

#include "common/system/tmFileUtils.h"
#include "shell/files/tmWorkbookFileView.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMimeData>
#include <QSortFilterProxyModel>

namespace {

// Brings paths to one absolute form so they can be compared as text: on Unix, /a/x/../b/ becomes
// /a/b. An empty path stays empty, which IndexOf takes as no folder.
QString CleanPath(const QString& APath) {
  return APath.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(APath).absoluteFilePath());
}

}  // namespace

// Keeps the root folder, the folders on the way to it and the folders below it; the
// root's siblings and the other branches are left out.
class TtmShellTreeFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetRoot(const QString& ARoot) {
    FRoot = ARoot;
    invalidateFilter();
  }

 protected:
  // With root /a/b, /a passes because the root starts with /a/, and /a/b/c passes because it
  // starts with /a/b/. The added slash keeps the sibling /a/bc out. Ancestors must pass, since the
  // proxy drops everything below a rejected row.
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override {
    if (FRoot.isEmpty() || FRoot == QLatin1String("/")) return true;
    auto* fs = static_cast<QFileSystemModel*>(sourceModel());
    const QString path = fs->filePath(fs->index(source_row, 0, source_parent));
    if (path == FRoot) return true;
    const QString prefix = path.endsWith(u'/') ? path : path + u'/';
    return FRoot.startsWith(prefix) || path.startsWith(FRoot + u'/');
  }

 private:
  QString FRoot;
};

// --- tree --------------------------------------------------------------------------

TtmShellTreeView::TtmShellTreeView(QWidget* AParent)
    : QTreeView(AParent), FFileSystem(new QFileSystemModel(this)), FFilter(new TtmShellTreeFilter(this)) {
  FFileSystem->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  FFileSystem->setReadOnly(false);  // folders are renamed in place
  FFilter->setSourceModel(FFileSystem);
  FFilter->setRecursiveFilteringEnabled(false);
  FFilter->setDynamicSortFilter(true);
  setModel(FFilter);
  sortByColumn(0, Qt::AscendingOrder);
  setSortingEnabled(false);
  for (int column = 1; column < FFileSystem->columnCount(); ++column) setColumnHidden(column, true);
  header()->hide();
  setContextMenuPolicy(Qt::NoContextMenu);
  // Only the platform's edit key starts a rename by hand; EditPath opens the editor regardless.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(true);
  // Needs the model set above, since the view's root index belongs to it.
  SetRoot(QString());
}

// The view is rooted at the folder's parent and the filter hides the siblings, which leaves the
// folder itself as the single top node. The filter must know the new root first, or mapFromSource
// could miss the parent.
void TtmShellTreeView::SetRoot(const QString& APath) {
  FRoot = CleanPath(APath.isEmpty() ? TtmFileUtils::GetDesktopDir() : APath);
  FFilter->SetRoot(FRoot);
  const QModelIndex root = FFileSystem->index(FRoot);
  FFileSystem->setRootPath(QFileInfo(FRoot).path());
  setRootIndex(FFilter->mapFromSource(root.parent()));
}

QModelIndex TtmShellTreeView::IndexOf(const QString& APath) const {
  const QString path = CleanPath(APath);
  if (path.isEmpty()) return {};
  return FFilter->mapFromSource(FFileSystem->index(path));
}

QString TtmShellTreeView::PathOf(const QModelIndex& AIndex) const {
  if (!AIndex.isValid()) return {};
  return FFileSystem->filePath(FFilter->mapToSource(AIndex));
}

bool TtmShellTreeView::SelectPath(const QString& APath) {
  const QModelIndex index = IndexOf(APath);
  if (!index.isValid()) return false;
  setCurrentIndex(index);
  scrollTo(index);
  return true;
}

// Both calls are needed: SelectedPath reads the current index, which clearSelection leaves in
// place.
void TtmShellTreeView::ClearSelection() {
  selectionModel()->clearSelection();
  setCurrentIndex(QModelIndex());
}

QString TtmShellTreeView::SelectedPath() const { return PathOf(currentIndex()); }

void TtmShellTreeView::Reread() {
  // The model watches the folders it has read; setting the root again reads the
  // root's parent anew and keeps the view on the same folders.
  const QString selected = SelectedPath();
  SetRoot(FRoot);
  if (!selected.isEmpty()) SelectPath(selected);
}

bool TtmShellTreeView::EditPath(const QString& APath) {
  const QModelIndex index = IndexOf(APath);
  if (!index.isValid()) return false;
  scrollTo(index);
  edit(index);
  return true;
}

void TtmShellTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (OnDragOver && OnDragOver(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

// Unlike entering, moving also needs a folder under the pointer, so empty space refuses the drop.
void TtmShellTreeView::dragMoveEvent(QDragMoveEvent* event) {
  if (OnDragOver && OnDragOver(event->mimeData()) &&
      indexAt(event->position().toPoint()).isValid()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

// The base handler is not called, so the model never carries out a drop itself; the folder only
// goes to OnDrop.
void TtmShellTreeView::dropEvent(QDropEvent* event) {
  if (!OnDragOver || !OnDragOver(event->mimeData())) {
    event->ignore();
    return;
  }
  const QString path = PathOf(indexAt(event->position().toPoint()));
  event->acceptProposedAction();
  if (OnDrop) OnDrop(path);
}

// --- controller --------------------------------------------------------------------

TtmcxShellTreeController::TtmcxShellTreeController(QObject* AOwner) : QObject(AOwner) {}

// Null detaches. The old tree is unhooked first, so its signals and callbacks no longer reach this
// controller.
void TtmcxShellTreeController::SetShellTreeView(TtmShellTreeView* AValue) {
  if (FShellTreeView) {
    FShellTreeView->selectionModel()->disconnect(this);
    FShellTreeView->FileSystem()->disconnect(this);
    FShellTreeView->OnDragOver = nullptr;
    FShellTreeView->OnDrop = nullptr;
  }
  FShellTreeView = AValue;
  if (!FShellTreeView) return;
  connect(FShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { SelectionChanged(); });
  // A rename may leave the current row unchanged, so the selection signal cannot be relied on to
  // report the new path.
  connect(FShellTreeView->FileSystem(), &QFileSystemModel::fileRenamed, this, [this] {
    // A folder was given a new name in place.
    FShellTreeView->Reread();
    RequestNotify();
  });
  FShellTreeView->OnDragOver = [](const QMimeData* AMime) {
    return AMime && AMime->hasFormat(QString::fromLatin1(kWorkbookRowMimeType));
  };
  FShellTreeView->OnDrop = [this](const QString& APath) {
    if (!APath.isEmpty() && OnDragDrop) OnDragDrop(APath);
  };
}

bool TtmcxShellTreeController::Focused() const {
  return FShellTreeView && FShellTreeView->hasFocus();
}

// FIsUpdating keeps the selection changes made here from raising the event. When the current
// folder cannot be shown, the selection is cleared but FCurrentPath keeps its value.
void TtmcxShellTreeController::Refresh() {
  if (!FShellTreeView) return;
  FIsUpdating = true;
  if (TtmFileUtils::IsExistDirectory(FRootPath)) {
    FShellTreeView->SetRoot(FRootPath);
  } else {
    FShellTreeView->SetRoot(QString());
    FRootPath.clear();
  }
  if (TtmFileUtils::IsExistDirectory(FCurrentPath) && FShellTreeView->SelectPath(FCurrentPath)) {
  } else {
    FShellTreeView->ClearSelection();
  }
  FShellTreeView->expand(FShellTreeView->model()->index(0, 0, FShellTreeView->rootIndex()));
  FIsUpdating = false;
}

void TtmcxShellTreeController::SelectionChanged() {
  if (FIsUpdating) return;
  FShellTreeView->expand(FShellTreeView->currentIndex());
  RequestNotify();
}

void TtmcxShellTreeController::RequestNotify() {
  if (FIsNotifiedCurrentPathChange) return;
  FIsNotifiedCurrentPathChange = true;
  TtmViewMessage::Notify(this, &TtmcxShellTreeController::DoNotify);
}

// Until this runs, CurrentPath still gives the previous folder. The flag falls last, so changes
// made inside the handler queue no further notice.
void TtmcxShellTreeController::DoNotify(const QVariant&) {
  if (FShellTreeView) FCurrentPath = FShellTreeView->SelectedPath();
  if (OnChangeCurrentPath) OnChangeCurrentPath(this);
  FIsNotifiedCurrentPathChange = false;
}

bool TtmcxShellTreeController::CreateNewFolder(QWidget* AOwnerControl, bool AIsShowPopupOnError) {
  // Without a current folder there is nowhere to make one (never the working folder).
  const QString path =
      FCurrentPath.isEmpty()
          ? QString()
          : TtmFileUtils::BuildDifferentDirectory(
                QDir(FCurrentPath).filePath(QStringLiteral("New Folder")), 0);
  if (!path.isEmpty() && TtmFileUtils::EnsureDirectory(path)) {
    Refresh();
    // Refresh leaves the parent folder selected, and the edit of the new one is posted as a
    // message. A finished rename comes back through the fileRenamed hook.
    TtmViewMessage::Notify(this, &TtmcxShellTreeController::DoEditNewFolder, QVariant(path));
  } else if (AIsShowPopupOnError) {
    TtmPopup::MsgCannotCreateDirectory(AOwnerControl, path, !TtmFileUtils::IsWritable(path));
  }
  return !path.isEmpty() && TtmFileUtils::IsExistDirectory(path);
}

// The tree may have been detached since the message was posted.
void TtmcxShellTreeController::DoEditNewFolder(const QVariant& AParam) {
  if (FShellTreeView) FShellTreeView->EditPath(AParam.toString());
}
