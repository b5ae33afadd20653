// The vessel manager window's work: the folder tree (completion, selection,
// the menu's commands, label edits, drops), the two pages and the search, the
// tool bar's commands and the Right hint.

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/mvcxFocusControl.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSManager.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"
#include "vessellist/widgets/mvVLSManagerRows.h"
#include "vessellist/widgets/mvVesselReport.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kSelectVesselData = QStringLiteral("Please select vessel data.");
const QString kSelectAVessel = QStringLiteral("Please select a vessel.");

// The new item has no parent, so the caller must put it in the tree or delete it. setFlags
// replaces Qt's default flags, so the drag and drop flags that a fresh item carries are gone.
QTreeWidgetItem* MakeFolderNode(const QString& ACaption, bool AIsRoot) {
  auto* item = new QTreeWidgetItem(QStringList(ACaption));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The root's label is never edited.
  if (!AIsRoot) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  return item;
}

// Compares addresses and never reads through AItem, so a stale pointer to an item that has left
// the tree can be asked about. FolderEdited and DropOnFolder call it before they use the item they
// were handed. The iterator walks all levels, not just the top one.
bool TreeHolds(QTreeWidget* ATree, QTreeWidgetItem* AItem) {
  if (!AItem) return false;
  QTreeWidgetItemIterator it(ATree);
  for (; *it; ++it) {
    if (*it == AItem) return true;
  }
  return false;
}

}  // namespace

// --- Folder tree ---------------------------------------------------------------------

QTreeWidgetItem* TVLSManagerForm::RootNode() const {
  // The first top-level item counts as the root, by position and not by caption. The result is
  // null while the tree is empty, so callers test it first.
  return FTree->topLevelItemCount() > 0 ? FTree->topLevelItem(0) : nullptr;
}

// Rebuilds the tree from (level, caption) pairs given in display order. clear() deletes the old
// items, so item pointers taken before this call are no longer valid.
void TVLSManagerForm::SetTreeLines(const TTreeLines& ALines) {
  FTree->clear();
  // The stack holds the path to the last item, one entry per level. For the levels 0, 1, 2, 1 with
  // captions A, B, C, D the stack is A, B, C when D arrives; it is cut to one entry, so D becomes
  // a child of A, beside B.
  QList<QTreeWidgetItem*> parents;
  for (const auto& [level, caption] : ALines) {
    while (parents.size() > level) parents.removeLast();
    // Just the very first line makes the fixed root. A later line of level 0 also becomes a
    // top-level item, but with an editable label.
    QTreeWidgetItem* item = MakeFolderNode(caption, parents.isEmpty() && FTree->topLevelItemCount() == 0);
    if (parents.isEmpty()) {
      FTree->addTopLevelItem(item);
    } else {
      parents.last()->addChild(item);
    }
    parents << item;
  }
  FTree->expandAll();
}

// Completes the tree instead of rebuilding it: the captions already there go to the vessel list,
// and the folders it returns as Added are appended under the root. Existing nodes are not removed
// here, so a folder without vessels stays, and so does the current item.
void TVLSManagerForm::SearchVesselList() {
  QStringList captions;
  for (const auto& line : TreeLines()) captions << line.second;
  TmvVesselFolders folders;
  if (FPresenter->FVLS) {
    folders = FPresenter->FVLS->SearchVesselList(captions);
  } else {
    // Without a vessel list there is nothing to add, but the tree still gets its root.
    folders.RootCaption = TmvVLSManagerPresenter::kAllVesselsFolder;
  }
  // Painting is held back until the nodes are in and expanded. An early return put in between
  // would leave the tree frozen.
  FTree->setUpdatesEnabled(false);
  QTreeWidgetItem* root = RootNode();
  if (!root) {
    root = MakeFolderNode(folders.RootCaption, true);
    FTree->addTopLevelItem(root);
  } else if (root->text(0) != folders.RootCaption) {
    root->setText(0, folders.RootCaption);
  }
  root->setFlags(root->flags() & ~Qt::ItemIsEditable);
  for (const QString& folder : folders.Added) root->addChild(MakeFolderNode(folder, false));
  FTree->expandAll();
  FTree->setUpdatesEnabled(true);
}

// An empty string means that no item is current. The caption is trimmed here, while SelectFolder
// compares the untrimmed text.
QString TVLSManagerForm::SelectedFolder() const {
  QTreeWidgetItem* item = FTree->currentItem();
  return item ? item->text(0).trimmed() : QString();
}

// The match is exact and case-sensitive, and the first hit from the top wins when captions repeat.
// Without a hit the current item stays as it was and the result is false.
bool TVLSManagerForm::SelectFolder(const QString& ACaption) {
  QTreeWidgetItemIterator it(FTree);
  for (; *it; ++it) {
    if ((*it)->text(0) == ACaption) {
      FTree->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void TVLSManagerForm::ShowSelectedFolder() {
  if (FTree->currentItem()) FPresenter->ShowFolder(SelectedFolder());
}

// The entries are addressed by their position in the menu, so a change to the order of FPopup's
// actions must be made here too. The second and third need a folder other than the root, which is
// told by its caption; a click beside the items gives a null AItem and disables both.
void TVLSManagerForm::PreparePopup(QTreeWidgetItem* AItem) {
  const QList<QAction*> entries = FPopup->actions();
  const bool onFolder = AItem && AItem->text(0) != TmvVLSManagerPresenter::kAllVesselsFolder;
  entries[0]->setEnabled(true);
  entries[1]->setEnabled(onFolder);
  entries[2]->setEnabled(onFolder);
}

// The folder exists only as a tree node at first: no vessel is changed here. The root is expanded
// before editItem so that the new node is visible for its label editor.
void TVLSManagerForm::NewFolder() {
  QTreeWidgetItem* root = RootNode();
  if (!root) return;
  QTreeWidgetItem* folder = MakeFolderNode(QStringLiteral("New Folder"), false);
  root->addChild(folder);
  root->setExpanded(true);
  FTree->setCurrentItem(folder);
  FTree->editItem(folder);
  FPresenter->ShowFolder(QStringLiteral("New Folder"));
}

void TVLSManagerForm::RenameFolder() {
  QTreeWidgetItem* item = FTree->currentItem();
  if (item && item != RootNode()) FTree->editItem(item);
}

// Renaming a folder means moving its vessels to the new name, as the folder is just the
// TreeListName of each vessel. The item must still show its old caption when this is called,
// because an equal text counts as no change.
void TVLSManagerForm::FolderEdited(QTreeWidgetItem* AItem, const QString& AText) {
  if (!TreeHolds(FTree, AItem) || AItem == RootNode()) return;
  const QString caption = AText.trimmed();
  // An empty caption names no folder: the edit is dropped.
  if (caption.isEmpty() || caption == AItem->text(0)) return;
  // The vessels are taken from the rows the grid holds at this moment, so the grid has to be
  // showing the edited folder. Ids that the presenter cannot resolve are skipped.
  QList<TmvVesselData*> shown;
  for (int id : RowIDs()) {
    if (TmvVesselData* vessel = FPresenter->GetVessel(id)) shown << vessel;
  }
  // A folder with no rows has nothing to send and counts as moved.
  const bool moved = shown.isEmpty() || MoveVesselsToFolder(shown, caption, true);
  FRefreshTreeTimer->start();
  if (caption == TmvVLSManagerPresenter::kAllVesselsFolder && moved) {
    // The folder merges into the root.
    if (FTree->currentItem() == AItem) FTree->setCurrentItem(RootNode());
    delete AItem;
    return;
  }
  AItem->setText(0, caption);
}

// The order matters: the vessels are moved while the grid still lists them, then the node goes,
// and only then is the tree completed and the root shown. Refilling the grid first would lose the
// list of vessels to move.
void TVLSManagerForm::DeleteFolder() {
  QTreeWidgetItem* item = FTree->currentItem();
  if (!item || item == RootNode()) return;
  MoveShownVesselsToFolder(TmvVLSManagerPresenter::kAllVesselsFolder);
  delete item;
  SearchVesselList();
  if (RootNode()) FTree->setCurrentItem(RootNode());
  ShowSelectedFolder();
}

void TVLSManagerForm::MoveShownVesselsToFolder(const QString& AFolderName) {
  QList<TmvVesselData*> shown;
  for (int id : RowIDs()) {
    if (TmvVesselData* vessel = FPresenter->GetVessel(id)) shown << vessel;
  }
  if (!shown.isEmpty()) MoveVesselsToFolder(shown, AFolderName.trimmed(), true);
  FRefreshTreeTimer->start();
}

// Writes the new folder name into the vessels, sends them all as records in one call and copies
// the records back into the same objects. The caller's pointers therefore stay valid and carry
// what the call left in the records.
bool TVLSManagerForm::MoveVesselsToFolder(const QList<TmvVesselData*>& AVessels, const QString& AFolderName,
                                          bool ASaveXML) {
  _VESSEL_RECORD_ARRAY records;
  for (TmvVesselData* vessel : AVessels) {
    vessel->TreeListName = AFolderName;
    _VESSEL_RECORD record;
    TmvVLS::VesselDataToRecord(*vessel, record);
    records.push_back(record);
  }
  const bool result = FPresenter->ModifyVesselToServer(records, ASaveXML);
  // Record i belongs to vessel i, so both lists must keep their order. The loop stops at the
  // shorter of the two.
  for (int i = 0; i < AVessels.size() && i < int(records.size()); ++i) {
    TmvVLSManagerPresenter::VesselRecordToData(records[size_t(i)], *AVessels[i]);
  }
  return result;
}

// Moves the selected grid rows to the folder they were dropped on. A drop on the folder that is
// already current does nothing.
void TVLSManagerForm::DropOnFolder(QTreeWidgetItem* ATarget) {
  QTreeWidgetItem* selected = FTree->currentItem();
  if (!TreeHolds(FTree, ATarget) || !selected) return;
  const QString target = ATarget->text(0).trimmed();
  if (target == selected->text(0).trimmed()) return;
  TmvHourGlassScope hourglass(nullptr);
  QList<TmvVesselData*> moving;
  // The question about linked vessels comes once per drop. With A unlinked and B and C linked, it
  // appears at B; after Yes, C is passed over silently and only A moves. After No the whole drop
  // ends, A included.
  bool asked = false;
  for (const QModelIndex& index : FGrid->selectionModel()->selectedRows()) {
    // The row number indexes FRows->Rows directly, so the model must show the rows in that same
    // order. A row with an empty id cell is passed over.
    const TtmrViewSet& id = FRows->Rows[size_t(index.row())].Cells[colID];
    TmvVesselData* vessel = id.IsEmpty() ? nullptr : FPresenter->GetVessel(id.GetInteger());
    if (!vessel) continue;
    if (!vessel->Linked) {
      moving << vessel;
      continue;
    }
    if (asked) continue;
    asked = true;
    if (!mvUtilsForUI::AskYesNo(QStringLiteral("Linked vessel cannot be moved to other folder.\n"
                                               "Do you want to proceed except linked vessels?"),
                                TmvFocusType::ftYes, this))
      return;
  }
  if (moving.isEmpty()) return;
  if (MoveVesselsToFolder(moving, target, true)) ShowSelectedFolder();
}

// --- Pages and search -----------------------------------------------------------------

void TVLSManagerForm::ShowSearchPage() {
  // The two actions are set by hand as a pair, one on and the other off. The search page starts
  // from all vessels, whatever folder is current in the tree.
  Action(QStringLiteral("acSearchVessel"))->setChecked(true);
  Action(QStringLiteral("acFolders"))->setChecked(false);
  FPresenter->ShowFolder(TmvVLSManagerPresenter::kAllVesselsFolder);
  FPages->setCurrentIndex(1);
}

void TVLSManagerForm::ShowFoldersPage() {
  // Returning to the folders refills the grid from the current folder, which replaces any search
  // result still shown.
  Action(QStringLiteral("acFolders"))->setChecked(true);
  Action(QStringLiteral("acSearchVessel"))->setChecked(false);
  ShowSelectedFolder();
  FPages->setCurrentIndex(0);
}

void TVLSManagerForm::Search() {
  // The texts are passed on by position, so the order of the names in this list must match the
  // arguments of SearchVessels.
  QStringList texts;
  for (const char* name : {"edtMV", "edtDWTFrom", "edtDWTTo", "edtFlag", "edtBuilt"})
    texts << SearchEdit(QLatin1String(name))->text().trimmed();
  // Joining the trimmed texts gives an empty string only if all five fields are blank; then the
  // full list is shown instead of a search.
  if (texts.join(QString()).isEmpty()) {
    FPresenter->ShowFolder(TmvVLSManagerPresenter::kAllVesselsFolder);
    return;
  }
  FPresenter->SearchVessels(texts[0], texts[1], texts[2], texts[3], texts[4]);
}

void TVLSManagerForm::ClearSearch() {
  for (const char* name : {"edtMV", "edtDWTFrom", "edtDWTTo", "edtFlag", "edtBuilt"})
    SearchEdit(QLatin1String(name))->clear();
  FPresenter->ShowFolder(TmvVLSManagerPresenter::kAllVesselsFolder);
}

// --- Tool bar -------------------------------------------------------------------------

void TVLSManagerForm::NewVessel() {
  {
    // The inner block ends the hourglass scope before the grid is refilled.
    TmvHourGlassScope hourglass(nullptr);
    FPresenter->NewVessel(SelectedFolder());
  }
  ShowSelectedFolder();
}

void TVLSManagerForm::EditVessel() {
  if (FGrid->currentIndex().row() < 0) {
    mvUtilsForUI::ShowMessageBox(kSelectVesselData, 2, this);
    return;
  }
  TmvHourGlassScope hourglass(nullptr);
  FPresenter->EditVessel();
}

void TVLSManagerForm::SelectData() {
  if (FGrid->currentIndex().row() < 0) {
    mvUtilsForUI::ShowMessageBox(kSelectVesselData, 2, this);
    return;
  }
  const int id = GetFocusedVesselID();
  // A negative id means that the focused row has no vessel, and the dialog stays open.
  if (id < 0) return;
  // Set before accept(), so that the caller finds the choice in place once the dialog has closed.
  FSelectedVessel = FPresenter->GetVessel(id);
  accept();
}

// The row's grant text decides between two deletions. An empty one deletes that single vessel; any
// other text marks a shared vessel, and then all vessels of the same user are unlinked together.
void TVLSManagerForm::DeleteVessel() {
  const int row = FGrid->currentIndex().row();
  if (row < 0) {
    mvUtilsForUI::ShowMessageBox(kSelectVesselData, 2, this);
    return;
  }
  if (FGrid->selectionModel()->selectedRows().size() >= 2) {
    mvUtilsForUI::ShowInfoMessage(QStringLiteral("Delete one by one."), this);
    return;
  }
  // From here on the total is refreshed on every way out, also after a No or a refused request.
  const auto total = qScopeGuard([this] { ShowTotal(); });
  const int id = GetFocusedVesselID();
  if (CellText(row, colGrant).isEmpty()) {
    if (!mvUtilsForUI::AskYesNo(QStringLiteral("Do you really want to delete?"), TmvFocusType::ftYes, this)) return;
    TmvHourGlassScope hourglass(nullptr);
    // A vessel the service refused to delete keeps its row (and its place in
    // the list): what the grid shows is what the service holds.
    if (!FPresenter->DeleteVesselToServer(id)) return;
    FPresenter->DeleteVessel(id);
    // The service, the presenter's list and the grid's rows are changed in this order, and the
    // model is reloaded last so that it shows the shortened rows.
    FRows->Rows.erase(FRows->Rows.begin() + row);
    ReloadModel();
    return;
  }
  TmvVesselData* owner = FPresenter->GetVessel(id);
  if (!owner) return;
  // A copy, because the vessel it comes from is among those DeleteUserVessels takes away below.
  const QString userID = owner->UserID;
  const int count = FPresenter->UserVesselCount(userID);
  const QString question = QStringLiteral("Do you want to unlink all the vessels shared by \"%1\"?\n"
                                          "Total %2 vessels shared will be unlinked.")
                               .arg(CellText(row, colCreator))
                               .arg(count);
  if (!mvUtilsForUI::AskYesNo(question, TmvFocusType::ftYes, this)) return;
  TmvHourGlassScope hourglass(nullptr);
  if (!FPresenter->ReleaseSharedLinkedVesselUser(userID)) return;
  FPresenter->DeleteUserVessels(userID);
  ShowSelectedFolder();
}

void TVLSManagerForm::SendMail() {
  // Stopping the timer first gives one mail per start, even if this is reached while it is still
  // running.
  FDelayOutlookTimer->stop();
  if (FGrid->currentIndex().row() < 0) {
    mvUtilsForUI::ShowInfoMessage(kSelectAVessel, this);
    return;
  }
  // A row without a vessel name is left without a message.
  if (CellText(FGrid->currentIndex().row(), colVesselName).isEmpty()) return;
  if (TmvVesselData* vessel = FocusedVessel()) MailVesselReport(*vessel);
}

void TVLSManagerForm::Print() {
  if (FGrid->currentIndex().row() < 0) {
    mvUtilsForUI::ShowInfoMessage(kSelectAVessel, this);
    return;
  }
  if (CellText(FGrid->currentIndex().row(), colVesselName).isEmpty()) return;
  TmvVesselData* vessel = FocusedVessel();
  ItmVesselReport* report = ItmVesselReport::Current();
  // Without a registered report or a focused vessel nothing is previewed.
  if (vessel && report) report->Preview(*vessel, this);
}

void TVLSManagerForm::ShareManager() {
  TmvHourGlassScope hourglass(nullptr);
  FPresenter->ShowShareManager();
}

// Shared ending of Refresh and CleanUpdate. The tree is completed first, since a newly loaded
// folder may need a node; a current folder is kept and the root is chosen only if there is none.
void TVLSManagerForm::AfterRefreshLoad() {
  SearchVesselList();
  if (!FTree->currentItem() && RootNode()) FTree->setCurrentItem(RootNode());
  ShowSelectedFolder();
}

void TVLSManagerForm::Refresh() {
  QAction* refresh = Action(QStringLiteral("acRefresh"));
  TmvHourGlassScope hourglass(nullptr);
  refresh->setEnabled(false);
  // The guard enables the action again on every exit, also if loading throws.
  const auto enable = qScopeGuard([refresh] { refresh->setEnabled(true); });
  FPresenter->LoadFromServer();
  AfterRefreshLoad();
}

// Unlike Refresh, this empties the vessel list before loading, so nothing held locally is carried
// over.
void TVLSManagerForm::CleanUpdate() {
  QAction* refresh = Action(QStringLiteral("acRefresh"));
  QAction* clean = Action(QStringLiteral("acCleanUpdate"));
  TmvHourGlassScope hourglass(nullptr);
  refresh->setEnabled(false);
  clean->setEnabled(false);
  const auto enable = qScopeGuard([this, refresh, clean] {
    ShowTotal();
    refresh->setEnabled(true);
    clean->setEnabled(true);
  });
  FPresenter->ClearVesselList();
  FPresenter->LoadFromServer();
  AfterRefreshLoad();
}

void TVLSManagerForm::ImportVesselFiles() {
  // The import and the reload after it are one action: a failure is told once.
  const TmvVLS::TmvUserAction action(FPresenter->FVLS);
  // Declared after the user action and therefore run before that one ends: the refresh still falls
  // within the same action. Swapping the two declarations would break this.
  const auto after = qScopeGuard([this] {
    Refresh();
    raise();
    activateWindow();
  });
  FPresenter->ImportVesselFiles(SelectedFolder());
}

void TVLSManagerForm::DeleteAllVessels() {
  if (!mvUtilsForUI::AskYesNoOfKind(QStringLiteral("All Vessel Data will be deleted. Do you wish to continue?"), 3,
                                    TmvFocusType::ftYes, this))
    return;
  TmvHourGlassScope hourglass(nullptr);
  // The deletion and the reload after it are one action: a failure is told once.
  const TmvVLS::TmvUserAction action(FPresenter->FVLS);
  // The local list is emptied only when the service has deleted its vessels. The refresh follows
  // in both cases and shows what the service holds.
  if (FPresenter->DeleteAllVesselToServer()) FPresenter->ClearVesselList();
  Refresh();
}

// --- Right hint -----------------------------------------------------------------------

void TVLSManagerForm::HoverCell(int ARow, int AColumn, const QPoint& AGlobalPos) {
  // A negative row or column means that the mouse is over no cell.
  if (ARow < 0 || AColumn < 0) {
    FHintTimer->stop();
    FHint->HideToolTips();
    return;
  }
  // Mouse moves within a cell whose hint is up change nothing, so the hint does not flicker and
  // its pause is not restarted.
  if (ARow == FHintRecord && AColumn == FHintColumn && FIsHintShown) return;
  FHint->HideToolTips();
  FHintTimer->stop();
  FHintRecord = ARow;
  FHintColumn = AColumn;
  FIsHintShown = false;
  if (AColumn != colGrant || ARow < 1) return;
  const QString grant = CellText(ARow, colGrant);
  // Grant texts other than these two leave the hint empty, and nothing is shown.
  QString hint;
  if (grant == QLatin1String("Read")) hint = QStringLiteral("Read Only Right");
  if (grant == QLatin1String("Write")) hint = QStringLiteral("Read and Write Right");
  if (hint.isEmpty()) return;
  Q_UNUSED(AGlobalPos);
  FHint->ShowToolTips(hint, Qt::black);
  // The hint stays for the hint pause, not the tip's own short one.
  FHint->HideTimer()->stop();
  FIsHintShown = true;
  FHintTimer->start();
}

void TVLSManagerForm::HintTimerTick() {
  FHintTimer->stop();
  FHint->HideToolTips();
  // With the flag cleared, the next move over the same cell can bring the hint up again.
  FIsHintShown = false;
}
