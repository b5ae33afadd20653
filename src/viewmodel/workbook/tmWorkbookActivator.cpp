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
  TtmrWorkBookData data = model->Data();
  if (data.DataVersion == 0) data.DataVersion = FViewModel->ProgramVersion();
  model->SetData(data);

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
