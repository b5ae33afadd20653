#pragma once

// The vessel particulars of the bunker simulator: the vessel's information (read
// only), and per speed its ballast and laden speeds and its FO and DO consumption.
// Cells that differ from the vessel list's entry of the simulated vessel are
// highlighted. A changed speed is also set on every leg it applies to: the ballast
// speed on each leg that starts at a ballast port, the laden speed on every other.
//
// Each speed family has one custom class with the logic and a full-speed and an
// economic-speed member that only choose the speed's fields and copy.

#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorHandler.h"

struct TtmrVesselInfoViewSet;
struct TtmrVesselSpeedViewSet;
struct TtmrVesselFoConsViewSet;
struct TtmrVesselDoConsViewSet;

class TtmBunkerSimulatorVesselInfoHandler : public TtmBunkerSimulatorViewModelHandler {
 public:
  TtmBunkerSimulatorVesselInfoHandler(TtmBunkersimulatorCustomViewModel* AViewModel,
                                      TtmBunkerSimulatorViewDB* AViewDB)
      : TtmBunkerSimulatorViewModelHandler(AViewModel), FViewDB(AViewDB) {}

  void GetViewSet(TtmrVesselInfoViewSet& AViewSet);
  // The vessel cells are read only: nothing is written.
  void SetViewSet(const TtmrVesselInfoViewSet& AViewSet);

 private:
  TtmBunkerSimulatorViewDB* FViewDB;
};

// What a speed-bound handler selects: the vessel's speeds and consumption of its
// speed, a port item's speed of its speed, and its calculated copy.
class TtmBunkerSimulatorSpeedBinding {
 public:
  virtual ~TtmBunkerSimulatorSpeedBinding() = default;
  virtual TtmeSpeedType SpeedType() const = 0;
  TtmrSpeed& VesselSpeed(TtmrVesselSectionData& AData) const;
  const TtmrSpeed& VesselSpeed(const TtmrVesselSectionData& AData) const;
  TtmrBunkerSet& VesselBunker(TtmrVesselSectionData& AData) const;
  const TtmrBunkerSet& VesselBunker(const TtmrVesselSectionData& AData) const;
  double& PortItemSpeed(TtmrPortItemData& AItem) const;
  double PortItemSpeed(const TtmrPortItemData& AItem) const;
};

class TtmBunkerSimulatorFullSpeedBinding : public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  TtmeSpeedType SpeedType() const override { return TtmeSpeedType::tmeStFull; }
};

class TtmBunkerSimulatorEcoSpeedBinding : public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  TtmeSpeedType SpeedType() const override { return TtmeSpeedType::tmeStEconomic; }
};

class TtmBunkerSimulatorVesselSpeedCustomHandler : public TtmBunkerSimulatorViewModelHandler,
                                                   public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  TtmBunkerSimulatorVesselSpeedCustomHandler(TtmBunkersimulatorCustomViewModel* AViewModel,
                                             TtmBunkerSimulatorViewDB* AViewDB)
      : TtmBunkerSimulatorViewModelHandler(AViewModel), FViewDB(AViewDB) {}

  void GetViewSet(TtmrVesselSpeedViewSet& AViewSet);
  void SetViewSet(const TtmrVesselSpeedViewSet& AViewSet);

 private:
  // Sets ASpeed on every leg of the copy whose start port is (ABallast) or is not a
  // ballast port, writing those items into the base copy.
  void SetLegSpeeds(bool ABallast, double ASpeed);

  TtmBunkerSimulatorViewDB* FViewDB;
};

class TtmBunkerSimulatorVesselFullSpeedHandler : public TtmBunkerSimulatorVesselSpeedCustomHandler,
                                                 public TtmBunkerSimulatorFullSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselSpeedCustomHandler::TtmBunkerSimulatorVesselSpeedCustomHandler;
};

class TtmBunkerSimulatorVesselEcoSpeedHandler : public TtmBunkerSimulatorVesselSpeedCustomHandler,
                                                public TtmBunkerSimulatorEcoSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselSpeedCustomHandler::TtmBunkerSimulatorVesselSpeedCustomHandler;
};

class TtmBunkerSimulatorVesselFoConsCustomHandler : public TtmBunkerSimulatorViewModelHandler,
                                                    public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  TtmBunkerSimulatorVesselFoConsCustomHandler(TtmBunkersimulatorCustomViewModel* AViewModel,
                                              TtmBunkerSimulatorViewDB* AViewDB)
      : TtmBunkerSimulatorViewModelHandler(AViewModel), FViewDB(AViewDB) {}

  void GetViewSet(TtmrVesselFoConsViewSet& AViewSet);
  void SetViewSet(const TtmrVesselFoConsViewSet& AViewSet);

 private:
  TtmBunkerSimulatorViewDB* FViewDB;
};

class TtmBunkerSimulatorVesselFoConsFullSpeedHandler
    : public TtmBunkerSimulatorVesselFoConsCustomHandler,
      public TtmBunkerSimulatorFullSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselFoConsCustomHandler::TtmBunkerSimulatorVesselFoConsCustomHandler;
};

class TtmBunkerSimulatorVesselFoConsEcoSpeedHandler
    : public TtmBunkerSimulatorVesselFoConsCustomHandler,
      public TtmBunkerSimulatorEcoSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselFoConsCustomHandler::TtmBunkerSimulatorVesselFoConsCustomHandler;
};

class TtmBunkerSimulatorVesselDoConsCustomHandler : public TtmBunkerSimulatorViewModelHandler,
                                                    public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  TtmBunkerSimulatorVesselDoConsCustomHandler(TtmBunkersimulatorCustomViewModel* AViewModel,
                                              TtmBunkerSimulatorViewDB* AViewDB)
      : TtmBunkerSimulatorViewModelHandler(AViewModel), FViewDB(AViewDB) {}

  void GetViewSet(TtmrVesselDoConsViewSet& AViewSet);
  void SetViewSet(const TtmrVesselDoConsViewSet& AViewSet);

 private:
  TtmBunkerSimulatorViewDB* FViewDB;
};

class TtmBunkerSimulatorVesselDoConsFullSpeedHandler
    : public TtmBunkerSimulatorVesselDoConsCustomHandler,
      public TtmBunkerSimulatorFullSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselDoConsCustomHandler::TtmBunkerSimulatorVesselDoConsCustomHandler;
};

class TtmBunkerSimulatorVesselDoConsEcoSpeedHandler
    : public TtmBunkerSimulatorVesselDoConsCustomHandler,
      public TtmBunkerSimulatorEcoSpeedBinding {
 public:
  using TtmBunkerSimulatorVesselDoConsCustomHandler::TtmBunkerSimulatorVesselDoConsCustomHandler;
};
