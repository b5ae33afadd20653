#pragma once

// Activation of the sheet view model. The active state lives in the workbook
// model: the sheet at the workbook view model's active index is the active one,
// and activating it pushes it into the sheet model. An index outside the sheet
// list refuses activation with "Sheet is not active.". DoActivate
// (tmSheetActivationDefaults.cpp) completes the sheet's defaults, applies the
// user's options to a brand-new sheet and normalises its rows.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmPortItemViewDB;
class TtmSheetUpdater;
class TtmSheetStatusChecker;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;
class TtmSheetSyncHandler;

class TtmSheetActivator : public TtmViewModelActivator {
 public:
  TtmSheetActivator(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                    TtmPortItemViewDB* APortItemViewDB, TtmSheetUpdater* AUpdater,
                    TtmSheetStatusChecker* AStatusChecker, TtmSheetCargoHandler* ACargoHandler,
                    TtmSheetPortRotationHandler* APortHandler, TtmSheetSyncHandler* ASyncHandler);

  TtmViewModelUpdater* GetUpdater() const override;
  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  // The workbook's active index when it names a sheet, else -1.
  int ActiveSheetIndex() const;
  // The steps of DoActivate.
  void ApplySheetDefaults(bool AIsNewSheet);
  void ApplyVesselDefaults();
  bool NormalisePortRows();
  void ApplyPortFlags();
  void ApplyPortSectionDefaults(bool AIsNewSheet);
  void ApplyExpenseAndNavigationDefaults();

  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmPortItemViewDB* FPortItemViewDB;
  TtmSheetUpdater* FUpdater;
  TtmSheetStatusChecker* FStatusChecker;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
  TtmSheetSyncHandler* FSyncHandler;
};
