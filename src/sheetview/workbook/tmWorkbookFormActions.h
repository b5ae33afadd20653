#pragma once

// The commands of one workbook window. Owned by the window: it makes the
// window's action list (TtmWorkbookActions) with the menu bar and short-cut
// bar, keeps the action states after every refresh and option change (the
// administrator items, undo and redo, the about caption, status panel 6), and
// carries out every command: files (new, open, save, save as, reload, e-mail,
// Excel and PDF export, PDF mail, close, exit), sheets (new sheet, fill,
// compact, sample, full sheets, new workbooks until the maximum), the sign-in
// flow, Get Distance with its follow-ups, To Distance, undo and redo, the
// route options (anti-piracy route, the navigation and (S)ECA option windows
// of status panels 3 to 5), options, administrator tools, port update,
// comments, about, calculator, vessel history and the web pages. The shell's dialogs and
// modules come through ItmWorkbookCommandLink, the exports through the
// window's sheet print link; without them those commands do nothing.
// Commands whose subsystem is missing stay disabled.

#include "sheetview/actions/tmWorkbookActionIds.h"
#include "sheetview/actions/tmWorkbookActionTarget.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class ItmWorkbookCommandLink;
class TtmAction;
enum class TtmeWorkbookPage;
class TtmGetDistanceForm;
class TtmWorkbookActions;
class TtmWorkbookForm;
struct TtmrCanal;

class TtmWorkbookFormActions : public QObject, public ItmWorkbookActionTarget, public ItmWorkbookActionOptions {
 public:
  explicit TtmWorkbookFormActions(TtmWorkbookForm* AForm);
  ~TtmWorkbookFormActions() override;

  TtmWorkbookActions* Actions() const { return FActions.get(); }
  TtmAction* Action(TtmWorkbookActionId AId) const;
  void SetCommandLink(ItmWorkbookCommandLink* ALink) { FCommands = ALink; }
  ItmWorkbookCommandLink* CommandLink() const { return FCommands; }

  // Administrator mode, undo and redo, the update entry, the about caption
  // and status panel 6, from the options, the sheet view model and the shell.
  void UpdateStates();

  // ItmWorkbookActionTarget
  bool IsRefreshing() const override;
  void FlushSheetEvent(bool AIsCancel, bool AIsApply, bool AIsHideUpdater) override;
  void ShowErrorRecord() override;
  void FocusLastGrid() override;
  bool IsSignedOn() const override;
  void ExecuteAction(TtmWorkbookActionId AId) override;
  void ApplyDecimalPlace(int ADecimalPlace) override;
  // ItmWorkbookActionOptions (the window's options; none: defaults, nothing stored)
  void GetOptionData(TtmrOption& AOption) const override;
  void SetOptionData(const TtmrOption& AOption) override;

  // Whether the post-sign-in steps ran for the current sign-in (program-wide).
  static bool IsPostSignInDone();
  static void SetIsPostSignInDone(bool AValue);

  // The canal the notice after Get Distance names: the first of Suez, Panama
  // and Kiel the route passes ("Suez Canal", ...); empty for none.
  static QString CanalNoticeName(const TtmrCanal& ACanal);
  // The left edge of status panel AIndex: the widths of the panels before it
  // plus AOffset; for an index at or beyond the count only the offset.
  static int StatusPanelLeft(const QList<int>& AWidths, int AIndex, int AOffset);
  // The desktop calculator to start: the first of the known ones on PATH.
  static QString FindCalculator();

  // Seams of the Get Distance command (defaults: the runner behind the
  // progress link, and the sheet's route): the run's modal result and the
  // capacity flag; the canals the route passes; whether a leg runs in (S)ECA.
  std::function<int(bool AIsSilent, bool& AIsNotEnoughPortItemCapacity)> GetDistanceRunner;
  std::function<TtmrCanal()> ReadCanalTypes;
  std::function<bool()> IsExistSecaDistance;
  // The wait before an opened workbook's window is brought up (ms).
  int OpenShowDelay = 150;

  // Whether full sheets are being made right now; the window refuses its
  // close meanwhile and stops the making instead (the toggle goes off).
  bool IsMakingFullSheets() const { return FIsCopyingFullSheets; }
  void StopMakingFullSheets();

 private:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  // Buttons, labels and section events that run commands.
  void ConnectControls();
  QString ProductVersion() const;
  void SetCurrentTabName(const QString& AName);
  int SheetCount() const;

  // File commands (tmWorkbookFormActions.cpp).
  void NewWorkbook();
  void NewSheet();
  void OpenWorkbook();
  void Reload();
  void Email();
  // Excel and PDF export of the active sheet, and the PDF pair mailed
  // (through the sheet print link; none: nothing happens).
  void ExportSheet(TtmWorkbookActionId AId);
  void EmailAsPDF();
  // The preview of the active sheet, and the sheets chosen in the chooser
  // (refused while one runs), in one layout (tmWorkbookFormPrintActions.cpp).
  void PrintPreview(TtmePrintViewMode AMode);
  void PrintWorkbook(TtmePrintViewMode AMode);
  void Calculator();
  void VesselHistory();
  // Opens a web page through the shell, the system exit as its fallback.
  bool ShowPage(TtmeWorkbookPage APage, int AWidth, int AHeight);
  // Sheet, session and route commands (tmWorkbookFormActionFlows.cpp).
  void SignIn();
  void SignOut();
  void GetDistance(bool AIsSilent);
  // Whether a leg of the active sheet's route runs in (S)ECA waters.
  bool IsSecaRoute();
  void CheckLsValues();
  void ToDistance();
  void UndoRedo(bool AIsUndo);
  void Sample();
  void RecentBunkerPrice();
  void MakeFullSheets();
  void MakeWorkbooks();
  void Admin();
  bool CopyCurrentSheet();
  void WaitForTabView();
  // Route options (tmWorkbookFormRouteOptions.cpp).
  void AntiPiracyRoute();
  // Opens the navigation or (S)ECA option window in its slot, or closes it
  // when it is open.
  void ToggleRouteOptionWindow(TtmeWorkbookModeless AKind);
  // The bunker simulator: focuses the open one, else activates its view
  // model and opens it (the error record when activation fails).
  void BunkerSimulator();
  void DoCheckLsValues(const QVariant& AParam);
  // The result windows (tmWorkbookFormResultWindows.cpp): each focuses the
  // open one, else opens it in its slot.
  void ResultPlus();
  void WorkbookResult();
  // Where a window above status panel APanel goes: its left edge plus AOffset,
  // on the status bar's top (the window's client coordinates).
  QPoint StatusBottomLeft(int APanel, int AOffset) const;

  TtmWorkbookForm* FForm;
  ItmWorkbookCommandLink* FCommands = nullptr;
  std::unique_ptr<TtmWorkbookActions> FActions;
  std::unique_ptr<TtmGetDistanceForm> FGetDistance;
  bool FIsMakingFullSheets = false;
  // Set while the full-sheet loop runs (it turns the events as it waits).
  bool FIsCopyingFullSheets = false;
  bool FIsSigningIn = false;
};
