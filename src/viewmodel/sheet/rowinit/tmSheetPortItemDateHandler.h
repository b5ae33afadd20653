#pragma once

// Keeps the dates the user sees when the first port of the rotation is cleared: the
// next port becomes the first port, and its shown arrival (its departure when it is
// a Ballast port) is written back as entered, so it keeps that date.

#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetPortRotationHandler;

class TtmSheetPortItemDateHandler : public TtmViewModelHandler {
 public:
  TtmSheetPortItemDateHandler(TtmSheetCustomViewModel* AViewModel,
                              TtmSheetPortRotationHandler* APortHandler);

  // Before the clear: remembers the next port's row when it shows both dates.
  void ProcessPortItemClear(int APortIndex, bool& CanClear);
  // After the clear: writes the remembered date back.
  void ProcessPortItemCleared(int APortIndex);

 private:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetPortRotationHandler* FPortHandler;
  TtmrPortViewItem FSavedSecondItem;
  bool FRequiredRestoreArrivalTime = false;
};
