#pragma once

// Answers for the sheet view model: are the models it needs attached, does the port
// rotation hold enough ports to ask for distances, and is the sheet empty (nothing
// entered in any section). Reads only; the view model calls the emptiness tests
// inside a reading bracket after IsValid.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;

class TtmSheetStatusChecker : public TtmViewModelHandler {
 public:
  TtmSheetStatusChecker(TtmSheetCustomViewModel* ASheetViewModel,
                        TtmSheetPortRotationHandler* APortHandler,
                        TtmSheetCargoHandler* ACargoHandler);

  // With AIsSetError the first missing model is recorded (system error, fatal).
  bool IsValid(bool AIsSetError) const;
  // At least two valid ports (the margin row with margin days counts).
  bool IsEnoughPortForGetDistance() const;
  // Sections in the order result, vessel, cargo, port, operation expense, bunker
  // expense; the first non-empty one ends the test.
  bool IsEmpty() const;
  bool IsEmptyResultSection() const;
  // The vessel list ID and the view state are not looked at.
  bool IsEmptyVesselSection() const;
  bool IsEmptyCargoSection() const;
  // Port types without names count as empty.
  bool IsEmptyPortSection() const;
  bool IsEmptyOperationExpenseSection() const;
  bool IsEmptyBunkerExpenseSection() const;

 private:
  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
};
