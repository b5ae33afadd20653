/*
 * Runs the modal dialog that browses, searches and manages workbook files. OpenWorkbook prepares
 * the view model, loads the root folder, shows the dialog and hands back the chosen file. Folder
 * changes in the tree go through LoadFolder, which fills the view model under a progress bar;
 * RefreshList then copies the model's items into the file view. Search, delete and move also end
 * in RefreshList, so the list follows the model. FLinks supplies the view model, the progress bar
 * and the callbacks into the rest of the program.
 */
#include "shell/files/tmOpenWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/text/tmUtils.h"
#include "platform/tmRegistry.h"
#include "shell/core/tmOpenWorkbookViewModel.h"
#include "shell/files/tmDirectoryExplorerForm.h"
#include "shell/files/tmWorkbookSearchView.h"
#include "shell/files/tmcxShellTreeController.h"
#include "shell/tmProgressBar.h"
#include "ui/tmAction.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kOpenWorkbookFormSource = QStringLiteral("OpenWorkbookForm");
// RestoreProperties and StoreProperties share this key; changing it makes layouts already stored
// unreachable.
const QString kPropertiesKey =
    QStringLiteral("\\Software\\Mavrel\\Tallymar\\TallymarOpenWorkbookPropertiesStore");
const QString kSelectWorkbook = QStringLiteral("Please select a workbook.");
const QString kSelectWorkbookOrFolder = QStringLiteral("Please select a workbook or a folder.");

using C = TtmeWorkbookFileColumn;
// The stored column widths, by value name.
const std::pair<const char*, C> kStoredColumns[] = {
    {"FileNameWidth", C::FileName}, {"VoyageWidth", C::Voyage},     {"MVWidth", C::MV},
    {"AccountWidth", C::Account},   {"CargoWidth", C::Cargo},       {"QuantityWidth", C::Quantity},
    {"CBaseWidth", C::CBase},       {"HireWidth", C::Hire},         {"ProfitWidth", C::Profit},
    {"ModifiedWidth", C::Modified},
};

// Shows a fixed error from a local copy, unlike ShowError, which shows whatever GlobalError holds
// at that moment.
void ShowNotFoundFile() {
  TtmError error = ErrNotFoundFile;
  TtmPopup::MsgError(error, false);
}

}  // namespace

TtmOpenWorkbookForm::TtmOpenWorkbookForm(const TtmrOpenWorkbookLinks& ALinks, QWidget* AParent)
    : TtmSubForm(AParent), FLinks(ALinks), FActionList(new TtmActionList(this)),
      FToolBar(new QToolBar(this)), FPages(new QStackedWidget(this)),
      FShellTreeView(new TtmShellTreeView(this)), FSearchView(new TtmWorkbookSearchView(this)),
      FFileView(new TtmWorkbookFileView(this)), FTreeController(new TtmcxShellTreeController(this)),
      FStatusBar(new QStatusBar(this)) {
  setWindowTitle(QStringLiteral("Open Workbook"));
  setMinimumSize(500, 300);
  resize(1205, 730);

  // While the list is rebuilt or the dialog is closing, every action is swallowed.
  FActionList->OnExecute = [this](QAction*, bool& AHandled) {
    // FIsBusy is set by RefreshList for its own duration; FIsModalResultPending is set by
    // AcOpenExecute and stays set until the next OpenWorkbook.
    if (FIsBusy || FIsModalResultPending) AHandled = true;
  };
  BuildToolBar();

  FPages->addWidget(FShellTreeView);
  FPages->addWidget(FSearchView);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(FPages);
  splitter->addWidget(FFileView);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 945});
  // The loop variable is a reference to the pointer, so the loop fills the array itself. The third
  // label, which shows the loaded folder, gets the stretch and takes the spare width.
  for (QLabel*& panel : FStatusPanels) {
    panel = new QLabel(FStatusBar);
    FStatusBar->addWidget(panel, panel == FStatusPanels[2] ? 1 : 0);
  }
  FStatusPanels[0]->setMinimumWidth(50);
  FStatusPanels[1]->setMinimumWidth(150);
  FStatusBar->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(splitter, 1);
  layout->addWidget(FStatusBar);

  FTreeController->SetShellTreeView(FShellTreeView);
  FTreeController->OnChangeCurrentPath = [this](QObject*) { DoChangeCurrentPath(); };
  FTreeController->OnDragDrop = [this](const QString& APath) { DoDragDrop(APath); };
  // Triggers the action instead of calling AcOpenExecute, so opening from the list takes the same
  // route as the toolbar button.
  FFileView->OnOpenItem = [this](QObject*, const TtmrWorkbookFileData&) { AcOpen->trigger(); };
  // Remembers the workbook when the drag begins; the drop reports only the target folder, so
  // DoDragDrop takes the source from FDragData.
  FFileView->OnBeginDragItem = [this](QObject* ASender, const TtmrWorkbookFileData& AData) {
    FDragSource = ASender;
    FDragData = AData;
  };
  FSearchView->OnSearch = [this](QObject*) { DoSearch(); };
  // Comes last because it sets column widths on the file view and replaces the default size given
  // above.
  RestoreProperties();
}

TtmOpenWorkbookForm::~TtmOpenWorkbookForm() = default;

// Binds a member function to a new action. With an empty hint no tool tip is set, so Qt falls back
// to one derived from the caption.
TtmAction* TtmOpenWorkbookForm::MakeAction(const QString& ACaption, const QString& AHint,
                                           void (TtmOpenWorkbookForm::*AHandler)()) {
  auto* action = new TtmAction(FActionList, this);
  action->setText(ACaption);
  if (!AHint.isEmpty()) action->setToolTip(AHint);
  action->OnExecute = [this, AHandler](TtmAction*) { (this->*AHandler)(); };
  return action;
}

void TtmOpenWorkbookForm::BuildToolBar() {
  AcSearch = MakeAction(QStringLiteral("&Search..."), QStringLiteral("Search"),
                        &TtmOpenWorkbookForm::AcSearchExecute);
  AcFolders = MakeAction(QStringLiteral("&Folders..."), QStringLiteral("Folders Search"),
                         &TtmOpenWorkbookForm::AcFoldersExecute);
  AcDelete = MakeAction(QStringLiteral("Delete"), QStringLiteral("Delete"),
                        &TtmOpenWorkbookForm::AcDeleteExecute);
  AcSetRootDir = MakeAction(QStringLiteral("Set Root Directory"), QStringLiteral("Set Root Directory"),
                            &TtmOpenWorkbookForm::AcSetRootDirExecute);
  AcOpen = MakeAction(QStringLiteral("Open..."), QString(), &TtmOpenWorkbookForm::AcOpenExecute);
  AcRefresh = MakeAction(QStringLiteral("Refresh"), QString(), &TtmOpenWorkbookForm::AcRefreshExecute);
  AcSendToEmail = MakeAction(QStringLiteral("Send to E-mail"),
                             QStringLiteral("Send to E-mail Recipient (as Attachment)..."),
                             &TtmOpenWorkbookForm::AcSendToEmailExecute);
  AcNewFolder = MakeAction(QStringLiteral("New Folder"), QString(),
                           &TtmOpenWorkbookForm::AcNewFolderExecute);
  AcHelp = MakeAction(QStringLiteral("AcHelp"), QStringLiteral("Help"),
                      &TtmOpenWorkbookForm::AcHelpExecute);
  // Without a support page callback, Help is disabled, and the "?" button below copies that state
  // once.
  AcHelp->setEnabled(bool(FLinks.OpenSupportPage));
  AcRefreshBySystem = MakeAction(QStringLiteral("AcRefreshBySystem"), QString(),
                                 &TtmOpenWorkbookForm::AcRefreshExecute);

  // The exclusive group makes Search and Folders behave like two radio buttons: checking one
  // unchecks the other.
  auto* pair = new QActionGroup(this);
  pair->setExclusive(true);
  for (TtmAction* action : {AcSearch, AcFolders}) {
    action->setCheckable(true);
    pair->addAction(action);
  }
  AcFolders->setChecked(true);

  FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FToolBar->addAction(AcSearch);
  FToolBar->addAction(AcFolders);
  FToolBar->addAction(AcSetRootDir);
  FToolBar->addSeparator();
  FToolBar->addAction(AcNewFolder);
  FToolBar->addAction(AcRefresh);
  FToolBar->addSeparator();
  FToolBar->addAction(AcOpen);
  FToolBar->addAction(AcDelete);
  FToolBar->addSeparator();
  FToolBar->addAction(AcSendToEmail);
  FToolBar->addSeparator();
  // The "?" button runs Help.
  auto* help = new QAction(QStringLiteral("?"), this);
  help->setToolTip(QStringLiteral("Help"));
  help->setEnabled(AcHelp->isEnabled());
  connect(help, &QAction::triggered, AcHelp, [this] { AcHelp->ExecuteGuarded(); });
  FToolBar->addAction(help);
}

void TtmOpenWorkbookForm::AcHelpExecute() {
  if (FLinks.OpenSupportPage) FLinks.OpenSupportPage();
}

// GlobalError must still hold the failure to report, so call this right after the failing step.
void TtmOpenWorkbookForm::ShowError() { TtmPopup::MsgError(GlobalError, true); }

bool TtmOpenWorkbookForm::IsSearchPage() const { return FPages->currentWidget() == FSearchView; }

// Returns 1 when a workbook was opened and 3 when the preparation failed; otherwise the dialog's
// own modal result. AOpened is written for 1 only and is left alone in the other cases.
int TtmOpenWorkbookForm::OpenWorkbook(QWidget* AOwnerForm, TtmrWorkbookFileData& AOpened) {
  FOwnerForm = AOwnerForm;
  // The form can be shown repeatedly, so flags and data from an earlier showing are cleared first.
  // A pending flag left set by the last successful open would swallow every action.
  FIsBusy = false;
  FIsModalResultPending = false;
  FOpenedData = {};
  TtmOpenWorkbookCustomViewModel* viewModel = FLinks.ViewModel;
  if (!viewModel || !viewModel->DisableBackgroundTask()) {
    ShowError();
    return 3;
  }
  if (!viewModel->Activate()) {
    ShowError();
    return 3;
  }
  int result = 3;
  const QString root = FLinks.GetRootDir ? FLinks.GetRootDir() : QString();
  // Loads the root folder before the dialog appears, so a failure is reported without showing an
  // empty dialog.
  if (SetRoot(root, root, true)) {
    FPages->setCurrentWidget(FShellTreeView);
    AcFolders->setChecked(true);
    result = ShowModal();
    StoreProperties();
  } else {
    ShowError();
  }
  viewModel->Deactivate(false);
  // The root is asked for again, not taken from the variable above, because Set Root Directory may
  // have changed it while the dialog was up.
  viewModel->EnableBackgroundTask(FLinks.GetRootDir ? FLinks.GetRootDir() : QString());
  if (result == 1) AOpened = FOpenedData;
  return result;
}

// Loads a folder into the view model under the progress bar and returns whether that worked. The
// callback reports 1 for success or 3 for failure, and the error is shown there, so callers need
// not show it again.
bool TtmOpenWorkbookForm::LoadFolder(const QString& APath) {
  FLoadingFolder = APath;
  // During the first load from OpenWorkbook this form is still hidden, so the progress bar is
  // placed over the owner window instead.
  QWidget* owner = isVisible() ? this : FOwnerForm;
  TtmProgressBar& progress = *FLinks.ProgressBar;
  const int result = progress.ShowModal(
      TtmeProgressType::tmePrgtOpenWorkbook,
      [this, &progress](int& AModalResult) {
        const bool ok = FLinks.ViewModel->Load(FLoadingFolder);
        if (!ok) ShowError();
        // Runs after a failed load too, so the list shows what the model holds now and not the
        // previous folder's rows.
        RefreshList();
        progress.CompleteProgress();
        AModalResult = ok ? 1 : 3;
      },
      owner, 100, 150);
  return result == 1;
}

void TtmOpenWorkbookForm::RefreshList() {
  TtmLog::StartProfile();
  // Clears the flag on every way out of the function, so the actions work again. It sets false
  // rather than the earlier value, so two guards on the same flag must not be nested.
  struct BusyGuard {
    bool& Flag;
    explicit BusyGuard(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~BusyGuard() { Flag = false; }
  } busy(FIsBusy);
  TtmOpenWorkbookCustomViewModel* viewModel = FLinks.ViewModel;
  FFileView->ClearItems();
  // The model is read like a cursor: Iterate starts the pass, IsNext tests for another item and
  // Next fetches it.
  viewModel->Iterate();
  while (viewModel->IsNext()) {
    TtmrWorkBookFileViewItem item;
    viewModel->Next(item);
    FFileView->AddItem(item);
  }
  FFileView->Refresh();
  FStatusPanels[1]->setText(QStringLiteral("Result: (%1) Items").arg(FFileView->ItemCount()));
  FStatusPanels[2]->setText(viewModel->GetLoadDirectory());
  TtmLog::EndProfile(QStringLiteral("OpenWorkbookView Refresh Duration"), kOpenWorkbookFormSource);
}

// Makes a folder the root and shows a current folder below it; false when the current folder
// cannot be loaded. The load comes first, so on failure neither the stored root nor the tree has
// been changed.
bool TtmOpenWorkbookForm::SetRoot(const QString& ARootPath, const QString& ACurrentPath,
                                  bool AIsSaveRoot) {
  QString root = ARootPath;
  QString current = ACurrentPath;
  if (!TtmFileUtils::IsExistDirectory(ARootPath)) {
    root = FLinks.GetDefaultDataDir ? FLinks.GetDefaultDataDir() : TtmFileUtils::GetDesktopDir();
    // Nothing stored yet (the first use) is no failure worth a message.
    if (!ARootPath.isEmpty()) TtmPopup::MsgRootDirectoryCannotLoad(ARootPath, root, this);
  }
  // A replaced root makes the old current folder meaningless. For example, if D:/Work is gone and
  // the default is C:/Data, a current folder of D:/Work/2020 becomes C:/Data as well.
  if (root != ARootPath) current = root;
  if (!LoadFolder(current)) return false;
  // AcRefreshExecute passes false, so a fallback root met during a refresh is shown but not
  // stored.
  if (AIsSaveRoot && FLinks.SetRootDir) FLinks.SetRootDir(root);
  FTreeController->SetRootPath(root);
  // The model already holds this folder, so if the tree reports the change, DoChangeCurrentPath
  // finds nothing to load.
  FTreeController->SetCurrentPath(current);
  FTreeController->Refresh();
  return true;
}

// --- handlers ----------------------------------------------------------------------

void TtmOpenWorkbookForm::AcFoldersExecute() {
  AcFolders->setChecked(true);
  // When the folder page is already up, its list is current and no reload is made.
  if (!IsSearchPage()) return;
  FPages->setCurrentWidget(FShellTreeView);
  // The list may still hold search results, so the tree's folder is loaded again to make both
  // sides agree.
  LoadFolder(FTreeController->CurrentPath());
  for (TtmAction* action : {AcNewFolder, AcSetRootDir, AcRefresh}) action->setEnabled(true);
}

void TtmOpenWorkbookForm::AcSearchExecute() {
  AcSearch->setChecked(true);
  if (IsSearchPage()) return;
  FPages->setCurrentWidget(FSearchView);
  // These three work on the folder tree, which the search page hides; AcFoldersExecute enables
  // them again. The list keeps its rows until a search is run.
  for (TtmAction* action : {AcNewFolder, AcSetRootDir, AcRefresh}) action->setEnabled(false);
}

// Searches from the folder the model loaded last, optionally with its subfolders. The list is
// refreshed even when the search fails.
void TtmOpenWorkbookForm::DoSearch() {
  TtmOpenWorkbookCustomViewModel* viewModel = FLinks.ViewModel;
  if (!viewModel->Search(viewModel->GetLoadDirectory(), FSearchView->IsIncludeSubFolder(),
                         FSearchView->FileName(), FSearchView->MV(), FSearchView->CargoName()))
    ShowError();
  RefreshList();
}

void TtmOpenWorkbookForm::DoChangeCurrentPath() {
  TtmOpenWorkbookCustomViewModel* viewModel = FLinks.ViewModel;
  // Skips a second load when the tree reports the folder the model already holds, as can happen
  // after SetRoot.
  if (viewModel->GetIsLoaded() && viewModel->GetLoadDirectory() == FTreeController->CurrentPath())
    return;
  // LoadFolder has already shown the error, so only the tree is refreshed here.
  if (!LoadFolder(FTreeController->CurrentPath())) FTreeController->Refresh();
}

// Opens the selected workbook and closes the dialog with 1. If nothing is selected, the file is
// gone or loading fails, a message is shown and the dialog stays open for another choice.
void TtmOpenWorkbookForm::AcOpenExecute() {
  const TtmrWorkbookFileData data = FFileView->CurrentData();
  if (data.FileName.isEmpty()) {
    TtmPopup::Msg(kSelectWorkbook, TMsgDlgType::mtInformation, this);
    return;
  }
  // The list is a snapshot from the last refresh, so the file may have disappeared from the disk
  // since.
  if (!TtmFileUtils::IsExistFile(data.FileName)) {
    ShowNotFoundFile();
    return;
  }
  // Without a load callback the step counts as successful, and the caller just receives the chosen
  // file's data.
  const int result = FLinks.LoadWorkbook ? FLinks.LoadWorkbook(data.FileName, data.SheetUID, this) : 1;
  if (result != 1) {
    ShowError();
    return;
  }
  // Both are set before done, since OpenWorkbook copies FOpenedData once the modal loop ends and
  // no further action may run in between.
  FOpenedData = data;
  FIsModalResultPending = true;
  done(1);
}

// One command serves both sides: with the focus in the tree it deletes the folder, otherwise the
// workbook selected in the list.
void TtmOpenWorkbookForm::AcDeleteExecute() {
  if (FTreeController->Focused()) {
    DeleteFolder();
  } else {
    DeleteWorkbook();
  }
}

void TtmOpenWorkbookForm::DeleteFolder() {
  const QString path = FTreeController->CurrentPath();
  if (path.isEmpty()) {
    TtmPopup::Msg(kSelectWorkbookOrFolder, TMsgDlgType::mtInformation, this);
    return;
  }
  if (path == FTreeController->RootPath()) {
    TtmPopup::Msg(QStringLiteral("Cannot delete the root directory."), TMsgDlgType::mtInformation, this);
    return;
  }
  // Disabling the form keeps clicks and keys away from it while the folder is being moved.
  setEnabled(false);
  TtmFileUtils::MoveToRecycleBin(path);
  setEnabled(true);
  // Rereads whatever the move's outcome, so the tree reflects the folders actually there.
  FShellTreeView->Reread();
}

// Moves the file to the recycle bin first and then removes it from the view model. A workbook that
// is open in the program is refused before anything is touched.
void TtmOpenWorkbookForm::DeleteWorkbook() {
  const QString path = FFileView->CurrentData().FileName;
  if (path.isEmpty()) {
    TtmPopup::Msg(kSelectWorkbookOrFolder, TMsgDlgType::mtInformation, this);
    return;
  }
  if (FLinks.IsWorkbookOpen && FLinks.IsWorkbookOpen(path)) {
    TtmPopup::MsgWorkbookCannotDelete();
    return;
  }
  // If the file was not moved, the model and the list are left as they were.
  if (!TtmFileUtils::MoveToRecycleBin(path)) return;
  TtmProgressBar& progress = *FLinks.ProgressBar;
  const int result = progress.ShowModal(
      TtmeProgressType::tmePrgtDeleteWorkbook,
      [this, &progress, path](int& AModalResult) {
        // Success needs both the model's consent and the file's absence from its old path;
        // anything else gives 2 and the error below.
        if (FLinks.ViewModel->Delete(path) && !TtmFileUtils::IsExistFile(path)) {
          AModalResult = 1;
        } else {
          progress.CompleteProgress();
          AModalResult = 2;
        }
      },
      this, 100, 150);
  if (result != 1) ShowError();
  RefreshList();
}

// Moves the dragged workbook into the folder it was dropped on, keeping its file name. With no
// remembered workbook the drop is ignored.
void TtmOpenWorkbookForm::DoDragDrop(const QString& APath) {
  const QString source = FDragData.FileName;
  if (source.isEmpty()) return;
  if (FLinks.IsWorkbookOpen && FLinks.IsWorkbookOpen(source)) {
    TtmPopup::MsgCannotMoveWorkbook(false);
    return;
  }
  // For example, C:/Data/trip1 dropped on D:/Old gives D:/Old/trip1.
  const QString destination = QDir(APath).filePath(QFileInfo(source).fileName());
  // An existing file is not overwritten. Dropping a workbook on the folder it already lies in also
  // ends here, because the destination is then the source itself.
  if (TtmFileUtils::IsExistFile(destination)) {
    TtmPopup::MsgCannotMoveWorkbook(true);
    return;
  }
  TtmProgressBar& progress = *FLinks.ProgressBar;
  const int result = progress.ShowModal(
      TtmeProgressType::tmePrgtMoveWorkbook,
      [this, &progress, source, destination](int& AModalResult) {
        if (FLinks.ViewModel->Move(source, destination)) {
          AModalResult = 1;
        } else {
          progress.CompleteProgress();
          AModalResult = 3;
        }
      },
      this, 100, 150);
  if (result != 1) ShowError();
  RefreshList();
}

void TtmOpenWorkbookForm::AcNewFolderExecute() { FTreeController->CreateNewFolder(this, true); }

void TtmOpenWorkbookForm::AcSetRootDirExecute() {
  if (!FLinks.DirectoryExplorer) return;
  if (FLinks.DirectoryExplorer->SelectFolder(this, FTreeController->RootPath()) != 1) return;
  const QString folder = FLinks.DirectoryExplorer->SelectedPath();
  // The chosen folder becomes both root and current folder, and it is stored once it has loaded.
  SetRoot(folder, folder, true);
}

// Goes through SetRoot so that a root deleted meanwhile is replaced by the default folder;
// otherwise the user stays in the current folder.
void TtmOpenWorkbookForm::AcRefreshExecute() {
  SetRoot(FTreeController->RootPath(), FTreeController->CurrentPath(), false);
}

void TtmOpenWorkbookForm::AcSendToEmailExecute() {
  const TtmrWorkbookFileData data = FFileView->CurrentData();
  if (data.FileName.isEmpty()) {
    TtmPopup::Msg(kSelectWorkbook, TMsgDlgType::mtInformation, this);
    return;
  }
  if (!TtmFileUtils::IsExistFile(data.FileName)) {
    ShowNotFoundFile();
    return;
  }
  const quintptr handle = quintptr(winId());
  // The workbook file is the user's: it stays whatever becomes of the mail. A helper
  // that answers later that no mail program took it is told then.
  tmplatform::TmvMailHandOff handOff;
  // Captures nothing from the form, so it can still run after the dialog has closed.
  handOff.OnNotTaken = [] { TtmPopup::MsgError(GlobalError, true); };
  // A SendEmail callback in FLinks takes the place of the built-in route; the hand-off above is
  // passed to the built-in one only.
  const bool sent = FLinks.SendEmail ? FLinks.SendEmail(data.FileName, handle)
                                     : TtmUtils::SendEmail(data.FileName, handle, handOff);
  if (!sent) ShowError();
}

// --- form events -------------------------------------------------------------------

void TtmOpenWorkbookForm::showEvent(QShowEvent* event) {
  TtmSubForm::showEvent(event);
  // The form is reused, so a drag remembered from an earlier showing must not be taken for the
  // source of a new drop.
  FDragSource = nullptr;
  FDragData = {};
  TtmViewUtils::SetTopWindow(this);
  if (FOwnerForm) TtmViewUtils::SetCenterPosition(this, FOwnerForm);
}

void TtmOpenWorkbookForm::closeEvent(QCloseEvent* event) {
  FDragSource = nullptr;
  FDragData = {};
  TtmSubForm::closeEvent(event);
}

// QDialog's accept and reject pass through here as well, so the drag data is dropped however the
// dialog ends.
void TtmOpenWorkbookForm::done(int r) {
  FDragSource = nullptr;
  FDragData = {};
  TtmSubForm::done(r);
}

// --- stored layout -----------------------------------------------------------------

void TtmOpenWorkbookForm::RestoreProperties() {
  tmplatform::TmvRegistry registry;
  // Without a stored layout, the size from the constructor and the file view's own column widths
  // stay.
  if (!registry.OpenKeyReadOnly(kPropertiesKey)) return;
  const auto height = registry.ReadInteger(QStringLiteral("Height"));
  const auto width = registry.ReadInteger(QStringLiteral("Width"));
  // Applied only when both values exist, and raised to the form's minimum: a stored 400 by 250
  // becomes 500 by 300.
  if (height && width) resize(std::max(*width, 500), std::max(*height, 300));
  for (const auto& [name, column] : kStoredColumns) {
    // A column with no stored width keeps the one it has.
    if (const auto value = registry.ReadInteger(QString::fromLatin1(name)))
      FFileView->SetColumnWidth(column, *value);
  }
}

// Called after the dialog closes, whatever the result, so a cancelled showing also keeps its
// layout. The same column table serves reading and writing, which keeps the value names in step.
void TtmOpenWorkbookForm::StoreProperties() {
  tmplatform::TmvRegistry registry;
  if (!registry.OpenKey(kPropertiesKey, true)) return;
  registry.WriteInteger(QStringLiteral("Height"), height());
  registry.WriteInteger(QStringLiteral("Width"), width());
  for (const auto& [name, column] : kStoredColumns)
    registry.WriteInteger(QString::fromLatin1(name), FFileView->ColumnWidth(column));
}
