#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"

void TtmrLoadableQuantityViewSet::Init() {
  UnitType.Init();
  Value.Init();
}

QString TtmrLoadableQuantityViewSet::ToString() const {
  return UnitType.ToString() + u' ' + Value.ToString();
}

void TtmrLoadableQuantityBulkViewSet::Init() {
  Volumn.Init();
  StowageFactor.Init();
  LoadableQuantity.Init();
}

QString TtmrLoadableQuantityBulkViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Volumn", Volumn);
    d.Field("StowageFactor", StowageFactor);
    d.Field("LoadableQuantity", LoadableQuantity);
  });
}

void TtmrLoadableQuantityGrainBaleViewSet::Init() {
  GrainBaleType.Init();
  Grain.Init();
  Bale.Init();
}

QString TtmrLoadableQuantityGrainBaleViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("GrainBaleType", GrainBaleType);
    d.Nested("Grain", Grain.ToString());
    d.Nested("Bale", Bale.ToString());
  });
}

void TtmrLoadableQuantityMTViewSet::Init() {
  for (TtmrLoadableQuantityViewSet* set :
       {&DWT, &RemainBunkerQuantity, &UnpumpableBallast, &FreshWater, &SagAndHog, &Constant,
        &Others, &TotalLoss, &MTLoadableQuantity}) {
    set->Init();
  }
}

QString TtmrLoadableQuantityMTViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("DWT", DWT);
    d.Field("RemainBunkerQuantity", RemainBunkerQuantity);
    d.Field("UnpumpableBallast", UnpumpableBallast);
    d.Field("FreshWater", FreshWater);
    d.Field("SagAndHog", SagAndHog);
    d.Field("Constant", Constant);
    d.Field("Others", Others);
    d.Field("TotalLoss", TotalLoss);
    d.Field("MTLoadableQuantity", MTLoadableQuantity);
  });
}

void TtmrLoadableQuantityLoadingPortDraftViewSet::Init() {
  for (TtmrLoadableQuantityViewSet* set : {&MTLoadableQuantity, &VesselDraft, &LoadingPortDraft,
                                           &TonnagePerDepth, &DraftLossQuantity,
                                           &LoadableQuantity}) {
    set->Init();
  }
}

QString TtmrLoadableQuantityLoadingPortDraftViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("MTLoadableQuantity", MTLoadableQuantity);
    d.Field("VesselDraft", VesselDraft);
    d.Field("LoadingPortDraft", LoadingPortDraft);
    d.Field("TonnagePerDepth", TonnagePerDepth);
    d.Field("DraftLossQuantity", DraftLossQuantity);
    d.Field("LoadableQuantity", LoadableQuantity);
  });
}

void TtmrLoadableQuantityDischargingPortDraftViewSet::Init() {
  for (TtmrLoadableQuantityViewSet* set :
       {&BunkerConsumption, &FreshWaterConsumption, &SeaDaysTotal, &ConsumingQuantity,
        &LoadingPortDraft, &DischargingPortDraft, &TonnagePerDepth, &LossWithDraftDifference,
        &LoadableQuantity}) {
    set->Init();
  }
}

QString TtmrLoadableQuantityDischargingPortDraftViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("BunkerConsumption", BunkerConsumption);
    d.Field("FreshWaterConsumption", FreshWaterConsumption);
    d.Field("SeaDaysTotal", SeaDaysTotal);
    d.Field("ConsumingQuantity", ConsumingQuantity);
    d.Field("LoadingPortDraft", LoadingPortDraft);
    d.Field("DischargingPortDraft", DischargingPortDraft);
    d.Field("TonnagePerDepth", TonnagePerDepth);
    d.Field("LossWithDraftDifference", LossWithDraftDifference);
    d.Field("LoadableQuantity", LoadableQuantity);
  });
}

void TtmrLoadableQuantityViewItemSet::Init() {
  LoadableQuantityType.Init();
  GrainBaleSet.Init();
  WeightSet.Init();
  LoadingPortDraftSet.Init();
  DischargingPortDraftSet.Init();
}

QString TtmrLoadableQuantityViewItemSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("LoadableQuantityType", LoadableQuantityType);
    d.Nested("GrainBaleSet", GrainBaleSet.ToString());
    d.Nested("WeightSet", WeightSet.ToString());
    d.Nested("LoadingPortDraftSet", LoadingPortDraftSet.ToString());
    d.Nested("DischargingPortDraftSet", DischargingPortDraftSet.ToString());
  });
}
