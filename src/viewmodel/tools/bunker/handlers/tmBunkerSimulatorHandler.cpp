/*
 * Adds the highlight effect to a cell when its figure is negative or deviates from a vessel list
 * value; effects already on the cell are kept, since the mark is included and not assigned.
 */
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorHandler.h"

#include "common/system/tmSystemUtility.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewDB.h"

namespace tmBunkerSimulatorHandler {

void HighlightNegative(TtmrViewSet& ACell) {
  if (ACell.GetFloat() < 0) ACell.Effects.Include(TtmeViewEffect::tmeVeHighlight);
}

void HighlightIfDiffers(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB,
                        double AValue, double AListValue) {
  if (AViewDB && AViewDB->IsLoadedVessel() && !tmSystemUtility::IsSameValue(AValue, AListValue)) {
    ACell.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  }
}

void HighlightIfDiffersCode(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB,
                            int AValue, int AListValue) {
  // Codes must match exactly; without a loaded vessel there is nothing to compare with.
  if (AViewDB && AViewDB->IsLoadedVessel() && AValue != AListValue) {
    ACell.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  }
}

}  // namespace tmBunkerSimulatorHandler
