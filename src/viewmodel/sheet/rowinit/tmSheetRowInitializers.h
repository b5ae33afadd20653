#pragma once

// Small handlers that the sheet view model calls from the row events:
//   TtmSheetCargoItemInitializer  a new cargo row starts with a liner-term lump sum 0;
//   TtmSheetPortItemInitializer   a new port row starts with a port charge lump sum 0
//                                 and no laytime working days, idle days or money applied;
//   TtmSheetPortMarginHandler     idle or working days on the margin row (the last row)
//                                 are kept only while an earlier row has some too.
// All of them work straight on the sheet model's records.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmPortItemViewDB;

class TtmSheetCargoItemInitializer : public TtmViewModelHandler {
 public:
  explicit TtmSheetCargoItemInitializer(TtmSheetCustomViewModel* AViewModel);
  void ProcessCargoItemGenerate(int ACargoIndex);

 private:
  TtmSheetCustomViewModel* FViewModel;
};

class TtmSheetPortItemInitializer : public TtmViewModelHandler {
 public:
  explicit TtmSheetPortItemInitializer(TtmSheetCustomViewModel* AViewModel);
  void ProcessPortItemGenerate(int APortIndex);

 private:
  TtmSheetCustomViewModel* FViewModel;
};

class TtmSheetPortMarginHandler : public TtmViewModelHandler {
 public:
  TtmSheetPortMarginHandler(TtmSheetCustomViewModel* AViewModel, TtmPortItemViewDB* APortViewDB);
  void ProcessPortItemDataChanged();

 private:
  TtmSheetCustomViewModel* FViewModel;
  TtmPortItemViewDB* FPortViewDB;
};
