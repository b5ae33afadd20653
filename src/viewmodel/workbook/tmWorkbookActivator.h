#pragma once

// The workbook's activator: a new workbook gets the program's data version, the
// naming sequence is recomputed from the sheet names, an empty workbook gets its
// initial sheets and the first sheet becomes active.

#include "viewmodel/tmViewModelHandler.h"

class TtmWorkbookCustomViewModel;
class TtmWorkbookSheetManager;
class TtmWorkbookUpdater;
class TtmWorkbookViewDB;

class TtmWorkbookActivator : public TtmViewModelActivator {
 public:
  TtmWorkbookActivator(TtmWorkbookCustomViewModel* AViewModel,
                       TtmWorkbookSheetManager* ASheetManager, TtmWorkbookUpdater* AUpdater,
                       TtmWorkbookViewDB* AViewDB);

  int InitializeSheetCount() const { return FInitializeSheetCount; }
  void SetInitializeSheetCount(int AValue) { FInitializeSheetCount = AValue; }

  TtmViewModelUpdater* GetUpdater() const override;
  bool GetIsActivated() const override { return FIsActivated; }
  void SetIsActivated(bool Value) override { FIsActivated = Value; }
  bool DoActivate() override;

 private:
  TtmWorkbookCustomViewModel* FViewModel;
  TtmWorkbookViewDB* FViewDB;
  TtmWorkbookUpdater* FUpdater;
  TtmWorkbookSheetManager* FSheetManager;
  bool FIsActivated = false;
  int FInitializeSheetCount = 1;
};
