/*
 * Connects the general update bracket to a sheet's view model, data model and view DB, and stamps
 * the modify time when a sheet in order is applied.
 */
#include "viewmodel/sheetvm/tmSheetUpdater.h"

#include "common/types/tmDateTime.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"

TtmSheetUpdater::TtmSheetUpdater(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                                 TtmSheetStatusChecker* AStatusChecker)
    : TtmViewModelUpdater(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FStatusChecker(AStatusChecker) {}

TtmDataModel* TtmSheetUpdater::GetDataModel() const { return FViewModel->GetSheetModel(); }

TtmViewModel* TtmSheetUpdater::GetViewModel() const { return FViewModel; }

TtmCustomViewDB* TtmSheetUpdater::GetViewDB() const { return FViewDB; }

void TtmSheetUpdater::Apply(bool& AResult) {
  if (AResult) {
    TtmSheetModel* model = FViewModel->GetSheetModel();
    // A local copy is changed and written back whole, so the other fields keep their values.
    TtmrSheetData data = model->Data();
    data.ModifyState.ModifyTime = tmDateTime::Now();
    model->SetData(data);
  }
  // Called with False as well; only the stamp depends on AResult.
  TtmViewModelUpdater::Apply(AResult);
}
