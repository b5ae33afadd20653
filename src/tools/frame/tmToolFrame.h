#pragma once

// The tool window frame: what every calculator, simulator and small dialog
// that the workbook window opens on its active sheet is made of. Copy its use
// from the brokerage dialog (a popup at a point without a view model) and the
// other expense dialog (a modal tool over a view model).
//
// A tool window has three layers: the form (TtmToolForm), which talks to the
// view models of the workbook's data module; the view (a TtmView), which holds
// the tool's view set and raises its events; the frame (the designed surface
// of the view), which copies the view set into the controls and each single
// edit back into a view set. The form never touches models or records.
//
// The form (TtmToolForm). The constructor sets the caption, the designed
// client size and the border (single, or the small tool-window border of the
// popups). Placement happens when the form shows: CenterOver(workbook window)
// for the modal tools, PlaceAt(screen point) for the popups (the window's
// outer bottom-left corner on the point). DragBy(control) lets a mouse press
// on the form's body (the frame, its group boxes and panels) move the window.
// Escape closes the window with Cancel from any control inside it, an open
// grid editor included; so does the close box. Enter never presses a button
// the focus is not on: Enter chains move the focus, Enter on a button clicks
// it. InitFocus gives the first focus once the form is placed.
//
// A modal tool over a view model runs TtmToolModal::Run with its steps
// (TtmrToolSteps):
//
//   int TtmLaytimeCalculatorForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm, ...) {
//     CenterOver(AWorkbookForm);
//     AWorkbook->SheetViewModel()->SetActivePortIndex(...);       // the item to work on
//     TtmrToolSteps steps;
//     steps.ToolViewModel = AWorkbook->LaytimeViewModel();
//     steps.SheetViewModel = AWorkbook->SheetViewModel();
//     steps.Refusal = TtmeToolRefusal::ShowError;                 // the tool's own way
//     steps.Load = [&] { FView->Formats = TtmrToolFormats::Of(AWorkbook); };
//     steps.Observer = TtmPullObserver(this, &TtmLaytimeCalculatorForm::RefreshView);
//     return TtmToolModal::Run(*this, steps);
//   }
//
// Run activates (a refusal gives Abort with the error shown, or Abort / None
// silently with the error record cleared, and never leaves the view model
// active), loads, attaches the observer and calls it once, shows the form,
// detaches the observer as soon as the modal show returns (closing through
// done() sends no close event), and finishes: on OK an undo point labelled
// with the caption, then Deactivate(True); on any other result
// Deactivate(False). A failed finish gives Abort (3). An exception between
// activation and the end still deactivates without commit, then goes on to
// the caller. The caller frees the form and refreshes the sheet on OK.
//
// The frame. UpdateFrame fills the controls under the guard:
//
//   void UpdateFrame() {
//     const auto filling = FGuard.Fill();       // cleared also when a step throws
//     ... every cell into its control (TtmToolCurrencyEdit::SetFormats, SetCell), layout rules ...
//   }
//
// and every change handler raises one edit:
//
//   void LumpsumChanged() {
//     TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrXViewSet& S) -> TtmrViewSet& { return S.Lumpsum; },
//                        TtmToolEdit::ValueOf(FLumpsumEdit), FView->OnChangeViewSet);
//   }
//
// Raise does nothing while the frame is being filled; else it copies the
// whole view set, writes the value into the one cell, flags only that cell and
// raises the event through TtmViewUtils::ExecuteChangeEvent (the error record
// cleared before, shown and cleared after). The frame never updates its
// controls itself: the view model notifies, the observer refreshes the view.
//
// Keyboard: TtmToolFocus::ChainEnter(editors..., OK button) makes Enter walk
// the editors and end on OK; a TtmFocusTrap placed in the tab order hands the
// focus on to a named control, so that Tab cycles inside the window (Shift+Tab
// passes it backwards).
//
// Tool tips: a form whose controls explain themselves (the alternate captions
// of TtmcxButton, TtmcxRadioButton, TtmcxCheckbox) makes its tool-tip pair
// with CreateToolTips and hands the answer to those controls.

#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmForm.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmViewType.h"

#include "common/runtime/tmObserver.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRect;
class TtmDMWorkbook;
class TtmSheetCustomViewModel;
class TtmToolTips;
class TtmViewModel;
class TtmWorkbookCustomViewModel;

// The modal result of a tool whose activation or final deactivation failed.
inline constexpr int mrAbort = 3;

// The background of calculated figures and highlighted cells (light yellow).
inline const QColor kToolCalculatedColour{0xFE, 0xFE, 0xCB};

// --- The form ---------------------------------------------------------------------

class TtmToolForm : public TtmCalculatorForm {
  Q_OBJECT
 public:
  enum class TBorder { Single, Popup };

  TtmToolForm(QWidget* AOwner, const QString& ACaption, QSize AClientSize, TBorder ABorder);

  // Where the form goes when it shows.
  void CenterOver(QWidget* AWindow);
  void PlaceAt(const QPoint& AScreenPoint);
  // A mouse press on the control (any button) moves the window.
  void DragBy(QWidget* AControl);
  // The form's tool-tip pair: the maker's tip window (black text, 180 x 30,
  // a child of the form) and the component that shows the alternate captions
  // in it, switched on. Made once; later calls answer the same component.
  TtmToolTips* CreateToolTips();

  // Shows modally; Escape closes the form from any control inside it.
  int ShowModal() override;

 protected:
  // The first focus, once the form is placed (nothing in the base).
  virtual void InitFocus() {}

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QPointer<QWidget> FCenterBase;
  std::optional<QPoint> FPoint;
  TtmToolTips* FToolTips = nullptr;
};

// --- The modal steps --------------------------------------------------------------

// How a tool refuses to open; each tool has its own way.
enum class TtmeToolRefusal {
  ShowError,    // Abort (3), the error record shown
  SilentAbort,  // Abort (3), nothing shown, the record cleared
  SilentNone    // None (0), nothing shown, the record cleared
};

struct TtmrToolSteps {
  // Activated, observed and deactivated by the window.
  TtmViewModel* ToolViewModel = nullptr;
  // Receives the undo point of OK.
  TtmSheetCustomViewModel* SheetViewModel = nullptr;
  TtmeToolRefusal Refusal = TtmeToolRefusal::ShowError;
  // Whether a failed finish shows the error record (every modal tool gives Abort).
  bool ShowsFinishError = true;
  // The activation; the view model's Activate when empty.
  std::function<bool()> Activate;
  // Formats and limits into the view (before the observer is attached).
  std::function<void()> Load;
  // Reads the tool's view set into the view.
  TtmPullObserver Observer;
  // The finish; when empty: on commit an undo point labelled with the form's
  // caption, then the view model's Deactivate(AIsCommit).
  std::function<bool(bool AIsCommit)> Finish;
};

class TtmToolModal {
 public:
  // Opens the form modally on its tool view model; answers the modal result.
  // Only an OK after an edit in the window commits: an OK with nothing changed
  // there finishes as Cancel does, so that the sheet, its undo steps and the
  // workbook's mark stay as they were (the result is still OK).
  static int Run(TtmToolForm& AForm, const TtmrToolSteps& ASteps);
};

// --- The frame --------------------------------------------------------------------

// Set while the frame copies its view set into the controls: filling the
// controls raises their own change signals, which must not become edits.
class TtmFrameGuard {
 public:
  class TScope {
   public:
    explicit TScope(int& ADepth) : FDepth(ADepth) { ++FDepth; }
    ~TScope() { --FDepth; }
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

   private:
    int& FDepth;
  };

  bool IsFilling() const { return FDepth > 0; }
  // Set for as long as the returned scope lives.
  [[nodiscard]] TScope Fill() { return TScope(FDepth); }

 private:
  int FDepth = 0;
};

// The workbook's number formats, which a tool applies each time it is filled.
struct TtmrToolFormats {
  int DecimalPlace = 2;
  QString CurrencyFormat = QStringLiteral(",0.00");
  QString EditFormat = QStringLiteral("0.00");

  static TtmrToolFormats Of(const TtmWorkbookCustomViewModel* AWorkbook);
  static TtmrToolFormats Of(const TtmDMWorkbook* AWorkbook);
};

// The currency editor of the tool frames: its figure in the display format
// while it has no focus and in the edit format while it has; the exact figure
// is kept until the user changes the text (a rounded figure is never written
// back); at most Cap characters are typed; an empty text is a null cell.
// Showing a figure (SetCell, a change of focus or formats) sends no change
// signals: only what the user types does. Showing the text it shows already
// keeps the caret and the selection, and a new figure in a wholly selected
// text is selected again. Focused from the keyboard (Tab, Enter, an arrow) or
// as its window's first focus the figure is selected, so that typing replaces
// it; a window coming back leaves it as it was. A disabled editor (a
// calculated figure) paints its background in the disabled colour.
class TtmToolCurrencyEdit : public TtmcxCurrencyEdit {
  Q_OBJECT
 public:
  TtmToolCurrencyEdit(QWidget* AParent, int ACap);

  void SetFormats(const TtmrToolFormats& AFormats);
  void SetCell(const TtmViewData& AValue);
  TtmViewData Cell() const;
  void SetDisabledColour(const QColor& AColour);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show(bool AIsEditing);

  int FCap;
  std::optional<double> FValue;
  QString FShownText;
  // The focus went with the window (a box came up), not to another control.
  bool FLeftWithWindow = false;
};

// Building blocks of a frame's designed surface.
class TtmToolLayout {
 public:
  // A caption: a label at its place, left-aligned and centred vertically.
  static QLabel* Caption(QWidget* AParent, const QString& AText, const QRect& APlace);
  // Makes the editor a calculated figure: disabled, out of the tab order,
  // pale yellow. Answers the editor.
  static TtmToolCurrencyEdit* Calculated(TtmToolCurrencyEdit* AEdit);
  // The width of a figure field standing in AParent (whose font and style it
  // takes: a panel with a skin gives its fields the program's font):
  // ADesignWidth, or more where the font needs more to show the ordinary
  // voyage's longest figure (9,999,999.999) whole.
  static int FigureWidth(QWidget* AParent, int ADesignWidth);
};

// One edit of a frame.
class TtmToolEdit {
 public:
  // A control's value as a cell value: a currency edit's number (empty text:
  // a null cell), a check box's or radio button's state, a line edit's text.
  static TtmViewData ValueOf(const TtmToolCurrencyEdit* AEdit);
  static TtmViewData ValueOf(const QAbstractButton* AButton);
  static TtmViewData TextOf(const QLineEdit* AEdit);

  // Nothing while the frame is filled (False); else the whole set copied, the
  // value written into the one cell ACellOf names, only that cell flagged, and
  // the copy raised through ExecuteChangeEvent. True when a handler ran.
  template <typename T, typename FCell>
  static bool Raise(const TtmFrameGuard& AGuard, const T& AViewSet, FCell ACellOf, const TtmViewData& AValue,
                    const TtmViewChangeEvent<T>& AEvent) {
    if (AGuard.IsFilling()) return false;
    T set = AViewSet;
    TtmrViewSet& cell = ACellOf(set);
    cell.Data = AValue;
    cell.IsChanged = true;
    return TtmViewUtils::ExecuteChangeEvent<T>(set, {}, AEvent);
  }
};

// Enter chains.
class TtmToolFocus {
 public:
  // Enter in each control moves the focus to the next one; the last control
  // of the list is the end of the chain (the OK button).
  static void ChainEnter(std::initializer_list<QWidget*> AControls);
};

// A focus trap: an invisible control in the tab order that hands the focus
// on to Target when it receives it (Tab then cycles inside the window); when
// Shift+Tab reaches it, it hands the focus on to the control before it.
class TtmFocusTrap : public QWidget {
  Q_OBJECT
 public:
  TtmFocusTrap(QWidget* AParent, QWidget* ATarget);
  QPointer<QWidget> Target;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};
