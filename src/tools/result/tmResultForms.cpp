/*
 * Keeps two modeless result windows, one for the active sheet and one for the whole workbook, in
 * step with the view models they observe. Show attaches the window as an observer, loads the
 * figures and shows it; later notifications load them again. Closing detaches the window and then
 * tells its owner through the close callback, after which Qt deletes it. The destructors detach
 * too, for a window destroyed without being closed, so Detach has to bear being called twice.
 */
#include "tools/result/tmResultForms.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "tools/result/tmResultViews.h"
#include "tools/tmToolShell.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

#include <exception>

// --- The modeless result window ---------------------------------------------------

TtmResultWindow::TtmResultWindow(QWidget* AOwner, const QString& ACaption, QSize AClientSize,
                                 TCloseCallback AOnClose)
    : TtmToolForm(AOwner, ACaption, AClientSize, TBorder::Popup), FOnClose(std::move(AOnClose)) {
  // Qt deletes the window once its close is accepted, so a pointer to it must not be used after
  // the close callback.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
}

void TtmResultWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // A further close event, for instance from a close() inside the callback, stops here, so Detach
  // and the callback run once.
  if (FIsClosed) return;
  FIsClosed = true;
  Detach();
  if (FOnClose) FOnClose(this);
}

void TtmResultWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    // Leaving through close() makes Escape take the same path as the close box, with the detaching
    // and the callback in closeEvent.
    close();
    return;
  }
  TtmToolForm::keyPressEvent(event);
}

// --- Result Plus ------------------------------------------------------------------

TtmResultPlusForm::TtmResultPlusForm(QWidget* AOwner, TCloseCallback AOnClose, QAction* AAction,
                                     TtmDMWorkbook* AWorkbook)
    : TtmResultWindow(AOwner, QStringLiteral("Result Plus"), kClientSize, std::move(AOnClose)),
      View(new TtmResultPlusView(this)),
      FAction(AAction),
      FWorkbook(AWorkbook) {
  setObjectName(QStringLiteral("ResultPlusForm"));
  View->setGeometry(rect());
  DragBy(View);
  DragBy(View->Frame());
}

// Within a destructor the call reaches this class's own Detach, so the base class could not do
// this for it.
TtmResultPlusForm::~TtmResultPlusForm() { Detach(); }

void TtmResultPlusForm::Show(const QPoint& ABottomRight) {
  // Kept for showEvent, which does the placing.
  FBottomRight = ABottomRight;
  if (TtmSheetViewModel* sheet = FWorkbook ? FWorkbook->SheetViewModel() : nullptr) {
    sheet->AttachObserver(this, &TtmResultPlusForm::LoadView);
    FAttached = sheet;
  }
  LoadView();
  // Stays disabled while the window is open; Detach enables it again.
  if (FAction) FAction->setEnabled(false);
  show();
}

void TtmResultPlusForm::LoadView() {
  if (!FWorkbook) return;
  const TtmrToolFormats formats = TtmrToolFormats::Of(FWorkbook.data());
  View->DecimalPlace = formats.DecimalPlace;
  View->CurrencyFormat = formats.CurrencyFormat;
  // Without an active sheet the last figures stay and are only shown in the new formats.
  if (TtmSheetViewModel* sheet = FWorkbook->SheetViewModel()) View->ViewSet = sheet->GetResultDataSet();
  View->Refresh();
}

void TtmResultPlusForm::showEvent(QShowEvent* event) {
  TtmResultWindow::showEvent(event);
  // Placed again once the window system has framed it, and kept on the work
  // area (the corner of a workbook window that reaches past the screen's edge
  // would put it off the screen).
  TtmViewUtils::SetFrameBottomRight(this, FBottomRight);
}

void TtmResultPlusForm::Detach() {
  if (FAttached) FAttached->DetachObserver(this, &TtmResultPlusForm::LoadView);
  FAttached = nullptr;
  if (FAction) FAction->setEnabled(true);
  // Forgotten after the first call. Otherwise the destructor's second call could enable the action
  // again while a newer window has it disabled.
  FAction = nullptr;
}

// --- Workbook Result --------------------------------------------------------------

TtmWorkbookResultForm::TtmWorkbookResultForm(QWidget* AOwner, TCloseCallback AOnClose, ItmToolShell* AShell)
    : TtmResultWindow(AOwner, QStringLiteral("Workbook Result"), kClientSize, std::move(AOnClose)),
      View(new TtmWorkbookResultView(this)),
      FShell(AShell) {
  setObjectName(QStringLiteral("WorkbookResultForm"));
  View->setGeometry(rect());
  DragBy(View);
  DragBy(View->Frame());
  QToolButton* print = View->Frame()->PrintButton;
  print->setEnabled(FShell && FShell->HasWorkbookResultPrint());
  View->OnPrintClick = [this](QObject*) { PrintClick(); };
  if (AOwner) CenterOver(AOwner->window());
}

TtmWorkbookResultForm::~TtmWorkbookResultForm() { Detach(); }

void TtmWorkbookResultForm::Show(TtmDMWorkbook* AWorkbook) {
  FWorkbook = AWorkbook;
  if (TtmWorkbookViewModel* workbook = AWorkbook ? AWorkbook->WorkbookViewModel() : nullptr) {
    workbook->AttachObserver(this, &TtmWorkbookResultForm::WorkbookChanged);
    FAttached = workbook;
  }
  if (TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr) {
    // This is the sheet active at the time of Show; the window stays attached to it until Detach.
    sheet->AttachObserver(this, &TtmWorkbookResultForm::WorkbookChanged);
    FAttachedSheet = sheet;
  }
  LoadView();
  show();
}

void TtmWorkbookResultForm::WorkbookChanged() {
  // The reload's own recalculation notifies again: that one changes nothing.
  if (FIsLoading || FIsReloadPending) return;
  // Five notifications before the event loop runs again give one reload: the first sets the flag
  // and starts the timer, the other four return above.
  FIsReloadPending = true;
  // With the window as its context the timer's call is dropped if the window is deleted first.
  QTimer::singleShot(0, this, [this] {
    FIsReloadPending = false;
    LoadView();
  });
}

void TtmWorkbookResultForm::LoadView() {
  // The rollback resets the flag on every way out, an exception included; left set, it would block
  // all later reloads.
  const QScopedValueRollback<bool> loading(FIsLoading, true);
  const TtmrToolFormats formats = TtmrToolFormats::Of(FWorkbook.data());
  View->DecimalPlace = formats.DecimalPlace;
  View->CurrencyFormat = formats.CurrencyFormat;
  // Sums up in one text what the result depends on: "7/12/3/0" is sheet count 7, workbook count
  // 12, three sheets, the first active. -1 stands for no active sheet. It uses FWorkbook
  // unchecked, so call it only after the tests below.
  const auto readState = [this] {
    TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
    TtmSheetViewModel* sheet = FWorkbook->SheetViewModel();
    return QStringLiteral("%1/%2/%3/%4")
        .arg(sheet ? sheet->UpdateCount() : -1)
        .arg(workbook->UpdateCount())
        .arg(workbook->GetSheetCount())
        .arg(workbook->GetActiveSheetIndex());
  };
  // An unchanged state skips the costly part, and the view is only refreshed with the formats.
  if (FWorkbook && FWorkbook->WorkbookViewModel() && readState() != FReadState) {
    // Reading is no change: the workbook's mark stays as it was.
    const bool wasChanged = FWorkbook->GetIsChanged();
    TtmSheetViewModel* sheet = FWorkbook->SheetViewModel();
    // The sheet shown keeps its edits in its own copy until it is applied: the
    // totals count it as the user sees it.
    if (sheet && sheet->GetIsActivated()) sheet->Apply();
    TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
    workbook->Refresh(true);
    View->ViewSet = workbook->GetWorkbookResult();
    if (FWorkbook->GetIsChanged() != wasChanged) FWorkbook->SetIsSaved(wasChanged);
    // Read again, because Apply and Refresh may themselves have raised the counts. The state from
    // before them would differ at the next notification and cause a needless reload.
    FReadState = readState();
  }
  View->Refresh();
}

void TtmWorkbookResultForm::Detach() {
  if (FAttached) FAttached->DetachObserver(this, &TtmWorkbookResultForm::WorkbookChanged);
  FAttached = nullptr;
  if (FAttachedSheet) FAttachedSheet->DetachObserver(this, &TtmWorkbookResultForm::WorkbookChanged);
  FAttachedSheet = nullptr;
}

void TtmWorkbookResultForm::PrintClick() {
  // The shell is asked again, since the button's state was set only once, in the constructor.
  if (!FShell || !FShell->HasWorkbookResultPrint() || !FWorkbook) return;
  // A print that fails leaves no message: the window stays as it was.
  try {
    FShell->PreviewWorkbookResultPrint(FWorkbook, this);
  } catch (const std::exception& e) {
    TtmLog::Warn("Exception occured from WorkbookResultPrintForm [%s]", {QString::fromUtf8(e.what())},
                 QStringLiteral("TtmWorkbookResultForm"));
  }
  // Reached after a good print and after a caught exception alike, so no error of the print stays
  // behind.
  GlobalError.Clear();
}
