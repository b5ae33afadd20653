#pragma once

// The window of one open workbook: a top-level window with its own taskbar
// entry (the main form is kept as a reference, not as parent). It owns the
// workbook's data module and shows the active sheet through six sections
// stacked in a scroll box (vessel particular, cargo, port rotation, and side
// by side operation expense, bunker expense and result), with the cargo
// panel's sync box and freight and loadable-quantity controls, the port
// panel's summary and canal boxes, a status bar of seven panels and a
// read-only banner. It refreshes the sections in page order whenever the
// sheet view model notifies, routes the sections' events (tmWorkbookFormRouting.cpp),
// hands navigation keys leaving a grid to the bound-key handler, restores and
// saves its placement, and asks to save unsaved work when it closes. It
// reports its life to the main form through five callbacks.

#include "common/types/tmType.h"
#include "common/widgets/tmUserInput.h"
#include "sheetview/workbook/tmSheetSections.h"
#include "sheetview/workbook/tmWorkbookFormTexts.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ItmOptions;
class ItmSessionLink;
class ItmMainFormLink;
class ItmPortListTable;
class ItmPortTableFlags;
class ItmPortViewTable;
class ItmVesselDropDownList;
class ItmVLS;
class ItmVesselExpenseLink;
class ItmProgressLink;
class ItmSaveWorkbookLink;
class ItmSheetPrintLink;
class TtmBackgroundPanel;
class TtmDelayedProcessor;
class TtmDMWorkbook;
class TtmGridView;
class TtmPanelSmoothResizer;
class TtmSheetBoundKeyHandler;
class TtmSheetTabCustomView;
class TtmSheetViewModel;
class TtmToolTips;
class TtmcxButton;
class TtmcxLabel;
class TGradationPanel;
struct TtmrSheetUndoItem;

class TtmWorkbookForm;
class TtmWorkbookFormActions;
class ItmWorkbookCommandLink;
using TtmWorkbookFormEvent = std::function<void(TtmWorkbookForm* AForm)>;

// The main form's five callbacks; each is called only when set.
struct TtmrWorkbookFormEvents {
  TtmWorkbookFormEvent OnCreated;
  TtmWorkbookFormEvent OnActivated;
  TtmWorkbookFormEvent OnClosed;
  TtmWorkbookFormEvent OnCloseAll;
  TtmWorkbookFormEvent OnResized;
};

// The application-wide parts the window talks to; any may be missing.
struct TtmrWorkbookFormLinks {
  ItmOptions* Options = nullptr;
  ItmSessionLink* Session = nullptr;
  ItmMainFormLink* MainForm = nullptr;
  ItmPortTableFlags* PortTable = nullptr;
  // The port table the port cells of the cargo and port rotation sections
  // search (sorted list, coordinates) and name ports with; without it a typed
  // name cannot become a port.
  ItmPortListTable* PortListTable = nullptr;
  ItmPortViewTable* PortViewTable = nullptr;
  ItmVesselExpenseLink* VesselList = nullptr;
  // The shared vessel list of the vessel section and its name cell's
  // drop-down list (none: the name cell works without a list).
  ItmVLS* VLS = nullptr;
  ItmVesselDropDownList* VesselDropDownList = nullptr;
  ItmProgressLink* Progress = nullptr;
  ItmSaveWorkbookLink* SaveDialog = nullptr;
  // The sheet print form of the export and PDF mail commands (none: they do
  // nothing).
  ItmSheetPrintLink* SheetPrint = nullptr;
  ItmWorkbookToolOpener* ToolOpener = nullptr;
  // Makes the six sections; none: the program's factory.
  ItmSheetSectionFactory* Sections = nullptr;
  QString ApplicationTitle = QStringLiteral("Tallymar");
  // The desktop's monitors; none: the screens of the desktop.
  std::function<QList<tmworkbookform::TtmrMonitor>()> Monitors;
};

enum class TtmeRowOperation { Add, Insert, Clear, Delete, MoveUp, MoveDown, ClearAll };

class TtmWorkbookForm : public QMainWindow {
  Q_OBJECT
 public:
  TtmWorkbookForm(QWidget* AMainForm, std::unique_ptr<TtmDMWorkbook> AWorkbook, const TtmrWorkbookFormEvents& AEvents,
                  const TtmrWorkbookFormLinks& ALinks);
  ~TtmWorkbookForm() override;

  TtmDMWorkbook* Workbook() const { return FWorkbook.get(); }
  TtmSheetViewModel* SheetViewModel() const;
  // The UID of the workbook's active sheet; "" without one.
  QString ActiveSheetUID() const;
  QWidget* MainForm() const { return FMainForm; }
  const TtmrWorkbookFormLinks& Links() const { return FLinks; }
  const TtmrSheetSections& Sections() const { return FSections; }
  TtmSheetBoundKeyHandler* BoundKeyHandler() const { return FBoundKeyHandler.get(); }
  // The sheet tab strip under the sections; none until the window has built it.
  TtmSheetTabCustomView* SheetTabView() const { return FSheetTabView; }

  // Shows the window, brings it to the front and, for a UID given, selects
  // that sheet and refreshes without calculation.
  void ShowAndSelectSheet(const QString& ASheetUID);
  // Releases the current workbook, takes AWorkbook and shows it.
  void ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> AWorkbook);
  // Ends cell editing (the edited value is committed); hides the updater's
  // window and applies the sheet view model when asked; then focuses the
  // vessel section's first cell or the last focused grid.
  void FlushSheetEvent(bool AFocusVesselView, bool AApply, bool AHideUpdateForm);
  // Observer of the sheet view model: reloads every part of the window.
  void RefreshSheetViews();

  // The save and system-exit routines the window actions run.
  // Saves under the workbook's file, or asks for a name when it has none or
  // the file is read-only; answers the save dialog's result (1 = saved).
  int SaveBySystem();
  int SaveAsBySystem();
  // Posts the system exit: on a later turn, unless one is running already,
  // every workbook window is closed through the main form.
  void ExitBySystem();
  static bool IsExitBySystemRunning();
  // The sign-in flow of the first show (set by the window actions).
  std::function<void()> SignInAction;
  // The To Distance action F10 executes (set by the window actions).
  std::function<void()> ToDistanceAction;

  // State.
  bool IsRefreshing() const { return FIsRefreshing; }
  bool IsPrinting() const { return FIsPrinting; }
  void SetIsPrinting(bool AValue) { FIsPrinting = AValue; }
  // Sets the workbook's changed state back (after a command that is no change
  // of the workbook) and shows it in the status bar at once.
  void RestoreChangeState(bool AIsChanged);
  bool IsFirstShowDone() const { return FIsFirstShowDone; }
  // Runs the first-show steps now when the window is shown and they have not
  // run yet (they are otherwise due on a later turn, and then do nothing).
  void CompleteFirstShow();
  int DecimalPlace() const { return FDecimalPlace; }
  TtmGridView* LastFocusedGridView() const { return FLastFocusedGridView; }
  bool IsBunkerSimulatorOpen() const { return FBunkerSimulatorWindow; }
  // The bunker simulator window's slot (filled by the window actions).
  void SetBunkerSimulatorWindow(QWidget* AWindow) { FBunkerSimulatorWindow = AWindow; }
  QWidget* BunkerSimulatorWindow() const { return FBunkerSimulatorWindow; }
  // The navigation and (S)ECA option windows' slots (filled by the window
  // actions, emptied by the windows' close callbacks).
  QWidget* NavigationOptionWindow() const { return FNavigationOptionWindow; }
  void SetNavigationOptionWindow(QWidget* AWindow) { FNavigationOptionWindow = AWindow; }
  QWidget* SECAOptionWindow() const { return FSECAOptionWindow; }
  void SetSECAOptionWindow(QWidget* AWindow) { FSECAOptionWindow = AWindow; }
  QWidget* ResultPlusWindow() const { return FResultPlusWindow; }
  QWidget* WorkbookResultWindow() const { return FWorkbookResultWindow; }

  // Controls the tests and the window actions reach.
  QCheckBox* SyncBox() const { return FSyncBox; }
  QCheckBox* SuezBox() const { return FSuezBox; }
  QCheckBox* PanamaBox() const { return FPanamaBox; }
  QCheckBox* KielBox() const { return FKielBox; }
  QLabel* StatusPanel(int AIndex) const;
  bool IsConnectionGreen() const { return FIsConnectionGreen; }
  TGradationPanel* ReadOnlyBanner() const { return FReadOnlyBanner; }
  QLabel* LoadableQuantityLabel() const;
  QLabel* PortSummaryLabel() const;
  TtmcxButton* RemarkButton() const { return FRemarkButton; }
  QScrollArea* ScrollBox() const { return FScrollBox; }
  TtmBackgroundPanel* SheetPanel() const { return FSheetPanel; }

  // --- Section events (tmWorkbookFormRouting.cpp); the sections' makers
  // connect their views to these.
  void SectionBoundKey(TtmGridView* AView, int& Key, int AItemIndex, int ARecordIndex, Qt::KeyboardModifiers Shift);
  void SectionFocus(TtmGridView* ASender);
  void CargoRowOperation(TtmeRowOperation AOperation, int ARecordIndex, bool& IsSuccess);
  void PortRowOperation(TtmeRowOperation AOperation, int ARecordIndex, bool& IsSuccess);
  void CargoChangeItem(const TtmrCargoViewItem& AItem);
  void PortChangeItem(const TtmrPortViewItem& AItem);
  // Find port: ALoadingPort chooses the cargo's loading or discharging port.
  void CargoFindPort(const TtmrCargoViewItem& AItem, bool ALoadingPort);
  void PortFindPort(const TtmrPortViewItem& AItem);
  void ShowPortInfo(const TtmrPortViewSet& APortCell);
  void CargoDischargingPortCanChange(int ACargoIndex, bool& CanInput);
  // The vessel section changed its vessel (the presenter has written it). A
  // name confirmed that is no vessel of the list marks the sheet: its vessel
  // is offered for saving before the workbook is saved or closed, never while
  // the user types on. A name cleared, a list vessel chosen or the vessel
  // saved takes the mark away; another name typed keeps it (the question
  // names the sheet's vessel as it is then).
  void VesselInfoChanged(const TtmrVesselInfoViewSet& ASet);
  // A name typed into the vessel name cell and left (no confirmation): an
  // empty one clears the sheet's mark.
  void VesselNameInput(const QString& AVesselName);
  void VesselCleared();
  // Before the workbook is saved or closed: for each marked sheet whose vessel
  // is still a new one, the question naming the sheet and the vessel; Yes
  // opens the vessel form over that sheet with every particular typed, No
  // takes the mark away. The sheet shown before is shown again afterwards.
  void AskNewVessels();
  // The vessel detail editor over the active sheet (mode 0 new, 1 modify the
  // sheet's list vessel): saved, the sheet is refreshed; otherwise the error
  // record is shown. Answers the editor's result.
  int ShowVesselDetail(int AMode, bool AIsFixedName);
  // The same; AAfterSaved runs in the same change of the sheet once the
  // vessel was saved.
  int ShowVesselDetail(int AMode, bool AIsFixedName, const std::function<void()>& AAfterSaved);
  // The vessel manager: to maintain the list, or to pick a vessel for the sheet.
  void ShowVesselManager(bool AIsSelectMode);
  // Opens a tool window in the fixed steps; the arguments' workbook and
  // window are filled in here.
  void OpenTool(TtmeWorkbookTool AKind, TtmrWorkbookToolArgs AArgs);
  // The one way every change of the sheet made outside the section grids
  // reaches the workbook: a tool window's OK or apply, a dialog's OK, a
  // command. AStep pushes its undo point (labelled with its window's caption)
  // before it writes; a step that pushes none (a Cancel, a refused window)
  // changed nothing. A step that left the sheet as it was takes its point back,
  // with the redo history and the workbook's mark as they were; one that
  // changed it is one undo step, and the sheet is recalculated and counted as
  // changed: "Modified", Undo and the question at closing follow.
  void ChangeSheet(const std::function<void()>& AStep);
  // The same for a step that pushes no point of its own: the point, with the
  // hint, is pushed here first.
  void ChangeSheet(const QString& AUndoHint, const std::function<void()>& AStep);
  void CargoViewResized(int AViewHeight);
  void PortViewResized(int AViewHeight);
  void ClickSync();
  void ClickCanal(QCheckBox* ABox);
  // Asks before a port change that closes the bunker simulator or drops a
  // pending To Distance exchange; True when the change may go on.
  bool ConfirmPortChange();
  // Whether a port change needs the question (a bunker simulator is open or a
  // To Distance exchange waits for this sheet).
  bool IsPortChangeAsked() const;
  // Runs a step on the next turn, once the key or commit at hand is over, when
  // the same sheet is still active.
  void AfterEdit(const std::function<void()>& AStep);
  // The last focused grid takes the keyboard again, through the one place
  // that decides the program's own moves of the keyboard: only when the user
  // has given no input since AFrom (the start of the step that moves it; by
  // default now, for a move in answer to the user's own key or click).
  void Refocus(const TtmUserInput::TStamp& AFrom = TtmUserInput::Instance().Stamp());
  void RefocusOrExit();

  // --- Sheet tabs (tmWorkbookFormTabs.cpp): the strip's events, run busy
  // (IsRefreshing set, the sheet flushed first), and the windows opened from
  // the strip and the sections.
  class TtmSheetTabPresenter* SheetTabPresenter() const;
  void SheetTabAdd(QString& AUID, QString& ATitle, bool& IsSuccess);
  void SheetTabInsert(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess);
  void SheetTabCopy(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess);
  void SheetTabChangeName(const QString& AUID, const QString& ATitle, bool& IsSuccess);
  void SheetTabDelete(const QString& AUID, bool& IsSuccess);
  void SheetTabSelect(const QString& AUID, bool& IsSuccess);
  // A dragged tab: its sheet moves to AIndex, and the workbook counts as changed.
  void SheetTabMove(const QString& AUID, int AIndex, bool& IsSuccess);
  // Into "New Workbook" (a new window) or another open window.
  void SheetTabDuplicate(const QString& AUID, int ADuplicateItemIndex, bool& IsSuccess);
  // The sheet properties window at the sheet panel's top-left corner.
  void ShowSheetProperties();
  // The history windows over the user's history file; the vessel history
  // opens only for a sheet with a vessel name. Answer the modal result.
  int ShowVesselHistory();
  int ShowCargoHistory(const QString& ACargoName);
  // The remark command the strip's "Remark" runs (set by the window actions).
  std::function<void()> RemarkAction;
  // --- Window actions (tmWorkbookFormActions.h): the action list with its
  // menus, short-cut bar and states, and the work of every command.
  TtmWorkbookFormActions* WindowActions() const { return FWindowActions.get(); }
  // The shell's dialogs and modules the commands call (none: those commands
  // do nothing).
  void SetCommandLink(ItmWorkbookCommandLink* ALink);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildComponents();
  void BuildStatusBar();
  void CreatePresenters();
  void ReleaseWorkbook();
  void ShowSequence();
  void FirstShowSteps();
  void UpdateReadOnlyBanner();
  void UpdateSession();
  void UpdateTitle();
  void UpdateModified();
  void UpdateSheetPanels();
  void UpdateSyncAndCanals();
  void HideFocusPortBoxes();
  void SessionChanged();
  void OptionsChanged();
  void ApplyDecimalPlace(int ADecimalPlace);
  // Shares the result row's width out among its three views by their figures.
  void FitResultRow();
  void RestorePlacement();
  void SavePlacement();
  bool IsSignOn() const;
  bool AskSaveOnClose();
  int SaveWorkbookAs(const QString& AFileName);
  void ShowError();
  void FillUndoItem(TtmrSheetUndoItem& AUndoItem);
  bool WheelOffered(int ADelta);
  void FitSheetPanel();
  void DoExitBySystem(const QVariant& AParam);
  void DoFirstShow(QObject* ASender);

  QPointer<QWidget> FMainForm;
  std::unique_ptr<TtmDMWorkbook> FWorkbook;
  TtmrWorkbookFormEvents FEvents;
  TtmrWorkbookFormLinks FLinks;
  TtmrOption FOption;
  std::unique_ptr<ItmSheetSectionFactory> FOwnFactory;
  TtmrSheetSections FSections;
  std::unique_ptr<TtmSheetBoundKeyHandler> FBoundKeyHandler;
  TtmGridView* FLastFocusedGridView = nullptr;
  // The sheets whose vessel was named anew (not from the list), by UID, in
  // the order they were marked.
  QStringList FNewVesselSheets;
  // The sheet's grid that had the keyboard last, as the keyboard reached it.
  QPointer<TtmGridView> FKeyboardGridView;
  bool FIsPresenterCreated = false;
  bool FIsObserverAttached = false;
  bool FIsRefreshing = false;
  bool FIsPrinting = false;
  bool FIsFirstShowDone = false;
  bool FIsClosing = false;
  bool FIsConnectionGreen = false;
  int FDecimalPlace = 0;
  QPointer<QWidget> FBunkerSimulatorWindow;
  // Whether the profit-changed notice of the workbook shown was shown.
  bool FIsProfitNoticeShown = false;
  QPointer<QWidget> FNavigationOptionWindow;
  QPointer<QWidget> FSECAOptionWindow;
  // The result windows' slots (filled by the window actions, emptied by the
  // windows' close callbacks).
  QPointer<QWidget> FResultPlusWindow;
  QPointer<QWidget> FWorkbookResultWindow;

  // Components.
  QScrollArea* FScrollBox = nullptr;
  TtmBackgroundPanel* FSheetPanel = nullptr;
  TtmBackgroundPanel* FVesselParticularPanel = nullptr;
  TtmBackgroundPanel* FCargoPanel = nullptr;
  TtmBackgroundPanel* FPortRotationPanel = nullptr;
  TtmBackgroundPanel* FResultParticularPanel = nullptr;
  QVBoxLayout* FSheetLayout = nullptr;
  TtmcxButton* FFreightSimulatorButton = nullptr;
  TtmcxLabel* FLoadableQuantityLabel = nullptr;
  QCheckBox* FSyncBox = nullptr;
  TtmcxLabel* FSyncHint = nullptr;
  TtmcxLabel* FPortSummaryLabel = nullptr;
  QCheckBox* FSuezBox = nullptr;
  QCheckBox* FPanamaBox = nullptr;
  QCheckBox* FKielBox = nullptr;
  TtmcxButton* FRemarkButton = nullptr;
  QList<TtmcxButton*> FResultButtons;
  QList<QLabel*> FStatusPanels;
  TGradationPanel* FReadOnlyBanner = nullptr;
  TtmPanelSmoothResizer* FCargoPanelResizer = nullptr;
  TtmPanelSmoothResizer* FPortPanelResizer = nullptr;
  TtmDelayedProcessor* FDelayedProcessorForSignIn = nullptr;
  TtmToolTips* FToolTips = nullptr;
  TtmSheetTabCustomView* FSheetTabView = nullptr;

  // --- Sheet tabs
  void CreateSheetTabs();
  void CreateSheetTabPresenter();
  void FreeSheetTabPresenter();
  void SelectActiveSheetTab();
  // Selects a sheet the way a tab click does; True when it is active now.
  bool SelectSheetThroughTabs(const QString& AUID);
  void SheetTabItemProgress(int AIndex, int ACount);
  class TtmWorkbookFormTabs* FTabs = nullptr;
  // --- Window actions
  friend class TtmWorkbookFormActions;
  std::unique_ptr<TtmWorkbookFormActions> FWindowActions;
};

