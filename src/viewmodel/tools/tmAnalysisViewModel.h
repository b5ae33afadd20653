#pragma once

// The view model of the estimation analyzer's three sensitivity tables: profit
// against a stepped freight, hire and quantity. The first activation on analysis
// data without rows creates 15 rows in each table, the steps 0.25 (freight), 50
// (hire) and 100 (quantity) and no break-even point; the tool model calculates the
// rows. The item operations pick the table by its analysis type.

#include "viewmodel/tools/tmToolViewModel.h"

class TtmAnalysisViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmAnalysisUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmAnalysisActivator : public TtmToolActivator {
 public:
  static constexpr int kInitialRowCount = 15;

  TtmAnalysisActivator(TtmAnalysisUpdater* AUpdater, TtmAnalysisCustomViewModel* AViewModel);

  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;

 private:
  TtmAnalysisCustomViewModel* FViewModel;
};

class TtmAnalysisViewModel : public TtmToolViewModel<TtmAnalysisCustomViewModel> {
 public:
  explicit TtmAnalysisViewModel(QObject* AOwner = nullptr);

  TtmAnalysisModel* GetAnalysisModel() const override { return FModel; }
  void GetDataSet(TtmrAnalysisViewSet& AValue) override;
  void GetAnalysisItem(TtmeAnalysisType AType, int AIndex, TtmrAnalysisViewItem& AItem) override;
  // -1 when the type names no table.
  int GetAnalysisItemCount(TtmeAnalysisType AType) override;
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetAnalysisModel(TtmAnalysisModel* AValue) override { FModel = AValue; }
  void SetDataSet(const TtmrAnalysisViewSet& AValue) override;
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmAnalysisModel* FModel = nullptr;
};
