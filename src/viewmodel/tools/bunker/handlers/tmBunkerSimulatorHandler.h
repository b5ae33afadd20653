#pragma once

// The base of the bunker simulator's section handlers. A handler reads the tool
// model into one view set and writes the changed cells back; speed-dependent
// handlers read from their speed's calculated copy and write port items and prices
// into the base copy, from which the tool model recalculates both copies. The view
// model brackets every call; handlers open no bracket of their own.

#include "model/tmModelDataType.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmBunkerSimulatorModel;
class TtmBunkerSimulatorViewDB;

class TtmBunkerSimulatorViewModelHandler : public TtmViewModelHandler {
 public:
  explicit TtmBunkerSimulatorViewModelHandler(TtmBunkersimulatorCustomViewModel* AViewModel)
      : TtmViewModelHandler(AViewModel), FViewModel(AViewModel) {}

 protected:
  TtmBunkerSimulatorModel* Model() const { return FViewModel->GetBunkerSimulatorModel(); }

  TtmBunkersimulatorCustomViewModel* FViewModel;
};

namespace tmBunkerSimulatorHandler {

// A figure below 0 is highlighted.
void HighlightNegative(TtmrViewSet& ACell);
// Marks the cell highlighted when the simulated vessel's value differs from the
// vessel list's (the entry loaded, numbers within the amount tolerance).
void HighlightIfDiffers(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB,
                        double AValue, double AListValue);
void HighlightIfDiffersCode(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB,
                            int AValue, int AListValue);

}  // namespace tmBunkerSimulatorHandler
