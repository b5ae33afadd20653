/*
 * Edits the sheet's other expense lines through a view model that holds them while the dialog is
 * open. View events call that model, and its observer, LoadItems, copies the lines and the total
 * back into the view. ShowModal fills a set of steps (activate, load, observe, finish) that
 * TtmToolModal::Run drives; Finish then either drops the edits or applies them behind one undo
 * point.
 */
#include "tools/expense/OtherExpense.h"

#include "common/runtime/tmLog.h"
#include "tools/expense/tmOtherExpenseView.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <exception>

TtmOtherExpenseForm::TtmOtherExpenseForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Other Expenses"), QSize(340, 345), TBorder::Single),
      tmOtherExpenseView(new TtmOtherExpenseView(this)) {
  tmOtherExpenseView->setObjectName(QStringLiteral("tmOtherExpenseView"));
  tmOtherExpenseView->setGeometry(rect());
  DragBy(tmOtherExpenseView->Frame());
  DragBy(tmOtherExpenseView->Frame()->TopBar());
  TtmOtherExpenseView* view = tmOtherExpenseView;
  view->OnChangeViewItem = [this](TtmrOtherExpenseViewItem ALine) {
    // The line is addressed by its own item ID, while the handlers below use the list index.
    FViewModel->SetOtherExpenseItem(ALine.ItemID.GetItemID(), ALine);
  };
  view->OnAddItem = [this](bool& AIsSuccess) { AIsSuccess = FViewModel->AppendItem(); };
  view->OnInsertItem = [this](int AIndex, bool& AIsSuccess) { AIsSuccess = FViewModel->InsertItem(AIndex); };
  view->OnDeleteItem = [this](int AIndex, bool& AIsSuccess) { AIsSuccess = FViewModel->DeleteItem(AIndex); };
  view->OnClearItem = [this](int AIndex, bool& AIsSuccess) { AIsSuccess = FViewModel->ClearItem(AIndex); };
  // Moving is by one place: index 3 goes to 2 here and to 4 in the handler below.
  view->OnMoveUpItem = [this](int AIndex, bool& AIsSuccess) { AIsSuccess = FViewModel->MoveItem(AIndex, AIndex - 1); };
  view->OnMoveDownItem = [this](int AIndex, bool& AIsSuccess) {
    AIsSuccess = FViewModel->MoveItem(AIndex, AIndex + 1);
  };
  view->OnOKClick = [this] { done(mrOk); };
  view->OnCancelClick = [this] { done(mrCancel); };
}

int TtmOtherExpenseForm::ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint) {
  if (!AWorkbook) return mrAbort;
  return ShowModal(AWorkbook->OtherExpenseViewModel(), AWorkbook->SheetViewModel(),
                   AWorkbook->WorkbookViewModel(), APoint);
}

int TtmOtherExpenseForm::ShowModal(TtmOtherExpenseCustomViewModel* AViewModel, TtmSheetCustomViewModel* ASheet,
                                   const TtmWorkbookCustomViewModel* AWorkbook, const QPoint& APoint) {
  if (!AViewModel) return mrAbort;
  // The view's handlers read this field when they run, so it must be set before the dialog starts.
  FViewModel = AViewModel;
  FSheet = ASheet;
  PlaceAt(APoint);
  TtmrToolSteps steps;
  steps.ToolViewModel = AViewModel;
  steps.SheetViewModel = ASheet;
  steps.Refusal = TtmeToolRefusal::ShowError;
  steps.Activate = [AViewModel] { return AViewModel->ActiveAndLoadDefault(); };
  steps.Load = [this, AViewModel, AWorkbook] {
    const TtmrToolFormats formats = TtmrToolFormats::Of(AWorkbook);
    tmOtherExpenseView->DecimalPlace = formats.DecimalPlace;
    tmOtherExpenseView->CurrencyFormat = formats.CurrencyFormat;
    tmOtherExpenseView->MinItemCount = AViewModel->GetMinItemCount();
    tmOtherExpenseView->MaxItemCount = AViewModel->GetMaxItemCount();
  };
  steps.Observer = TtmPullObserver(this, &TtmOtherExpenseForm::LoadItems);
  steps.Finish = [this](bool AIsCommit) { return Finish(AIsCommit); };
  return TtmToolModal::Run(*this, steps);
}

bool TtmOtherExpenseForm::Finish(bool AIsCommit) {
  if (!AIsCommit) return FViewModel->Deactivate(false);
  bool isPrepared = false;
  // A guard for the two steps before the save: if either throws, isPrepared is still false and the
  // destructor applies the list while the exception goes on to the caller.
  struct Apply {
    TtmOtherExpenseCustomViewModel* viewModel;
    bool& isPrepared;
    ~Apply() {
      // The list is applied also when the undo point or the compaction threw.
      if (isPrepared) return;
      // An exception leaving a destructor during unwinding ends the program, so a second error is
      // only logged.
      try {
        viewModel->DeactivateAndSaveDefault();
      } catch (const std::exception& e) {
        TtmLog::Warn(QStringLiteral("DeactivateAndSave after an error: %1").arg(QString::fromUtf8(e.what())),
                     QStringLiteral("TtmOtherExpenseForm"));
      }
    }
  } apply{FViewModel, isPrepared};
  if (FSheet) FSheet->PushUndoPoint(windowTitle());
  FViewModel->CompactItems();
  // Disarms the guard before the save, so a save that fails or throws is not tried twice.
  isPrepared = true;
  return FViewModel->DeactivateAndSaveDefault();
}

void TtmOtherExpenseForm::LoadItems() {
  // The list is rebuilt from scratch on each call, so the view's indices match the model's again
  // after an insert, delete or move.
  tmOtherExpenseView->ClearItems();
  for (int i = 0; i < FViewModel->GetOtherExpenseCount(); ++i) {
    TtmrOtherExpenseViewItem line;
    line.Init();
    FViewModel->GetOtherExpenseItem(i, line);
    tmOtherExpenseView->AddItem(line);
  }
  TtmrOtherExpenseViewSet total;
  total.Init();
  FViewModel->GetOtherExpenseSet(total);
  tmOtherExpenseView->ViewSet = total;
  tmOtherExpenseView->Refresh();
}

void TtmOtherExpenseForm::InitFocus() { tmOtherExpenseView->InitFocus(); }
