#pragma once

// The view sets of the loadable-quantity calculator: measures with their unit,
// the grain/bale, weight and draft sections and the whole item.

#include "ui/viewitems/core/tmViewType.h"

// A measure with its unit text.
struct TtmrLoadableQuantityViewSet {
  TtmrViewSet UnitType, Value;

  void Init();
  // One line: the unit text, a blank, the value text.
  QString ToString() const;
};

struct TtmrLoadableQuantityBulkViewSet {
  TtmrLoadableQuantityViewSet Volumn, StowageFactor, LoadableQuantity;

  void Init();
  QString ToString() const;
};

struct TtmrLoadableQuantityGrainBaleViewSet {
  TtmrViewSet GrainBaleType;
  TtmrLoadableQuantityBulkViewSet Grain, Bale;

  void Init();
  QString ToString() const;
};

struct TtmrLoadableQuantityMTViewSet {
  TtmrLoadableQuantityViewSet DWT, RemainBunkerQuantity, UnpumpableBallast, FreshWater, SagAndHog,
      Constant, Others, TotalLoss, MTLoadableQuantity;

  void Init();
  QString ToString() const;
};

struct TtmrLoadableQuantityLoadingPortDraftViewSet {
  TtmrLoadableQuantityViewSet MTLoadableQuantity, VesselDraft, LoadingPortDraft, TonnagePerDepth,
      DraftLossQuantity, LoadableQuantity;

  void Init();
  QString ToString() const;
};

struct TtmrLoadableQuantityDischargingPortDraftViewSet {
  TtmrLoadableQuantityViewSet BunkerConsumption, FreshWaterConsumption, SeaDaysTotal,
      ConsumingQuantity, LoadingPortDraft, DischargingPortDraft, TonnagePerDepth,
      LossWithDraftDifference, LoadableQuantity;

  void Init();
  QString ToString() const;
};

struct TtmrLoadableQuantityViewItemSet {
  TtmrViewSet LoadableQuantityType;
  TtmrLoadableQuantityGrainBaleViewSet GrainBaleSet;
  TtmrLoadableQuantityMTViewSet WeightSet;
  TtmrLoadableQuantityLoadingPortDraftViewSet LoadingPortDraftSet;
  TtmrLoadableQuantityDischargingPortDraftViewSet DischargingPortDraftSet;

  void Init();
  QString ToString() const;
};
