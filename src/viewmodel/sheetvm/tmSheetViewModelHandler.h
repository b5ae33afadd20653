#pragma once

// The small base of the sheet handlers that need only the sheet view model (their
// owner) and the sheet view DB.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;

class TtmSheetViewModelHandler : public TtmViewModelHandler {
 public:
  TtmSheetViewModelHandler(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB);

 protected:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
};
