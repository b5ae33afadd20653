/*
 * Decides whether a sheet can be activated and keeps its active state in the workbook model. The
 * checks share one validated index, so a missing workbook view model and an index outside the
 * sheet list are treated alike. No active flag is held here; it is asked of the workbook model
 * each time.
 */
#include "viewmodel/sheetvm/tmSheetActivator.h"

#include "common/runtime/tmError.h"
#include "model/tmWorkBookModel.h"
#include "viewmodel/sheetvm/tmSheetUpdater.h"
#include "viewmodel/tmViewModel.h"

TtmSheetActivator::TtmSheetActivator(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                                     TtmPortItemViewDB* APortItemViewDB,
                                     TtmSheetUpdater* AUpdater,
                                     TtmSheetStatusChecker* AStatusChecker,
                                     TtmSheetCargoHandler* ACargoHandler,
                                     TtmSheetPortRotationHandler* APortHandler,
                                     TtmSheetSyncHandler* ASyncHandler)
    : TtmViewModelActivator(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FPortItemViewDB(APortItemViewDB),
      FUpdater(AUpdater),
      FStatusChecker(AStatusChecker),
      FCargoHandler(ACargoHandler),
      FPortHandler(APortHandler),
      FSyncHandler(ASyncHandler) {}

TtmViewModelUpdater* TtmSheetActivator::GetUpdater() const { return FUpdater; }

// With three sheets, index 2 is returned as it is, while 3 or a negative index gives -1.
int TtmSheetActivator::ActiveSheetIndex() const {
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
  if (!workbook) return -1;
  const int index = workbook->GetActiveSheetIndex();
  return index >= 0 && index < workbook->GetSheetCount() ? index : -1;
}

// A refusal also sets the global error, so the caller has a message to show.
bool TtmSheetActivator::CanActivate() {
  if (ActiveSheetIndex() != -1) return true;
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                       QStringLiteral("Sheet is not active."));
  return false;
}

// Without a workbook model or a valid index the answer is false, and the model is not asked.
bool TtmSheetActivator::GetIsActivated() const {
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
  TtmWorkBookModel* model = workbook ? workbook->GetWorkbookModel() : nullptr;
  const int index = ActiveSheetIndex();
  return model && index != -1 && model->GetIsActiveSheet(index);
}

void TtmSheetActivator::SetIsActivated(bool Value) {
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
  TtmWorkBookModel* model = workbook ? workbook->GetWorkbookModel() : nullptr;
  if (!model) return;
  if (Value) {
    // The index is not tested here; CanActivate is the check that it names a sheet.
    model->SetIsActiveSheet(ActiveSheetIndex(), true);
  } else {
    // One sheet of a workbook is active at most: whichever it is stops being so,
    // also when the window moved the index before deactivating.
    model->SetIsActiveSheet(-1, false);
  }
}
