#pragma once

// The one sheet view model of a workbook window. It reads and edits the active
// sheet of its workbook through the sheet model's working copy, section by section,
// always inside one of four brackets of its updater:
//   read       every getter: nothing is committed, calculated or notified;
//   edit       view-set setters: always committed, recalculated unless the set is
//              the sheet's own texts or its author block;
//   operation  changes that may fail: committed and recalculated only on success,
//              else the working copy is dropped;
//   restore    undo and redo: committed without recalculation.
// Every change logs one information line before its bracket opens. The view model
// owns its view DBs and section handlers (created in a fixed order, each given the
// earlier ones it needs); the workbook view model, the sheet model and the vessel
// list are linked from outside and not owned.
//
// Undo points are snapshots of the working sheet on the sheet model's per-sheet
// stacks (at most 20); each carries the hint of the edit that followed it and the
// focused grid cell, written into the sheet's view DB text.

#include "viewmodel/tmViewModel.h"

#include <functional>

class TtmSheetViewDB;
class TtmCargoItemViewDB;
class TtmPortItemViewDB;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;
class TtmSheetOperationExpenseHandler;
class TtmSheetBunkerExpenseHandler;
class TtmSheetResultHandler;
class TtmSheetStatusChecker;
class TtmSheetUpdater;
class TtmSheetActivator;
class TtmSampleSheetLoader;
class TtmSheetSyncHandler;
class TtmSheetCargoItemInitializer;
class TtmSheetPortItemInitializer;
class TtmSheetPortMarginHandler;
class TtmSheetPortItemDateHandler;
class TtmSheetVesselSpeedHandler;
class TtmSheetBrokerageHandler;
class TtmSheetCevHandler;
class TtmSheetVesselParticularHandler;
struct TtmrVesselInfoViewSet;
struct TtmrVesselFoConsViewSet;
struct TtmrVesselDoConsViewSet;
struct TtmViewData;
struct TtmrVesselSpeedViewSet;
struct TtmrBrokerageViewSet;
struct TtmrCEVViewSet;
struct TtmrSyncTryDataSet;
struct TtmrPortViewItem;
struct TtmrPortResultViewSet;
// Port distance commands and routing options.
class TtmSheetPortDistanceHandler;
struct TtmrViewSet;
struct TtmrNavigationOptionViewSet;
struct TtmrSecaOptionViewSet;

class TtmSheetViewModel : public TtmSheetCustomViewModel {
 public:
  static constexpr int kMaximumUndoCount = 20;

  explicit TtmSheetViewModel(QObject* AOwner = nullptr);
  ~TtmSheetViewModel() override;

  // TtmViewModel
  bool GetIsActivated() const override;
  bool Activate() override;
  bool Deactivate(bool AIsSave) override;
  bool Apply() override;
  // Reloads the sheet's vessel from the vessel list; with ACalculate recalculates
  // the sheet. Observers are told (counted as an update only after a successful
  // calculation).
  void Refresh(bool ACalculate) override;
  bool BeginUpdate() override;
  bool EndUpdate(bool AIsCommit) override;

  // TtmSheetCustomViewModel
  TtmSheetModel* GetSheetModel() const override { return FSheetModel; }
  void SetSheetModel(TtmSheetModel* AValue) override { FSheetModel = AValue; }
  TtmWorkbookCustomViewModel* GetWorkbookViewModel() const override { return FWorkbookViewModel; }
  void SetWorkbookViewModel(TtmWorkbookCustomViewModel* AValue) override {
    FWorkbookViewModel = AValue;
  }
  ItmVLS* GetVLS() const override { return FVLS; }
  void SetVLS(ItmVLS* AValue) override { FVLS = AValue; }

  bool GetIsEnableUndo() const override;
  bool GetIsEnableRedo() const override;
  TtmOnGetUndoItem GetOnGetUndoItem() const override { return FOnGetUndoItem; }
  void SetOnGetUndoItem(const TtmOnGetUndoItem& AValue) override { FOnGetUndoItem = AValue; }
  bool PushUndoPoint(const QString& AUndoHint) override;
  bool PopUndoPoint() override;
  bool PopUnchangedUndoPoint() override;
  // The number of the newest undo point while it is open: pushed, and since
  // then neither taken back, popped, undone nor redone; 0 when none is. Each
  // push gets a higher number, so a caller tells by it whether a step pushed a
  // point of its own.
  int OpenUndoPoint() const { return FOpenUndoPoint; }
  bool ClearUndoPoints() override;
  bool ExecuteUndo(TtmrSheetUndoItem& AUndoItem) override;
  bool ExecuteRedo(TtmrSheetUndoItem& AUndoItem) override;

  TtmrCanal GetCanalTypes() override;
  TtmrResultViewSet GetResultDataSet() override;
  void SetResultDataSet(const TtmrResultViewSet& AValue) override;
  TtmrBunkerExpenseViewSet GetBunkerExpenseDataSet() override;
  void SetBunkerExpenseDataSet(const TtmrBunkerExpenseViewSet& AValue) override;
  TtmrBunkerExpenseDetailViewSet GetBunkerExpenseDetailDataSet() override;
  void GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) override;
  void FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo) override;
  TtmrOperationExpenseViewSet GetOperationExpenseDataSet() override;
  void SetOperationExpenseDataSet(const TtmrOperationExpenseViewSet& AValue) override;
  int GetPortItemCount() override;
  bool IsFirstBallastPort(int APortIndex) override;
  TtmrCargoResultViewSet GetCargoDataSet() override;
  void SetCargoDataSet(const TtmrCargoResultViewSet& AValue) override;
  void GetCargoItem(int AIndex, TtmrCargoViewItem& AItem) override;
  void SetCargoItem(int AIndex, const TtmrCargoViewItem& AItem) override;
  int GetCargoItemCount() override;
  bool IsCleanCargoSection() override;

  TtmrSheetViewSet GetSheetViewSet() override;
  void SetSheetViewSet(const TtmrSheetViewSet& AValue) override;
  TtmrPersonalInfoViewSet GetAuthorViewSet() override;
  void SetAuthorViewSet(const TtmrPersonalInfoViewSet& AValue) override;
  TtmrLoadableQuantityViewSet GetLoadableQuantity() override;
  bool GetIsSyncPortAndCargo() override;
  bool GetIsEmpty() override;
  bool GetIsEnoughPortForGetDistance() override;
  bool GetIsValidPortDistance() override;
  bool GetIsChanged() override;

  int GetActivePortIndex() override;
  void SetActivePortIndex(int AValue) override { FActivePortIndex = AValue; }
  int GetActiveCargoIndex() override;
  void SetActiveCargoIndex(int AValue) override { FActiveCargoIndex = AValue; }

  bool LoadSample() override;
  bool Duplicate(TtmSheetCustomViewModel* AViewModel) override;

  // Row operations (tmSheetViewModelRows.cpp): each in one operation bracket,
  // committed and recalculated only when every step succeeded.
  bool AppendCargoItem();
  bool InsertCargoItem(int AIndex);
  bool ClearCargoItem(int AIndex);
  bool DeleteCargoItem(int AIndex);
  bool MoveCargoItem(int AIndex1, int AIndex2);
  bool ClearCargoItems();
  bool AppendPortItem();
  bool InsertPortItem(int AIndex);
  bool ClearPortItem(int AIndex);
  bool DeletePortItem(int AIndex);
  bool MovePortItem(int AIndex1, int AIndex2);
  bool ClearPortItems();
  bool Compact();
  bool Full();
  void GetPortItem(int AIndex, TtmrPortViewItem& AItem) override;
  // A changed (S)ECA kind on a sheet with distances recalculates them at once; a
  // failed recalculation drops the whole row edit.
  void SetPortItem(int AIndex, const TtmrPortViewItem& AItem);
  TtmrPortResultViewSet GetPortDataSet();
  // Takes the section's changed time zone and canal flags back into the sheet.
  void SetPortDataSet(const TtmrPortResultViewSet& AValue);
  // Which cargo holds the port row / which rows hold the cargo's ports.
  bool GetSyncCargoItemIndex(const TtmrPortViewItem& APortItem, int& ACargoIndex) override;
  bool GetSyncLoadingPortItemIndex(const TtmrCargoViewItem& ACargoItem, int& APortIndex);
  bool GetSyncDischargingPortItemIndex(const TtmrCargoViewItem& ACargoItem, int& APortIndex);
  // On a synchronised sheet a discharging port needs a loading port in this cargo
  // or one above; False with "Please, input the Loading port first." otherwise.
  bool IsCanChangeDischargingPort(int ACargoIndex);

  // Synchronised mode of cargo ports and port rotation.
  TtmrSyncTryDataSet TrySynchonize() override;
  bool ExecuteSyncPortAndCargo(const TtmrSyncTryDataSet& ASyncTrySet);
  bool ExecuteASyncPortAndCargo();

  // Vessel speeds, brokerage and C/E/V (tmSheetViewModelVessel.cpp).
  void GetVesselSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& ASet);
  void SetVesselSpeedSet(TtmeSpeedType ASpeedType, const TtmrVesselSpeedViewSet& ASet);
  TtmrBrokerageViewSet GetBrokerageDataSet();
  void SetBrokerageDataSet(const TtmrBrokerageViewSet& AValue);
  TtmrCEVViewSet GetCevDataSet();
  void SetCevDataSet(const TtmrCEVViewSet& AValue);

  // Vessel particulars, consumptions, speed mode and clearing the vessel
  // (tmSheetViewModelVesselInfo.cpp). A changed VesselID cell selects that vessel of
  // the list; the draft unit is written before the draft. The consumption sets
  // raise EtmViewModelAssertion "SpeedType is not set!" for the default type.
  TtmrVesselInfoViewSet GetVesselInfoSet();
  void SetVesselInfoSet(const TtmrVesselInfoViewSet& AValue);
  void GetVesselFoConsSet(TtmeSpeedType ASpeedType, TtmrVesselFoConsViewSet& ASet);
  void SetVesselFoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselFoConsViewSet& ASet);
  void GetVesselDoConsSet(TtmeSpeedType ASpeedType, TtmrVesselDoConsViewSet& ASet);
  void SetVesselDoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselDoConsViewSet& ASet);
  TtmViewData GetVesselSpeedMode();
  void SetVesselSpeedMode(const TtmViewData& AValue);
  bool ClearVessel();
  TtmSheetVesselParticularHandler* VesselHandler() const { return FVesselHandler; }
  // Distance commands and routing options (tmSheetViewModelDistance.cpp). The
  // commands run in one operation bracket: a failed step drops the whole command.
  // AIsNotEnoughPortItemCapacity: the route's canals did not fit into the rotation
  // and were left out (the command still succeeds).
  bool ExecuteGetDistance(bool& AIsNotEnoughPortItemCapacity);
  bool ExecuteToDistance();
  bool ExecuteFromDistance(const QString& ARDMLPath, bool& AIsNotEnoughPortItemCapacity);
  TtmrNavigationOptionViewSet GetNavigationOptionSet();
  void SetNavigationOptionSet(const TtmrNavigationOptionViewSet& AValue);
  TtmrViewSet GetRouteOptionSet();
  void SetRouteOptionSet(const TtmrViewSet& AValue);
  TtmrSecaOptionViewSet GetSECAOptionSet();
  // Re-evaluates every port's (S)ECA status; with a route the distances are
  // recalculated and a failed recalculation drops the change.
  void SetSECAOptionSet(const TtmrSecaOptionViewSet& AValue);
  TtmSheetPortDistanceHandler* PortDistanceHandler() const { return FPortDistanceHandler; }

  // The parts, for the handlers added beside them and for tests.
  TtmSheetViewDB* SheetViewDB() const { return FSheetViewDB; }
  TtmCargoItemViewDB* CargoItemViewDB() const { return FCargoItemViewDB; }
  TtmPortItemViewDB* PortItemViewDB() const { return FPortItemViewDB; }
  TtmSheetCargoHandler* CargoHandler() const { return FCargoHandler; }
  TtmSheetPortRotationHandler* PortHandler() const { return FPortHandler; }
  TtmSheetStatusChecker* StatusChecker() const { return FSheetStatusChecker; }
  TtmSheetUpdater* SheetUpdater() const { return FSheetUpdater; }
  TtmSheetActivator* SheetActivator() const { return FSheetActivator; }
  TtmSheetSyncHandler* SyncHandler() const { return FSyncHandler; }

 private:
  // The four brackets (see the top of this file).
  template <typename T>
  T ReadBracket(const T& ADefault, const std::function<T()>& ARead);
  void EditBracket(bool AIsNeedCalculation, const std::function<void()>& AWrite);
  bool OperationBracket(bool AIsNeedCalculation, const std::function<bool()>& AOperation);
  // Writes the undo item (hint and focused cell) into the working sheet's view DB.
  bool SaveUndoItem(const QString& AUndoHint);
  bool IsValid() const;
  void Log(const QString& AText) const;

  // Handler events.
  void DoPortInvalidated();
  void DoCargoItemGenerate(int ACargoIndex);
  void DoCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange);
  void DoCargoItemClear(int ACargoIndex, bool& CanClear);
  void DoPortItemGenerate(int APortIndex);
  void DoPortItemChange(TtmrPortViewItem& AItem, bool& CanChange);
  void DoPortItemClear(int APortIndex, bool& CanClear);
  void DoPortItemMove(int APortIndex1, int APortIndex2, bool& CanMove);
  void DoPortItemChanged(const TtmrPortViewItem& AItem);
  void DoPortItemCleared(int APortIndex);

  int FActivePortIndex = -1;
  int FActiveCargoIndex = -1;
  TtmOnGetUndoItem FOnGetUndoItem;
  // The open undo point (0: none), the number the last push got, and the count of
  // changes and the sheet's undo item when the open point was pushed.
  int FOpenUndoPoint = 0;
  int FUndoPointNumber = 0;
  std::int32_t FOpenUndoPointUpdateCount = 0;
  TtmrSheetUndoItem FUndoItemBeforeOpenPoint;
  TtmWorkbookCustomViewModel* FWorkbookViewModel = nullptr;
  ItmVLS* FVLS = nullptr;
  TtmSheetModel* FSheetModel = nullptr;
  // Owned (children of this object).
  TtmSheetViewDB* FSheetViewDB;
  TtmCargoItemViewDB* FCargoItemViewDB;
  TtmPortItemViewDB* FPortItemViewDB;
  TtmSheetOperationExpenseHandler* FOperationExpenseHandler = nullptr;
  TtmSheetBunkerExpenseHandler* FBunkerExpenseHandler = nullptr;
  TtmSheetResultHandler* FResultHandler = nullptr;
  TtmSheetStatusChecker* FSheetStatusChecker = nullptr;
  TtmSheetUpdater* FSheetUpdater = nullptr;
  TtmSheetActivator* FSheetActivator = nullptr;
  TtmSampleSheetLoader* FSampleSheetLoader = nullptr;
  TtmSheetCargoHandler* FCargoHandler = nullptr;
  TtmSheetPortRotationHandler* FPortHandler = nullptr;
  TtmSheetSyncHandler* FSyncHandler = nullptr;
  TtmSheetCargoItemInitializer* FCargoItemInitializer = nullptr;
  TtmSheetPortItemInitializer* FPortItemInitializer = nullptr;
  TtmSheetPortMarginHandler* FPortMarginHandler = nullptr;
  TtmSheetPortItemDateHandler* FSheetPortItemDateHandler = nullptr;
  TtmSheetVesselSpeedHandler* FVesselSpeedHandler = nullptr;
  TtmSheetBrokerageHandler* FBrokerageHandler = nullptr;
  TtmSheetCevHandler* FCevHandler = nullptr;
  TtmSheetVesselParticularHandler* FVesselHandler = nullptr;
  TtmSheetPortDistanceHandler* FPortDistanceHandler = nullptr;
};
