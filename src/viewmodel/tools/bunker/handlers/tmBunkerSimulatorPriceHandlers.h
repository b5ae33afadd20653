#pragma once

// The bunker price table of one speed (start ROB, supply, consumption and remain by
// fuel, with the costing mode) and the comparison of both speeds (duration, hire,
// consumption, expense and C/Base, full against economic, with the better speed).
// Only the costing mode, the start ROB row and the daily hire are written; they go
// into the base copy.

#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorVesselHandlers.h"

struct TtmrBunkerSimulatorBunkerPriceViewItemSet;
struct TtmrBunkerSimulatorTotalViewItemSet;

class TtmBunkerSimulatorBunkerPriceCustomHandler : public TtmBunkerSimulatorViewModelHandler,
                                                   public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  using TtmBunkerSimulatorViewModelHandler::TtmBunkerSimulatorViewModelHandler;

  void GetViewSet(TtmrBunkerSimulatorBunkerPriceViewItemSet& AViewSet);
  void SetViewSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& AViewSet);
};

class TtmBunkerSimulatorBunkerPriceFullSpeedHandler
    : public TtmBunkerSimulatorBunkerPriceCustomHandler,
      public TtmBunkerSimulatorFullSpeedBinding {
 public:
  using TtmBunkerSimulatorBunkerPriceCustomHandler::TtmBunkerSimulatorBunkerPriceCustomHandler;
};

class TtmBunkerSimulatorBunkerPriceEcoSpeedHandler
    : public TtmBunkerSimulatorBunkerPriceCustomHandler,
      public TtmBunkerSimulatorEcoSpeedBinding {
 public:
  using TtmBunkerSimulatorBunkerPriceCustomHandler::TtmBunkerSimulatorBunkerPriceCustomHandler;
};

class TtmBunkerSimulatorTotalHandler : public TtmBunkerSimulatorViewModelHandler {
 public:
  using TtmBunkerSimulatorViewModelHandler::TtmBunkerSimulatorViewModelHandler;

  void GetViewSet(TtmrBunkerSimulatorTotalViewItemSet& AViewSet);
  void SetViewSet(const TtmrBunkerSimulatorTotalViewItemSet& AViewSet);
};
