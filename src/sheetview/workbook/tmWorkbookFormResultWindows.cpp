// The workbook window's result windows: Result Plus (AcResultPlus, the result
// panel's cxbResultPlus) and Workbook Result (AcWorkbookResult). Each has one
// slot in the window; a second command focuses the open window, and its close
// callback empties the slot.

#include "sheetview/workbook/tmWorkbookFormActions.h"

#include "common/widgets/tmModalTopMost.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmAction.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using Id = TtmWorkbookActionId;

// A second command finds the window open: it comes to the front with the
// keyboard, above a page that came over it meanwhile.
void FocusOpenWindow(QWidget* AWindow) { TtmActiveTopMost::BringToFront(AWindow); }

}  // namespace

void TtmWorkbookFormActions::ResultPlus() {
  if (QWidget* open = FForm->FResultPlusWindow) {
    FocusOpenWindow(open);
    return;
  }
  ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
  if (!opener || !FForm->Workbook() || !opener->HasModeless(TtmeWorkbookModeless::ResultPlus)) return;
  // The sheet scrolled to its end in both directions: the window goes into
  // the sheet panel's bottom-right corner as it is then shown.
  if (QScrollArea* box = FForm->ScrollBox()) {
    if (box->verticalScrollBar()->isVisible()) box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    if (box->horizontalScrollBar()->isVisible())
      box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
  }
  TtmrWorkbookModelessArgs args;
  args.Workbook = FForm->Workbook();
  args.Action = Action(Id::ResultPlus);
  if (QWidget* panel = FForm->SheetPanel()) {
    // The panel's visible bottom-right corner (the scroll box may cut it).
    QRect visible = panel->rect();
    if (QScrollArea* box = FForm->ScrollBox())
      visible &= QRect(panel->mapFrom(box->viewport(), QPoint(0, 0)), box->viewport()->size());
    args.BottomRight = panel->mapToGlobal(visible.bottomRight());
  }
  args.OnClose = [this](QWidget* AWindow) {
    if (FForm->FResultPlusWindow == AWindow) FForm->FResultPlusWindow = nullptr;
    FocusLastGrid();
  };
  if (auto* analysis = FForm->findChild<QAbstractButton*>(QStringLiteral("cxbAnalysis"))) analysis->setFocus();
  FForm->FResultPlusWindow = opener->ShowModeless(TtmeWorkbookModeless::ResultPlus, FForm, args);
}

void TtmWorkbookFormActions::WorkbookResult() {
  if (QWidget* open = FForm->FWorkbookResultWindow) {
    FocusOpenWindow(open);
    return;
  }
  ItmWorkbookToolOpener* opener = FForm->FLinks.ToolOpener;
  if (!opener || !FForm->Workbook() || !opener->HasModeless(TtmeWorkbookModeless::WorkbookResult)) return;
  TtmrWorkbookModelessArgs args;
  args.Workbook = FForm->Workbook();
  args.OnClose = [this](QWidget* AWindow) {
    if (FForm->FWorkbookResultWindow == AWindow) FForm->FWorkbookResultWindow = nullptr;
  };
  FForm->FWorkbookResultWindow = opener->ShowModeless(TtmeWorkbookModeless::WorkbookResult, FForm, args);
}
