#pragma once

// The update bracket of the sheet view model over the sheet model. Applying a
// sheet that is in order stamps its modify time before the view DB is saved and
// the sheet is handed back to the workbook.

#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmSheetStatusChecker;

class TtmSheetUpdater : public TtmViewModelUpdater {
 public:
  TtmSheetUpdater(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                  TtmSheetStatusChecker* AStatusChecker);

  // With AResult True on entry the sheet's ModifyTime becomes the current time
  // first; then the view DB is saved and the sheet applied.
  void Apply(bool& AResult) override;

 protected:
  TtmDataModel* GetDataModel() const override;
  TtmViewModel* GetViewModel() const override;
  TtmCustomViewDB* GetViewDB() const override;

 private:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmSheetStatusChecker* FStatusChecker;
};
