#include "viewmodel/sheet/speed/tmSheetVesselSpeedHandler.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelAssert.h"

namespace {

constexpr int kBallast = 1;  // view DB location indexes
constexpr int kLaden = 2;

TtmrSpeed& SpeedOf(TtmrVesselSectionData& AVessel, TtmeSpeedType ASpeedType) {
  return ASpeedType == TtmeSpeedType::tmeStFull ? AVessel.Speed.Full : AVessel.Speed.Economic;
}

void CheckSpeedType(TtmeSpeedType ASpeedType) {
  tmViewModelAssert(ASpeedType != TtmeSpeedType::tmeStDefaultSpeed,
                    QStringLiteral("Speed Type is not set!"));
}

}  // namespace

TtmSheetVesselSpeedHandler::TtmSheetVesselSpeedHandler(TtmSheetCustomViewModel* AViewModel,
                                                       TtmSheetViewDB* AViewDB,
                                                       const TtmVesselSpeedChangeEvent& ASpeedChange)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FSpeedChange(ASpeedChange) {}

TtmrVesselSpeedViewSet TtmSheetVesselSpeedHandler::GetSpeedSet(TtmeSpeedType ASpeedType) const {
  CheckSpeedType(ASpeedType);
  TtmrVesselSpeedViewSet set;
  set.Init();
  TtmrVesselSectionData vessel = FViewModel->GetSheetModel()->VesselSectionData();
  TtmrVesselSectionData loaded = FViewDB->LoadedVesselData();
  const bool isLoaded = FViewDB->IsLoadedVessel();
  const TtmrSpeed speed = SpeedOf(vessel, ASpeedType);
  const TtmrSpeed loadedSpeed = SpeedOf(loaded, ASpeedType);
  const auto fill = [&](TtmrViewSet& ACell, double AValue, double ALoaded, int ALocation) {
    if (AValue != 0 || isLoaded || FViewDB->GetExistVesselSpeed(ASpeedType, ALocation)) {
      ACell.SetFloat(AValue);
    }
    if (isLoaded && !tmSystemUtility::IsSameValue(AValue, ALoaded)) {
      ACell.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    }
  };
  fill(set.Ballast, speed.Ballast, loadedSpeed.Ballast, kBallast);
  fill(set.Laden, speed.Laden, loadedSpeed.Laden, kLaden);
  return set;
}

void TtmSheetVesselSpeedHandler::SetSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet ASet) {
  CheckSpeedType(ASpeedType);
  bool canChange = true;
  if (FSpeedChange) FSpeedChange(ASpeedType, ASet, canChange);
  if (!canChange) return;
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  TtmrSpeed& speed = SpeedOf(vessel, ASpeedType);
  if (ASet.Ballast.IsChanged) {
    speed.Ballast = ASet.Ballast.GetFloat();
    FViewDB->SetExistVesselSpeed(ASpeedType, kBallast, !ASet.Ballast.IsEmpty());
  }
  if (ASet.Laden.IsChanged) {
    speed.Laden = ASet.Laden.GetFloat();
    FViewDB->SetExistVesselSpeed(ASpeedType, kLaden, !ASet.Laden.IsEmpty());
  }
  model->SetVesselSectionData(vessel);
}

void TtmSheetVesselSpeedHandler::CheckAndSetDefaultVesselSpeed() {
  const double defaultSpeed = tmPortRows::OptionsOf(FViewModel).GeneralOption.DefaultVesselSpeed;
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  for (double* speed : {&vessel.Speed.Full.Ballast, &vessel.Speed.Full.Laden,
                        &vessel.Speed.Economic.Ballast, &vessel.Speed.Economic.Laden}) {
    if (*speed == 0) *speed = defaultSpeed;
  }
  model->SetVesselSectionData(vessel);
}
