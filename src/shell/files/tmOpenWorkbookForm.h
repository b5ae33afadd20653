#pragma once

// The modal "Open Workbook" dialog: the folder tree below the workbook root (page
// "Folders") or the search panel (page "Search") on the left, the workbook file
// list on the right, a status bar with the row count and the listed folder. It
// opens a workbook on the chosen sheet, deletes workbooks and folders (to the
// trash), moves a workbook by dropping its row on a folder, makes folders, sets the
// root folder, refreshes and mails a workbook. It works through the open-workbook
// view model; every listing runs inside the modal progress window.
//
// The dialog knows nothing of the main form or the workbook windows: what it needs
// of them comes in TtmrOpenWorkbookLinks (the root folder store, whether a file is
// open in a window, the load of a file into a window). Made for one use.

#include "shell/files/tmWorkbookFileView.h"
#include "ui/tmForm.h"

#include <QString>

#include <functional>

class QLabel;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class TtmAction;
class TtmActionList;
class TtmcxShellTreeController;
class TtmDirectoryExplorerForm;
class TtmOpenWorkbookCustomViewModel;
class TtmProgressBar;
class TtmShellTreeView;
class TtmWorkbookSearchView;

struct TtmrOpenWorkbookLinks {
  TtmOpenWorkbookCustomViewModel* ViewModel = nullptr;
  TtmProgressBar* ProgressBar = nullptr;
  // The chooser of "Set Root Directory" (lives for the whole run).
  TtmDirectoryExplorerForm* DirectoryExplorer = nullptr;
  // The stored workbook root folder ("TMDRootDir"), its store, and the default folder.
  std::function<QString()> GetRootDir;
  std::function<void(const QString& ADir)> SetRootDir;
  std::function<QString()> GetDefaultDataDir;
  // Whether the file is open in a workbook window.
  std::function<bool(const QString& AFileName)> IsWorkbookOpen;
  // Opens the file in a workbook window on the sheet (none: the first); the load's
  // modal result, 1 for success, else GlobalError says why. Without it the dialog
  // only chooses: it closes with 1 and the caller opens OpenedData itself.
  std::function<int(const QString& AFileName, const QString& ASheetUID, QWidget* AOwner)>
      LoadWorkbook;
  // Mails the file as an attachment; without it TtmUtils::SendEmail.
  std::function<bool(const QString& AFileName, quintptr AWindowHandle)> SendEmail;
  // Opens the maker's support page (Help); without it Help is disabled.
  std::function<void()> OpenSupportPage;
};

class TtmOpenWorkbookForm : public TtmSubForm {
  Q_OBJECT
 public:
  explicit TtmOpenWorkbookForm(const TtmrOpenWorkbookLinks& ALinks, QWidget* AParent = nullptr);
  ~TtmOpenWorkbookForm() override;

  // The single entry: lists the root folder, shows the dialog modally and answers
  // its result (1: a workbook was opened, AOpened names it; 2 cancelled; 3 the view
  // model or the root folder failed, after the error was shown).
  int OpenWorkbook(QWidget* AOwnerForm, TtmrWorkbookFileData& AOpened);

  // The path chosen for opening; empty until one was opened.
  TtmrWorkbookFileData OpenedData() const { return FOpenedData; }

  // Lists the folder in the progress window; True when that succeeded.
  bool LoadFolder(const QString& APath);
  void RefreshList();
  bool SetRoot(const QString& ARootPath, const QString& ACurrentPath, bool AIsSaveRoot);
  bool IsBusy() const { return FIsBusy; }

  // Parts, for the handlers and for tests.
  TtmWorkbookFileView* FileView() const { return FFileView; }
  TtmWorkbookSearchView* SearchView() const { return FSearchView; }
  TtmShellTreeView* ShellTreeView() const { return FShellTreeView; }
  TtmcxShellTreeController* TreeController() const { return FTreeController; }
  TtmActionList* ActionList() const { return FActionList; }
  QLabel* StatusPanel(int AIndex) const { return FStatusPanels[AIndex]; }
  bool IsSearchPage() const;
  TtmAction* AcSearch = nullptr;
  TtmAction* AcFolders = nullptr;
  TtmAction* AcDelete = nullptr;
  TtmAction* AcSetRootDir = nullptr;
  TtmAction* AcOpen = nullptr;
  TtmAction* AcRefresh = nullptr;
  TtmAction* AcSendToEmail = nullptr;
  TtmAction* AcNewFolder = nullptr;
  TtmAction* AcHelp = nullptr;
  TtmAction* AcRefreshBySystem = nullptr;

  // Size and column widths in the registry ("TallymarOpenWorkbookPropertiesStore").
  void RestoreProperties();
  void StoreProperties();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int r) override;

 private:
  TtmAction* MakeAction(const QString& ACaption, const QString& AHint,
                        void (TtmOpenWorkbookForm::*AHandler)());
  void BuildToolBar();
  void ShowError();
  void AcSearchExecute();
  void AcFoldersExecute();
  void AcOpenExecute();
  void AcDeleteExecute();
  void AcSetRootDirExecute();
  void AcRefreshExecute();
  void AcSendToEmailExecute();
  void AcNewFolderExecute();
  void AcHelpExecute();
  void DeleteFolder();
  void DeleteWorkbook();
  void DoSearch();
  void DoChangeCurrentPath();
  void DoDragDrop(const QString& APath);

  TtmrOpenWorkbookLinks FLinks;
  QWidget* FOwnerForm = nullptr;
  TtmrWorkbookFileData FOpenedData;
  TtmrWorkbookFileData FDragData;
  QObject* FDragSource = nullptr;
  QString FLoadingFolder;
  bool FIsBusy = false;
  bool FIsModalResultPending = false;
  TtmActionList* FActionList;
  QToolBar* FToolBar;
  QStackedWidget* FPages;
  TtmShellTreeView* FShellTreeView;
  TtmWorkbookSearchView* FSearchView;
  TtmWorkbookFileView* FFileView;
  TtmcxShellTreeController* FTreeController;
  QStatusBar* FStatusBar;
  QLabel* FStatusPanels[3];
};
