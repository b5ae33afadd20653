#pragma once

// The ballast and laden speeds of the vessel at full and at economic speed: read as
// a view set (highlighted where they differ from the vessel loaded from the vessel
// list), written after the port rotation had its say (it may adapt or refuse), and
// speeds still 0 filled with the default vessel speed of the options as soon as the
// port rotation is used.

#include "common/types/tmType.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/tmViewModelHandler.h"

#include <functional>

class TtmSheetCustomViewModel;
class TtmSheetViewDB;

using TtmVesselSpeedChangeEvent =
    std::function<void(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& ASpeedSet, bool& CanChange)>;

class TtmSheetVesselSpeedHandler : public TtmViewModelHandler {
 public:
  TtmSheetVesselSpeedHandler(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                             const TtmVesselSpeedChangeEvent& ASpeedChange);

  // Raise EtmViewModelAssertion "Speed Type is not set!" for the default type.
  TtmrVesselSpeedViewSet GetSpeedSet(TtmeSpeedType ASpeedType) const;
  void SetSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet ASet);
  void CheckAndSetDefaultVesselSpeed();

 private:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmVesselSpeedChangeEvent FSpeedChange;
};
