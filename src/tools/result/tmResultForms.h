#pragma once

// The two modeless result windows of a workbook window. Both are small tool
// windows owned by the workbook window (they stay above it and go with it),
// free themselves when closed, and report the closing through the callback
// they were made with. A mouse press on the body moves the window; Escape and
// the close box close it.
//
// "Result Plus" (TtmResultPlusForm, 278 x 247) follows the sheet view model:
// Show attaches its loader (the workbook's decimal places and currency format
// and the sheet's result set into the view, then a repaint), runs it once,
// disables the action that opened it and shows the window with its outer
// bottom-right corner on the given screen point (moved onto the work area
// where that point would put it off the screen). Every recalculation of the
// sheet repaints it. Closing detaches the loader, enables the action again
// and calls the callback.
//
// "Workbook Result" (TtmWorkbookResultForm, 278 x 535) shows the result over
// all used sheets and follows the workbook as Result Plus follows its sheet:
// Show and every later notification of the workbook or of its sheet view model
// (an edit of the sheet shown, a sheet added, deleted or moved, another sheet
// selected) put the sheet shown into the workbook, recalculate the workbook and
// repaint the figures in the current formats (the workbook's changed state is
// left as it was; notifications of one turn make one reload). The window shows
// centred over its owner. The print button previews the workbook result print
// through the tools' shell interface (which reads the workbook as it is then,
// so the page equals the window), disabled while the shell has none; an error
// the print raises is dropped.

#include "tools/frame/tmToolFrame.h"

#include <QAction>
#include <QPointer>

#include <functional>

class ItmToolShell;
class TtmDMWorkbook;
class TtmResultPlusView;
class TtmSheetViewModel;
class TtmWorkbookResultView;
class TtmWorkbookViewModel;

class TtmResultWindow : public TtmToolForm {
  Q_OBJECT
 public:
  using TCloseCallback = std::function<void(QWidget* AWindow)>;

  void reject() override { close(); }

 protected:
  TtmResultWindow(QWidget* AOwner, const QString& ACaption, QSize AClientSize, TCloseCallback AOnClose);

  // Detaches what the window observes (also when freed with its owner).
  virtual void Detach() = 0;
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window also while it is not shown modally.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCloseCallback FOnClose;
  bool FIsClosed = false;
};

class TtmResultPlusForm : public TtmResultWindow {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{278, 247};

  TtmResultPlusForm(QWidget* AOwner, TCloseCallback AOnClose, QAction* AAction, TtmDMWorkbook* AWorkbook);
  ~TtmResultPlusForm() override;

  // ABottomRight: where the window's outer bottom-right corner goes (screen).
  void Show(const QPoint& ABottomRight);
  // The loader: formats and the sheet's result set into the view, repainted.
  void LoadView();

  TtmResultPlusView* View;

 protected:
  void Detach() override;
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<QAction> FAction;
  QPointer<TtmDMWorkbook> FWorkbook;
  QPointer<TtmSheetViewModel> FAttached;
  QPoint FBottomRight;
};

class TtmWorkbookResultForm : public TtmResultWindow {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{278, 535};

  TtmWorkbookResultForm(QWidget* AOwner, TCloseCallback AOnClose, ItmToolShell* AShell = nullptr);
  ~TtmWorkbookResultForm() override;

  void Show(TtmDMWorkbook* AWorkbook);
  // The loader: the workbook's formats and its result as it is now into the view,
  // repainted.
  void LoadView();

  TtmWorkbookResultView* View;

 protected:
  void Detach() override;

 private:
  void PrintClick();
  // A notification: one reload on the next turn, however many came meanwhile.
  void WorkbookChanged();

  ItmToolShell* FShell;
  QPointer<TtmDMWorkbook> FWorkbook;
  QPointer<TtmWorkbookViewModel> FAttached;
  QPointer<TtmSheetViewModel> FAttachedSheet;
  bool FIsReloadPending = false;
  bool FIsLoading = false;
  // What the figures shown were read from: the update counts of the sheet and the
  // workbook view models, the sheets and the active one. A notification that finds
  // it unchanged (the reload's own recalculation, a change of formats) repaints
  // without reading again.
  QString FReadState;
};
