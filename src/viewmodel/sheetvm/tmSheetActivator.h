#pragma once

// Activation of the sheet view model. The active state lives in the workbook
// model: the sheet at the workbook view model's active index is the active one,
// and activating it pushes it into the sheet model. An index outside the sheet
// list refuses activation with "Sheet is not active.". The defaults and row
// normalisation of an activated sheet are filled into DoActivate by its handlers.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmPortItemViewDB;
class TtmSheetUpdater;
class TtmSheetStatusChecker;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;

class TtmSheetActivator : public TtmViewModelActivator {
 public:
  TtmSheetActivator(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                    TtmPortItemViewDB* APortItemViewDB, TtmSheetUpdater* AUpdater,
                    TtmSheetStatusChecker* AStatusChecker, TtmSheetCargoHandler* ACargoHandler,
                    TtmSheetPortRotationHandler* APortHandler);

  TtmViewModelUpdater* GetUpdater() const override;
  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;

 private:
  // The workbook's active index when it names a sheet, else -1.
  int ActiveSheetIndex() const;

  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmPortItemViewDB* FPortItemViewDB;
  TtmSheetUpdater* FUpdater;
  TtmSheetStatusChecker* FStatusChecker;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
};
