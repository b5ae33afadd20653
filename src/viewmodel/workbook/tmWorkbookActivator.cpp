#include "viewmodel/workbook/tmWorkbookActivator.h"

#include "model/service/tmOnlineInterfaces.h"
#include "model/tmWorkBookModel.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/workbook/tmWorkbookSheetManager.h"
#include "viewmodel/workbook/tmWorkbookViewModelHandler.h"

TtmWorkbookActivator::TtmWorkbookActivator(TtmWorkbookCustomViewModel* AViewModel,
                                           TtmWorkbookSheetManager* ASheetManager,
                                           TtmWorkbookUpdater* AUpdater,
                                           TtmWorkbookViewDB* AViewDB)
    : TtmViewModelActivator(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FUpdater(AUpdater),
      FSheetManager(ASheetManager) {}

TtmViewModelUpdater* TtmWorkbookActivator::GetUpdater() const { return FUpdater; }

bool TtmWorkbookActivator::DoActivate() {
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  // A new workbook takes the program's version; the field is written back in any case.
  const int version = model->DataVersion();
  model->SetDataVersion(version == 0 ? FViewModel->ProgramVersion() : version);

  FSheetManager->CalculateSheetSequence();
  bool result = true;
  if (model->SheetListCount() == 0) {
    TtmProgress* progress = FViewModel->GetProgressComponent();
    while (model->SheetListCount() < FInitializeSheetCount) {
      result = FSheetManager->AddSheet();
      if (progress) progress->IncreaseProgress();
      if (!result) break;
    }
  }
  if (result) FSheetManager->SetActiveSheetIndex(0);
  return result;
}
