/*
 * Connects the view DB to the simulator model for its text and to the sheet's vessel list for
 * comparison data. Opening takes the vessel ID from the model and looks the entry up; the result
 * is kept in members that the vessel handlers read until the next lookup.
 */
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewDB.h"

#include "model/service/tmOnlineInterfaces.h"
#include "model/tmVesselModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "viewmodel/tmViewModel.h"

TtmBunkerSimulatorViewDB::TtmBunkerSimulatorViewDB(TtmBunkersimulatorCustomViewModel* AViewModel)
    : TtmViewDB(AViewModel), FViewModel(AViewModel) {}

void TtmBunkerSimulatorViewDB::DoOpen() {
  // Without a model the lookup still runs, with ID 0, so the loaded flag is set anew on every
  // opening.
  TtmBunkerSimulatorModel* model = FViewModel->GetBunkerSimulatorModel();
  LoadVessel(model ? model->VesselSectionData().ID : 0);
}

QString TtmBunkerSimulatorViewDB::GetViewProperty() {
  TtmBunkerSimulatorModel* model = FViewModel->GetBunkerSimulatorModel();
  return model ? model->Data().ViewProperty : QString();
}

void TtmBunkerSimulatorViewDB::SetViewProperty(const QString& AText) {
  TtmBunkerSimulatorModel* model = FViewModel->GetBunkerSimulatorModel();
  if (!model) return;
  // The sheet data is read, changed in one field and stored whole, so its other fields survive.
  // Without a model the text is dropped.
  TtmrSheetData data = model->Data();
  data.ViewProperty = AText;
  model->SetData(data);
}

void TtmBunkerSimulatorViewDB::LoadVessel(int AVesselID) {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  ItmVLS* list = sheet ? sheet->GetVLS() : nullptr;
  const TmvVesselData vessel = list ? list->GetVessel(AVesselID, true) : TmvVesselData{};
  // The ID is the only sign of a hit, so a default entry, used when there is no sheet or list, has
  // to carry ID 0.
  FIsLoadedVessel = vessel.ID != 0;
  // A miss leaves the previous entry and section in place, so a reader must check IsLoadedVessel()
  // before relying on them.
  if (!FIsLoadedVessel) return;
  FLoadedVessel = vessel;
  TtmWorkbookCustomViewModel* workbook = sheet->GetWorkbookViewModel();
  TtmVesselModel* vessels = workbook ? workbook->GetVesselModel() : nullptr;
  // Without a workbook or its vessel model the section is a default one, although the entry itself
  // counts as loaded.
  FLoadedVesselData = vessels ? vessels->VesselSectionFromVessel(vessel) : TtmrVesselSectionData{};
}
