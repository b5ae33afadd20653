#pragma once

#include "common/runtime/tmError.h"
#include "common/widgets/tmModalTopMost.h"
#include "ui/grid/tmGridSurface.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QFileDialog;
class QScreen;
class QTabBar;
class QWindow;
class TmvcxCurrencyEdit;
class TtmGridView;

// Raised before (True) and after (False) a change by the components that use it.
using TtmChangeNotifyEvent = std::function<void(bool AIsBefore)>;
// Turns a grid record into the view set of its frame, with the edited cell
// marked changed; False when no set was built.
template <typename T>
using TtmBuildViewSet = std::function<bool(int ARecordIndex, T& ASet)>;

// The worksheet a spreadsheet export writes into.
class ITmWorksheet {
 public:
  virtual ~ITmWorksheet() = default;
  virtual bool CellExists(int ARow, int ACol) const = 0;
  virtual void SetCellText(int ARow, int ACol, const QString& AText) = 0;
};

// What the Excel save dialog proposes.
struct TtmrExcelSaveProposal {
  QString Title;
  QStringList Filters;  // index 1 is the first
  int FilterIndex = 1;
  QString DefaultSuffix;
  QString FileName;
};

// Stateless helpers every view and grid component shares: grid focus and hit
// tests on IGridSurface, the change pipeline, currency editors, window z-order
// and placement, and the Excel export dialog with its remembered format.
class TtmViewUtils {
 public:
  // Grids.
  // The cell's value formatted by the display format; "" when it is no number.
  static QString FormatFloat(const QString& AFormat, const TtmViewData& AData);
  // The header (unless excepted), the visible records and the footer.
  static int CalculateGridHeight(const IGridSurface* AGrid, bool AIsExceptHeaderHeight);
  static bool ExecuteAction(QAction* AAction);
  static bool FocusGridCell(IGridSurface* AGrid, int ARecordIndex, int AItemIndex);
  // Focuses the view's focused cell in answer to a key; a Tab is used up.
  static void FocusGridView(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift);
  static bool GetEditingText(const QWidget* AEdit, QString& AText);
  static bool GetEditingTextLength(const QWidget* AEdit, int& ALength);
  static bool GetEditingTextPosition(const QWidget* AEdit, int& APosition);
  static bool GetFocusedGridItemIndex(const IGridSurface* AGrid, int& AItemIndex);
  static bool GetFocusedGridRecordIndex(const IGridSurface* AGrid, int& ARecordIndex);
  static bool GetFocusedGridPosition(const IGridSurface* AGrid, int& ARecordIndex, int& AItemIndex);
  static QScrollBar* GetGridMainVScrollBar(const IGridSurface* AGrid);
  static bool GetGridPositionByMousePosition(const IGridSurface* AGrid, int X, int Y,
                                             TtmrGridPosition& APosition);
  static bool GetCellIndexByMouseOver(const IGridSurface* AGrid, const QPoint& AMousePosition,
                                      int& ARecordIndex, int& AColumnIndex);
  // The record shown as the AVisibleIndex-th visible row (hidden records skipped).
  static bool GetRecordIndexByVisibleIndex(const IGridSurface* AGrid, int AVisibleIndex,
                                           int& ARealRecordIndex);
  // The controls and effects of a record's cell (hidden records too; a
  // record outside the grid is read-only, without effects).
  static TtmViewControls GetViewControls(const IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                         const TtmGridViewGetControls& AGetControls);
  static TtmViewEffects GetViewEffects(const IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                       const TtmGridViewGetEffects& AGetEffects);
  static void SetGridRecordCount(IGridSurface* AGrid, int ACount);
  static void SetTabCount(QTabBar* ATabControl, int ACount);
  static void SetEditableColumn(IGridSurface* AGrid, int AItemIndex, bool AFlag);
  static void SetFocusableColumn(IGridSurface* AGrid, int AItemIndex, bool AFlag);
  static void UpdateChangedGridValue(IGridSurface* AGrid);

  // The change pipeline of every grid view: OnChangeNotify(True); when a
  // record is focused and OnChange is set, the error record is cleared, the
  // edit committed, the set built for the focused record and raised, and the
  // error the change left is taken and shown on the next turn, once the edit is
  // over (TtmPopup::MsgErrorLater); OnChangeNotify(False) in all cases, also
  // when the change throws. Answers whether the change step ran.
  template <typename T>
  static bool NotifyEvent(IGridSurface* AGrid, const TtmChangeNotifyEvent& OnChangeNotify,
                          const TtmBuildViewSet<T>& ABuildSet, const TtmViewChangeEvent<T>& OnChange);
  // The change step of a view's one edit outside a grid: nothing without a
  // handler (False); else ABeforeAfter(True), the error record cleared, the
  // handler run with the value, the error it left shown by its level on the
  // next turn and cleared, and ABeforeAfter(False), also when the handler throws (the
  // exception then goes on). True when a handler ran.
  template <typename T>
  static bool ExecuteChangeEvent(const T& AValue, const TtmChangeNotifyEvent& ABeforeAfter,
                                 const TtmViewChangeEvent<T>& AEvent);

  // Currency editors.
  static void SetCurrencyEditValue(TmvcxCurrencyEdit* AEdit, const TtmViewData& AValue);
  static TtmViewData GetCurrencyEditValue(const TmvcxCurrencyEdit* AEdit);
  static void SetCurrencyFormat(TmvcxCurrencyEdit* AEdit, const QString& ADisplayFormat,
                                const QString& AEditFormat, int ADecimalPlace);
  static void SetEditValue(TmvcxCurrencyEdit* AEdit, double AValue, bool AIsSetGreaterThan);
  static void SetFocus(QWidget* AControl);
  static QString SetFormCaption(const QString& ACaption) { return ACaption; }
  static bool SetSpreadSheetCellValue(ITmWorksheet* ASheet, int ARow, int ACol, const QString& AValue);

  // Windows.
  static TDynamicHandle GetTopMostWinHandles();
  static void SetTopMostWindow(QWidget* AWindow);
  static void SetNoTopMostWindow(QWidget* AWindow);
  static void SetBottomWindow(QWidget* AWindow);
  static void SetTopWindow(QWidget* AWindow);
  static void SetListNoTopMost(const TDynamicHandle& AHandles);
  static void SetListTopMost(const TDynamicHandle& AHandles);
  static QString GetWindowText(const QWidget* AWindow);
  // The control's rectangle in screen coordinates: a window's frame, a
  // control's own rectangle mapped from its parent.
  static QRect ScreenRect(const QWidget* AControl);
  static bool InMonitor(const QWidget* AControl);
  static QScreen* GetMonitor(int AMonitorNum);
  // Sleeps, dispatches the events already posted (never a nested loop), sleeps.
  static void ProcessWindowMessages(QWidget* AControl, int APreSleepMs, int APostSleepMs);
  // The top-left corner centring a target of this size over the base rectangle;
  // a negative top becomes 0 (the left is not clamped).
  static QPoint CenterPosition(QSize ATarget, const QRect& ABase);
  static void SetCenterPosition(QWidget* ATarget, QWidget* ABase);
  static void SetCenterPosition(QWidget* ATarget);
  // Puts the drop-down list APopup into AParent (else AControl's parent) at
  // ASize, its top left at AControl's bottom left moved by AMargin; it stays
  // where it was (False) when there is no such parent.
  static bool PlaceUnderControl(QWidget* APopup, const QWidget* AControl, QWidget* AParent, QSize ASize,
                                QPoint AMargin);

  // Windows are placed by their frame, title bar and borders included, as the
  // desktop the program was made for measures them, and the whole frame stays
  // on the work area (the screen less its panels and task bars).
  // The work area of the screen that holds the rectangle's centre, else the
  // primary screen's.
  static QRect WorkArea(const QRect& ARect);
  // The frame moved, and shrunk where it is larger than the area, so that it
  // lies wholly inside the area: a frame the area holds keeps its size. A frame
  // that cannot be made smaller than AMinimum in a direction keeps that extent
  // and starts at the area's left or top edge (its title bar and left edge on
  // the area).
  static QRect FitFrameIntoArea(const QRect& AFrame, const QRect& AArea, QSize AMinimum = QSize());
  // The smallest client size the window is placed at: its minimum size, grown
  // to what its layout needs where it has one (a minimum size set by hand may
  // be smaller than that). A frame is never fitted below it.
  static QSize NeededSize(const QWidget* AWindow);
  // The work area of the screen that holds the rectangle's centre on a window
  // system that shows windows to a user; none where it frames nothing
  // (offscreen), where windows keep the sizes they are given.
  static QRect ShownWorkArea(const QRect& ARect);
  // The client size of a window whose content is a panel of APanel's size in
  // a scroll area: the panel's size where the work area AArea holds it with
  // the window system's frame AFrame around it, else the area's room in that
  // direction, a scroll bar (ABars: the vertical one's width, the horizontal
  // one's height) taking its room from the other direction. Without an area,
  // the panel's size. The panel itself keeps its size: it is never laid out
  // smaller than it needs.
  static QSize ScrolledClientSize(QSize APanel, const QRect& AArea, const QMargins& AFrame, QSize ABars);
  // What the window system's frame adds around the window's client area: the
  // window's own once it is framed, else the last frame seen on one of the
  // program's windows (none before the first).
  static QMargins FrameMargins(const QWidget* AWindow);
  // Gives the window this frame rectangle, fitted into the area (by default
  // the work area of the screen it lies on). The window system frames a window
  // only when it is shown: until then the frame is guessed, and once it is
  // known the window is placed again, so that its whole frame lies where it
  // was asked to.
  static void SetFrameGeometry(QWidget* AWindow, const QRect& AFrame, const QRect& AArea = QRect());
  // Gives the window a frame of this size where the area holds it, else the
  // area's size in that direction, centred over the base rectangle and placed
  // wholly inside the area (placed again once the frame is known, as above).
  // The area is by default the work area of the screen under the base.
  static void SetFrameSizeCentered(QWidget* AWindow, QSize AFrameSize, const QRect& ABase,
                                   const QRect& AArea = QRect());
  // Moves the window so that its frame is centred over the base window's frame
  // (over its rectangle for a control), fitted into the work area on a window
  // system that frames windows (offscreen it keeps its size).
  static void SetFrameCenterPosition(QWidget* AWindow, const QWidget* ABase);
  // Moves the window so that its frame ends just above the point: the frame's
  // left edge at the point's x, its bottom edge on the line above the point's y;
  // fitted into the work area as above.
  static void SetFrameAbove(QWidget* AWindow, QPoint ABottomLeft);
  // Moves the window so that its frame's bottom-right corner lies on the
  // point; fitted into the work area as above.
  static void SetFrameBottomRight(QWidget* AWindow, QPoint ABottomRight);
  // Fits the shown window's whole frame into the work area of its screen (the
  // frame moved inside, shrunk only where it is larger than the area), once
  // the window system has framed it. A window that is maximised, full screen
  // or minimised, or that a placement above is still placing, is left alone.
  static void KeepOnScreen(QWidget* AWindow);
  // With True, every top-level window (not menus, drop-downs or tips) is kept
  // on screen as it is shown, after its own placement, on window systems that
  // frame windows (not offscreen); False stops it.
  static void KeepWindowsOnScreen(bool AIsOn);
  // Shows the window, restored when it is minimised, and brings it to the
  // front with the keyboard.
  static void BringToFront(QWidget* AWindow);

  // Excel export.
  using TExcelVersionProbe = std::function<bool(int& AVersion)>;
  // The probe of the installed spreadsheet program's version; the default
  // answers 16 (no spreadsheet program is asked on this platform, so a first
  // export proposes .xlsx). Tests put their own in place; an empty probe
  // restores the default.
  static void SetExcelVersionProbe(TExcelVersionProbe AProbe);
  static bool GetExcelVersion(int& AVersion);
  // The registry value "LastExportedExcelFormat" (written empty when missing)
  // in lower case; when empty, "xlsx" for a spreadsheet program of version 16
  // or later, else (also when the probe fails) "xls".
  static QString GetLastExportedExcelFormat();
  // Stores the extension without one leading dot, in lower case: a file
  // chosen as "Name.XLSX" is remembered as "xlsx".
  static void SetLastExportedExcelFormat(const QString& AFormat);
  // Title "Save to Excel", the filters .xlsx and .xls; the last format "xlsx"
  // (in any case) proposes the first filter and ".xlsx", any other value the
  // second and ".xls". The dialog changes its default suffix with the filter
  // chosen.
  static TtmrExcelSaveProposal ExcelSaveProposal(const QString& AFileNameWithoutExt);
  static void InitExcelSaveDialog(QFileDialog& ASaveDialog, const QString& AFileNameWithoutExt);
};

template <typename T>
bool TtmViewUtils::NotifyEvent(IGridSurface* AGrid, const TtmChangeNotifyEvent& OnChangeNotify,
                               const TtmBuildViewSet<T>& ABuildSet,
                               const TtmViewChangeEvent<T>& OnChange) {
  if (OnChangeNotify) OnChangeNotify(true);
  struct After {
    const TtmChangeNotifyEvent& notify;
    ~After() {
      if (notify) notify(false);
    }
  } after{OnChangeNotify};
  if (!OnChange || !AGrid || AGrid->FocusedRecordIndex() < 0) return false;
  GlobalError.Clear();
  UpdateChangedGridValue(AGrid);
  T set;
  if (ABuildSet && ABuildSet(AGrid->FocusedRecordIndex(), set)) {
    OnChange(set);
    TtmPopup::MsgErrorLater(GlobalError);
  }
  return true;
}

template <typename T>
bool TtmViewUtils::ExecuteChangeEvent(const T& AValue, const TtmChangeNotifyEvent& ABeforeAfter,
                                      const TtmViewChangeEvent<T>& AEvent) {
  if (!AEvent) return false;
  if (ABeforeAfter) ABeforeAfter(true);
  struct After {
    const TtmChangeNotifyEvent& notify;
    ~After() {
      if (notify) notify(false);
    }
  } after{ABeforeAfter};
  GlobalError.Clear();
  AEvent(AValue);
  // Shown once the edit that raised the change is over: a box's loop inside an
  // editor's commit could free the editor still in use.
  TtmPopup::MsgErrorLater(GlobalError);
  return true;
}
