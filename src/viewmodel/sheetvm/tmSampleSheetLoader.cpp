/*
 * Loads the sample into the sheet model, then walks its port rows to set their view flags.
 */
#include "viewmodel/sheetvm/tmSampleSheetLoader.h"

#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"

TtmSampleSheetLoader::TtmSampleSheetLoader(TtmSheetCustomViewModel* AViewModel,
                                           TtmSheetViewDB* AViewDB,
                                           TtmPortItemViewDB* APortItemViewDB)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FPortItemViewDB(APortItemViewDB) {}

bool TtmSampleSheetLoader::Load() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model || !model->TestData()) return false;
  for (int i = 0; i < model->PortItemListCount(); ++i) {
    TtmrPortItemData item = model->GetPortItemData(i);
    TtmrPortViewDBItem flags;
    // The existing flags are fetched first, so those not set below keep their values.
    FPortItemViewDB->GetItem(item.ViewProperty, true, flags);
    if (!item.Port.Name.isEmpty()) {
      flags.ExistDistance = true;
      flags.ExistDistanceInSeca = true;
      flags.ExistWeatherFactor = true;
      flags.ExistSeaDay = true;
    }
    // The flags are stored under the row's ViewProperty, and the row is written back afterwards so
    // that the model holds the same property as the view DB.
    FPortItemViewDB->SetItem(item.ViewProperty, flags);
    model->SetPortItemData(i, item);
  }
  return true;
}
