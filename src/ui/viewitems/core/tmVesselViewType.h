#pragma once

// The view sets of the vessel section, shared by the sheet, the bunker simulator
// and the print views.

#include "ui/viewitems/core/tmViewType.h"

enum class TtmeVesselViewState : std::uint8_t {
  tmeVvsNone,
  tmeVvsLoaded,
  tmeVvsChanged,
  tmeVvsReadOnly
};

struct TtmrVesselInfoViewSet {
  TtmrViewSet VesselID, VesselName, VesselType, VesselDWT, VesselDraftUnit, VesselDraft;
  TtmeVesselViewState VesselState = TtmeVesselViewState::tmeVvsNone;

  void Init();
  // VesselState as "None", "Loaded", "Changed" or "ReadOnly".
  QString ToString() const;
};

struct TtmrVesselSpeedViewSet {
  TtmrViewSet Ballast, Laden;

  void Init();
  QString ToString() const;
};

struct TtmrVesselFoConsViewSet {
  TtmrViewSet FoType, FoBallast, FoLaden, FoIdle, FoWork, LsfoType, LsfoBallast, LsfoLaden,
      LsfoIdle, LsfoWork;

  void Init();
  QString ToString() const;
};

struct TtmrVesselDoConsViewSet {
  TtmrViewSet DoType, DoSea, DoIdle, DoWork, LsdoType, LsdoSea, LsdoIdle, LsdoWork;

  void Init();
  QString ToString() const;
};
