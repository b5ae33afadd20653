#pragma once

// Fills the working sheet with the built-in sample estimate and marks the port
// figures of every named sample port as entered, so that they are shown. The
// view model opens the bracket and applies the result.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmPortItemViewDB;

class TtmSampleSheetLoader : public TtmViewModelHandler {
 public:
  TtmSampleSheetLoader(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                       TtmPortItemViewDB* APortItemViewDB);

  // False when the sheet model could not give the sample.
  bool Load();

 private:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmPortItemViewDB* FPortItemViewDB;
};
